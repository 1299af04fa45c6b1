/*
 * Builds the question put before a save that would write characters as references, and reports the
 * reply. The constructor fills the list with one row per entry and wires the buttons: two of them
 * set m_choice before they accept, while a rejection sets it to Cancel. The caller runs the dialog
 * and then reads answer(), which pairs m_choice with the check box. ShownCharacter() gives the
 * list a visible form for controls and lone surrogates.
 */
#include "referencesdialog.h"

#include "accessiblenames.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

const QString ReferencesDialog::kSaveCaption = QStringLiteral("参照文字にして保存");
const QString ReferencesDialog::kConvertCaption = QStringLiteral("UTF-8に変換して保存");
const QString ReferencesDialog::kCancelCaption = QStringLiteral("キャンセル");
const QString ReferencesDialog::kDontAskCaption = QStringLiteral("この文書では次から確認しない");

namespace {

const QString kQuestion = QStringLiteral("この文書の文字コード（%1）では書けない文字があります。\n"
                                         "保存すると、次の%2種類の文字は文字参照として書き込まれます。");
const QString kListName = QStringLiteral("文字参照として書き込まれる文字");
const QStringList kColumns = {QStringLiteral("文字"), QStringLiteral("行"), QStringLiteral("コード"),
                              QStringLiteral("書き込まれる形")};
// Full-width characters the question is wide enough for.
constexpr int kQuestionWidth = 36;
// Rows the list shows before it scrolls.
constexpr int kVisibleRows = 8;

} // namespace

QString ShownCharacter(char32_t codePoint)
{
    // The control pictures from U+2400 stand in the same order as the controls themselves: 0x1B
    // gives 0x241B, "␛".
    if (codePoint < 0x20)
        return QString(QChar(char16_t(0x2400 + codePoint)));
    // DEL lies outside that run; adding 0x2400 would give an unrelated character.
    if (codePoint == 0x7F)
        return QStringLiteral("\u2421");
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        return QStringLiteral("\uFFFD");
    const char32_t units[] = {codePoint};
    return QString::fromUcs4(units, 1);
}

ReferencesDialog::ReferencesDialog(const QList<ReferencedCharacter> &characters, const QString &encodingName,
                                   QWidget *parent)
    : QDialog(parent), m_list(new QTreeWidget(this)), m_dontAsk(new QCheckBox(kDontAskCaption, this))
{
    setWindowTitle(QApplication::applicationName());
    auto *question = new QLabel(kQuestion.arg(encodingName).arg(characters.size()), this);
    question->setWordWrap(true);
    // Wide enough for each sentence of the question on a line of its own.
    question->setMinimumWidth(question->fontMetrics().horizontalAdvance(QStringLiteral("あ")) *
                              kQuestionWidth);

    m_list->setObjectName(QStringLiteral("characters"));
    m_list->setAccessibleName(kListName);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels(kColumns);
    for (const ReferencedCharacter &character : characters) {
        auto *row =
            new QTreeWidgetItem(m_list, {ShownCharacter(character.codePoint), QString::number(character.line),
                                         CodePointName(character.codePoint), character.written});
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // A screen reader reads the row, not only its first cell.
        row->setData(0, Qt::AccessibleTextRole,
                     QStringLiteral("%1 %2行 %3 %4")
                         .arg(ShownCharacter(character.codePoint))
                         .arg(character.line)
                         .arg(CodePointName(character.codePoint), character.written));
    }
    // Done after the rows are in, since the widths come from the cells as well as the headers.
    for (int column = 0; column < kColumns.size(); ++column)
        m_list->resizeColumnToContents(column);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    question->setBuddy(m_list);
    // sizeHintForRow() gives -1 for an empty list, so the font height stands in for the row
    // height.
    const int rowHeight = m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0) : fontMetrics().height();
    // Room for the header, the frame and between 3 and 8 rows: 1 character gets 3 rows, 5 get 5,
    // and 20 get 8 and a scroll bar.
    m_list->setMinimumHeight(m_list->header()->sizeHint().height() +
                             rowHeight * std::min<int>(kVisibleRows, std::max<int>(characters.size(), 3)) +
                             2 * m_list->frameWidth());

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(kSaveCaption, QDialogButtonBox::AcceptRole);
    QPushButton *convert = buttons->addButton(kConvertCaption, QDialogButtonBox::ActionRole);
    QPushButton *cancel = buttons->addButton(kCancelCaption, QDialogButtonBox::RejectRole);
    save->setDefault(true);
    // The choice is set before accept(), because that ends exec() and the caller then reads
    // answer().
    connect(save, &QPushButton::clicked, this, [this] {
        m_choice = Dialogs::ReferenceChoice::SaveWithReferences;
        accept();
    });
    connect(convert, &QPushButton::clicked, this, [this] {
        m_choice = Dialogs::ReferenceChoice::ConvertToUtf8;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Esc and the window's close button also end in reject(), so this covers them along with the
    // cancel button, and it replaces a choice left from an earlier run of the same dialog.
    connect(this, &QDialog::rejected, this, [this] { m_choice = Dialogs::ReferenceChoice::Cancel; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_dontAsk);
    layout->addWidget(buttons);
    // Each call links one pair, so the chain has to be built from front to back.
    setTabOrder(m_list, m_dontAsk);
    setTabOrder(m_dontAsk, save);
    setTabOrder(save, convert);
    setTabOrder(convert, cancel);
    NameScrollBars(this);
    m_list->setFocus();
}

Dialogs::ReferenceAnswer ReferencesDialog::answer() const
{
    // The check box is reported with every choice, Cancel included.
    return {m_choice, m_dontAsk->isChecked()};
}
