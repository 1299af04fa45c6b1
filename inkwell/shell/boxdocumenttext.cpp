/*
 * Applies document operations to the text box. Those that need the whole text call the loader's
 * finish() first, while load() can return with later slices still pending.
 */
#include "inkwell/shell/boxdocumenttext.h"

#include "inkwell/shell/boxtextloader.h"
#include "inkwell/shell/sourceeditor.h"

#include "common/widgets/plaintext.h"

#include <QPlainTextEdit>

QString BoxDocumentText::text() const
{
    m_loader->finish();
    return PlainTextOf(m_box);
}

void BoxDocumentText::load(const QString &text)
{
    m_loader->load(text);
    m_box->moveCursor(QTextCursor::Start);
}

void BoxDocumentText::replaceAll(const QString &text)
{
    m_loader->finish();
    // Replacing through a cursor stays undoable, whereas setPlainText would drop the undo history.
    QTextCursor cursor(m_box->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
}

void BoxDocumentText::applyEdits(const QList<TextEdit> &edits)
{
    m_loader->finish();
    ApplyEditsToBox(m_box, edits);
}

void BoxDocumentText::clear()
{
    m_box->clear();
}

void BoxDocumentText::setCaret(int position)
{
    m_loader->finish();
    QTextCursor cursor = m_box->textCursor();
    // characterCount() includes the final paragraph separator, so an empty box gives 1 and the
    // caret goes to 0.
    cursor.setPosition(std::clamp(position, 0, m_box->document()->characterCount() - 1));
    m_box->setTextCursor(cursor);
}

bool BoxDocumentText::isLoading() const
{
    return m_loader->isLoading();
}
