/*
 * Makes a label behave as a colour button. Mouse, keyboard and screen reader each end in the
 * activated signal, and the owner does the rest. setColor fills the label, keeps the code and
 * announces the change to assistive tools, which read it through an accessible interface that a
 * factory creates for swatches.
 */
#include "inkwell/palette/colorswatch.h"

#include "common/colorcode.h"
#include "common/widgets/colorvalue.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kSwatchHelp = QStringLiteral("Space か Enter でカラーパレットを開きます");

// A swatch is a button to screen readers: it says what it does and can be pressed from them.
class SwatchAccessible : public QAccessibleWidget
{
public:
    explicit SwatchAccessible(ColorSwatch *swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // A direct emit bypasses the check by which Qt keeps mouse and key events from a disabled
        // widget, so it is made here.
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

// Qt passes the class name from the meta-object, so the string must follow any renaming of the
// class. A null result lets Qt try its other factories.
QAccessibleInterface *SwatchFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ColorSwatch") && object && object->isWidgetType())
        return new SwatchAccessible(static_cast<ColorSwatch *>(object));
    return nullptr;
}

} // namespace

bool IsSwatchKey(const QKeyEvent *key)
{
    // Enter on the numeric keypad carries the keypad modifier, so that one is masked out;
    // Shift+Space is still refused.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

ColorSwatch::ColorSwatch(const QString &accessibleName, QWidget *parent) : QLabel(parent)
{
    // A static initialiser runs once, so the factory is installed a single time however many
    // swatches are made.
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
    m_code = ColorCode(colorValue);
    // The description begins with the colour code, so a new colour changes it.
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
    // QLabel ignores a press on plain text, which would pass it on to the parent; accepting has to
    // come after this call to take effect.
    QLabel::mousePressEvent(event);
    // A press only takes the focus; the release inside opens the palette.
    event->accept();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // The release arrives here even when the pointer has left the swatch, so dragging off before
    // letting go cancels the click.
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
    // Lightness runs from 0 to 255: a white fill gets a black line, a navy one a white line.
    painter.setPen(QPen(fill.lightness() > 128 ? Qt::black : Qt::white, 1, Qt::DotLine));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence 4 against
    // 3. In a 20-pixel swatch it runs from 3 to 16, with three pixels free on both sides.
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}
