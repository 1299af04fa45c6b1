/*
 * Checks the scanner that splits single lines into coloured tokens, with a state that carries an
 * open comment, tag, value or script over to the next line. The table tests feed lines through one
 * state in order and compare the tokens line by line, so a row with several lines tests what is
 * carried as much as what is cut. The random test starts from arbitrary states and checks the
 * rules that hold for any line. The last test covers numbers that stand for no state.
 */
#include "inkwell/html/htmltokens.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString kindName(HtmlTokenKind kind)
{
    switch (kind) {
    case HtmlTokenKind::Text:
        return "text";
    case HtmlTokenKind::Tag:
        return "tag";
    case HtmlTokenKind::AttributeName:
        return "attr";
    case HtmlTokenKind::AttributeValue:
        return "value";
    case HtmlTokenKind::Comment:
        return "comment";
    case HtmlTokenKind::CharacterReference:
        return "ref";
    }
    // Reached only by a value that matches no case. Without a default label, compilers that check
    // switches over enums can warn when a kind is added and not named here.
    return "?";
}

// The lines scanned one after another, each as "[kind:text]..." of its tokens.
QStringList scan(const QStringList &lines)
{
    // One state for all the lines: HtmlTokens starts from it and leaves in it what the next line
    // needs. Made anew for each line, it would turn the second line of an open comment into
    // markup.
    HtmlScanState state;
    QStringList described;
    for (const QString &line : lines) {
        QString tokens;
        for (const HtmlToken &t : HtmlTokens(line, state))
            tokens += "[" + kindName(t.kind) + ":" + line.mid(t.start, t.length) + "]";
        // An empty line adds an empty string, so the result keeps one entry per line.
        described << tokens;
    }
    return described;
}

struct Case
{
    QStringList lines;
    QStringList expected;
};

void expectScans(const std::vector<Case> &cases)
{
    // Compared as text, so that a failure shows the tokens.
    for (const Case &c : cases)
        EXPECT_EQ(scan(c.lines).join("⏎").toStdString(), c.expected.join("⏎").toStdString())
            << c.lines.join("⏎").toStdString();
}

TEST(HtmlTokens, tagsAttributesAndValues_quotedEitherWayOrBare)
{
    // "Tag" covers all markup that is neither attribute name nor value, and neighbours of one kind
    // are joined: <br/><img and the space after it make a single token, as do the "=" and ">" of
    // href=>. Unlike the values of HtmlTags, a value token includes its quotes.
    expectScans({
        {{"<p class=x>a&amp;b"}, {"[tag:<p ][attr:class][tag:=][value:x][tag:>][text:a][ref:&amp;][text:b]"}},
        {{"<a href=\"x y\" title='z'>"},
         {"[tag:<a ][attr:href][tag:=][value:\"x y\"][tag: ][attr:title][tag:=][value:'z'][tag:>]"}},
        // Quotes of the other kind and ">" inside a value are part of it.
        {{"<a title=\"it's > 1\" alt='say \"hi\"'>t"},
         {"[tag:<a ][attr:title][tag:=][value:\"it's > 1\"][tag: ][attr:alt][tag:=][value:'say "
          "\"hi\"'][tag:>]"
          "[text:t]"}},
        {{"<A HREF = \"x\" >"}, {"[tag:<A ][attr:HREF][tag: = ][value:\"x\"][tag: >]"}},
        {{"<input disabled name=q>"},
         {"[tag:<input ][attr:disabled][tag: ][attr:name][tag:=][value:q][tag:>]"}},
        {{"<br/><img src=a.gif />"}, {"[tag:<br/><img ][attr:src][tag:=][value:a.gif][tag: />]"}},
        {{"</TD >x"}, {"[tag:</TD >][text:x]"}},
        {{"<!DOCTYPE html>"}, {"[tag:<!DOCTYPE ][attr:html][tag:>]"}},
        {{"<?xml version=\"1.0\"?>"}, {"[tag:<?xml ][attr:version][tag:=][value:\"1.0\"][attr:?][tag:>]"}},
        // A value left empty before ">".
        {{"<a href=>x"}, {"[tag:<a ][attr:href][tag:=>][text:x]"}},
    });
}

TEST(HtmlTokens, whatIsNoTag_staysText)
{
    // A "<" opens a tag only when a fitting character follows, so "<3", "</ p>", "<>" and a "<" at
    // the end of the line remain text and join the text around them.
    expectScans({
        {{"a < b && c > d"}, {"[text:a < b && c > d]"}},
        {{"<3 </ p> </> <>"}, {"[text:<3 </ p> </> <>]"}},
        // Full-width brackets are text, however tag-like.
        {{"＜p class=x＞日本語＜/p＞"}, {"[text:＜p class=x＞日本語＜/p＞]"}},
        {{"x<"}, {"[text:x<]"}},
    });
}

