#include "inkwell/shell/boxtextloader.h"

#include "inkwell/shell/textslices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

BoxTextLoader::BoxTextLoader(QPlainTextEdit *box, qsizetype firstLength, qsizetype sliceLength)
    : QObject(box), m_box(box), m_firstLength(firstLength), m_sliceLength(sliceLength)
{
    connect(&m_timer, &QTimer::timeout, this, &BoxTextLoader::appendSlice);
}

BoxTextLoader::~BoxTextLoader()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void BoxTextLoader::load(const QString &text)
{
    m_timer.stop();
    m_shown = false;
    m_text = text;
    const qsizetype firstEnd = SliceEnd(m_text, 0, m_firstLength);
    m_next = firstEnd;

    m_appending = true;
    m_box->setUndoRedoEnabled(false);
    m_box->setPlainText(firstEnd == m_text.size() ? m_text : m_text.left(firstEnd));
    m_appending = false;

    if (!isLoading()) {
        stop();
        return;
    }
    // Installed anew for each text: the filter is removed when the last slice is in.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

void BoxTextLoader::startSlices()
{
    if (!isLoading() || m_timer.isActive())
        return;
    // The slices wait until the box has shown the first part; a box that cannot paint now
    // (hidden or minimised) is filled a little later all the same.
    m_timer.start(m_box->isVisible() && !m_shown ? kPaintWait : 0);
}

void BoxTextLoader::finish()
{
    if (isLoading())
        append(m_text.size());
}

void BoxTextLoader::appendSlice()
{
    m_timer.setInterval(0);
    append(SliceEnd(m_text, m_next, m_sliceLength));
}

void BoxTextLoader::append(qsizetype end)
{
    QTextCursor cursor(m_box->document());
    cursor.movePosition(QTextCursor::End);
    m_appending = true;
    cursor.insertText(QStringView(m_text).sliced(m_next, end - m_next).toString());
    m_appending = false;
    m_next = end;
    if (!isLoading())
        stop();
}

void BoxTextLoader::stop()
{
    qApp->removeEventFilter(this);
    m_timer.stop();
    m_text = QString();
    m_next = 0;
    m_box->setUndoRedoEnabled(true);
    emit finished();
}

bool BoxTextLoader::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == m_box->viewport()) {
            m_shown = true;
            // Queued behind the paint that is about to happen.
            if (m_timer.isActive() && m_timer.interval() != 0)
                m_timer.start(0);
        }
        break;
    // Everything by which the user can edit, select or start a command; scrolling by the wheel
    // may go on in the part already shown.
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        finish();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
