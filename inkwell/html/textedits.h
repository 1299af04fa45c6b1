#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One replacement in a text: the length characters from start become text. Offsets and lengths
// count UTF-16 code units, as the source box does.
struct TextEdit
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString text;
    bool operator==(const TextEdit &) const = default;
};

// text with the edits made; edits are in text order and do not overlap.
QString ApplyTextEdits(QStringView text, const QList<TextEdit> &edits);

// Where a position of the text stands once the edits are made: moved by the change in length of
// every edit before it. A position inside a replaced run goes to the end of its replacement; one
// at the start of a run stays before it.
qsizetype MapThroughEdits(const QList<TextEdit> &edits, qsizetype position);

// The characters that the edits replace.
qsizetype ReplacedCharacters(const QList<TextEdit> &edits);