TEST(HtmlTokens, characterReferences_namedDecimalHex_othersText)
{
    // The form alone decides, not a list of known names: &COPY; is a reference here, though
    // DecodeCharacterReferences leaves &copy; as it is. In &&lt;; the first "&" stays text and the
    // reference starts at the second.
    expectScans({
        {{"&#12354; &#x3042; &COPY; &nbsp;"},
         {"[ref:&#12354;][text: ][ref:&#x3042;][text: ][ref:&COPY;][text: ][ref:&nbsp;]"}},
        {{"&amp &#; &#x; & amp; &#12a; &1;"}, {"[text:&amp &#; &#x; & amp; &#12a; &1;]"}},
        {{"&&lt;;"}, {"[text:&][ref:&lt;][text:;]"}},
        // Too long for any reference.
        {{"&" + QString(40, u'a') + ";"}, {"[text:&" + QString(40, u'a') + ";]"}},
        // A value keeps its references: it is coloured as one value.
        {{"<a href=\"?a=1&amp;b=2\">"}, {"[tag:<a ][attr:href][tag:=][value:\"?a=1&amp;b=2\"][tag:>]"}},
    });
}

TEST(HtmlTokens, comments_onOneLineAndOverMany)
{
    // The dashes that open a comment may also close it, so <!--> and <!---> are complete. After a
    // closing "-->" the rest of the same line is scanned as markup again.
    expectScans({
        {{"a<!-- <b>x</b> -->c"}, {"[text:a][comment:<!-- <b>x</b> -->][text:c]"}},
        {{"<!---->x<!-->y<!--->z"},
         {"[comment:<!---->][text:x][comment:<!-->][text:y][comment:<!--->][text:z]"}},
        {{"x<!-- a", "<b>&amp;\"", "", "--> <i>"},
         {"[text:x][comment:<!-- a]", "[comment:<b>&amp;\"]", "", "[comment:-->][text: ][tag:<i>]"}},
        // "-->" split by a line break ends nothing.
        {{"<!-- a --", ">b -->c"}, {"[comment:<!-- a --]", "[comment:>b -->][text:c]"}},
        {{"<!DOCTYPE", "html><!--x"}, {"[tag:<!DOCTYPE]", "[attr:html][tag:>][comment:<!--x]"}},
    });
}

TEST(HtmlTokens, unclosedTagsAndValues_carryOverLines)
{
    // The carried state has to know more than "inside a tag": which quote is open, or the " in
    // 'it"s would end the value, and whether an "=" still waits for its value. That is why x is a
    // value after "href=" but y is a name after "href=x". An empty line changes nothing.
    expectScans({
        {{"<a href=\"x\"", "   title=\"y\">t"},
         {"[tag:<a ][attr:href][tag:=][value:\"x\"]",
          "[tag:   ][attr:title][tag:=][value:\"y\"][tag:>][text:t]"}},
        {{"<a title=\"one", "two", "three\">x"},
         {"[tag:<a ][attr:title][tag:=][value:\"one]", "[value:two]", "[value:three\"][tag:>][text:x]"}},
        {{"<a title='it\"s", "'>x"},
         {"[tag:<a ][attr:title][tag:=][value:'it\"s]", "[value:'][tag:>][text:x]"}},
        // A name or a bare value ends with its line; "=" may come on the next one.
        {{"<a href", "=\"x\">"}, {"[tag:<a ][attr:href]", "[tag:=][value:\"x\"][tag:>]"}},
        {{"<a href=", "x>"}, {"[tag:<a ][attr:href][tag:=]", "[value:x][tag:>]"}},
        {{"<a href=x", "y>"}, {"[tag:<a ][attr:href][tag:=][value:x]", "[attr:y][tag:>]"}},
        {{"<table", "", "border=1>"}, {"[tag:<table]", "", "[attr:border][tag:=][value:1][tag:>]"}},
    });
}

