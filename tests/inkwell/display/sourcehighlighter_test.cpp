/*
 * Checks which characters a SourceHighlighter colours, and when, in a real QPlainTextEdit. Box
 * puts text in an edit, attaches a highlighter to its document and tells it which positions are in
 * view; the tests then type, paste, undo and switch colouring through that edit. shown() turns the
 * layout's formats back into strings such as "[tag:<p>]x", so an expectation reads like the text.
 * Tests on long texts look twice: right after a change, when only a share may be done, and after
 * idleDone() has run the event loop. The first look must come before events are processed.
 */
#include "inkwell/display/sourcehighlighter.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <ostream>

// Failures show the texts.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A colour per kind that the test can tell apart; text keeps the box's colour.
const std::array<QColor, kHtmlTokenKinds> kColours = {QColor(),           QColor(200, 0, 0),
                                                      QColor(0, 150, 0),  QColor(0, 0, 200),
                                                      QColor(90, 90, 90), QColor(150, 0, 150)};
// Indexed by the same kind numbers as kColours, so both tables must keep the same order.
const char *const kNames[kHtmlTokenKinds] = {"text", "tag", "attr", "value", "comment", "ref"};

// Goes from a colour back to the name of its kind. A colour outside kColours comes back as its hex
// code, so an unexpected colour shows up in the failure text instead of vanishing; the test of new
// colours relies on this.
QString colourName(const QColor &colour)
{
    for (int kind = 0; kind < kHtmlTokenKinds; ++kind) {
        // The entry for text is an invalid QColor and must not match; without this check an
        // invalid foreground would be named "text" instead of going on to the hex code.
        if (kColours[kind].isValid() && kColours[kind] == colour)
            return kNames[kind];
    }
    return colour.name();
}

// A block as it is shown: coloured runs as "[kind:text]", uncoloured text as it is.
QString shown(const QTextBlock &block)
{
    const QString text = block.text();
    // One name for each UTF-16 unit of the block; an empty name means uncoloured.
    QStringList names(text.size());
    // The colours are read from the layout, where a syntax highlighter puts its formats, and not
    // from the character formats of the document. That is why colouring leaves the text and its
    // undo history alone.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        // Where ranges overlap, the later one wins. The second bound keeps a range that reaches
        // past the text from writing outside the list.
        for (int i = range.start; i < range.start + range.length && i < text.size(); ++i)
            names[i] = colourName(range.format.foreground().color());
    }
    QString result;
    for (int i = 0; i < text.size();) {
        int end = i + 1;
        // Neighbours of one kind join into one run, so two tags side by side read as a single
        // "[tag:...]" and the expectations can't tell where one token ends and the next begins.
        while (end < text.size() && names[end] == names[i])
            ++end;
        const QString part = text.mid(i, end - i);
        result += names[i].isEmpty() ? part : "[" + names[i] + ":" + part + "]";
        i = end;
    }
    return result;
}

QStringList shownLines(const QTextDocument *document)
{
    QStringList lines;
    // Each block gives one entry, an empty last block too, so text ending in a line break yields
    // one more entry than it has written lines.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines << shown(block);
    return lines;
}

// Blocks that show any colour.
int colouredBlocks(const QTextDocument *document)
{
    int count = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        count += block.layout()->formats().isEmpty() ? 0 : 1;
    return count;
}

// An edit on the screen with its highlighter, both living as long as the test needs them. The two
// limits can be made small so that a short text already needs several passes or counts as too
// long.
struct Box
{
    QPlainTextEdit box;
    SourceHighlighter *highlighter;

