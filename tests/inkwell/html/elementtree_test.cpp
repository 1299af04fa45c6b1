#include "inkwell/html/elementtree.h"
#include "tests/inkwell/html/samplepages.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// "html/body[1]/p[0]"; "none" for no path.
QString describe(const std::optional<ElementPath> &path)
{
    if (!path)
        return QStringLiteral("none");
    QString text = QStringLiteral("html");
    for (const PathStep &step : *path)
        text += QStringLiteral("/%1[%2]").arg(step.name).arg(step.index);
    return text;
}

// The path that describe() writes, read back.
ElementPath pathFrom(const QString &text)
{
    ElementPath path;
    static const QRegularExpression step(QStringLiteral("/([^/\\[]+)\\[(\\d+)\\]"));
    for (const QRegularExpressionMatch &m : step.globalMatch(text))
        path.append({m.captured(2).toInt(), m.captured(1)});
    return path;
}

// A text with "|" marking an offset: the text without it, and the offset. "¤" stands for U+DC81,
// the codec's stand-in for an unreadable byte, which a UTF-8 literal cannot hold.
std::pair<QString, qsizetype> marked(const char *withMark)
{
    QString text = QString::fromUtf8(withMark);
    const qsizetype at = text.indexOf(u'|');
    text.remove(at, 1);
    text.replace(u'¤', QChar(0xDC81));
    return {text, at};
}

TEST(ElementTree, pathAt_findsTheInnermostElementAsTheBrowserBuildsIt)
{
    struct Case
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"<p>a|b</p>", "html/body[1]/p[0]"},
        // Implied html, head and body; text after the head goes into the body.
        {"<title>t</title>hel|lo", "html/body[1]"},
        {"<title>|t</title>hello", "html/head[0]/title[0]"},
        // Rows go into an implied tbody; an unclosed cell ends where the next begins.
        {"<table><tr><td>a<td>|b</table>", "html/body[1]/table[0]/tbody[0]/tr[0]/td[1]"},
        {"<table><tr><td>|a<td>b</table>", "html/body[1]/table[0]/tbody[0]/tr[0]/td[0]"},
        // The end tag of the table belongs to the table, not to the cell it closes.
        {"<table><tr><td>a</tab|le>", "html/body[1]/table[0]"},
        // Boundaries: the element starting there, else the one that ends there.
        {"<p>ab</p>|<p>cd", "html/body[1]/p[1]"},
        {"<p>ab</p>|\n<p>cd", "html/body[1]/p[0]"},
        {"<p>ab</p>\n|<p>cd", "html/body[1]/p[1]"},
        {"<p>ab</p>\n<p>cd|", "html/body[1]/p[1]"},
        {"<ul><li>a<li>b|</ul>", "html/body[1]/ul[0]/li[1]"},
        // Inside a start tag, on its attributes.
        {"<TABLE><TR><TD BGCO|LOR=red>x</TD></TR></TABLE>", "html/body[1]/table[0]/tbody[0]/tr[0]/td[0]"},
        // A FONT left open across paragraphs is copied into the next one.
        {"<FONT COLOR=red><P>|a<P>b</FONT>c", "html/body[1]/font[0]/p[0]"},
        {"<FONT COLOR=red><P>a<P>b|</FONT>c", "html/body[1]/p[1]/font[0]"},
        {"<CENTER><FONT SIZE=+1><P>a<P>b|</FONT>c</CENTER>", "html/body[1]/center[0]/p[1]/font[0]"},
        {"<CENTER><FONT SIZE=+1><P>a<P>b</FONT>c|</CENTER>", "html/body[1]/center[0]/p[1]"},
        // A FONT between rows is moved before the table.
        {"<TABLE><FONT CO|LOR=red><TR><TD>x</TD></TR></FONT></TABLE>", "html/body[1]/font[0]"},
        {"<TABLE><FONT COLOR=red><TR><TD>|x</TD></TR></FONT></TABLE>",
         "html/body[1]/table[1]/tbody[0]/tr[0]/td[0]"},
        // With scripts on, what noscript holds is text: the title stays in the head.
        {"<head><noscript><img src=x></noscript><title>t|</title></head><p>x", "html/head[0]/title[1]"},
        {"<head><noscript>no <b>script</b>|</noscript></head><p>x", "html/head[0]/noscript[0]"},
        {"<p>a<noscript><div>b|</div></noscript>c</p>", "html/body[1]/p[0]/noscript[0]"},
        {"<p>a<noscript><div>b</div></noscript>c|</p>", "html/body[1]/p[0]"},
        // What a template holds is no child element.
        {"<div><template><p>t|</p></template></div>", "html/body[1]/div[0]/template[0]"},
        // Characters outside the Basic Multilingual Plane take two code units, the stand-in
        // for an unreadable byte one.
        {"😀𠮷<p>あ¤|</p>", "html/body[1]/p[0]"},
        {"<my-el>q|</my-el>", "html/body[1]/my-el[0]"},
        {"<svg><foreignObj|ect><p>z</p></foreignObject></svg>", "html/body[1]/svg[0]/foreignobject[0]"},
        // Before the first element: the root, which holds the whole text.
        {"<!DOC|TYPE html><p>x", "html"},
        {"<!-- a| -->\n<p>x", "html"},
        {"|", "html/body[1]"},
    };
    for (const Case &c : cases) {
        const auto [text, offset] = marked(c.text);
        EXPECT_EQ(describe(ElementTree::parse(text).pathAt(offset)).toStdString(), c.expected) << c.text;
    }
}

