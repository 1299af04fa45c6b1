#include "inkwell/generators/fontform.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/palette/colorswatch.h"
#include "inkwell/palette/palettecontrol.h"
#include "inkwell/shell/sourceeditor.h"
#include "common/widgets/placement.h"

#include "common/colorcode.h"
#include "common/settingsstore.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/colorvalue.h"
#include "common/widgets/plaintext.h"
#include "common/widgets/toolwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

const QString &kSection = SettingsKeys::kFontFormSection;
const QString kCaption = QStringLiteral("Font Style");
const QString kStartFace = QStringLiteral("ＭＳ Ｐゴシック");
const QString kStartCode = QStringLiteral("#C0FFFF");
const QString kColorName = QStringLiteral("文字の色");
const QString kGammaName = QStringLiteral("色の濃さ");
const QString kOpeningName = QStringLiteral("開始タグ");
const QString kClosingName = QStringLiteral("終了タグ");
// What a screen reader calls the style buttons B, I, U and S.
const std::array<QString, 4> kStyleNames = {QStringLiteral("太字"), QStringLiteral("斜体"),
                                            QStringLiteral("下線"), QStringLiteral("取り消し線")};
const QStringList kSizes = {QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("+1"),
                            QStringLiteral("+2"), QStringLiteral("+3"), QStringLiteral("+4"),
                            QStringLiteral("+5")};

// The dialog's outer size; a stored geometry of another width gives way to it.
constexpr qint32 kWidth = 5610;
constexpr qint32 kHeight = 3360;
// The outer heights that "↑↑" and "↓↓" choose.
constexpr qint32 kShortHeight = 1240;
constexpr qint32 kTallHeight = 2060;
// Where the tag boxes start; they share the rest of the dialog.
constexpr int kTextTop = 1320;
constexpr int kMargin = 60;
// Where the palette opens.
constexpr int kPaletteLeft = 2280;
// The gamma step that leaves the picked colour as it is.
constexpr int kGammaNeutral = 8;

// The swatch colours (&H00BBGGRR): the label's first background, and a style button that is on.
constexpr qint32 kStartSwatch = 0xC0FFFF;
constexpr qint32 kStyleOnColor = 0xFFFFF0;

} // namespace

