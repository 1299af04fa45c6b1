/*
 * Drives the search and replace dialog over the editor's source box. Searches work on the plain
 * text from boxText(): findFrom gets an offset from FindInText, then selects the match in the box
 * with a cursor, so text offsets and cursor positions must agree. The search button goes through
 * search(), which stores m_searchFrom before txtserch uses it, while findNext starts straight from
 * the current selection. Replacing all collects every match first and hands the edits to the
 * editor in one call. FindState decides when two of the buttons are enabled and which texts enter
 * the history list.
 */
#include "inkwell/editing/findform.h"

#include "inkwell/shell/sourceeditor.h"

#include "common/widgets/accessiblenames.h"
#include "common/widgets/placement.h"
#include "common/widgets/toolwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

const QString kCaption = QStringLiteral("検索");
const QString kReplaceAllCaption = QStringLiteral("すべて置換");
const QString kNotFound = QStringLiteral("「%1」は見つかりませんでした。");
const QString kWrappedToTop = QStringLiteral("文書の末尾まで検索したので、先頭から検索しました。");
const QString kWrappedToBottom = QStringLiteral("文書の先頭まで検索したので、末尾から検索しました。");
const QString kReplacedCount = QStringLiteral("%1 か所を置換しました。");

} // namespace

FindForm::FindForm(SourceEditor &editor)
    : QDialog(editor.owner(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_editor(editor), m_srcBox(editor.srcBox())
{
    SetUpToolWindow(this, QStringLiteral("FindForm"), kCaption, editor.owner());
    setModal(false);

    auto *label1 = new QLabel(QStringLiteral("検索する文字列"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(true);
    // The history grows only by searches, never by Enter in the field.
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    NameComboBox(m_combo1, label1->text());
    m_command1 = new QPushButton(QStringLiteral("検索"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setDefault(true);
    // Both fields start empty, so the buttons that need text start disabled; the text handlers
    // connected below enable them.
    m_command1->setEnabled(false);

    auto *label2 = new QLabel(QStringLiteral("置換する文字列"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    label2->setBuddy(m_text1);
    m_command2 = new QPushButton(QStringLiteral("置換"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    // A push button in a dialog is auto-default unless told otherwise, and would take Enter over
    // from the search button while it has the focus.
    m_command2->setAutoDefault(false);
    m_command2->setEnabled(false);

    m_check1 = new QCheckBox(QStringLiteral("大文字と小文字を区別する"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_command3 = new QPushButton(QStringLiteral("CLOSE"), this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->setAutoDefault(false);
    m_command4 = new QPushButton(kReplaceAllCaption, this);
    m_command4->setObjectName(QStringLiteral("Command4"));
    m_command4->setAutoDefault(false);
    m_command4->setEnabled(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(m_combo1, 0, 1);
    layout->addWidget(m_command1, 0, 2);
    layout->addWidget(label2, 1, 0);
    layout->addWidget(m_text1, 1, 1);
    layout->addWidget(m_command2, 1, 2);
    layout->addWidget(m_check1, 2, 0, 1, 2);
    layout->addWidget(m_command4, 1, 3);
    layout->addWidget(m_command3, 2, 3);
    layout->setColumnStretch(1, 1);
    // The design's size, or wider when the controls need more room (the replace-all button).
    const QSize needed = layout->sizeHint();
    // The size hint is right only once every widget is in the layout, so the fixed size comes
    // after the last addWidget.
    setFixedSize(std::max(PixelsOfTwips(this, 5370), needed.width()),
                 std::max(PixelsOfTwips(this, 1935), needed.height()));

    // The two buttons follow different rules: after typing "a" and deleting it, the search button
    // stays enabled, as FindState never turns it off, while replace-all is disabled again. That is
    // why search() checks for an empty text itself.
    connect(m_combo1, &QComboBox::editTextChanged, this, [this](const QString &text) {
        m_state.searchTextChanged(text);
        m_command1->setEnabled(m_state.searchEnabled());
        m_command4->setEnabled(!text.isEmpty());
    });
    connect(m_text1, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.replacementChanged(text);
        m_command2->setEnabled(m_state.replaceEnabled());
    });
    connect(m_command1, &QPushButton::clicked, this, &FindForm::search);
    connect(m_command2, &QPushButton::clicked, this, &FindForm::replace);
    connect(m_command3, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_command4, &QPushButton::clicked, this, &FindForm::replaceAll);
}

void FindForm::txtserch(QString &text)
{
    // Starts at the offset search() stored, not at the present caret, which search() may have
    // moved one character past the selection.
    findFrom(text, m_searchFrom, FindDirection::Forward);
}

bool FindForm::findNext(FindDirection direction)
{
    const QString text = m_combo1->currentText();
    if (text.isEmpty())
        return false;
    const QTextCursor cursor = m_srcBox->textCursor();
    // Starting at the far edge of the selection keeps the current match from being found again.
    // With "ab" selected at 0 to 2 in "abab", forwards starts at 2 and finds the match there;
    // backwards starts at 0 and wraps to the same one. Without a selection both edges are the
    // caret.
    findFrom(text, direction == FindDirection::Forward ? cursor.selectionEnd() : cursor.selectionStart(),
             direction);
    // True means only that there was a text to search for; a search without a match has already
    // shown its note.
    return true;
}

Qt::CaseSensitivity FindForm::caseSensitivity() const
{
    return m_check1->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void FindForm::findFrom(const QString &text, qsizetype from, FindDirection direction)
{
    if (text.isEmpty())
        return;
    const FindResult found = FindInText(m_editor.boxText(), text, from, direction, caseSensitivity());
    // Without a match the cursor is not touched here, so the box keeps the selection or caret it
    // had.
    if (found.start < 0) {
        m_editor.showNote(kNotFound.arg(text));
        return;
    }
    QTextCursor cursor = m_srcBox->textCursor();
    // The anchor goes to the start and the caret to the end of the match, whose length is taken to
    // be that of the search text, also when letter case is ignored.
    cursor.setPosition(int(found.start));
    cursor.setPosition(int(found.start + text.size()), QTextCursor::KeepAnchor);
    m_srcBox->setTextCursor(cursor);
    m_srcBox->ensureCursorVisible();
    if (found.wrapped)
        m_editor.showNote(direction == FindDirection::Forward ? kWrappedToTop : kWrappedToBottom);
}

void FindForm::replaceAll()
{
    const QString text = m_combo1->currentText();
    if (text.isEmpty())
        return;
    // All offsets are taken from the text before the first edit, so inserted text is never
    // searched: replacing "a" with "aa" in "aaa" gives three edits and ends.
    const QList<qsizetype> starts = FindAllInText(m_editor.boxText(), text, caseSensitivity());
    if (starts.isEmpty()) {
        m_editor.showNote(kNotFound.arg(text));
        return;
    }
    // An empty replacement is accepted and deletes the matches, although the single replace button
    // is disabled in that case.
    const QString replacement = m_text1->text();
    QList<TextEdit> edits;
    edits.reserve(starts.size());
    for (const qsizetype at : starts)
        edits.append({at, text.size(), replacement});
    m_editor.applyEdits(edits);
    m_editor.showNote(kReplacedCount.arg(starts.size()));
}

void FindForm::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves the dialog open; only "CLOSE" and the close box put it away.
    if (event->matches(QKeySequence::Cancel))
        return;
    // Other keys keep the dialog's own handling, which includes Enter pressing the default button.
    QDialog::keyPressEvent(event);
}

void FindForm::search()
{
    QString text = m_combo1->currentText();
    if (text.isEmpty())
        return;
    QTextCursor cursor = m_srcBox->textCursor();
    // The search goes on right after the selection (a match that was just found); starting one
    // character further, where the caret is put below, would skip a match that follows at once.
    m_searchFrom = cursor.selectionEnd();
    if (cursor.hasSelection()) {
        // characterCount() also counts the separator that ends the last paragraph, so one less is
        // the length of the text.
        const qsizetype length = m_srcBox->document()->characterCount() - 1;
        // With 3 characters selected from 4 in a text of 10, the caret goes to 8 while the search
        // starts at 7; in a text of 7 the caret is held at 7.
        qsizetype caret = CaretAfterSearch(cursor.selectionStart(),
                                           cursor.selectionEnd() - cursor.selectionStart(), length);
        // Never between the two halves of a character beyond the basic plane, where typing
        // would split it.
        const QTextDocument *document = m_srcBox->document();
        if (caret < length && document->characterAt(caret).isLowSurrogate() &&
            document->characterAt(caret - 1).isHighSurrogate())
            ++caret;
        // Moving without KeepAnchor drops the selection, so when nothing is found the box is left
        // with just this caret.
        cursor.setPosition(caret);
        m_srcBox->setTextCursor(cursor);
        // Handlers may run here and change the field. The search still uses the copy in text, and
        // the field is read again below before its content is put back.
        QCoreApplication::processEvents();
    }
    // False for a text already recorded, which keeps the drop-down list free of duplicates.
    if (m_state.recordSearch(text)) {
        // Adding to the list leaves the field's text as it is.
        const QString typed = m_combo1->currentText();
        m_combo1->addItem(text);
        m_combo1->setEditText(typed);
    }
    txtserch(text);
}

void FindForm::replace()
{
    // Nothing checks that the selection is a match, and no search for the next one follows.
    m_editor.replaceSelection(m_text1->text());
}
