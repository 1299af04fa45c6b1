#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A stretch of a whole text: start and length in UTF-16 code units.
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    QStringView in(QStringView text) const { return text.sliced(start, length); }
    bool operator==(const TextSpan &) const = default;
};

// An attribute as a tag writes it.
struct HtmlAttribute
{
    TextSpan name;
    // The value without its quotes, over as many lines as it takes; empty when the attribute
    // has none ("<input disabled>", "<a href=>").
    TextSpan value;
    bool hasValue = false;
    // The quote around the value, or 0 for a bare value or none.
    char16_t quote = 0;

    bool operator==(const HtmlAttribute &) const = default;
};

// A start tag, an end tag or a declaration ("<!DOCTYPE", "<?xml") as written.
struct HtmlTag
{
    // From "<" to ">" included; to the end of the text when no ">" closes the tag.
    TextSpan whole;
    // "A" in "<A HREF=x>", "TD" in "</TD>", "!DOCTYPE" in "<!DOCTYPE html>".
    TextSpan name;
    bool isEndTag = false;
    // A ">" ends the tag.
    bool closed = false;
    QList<HtmlAttribute> attributes;

    bool operator==(const HtmlTag &) const = default;
};

// Every tag of a whole text with "\n" line breaks, in order, with offsets into the text. The tags
// are the ones the line tokenizer colours, so a comment or the content of a script or style
// element holds none, and "a < b" is no tag.
QList<HtmlTag> HtmlTags(QStringView text);

// The first attribute of tag whose name is name in any ASCII case; null when there is none.
const HtmlAttribute *FindAttribute(QStringView text, const HtmlTag &tag, QStringView name);

// Whether the tag's name is name in any ASCII case ("IMG", "img").
bool TagNameIs(QStringView text, const HtmlTag &tag, QStringView name);

// An attribute value as a browser reads it: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;",
// "&nbsp;" and numeric references ("&#38;", "&#x26;") replaced by their characters; anything else,
// an unknown name or a reference without ";", stays as written. "a&amp;b&#x41;" -> "a&bA".
QString DecodeCharacterReferences(QStringView value);
