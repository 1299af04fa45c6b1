#pragma once

#include "inkwell/html/elementtree.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Texts longer than this (in code units) are parsed on a worker thread: a parse takes about a
// millisecond per 7 KB, and the box must not wait for it.
inline constexpr qsizetype kBackgroundParseLength = 256 * 1024;

// How much of the box text a page shown in part holds: the text up to and including its
// lineBreaks-th line break (the part is cut after a line break, and each line break of the box is
// one in the file); the whole text when lineBreaks is nothing or the text has fewer.
// ("a\nb\nc", 1) -> 2; ("a\nb", 5) -> 3; ("a\nb", nothing) -> 3.
qsizetype ShownTextLength(QStringView text, std::optional<qsizetype> lineBreaks);

// Matches the box text with the page the preview shows: the path of the element at the caret,
// and where in the text an element the preview names begins. Keeps the element tree of one
// revision of the text (and one shown part) until either changes; a long text is parsed off
// the GUI thread, and until that parse is done nothing is answered.
class PreviewFollower : public QObject
{
    Q_OBJECT
public:
    explicit PreviewFollower(QObject *parent = nullptr);
    ~PreviewFollower() override;

    // The box text at revision (a number that changes with every edit of the text). text is
    // called only when revision is not the one held, so a caret move costs no copy of the text.
    void setText(quint64 revision, const std::function<QString()> &text);
    // How much of the text the preview shows: the line breaks of a page shown in part (as
    // webform::shownLineBreaks() tells), nothing when it shows the whole.
    void setShownPart(std::optional<qsizetype> lineBreaks);

    // The tree of the current text and shown part is there to answer.
    bool isReady() const;
    // The path of the element holding caret (see ElementTree::pathAt). A caret past the part
    // the preview shows answers the element that starts last in that part: the preview follows
    // as far as it reaches. Nothing before a text is set, or while it is being parsed.
    std::optional<ElementPath> pathAt(qsizetype caret) const;
    // Where the element at path begins in the text (see ElementTree::sourceOffset); nothing
    // before a text is set, or while it is being parsed.
    std::optional<qsizetype> sourceOffset(const ElementPath &path) const;

signals:
    // A parse that ran off the GUI thread is done: what was not answered can be asked again.
    void ready();

private:
    // What a tree was built from.
    struct Source
    {
        quint64 revision = 0;
        qsizetype length = -1;
        bool operator==(const Source &) const = default;
    };
    using Tree = std::shared_ptr<const ElementTree>;

    Source wanted() const { return {m_revision.value_or(0), m_shownLength}; }
    // Brings the tree up to the text and shown part: at once for a short text, else by a worker.
    void update();
    void startParse();
    void parseFinished();

    QString m_text;
    std::optional<quint64> m_revision;
    std::optional<qsizetype> m_lineBreaks;
    qsizetype m_shownLength = 0;
    Tree m_tree;
    Source m_treeSource;
    // The worker's parse, and what it parses; one at a time, the last wish parsed next.
    QFutureWatcher<Tree> *m_watcher;
    std::optional<Source> m_parsing;
};
