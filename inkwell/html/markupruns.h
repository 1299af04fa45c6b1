#pragma once

#include <QList>
#include <QStringView>

// A stretch of HTML source that is either text a reader sees or markup: start and length in
// UTF-16 code units.
struct SourceRun
{
    qsizetype start;
    qsizetype length;
    // Text between tags; false for tags, comments and character references.
    bool text;
    bool operator==(const SourceRun &) const = default;
};

// source cut into text and markup, in order, covering every character, neighbours of different
// kinds; lines end in "\n". A tag that is still open where source ends is markup to the end.
// "<P>漢字&amp;かな</P>" -> markup "<P>", text "漢字", markup "&amp;", text "かな", markup "</P>".
// "a < b" is all text; "<!-- 注 -->" is markup.
QList<SourceRun> MarkupRuns(QStringView source);
