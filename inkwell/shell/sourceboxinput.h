#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QDropEvent;
class QLabel;
class QPlainTextEdit;
class QWidget;

// What the main window does with input before its controls see it: window-wide keys, Alt + a
// letter that opens no menu, a click on the document's name, and the drop modes of the source
// box (how dropped text and files are taken).
class SourceBoxInput : public QObject
{
    Q_OBJECT
public:
    // How the source box takes what is dropped on it.
    enum class DropMode { None, Manual, Automatic };

    // dragMode is the "選択テキストの移動" switch; the filter watches every object of window.
    SourceBoxInput(QWidget *window, QPlainTextEdit *box, QLabel *nameLabel, QWidget *shortcutList,
                   QAction *dragMode);
    ~SourceBoxInput() override;

    DropMode dropMode() const { return m_dropMode; }
    // What a drop does while the box is in manual drop mode (and with any file).
    void setManualDropHandler(std::function<void(QDropEvent *)> handler)
    {
        m_manualDrop = std::move(handler);
    }
    // Another of the program's windows took over: dropped text is no longer expected.
    void windowDeactivated() { m_dropMode = DropMode::None; }

signals:
    // A key press reached the window or one of its controls, before the control handles it.
    void windowKeyPressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // The document's name was clicked: the user wants to open a file.
    void nameClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPlainTextEdit *m_box;
    QLabel *m_nameLabel;
    QPointer<QWidget> m_shortcutList;
    QAction *m_dragMode;
    DropMode m_dropMode = DropMode::None;
    std::function<void(QDropEvent *)> m_manualDrop;
    const QEvent *m_lastKeyEvent = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
};
