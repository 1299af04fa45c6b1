/*
 * Checks the edits that turn markup typed in full-width characters into ASCII markup, and the
 * scanner that splits a text into the parts of its tags. The conversion tests pass an input
 * through FullWidthMarkupEdits and ApplyTextEdits and compare the resulting text; one further test
 * pins down the edits themselves, their count and their offsets. The scanner test writes the spans
 * out as one string and checks on the way that they cover the text without a gap.
 */
#include "inkwell/html/fullwidthmarkup.h"
#include "inkwell/html/markupscanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case
{
    QString input;
    QString expected;
};

void expectFixes(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        // The offsets of the edits count in the unchanged input, so they are applied together in
        // one call, not one by one to a text that has already moved.
        const QList<TextEdit> edits = FullWidthMarkupEdits(c.input);
        EXPECT_EQ(ApplyTextEdits(c.input, edits).toStdString(), c.expected.toStdString())
            << c.input.toStdString();
    }
}

QString partName(MarkupPart part)
{
    switch (part) {
    case MarkupPart::Text:
        return "text";
    case MarkupPart::RawText:
        return "raw";
    case MarkupPart::Comment:
        return "comment";
    case MarkupPart::Opener:
        return "open";
    case MarkupPart::Name:
        return "name";
    case MarkupPart::Blank:
        return "blank";
    case MarkupPart::Equals:
        return "eq";
    case MarkupPart::Quote:
        return "quote";
    case MarkupPart::Value:
        return "value";
    case MarkupPart::Slash:
        return "slash";
    case MarkupPart::Closer:
        return "close";
    }
    return "?";
}

// The spans of a text as "[part:text]...", a value in full-width quotes as "[wide:text]".
QString spans(const QString &text)
{
    MarkupScanner scanner(text);
    MarkupSpan span;
    QString described;
    // End of the last span, which is where the next one has to start. Comparing it with the text's
    // size after the loop catches a scanner that stops early, which the check inside the loop
    // cannot see.
    qsizetype covered = 0;
    while (scanner.next(span)) {
        // EXPECT, not ASSERT: a fatal gtest assertion leaves the function with a plain return,
        // which does not compile in one that returns a QString.
        EXPECT_EQ(span.start, covered) << text.toStdString();
        covered = span.start + span.length;
        // The flag replaces the part's name: in ＂ｎ＂ the value prints as "wide", while the two
        // quotes around it still print as "quote".
        const QString name = span.fullWidthQuotes ? "wide" : partName(span.part);
        described += "[" + name + ":" + text.mid(span.start, span.length) + "]";
    }
    EXPECT_EQ(covered, text.size()) << text.toStdString();
    return described;
}

TEST(FullWidthMarkup, tagsTypedWithTheInputMethodOn_becomeAscii)
{
    // A value such as ｎｏｔｅ or １００ in full-width quotes becomes ASCII together with its quotes. An
    // ideographic space between attributes becomes one plain space, so no row changes its length.
    expectFixes({
        {"＜ｐ　ｃｌａｓｓ＝＂ｎｏｔｅ＂＞本文＜／ｐ＞", "<p class=\"note\">本文</p>"},
        {"<p　class＝\"note\">本文</p>", "<p class=\"note\">本文</p>"},
        {"＜ｈ１＞見出し＜／ｈ１＞", "<h1>見出し</h1>"},
        {"＜ｔｄ　ｗｉｄｔｈ＝＂１００＂　ａｌｉｇｎ＝＇ｃｅｎｔｅｒ＇＞",
         "<td width=\"100\" align='center'>"},
        {"<img src=\"a.png\" alt=＂写真＂／＞", "<img src=\"a.png\" alt=\"写真\"/>"},
        {"<a href=\"x.html\"　target＝＂_blank＂>リンク</a>",
         "<a href=\"x.html\" target=\"_blank\">リンク</a>"},
        {"<p>前</p>＜ｂｒ＞後", "<p>前</p><br>後"},
        {"＜!ＤＯＣＴＹＰＥ　ｈｔｍｌ＞", "<!DOCTYPE html>"},
        // A tag may run over lines; a mixed quote pair ends the value.
        {"<img\nsrc=\"a.png\"　\nalt＝＂\">", "<img\nsrc=\"a.png\" \nalt=\"\">"},
        // A comment the input method opened closes with either form, and is fixed at both ends.
        {"＜!-- メモ --＞本文", "<!-- メモ -->本文"},
        // The letter after "＜" makes a tag, whatever the text around it.
        {"＜Ａ＞ランク", "<A>ランク"},
    });
}

