#pragma once

#include <QString>
#include <QStringList>

// Splits text into lines: a line ends at CR LF or at a lone CR, and the break is not part of
// the line. A last line without a break still counts; a final break adds no empty line.
// "a\r\nb" -> {"a", "b"}; "a\r\n" -> {"a"}; "a\r\n\r\nb" -> {"a", "", "b"}; "" -> {}.
QStringList SplitLines(const QString &text);

// The lines joined, each followed by CR LF.
QString JoinLines(const QStringList &lines);
