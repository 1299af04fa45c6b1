#include "inkwell/html/elementtree.h"

#include <QHash>

#include <gumbo.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The text as UTF-8 for the parser, with a way back from its byte offsets to UTF-16 offsets.
class Utf8Text
{
public:
    explicit Utf8Text(QStringView text)
    {
        m_bytes.reserve(text.size() + text.size() / 2);
        for (qsizetype i = 0; i < text.size(); ++i) {
            while (m_bytes.size() >= qsizetype(m_marks.size()) * kBlock)
                m_marks.push_back({qint32(m_bytes.size()), qint32(i)});
            const char16_t c = text[i].unicode();
            if (c < 0x80) {
                m_bytes += char(c);
            } else if (c < 0x800) {
                m_bytes += char(0xC0 | (c >> 6));
                m_bytes += char(0x80 | (c & 0x3F));
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                const char32_t code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
                ++i;
                m_bytes += char(0xF0 | (code >> 18));
                m_bytes += char(0x80 | ((code >> 12) & 0x3F));
                m_bytes += char(0x80 | ((code >> 6) & 0x3F));
                m_bytes += char(0x80 | (code & 0x3F));
            } else {
                // A lone surrogate (the codec's stand-in for a byte it could not read) has no
                // UTF-8 form: it goes in as U+FFFD, three bytes for one code unit, like any
                // other character of the Basic Multilingual Plane.
                const char16_t written = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
                m_bytes += char(0xE0 | (written >> 12));
                m_bytes += char(0x80 | ((written >> 6) & 0x3F));
                m_bytes += char(0x80 | (written & 0x3F));
            }
        }
        if (m_marks.empty())
            m_marks.push_back({0, 0});
    }

    const QByteArray &bytes() const { return m_bytes; }

    // The UTF-16 offset of the character that starts at byte (a character boundary).
    qint32 utf16(qsizetype byte) const
    {
        byte = std::clamp<qsizetype>(byte, 0, m_bytes.size());
        const Mark &mark = m_marks[std::min<size_t>(size_t(byte / kBlock), m_marks.size() - 1)];
        qsizetype at = mark.byte;
        qint32 units = mark.utf16;
        while (at < byte) {
            const uchar lead = uchar(m_bytes[at]);
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            at += length;
            units += length == 4 ? 2 : 1;
        }
        return units;
    }

private:
    static constexpr qsizetype kBlock = 64;
    // The first character that starts at or after each block of kBlock bytes.
    struct Mark
    {
        qint32 byte;
        qint32 utf16;
    };
    QByteArray m_bytes;
    std::vector<Mark> m_marks;
};