    explicit Box(const QString &text, int perPass = SourceHighlighter::kCharactersPerPass,
                 int largest = SourceHighlighter::kLargestDocument)
    {
        // The text goes in before the highlighter exists, so each test starts from a full document
        // that nothing has coloured yet.
        box.setPlainText(text);
        box.resize(400, 300);
        // Shown at a fixed size, because the visible range below is worked out from the viewport.
        box.show();
        // The document owns it.
        highlighter = new SourceHighlighter(box.document(), perPass, largest);
        highlighter->setColors(kColours);
        // Reports the text positions under the top left and bottom right corners of the viewport,
        // worked out anew at each call, so scrolling needs no notice. It captures this: a Box has
        // to stay where it was built.
        highlighter->setVisibleRange([this] {
            const QRect area = box.viewport()->rect();
            return std::pair(box.cursorForPosition(area.topLeft()).position(),
                             box.cursorForPosition(area.bottomRight()).position());
        });
    }

    QTextDocument *document() const { return box.document(); }
    QStringList lines() const { return shownLines(box.document()); }
    // Lets the idle time run until nothing waits.
    bool idleDone()
    {
        QElapsedTimer timer;
        timer.start();
        // The five seconds turn a highlighter that never finishes into a failed assertion instead
        // of a test that hangs.
        while (highlighter->hasPending() && timer.elapsed() < 5000)
            QCoreApplication::processEvents();
        return !highlighter->hasPending();
    }
    void caretTo(int position)
    {
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(position);
        box.setTextCursor(cursor);
    }
    void caretToEndOfLine(int line)
    {
        const QTextBlock block = document()->findBlockByNumber(line);
        // A block's length counts its line break too, so one less is the place after its last
        // character.
        caretTo(block.position() + block.length() - 1);
    }
};

// Each line up to 999 is 16 characters with its break. The number is padded to three digits and
// simply grows wider from 1000 on. The closing break leaves an empty block at the end: 200 lines
// make 201 blocks.
QString repeatedLines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString("<p>line %1</p>\n").arg(i, 3, 10, QChar(u'0'));
    return text;
}

TEST(SourceHighlighter, switchedOn_coloursEachKind_switchedOff_takesEveryColourAway)
{
    // The tag on the second line is left open at the line break, so the third line comes right
    // only if the state "inside a tag" is carried from block to block. The Japanese text checks
    // that lengths are counted in characters, not bytes.
    Box b("<p class=\"x\">a&amp;b<!-- c -->\n<a href=x\n title='日本'>テキスト</a>");
    EXPECT_EQ(colouredBlocks(b.document()), 0);
    b.highlighter->setEnabled(true);
    EXPECT_EQ(
        b.lines(),
        (QStringList{"[tag:<p ][attr:class][tag:=][value:\"x\"][tag:>]a[ref:&amp;]b[comment:<!-- c -->]",
                     "[tag:<a ][attr:href][tag:=][value:x]",
                     "[tag: ][attr:title][tag:=][value:'日本'][tag:>]テキスト[tag:</a>]"}));
    // A text this short fits in a single pass, so nothing is left for the idle time.
    EXPECT_FALSE(b.highlighter->hasPending());

    b.highlighter->setEnabled(false);
    EXPECT_EQ(colouredBlocks(b.document()), 0);
    // Typing while switched off colours nothing.
    b.caretTo(0);
    QTest::keyClicks(&b.box, "<b>");
    EXPECT_EQ(colouredBlocks(b.document()), 0);
}

TEST(SourceHighlighter, typing_recoloursTheLinesBelowWhoseStateChanges)
{
    Box b("<p>a</p>\n<b>b</b>\n<i>c</i>");
    b.highlighter->setEnabled(true);
    b.caretTo(0);
    // An unclosed comment runs to the end of the text, so typing in the first line must also
    // recolour the two lines nobody touched.
    QTest::keyClicks(&b.box, "<!--");
    EXPECT_EQ(b.lines(), (QStringList{"[comment:<!--<p>a</p>]", "[comment:<b>b</b>]", "[comment:<i>c</i>]"}));
    b.caretToEndOfLine(0);
    // The comment now ends with the first line, and the lines below must go back to being tags.
    QTest::keyClicks(&b.box, "-->");
    EXPECT_EQ(b.lines(),
              (QStringList{"[comment:<!--<p>a</p>-->]", "[tag:<b>]b[tag:</b>]", "[tag:<i>]c[tag:</i>]"}));
    // A quote opened in a tag runs on over the lines until one closes it.
    b.caretTo(b.document()->findBlockByNumber(1).position() + 2);
    // Two places into the line is right after "<b", so the new attribute lands inside the tag and
    // its open quote swallows the old ">".
    QTest::keyClicks(&b.box, " x=\"");
    EXPECT_EQ(b.lines().mid(1),
              (QStringList{"[tag:<b ][attr:x][tag:=][value:\">b</b>]", "[value:<i>c</i>]"}));
    b.caretToEndOfLine(1);
    // The quote closes at the end of its line and the ">" ends the tag, which frees the line below
    // again.
    QTest::keyClicks(&b.box, "\">");
    EXPECT_EQ(b.lines().mid(1),
              (QStringList{"[tag:<b ][attr:x][tag:=][value:\">b</b>\"][tag:>]", "[tag:<i>]c[tag:</i>]"}));
}