FontForm::FontForm(SourceEditor &editor)
    : QWidget(editor.owner(), Qt::Window), m_editor(editor), m_geometry(this, editor.settings(), kSection)
{
    SetUpToolWindow(this, kSection, kCaption, editor.owner());
    auto px = [this](int twips) { return PixelsOfTwips(this, twips); };
    const auto place = PlaceInTwips;
    auto named = [](auto *w, const QString &name) {
        w->setObjectName(name);
        return w;
    };

    // Size and face: a check box and the editable combo box it enables.
    const std::array<QString, 2> foptCaptions = {QStringLiteral("Size"), QStringLiteral("Face")};
    for (int i = 0; i < 2; ++i) {
        m_fopt[i] = named(new QCheckBox(foptCaptions[i], this), QStringLiteral("Fopt(%1)").arg(i));
        m_fval[i] = named(new QComboBox(this), QStringLiteral("Fval(%1)").arg(i));
        m_fval[i]->setEditable(true);
        m_fval[i]->setInsertPolicy(QComboBox::NoInsert);
        // The value goes into the tag exactly as typed: nothing completes it or changes its case.
        m_fval[i]->setCompleter(nullptr);
        m_fval[i]->setEnabled(false);
        // The check box in front of it serves as its label.
        NameComboBox(m_fval[i], foptCaptions[i]);
    }
    place(m_fopt[0], kMargin, 60, 780, 330);
    place(m_fval[0], 840, 30, 840, 360);
    place(m_fopt[1], 1800, 60, 780, 330);
    place(m_fval[1], 2580, 30, 2820, 360);
    m_fval[0]->addItems(kSizes);
    m_fval[0]->setCurrentIndex(kSizes.indexOf(QStringLiteral("+1")));

    // Colour: the check box, the swatch that is also the code, and the gamma beside it.
    m_fcolor = named(new QCheckBox(QStringLiteral("Color"), this), QStringLiteral("Fcolor"));
    place(m_fcolor, kMargin, 480, 840, 330);
    m_colorLabel = named(new ColorSwatch(kColorName, this), QStringLiteral("ColorLabel"));
    m_colorLabel->setText(kStartCode);
    m_colorLabel->setAlignment(Qt::AlignCenter);
    m_colorLabel->setEnabled(false);
    m_colorLabel->setColor(kStartSwatch);
    place(m_colorLabel, 900, 450, 1020, 360);
    m_ganma = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("ganma"));
    m_ganma->setRange(1, 15);
    m_ganma->setValue(kGammaNeutral);
    m_ganma->setEnabled(false);
    m_ganma->setAccessibleName(kGammaName);
    place(m_ganma, 1980, 420, 255, 780);

    // Bold, italic, underline and strike-through toggles.
    const std::array<QString, 4> styleLetters = {QStringLiteral("B"), QStringLiteral("I"),
                                                 QStringLiteral("U"), QStringLiteral("S")};
    for (int i = 0; i < 4; ++i) {
        m_fstyle[i] = named(new QToolButton(this), QStringLiteral("Fstyle(%1)").arg(i));
        m_fstyle[i]->setText(styleLetters[i]);
        m_fstyle[i]->setAccessibleName(kStyleNames[i]);
        // Checked while on, so that screen readers tell the state too.
        m_fstyle[i]->setCheckable(true);
        QFont font = m_fstyle[i]->font();
        font.setBold(i == 0);
        font.setItalic(i == 1);
        font.setUnderline(i == 2);
        font.setStrikeOut(i == 3);
        m_fstyle[i]->setFont(font);
        m_fstyle[i]->setAutoFillBackground(true);
        m_fstyle[i]->setProperty("Tag", QStringLiteral("false"));
        place(m_fstyle[i], 2340 + i * 390, 450, 360, 360);
        connect(m_fstyle[i], &QToolButton::clicked, this, [this, i] { toggleStyle(i); });
    }
    m_fblink = named(new QCheckBox(QStringLiteral("Blink(N)"), this), QStringLiteral("Fblink"));
    place(m_fblink, 3960, 420, 1440, 330);
    m_fmarq = named(new QCheckBox(QStringLiteral("Marquee(IE)"), this), QStringLiteral("Fmarq"));
    place(m_fmarq, 3960, 780, 1440, 330);

    m_paste = named(new QPushButton(QStringLiteral("Paste"), this), QStringLiteral("Command1"));
    place(m_paste, 2340, 900, 780, 330);
    m_undo = named(new QPushButton(QStringLiteral("UnDo"), this), QStringLiteral("Command3"));
    m_undo->setEnabled(false);
    place(m_undo, 3120, 900, 780, 330);
    m_hide = named(new QPushButton(QStringLiteral("HIDE"), this), QStringLiteral("Command2"));
    m_hide->setDefault(true);
    place(m_hide, kMargin, 900, 1080, 330);

    m_text1 = named(new QPlainTextEdit(this), QStringLiteral("Text1"));
    m_text2 = named(new QPlainTextEdit(this), QStringLiteral("Text2"));
    m_text1->setAccessibleName(kOpeningName);
    m_text2->setAccessibleName(kClosingName);
    MakeTabMoveFocus(m_text1);
    MakeTabMoveFocus(m_text2);

    // Beyond the first width: widening the window shows them.
    m_label2 = named(new QLabel(QStringLiteral("↑↑"), this), QStringLiteral("Label2"));
    place(m_label2, 5640, 60, 300, 300);
    m_label1 = named(new QLabel(QStringLiteral("↓↓"), this), QStringLiteral("Label1"));
    place(m_label1, 5640, 420, 300, 300);
    m_label1->hide();

    // The palette lies over the other controls while it is shown.
    m_picture1 = new PaletteControl(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    // Right of the colour label, which shows the colour being pointed at.
    m_picture1->move(px(kPaletteLeft), 0);
    connect(m_picture1, &PaletteControl::colorPointed, this, &FontForm::colorPointed);
    connect(m_picture1, &PaletteControl::clicked, this, [this] {
        m_picture1->hide();
        MakeFontTags();
    });
    connect(m_colorLabel, &ColorSwatch::activated, this, &FontForm::startPick);

    for (int i = 0; i < 2; ++i) {
        connect(m_fopt[i], &QCheckBox::clicked, this, [this, i] {
            m_fval[i]->setEnabled(m_fopt[i]->isChecked());
            MakeFontTags();
        });
        connect(m_fval[i], &QComboBox::editTextChanged, this, &FontForm::MakeFontTags);
        connect(m_fval[i], &QComboBox::activated, this, &FontForm::MakeFontTags);
    }
    connect(m_fcolor, &QCheckBox::clicked, this, [this] {
        m_colorLabel->setEnabled(m_fcolor->isChecked());
        m_ganma->setEnabled(m_fcolor->isChecked());
        MakeFontTags();
    });
    connect(m_ganma, &QScrollBar::valueChanged, this, &FontForm::applyGamma);
    connect(m_fblink, &QCheckBox::clicked, this, &FontForm::MakeFontTags);
    connect(m_fmarq, &QCheckBox::clicked, this, &FontForm::MakeFontTags);
    connect(m_paste, &QPushButton::clicked, this, &FontForm::paste);
    connect(m_undo, &QPushButton::clicked, this, &FontForm::undo);
    connect(m_hide, &QPushButton::clicked, this, &QWidget::hide);

    // The dialog sees key presses and clicks before its controls.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    NameScrollBars(this);

    m_fval[1]->addItems(QFontDatabase::families());
    QCoreApplication::processEvents();
    m_fval[1]->setEditText(kStartFace);

    m_geometry.restore(kWidth, kHeight);
}

