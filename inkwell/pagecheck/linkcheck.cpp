#include "inkwell/pagecheck/linkcheck.h"

#include "inkwell/pagecheck/foldersnapshot.h"

#include "inkwell/html/htmltags.h"
#include "inkwell/html/lineindex.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The attributes whose value names a file or a place in the page.
const QStringView kLinkAttributes[] = {u"href", u"src", u"action", u"background", u"data", u"poster"};

const QString kMissingFile = QStringLiteral("ファイル「%1」がありません。");
const QString kOtherCase = QStringLiteral("「%1」は大文字と小文字が違います。ファイルは「%2」です。");
const QString kMissingTarget = QStringLiteral("「#%1」の行き先 (id または <a name>) がページにありません。");
const QString kIdTwice = QStringLiteral("id「%1」は %2 行目の目印と重複しています。");
const QString kNameTwice = QStringLiteral("name「%1」は %2 行目の目印と重複しています。");
const QString kNoSize = QStringLiteral("<img> に %1 がありません。画像は %2×%3 ピクセルです。");
const QString kNoSizeUnreadable =
    QStringLiteral("<img> に %1 がありません。画像「%2」の大きさを読めません。");
const QString kNotAdded = QStringLiteral("%1 が数値でないため、サイズを追加では書き足しません。");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kWidthAndHeight = QStringLiteral("width と height");

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The length of the scheme a URL starts with: 4 for "http://x", 6 for "mailto:a"; 0 for none.
qsizetype schemeLength(QStringView value)
{
    if (value.isEmpty() || !isAsciiLetter(value[0]))
        return 0;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u':')
            return i;
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'.' && c != u'-')
            return 0;
    }
    return 0;
}

// A URL as a browser takes it: without the ASCII blanks around it. A full-width space stays, and
// makes a name that no file has.
QString withoutAsciiBlanks(const QString &value)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; };
    qsizetype start = 0;
    qsizetype end = value.size();
    while (start < end && blank(value[start]))
        ++start;
    while (end > start && blank(value[end - 1]))
        --end;
    return value.mid(start, end - start);
}

