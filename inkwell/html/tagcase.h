#pragma once

#include <QString>
#include <QStringView>

// The letter case a generator writes its tag and attribute names in.
enum class TagCase : quint8 { Upper, Lower };

// How far before and after the caret TagCaseNear looks for tags.
inline constexpr qsizetype kTagCaseReach = 2000;

// The case most tag names within kTagCaseReach characters of caret are written in: names of
// upper-case letters ("P", "H1", "/TD") against names of lower-case letters ("p", "/td"); a
// name of mixed case counts for neither. No tags, or as many of each, give Upper, the case
// the generators have always written.
// "<p>a</p>|" -> Lower; "<P>a|</p><B>" -> Upper; "a|b" -> Upper; "<Br><br>|" -> Lower.
TagCase TagCaseNear(QStringView text, qsizetype caret);

// name in the given case: ("ruby", Upper) -> "RUBY"; ("RT", Lower) -> "rt".
QString InTagCase(QStringView name, TagCase tagCase);