// However much a change alters, the keystroke colours no more than its share; the rest follows
// in the idle time, and then the whole text is right.
TEST(SourceHighlighter, aChangeColoursItsShareAtOnce_theRestInTheIdleTime)
{
    const int perPass = 100;
    const int lineLength = 16; // "<p>line 000</p>" and its line break
    Box b(repeatedLines(200), perPass);
    b.highlighter->setEnabled(true);
    // 100 / 16 is 6 in whole numbers, so between 5 and 7 lines may be coloured at once; the slack
    // covers a pass that stops just before or just after the line that reaches its limit.
    EXPECT_LE(colouredBlocks(b.document()), perPass / lineLength + 1);
    EXPECT_GE(colouredBlocks(b.document()), perPass / lineLength - 1);
    EXPECT_TRUE(b.highlighter->hasPending());
    ASSERT_TRUE(b.idleDone());
    EXPECT_EQ(colouredBlocks(b.document()), 201 - 1); // the last block is empty
    EXPECT_EQ(b.lines()[199], "[tag:<p>]line 199[tag:</p>]");

    b.caretTo(0);
    QTest::keyClicks(&b.box, "<!--");
    // Taken before any events are processed, to catch what the keystroke alone has done.
    const QStringList atOnce = b.lines();
    EXPECT_EQ(atOnce[0], "[comment:<!--<p>line 000</p>]");
    EXPECT_LE(atOnce.filter("[comment:").size(), perPass / lineLength + 1);
    EXPECT_GE(atOnce.filter("[comment:").size(), perPass / lineLength - 1);
    // A line that still waits keeps its old colours until its turn comes; it doesn't go blank in
    // between.
    EXPECT_EQ(atOnce[199], "[tag:<p>]line 199[tag:</p>]");
    ASSERT_TRUE(b.idleDone());
    EXPECT_EQ(b.lines()[199], "[comment:<p>line 199</p>]");

    // An edit while part waits: both end right.
    b.caretToEndOfLine(0);
    QTest::keyClicks(&b.box, "-->");
    b.caretTo(b.document()->findBlockByNumber(150).position());
    QTest::keyClicks(&b.box, "&lt;");
    ASSERT_TRUE(b.idleDone());
    const QStringList after = b.lines();
    EXPECT_EQ(after[0], "[comment:<!--<p>line 000</p>-->]");
    EXPECT_EQ(after[150], "[ref:&lt;][tag:<p>]line 150[tag:</p>]");
    // Samples from the start and the middle of what waited, both neighbours of the second edit,
    // and the last line: neither edit may make the highlighter forget the work of the other.
    for (int line : {1, 100, 149, 151, 199})
        EXPECT_EQ(after[line], QString("[tag:<p>]line %1[tag:</p>]").arg(line, 3, 10, QChar(u'0'))) << line;
}