bool isElement(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

// The element's tag name in lower case: the parser's name for the tags it knows, else the name
// as written.
QByteArray tagName(const GumboElement &element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QByteArray(gumbo_normalized_tagname(element.tag)).toLower();
    GumboStringPiece written = element.original_tag;
    if (written.length == 0)
        return QByteArray();
    gumbo_tag_from_original_text(&written);
    return QByteArray(written.data, qsizetype(written.length)).toLower();
}

// Whether the end tag that closed the element is its own ("</td>" for a td) rather than one
// that closed it on the way (the "</table>" that closes an open cell).
bool endsWithOwnTag(const GumboElement &element)
{
    GumboStringPiece written = element.original_end_tag;
    if (written.length == 0)
        return false;
    gumbo_tag_from_original_text(&written);
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_tagn_enum(written.data, unsigned(written.length)) == element.tag;
    return QByteArray(written.data, qsizetype(written.length)).toLower() == tagName(element);
}

// The parser's elements whose children a browser running scripts does not make: the content of
// a template lives apart from the tree, and the content of noscript is text.
bool keepsNoChildElements(const GumboElement &element)
{
    return element.tag == GUMBO_TAG_TEMPLATE ||
           (element.tag == GUMBO_TAG_NOSCRIPT && element.tag_namespace == GUMBO_NAMESPACE_HTML);
}

struct GumboParse
{
    GumboOptions options = kGumboDefaultOptions;
    GumboOutput *output = nullptr;
    GumboParse(const QByteArray &bytes)
    {
        // Nobody reads the error list; on a messy page it is long.
        options.max_errors = 0;
        output = gumbo_parse_with_options(&options, bytes.constData(), size_t(bytes.size()));
    }
    ~GumboParse() { gumbo_destroy_output(&options, output); }
    GumboParse(const GumboParse &) = delete;
    GumboParse &operator=(const GumboParse &) = delete;
};

template <typename Visit> void eachElement(GumboNode *root, Visit visit)
{
    std::vector<GumboNode *> stack{root};
    while (!stack.empty()) {
        GumboNode *node = stack.back();
        stack.pop_back();
        visit(node);
        if (keepsNoChildElements(node->v.element))
            continue;
        const GumboVector &children = node->v.element.children;
        for (unsigned i = children.length; i-- > 0;) {
            auto *child = static_cast<GumboNode *>(children.data[i]);
            if (isElement(child))
                stack.push_back(child);
        }
    }
}

bool isHtmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Where the raw content of a noscript that starts at from ends: at its end tag, or at the end.
qsizetype noscriptContentEnd(const QByteArray &bytes, qsizetype from)
{
    static const QByteArray kClose = "</noscript";
    for (qsizetype at = bytes.indexOf("</", from); at >= 0; at = bytes.indexOf("</", at + 2)) {
        const qsizetype after = at + kClose.size();
        if (after > bytes.size())
            break;
        if (qstrnicmp(bytes.constData() + at, kClose.constData(), kClose.size()) != 0)
            continue;
        if (after == bytes.size() || isHtmlBlank(bytes[after]) || bytes[after] == '/' || bytes[after] == '>')
            return at;
    }
    return bytes.size();
}

// The parser follows the rules for a browser with scripts off, where the content of a noscript
// is markup; a browser running scripts reads it as text, and markup there can even close the
// head. Blanking out what noscripts hold (keeping every byte offset) gives the tree the browser
// builds. True when something was blanked, and the text must be parsed again.
bool blankNoscripts(GumboNode *root, QByteArray &bytes)
{
    bool blanked = false;
    eachElement(root, [&](GumboNode *node) {
        const GumboElement &element = node->v.element;
        if (element.tag != GUMBO_TAG_NOSCRIPT || element.tag_namespace != GUMBO_NAMESPACE_HTML ||
            element.original_tag.length == 0)
            return;
        const qsizetype from = qsizetype(element.start_pos.offset + element.original_tag.length);
        const qsizetype to = noscriptContentEnd(bytes, from);
        for (qsizetype i = from; i < to; ++i) {
            if (!isHtmlBlank(bytes[i])) {
                bytes[i] = ' ';
                blanked = true;
            }
        }
    });
    return blanked;
}

} // namespace

