#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Dialogs;
class QMimeData;
class QPlainTextEdit;
class QDropEvent;

// While files are dragged over the box: offers to copy (never to move, which would make a file
// manager take the file away); anything else is refused.
void AcceptFileDrag(QDropEvent *event);

// The local files a drop carries, in the order dropped.
QStringList DroppedFiles(const QMimeData *data);

// Turns files dropped onto the source box into links, image and embed elements, or opens a
// dropped HTML file as the document. The main window hands it the drops it gets while the
// box's drop mode is manual.
class DropHandler : public QObject
{
    Q_OBJECT
public:
    // What the handler needs from the main window.
    struct Hooks
    {
        // The open document's path (base of relative paths); empty when no document is open.
        std::function<QString()> documentPath;
        // Opens a file as the document.
        std::function<void(const QString &)> openDocument;
    };

    DropHandler(QPlainTextEdit *srcBox, Dialogs &dialogs, Hooks hooks);

    // Handles one drop: text is refused, the first local file becomes HTML at the caret (as
    // soon as control returns to the event loop).
    void drop(QDropEvent *event);

private:
    void insertFile(QString file);

    QPlainTextEdit *m_box;
    Dialogs &m_dialogs;
    Hooks m_hooks;
};