TEST(ElementTree, sourceOffset_leadsToTheStartTag_orTheNearestAncestorWithOne)
{
    struct Case
    {
        // "|" marks the expected offset.
        const char *text;
        const char *path;
    } cases[] = {
        {"<p>a</p>|<p>b</p>", "html/body[1]/p[1]"},
        {"|<table><tr><td>a</table>", "html/body[1]/table[0]/tbody[0]"},
        {"<table>|<tr><td>a</table>", "html/body[1]/table[0]/tbody[0]/tr[0]"},
        {"<table><TR><td>a|<td>b</table>", "html/body[1]/table[0]/tbody[0]/tr[0]/td[1]"},
        // Implied html and body, no ancestor with a tag: where the parser made the body.
        {"<title>t</title>|hello", "html/body[1]"},
        {"|<title>t</title>hello", "html"},
        {"<html>|<body>", "html/body[1]"},
        {"|<html><body>", "html/head[0]"},
        // A path that leaves the tree leads to the last element it matched.
        {"<div><p>a|<p>b</div>", "html/body[1]/div[0]/p[1]/b[0]"},
        {"|<div><p>a</div>", "html/body[1]/div[0]/p[7]"},
        {"|<div><p>a</div>", "html/body[1]/div[0]/span[0]"},
        // Names compare without case.
        {"<svg>|<foreignObject>x</foreignObject></svg>", "html/body[1]/svg[0]/FOREIGNOBJECT[0]"},
        // A copy of a FONT leads to the FONT's own tag.
        {"|<FONT COLOR=red><P>a<P>b</FONT>", "html/body[1]/p[1]/font[0]"},
        {"😀¤<p>x</p>|<p>y", "html/body[1]/p[1]"},
    };
    for (const Case &c : cases) {
        const auto [text, offset] = marked(c.text);
        EXPECT_EQ(ElementTree::parse(text).sourceOffset(pathFrom(c.path)), offset) << c.text << " " << c.path;
    }
    EXPECT_EQ(ElementTree().sourceOffset({}), -1);
    EXPECT_EQ(ElementTree().pathAt(0), std::nullopt);
}

TEST(ElementTree, matchedSteps_countsTheStepsThatLeadThroughTheTree)
{
    const ElementTree tree = ElementTree::parse(QStringLiteral("<div><p>a</div>"));
    EXPECT_EQ(tree.matchedSteps(pathFrom("html/body[1]/div[0]/p[0]")), 3);
    EXPECT_EQ(tree.matchedSteps(pathFrom("html/body[1]/div[0]/p[1]")), 2);
    EXPECT_EQ(tree.matchedSteps(pathFrom("html/body[1]/span[0]/p[0]")), 1);
    EXPECT_EQ(tree.matchedSteps(pathFrom("html/head[1]")), 0);
}

// Every start tag of a page that makes an element: the caret on its "<" finds an element of that
// name whose path leads back to the same "<".
void expectEveryTagFoundAndFoundBack(const SamplePage &page)
{
    ASSERT_FALSE(page.text.isEmpty()) << page.name;
    const ElementTree tree = ElementTree::parse(page.text);
    static const QRegularExpression startTag(QStringLiteral("<([A-Za-z][A-Za-z0-9]*)"));
    int tags = 0;
    for (const QRegularExpressionMatch &m : startTag.globalMatch(page.text)) {
        const std::optional<ElementPath> path = tree.pathAt(m.capturedStart());
        ASSERT_TRUE(path) << page.name << " at " << m.capturedStart();
        const QString name = path->isEmpty() ? QStringLiteral("html") : path->last().name;
        EXPECT_EQ(name, m.captured(1).toLower()) << page.name << " at " << m.capturedStart();
        EXPECT_EQ(tree.sourceOffset(*path), m.capturedStart())
            << page.name << " " << describe(path).toStdString();
        ++tags;
    }
    EXPECT_GT(tags, 3) << page.name;
}