TEST(SourceHighlighter, aLongPaste_colouredItsShareAtOnce_theRestInTheIdleTime)
{
    const int perPass = 100;
    Box b("<b>x</b>\n", perPass);
    b.highlighter->setEnabled(true);
    QApplication::clipboard()->setText(repeatedLines(100));
    b.caretTo(0);
    QTest::keySequence(&b.box, QKeySequence::Paste);
    // At most 100 / 16 + 2 = 8 lines, although the paste brings in 100.
    EXPECT_LE(colouredBlocks(b.document()), perPass / 16 + 2);
    ASSERT_TRUE(b.idleDone());
    // The pasted text ends in a line break, so the old first line moves down to become block 100:
    // 100 pasted lines and that one are coloured, and the empty last block is not.
    EXPECT_EQ(colouredBlocks(b.document()), 101);
    EXPECT_EQ(b.lines()[99], "[tag:<p>]line 099[tag:</p>]");
    EXPECT_EQ(b.lines()[100], "[tag:<b>]x[tag:</b>]");
}

// Colouring changes nothing of the text: typing, undo and redo work as they do without it.
TEST(SourceHighlighter, typingAndUndo_asWithoutColouring)
{
    // One list for each run, indexed by the bool. No fixed texts are expected: the run without
    // colouring is the measure for the run with it, whatever steps the edit groups its undo into.
    QStringList texts[2];
    for (bool on : {false, true}) {
        Box b("<p>x</p>\n<!-- y -->");
        b.highlighter->setEnabled(on);
        b.caretToEndOfLine(0);
        QTest::keyClicks(&b.box, "<b>bold</b>");
        QTest::keyClick(&b.box, Qt::Key_Return);
        QTest::keyClicks(&b.box, "&amp;");
        // Three undos, with the text noted before each, then the text after the last one and after
        // a redo: five texts in each run.
        for (int i = 0; i < 3; ++i) {
            texts[on] << b.box.toPlainText();
            QTest::keySequence(&b.box, QKeySequence::Undo);
        }
        texts[on] << b.box.toPlainText();
        QTest::keySequence(&b.box, QKeySequence::Redo);
        texts[on] << b.box.toPlainText();
    }
    EXPECT_EQ(texts[true], texts[false]);
}

// Switched off over a long page, what the user sees loses its colours at once, the rest soon
// after; typing meanwhile colours nothing.
TEST(SourceHighlighter, switchedOffOverALongPage_theVisibleLinesFirst)
{
    Box b(repeatedLines(5000));
    b.highlighter->setEnabled(true);
    ASSERT_TRUE(b.idleDone());
    ASSERT_EQ(colouredBlocks(b.document()), 5000);
    b.caretTo(b.document()->findBlockByNumber(4000).position());
    b.box.ensureCursorVisible();
    b.highlighter->setEnabled(false);
    EXPECT_EQ(b.lines()[4000], "<p>line 4000</p>");
    // Far from the view, the first line still has its colours and waits for the idle time.
    EXPECT_EQ(b.lines()[0], "[tag:<p>]line 000[tag:</p>]");
    EXPECT_TRUE(b.highlighter->hasPending());
    QTest::keyClicks(&b.box, "<b>");
    EXPECT_EQ(b.lines()[4000], "<b><p>line 4000</p>");
    ASSERT_TRUE(b.idleDone());
    EXPECT_EQ(colouredBlocks(b.document()), 0);
}

// What waits moves with the text: lines deleted above it leave none of it uncoloured.
TEST(SourceHighlighter, linesDeletedAboveWhatWaits_everyLineStillComesRight)
{
    const int perPass = 100;
    Box b(repeatedLines(200), perPass);
    b.highlighter->setEnabled(true);
    ASSERT_TRUE(b.idleDone());
    b.caretTo(b.document()->findBlockByNumber(100).position());
    QTest::keyClicks(&b.box, "<!--");
    ASSERT_TRUE(b.highlighter->hasPending());
    b.caretTo(0);
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(&b.box, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&b.box, Qt::Key_Delete);
    ASSERT_TRUE(b.idleDone());
    const QStringList lines = b.lines();
    // 201 blocks less the 50 deleted ones.
    ASSERT_EQ(lines.size(), 151);
    EXPECT_EQ(lines[49], "[tag:<p>]line 099[tag:</p>]");
    EXPECT_EQ(lines[50], "[comment:<!--<p>line 100</p>]");
    for (int line = 51; line < 150; ++line)
        EXPECT_EQ(lines[line], QString("[comment:<p>line %1</p>]").arg(line + 50)) << line;
}

