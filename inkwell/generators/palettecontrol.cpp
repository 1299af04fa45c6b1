/*
 * Lets a colour be picked from a picture by mouse or keyboard, and shows a colour in a swatch that
 * can be pressed to ask for a pick. PalettePointer filters the events of a label, reads the pixel
 * under the pointer and sends colorPointed before pressed and clicked. PaletteControl is such a
 * label: it passes these signals on and takes the focus while shown. ColorSwatch is not tied to
 * either; it sends activated, and its owner shows the palette and hands the colour back through
 * setColor. Mouse, arrow keys and the painted ring share one pick point.
 */
#include "palettecontrol.h"

#include "palettepick.h"
#include "palettepicture.h"

#include "common/colorcode.h"
#include "common/widgets/colorvalue.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

const QString kPaletteName = QStringLiteral("カラーパレット");
const QString kPaletteHelp = QStringLiteral("矢印キーで色を選び、Enter で決めます");
const QString kSwatchHelp = QStringLiteral("Space か Enter でカラーパレットを開きます");
// Pixels an arrow key moves the pick point; with Ctrl, one pixel for the fine steps.
constexpr int kArrowStep = 5;

// A swatch is a button to screen readers: it says what it does and can be pressed from them.
class SwatchAccessible : public QAccessibleWidget
{
public:
    explicit SwatchAccessible(ColorSwatch *swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        // The press action is put ahead of the base class's own, such as setting the focus.
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // A disabled swatch does not answer a press: the action then goes to the base class like
        // any other.
        if (action == pressAction() && widget()->isEnabled())
            emit static_cast<ColorSwatch *>(widget())->activated();
        else
            QAccessibleWidget::doAction(action);
    }
    QString text(QAccessible::Text t) const override
    {
        const QString code = static_cast<const ColorSwatch *>(widget())->colorCode();
        switch (t) {
        case QAccessible::Value:
            return code;
        case QAccessible::Description:
            // Read after the name and role: the colour first, then how to change it.
            return code.isEmpty() ? kSwatchHelp : code + QStringLiteral("。") + kSwatchHelp;
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// Qt asks with the class name from the meta-object, so this string must follow any renaming of
// ColorSwatch. A null result lets Qt go on to its other factories.
QAccessibleInterface *SwatchFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ColorSwatch") && object && object->isWidgetType())
        return new SwatchAccessible(static_cast<ColorSwatch *>(object));
    return nullptr;
}

} // namespace

bool IsSwatchKey(const QKeyEvent *key)
{
    // Enter on the number pad carries the keypad modifier, so that one is masked out; Ctrl+Space
    // or Shift+Enter is refused.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

PalettePointer::PalettePointer(QLabel *label, const QImage &picture)
    : QObject(label), m_label(label), m_picture(picture),
      m_pickPoint(picture.width() / 2, picture.height() / 2)
{
    // With no margins or frame, the picture at the top left and the label fixed to its size, label
    // coordinates are picture pixels. colorAt and the pick point rely on this.
    label->setContentsMargins(0, 0, 0, 0);
    label->setFrameShape(QFrame::NoFrame);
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
    // Colour values &H00BBGGRR are never negative, so -1 cannot be mistaken for a colour; callers
    // test for color >= 0.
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
        // True makes eventFilter swallow the key, so it does not travel on to the label or the
        // dialog around it.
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
    // The point is held inside the picture: with a width of 200, Right from x = 198 aims at 203
    // and stops at 199. The colour is sent even when the point could not move.
    const QPoint next = m_pickPoint + move;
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
        // Outside the picture the pick point stays where it last was, so a later Space or Enter
        // still picks a valid pixel.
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
        // Any button sends pressed, but only a left press can become a click. The flag is set
        // before the signal, so a slot that hides the label finds it up to date.
        m_leftDown = mouse->button() == Qt::LeftButton;
        emit pressed();
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool click = m_leftDown && mouse->button() == Qt::LeftButton &&
                           m_label->rect().contains(mouse->position().toPoint());
        // Cleared on the release of any button and before clicked is sent, so one press gives at
        // most one click.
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

// The pointer is a child of this label and filters its events; its signals are passed on in the
// order they come.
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
    // The focus must be read before setFocus below, which would replace it. A widget of another
    // window is not remembered, and the guarded pointer turns null if the widget is destroyed
    // meanwhile.
    m_returnFocus = focus && focus != this && focus->window() == window() ? focus : nullptr;
    setFocus(Qt::OtherFocusReason);
}

// The focus goes back only if the palette still holds it; a control the user has moved to in the
// meantime keeps it.
void PaletteControl::hideEvent(QHideEvent *event)
{
    // Before Qt moves the focus on by itself, which would skip past the swatch.
    if (hasFocus() && m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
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
    // Half a pixel is added to centre the ring on the pixel: (10, 20) gives (10.5, 20.5).
    const QPointF at = QPointF(pickPoint()) + QPointF(0.5, 0.5);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(at, 5, 5);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawEllipse(at, 5, 5);
}

ColorSwatch::ColorSwatch(const QString &accessibleName, QWidget *parent) : QLabel(parent)
{
    // The static initialiser runs for the first swatch only, which installs the factory once for
    // all of them.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SwatchFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleName);
}

void ColorSwatch::setColor(qint32 colorValue)
{
    SetBackgroundColor(this, colorValue);
    // The code is stored before the event goes out, so a screen reader that asks at once gets the
    // new colour.
    m_code = ColorCode(colorValue);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

QString ColorSwatch::colorCode() const
{
    return text().isEmpty() ? m_code : text();
}

void ColorSwatch::keyPressEvent(QKeyEvent *event)
{
    if (IsSwatchKey(event)) {
        emit activated();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ColorSwatch::mousePressEvent(QMouseEvent *event)
{
    // QLabel may leave the press ignored, so it is accepted after this call; the release is then
    // delivered to the swatch, even when it happens outside.
    QLabel::mousePressEvent(event);
    // A press only takes the focus; the release inside opens the palette.
    event->accept();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // Sliding off the swatch before letting go cancels the activation.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit activated();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void ColorSwatch::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    update();
}

void ColorSwatch::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus shows as a dotted line inside the border, in the colour that stands out most.
    QPainter painter(this);
    const QColor fill = palette().color(QPalette::Window);
    painter.setPen(QPen(fill.lightness() > 128 ? Qt::black : Qt::white, 1, Qt::DotLine));
    // drawRect reaches one pixel past the rectangle's width, hence 4 against 3: in a swatch 40
    // wide the line stands at x = 3 and x = 36, three pixels from either edge.
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}
