#pragma once

#include "inkwell/html/elementtree.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// How much of the box text a page shown in part holds: the text up to and including its
// lineBreaks-th line break (the part is cut after a line break, and each line break of the box is
// one in the file); the whole text when lineBreaks is nothing or the text has fewer.
// ("a\nb\nc", 1) -> 2; ("a\nb", 5) -> 3; ("a\nb", nothing) -> 3.
qsizetype ShownTextLength(QStringView text, std::optional<qsizetype> lineBreaks);

// One change of the box text: at position, removed code units replaced by added ones, as
// QTextDocument::contentsChange reports it.
struct BoxChange
{
    qsizetype position = 0;
    qsizetype removed = 0;
    qsizetype added = 0;
    bool operator==(const BoxChange &) const = default;
};

// Where an offset of the text as it is now stood before edits (in the order made): text that
// came in moved nothing before it, and what is inside new text goes to where it came in.
// ({5, 0, 3}, 10) -> 7; ({5, 0, 3}, 6) -> 5; ({5, 2, 0}, 3) -> 3.
qsizetype OffsetBeforeEdits(const QList<BoxChange> &edits, qsizetype offset);
// Where an offset of the text before edits stands now; a character edits took away goes to
// where they left new text. ({5, 0, 3}, 5) -> 8; ({5, 2, 0}, 6) -> 5; ({5, 2, 0}, 9) -> 7.
qsizetype OffsetAfterEdits(const QList<BoxChange> &edits, qsizetype offset);

// Matches the source box with the page the preview shows: the path of the element at the caret,
// and where in the box an element the preview names begins. Holds the element tree of the text
// the preview was last given (and of the part of it shown) until another is given. The parse
// runs off the GUI thread (a 2 MB page takes some hundred milliseconds, a page of thousands of
// unclosed nested tags far longer), and until it is done nothing is answered. Edits made in
// the box since are mapped through, so that until the next refresh the caret finds the element
// the preview shows and a chosen element its place in the box as it is now.
class PreviewFollower : public QObject
{
    Q_OBJECT
public:
    explicit PreviewFollower(QObject *parent = nullptr);
    ~PreviewFollower() override;

    // The text the preview was given (the box text written into the working copy), at the box's
    // revision (a number that changes with every edit). text is called only when revision is not
    // the one held, so that a refresh of an unchanged box costs neither a copy nor a parse.
    // Forgets the edits noted before.
    void setText(quint64 revision, const std::function<QString()> &text);
    // An edit of the box since the text was given (connect QTextDocument::contentsChange). One
    // that puts back as many code units as it takes moves nothing and is not kept.
    void noteEdit(const BoxChange &edit);
    // How much of the text the preview shows: the line breaks of a page shown in part (as
    // webform::shownLineBreaks() tells), nothing when it shows the whole.
    void setShownPart(std::optional<qsizetype> lineBreaks);

    // The tree of the current text and shown part is there to answer.
    bool isReady() const;
    // The path of the element holding caret, an offset in the box as it is now (see
    // ElementTree::pathAt). A caret past the part
    // the preview shows answers the element that starts last in that part: the preview follows
    // as far as it reaches. Nothing before a text is set, or while it is being parsed.
    std::optional<ElementPath> pathAt(qsizetype caret) const;
    // Where the element at path begins in the box as it is now (see ElementTree::sourceOffset);
    // nothing before a text is set, or while it is being parsed.
    std::optional<qsizetype> sourceOffset(const ElementPath &path) const;

signals:
    // The tree of a new text or shown part is there: what was not answered can be asked again.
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
    // Has the tree brought up to the text and shown part.
    void update();
    void startParse();
    void parseFinished();

    QString m_text;
    std::optional<quint64> m_revision;
    QList<BoxChange> m_edits;
    std::optional<qsizetype> m_lineBreaks;
    qsizetype m_shownLength = 0;
    Tree m_tree;
    Source m_treeSource;
    // The worker's parse, and what it parses; one at a time, the last wish parsed next.
    QFutureWatcher<Tree> *m_watcher;
    std::optional<Source> m_parsing;
};
