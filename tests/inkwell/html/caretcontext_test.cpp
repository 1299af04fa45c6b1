#include "inkwell/html/caretcontext.h"

#include <gtest/gtest.h>

namespace {

TEST(TagBeforeCaret, findsTheTagOpenBeforeTheCaret)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    const QString longGap = QString(127, u'x');
    const Case cases[] = {
        {"", ""},
        {"<", ""},
        {"x<TABLE", "TABLE"},
        {"<TABLE BORDER=1 WIDTH", "TABLE"},
        {"<A>text", ""},
        {"text without any angle bracket", ""},
        {"<table", "table"},
        {"<b>bold", ""},
        {"a < b", " b"},             // a space right after "<" runs the name to the end
        {"<td\nalign", "td\nalign"}, // only code 32 ends a name
        {"<td\talign x", "td\talign"},
        {"<" + longGap, longGap},             // 127 characters after "<": found
        {"<" + longGap + "x", longGap + "x"}, // 128: the "<" is the 129th character looked at
        {"<" + longGap + "xy", ""},           // 129: out of reach
        {"y<" + longGap + "xy", ""},
        {"<P><FONT COLOR", "FONT"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TagBeforeCaret(c.text), c.expected) << c.text.toStdString();
}

TEST(ValueNameBeforeCaret, scansBackForTheSpaceBeforeTheAttribute)
{
    struct Case
    {
        QString text;
        std::optional<QString> expected;
    };
    const QString name17 = "abcdefghijklmnopq";
    const Case cases[] = {
        {"<p align", "align"},
        {"<p align ", "align "},           // "=" after a space: the space is part of the name
        {"<p " + name17, name17},          // 17 characters: found
        {"<p " + name17 + "r", QString()}, // 18: the empty name
        {"ab", std::nullopt},              // the scan passes the start of the text
        {"a", std::nullopt},
        {"", std::nullopt},
        {"a ", std::nullopt}, // the character before the caret is never looked at
        {" a", "a"},
        {"x=\"1\" y", "y"},
        {"align", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValueNameBeforeCaret(c.text), c.expected) << c.text.toStdString();
}

} // namespace
