#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Dialogs;
class QPlainTextEdit;
class QDropEvent;

// What a drop onto the source box does: refused, handled here (files become links), or left
// to the box itself (dropped text inserted where it falls).
enum class SrcBoxDropMode { None, Manual, Automatic };

// Turns files dropped onto the source box into links, image and embed elements (or opens a
// dropped HTML file as the document). Watches the box and its viewport: handles drops in the manual
// mode, refuses them in the mode none, and leaves them to the box in the automatic mode.
class DropHandler : public QObject
{
    Q_OBJECT
public:
    // What the handler needs from the main window.
    struct Hooks
    {
        // The box's drop mode now; manual when not given.
        std::function<SrcBoxDropMode()> dropMode;
        // The working copy of the open document (base of relative paths); not a path when no
        // document is open.
        std::function<QString()> workingCopy;
        // Opens a file as the document.
        std::function<void(const QString &)> openDocument;
        // The name of the tag the caret stands in, given the text before the caret; empty outside.
        std::function<QString(const QString &)> tagBeforeCaret;
    };

    DropHandler(QPlainTextEdit *srcBox, Dialogs &dialogs, Hooks hooks);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drop(QDropEvent *event);

    QPlainTextEdit *m_box;
    Dialogs &m_dialogs;
    Hooks m_hooks;
};
