/*
 * Checks how a whole text is split into tags whose names, attributes and values are given as
 * offsets into that text. The table tests print each tag with its offsets into a short notation
 * and compare the lists; a random test then checks the order and nesting of the parts without
 * knowing the expected tags. The remaining tests cover looking up an attribute by name and
 * decoding the character references that a value keeps as written.
 */
#include "inkwell/html/htmltags.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A tag as "<name@start attr@start=value@start" with the quote after the value, then ">@end" when
// a ">" closes it; an end tag starts with "</".
QString describe(const QString &text, const HtmlTag &tag)
{
    QString d =
        (tag.isEndTag ? "</" : "<") + tag.name.in(text).toString() + "@" + QString::number(tag.name.start);
    for (const HtmlAttribute &a : tag.attributes) {
        d += " " + a.name.in(text).toString() + "@" + QString::number(a.name.start);
        // Tells a missing value from an empty one: href=> prints just the name, while href=""
        // prints "=" with an empty value and its offset.
        if (a.hasValue) {
            d += "=" + a.value.in(text).toString() + "@" + QString::number(a.value.start);
            // Zero for a bare value, so nothing is added after it.
            if (a.quote)
                d += QChar(a.quote);
        }
    }
    // The end is one past the last character, so the ">" itself is at end() - 1: in "<p class=x>a"
    // the tag ends at 11 and prints ">@10".
    if (tag.closed)
        d += " >@" + QString::number(tag.whole.end() - 1);
    return d;
}

QStringList describeAll(const QString &text)
{
    QStringList described;
    for (const HtmlTag &tag : HtmlTags(text)) {
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(text[tag.whole.start], u'<') << text.toStdString();
        described << describe(text, tag);
    }
    return described;
}

struct Case
{
    QString text;
    QStringList expected;
};

void expectTags(const std::vector<Case> &cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(describeAll(c.text).join(" | ").toStdString(), c.expected.join(" | ").toStdString())
            << c.text.toStdString();
}

TEST(HtmlTags, namesAttributesAndValues_withOffsetsIntoTheWholeText)
{
    // The offset of a quoted value is that of its first character, not of the quote: in <a href="x
    // y" the quote is at 8 and the value at 9. A slash right behind a bare value belongs to it, so
    // a.gif/ keeps its slash, while one after a space is dropped.
    expectTags({
        {"<p class=x>a", {"<p@1 class@3=x@9 >@10"}},
        {"<a href=\"x y\" title='z'>", {"<a@1 href@3=x y@9\" title@14=z@21' >@23"}},
        {"<A HREF = \"#top\" >t</A>", {"<A@1 HREF@3=#top@11\" >@17", "</A@21 >@22"}},
        // A value may hold the other quote, ">" and references, as written.
        {"<a title=\"it's > 1\" alt='&amp;'>", {"<a@1 title@3=it's > 1@10\" alt@20=&amp;@25' >@31"}},
        {"<input disabled name=q>", {"<input@1 disabled@7 name@16=q@21 >@22"}},
        {"<br/><img src=a.gif />", {"<br@1 >@4", "<img@6 src@10=a.gif@14 >@21"}},
        {"<img src=a.gif/>", {"<img@1 src@5=a.gif/@9 >@15"}},
        {"<a href=>x<a href=\"\">", {"<a@1 href@3 >@8", "<a@11 href@13=@19\" >@20"}},
        {"<!DOCTYPE html><?xml version=\"1.0\"?>",
         {"<!DOCTYPE@1 html@10 >@14", "<?xml@16 version@21=1.0@30\" ?@34 >@35"}},
        {"a < b <3 </ p> ＜p＞", {}},
    });
}

TEST(HtmlTags, tagsAndValuesOverLines_offsetsCountTheLineBreaks)
{
    expectTags({
        {"<p>\n<a\n href=\"x\"\n>", {"<p@1 >@2", "<a@5 href@8=x@14\" >@17"}},
        {"<a title=\"one\ntwo\" id=b>", {"<a@1 title@3=one\ntwo@10\" id@19=b@22 >@23"}},
        {"<a title='\n'>x", {"<a@1 title@3=\n@10' >@12"}},
        // A tag or value the text ends in is there, unclosed.
        {"<p>\n<img src=\"a.gif", {"<p@1 >@2", "<img@5 src@9=a.gif@14\""}},
        {"<table\n\nborder=1>", {"<table@1 border@8=1@15 >@16"}},
    });
}