ElementTree ElementTree::parse(QStringView text)
{
    const Utf8Text utf8(text);
    QByteArray parsed = utf8.bytes();
    auto gumbo = std::make_unique<GumboParse>(parsed);
    // Each round blanks the noscripts the last one found; one inside another is blanked with it.
    for (int round = 0; round < 8 && gumbo->output->root && blankNoscripts(gumbo->output->root, parsed);
         ++round) {
        gumbo.reset();
        gumbo = std::make_unique<GumboParse>(parsed);
    }

    ElementTree tree;
    GumboNode *root = gumbo->output->root;
    if (!root)
        return tree;
    QHash<QByteArray, qint32> nameIds;
    std::vector<qint32> childCount;
    // Document order, each element with its parent's index.
    std::vector<std::pair<GumboNode *, qint32>> stack{{root, -1}};
    while (!stack.empty()) {
        const auto [node, parent] = stack.back();
        stack.pop_back();
        const GumboElement &element = node->v.element;
        const auto index = qint32(tree.m_elements.size());
        Element e;
        e.hasTag = element.original_tag.length > 0;
        const QByteArray name = tagName(element);
        auto id = nameIds.constFind(name);
        if (id == nameIds.cend()) {
            id = nameIds.insert(name, qint32(tree.m_names.size()));
            tree.m_names << QString::fromLatin1(name);
        }
        e.name = *id;
        const qsizetype start = element.start_pos.offset;
        // The parser may give a tag that ended nowhere (a formatting element the misnesting
        // rules closed) an end before its start; the start tag itself is always held.
        qsizetype end =
            std::max<qsizetype>(element.end_pos.offset, start + qsizetype(element.original_tag.length));
        if (endsWithOwnTag(element))
            end =
                std::max<qsizetype>(end, element.end_pos.offset + qsizetype(element.original_end_tag.length));
        e.tagStart = utf8.utf16(start);
        e.from = e.tagStart;
        e.parent = parent;
        if (parent >= 0) {
            const Element &up = tree.m_elements[size_t(parent)];
            e.indexInParent = childCount[size_t(parent)]++;
            // A copy the parser made of an open formatting element (a FONT reopened inside the
            // next paragraph) carries the start of the original tag; it holds text only from
            // where its parent does.
            e.from = std::max(e.from, up.from);
        }
        e.to = std::max(e.from, utf8.utf16(end));
        tree.m_elements.push_back(e);
        childCount.push_back(0);
        if (keepsNoChildElements(element))
            continue;
        const GumboVector &children = element.children;
        for (unsigned i = children.length; i-- > 0;) {
            auto *child = static_cast<GumboNode *>(children.data[i]);
            if (isElement(child))
                stack.push_back({child, index});
        }
    }
    // Children come after their parents: walking backwards, a parent's span grows over its
    // children's, and the element after its descendants is known.
    for (size_t i = tree.m_elements.size(); i-- > 0;) {
        Element &e = tree.m_elements[i];
        e.next = std::max(e.next, qint32(i + 1));
        if (e.parent >= 0) {
            Element &parent = tree.m_elements[size_t(e.parent)];
            parent.to = std::max(parent.to, e.to);
            parent.next = std::max(parent.next, e.next);
        }
    }
    // The root holds what comes before its first tag and after its last.
    tree.m_elements.front().from = 0;
    tree.m_elements.front().to = qint32(text.size());
    tree.m_bySpan.resize(tree.m_elements.size());
    for (size_t i = 0; i < tree.m_bySpan.size(); ++i)
        tree.m_bySpan[i] = qint32(i);
    std::stable_sort(tree.m_bySpan.begin(), tree.m_bySpan.end(), [&](qint32 a, qint32 b) {
        return tree.m_elements[size_t(a)].from < tree.m_elements[size_t(b)].from;
    });
    return tree;
}

std::optional<ElementPath> ElementTree::pathAt(qsizetype offset) const
{
    // The last span that starts at or before offset, then back until one still holds it.
    auto it = std::upper_bound(m_bySpan.begin(), m_bySpan.end(), offset,
                               [&](qsizetype value, qint32 e) { return value < m_elements[size_t(e)].from; });
    qint32 found = -1;
    while (it != m_bySpan.begin()) {
        --it;
        if (m_elements[size_t(*it)].to >= offset) {
            found = *it;
            break;
        }
    }
    if (found < 0)
        return std::nullopt;
    return pathOf(found);
}

std::optional<ElementPath> ElementTree::lastPath() const
{
    if (m_bySpan.empty())
        return std::nullopt;
    return pathOf(m_bySpan.back());
}

ElementPath ElementTree::pathOf(qsizetype element) const
{
    ElementPath path;
    if (element < 0 || element >= size())
        return path;
    for (auto e = qint32(element); e > 0; e = m_elements[size_t(e)].parent)
        path.prepend({m_elements[size_t(e)].indexInParent, m_names[m_elements[size_t(e)].name]});
    return path;
}

std::pair<qint32, int> ElementTree::follow(const ElementPath &path) const
{
    qint32 at = 0;
    int matched = 0;
    for (const PathStep &step : path) {
        const Element &parent = m_elements[size_t(at)];
        qint32 child = at + 1;
        for (int i = 0; i < step.index && child < parent.next; ++i)
            child = m_elements[size_t(child)].next;
        if (step.index < 0 || child >= parent.next ||
            m_names[m_elements[size_t(child)].name].compare(step.name, Qt::CaseInsensitive) != 0)
            break;
        at = child;
        ++matched;
    }
    return {at, matched};
}

qsizetype ElementTree::sourceOffset(const ElementPath &path) const
{
    if (m_elements.empty())
        return -1;
    const qint32 found = follow(path).first;
    for (qint32 e = found; e >= 0; e = m_elements[size_t(e)].parent) {
        if (m_elements[size_t(e)].hasTag)
            return m_elements[size_t(e)].tagStart;
    }
    return m_elements[size_t(found)].tagStart;
}

int ElementTree::matchedSteps(const ElementPath &path) const
{
    return m_elements.empty() ? 0 : follow(path).second;
}
