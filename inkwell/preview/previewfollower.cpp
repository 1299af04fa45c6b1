#include "inkwell/preview/previewfollower.h"

#include <QPromise>
#include <QThreadPool>

qsizetype ShownTextLength(QStringView text, std::optional<qsizetype> lineBreaks)
{
    if (!lineBreaks)
        return text.size();
    qsizetype at = 0;
    for (qsizetype i = 0; i < *lineBreaks; ++i) {
        const qsizetype lineBreak = text.indexOf(u'\n', at);
        if (lineBreak < 0)
            return text.size();
        at = lineBreak + 1;
    }
    return at;
}

qsizetype OffsetBeforeEdits(const QList<BoxChange> &edits, qsizetype offset)
{
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit) {
        if (offset <= edit->position)
            continue;
        if (offset >= edit->position + edit->added)
            offset += edit->removed - edit->added;
        else
            offset = edit->position + std::min(offset - edit->position, edit->removed);
    }
    return offset;
}

qsizetype OffsetAfterEdits(const QList<BoxChange> &edits, qsizetype offset)
{
    for (const BoxChange &edit : edits) {
        if (offset < edit.position)
            continue;
        if (offset >= edit.position + edit.removed)
            offset += edit.added - edit.removed;
        else
            offset = edit.position + std::min(offset - edit.position, edit.added);
    }
    return offset;
}

PreviewFollower::PreviewFollower(QObject *parent) : QObject(parent), m_watcher(new QFutureWatcher<Tree>(this))
{
    connect(m_watcher, &QFutureWatcherBase::finished, this, &PreviewFollower::parseFinished);
}

// A parse still running holds its own copy of the text and drops its tree when done.
PreviewFollower::~PreviewFollower() = default;

void PreviewFollower::setText(quint64 revision, const std::function<QString()> &text)
{
    if (m_revision == revision)
        return;
    m_text = text();
    m_revision = revision;
    m_edits.clear();
    update();
}

void PreviewFollower::noteEdit(const BoxChange &edit)
{
    // One that puts as many code units as it takes moves no offset: the colouring's changes of
    // format are such, and many.
    if (!m_revision || edit.removed == edit.added)
        return;
    // Typing goes on where it went on before: one edit.
    if (!m_edits.isEmpty() && edit.removed == 0 &&
        m_edits.last().position + m_edits.last().added == edit.position) {
        m_edits.last().added += edit.added;
        return;
    }
    m_edits.append(edit);
}

void PreviewFollower::setShownPart(std::optional<qsizetype> lineBreaks)
{
    if (m_lineBreaks == lineBreaks)
        return;
    m_lineBreaks = lineBreaks;
    if (m_revision)
        update();
}

bool PreviewFollower::isReady() const
{
    return m_tree && m_revision && m_treeSource == wanted();
}

std::optional<ElementPath> PreviewFollower::pathAt(qsizetype caret) const
{
    if (!isReady())
        return std::nullopt;
    const qsizetype shown = OffsetBeforeEdits(m_edits, caret);
    if (m_shownLength < m_text.size() && shown >= m_shownLength)
        return m_tree->lastPath();
    return m_tree->pathAt(shown);
}

std::optional<qsizetype> PreviewFollower::sourceOffset(const ElementPath &path) const
{
    if (!isReady())
        return std::nullopt;
    const qsizetype offset = m_tree->sourceOffset(path);
    if (offset < 0)
        return std::nullopt;
    return OffsetAfterEdits(m_edits, offset);
}

void PreviewFollower::update()
{
    m_shownLength = ShownTextLength(m_text, m_lineBreaks);
    // One parse at a time: a newer text waits for the running one, and only the last is parsed.
    if (!isReady() && !m_parsing)
        startParse();
}

void PreviewFollower::startParse()
{
    m_parsing = wanted();
    auto promise = std::make_shared<QPromise<Tree>>();
    m_watcher->setFuture(promise->future());
    // The worker reads its own reference to the text, which the next edit does not change.
    QThreadPool::globalInstance()->start([promise, text = m_text, length = m_shownLength] {
        promise->start();
        promise->addResult(
            std::make_shared<const ElementTree>(ElementTree::parse(QStringView(text).left(length))));
        promise->finish();
    });
}

void PreviewFollower::parseFinished()
{
    const Source parsed = *std::exchange(m_parsing, std::nullopt);
    if (parsed == wanted() && m_watcher->future().resultCount() > 0) {
        m_tree = m_watcher->result();
        m_treeSource = parsed;
        emit ready();
        return;
    }
    // The text changed meanwhile: the tree of the text as it is now.
    if (!isReady())
        update();
}