FontOptions FontForm::options() const
{
    FontOptions options;
    options.sizeOn = m_fopt[0]->isChecked();
    options.size = m_fval[0]->currentText();
    options.faceOn = m_fopt[1]->isChecked();
    options.face = m_fval[1]->currentText();
    options.colorOn = m_fcolor->isChecked();
    options.color = m_colorLabel->text();
    options.blink = m_fblink->isChecked();
    options.marquee = m_fmarq->isChecked();
    options.bold = m_fstyle[0]->property("Tag").toString() == QStringLiteral("True");
    options.italic = m_fstyle[1]->property("Tag").toString() == QStringLiteral("True");
    options.underline = m_fstyle[2]->property("Tag").toString() == QStringLiteral("True");
    options.strike = m_fstyle[3]->property("Tag").toString() == QStringLiteral("True");
    return options;
}

void FontForm::MakeFontTags()
{
    const FontTags tags = ::MakeFontTags(options());
    m_text1->setPlainText(tags.opening);
    m_text2->setPlainText(tags.closing);
}

void FontForm::Q2VSrcValdt()
{
    m_undo->setEnabled(false);
}

void FontForm::toggleStyle(int index)
{
    QToolButton *button = m_fstyle[index];
    const bool on = button->property("Tag").toString() != QStringLiteral("True");
    button->setProperty("Tag", on ? QStringLiteral("True") : QStringLiteral("False"));
    button->setChecked(on);
    if (on)
        SetBackgroundColor(button, kStyleOnColor);
    else
        button->setPalette(palette());
    MakeFontTags();
}

void FontForm::startPick()
{
    m_picture1->show();
    m_picture1->raise();
    m_ganma->setValue(kGammaNeutral);
}

