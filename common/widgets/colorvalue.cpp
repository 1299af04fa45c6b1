#include "colorvalue.h"

QColor ColorOfValue(qint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 ValueOfColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
