/*
 * Keeps the status bar's labels in step with the open document and the caret. The session's
 * signals and the box's caret signal lead here; nothing is cached, as showStatus reads the
 * document afresh and rewrites every label, ending with the caret position. Caret moves alone take
 * the shorter path through showCaretPosition. Notes go to the bar's temporary message area
 * instead.
 */
#include "inkwell/shell/documentstatusbar.h"

#include "inkwell/shell/documentsession.h"
#include "inkwell/shell/statustext.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>

namespace {
const QString kSourceName = QStringLiteral("ソース");
// How long a passing note stays in the status line.
constexpr int kNoteMilliseconds = 8000;
} // namespace

DocumentStatusBar::DocumentStatusBar(QStatusBar *bar, QPlainTextEdit *box, const DocumentSession &session)
    : QObject(bar), m_bar(bar), m_box(box), m_session(session)
{
    // Permanent widgets sit at the right of the bar and stay visible while a temporary message
    // shows, so a note never covers them.
    auto add = [bar](const QString &name, int stretch) {
        auto *label = new QLabel(bar);
        label->setObjectName(name);
        bar->addPermanentWidget(label, stretch);
        return label;
    };
    m_name = add(QStringLiteral("statusName"), 1);
    m_modified = add(QStringLiteral("statusModified"), 0);
    m_encoding = add(QStringLiteral("statusEncoding"), 0);
    m_lineEnds = add(QStringLiteral("statusLineEnds"), 0);
    m_position = add(QStringLiteral("statusPosition"), 0);
    connect(box, &QPlainTextEdit::cursorPositionChanged, this, &DocumentStatusBar::showCaretPosition);
    connect(&session, &DocumentSession::documentChanged, this, &DocumentStatusBar::showStatus);
    connect(&session, &DocumentSession::modifiedChanged, this, &DocumentStatusBar::showStatus);
    connect(&session, &DocumentSession::note, this, &DocumentStatusBar::showNote);
    // The signals report only later changes, so the labels need this first fill.
    showStatus();
}

void DocumentStatusBar::showStatus()
{
    const HtmDocument &document = m_session.document();
    DocumentStatus status;
    // With no document open the name stays empty, which blanks the encoding and line ends below;
    // the modified mark does not depend on it.
    if (document.state() == HtmDocument::State::Open) {
        status.name = document.listedName();
        status.path = document.path();
        if (document.files().isLink())
            status.linkTarget = QFileInfo(document.files().target).absoluteFilePath();
    }
    status.modified = document.EditFrg();
    status.encoding = document.encoding();
    status.lineEnds = LineEndsName(document.format().lineEnds);

    m_name->setText(status.name);
    // A screen reader names the box after the document it holds.
    m_box->setAccessibleName(status.name.isEmpty() ? kSourceName : kSourceName + u' ' + status.name);
    m_name->setToolTip(StatusToolTip(status));
    m_modified->setText(status.modified ? kModifiedMark : QString());
    m_encoding->setText(status.name.isEmpty() ? QString() : EncodingName(status.encoding));
    m_lineEnds->setText(status.name.isEmpty() ? QString() : status.lineEnds);
    showCaretPosition();
}

void DocumentStatusBar::showCaretPosition()
{
    const QTextCursor cursor = m_box->textCursor();
    // Qt counts blocks and positions from 0, so a caret at the very start gives 1 and 1. The
    // position counts UTF-16 units: a character stored as a surrogate pair advances it by two.
    m_position->setText(CaretPositionText(cursor.blockNumber() + 1, cursor.positionInBlock() + 1));
}

void DocumentStatusBar::showNote(const QString &text)
{
    m_bar->showMessage(text, kNoteMilliseconds);
}
