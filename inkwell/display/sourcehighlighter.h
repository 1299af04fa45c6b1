#pragma once

#include "inkwell/html/htmltokens.h"

#include <QColor>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTimer>

#include <array>
#include <functional>
#include <utility>

class QTextDocument;

// Colours the source text of a document by kind: tags, attribute names and values, comments,
// character references and the text between them.
//
// It never keeps the user waiting: a change colours at most charactersPerPass characters at
// once and leaves the rest (a long paste, a comment opened above many lines) to the idle time,
// a slice at a time. A document longer than largestDocument characters is not coloured at all
// (colouring is suspended) until it is short enough again.
class SourceHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    static constexpr int kCharactersPerPass = 32 * 1024;
    // Blocks looked at per idle step while the colours are taken off.
    static constexpr int kBlocksClearedPerPass = 4096;
    static constexpr int kLargestDocument = 2'000'000;

    // Belongs to document; starts switched off.
    explicit SourceHighlighter(QTextDocument *document, int charactersPerPass = kCharactersPerPass,
                               int largestDocument = kLargestDocument);

    // The colour of each kind, indexed by HtmlTokenKind; an invalid colour leaves that kind in
    // the box's own text colour. What is coloured already takes the new colours in idle time.
    void setColors(const std::array<QColor, kHtmlTokenKinds> &colors);

    // Switches colouring on (at once for the start of the document) or off (at once for what
    // the user sees, the rest in the idle time).
    void setEnabled(bool on);
    // The first and last position that the user sees, for taking the colours off there first.
    void setVisibleRange(std::function<std::pair<int, int>()> visibleRange);
    bool isEnabled() const { return m_enabled; }
    // Switched on, but the document is too long to colour.
    bool isSuspended() const { return m_enabled && !m_attached; }
    // Part of the text still waits for the idle time to be coloured, or to lose its colours.
    bool hasPending() const { return m_pendingFrom >= 0; }
    // Does what waits, now.
    void finishPending();

signals:
    // Colouring stopped because the document grew too long (true), or went on again (false).
    void suspendedChanged(bool suspended);

protected:
    void highlightBlock(const QString &text) override;

private:
    // Colours what a change altered, as far as a pass's share goes.
    void documentChanged(int from, int removed, int added);
    bool tooLong() const;
    void attach();
    // Stops colouring; the colours stay until clearRange takes them off.
    void detach();
    void resume();
    // Takes the colours off the blocks from the one holding from up to to, looking at no more
    // than blocks blocks; what is left waits for the idle time.
    void clearRange(int from, int to, int blocks);
    // Colours the blocks from the one holding from up to to, and the blocks after them whose
    // state changes, while the share lasts; what is left waits for the idle time.
    void colourRange(int from, int to);
    void continuePending();
    void addPending(int from, int to);

    QTextDocument *m_document;
    const int m_charactersPerPass;
    const int m_largestDocument;
    std::array<QTextCharFormat, kHtmlTokenKinds> m_formats;
    bool m_enabled = false;
    // Switched on, and the document short enough: changes are coloured.
    bool m_attached = false;
    // Characters the current pass may still colour.
    int m_budget = 0;
    // The range that waits for the idle time (to be coloured when switched on and short enough,
    // else to lose its colours), -1 when none.
    int m_pendingFrom = -1;
    int m_pendingTo = -1;
    QTextBlock m_lastColoured;
    std::function<std::pair<int, int>()> m_visibleRange;
    QTimer m_idle;
};
