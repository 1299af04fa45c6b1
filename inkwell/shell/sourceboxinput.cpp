#include "inkwell/shell/sourceboxinput.h"

#include "inkwell/shell/drophandler.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>

SourceBoxInput::SourceBoxInput(QWidget *window, QPlainTextEdit *box, QLabel *nameLabel, QWidget *shortcutList,
                               QAction *dragMode)
    : QObject(window), m_window(window), m_box(box), m_nameLabel(nameLabel), m_shortcutList(shortcutList),
      m_dragMode(dragMode)
{
    box->viewport()->setMouseTracking(true);
    qApp->installEventFilter(this);
}

SourceBoxInput::~SourceBoxInput()
{
    qApp->removeEventFilter(this);
}

bool SourceBoxInput::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window) {
            // A key a control leaves unhandled travels on to its parents: see it only once.
            auto *receiver = static_cast<QWidget *>(watched);
            const bool travelling = event == m_lastKeyEvent && m_lastKeyReceiver &&
                                    receiver != m_lastKeyReceiver &&
                                    receiver->isAncestorOf(m_lastKeyReceiver);
            m_lastKeyEvent = event;
            m_lastKeyReceiver = receiver;
            const auto *key = static_cast<QKeyEvent *>(event);
            // Window-wide keys see every key before the focused control; none is consumed.
            if (!travelling)
                emit windowKeyPressed(key->key(), key->modifiers(), key->isAutoRepeat());
            // Alt + a letter that opens no menu types nothing: it is a command key, never text.
            if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) &&
                !key->text().isEmpty() && key->text().front().isPrint())
                return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_nameLabel)
            emit nameClicked();
        else if (watched == m_box->viewport() && m_dragMode->isChecked())
            m_dropMode = DropMode::None;
        break;
    case QEvent::MouseMove:
        if (watched == m_box->viewport()) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() == Qt::NoButton && !m_box->textCursor().hasSelection())
                m_dropMode = DropMode::Manual;
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_box->viewport() && m_dragMode->isChecked() &&
            static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
            m_dropMode = m_box->textCursor().hasSelection() ? DropMode::Automatic : DropMode::Manual;
        break;
    case QEvent::FocusIn:
        if (watched == m_box && m_shortcutList)
            m_shortcutList->lower();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (watched == m_box->viewport() || watched == m_box) {
            auto *drop = static_cast<QDropEvent *>(event);
            // A file goes to the drop handler whatever the mode: the modes only decide what
            // becomes of dragged text, and a file dragged straight from a file manager has had
            // no chance to hover the box first.
            const bool file = !DroppedFiles(drop->mimeData()).isEmpty();
            if (m_dropMode == DropMode::Automatic && !file)
                return false; // the box inserts dropped text itself
            if ((m_dropMode == DropMode::Manual || file) && m_manualDrop) {
                if (event->type() == QEvent::Drop)
                    m_manualDrop(drop);
                else
                    AcceptFileDrag(drop);
                return true;
            }
            drop->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
