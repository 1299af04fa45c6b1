#pragma once

#include "inkwell/html/textedits.h"

#include <QList>
#include <QString>
#include <QStringView>

// The text with every half-width katakana character (U+FF61–U+FF9F: kana, "｡｢｣､･" and "ｰ") in
// its full-width form. A voiced or semi-voiced mark joins the kana before it where the two make
// one character that Shift_JIS holds ("ｶﾞ" -> "ガ", "ﾊﾟ" -> "パ", "ｳﾞ" -> "ヴ"); any other mark
// stands alone ("ﾞ" -> "゛", "ｱﾟ" -> "ア゜", "ﾜﾞ" -> "ワ゛"). Other characters are kept.
QString FullWidthKatakana(QStringView text);

// The edits that turn the half-width katakana between from and to into full-width, one per
// character (a kana with its mark as one), in text order: in the text between tags and in attribute values
// only, never in names, comments, scripts or styles. A kana and its mark are never split: the range grows to
// take both. "<a title=ｶﾅ>ｶﾞｲﾄﾞ<!--ｶﾅ-->" -> "<a title=カナ>ガイド<!--ｶﾅ-->".
QList<TextEdit> HalfWidthKatakanaEdits(QStringView text, qsizetype from, qsizetype to);
