#pragma once

#include <QColor>

// A colour value &H00BBGGRR (red in the lowest byte) as a QColor, and back.
QColor ColorOfValue(qint32 value);
qint32 ValueOfColor(const QColor &color);
