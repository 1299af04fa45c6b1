#pragma once

#include "codec.h"

#include <QList>
#include <QString>
#include <QStringView>

// A character of a document that its encoding cannot hold, so that saving writes it as a
// character reference.
struct ReferencedCharacter
{
    // Its code point; for a broken surrogate, the lone unit.
    char32_t codePoint = 0;
    // The line it first stands on, from 1.
    int line = 1;
    // What a save writes for it: "&#12316;".
    QString written;

    bool operator==(const ReferencedCharacter &other) const = default;
};

// Each distinct character of a box text (lines broken by "\n") that encoding writes as "&#N;",
// once, in the order of its first occurrence: the characters the encoding lacks, those whose code
// would read back as another character ("〜" in Shift_JIS), and broken surrogates ("&#65533;").
// Placeholders of bytes that are not text are bytes, not characters. Empty for UTF-8.
QList<ReferencedCharacter> CharactersWrittenAsReferences(QStringView boxText, TextEncoding encoding);

// "U+301C", "U+1F600": a code point as users look it up.
QString CodePointName(char32_t codePoint);
