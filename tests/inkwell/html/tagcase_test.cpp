/*
 * Checks the choice of a letter case from the tags near a caret, the writing of a name in that
 * case, and the cutting of source into text and markup. TagCaseNear yields the TagCase that
 * InTagCase takes, though each is tested alone. The tests share no state, so they run in any
 * order.
 */
#include "inkwell/html/markupruns.h"
#include "inkwell/html/tagcase.h"

#include <gtest/gtest.h>

namespace {

TEST(TagCaseNear, followsMostTagNamesAroundTheCaret)
{
    // Upper is expected unless lower-case names outnumber upper-case ones: <H1>, </H1> and <p>
    // count two to one for Upper.
    struct Case
    {
        const char *name;
        QString text;
        qsizetype caret;
        TagCase expected;
    };
    // With the caret just after the <B> appended below, this <p> ends kTagCaseReach + 3 characters
    // back.
    const QString farLower = "<p>" + QString(kTagCaseReach, u'x');
    const Case cases[] = {
        {"no tags: the generators' upper case", "plain text", 5, TagCase::Upper},
        {"empty text", "", 0, TagCase::Upper},
        {"lower tags before the caret", "<p>a</p>", 8, TagCase::Lower},
        {"upper tags before the caret", "<P>a</P>", 8, TagCase::Upper},
        {"tags after the caret count too", "text <div><span>", 0, TagCase::Lower},
        {"end tags count", "</td></tr><TABLE>", 0, TagCase::Lower},
        {"a tie stays upper", "<p><B>", 3, TagCase::Upper},
        {"mixed-case names count for neither", "<Br><Br><br>", 12, TagCase::Lower},
        {"digits go with the letters", "<H1>x</H1><p>", 0, TagCase::Upper},
        {"declarations and comments name no tag", "<!DOCTYPE HTML><!-- X --><p>", 0, TagCase::Lower},
        {"a lone angle bracket is no tag", "a < B and <i>", 0, TagCase::Lower},
        {"tags beyond reach are not counted", farLower + "<B>", farLower.size() + 3, TagCase::Upper},
        {"a caret past the end", "<p>", 99, TagCase::Lower},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TagCaseNear(c.text, c.caret), c.expected) << c.name;
}

TEST(InTagCase, writesTheNameInTheCase)
{
    EXPECT_EQ(InTagCase(u"ruby", TagCase::Upper), "RUBY");
    EXPECT_EQ(InTagCase(u"RT", TagCase::Lower), "rt");
}

TEST(MarkupRuns, cutsSourceIntoTextAndMarkup)
{
    struct Case
    {
        QString source;
        // The runs as their texts, markup in brackets.
        QStringList runs;
    } cases[] = {
        {"", {}},
        {"漢字", {"漢字"}},
        {"<P>漢字&amp;かな</P>", {"[<P>]", "漢字", "[&amp;]", "かな", "[</P>]"}},
        {"<IMG ALT=\"日本\">語", {"[<IMG ALT=\"日本\">]", "語"}},
        {"a < b", {"a < b"}},
        {"前<!-- 注\n釈 -->後", {"前", "[<!-- 注\n釈 -->]", "後"}},
        {"一\n二<B\nID=x>三", {"一\n二", "[<B\nID=x>]", "三"}},
        {"文<A HREF=", {"文", "[<A HREF=]"}},
    };
    // Each run must start where the one before ended, so a gap or an overlap fails: in the last
    // case 文 covers 0 to 1 and the unfinished tag 1 to 9.
    for (const Case &c : cases) {
        QStringList runs;
        qsizetype next = 0;
        for (const SourceRun &run : MarkupRuns(c.source)) {
            EXPECT_EQ(run.start, next) << c.source.toStdString();
            next = run.start + run.length;
            const QString text = c.source.mid(run.start, run.length);
            runs << (run.text ? text : "[" + text + "]");
        }
        // Catches a lost tail, which the start checks in the loop can't see; for empty source,
        // next stays 0.
        EXPECT_EQ(next, c.source.size()) << c.source.toStdString();
        EXPECT_EQ(runs, c.runs) << c.source.toStdString();
    }
}

} // namespace
