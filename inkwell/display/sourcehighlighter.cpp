#include "inkwell/display/sourcehighlighter.h"

#include "inkwell/shell/sourceeditor.h"

#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace {

// Marks the document while a pass of the highlighter's own changes its formats, so that the
// window does not take the change notices for typing.
class FormatPass
{
public:
    explicit FormatPass(QTextDocument *document)
        : m_document(document), m_was(document->property(kFormatPassProperty).toBool())
    {
        m_document->setProperty(kFormatPassProperty, true);
    }
    ~FormatPass() { m_document->setProperty(kFormatPassProperty, m_was); }
    FormatPass(const FormatPass &) = delete;
    FormatPass &operator=(const FormatPass &) = delete;

private:
    QTextDocument *m_document;
    bool m_was;
};

} // namespace

SourceHighlighter::SourceHighlighter(QTextDocument *document, int charactersPerPass, int largestDocument)
    : QSyntaxHighlighter(static_cast<QObject *>(document)), m_document(document),
      m_charactersPerPass(charactersPerPass), m_largestDocument(largestDocument)
{
    // The base class gets the document once and for all, without its own reaction to changes,
    // which would colour all of a long paste at once: documentChanged decides what is coloured
    // when. Taking the document also asks for a whole pass later, over whatever the document
    // holds by then; the pass made now, while nothing is switched on, makes it unnecessary.
    FormatPass pass(document);
    setDocument(document);
    disconnect(document, &QTextDocument::contentsChange, this, nullptr);
    rehighlight();
    connect(document, &QTextDocument::contentsChange, this, &SourceHighlighter::documentChanged);
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &SourceHighlighter::continuePending);
}

void SourceHighlighter::setColors(const std::array<QColor, kHtmlTokenKinds> &colors)
{
    for (int kind = 0; kind < kHtmlTokenKinds; ++kind) {
        m_formats[kind] = QTextCharFormat();
        if (colors[kind].isValid())
            m_formats[kind].setForeground(colors[kind]);
    }
    if (m_attached)
        addPending(0, m_document->characterCount());
}

void SourceHighlighter::setEnabled(bool on)
{
    FormatPass pass(m_document);
    if (on == m_enabled)
        return;
    const bool wasSuspended = isSuspended();
    m_enabled = on;
    if (on && !tooLong()) {
        attach();
    } else if (!on && m_attached) {
        detach();
        // What the user sees loses its colours at once, the rest in the idle time.
        if (m_visibleRange) {
            const auto [first, last] = m_visibleRange();
            clearRange(first, last + 1, std::numeric_limits<int>::max());
        }
        addPending(0, m_document->characterCount());
    }
    if (isSuspended() != wasSuspended)
        emit suspendedChanged(isSuspended());
}

void SourceHighlighter::setVisibleRange(std::function<std::pair<int, int>()> visibleRange)
{
    m_visibleRange = std::move(visibleRange);
}

void SourceHighlighter::finishPending()
{
    while (hasPending())
        continuePending();
}

bool SourceHighlighter::tooLong() const
{
    return m_document->characterCount() > m_largestDocument;
}

void SourceHighlighter::attach()
{
    m_attached = true;
    m_pendingFrom = m_pendingTo = -1;
    // Every block, whatever state and colours an earlier time left on it: the start now, the
    // rest in the idle time.
    m_budget = m_charactersPerPass;
    colourRange(0, m_document->characterCount());
}

void SourceHighlighter::detach()
{
    m_attached = false;
    m_pendingFrom = m_pendingTo = -1;
    m_idle.stop();
}

void SourceHighlighter::resume()
{
    FormatPass pass(m_document);
    if (!m_enabled || m_attached || tooLong())
        return;
    attach();
    emit suspendedChanged(false);
}

void SourceHighlighter::clearRange(int from, int to, int blocks)
{
    int runStart = -1;
    int runEnd = -1;
    QTextBlock block = m_document->findBlock(from);
    for (int seen = 0; block.isValid() && block.position() < to; block = block.next(), ++seen) {
        if (seen == blocks) {
            addPending(block.position(), to);
            break;
        }
        // Only blocks that were coloured carry a state.
        if (block.userState() == -1)
            continue;
        block.setUserState(-1);
        block.layout()->clearFormats();
        if (block.position() != runEnd) {
            if (runStart >= 0)
                m_document->markContentsDirty(runStart, runEnd - runStart);
            runStart = block.position();
        }
        runEnd = block.position() + block.length();
    }
    if (runStart >= 0)
        m_document->markContentsDirty(runStart, runEnd - runStart);
}

void SourceHighlighter::documentChanged(int from, int removed, int added)
{
    // What waits moves with the text; the changed part itself is coloured below.
    auto moved = [&](int position) {
        if (position >= from + removed)
            return position + added - removed;
        return std::min(position, from);
    };
    if (hasPending()) {
        m_pendingFrom = moved(m_pendingFrom);
        m_pendingTo = moved(m_pendingTo);
    }
    if (!m_enabled)
        return;
    if (m_attached && tooLong()) {
        // Nothing of this change is coloured; the colours go in the idle time.
        detach();
        addPending(0, m_document->characterCount());
        emit suspendedChanged(true);
    } else if (!m_attached && !tooLong()) {
        QMetaObject::invokeMethod(this, &SourceHighlighter::resume, Qt::QueuedConnection);
    } else if (m_attached) {
        // The changed blocks first, so that what was just typed shows its colour at once.
        m_budget = m_charactersPerPass;
        colourRange(from, from + added + 1);
    }
}

void SourceHighlighter::highlightBlock(const QString &text)
{
    // The pass of the constructor colours nothing.
    if (!m_attached)
        return;
    const QTextBlock block = currentBlock();
    if (m_budget <= 0) {
        // Past this pass's share: the block keeps its colours and its state (so the pass stops
        // here) until the idle time comes to it.
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            setFormat(range.start, range.length, range.format);
        addPending(block.position(), block.position() + block.length());
        return;
    }
    m_budget -= block.length();
    m_lastColoured = block;
    HtmlScanState state = HtmlScanState::fromInt(previousBlockState());
    for (const HtmlToken &token : HtmlTokens(text, state)) {
        const QTextCharFormat &format = m_formats[int(token.kind)];
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            setFormat(int(token.start), int(token.length), format);
    }
    setCurrentBlockState(state.toInt());
}

void SourceHighlighter::colourRange(int from, int to)
{
    QTextBlock block = m_document->findBlock(from);
    while (block.isValid() && block.position() < to) {
        if (m_budget <= 0) {
            addPending(block.position(), to);
            return;
        }
        m_lastColoured = QTextBlock();
        // Goes on by itself into the blocks after whose state it changes.
        rehighlightBlock(block);
        block = m_lastColoured.isValid() ? m_lastColoured.next() : block.next();
    }
}

void SourceHighlighter::continuePending()
{
    if (!hasPending())
        return;
    FormatPass pass(m_document);
    const int from = m_pendingFrom;
    const int to = m_pendingTo;
    m_pendingFrom = m_pendingTo = -1;
    if (m_attached) {
        m_budget = m_charactersPerPass;
        colourRange(from, to);
    } else {
        clearRange(from, to, kBlocksClearedPerPass);
    }
}

void SourceHighlighter::addPending(int from, int to)
{
    if (hasPending()) {
        m_pendingFrom = std::min(m_pendingFrom, from);
        m_pendingTo = std::max(m_pendingTo, to);
    } else {
        m_pendingFrom = from;
        m_pendingTo = to;
    }
    if (!m_idle.isActive())
        m_idle.start();
}
