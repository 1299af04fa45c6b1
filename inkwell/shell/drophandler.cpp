#include "inkwell/shell/drophandler.h"

#include "common/dialogs.h"
#include "common/filehandling.h"
#include "common/pathtext.h"
#include "inkwell/html/caretcontext.h"
#include "inkwell/shell/droplink.h"
#include "inkwell/shell/sourceeditor.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QUrl>

namespace {

const QString kCreateLinkQuestion = QStringLiteral("CreateLink ?");
const QString kCreateLinkTitle = QStringLiteral("CreateLink or FileOpen");

} // namespace

QStringList DroppedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

void AcceptFileDrag(QDropEvent *event)
{
    if (DroppedFiles(event->mimeData()).isEmpty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

DropHandler::DropHandler(QPlainTextEdit *srcBox, Dialogs &dialogs, Hooks hooks)
    : QObject(srcBox), m_box(srcBox), m_dialogs(dialogs), m_hooks(std::move(hooks))
{}

void DropHandler::drop(QDropEvent *event)
{
    // Desktop file managers often offer the paths as text too; files win over that text.
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty() || !(event->possibleActions() & Qt::CopyAction)) {
        // Text is refused outright: reporting a move would make its source delete the text
        // although nothing was inserted here.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    // A copy: the source keeps its file whatever the drag offered.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Only the first file counts; the others are ignored. It is handled once the drop has
    // finished, so that the questions it may ask do not hold the dragging program up.
    const QString first = files.first();
    QMetaObject::invokeMethod(
        this, [this, first] { insertFile(first); }, Qt::QueuedConnection);
}

void DropHandler::insertFile(QString file)
{
    const QString listed = ListedName(file);
    if (listed.isEmpty() || !QFileInfo(file).isFile())
        return;

    DropKind kind = DropKind::Embed;
    if (IsHtmlName(file)) {
        const Dialogs::Answer answer = m_dialogs.message(kCreateLinkQuestion, Dialogs::Buttons::YesNo,
                                                         Dialogs::Icon::Question, kCreateLinkTitle);
        if (answer != Dialogs::Answer::Yes) {
            if (answer == Dialogs::Answer::No && m_hooks.openDocument)
                m_hooks.openDocument(file);
            return;
        }
        kind = DropKind::Link;
    } else if (IsImageName(file)) {
        kind = DropKind::Image;
    }

    const QString base = m_hooks.documentPath ? m_hooks.documentPath() : QString();
    const QString rel = DropRelativePath(base, file);
    // No document to be relative to: nothing sensible to insert.
    if (rel.isEmpty())
        return;
    const QString before = BoxTextBeforeCaret(m_box, kContextLength);
    const bool insideTag = !TagBeforeCaret(before).isEmpty();
    ReplaceBoxSelection(m_box, DropLinkText(kind, rel, listed, insideTag));
}
