/*
 * Checks, from tables and without a window, the text a dropped file turns into and the relative
 * path written in it.
 */
#include "inkwell/shell/droplink.h"

#include <gtest/gtest.h>

namespace {

// Inside a tag the kind no longer matters: just the quoted path is returned.
TEST(DropLink, textsForEachKindAndInsideATag)
{
    struct Case
    {
        DropKind kind;
        bool insideTag;
        QString expected;
    } cases[] = {
        {DropKind::Link, false, "<A HREF=\"./b.htm\">*</A>"},
        {DropKind::Image, false, "<IMG SRC=\"./b.htm\" ALT=\"b.htm\">"},
        {DropKind::Embed, false, "<EMBED SRC=\"./b.htm\" LOOP=\"infinite\" > "},
        {DropKind::Link, true, "\"./b.htm\""},
        {DropKind::Image, true, "\"./b.htm\""},
        {DropKind::Embed, true, "\"./b.htm\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DropLinkText(c.kind, "./b.htm", "b.htm", c.insideTag), c.expected);
}

// The base is a file, so its folder counts: from /site/sub one step up gives ../other/c.mid. A
// base without a folder gives an empty path.
TEST(DropLink, relativePathsFromTheWorkingCopy)
{
    struct Case
    {
        QString base, target, expected;
    } cases[] = {
        {"/site/mokatmpa.htm", "/site/img/p.png", "./img/p.png"},
        {"/site/mokatmpa.htm", "/site/b.htm", "./b.htm"},
        {"/site/sub/mokatmpa.htm", "/site/other/c.mid", "../other/c.mid"},
        {"", "/site/b.htm", ""},
        {"open", "/site/b.htm", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DropRelativePath(c.base, c.target), c.expected) << c.target.toStdString();
}

} // namespace