void FontForm::colorPointed(qint32 color)
{
    m_pickedColor = color;
    showColor(color);
}

void FontForm::showColor(qint32 color)
{
    m_colorLabel->setColor(color);
    m_colorLabel->setText(ColorCode(color));
}

void FontForm::applyGamma()
{
    // Each step starts again from the picked colour, so steps do not add up.
    showColor(GammaColor(m_pickedColor, m_ganma->value()));
    MakeFontTags();
}

void FontForm::paste()
{
    QPlainTextEdit *box = m_editor.srcBox();
    const QString opening = PlainTextOf(m_text1);
    const QString closing = PlainTextOf(m_text2);
    QTextCursor cursor = box->textCursor();
    const int s = cursor.selectionStart();
    const int l = cursor.selectionEnd() - s;
    bkSrc = m_editor.boxText();
    bkSrcSS = s;
    bkSrcSL = l;

    // One edit, so that the box's own undo takes both tags back together.
    m_editor.applyEdits({{s, 0, opening}, {s + l, 0, closing}});
    const int start = s + static_cast<int>(opening.size());
    cursor.setPosition(start);
    cursor.setPosition(start + l, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);

    m_afterPaste = m_editor.boxText();
    QCoreApplication::processEvents();
    m_editor.RrloadWab();
    // The insertions disabled it through the box's change handling.
    m_undo->setEnabled(true);
}

void FontForm::undo()
{
    QPlainTextEdit *box = m_editor.srcBox();
    const QString now = m_editor.boxText();
    // Text typed since the Paste would be lost; a change the box reported to nobody ends the
    // undo here as well.
    if (now != m_afterPaste) {
        m_undo->setEnabled(false);
        return;
    }
    // Only the part that differs is replaced: the rest of the text, and the box's own undo
    // history, stay as they are.
    const qsizetype shorter = std::min(now.size(), bkSrc.size());
    qsizetype prefix = 0;
    while (prefix < shorter && now[prefix] == bkSrc[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && now[now.size() - 1 - suffix] == bkSrc[bkSrc.size() - 1 - suffix])
        ++suffix;
    if (now != bkSrc)
        m_editor.applyEdits(
            {{prefix, now.size() - suffix - prefix, bkSrc.mid(prefix, bkSrc.size() - prefix - suffix)}});
    QTextCursor cursor = box->textCursor();
    const int length = static_cast<int>(bkSrc.size());
    const int start = std::clamp(bkSrcSS, 0, length);
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + bkSrcSL, start, length), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);

    QCoreApplication::processEvents();
    m_editor.RrloadWab();
    QCoreApplication::processEvents();
}

void FontForm::setOuterHeight(int twips)
{
    WindowGeometry geometry = OuterGeometry(this);
    geometry.height = twips;
    SetOuterGeometry(this, geometry);
}

bool FontForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            hide();
            return true;
        }
        // Enter presses the button that has the focus, and HIDE everywhere else; the swatch and
        // the palette take it themselves to open the palette and to take a colour.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != m_colorLabel &&
            watched != m_picture1) {
            if (auto *button = qobject_cast<QPushButton *>(watched))
                button->click();
            else
                hide();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const bool inside =
            widget && widget->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (inside && watched == m_label2) {
            setOuterHeight(kShortHeight);
            m_label1->show();
        } else if (inside && watched == m_label1) {
            setOuterHeight(kTallHeight);
            m_label1->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FontForm::closeEvent(QCloseEvent *event)
{
    m_geometry.store();
    event->accept();
}

void FontForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int top = PixelsOfTwips(this, kTextTop);
    const int margin = PixelsOfTwips(this, kMargin);
    const int half = std::max(0, (width() - 3 * margin) / 2);
    const int height = std::max(0, this->height() - top - margin);
    m_text1->setGeometry(margin, top, half, height);
    m_text2->setGeometry(2 * margin + half, top, half, height);
}
