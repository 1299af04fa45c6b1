/*
 * Shows the palette picture inside a dialog and passes on the signals of its PalettePointer.
 * Showing it notes which control had the focus and takes the focus itself; hiding it gives the
 * focus back. While it has the focus, a ring marks the pick point.
 */
#include "inkwell/palette/palettecontrol.h"

#include "inkwell/palette/palettepicture.h"
#include "inkwell/palette/palettepointer.h"

#include <QApplication>
#include <QPainter>

namespace {

const QString kPaletteName = QStringLiteral("カラーパレット");
const QString kPaletteHelp = QStringLiteral("矢印キーで色を選び、Enter で決めます");

} // namespace

PaletteControl::PaletteControl(QWidget *parent) : PaletteControl(SharedPalettePicture(), parent) {}

PaletteControl::PaletteControl(const QImage &picture, QWidget *parent)
    : QLabel(parent), m_pointer(new PalettePointer(this, picture))
{
    // An explicit hide keeps the palette from appearing together with its parent.
    hide();
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(kPaletteName);
    setAccessibleDescription(kPaletteHelp);
    connect(m_pointer, &PalettePointer::colorPointed, this, &PaletteControl::colorPointed);
    connect(m_pointer, &PalettePointer::pressed, this, &PaletteControl::pressed);
    connect(m_pointer, &PalettePointer::clicked, this, &PaletteControl::clicked);
}

void PaletteControl::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    QWidget *focus = QApplication::focusWidget();
    // A control in another window is not remembered, so closing the palette cannot pull the focus
    // over there.
    m_returnFocus = focus && focus != this && focus->window() == window() ? focus : nullptr;
    setFocus(Qt::OtherFocusReason);
}

void PaletteControl::hideEvent(QHideEvent *event)
{
    // Before Qt moves the focus on by itself, which would skip past the swatch.
    if (hasFocus() && m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    // Forgotten after each use; the next showEvent notes its own control.
    m_returnFocus = nullptr;
    QLabel::hideEvent(event);
}

void PaletteControl::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A ring in black and white, visible on every colour of the picture.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The centre of the pixel: for point (10, 20) the ring lies around (10.5, 20.5).
    const QPointF at = QPointF(pickPoint()) + QPointF(0.5, 0.5);
    // The wide black ring goes first, so the thin white one drawn over it keeps a black edge on
    // both sides.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(at, 5, 5);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawEllipse(at, 5, 5);
}
