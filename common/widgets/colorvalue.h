#pragma once

#include <QColor>

class QWidget;

// A colour value &H00BBGGRR (red in the lowest byte) as a QColor, and back.
QColor ColorOfValue(qint32 value);
qint32 ValueOfColor(const QColor &color);

// Paints widget's background in a colour value &H00BBGGRR: its window and button colours, so that
// labels and buttons alike show it (a label needs autoFillBackground).
void SetBackgroundColor(QWidget *widget, qint32 value);
