/*
 * Converts between packed colour values and QColor, and applies them to a widget's palette.
 */
#include "colorvalue.h"

#include <QPalette>
#include <QWidget>

QColor ColorOfValue(qint32 value)
{
    // 0x000080FF gives red 255, green 128, blue 0; the top byte is ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 ValueOfColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void SetBackgroundColor(QWidget *widget, qint32 value)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColorOfValue(value));
    palette.setColor(QPalette::Button, ColorOfValue(value));
    widget->setPalette(palette);
}
