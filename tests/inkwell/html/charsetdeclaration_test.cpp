/*
 * Checks how a page's charset declaration is found, how a single edit makes it name another
 * charset, and which text encoding a charset name stands for. Each test walks its own table and
 * labels a failure with the case's description or name, so the cases share no state and their
 * order does not matter. Positions are QString indexes, not byte offsets, which lets the tests
 * pass them straight to mid and replace.
 */
#include "inkwell/html/charsetdeclaration.h"

#include <gtest/gtest.h>

namespace {

using Kind = CharsetDeclarationKind;

// The text with the edit made.
QString edited(QString text, const TextEdit &edit)
{
    // text is a copy, so the case's own string stays as it was. An edit of length 0 removes
    // nothing and only inserts.
    return text.replace(edit.start, edit.length, edit.text);
}

TEST(CharsetDeclaration, findsWhereEachKindOfDeclarationNamesTheCharset)
{
    // Offset and length cover the bare name without quotes or blanks: in the Shift_JIS case the
    // quote is at 14 and a blank at 15, so the name is at 16 and 9 long. Characters are counted,
    // not bytes: the title with two Japanese characters takes 17, and the name follows 14 further
    // on, at 31.
    struct Case
    {
        const char *what;
        QString text;
        // In the order of the text, xml before meta. Empty when nothing counts as a declaration,
        // as for a tag that is never closed or one in a comment or the body.
        QList<CharsetDeclaration> expected;
    } cases[] = {
        {"meta charset", "<head><meta charset=\"UTF-8\">", {{21, 5, Kind::MetaCharset, "UTF-8"}}},
        {"no quotes, capitals", "<META CHARSET=utf8>", {{14, 4, Kind::MetaCharset, "utf8"}}},
        {"blanks inside the quotes",
         "<meta charset=' Shift_JIS '>",
         {{16, 9, Kind::MetaCharset, "Shift_JIS"}}},
        {"http-equiv",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">",
         {{60, 6, Kind::HttpEquivContent, "EUC-JP"}}},
        {"http-equiv after content",
         "<META CONTENT='text/html;charset = sjis' HTTP-EQUIV=content-type>",
         {{35, 4, Kind::HttpEquivContent, "sjis"}}},
        {"xml",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<html>",
         {{30, 9, Kind::XmlEncoding, "Shift_JIS"}}},
        {"xml and meta",
         "<?xml encoding='EUC-JP'?><html><head><meta charset=EUC-JP>",
         {{16, 6, Kind::XmlEncoding, "EUC-JP"}, {51, 6, Kind::MetaCharset, "EUC-JP"}}},
        {"Japanese text before it",
         "<title>日本</title><meta charset=UTF-8>",
         {{31, 5, Kind::MetaCharset, "UTF-8"}}},
        {"content without http-equiv", "<meta name=x content=\"text/html; charset=UTF-8\">", {}},
        {"http-equiv without a charset", "<meta http-equiv=Content-Type content=\"text/html\">", {}},
        {"in a comment", "<!-- <meta charset=UTF-8> -->", {}},
        {"another tag", "<metadata charset=UTF-8>", {}},
        {"in the body", "<head></head><body><meta charset=UTF-8>", {}},
        {"a tag cut off", "<meta charset=UTF-8", {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FindCharsetDeclarations(c.text), c.expected) << c.what;
        const std::optional<CharsetDeclaration> first = FindCharsetDeclaration(c.text);
        // Compares only whether there is a first declaration, not which one it is.
        EXPECT_EQ(first.has_value(), !c.expected.isEmpty()) << c.what;
        // Checks the table itself: the offset and length of a case must cut out the name written
        // beside them, so a miscounted position shows up here.
        for (const CharsetDeclaration &d : c.expected)
            EXPECT_EQ(c.text.mid(d.offset, d.length), d.charset) << c.what;
    }
}

// An edit is one replacement, so when both the xml and the meta declaration must change, it has to
// reach from one name to the other and carry the text between them along. There is no edit when
// the declared name already stands for the wanted encoding, as sjis does for Shift_JIS, or when no
// real head tag is there to add one after.
TEST(CharsetDeclaration, theEditRewritesTheDeclarationOrAddsOneAfterTheHead)
{
    // An added declaration takes its form from the page: capitals after HEAD, a closing slash in
    // XHTML, the indent of the next line.
    struct Case
    {
        const char *what;
        QString text;
        QString charset;
        QString expected; // the text after the edit; empty when there is none
    } cases[] = {
        {"meta charset", "<head><meta charset=\"Shift_JIS\">\n", "UTF-8", "<head><meta charset=\"UTF-8\">\n"},
        {"http-equiv", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">", "UTF-8",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"},
        {"xml", "<?xml version='1.0' encoding='EUC-JP'?>", "Shift_JIS",
         "<?xml version='1.0' encoding='Shift_JIS'?>"},
        {"xml and meta, one edit", "<?xml encoding=\"Shift_JIS\"?>\n<html><head>\n<meta charset=x-sjis>\n",
         "UTF-8", "<?xml encoding=\"UTF-8\"?>\n<html><head>\n<meta charset=UTF-8>\n"},
        {"only the one that differs", "<?xml encoding=\"UTF-8\"?><head><meta charset=Shift_JIS>", "UTF-8",
         "<?xml encoding=\"UTF-8\"?><head><meta charset=UTF-8>"},
        {"already so, under another name", "<head><meta charset=sjis>", "Shift_JIS", ""},
        {"already so", "<head><meta charset=utf-8>", "UTF-8", ""},
        {"none: after the head, on a line of its own", "<html>\n<head>\n<title>t</title>\n", "UTF-8",
         "<html>\n<head>\n<meta charset=\"UTF-8\">\n<title>t</title>\n"},
        {"none: indented as the next line", "<html>\n<head>\n  <title>t</title>\n", "EUC-JP",
         "<html>\n<head>\n  <meta charset=\"EUC-JP\">\n  <title>t</title>\n"},
        {"none: the head and the title on one line", "<html><head><title>t</title>", "UTF-8",
         "<html><head>\n<meta charset=\"UTF-8\">\n<title>t</title>"},
        {"none: HEAD in capitals", "<HTML>\n<HEAD>\n<TITLE>t</TITLE>\n", "UTF-8",
         "<HTML>\n<HEAD>\n<META CHARSET=\"UTF-8\">\n<TITLE>t</TITLE>\n"},
        {"none: a head with attributes", "<head profile=\"x\">\n</head>", "UTF-8",
         "<head profile=\"x\">\n<meta charset=\"UTF-8\">\n</head>"},
        {"none: XHTML", "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n</head>", "UTF-8",
         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<meta charset=\"UTF-8\" />\n</head>"},
        {"none: the head at the end", "<head>", "UTF-8", "<head>\n<meta charset=\"UTF-8\">"},
        {"none: a head only in a comment", "<!-- <head> -->\n<p>x</p>", "UTF-8", ""},
        {"none and no head", "<p>x</p>\n", "UTF-8", ""},
        {"<header> is no head", "<header>\n", "UTF-8", ""},
    };
    for (const Case &c : cases) {
        const std::optional<TextEdit> edit = CharsetDeclarationEdit(c.text, c.charset);
        // No edit gives a null QString, which compares equal to the empty expected text.
        EXPECT_EQ(edit ? edited(c.text, *edit) : QString(), c.expected) << c.what;
    }
}

TEST(CharsetDeclaration, charsetNamesStandForTheirEncodings)
{
    struct Case
    {
        QString name;
        std::optional<TextEncoding> encoding;
    } cases[] = {
        {"UTF-8", TextEncoding::Utf8},        {" utf8 ", TextEncoding::Utf8},
        {"Shift_JIS", TextEncoding::Cp932},   {"SJIS", TextEncoding::Cp932},
        {"windows-31j", TextEncoding::Cp932}, {"x-sjis", TextEncoding::Cp932},
        {"EUC-JP", TextEncoding::EucJp},      {"eucJP-ms", TextEncoding::EucJp},
        {"x-euc-jp", TextEncoding::EucJp},    {"ISO-2022-JP", TextEncoding::Iso2022Jp},
        {"iso-8859-1", std::nullopt},         {"", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KnownEncodingOfCharset(c.name), c.encoding) << c.name.toStdString();
        // EncodingOfCharset does not report an unknown name: for iso-8859-1 it answers Cp932.
        EXPECT_EQ(EncodingOfCharset(c.name), c.encoding.value_or(TextEncoding::Cp932))
            << c.name.toStdString();
    }
    for (const TextEncoding encoding : {TextEncoding::Cp932, TextEncoding::Utf8, TextEncoding::Utf8WithBom,
                                        TextEncoding::EucJp, TextEncoding::Iso2022Jp}) {
        // value() throws, and so fails the test, when CharsetName gives a name that
        // KnownEncodingOfCharset does not know. The two have to be changed together.
        const TextEncoding named = KnownEncodingOfCharset(CharsetName(encoding)).value();
        // A charset name cannot say whether a mark is there, so Utf8WithBom comes back as plain
        // Utf8.
        EXPECT_EQ(named, encoding == TextEncoding::Utf8WithBom ? TextEncoding::Utf8 : encoding);
    }
}

} // namespace
