#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// One step down from an element to one of its child elements: the child's index among the
// element children (from 0) and its tag name in lower case ("td", "font", "my-widget").
struct PathStep
{
    int index = 0;
    QString name;
    bool operator==(const PathStep &) const = default;
};

// The way from the root element (html) down to an element; the root's own path is empty.
// In "<p>a<b>x</b>" the b is {1, "body"}, {0, "p"}, {0, "b"}: the parser implies html, head and body.
using ElementPath = QList<PathStep>;

// The elements of a page as a browser's HTML parser builds them from its text, with scripts on:
// the html, head, body and tbody it implies are there, misnested and stray tags are moved as it
// moves them, and the content of noscript and template is no element. Each element knows where
// its start tag stands in the text. Offsets count UTF-16 code units, as the source box does.
class ElementTree
{
public:
    // A tree of no element, which answers nothing.
    ElementTree() = default;
    // The tree of text; any text parses (unclosed tags, stray end tags, no html at all).
    static ElementTree parse(QStringView text);

    // The number of elements, the implied ones included.
    qsizetype size() const { return qsizetype(m_elements.size()); }

    // The path of the innermost element holding offset: from its start tag to the end of its end
    // tag, or to where the parser closed it; the root holds the whole text (a doctype, a comment
    // before it). An offset on a boundary belongs to the element that starts there, else to the
    // one that ends there. Nothing when the tree is empty.
    // "<p>ab</p><p>cd" at 4 ("b") -> {1 body}{0 p}; at 10 ("c") -> {1 body}{1 p}.
    std::optional<ElementPath> pathAt(qsizetype offset) const;

    // The path of the element that starts last in the text: how far a page cut at the end of the
    // text reaches. Nothing when the tree is empty.
    std::optional<ElementPath> lastPath() const;

    // Where the element that path leads to starts in the text: its start tag; for an element the
    // parser implied, the start tag of its nearest ancestor that has one, or where the parser made
    // it when none has. A path that leaves the tree (an index past the children, a name that
    // differs) leads to the last element it matched. -1 when the tree is empty.
    qsizetype sourceOffset(const ElementPath &path) const;

    // The path of the element at index in document order (every element before its children;
    // 0 is the root).
    ElementPath pathOf(qsizetype element) const;

    // How many steps of path lead through elements of this tree (index and name agree).
    int matchedSteps(const ElementPath &path) const;

private:
    struct Element
    {
        // Where the start tag begins (for an implied element, where the parser made it).
        qint32 tagStart = 0;
        // The span of text the element holds, both ends included: see pathAt.
        qint32 from = 0;
        qint32 to = 0;
        qint32 parent = -1;
        // The index of the element after this one's descendants: its next sibling, or further on.
        qint32 next = 0;
        qint32 indexInParent = 0;
        // Index into m_names.
        qint32 name = 0;
        bool hasTag = false;
    };
    // The element the path leads to (its last matching element), and how many steps matched.
    std::pair<qint32, int> follow(const ElementPath &path) const;

    // In document order: every element before its children.
    std::vector<Element> m_elements;
    // The elements ordered by where their spans start; among equal starts, in document order.
    std::vector<qint32> m_bySpan;
    QStringList m_names;
};