TEST(FullWidthMarkup, textCommentsValuesAndScripts_stayAsTheyAre)
{
    // Ten of the twelve rows expect their input back. In the other two, the quotes around a kept
    // value change, and the ＜ｐ＞ after a script's end tag does, which shows that conversion resumes
    // there.
    expectFixes({
        {"<p title=\"全角＝のまま\">", "<p title=\"全角＝のまま\">"},
        {"<!-- ＜ここ＞ -->", "<!-- ＜ここ＞ -->"},
        {"「＜」は小なり", "「＜」は小なり"},
        {"＜注意＞と書く", "＜注意＞と書く"},
        {"ａ＜ｂ で比べる＞", "ａ＜ｂ で比べる＞"},
        {"文末＜ｂｒ", "文末＜ｂｒ"},
        {"<p class=\"a＞b\">ｃ＝ｄ</p>", "<p class=\"a＞b\">ｃ＝ｄ</p>"},
        // Only the quotes of a value with text in it change, not the text.
        {"<p title=＂全角＝のまま　ＰＤＦ版＂>", "<p title=\"全角＝のまま　ＰＤＦ版\">"},
        // An unquoted value is the user's text too.
        {"<td width=１００>", "<td width=１００>"},
        {"<script>if (a ＜ｂ) s = \"＜ｐ＞\";</script>＜ｐ＞",
         "<script>if (a ＜ｂ) s = \"＜ｐ＞\";</script><p>"},
        {"<style>p:after { content: \"＜ｂ＞\" }</style>", "<style>p:after { content: \"＜ｂ＞\" }</style>"},
        // An ideographic space between words of the text is no markup.
        {"<p>全角　スペース</p>", "<p>全角　スペース</p>"},
    });
}

TEST(FullWidthMarkup, oneEditPerCharacter_soAPlaceInsideATagKeepsItsOffset)
{
    const QString text = "＜ｐ　ｃｌａｓｓ＝＂ｎｏｔｅ＂＞本文＜／ｐ＞";
    const QList<TextEdit> edits = FullWidthMarkupEdits(text);
    // The text has 22 characters; all but the two of 本文 are markup, which leaves 20 edits, the
    // last at offset 21.
    EXPECT_EQ(edits.size(), 20);
    EXPECT_EQ(ReplacedCharacters(edits), 20);
    EXPECT_EQ(edits.first(), (TextEdit{0, 1, "<"}));
    EXPECT_EQ(edits.last(), (TextEdit{21, 1, ">"}));
    // Runs up to and including the size, since a caret may stand behind the last character.
    for (qsizetype position = 0; position <= text.size(); ++position)
        EXPECT_EQ(MapThroughEdits(edits, position), position);
}

TEST(MarkupScanner, partsOfTagsInEitherWidth)
{
    // An unclosed comment is still a comment, while an unclosed tag such as the last row's falls
    // back to text as a whole.
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {"a<p class=x>b", "[text:a][open:<][name:p][blank: ][name:class][eq:=][value:x][close:>][text:b]"},
        {"＜ｐ　ｃ＝＂ｎ＂＞",
         "[open:＜][name:ｐ][blank:　][name:ｃ][eq:＝][quote:＂][wide:ｎ][quote:＂][close:＞]"},
        {"</a >", "[open:</][name:a][blank: ][close:>]"},
        {"<br/>", "[open:<][name:br][slash:/][close:>]"},
        {"<!-- <b> -->x", "[open:<!][comment:-- <b> --][close:>][text:x]"},
        {"<!-- open", "[open:<!][comment:-- open]"},
        {"<script><b></script>", "[open:<][name:script][close:>][raw:<b>][open:</][name:script][close:>]"},
        {"<input checked　disabled>",
         "[open:<][name:input][blank: ][name:checked][blank:　][name:disabled][close:>]"},
        {"1 < 2 > 0", "[text:1 < 2 > 0]"},
        {"<p title=\"x", "[text:<p title=\"x]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spans(c.text).toStdString(), c.expected.toStdString()) << c.text.toStdString();
}

} // namespace
