#pragma once

#include "inkwell/html/textedits.h"

#include <QList>
#include <QStringView>

// The edits that turn the full-width characters of typed markup into ASCII, one per character,
// in text order: the "＜" that opens a tag (see MarkupScanner) and the "／" after it,
// the full-width letters and digits of tag and attribute names, "＝", "＂", "＇", "／", "＞"
// and ideographic spaces between the parts of a tag. A value between full-width quotes that
// holds nothing but full-width ASCII and ideographic spaces was typed whole with the input
// method on and becomes ASCII too; every other value, text between tags, comments and the
// content of scripts and styles keep their characters.
// "＜ｐ　ｃｌａｓｓ＝＂ｎｏｔｅ＂＞本文＜／ｐ＞" -> "<p class="note">本文</p>";
// "<p title="全角＝のまま">", "<!-- ＜ここ＞ -->", "「＜」は小なり" -> no edit.
QList<TextEdit> FullWidthMarkupEdits(QStringView text);