QString percentDecoded(const QString &text)
{
    if (!text.contains(u'%'))
        return text;
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// What a link value names: nothing to check, a place in the page, or a file.
struct LinkPath
{
    enum class Kind { Ignored, Fragment, File };
    Kind kind = Kind::Ignored;
    QString fragment;
    // A path from the root (a "file:" URL) rather than from the page's folder.
    bool absolute = false;
    // The path's parts between "/", decoded.
    QStringList segments;
};

LinkPath classify(const QString &value)
{
    LinkPath link;
    if (value.isEmpty())
        return link;
    if (value.startsWith(u'#')) {
        if (value.size() > 1) {
            link.kind = LinkPath::Kind::Fragment;
            link.fragment = value.mid(1);
        }
        return link;
    }
    if (const qsizetype scheme = schemeLength(value)) {
        if (QStringView(value).first(scheme).compare(u"file", Qt::CaseInsensitive) != 0)
            return link;
        const QUrl url(value);
        const QString host = url.host();
        const QString path = url.path(QUrl::FullyDecoded);
        if (!url.isValid() || (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0) ||
            path.isEmpty())
            return link;
        link.kind = LinkPath::Kind::File;
        link.absolute = path.startsWith(u'/');
        link.segments = path.split(u'/');
        if (link.absolute)
            link.segments.removeFirst();
        return link;
    }
    // "/x" starts from the site's root, "//host/x" on another host: neither is in this folder.
    if (value.startsWith(u'/'))
        return link;
    // The query and the fragment are for the server and the browser.
    qsizetype end = value.size();
    for (const QChar stop : {u'?', u'#'}) {
        const qsizetype at = value.indexOf(stop);
        if (at >= 0)
            end = std::min(end, at);
    }
    if (end == 0)
        return link;
    link.kind = LinkPath::Kind::File;
    for (const QString &segment : value.first(end).split(u'/'))
        link.segments << percentDecoded(segment);
    return link;
}

// Where a file link leads in the folders.
struct FileLookup
{
    enum class State { There, OtherCase, Missing, Unknown };
    State state = State::Unknown;
    // The file's path as listed, and whether it is a folder.
    QString path;
    bool isFolder = false;
    // The link's segments with the names as listed.
    QStringList listedSegments;
};

QString joined(const QString &folder, const QString &name)
{
    return folder == u'/' ? folder + name : folder + u'/' + name;
}

// Follows the link's path from pageFolder (a list of folder names from the root) through the
// listings. The page's own folder and its parents are there; every other name is looked up.
FileLookup lookUp(const QStringList &pageFolder, const LinkPath &link, FolderSnapshot &folders)
{
    struct Component
    {
        QString name;
        // The link's segment it comes from; -1 for the page's folder.
        qsizetype segment;
    };
    QList<Component> components;
    if (!link.absolute) {
        for (const QString &name : pageFolder)
            components.append({name, -1});
    }
    bool wantsFolder = false;
    for (qsizetype i = 0; i < link.segments.size(); ++i) {
        const QString &segment = link.segments[i];
        // "a/" and "a/." name a folder; "a//b" is "a/b".
        wantsFolder = segment.isEmpty() || segment == u"." || segment == u"..";
        if (segment == u"..") {
            if (!components.isEmpty())
                components.removeLast();
        } else if (!wantsFolder) {
            components.append({segment, i});
        }
    }

    FileLookup found;
    found.listedSegments = link.segments;
    bool otherCase = false;
    bool isFolder = true;
    QString folder = QStringLiteral("/");
    for (qsizetype k = 0; k < components.size(); ++k) {
        const Component &component = components[k];
        if (component.segment < 0) {
            folder = joined(folder, component.name);
            continue;
        }
        const FolderSnapshot::Listing *listing = folders.listing(folder);
        if (!listing)
            return found;
        QString name = component.name;
        auto entry = listing->isFolder.constFind(name);
        if (entry == listing->isFolder.cend()) {
            name = listing->otherCase(name);
            entry = listing->isFolder.constFind(name);
            if (name.isEmpty() || entry == listing->isFolder.cend()) {
                found.state = FileLookup::State::Missing;
                return found;
            }
            otherCase = true;
            found.listedSegments[component.segment] = name;
        }
        isFolder = entry.value();
        folder = joined(folder, name);
        if (k + 1 < components.size() && !isFolder) {
            found.state = FileLookup::State::Missing;
            return found;
        }
    }
    if (wantsFolder && !isFolder) {
        found.state = FileLookup::State::Missing;
        return found;
    }
    found.state = otherCase ? FileLookup::State::OtherCase : FileLookup::State::There;
    found.path = folder;
    found.isFolder = isFolder;
    return found;
}

// A width or height given as a number of pixels ("120", " 120 "); none for "50%" and the like.
std::optional<int> pixels(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 6)
        return std::nullopt;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return trimmed.toInt();
}

// Attributes added to a tag follow its own: capitals when its first attribute name with a
// letter (or, without attributes, its name) is written in capitals.
bool writesCapitals(QStringView text, const HtmlTag &tag)
{
    QList<TextSpan> names;
    for (const HtmlAttribute &attribute : tag.attributes)
        names << attribute.name;
    names << tag.name;
    for (const TextSpan &span : names) {
        const QStringView name = span.in(text);
        if (std::any_of(name.begin(), name.end(), isAsciiLetter))
            return name.toString() == name.toString().toUpper();
    }
    return false;
}

// Where attributes added to a tag go: after its last attribute, or after its name.
qsizetype insertionPoint(QStringView text, const HtmlTag &tag)
{
    if (tag.attributes.isEmpty())
        return tag.name.end();
    const HtmlAttribute &last = tag.attributes.last();
    if (!last.hasValue)
        return last.name.end();
    const bool quoted = last.quote && last.value.end() < text.size() && text[last.value.end()] == last.quote;
    return last.value.end() + (quoted ? 1 : 0);
}

