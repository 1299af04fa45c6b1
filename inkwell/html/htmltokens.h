#pragma once

#include <QList>
#include <QStringView>

// The kinds of source text that the colouring tells apart.
enum class HtmlTokenKind : quint8 {
    // Text between tags, and the content of script and style elements.
    Text,
    // The markup of a tag: "<", "</", the name, blanks, "=", "/", ">".
    Tag,
    AttributeName,
    // A value with its quotes, or a bare value.
    AttributeValue,
    // "<!--" to "-->", over as many lines as it takes.
    Comment,
    // "&amp;", "&#12354;", "&#x3042;" in text.
    CharacterReference,
};
inline constexpr int kHtmlTokenKinds = 6;

// A run of one kind in a line: start and length in UTF-16 code units.
struct HtmlToken
{
    HtmlTokenKind kind;
    qsizetype start;
    qsizetype length;
    bool operator==(const HtmlToken &) const = default;
};

// What is still open where a line ends: a tag (and where in it), a quoted value, a comment, or
// the content of a script or style element. A default state is plain text.
struct HtmlScanState
{
    enum class Mode : quint8 {
        Text,
        // Inside a tag, before an attribute name or ">".
        InTag,
        // After an attribute name: "=" may still follow.
        AfterAttributeName,
        // After "=": the value follows.
        BeforeValue,
        DoubleQuotedValue,
        SingleQuotedValue,
        Comment,
        // The content of the element named by raw, which only its end tag ends.
        RawText,
    };
    // The elements whose content is not markup.
    enum class Raw : quint8 { None, Script, Style };

    Mode mode = Mode::Text;
    // In an opening script or style tag, or in that element's content.
    Raw raw = Raw::None;

    bool operator==(const HtmlScanState &) const = default;
    // The state as a non-negative number, and back; a number that no state gives reads as text.
    int toInt() const;
    static HtmlScanState fromInt(int value);
};

// The tokens of one line, in order, covering every character of it, neighbours of different
// kinds. state is what the line above left open, and becomes what this line leaves open.
// "<p class=x>a&amp;b" -> Tag "<p ", AttributeName "class", Tag "=", AttributeValue "x",
// Tag ">", Text "a", CharacterReference "&amp;", Text "b". "a < b" and "＜p＞" are text.
QList<HtmlToken> HtmlTokens(QStringView line, HtmlScanState &state);
