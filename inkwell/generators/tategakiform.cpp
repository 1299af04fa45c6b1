#include "inkwell/generators/tategakiform.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/shell/sourceeditor.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/plaintext.h"
#include "common/widgets/toolwindow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kCaption = QStringLiteral("縦書き");
const QString kInitialInput = QStringLiteral("文書入力\n（縦書き変換）\n");
const QString kStyleTip = QStringLiteral("行書体もしくは明朝体のスタイルを指定");
const QString kInputName = QStringLiteral("横書きの文書");
const QString kCodeName = QStringLiteral("縦書きのコード");
const QString kOutputCaption = QStringLiteral("出力");

} // namespace

tategakiform::tategakiform(SourceEditor &editor)
    : QWidget(nullptr, Qt::Window), m_editor(editor), m_dialogs(editor.dialogs())
{
    SetUpToolWindow(this, SettingsKeys::kTategakiFormSection, kCaption, editor.owner());

    auto textBox = [this](const QString &name) {
        auto *box = new QPlainTextEdit(this);
        box->setObjectName(name);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next control, as in the other dialogs, and so leaves the input.
        box->setTabChangesFocus(true);
        return box;
    };
    m_inputtext = textBox(QStringLiteral("inputtext"));
    m_inputtext->setPlainText(kInitialInput);
    m_inputtext->setAccessibleName(kInputName);
    m_dumytextbox = textBox(QStringLiteral("dumytextbox"));
    m_dumytextbox->setAccessibleName(kCodeName);

    const QString captions[3] = {QStringLiteral("Size"), QStringLiteral("書体"),
                                 QStringLiteral("表示位置指定")};
    const QString tips[3] = {QStringLiteral("文字サイズ"), kStyleTip, kStyleTip};
    const QStringList lists[3] = {VerticalSizeList(), VerticalFaceList(), VerticalAlignList()};
    const VerticalOptions initial;
    const QString values[3] = {initial.size, initial.face, initial.align};
    auto *options = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_fopt[i] = new QCheckBox(captions[i], this);
        m_fopt[i]->setObjectName(QStringLiteral("Fopt%1").arg(i));
        m_fopt[i]->setToolTip(tips[i]);
        m_fval[i] = new QComboBox(this);
        m_fval[i]->setObjectName(QStringLiteral("Fval%1").arg(i));
        m_fval[i]->setEditable(true);
        m_fval[i]->setInsertPolicy(QComboBox::NoInsert);
        // The value goes into the code exactly as typed: nothing completes it or changes its case.
        m_fval[i]->setCompleter(nullptr);
        m_fval[i]->addItems(lists[i]);
        m_fval[i]->setCurrentText(values[i]);
        m_fval[i]->setEnabled(false);
        // The check box in front of it serves as its label.
        NameComboBox(m_fval[i], captions[i]);
        options->addWidget(m_fopt[i], i, 0);
        options->addWidget(m_fval[i], i, 1);
        connect(m_fopt[i], &QCheckBox::clicked, this, [this, i] { foptClicked(i); });
    }
    options->setColumnStretch(1, 1);

    // The table stays the first choice; CSS is the one a browser, a search engine and a screen
    // reader see as text.
    auto *output = new QGroupBox(kOutputCaption, this);
    output->setObjectName(QStringLiteral("Output"));
    m_tableOutput = new QRadioButton(QStringLiteral("表で縦書き"), output);
    m_tableOutput->setObjectName(QStringLiteral("TableOutput"));
    m_tableOutput->setToolTip(QStringLiteral("一文字ずつの表にします"));
    m_cssOutput = new QRadioButton(QStringLiteral("CSSで縦書き"), output);
    m_cssOutput->setObjectName(QStringLiteral("CssOutput"));
    m_cssOutput->setToolTip(QStringLiteral("writing-mode: vertical-rl で縦書きにします"));
    (LoadVerticalOutput(editor.settings()) == VerticalOutput::Css ? m_cssOutput : m_tableOutput)
        ->setChecked(true);
    auto *outputs = new QButtonGroup(this);
    outputs->addButton(m_tableOutput);
    outputs->addButton(m_cssOutput);
    auto *outputLayout = new QHBoxLayout(output);
    outputLayout->addWidget(m_tableOutput);
    outputLayout->addWidget(m_cssOutput);
    outputLayout->addStretch();
    options->addWidget(output, 3, 0, 1, 2);
    connect(m_cssOutput, &QRadioButton::toggled, this, &tategakiform::outputChosen);

    m_command1 = new QPushButton(QStringLiteral("CheckCode"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QPushButton(QStringLiteral("OK"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setToolTip(QStringLiteral("カーソル位置にコードを貼り付けます。"));
    m_command3 = new QPushButton(QStringLiteral("Close"), this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    connect(m_command1, &QPushButton::clicked, this, &tategakiform::MakeVerticalCode);
    connect(m_command2, &QPushButton::clicked, this, &tategakiform::insertCode);
    connect(m_command3, &QPushButton::clicked, this, &QWidget::hide);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    buttons->addWidget(m_command3);
    buttons->addStretch();

    auto *bottom = new QHBoxLayout;
    bottom->addLayout(options, 1);
    bottom->addLayout(buttons);

    auto *texts = new QHBoxLayout;
    texts->addWidget(m_inputtext, 1);
    texts->addWidget(m_dumytextbox, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(texts, 1);
    layout->addLayout(bottom);
    resize(640, 440);
    NameScrollBars(this);

    // The code must be current before the control that takes the focus reacts to its click,
    // so the rebuild runs on the focus change itself.
    connect(qApp, &QApplication::focusChanged, this, &tategakiform::focusMoved);
}

VerticalOptions tategakiform::options() const
{
    VerticalOptions options;
    options.sizeOn = m_fopt[0]->isChecked();
    options.size = m_fval[0]->currentText();
    options.faceOn = m_fopt[1]->isChecked();
    options.face = m_fval[1]->currentText();
    options.alignOn = m_fopt[2]->isChecked();
    options.align = m_fval[2]->currentText();
    options.output = m_cssOutput->isChecked() ? VerticalOutput::Css : VerticalOutput::Table;
    return options;
}

void tategakiform::MakeVerticalCode()
{
    rebuild(false);
}

void tategakiform::rebuild(bool warnAfterClick)
{
    const QString text = PlainTextOf(m_inputtext).replace(u'\n', QStringLiteral("\r\n"));
    const VerticalOptions now = options();
    if (now.output == VerticalOutput::Css) {
        // The block is about as long as the text itself: no size warning. Its tags follow the
        // case of the tags around the caret.
        qsizetype caret = 0;
        const QString nearCaret = BoxTextAroundCaret(m_editor.srcBox(), kTagCaseReach, &caret);
        const TagCase tagCase = TagCaseNear(nearCaret, caret);
        m_dumytextbox->setPlainText(
            MakeVerticalCssCode(text, now, tagCase).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return;
    }
    if (VerticalTextNeedsWarning(text)) {
        if (!warnAfterClick) {
            showSizeWarning();
        } else if (!m_warningAfterRelease) {
            m_warningAfterRelease = true;
            qApp->installEventFilter(this);
        }
    }
    QString code = ::MakeVerticalCode(text, now);
    code.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_dumytextbox->setPlainText(code);
}

void tategakiform::showSizeWarning()
{
    m_dialogs.message(kVerticalSizeWarning, Dialogs::Buttons::Ok);
}

void tategakiform::focusMoved(QWidget *old, QWidget *now)
{
    // Only a move to another control of this dialog; switching windows keeps the code as it is.
    if (old != m_inputtext || !now || now->window() != this)
        return;
    // A modal box opened while the mouse button that moved the focus is held down would swallow
    // its release, and with it the click; then the warning waits until the click is done.
    rebuild(QGuiApplication::mouseButtons() != Qt::NoButton);
}

bool tategakiform::eventFilter(QObject *watched, QEvent *event)
{
    if (m_warningAfterRelease && event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        m_warningAfterRelease = false;
        qApp->removeEventFilter(this);
        // Queued behind the release, so the click it completes is handled first.
        QMetaObject::invokeMethod(this, &tategakiform::showSizeWarning, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void tategakiform::foptClicked(int index)
{
    m_fval[index]->setEnabled(m_fopt[index]->isChecked());
    MakeVerticalCode();
}

void tategakiform::outputChosen()
{
    SaveVerticalOutput(m_editor.settings(), options().output);
    MakeVerticalCode();
}

void tategakiform::insertCode()
{
    if (m_dumytextbox->toPlainText().trimmed().isEmpty())
        MakeVerticalCode();
    m_editor.replaceSelection(PlainTextOf(m_dumytextbox));
    hide();
}