TEST(HtmlTokens, scriptAndStyleContent_isTextUntilItsEndTag)
{
    // The state must also remember that an open start tag is a script's: "<script" on one line and
    // its ">" on the next still begin raw content. Inside it <!-- is text and not a comment. An
    // end tag with no script open starts no raw content, so the <b> after it is a tag.
    expectScans({
        {{"<script>if (a<b && c>d) x = \"<p>\";</script><p>"},
         {"[tag:<script>][text:if (a<b && c>d) x = \"<p>\";][tag:</script><p>]"}},
        {{"<SCRIPT type=\"text/javascript\">", "<!-- a<b -->", "document.write('<b>&amp;');", "</Script >x"},
         {"[tag:<SCRIPT ][attr:type][tag:=][value:\"text/javascript\"][tag:>]", "[text:<!-- a<b -->]",
          "[text:document.write('<b>&amp;');]", "[tag:</Script >][text:x]"}},
        // Only the element's own end tag ends it, and only the whole name.
        {{"<style>p{}</script></styles></style>b"},
         {"[tag:<style>][text:p{}</script></styles>][tag:</style>][text:b]"}},
        {{"<script", "src=\"a.js\">", "</script"},
         {"[tag:<script]", "[attr:src][tag:=][value:\"a.js\"][tag:>]", "[tag:</script]"}},
        // Not the element: its content is markup.
        {{"<scripts><b>x</b>"}, {"[tag:<scripts><b>][text:x][tag:</b>]"}},
        {{"</script><b>"}, {"[tag:</script><b>]"}},
    });
}

TEST(HtmlTokens, japaneseText_surrogatesAndKeptBytes_staySingleTokens)
{
    const QString kept = QString(QChar(0xDC81)) + QChar(0xDCFC); // bytes kept from a CP932 file
    const QString pair = QString::fromUtf8("𠮷");
    expectScans({
        {{"<P>日本語の文章です。</P>"}, {"[tag:<P>][text:日本語の文章です。][tag:</P>]"}},
        {{"<TITLE>Quillpad のサンプル</TITLE>"}, {"[tag:<TITLE>][text:Quillpad のサンプル][tag:</TITLE>]"}},
        {{"「&lt;」を打つ" + kept + pair}, {"[text:「][ref:&lt;][text:」を打つ" + kept + pair + "]"}},
        {{"<a title=\"表" + kept + "\" 名前　x=値>" + pair},
         {"[tag:<a ][attr:title][tag:=][value:\"表" + kept +
          "\"][tag: ][attr:名前　x][tag:=][value:値][tag:>][text:" + pair + "]"}},
    });
}

// Any text: the tokens cover each line exactly, in order, with no empty token and no two
// neighbours of one kind, and the state a line leaves survives its number.
TEST(HtmlTokens, anyText_tokensCoverEachLineAndStatesRoundTrip)
{
    const QString alphabet = QStringLiteral("<>!-/=\"' &#;x1aSCRIPTstyle\t日＜");
    // A fixed seed, so that a failing line turns up again on the next run.
    QRandomGenerator random(14);
    for (int round = 0; round < 2000; ++round) {
        // Numbers from -10 to 189, so that rounds also begin inside comments, values or scripts,
        // and with numbers that no state gives.
        HtmlScanState state = HtmlScanState::fromInt(int(random.bounded(200)) - 10);
        // The state is kept over the four lines, so later lines start from states that the scanner
        // itself produced.
        for (int l = 0; l < 4; ++l) {
            QString line;
            const int length = int(random.bounded(30));
            for (int i = 0; i < length; ++i)
                line += alphabet[int(random.bounded(alphabet.size()))];
            const QList<HtmlToken> tokens = HtmlTokens(line, state);
            qsizetype next = 0;
            for (qsizetype i = 0; i < tokens.size(); ++i) {
                // Each token starts where the last one ended. With the check against the line's
                // size below, this leaves no gap, no overlap and no uncovered rest.
                ASSERT_EQ(tokens[i].start, next) << line.toStdString();
                ASSERT_GT(tokens[i].length, 0) << line.toStdString();
                if (i > 0) {
                    // Two neighbours of one kind should have been joined into one token.
                    ASSERT_NE(tokens[i].kind, tokens[i - 1].kind) << line.toStdString();
                }
                next += tokens[i].length;
            }
            ASSERT_EQ(next, line.size()) << line.toStdString();
            ASSERT_GE(state.toInt(), 0);
            // A state kept as a number between lines must come back equal, or the next line would
            // be scanned from the wrong place.
            ASSERT_EQ(HtmlScanState::fromInt(state.toInt()), state);
        }
    }
}

TEST(HtmlScanState, numbersNoStateGives_readAsText)
{
    // Such a number falls back to the default state, the one a text begins with, instead of making
    // a state the scanner does not know. That state's own number is 0.
    for (int value : {-1, -100, 8, 15, 0x30, 0x38, 1 << 20})
        EXPECT_EQ(HtmlScanState::fromInt(value), HtmlScanState()) << value;
    EXPECT_EQ(HtmlScanState().toInt(), 0);
}

} // namespace
