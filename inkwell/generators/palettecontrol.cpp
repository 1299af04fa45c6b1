#include "palettecontrol.h"

#include "palettepick.h"
#include "palettepicture.h"

#include <QMouseEvent>
#include <QPixmap>

PalettePointer::PalettePointer(QLabel *label, const QImage &picture)
    : QObject(label), m_label(label), m_picture(picture)
{
    label->setContentsMargins(0, 0, 0, 0);
    label->setFrameShape(QFrame::NoFrame);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setFixedSize(picture.size());
    label->setCursor(Qt::CrossCursor);
    label->setMouseTracking(true);
    label->installEventFilter(this);
}

qint32 PalettePointer::colorAt(const QPoint &point) const
{
    if (!m_picture.valid(point))
        return -1;
    return ColorValueOfPixel(m_picture.pixel(point));
}

bool PalettePointer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const qint32 color = colorAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (color >= 0)
            emit colorPointed(color);
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The press point is where the pointer last stood, even when no move came before it.
        const qint32 color = colorAt(mouse->position().toPoint());
        if (color >= 0)
            emit colorPointed(color);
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
    return false;
}

PaletteControl::PaletteControl(QWidget *parent) : PaletteControl(SharedPalettePicture(), parent) {}

PaletteControl::PaletteControl(const QImage &picture, QWidget *parent)
    : QLabel(parent), m_pointer(new PalettePointer(this, picture))
{
    hide();
    connect(m_pointer, &PalettePointer::colorPointed, this, &PaletteControl::colorPointed);
    connect(m_pointer, &PalettePointer::pressed, this, &PaletteControl::pressed);
    connect(m_pointer, &PalettePointer::clicked, this, &PaletteControl::clicked);
}