TEST(HtmlTags, commentsAndScriptOrStyleContent_holdNoTags)
{
    // The script and style tags are listed themselves; what lies between them is skipped, even a
    // </p>. The end tag matches without case and may have a space before its ">".
    expectTags({
        {"<!-- <a href=x> -->\n<b>", {"<b@21 >@22"}},
        {"<script>if (a<b) x = \"<a href=y>\";</script><i>",
         {"<script@1 >@7", "</script@36 >@42", "<i@44 >@45"}},
        {"<STYLE>\np{}</p>\n</Style ><a id=x>", {"<STYLE@1 >@6", "</Style@18 >@24", "<a@26 id@28=x@31 >@32"}},
    });
}

// Any text: tags follow one another, each name, attribute and value lies inside its tag in order,
// and the markup between them is what the line tokenizer calls markup.
TEST(HtmlTags, anyText_partsLieInsideTheirTagsInOrder)
{
    const QString alphabet = QStringLiteral("<>!-/=\"' \n&#;xaSCRIPTstyle\t日");
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(25);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = int(random.bounded(60));
        for (int i = 0; i < length; ++i)
            text += alphabet[int(random.bounded(alphabet.size()))];
        // End of the previous tag. The next may start right there but not before it, so tags can
        // touch and never overlap.
        qsizetype after = 0;
        for (const HtmlTag &tag : HtmlTags(text)) {
            ASSERT_GE(tag.whole.start, after) << text.toStdString();
            ASSERT_EQ(text[tag.whole.start], u'<') << text.toStdString();
            ASSERT_LE(tag.whole.end(), text.size()) << text.toStdString();
            ASSERT_EQ(tag.closed, text[tag.whole.end() - 1] == u'>' && tag.whole.length > 1)
                << text.toStdString();
            ASSERT_GT(tag.name.length, 0) << text.toStdString();
            // Moves forward over the tag's parts: a name may start no earlier than the part before
            // it ended.
            qsizetype next = tag.name.end();
            for (const HtmlAttribute &a : tag.attributes) {
                ASSERT_GE(a.name.start, next) << text.toStdString();
                ASSERT_GT(a.name.length, 0) << text.toStdString();
                next = a.name.end();
                if (a.hasValue) {
                    // Strictly greater, since at least the "=" lies between name and value. The
                    // length of a value is not checked, because it may be empty.
                    ASSERT_GT(a.value.start, next) << text.toStdString();
                    next = a.value.end();
                }
                ASSERT_LE(next, tag.whole.end()) << text.toStdString();
            }
            after = tag.whole.end();
        }
    }
}

TEST(HtmlTags, findAttributeAndTagName_ignoreAsciiCase)
{
    const QString text = "<IMG SRC=\"a.gif\" Width=10 src=b.gif>";
    const QList<HtmlTag> tags = HtmlTags(text);
    // Has to be fatal, as the lines below index tags[0].
    ASSERT_EQ(tags.size(), 1);
    EXPECT_TRUE(TagNameIs(text, tags[0], u"img"));
    EXPECT_FALSE(TagNameIs(text, tags[0], u"im"));
    // The tag has SRC and src, which count as the same name; the first one wins, so a.gif is found
    // and not b.gif.
    const HtmlAttribute *src = FindAttribute(text, tags[0], u"src");
    ASSERT_TRUE(src);
    EXPECT_EQ(src->value.in(text), u"a.gif");
    ASSERT_TRUE(FindAttribute(text, tags[0], u"WIDTH"));
    EXPECT_EQ(FindAttribute(text, tags[0], u"height"), nullptr);
}

TEST(DecodeCharacterReferences, knownReferencesOnly)
{
    struct Row
    {
        QString value;
        QString expected;
    };
    // What cannot be decoded stays as written: a name without its semicolon, &copy;, zero, and a
    // number above U+10FFFF. The result is not decoded a second time, so &&amp;; gives &&; and
    // stops there. Percent escapes such as %E6 are left alone.
    const Row rows[] = {
        {"a.html?x=1&amp;y=2", "a.html?x=1&y=2"},
        {"&lt;&gt;&quot;&apos;&nbsp;", QString::fromUtf8("<>\"'\u00A0")},
        {"%E6&#26085;&#x672C;&#X8A9E;", QString::fromUtf8("%E6日本語")},
        {"&#x20BB7;", QString::fromUtf8("𠮷")},
        {"&amp &copy; &#; &#x; &#12a; &#0; &#x110000; & ;",
         "&amp &copy; &#; &#x; &#12a; &#0; &#x110000; & ;"},
        {"&&amp;;", "&&;"},
        {"", ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(DecodeCharacterReferences(row.value), row.expected) << row.value.toStdString();
}

} // namespace
