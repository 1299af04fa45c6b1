/*
 * Turns the mouse and key events of a label into colour, press and click signals. Mouse and
 * keyboard share one pick point, so the arrow keys go on from where the mouse last was over the
 * picture. A colour is sent before the press it belongs to, which lets a receiver act on the press
 * with the colour already known.
 */
#include "inkwell/palette/palettepointer.h"

#include "inkwell/palette/colorswatch.h"
#include "inkwell/palette/palettepick.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Pixels an arrow key moves the pick point; with Ctrl, one pixel for the fine steps.
constexpr int kArrowStep = 5;

} // namespace

// The label becomes the parent, so this object is deleted with it and m_label stays valid for as
// long as events arrive.
PalettePointer::PalettePointer(QLabel *label, const QImage &picture)
    : QObject(label), m_label(label), m_picture(picture),
      m_pickPoint(picture.width() / 2, picture.height() / 2)
{
    label->setContentsMargins(0, 0, 0, 0);
    label->setFrameShape(QFrame::NoFrame);
    // With no margin or frame and the picture at the top left, a mouse position on the label is
    // directly a pixel position in the picture.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setFixedSize(picture.size());
    label->setCursor(Qt::CrossCursor);
    // Without tracking, moves would arrive only while a button is held.
    label->setMouseTracking(true);
    label->installEventFilter(this);
}

qint32 PalettePointer::colorAt(const QPoint &point) const
{
    if (!m_picture.valid(point))
        return -1;
    return ColorValueOfPixel(m_picture.pixel(point));
}

bool PalettePointer::keyPressed(const QKeyEvent *key)
{
    if (IsSwatchKey(key)) {
        // A click where the pick point stands: the same signals, in the same order.
        const qint32 color = colorAt(m_pickPoint);
        if (color >= 0)
            emit colorPointed(color);
        emit pressed();
        emit clicked();
        return true;
    }
    const int step = key->modifiers() & Qt::ControlModifier ? 1 : kArrowStep;
    QPoint move;
    switch (key->key()) {
    case Qt::Key_Left:
        move = {-step, 0};
        break;
    case Qt::Key_Right:
        move = {step, 0};
        break;
    case Qt::Key_Up:
        move = {0, -step};
        break;
    case Qt::Key_Down:
        move = {0, step};
        break;
    default:
        return false;
    }
    const QPoint next = m_pickPoint + move;
    // Held inside the picture: in one 180 pixels wide, a step of 5 to the right from 178 stops at
    // 179.
    m_pickPoint =
        QPoint(qBound(0, next.x(), m_picture.width() - 1), qBound(0, next.y(), m_picture.height() - 1));
    m_label->update();
    const qint32 color = colorAt(m_pickPoint);
    if (color >= 0)
        emit colorPointed(color);
    return true;
}

bool PalettePointer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::MouseMove: {
        const QPoint point = static_cast<QMouseEvent *>(event)->position().toPoint();
        const qint32 color = colorAt(point);
        if (color >= 0) {
            m_pickPoint = point;
            emit colorPointed(color);
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The press point is where the pointer last stood, even when no move came before it.
        const qint32 color = colorAt(mouse->position().toPoint());
        if (color >= 0) {
            m_pickPoint = mouse->position().toPoint();
            emit colorPointed(color);
        }
        // Pressing another button while the left one is held clears this, so letting go of the
        // left one then makes no click.
        m_leftDown = mouse->button() == Qt::LeftButton;
        emit pressed();
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool click = m_leftDown && mouse->button() == Qt::LeftButton &&
                           m_label->rect().contains(mouse->position().toPoint());
        m_leftDown = false;
        if (click)
            emit clicked();
        break;
    }
    default:
        break;
    }
    // Mouse events go on to the label; only the keys handled above are kept from it.
    return false;
}