class LinkChecker
{
public:
    LinkChecker(const QString &text, const QString &documentPath, FolderSnapshot &folders,
                const ImageSizeReader &imageSize)
        : m_text(text), m_lines(text), m_folders(folders), m_imageSize(imageSize)
    {
        if (!documentPath.isEmpty()) {
            m_checkFiles = true;
            m_pageFolder =
                QDir::cleanPath(QFileInfo(documentPath).absolutePath()).split(u'/', Qt::SkipEmptyParts);
        }
    }

    PageCheckResult run()
    {
        const QList<HtmlTag> tags = HtmlTags(m_text);
        for (const HtmlTag &tag : tags) {
            // A base URL changes where every relative link leads, to a place this folder
            // cannot tell.
            if (isStartTag(tag) && TagNameIs(m_text, tag, u"base") && FindAttribute(m_text, tag, u"href"))
                m_checkFiles = false;
        }
        for (const HtmlTag &tag : tags) {
            if (isStartTag(tag))
                startTag(tag);
        }
        for (const auto &[offset, fragment] : m_fragments) {
            if (!m_targets.contains(fragment) && !m_targets.contains(percentDecoded(fragment)))
                add(offset, FindingKind::Anchor, kMissingTarget.arg(fragment));
        }
        std::stable_sort(m_result.findings.begin(), m_result.findings.end(),
                         [](const PageFinding &a, const PageFinding &b) { return a.offset < b.offset; });
        return m_result;
    }

private:
    bool isStartTag(const HtmlTag &tag) const
    {
        const QChar first = m_text[tag.name.start];
        return !tag.isEndTag && first != u'!' && first != u'?';
    }

    void add(qsizetype offset, FindingKind kind, const QString &message)
    {
        const LineColumn place = m_lines.at(offset);
        m_result.findings.append({offset, place.line, place.column, kind, message});
    }

    QString valueOf(const HtmlAttribute &attribute) const
    {
        return DecodeCharacterReferences(attribute.value.in(m_text));
    }

    void startTag(const HtmlTag &tag)
    {
        define(tag, FindAttribute(m_text, tag, u"id"), kIdTwice);
        if (TagNameIs(m_text, tag, u"a"))
            define(tag, FindAttribute(m_text, tag, u"name"), kNameTwice);
        const bool image = TagNameIs(m_text, tag, u"img");
        for (const HtmlAttribute &attribute : tag.attributes) {
            if (!attribute.hasValue)
                continue;
            const QStringView name = attribute.name.in(m_text);
            const bool isLink =
                std::any_of(std::begin(kLinkAttributes), std::end(kLinkAttributes), [name](QStringView link) {
                    return name.compare(link, Qt::CaseInsensitive) == 0;
                });
            if (!isLink)
                continue;
            const QString value = withoutAsciiBlanks(valueOf(attribute));
            const LinkPath link = classify(value);
            if (link.kind == LinkPath::Kind::Fragment) {
                m_fragments.append({attribute.value.start, link.fragment});
            } else if (link.kind == LinkPath::Kind::File && m_checkFiles) {
                const FileLookup found = lookUp(m_pageFolder, link, m_folders);
                fileFound(attribute, value, link, found);
                if (image && found.state == FileLookup::State::There && !found.isFolder &&
                    name.compare(u"src", Qt::CaseInsensitive) == 0)
                    imageFound(tag, found.path);
            }
        }
    }

    // An id or anchor name: a target for "#name", reported when an element before has it.
    void define(const HtmlTag &tag, const HtmlAttribute *attribute, const QString &twice)
    {
        if (!attribute || !attribute->hasValue)
            return;
        const QString name = valueOf(*attribute);
        if (name.isEmpty())
            return;
        const auto known = m_targets.constFind(name);
        if (known == m_targets.cend()) {
            m_targets.insert(name, {tag.whole.start, attribute->value.start});
        } else if (known->tag != tag.whole.start) {
            add(attribute->value.start, FindingKind::Anchor,
                twice.arg(name).arg(m_lines.at(known->offset).line));
        }
    }