TEST(ElementTree, generatedAndShippedPages_everyTagFoundAndFoundBack)
{
    for (const SamplePage &page : GeneratedPages() + ShippedPages())
        expectEveryTagFoundAndFoundBack(page);
}

TEST(ElementTree, generatedTable_cellsInRowOrder)
{
    TableOptions options;
    options.rows = QStringLiteral("3");
    options.cols = QStringLiteral("2");
    const QString text = GeneratedPage(InBox(MakeTableCode(options)));
    const ElementTree tree = ElementTree::parse(text);
    // The third row's second cell, by its text position: the sixth "<TD" of the page.
    qsizetype cell = -1;
    for (int i = 0; i < 6; ++i)
        cell = text.indexOf(QStringLiteral("<TD"), cell + 1);
    const qsizetype inCenter = text.indexOf(QStringLiteral("<CENTER>"), cell) + 8;
    EXPECT_EQ(describe(tree.pathAt(inCenter)).toStdString(),
              "html/body[1]/table[0]/tbody[0]/tr[2]/td[1]/center[0]");
    EXPECT_EQ(tree.sourceOffset(pathFrom("html/body[1]/table[0]/tbody[0]/tr[2]/td[1]")), cell);
}

TEST(ElementTree, lastPath_isTheElementThatStartsLast)
{
    struct Case
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"<table><tr><td>a<td>b", "html/body[1]/table[0]/tbody[0]/tr[0]/td[1]"},
        {"<p>a<b>x</b></p>\n<!-- end -->", "html/body[1]/p[0]/b[0]"},
        {"<div>a</div><p>x</p></body></html>", "html/body[1]/p[1]"},
        {"", "html/body[1]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(ElementTree::parse(QString::fromUtf8(c.text)).lastPath()).toStdString(),
                  c.expected)
            << c.text;
    EXPECT_EQ(ElementTree().lastPath(), std::nullopt);
}

TEST(ElementTree, pathOf_walksTheWholeTreeInDocumentOrder)
{
    const ElementTree tree = ElementTree::parse(QStringLiteral("<table><tr><td>a<td>b</table><p>c"));
    QStringList all;
    for (qsizetype i = 0; i < tree.size(); ++i)
        all << describe(tree.pathOf(i));
    EXPECT_EQ(all.join(' ').toStdString(),
              "html html/head[0] html/body[1] html/body[1]/table[0] html/body[1]/table[0]/tbody[0] "
              "html/body[1]/table[0]/tbody[0]/tr[0] html/body[1]/table[0]/tbody[0]/tr[0]/td[0] "
              "html/body[1]/table[0]/tbody[0]/tr[0]/td[1] html/body[1]/p[1]");
    EXPECT_TRUE(tree.pathOf(-1).isEmpty());
    EXPECT_TRUE(tree.pathOf(tree.size()).isEmpty());
}

TEST(ElementTree, anyText_parsesAndEveryOffsetAnswers)
{
    // Cut-off markup, stray bytes and deep nesting: each offset answers a path that leads back
    // into the text.
    QString deep;
    for (int i = 0; i < 3000; ++i)
        deep += QStringLiteral("<div>");
    for (const QString &text :
         {QStringLiteral("<"), QStringLiteral("<p"), QStringLiteral("<p class=\"x"), QStringLiteral("<!--"),
          QStringLiteral("</"), QStringLiteral("<table><tr"), QString::fromUtf16(u"\0<p>\0", 5), deep}) {
        const ElementTree tree = ElementTree::parse(text);
        for (qsizetype at = 0; at <= text.size(); at += std::max<qsizetype>(1, text.size() / 50)) {
            const std::optional<ElementPath> path = tree.pathAt(at);
            ASSERT_TRUE(path) << text.left(20).toStdString() << " at " << at;
            const qsizetype back = tree.sourceOffset(*path);
            EXPECT_GE(back, 0);
            EXPECT_LE(back, text.size());
        }
    }
}

} // namespace