TEST(SourceHighlighter, tooLongADocument_isNotColoured_andIsAgainOnceShortEnough)
{
    const int largest = 600;
    // Twenty lines of 16 characters make 320, below the limit of 600; the 30 lines pasted later
    // bring the text to 800.
    Box b(repeatedLines(20), SourceHighlighter::kCharactersPerPass, largest); // 280 characters
    QSignalSpy suspended(b.highlighter, &SourceHighlighter::suspendedChanged);
    b.highlighter->setEnabled(true);
    EXPECT_EQ(colouredBlocks(b.document()), 20);

    // A paste that makes it too long: not even the pasted lines are coloured, and the rest
    // loses its colours.
    QApplication::clipboard()->setText(repeatedLines(30));
    b.caretTo(0);
    QTest::keySequence(&b.box, QKeySequence::Paste);
    EXPECT_TRUE(b.highlighter->isSuspended());
    ASSERT_EQ(suspended.size(), 1);
    EXPECT_EQ(suspended.at(0).at(0).toBool(), true);
    // One of the pasted lines: the length has to be checked before the pasted text is coloured.
    EXPECT_EQ(b.lines()[10], "<p>line 010</p>");
    ASSERT_TRUE(b.idleDone());
    EXPECT_EQ(colouredBlocks(b.document()), 0);
    QTest::keyClicks(&b.box, "<b>");
    EXPECT_EQ(colouredBlocks(b.document()), 0);

    // Undoing the typing and the paste makes it short again.
    QTest::keySequence(&b.box, QKeySequence::Undo);
    QTest::keySequence(&b.box, QKeySequence::Undo);
    // Waits, because the suspension may end through the event loop and not within the undo itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b.highlighter->isSuspended(); }));
    ASSERT_EQ(suspended.size(), 2);
    EXPECT_EQ(suspended.at(1).at(0).toBool(), false);
    ASSERT_TRUE(b.idleDone());
    EXPECT_EQ(b.lines()[0], "[tag:<p>]line 000[tag:</p>]");
    EXPECT_EQ(b.lines()[19], "[tag:<p>]line 019[tag:</p>]");

    // Switched on over a document already too long.
    Box longer(repeatedLines(50), SourceHighlighter::kCharactersPerPass, largest);
    QSignalSpy longerSuspended(longer.highlighter, &SourceHighlighter::suspendedChanged);
    // Here no edit crosses the limit, so switching on has to check the length and send the signal
    // itself.
    longer.highlighter->setEnabled(true);
    EXPECT_TRUE(longer.highlighter->isSuspended());
    EXPECT_EQ(longerSuspended.size(), 1);
    EXPECT_EQ(colouredBlocks(longer.document()), 0);
    // Switching off ends the suspension too.
    longer.highlighter->setEnabled(false);
    EXPECT_FALSE(longer.highlighter->isSuspended());
    EXPECT_EQ(longerSuspended.size(), 2);
}

TEST(SourceHighlighter, newColours_reachWhatIsColouredAlready)
{
    Box b("<p>a&amp;</p>\n<!-- x -->");
    b.highlighter->setEnabled(true);
    std::array<QColor, kHtmlTokenKinds> other = kColours;
    other[int(HtmlTokenKind::Tag)] = QColor(1, 2, 3);
    // Text has no colour in kColours; given one, it must appear as a coloured run of its own. The
    // kinds left unchanged keep their names in the result, the two new colours show as hex codes.
    other[int(HtmlTokenKind::Text)] = QColor(4, 5, 6);
    b.highlighter->setColors(other);
    ASSERT_TRUE(b.idleDone());
    EXPECT_EQ(b.lines(),
              (QStringList{"[#010203:<p>][#040506:a][ref:&amp;][#010203:</p>]", "[comment:<!-- x -->]"}));
}

} // namespace