    void fileFound(const HtmlAttribute &attribute, const QString &value, const LinkPath &link,
                   const FileLookup &found)
    {
        switch (found.state) {
        case FileLookup::State::Missing:
            add(attribute.value.start, FindingKind::Link, kMissingFile.arg(value));
            break;
        case FileLookup::State::OtherCase: {
            const QString listed =
                (link.absolute ? QStringLiteral("/") : QString()) + found.listedSegments.join(u'/');
            const QString written =
                (link.absolute ? QStringLiteral("/") : QString()) + link.segments.join(u'/');
            add(attribute.value.start, FindingKind::Link, kOtherCase.arg(written, listed));
            break;
        }
        case FileLookup::State::There:
        case FileLookup::State::Unknown:
            break;
        }
    }

    std::optional<QSize> imageSize(const QString &path)
    {
        auto known = m_sizes.constFind(path);
        if (known == m_sizes.cend())
            known = m_sizes.insert(path, m_imageSize ? m_imageSize(path) : std::nullopt);
        return *known;
    }

    void imageFound(const HtmlTag &tag, const QString &path)
    {
        const HtmlAttribute *width = FindAttribute(m_text, tag, kWidth);
        const HtmlAttribute *height = FindAttribute(m_text, tag, kHeight);
        if (width && height)
            return;
        const QString missing = !width && !height ? kWidthAndHeight : width ? kHeight : kWidth;
        const std::optional<QSize> size = imageSize(path);
        if (!size || size->isEmpty()) {
            add(tag.whole.start, FindingKind::Image,
                kNoSizeUnreadable.arg(missing, QFileInfo(path).fileName()));
            return;
        }
        QString message = kNoSize.arg(missing).arg(size->width()).arg(size->height());
        int w = size->width();
        int h = size->height();
        // One of the two given as pixels: the other in proportion, so the picture keeps its shape.
        if (const HtmlAttribute *given = width ? width : height) {
            const std::optional<int> value = given->hasValue ? pixels(valueOf(*given)) : std::nullopt;
            if (!value) {
                add(tag.whole.start, FindingKind::Image, message + kNotAdded.arg(width ? kWidth : kHeight));
                return;
            }
            if (width)
                h = int(std::lround(double(*value) * size->height() / size->width()));
            else
                w = int(std::lround(double(*value) * size->width() / size->height()));
        }
        add(tag.whole.start, FindingKind::Image, message);
        if (!tag.closed)
            return;
        const bool capitals = writesCapitals(m_text, tag);
        auto attribute = [capitals](const QString &name, int value) {
            return QStringLiteral(" %1=\"%2\"").arg(capitals ? name.toUpper() : name).arg(value);
        };
        QString inserted;
        if (!width)
            inserted += attribute(kWidth, w);
        if (!height)
            inserted += attribute(kHeight, h);
        m_result.sizeInsertions.append({insertionPoint(m_text, tag), inserted});
    }

    struct Target
    {
        // The tag that defines it, and where its value is.
        qsizetype tag;
        qsizetype offset;
    };

    const QString &m_text;
    const LineIndex m_lines;
    FolderSnapshot &m_folders;
    const ImageSizeReader &m_imageSize;
    bool m_checkFiles = false;
    QStringList m_pageFolder;
    QHash<QString, Target> m_targets;
    QList<std::pair<qsizetype, QString>> m_fragments;
    QHash<QString, std::optional<QSize>> m_sizes;
    PageCheckResult m_result;
};

} // namespace

PageCheckResult CheckLinks(const QString &text, const QString &documentPath, FolderSnapshot &folders,
                           const ImageSizeReader &imageSize)
{
    return LinkChecker(text, documentPath, folders, imageSize).run();
}
