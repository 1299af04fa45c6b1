#include "inkwell/preview/previewfollower.h"
#include "tests/inkwell/html/samplepages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// "html/body[1]/p[0]"; "none" for no path.
std::string describe(const std::optional<ElementPath> &path)
{
    if (!path)
        return "none";
    QString text = QStringLiteral("html");
    for (const PathStep &step : *path)
        text += QStringLiteral("/%1[%2]").arg(step.name).arg(step.index);
    return text.toStdString();
}

bool waitFor(const std::function<bool()> &done, int milliseconds = 20000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return done();
}

// Where the rowth "<TR" of text starts (rows from 1).
qsizetype rowStart(const QString &text, int row)
{
    qsizetype at = -1;
    for (int i = 0; i < row; ++i)
        at = text.indexOf(QStringLiteral("<TR>"), at + 1);
    return at;
}

// Waits for the follower's parse (on its worker).
bool parsed(PreviewFollower &follower)
{
    return waitFor([&] { return follower.isReady(); });
}

std::function<QString()> textOf(const QString &text, int *fetches = nullptr)
{
    return [text, fetches] {
        if (fetches)
            ++*fetches;
        return text;
    };
}

TEST(ShownTextLength, endsAfterTheLastLineBreakShown)
{
    struct Case
    {
        const char *text;
        std::optional<qsizetype> lineBreaks;
        qsizetype expected;
    } cases[] = {
        {"a\nb\nc", 1, 2},         {"a\nb\nc", 2, 4}, {"a\nb\nc", 3, 5}, {"a\nb", 5, 3},
        {"a\nb", std::nullopt, 3}, {"a\nb", 0, 0},    {"", 1, 0},        {"\n\n", 1, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShownTextLength(QString::fromUtf8(c.text), c.lineBreaks), c.expected) << c.text;
}

TEST(TextEdits, offsetsMapBackAndForthThroughEdits)
{
    struct Case
    {
        QList<BoxChange> edits;
        qsizetype now;
        qsizetype before;
        qsizetype after;
    } cases[] = {
        // "abcdefghij" with "XYZ" typed at 5: "abcdeXYZfghij".
        {{{5, 0, 3}}, 10, 7, 13},
        {{{5, 0, 3}}, 6, 5, 9},
        {{{5, 0, 3}}, 5, 5, 8},
        {{{5, 0, 3}}, 4, 4, 4},
        // "fg" deleted: "abcdehij".
        {{{5, 2, 0}}, 3, 3, 3},
        {{{5, 2, 0}}, 5, 5, 5},
        {{{5, 2, 0}}, 6, 8, 5},
        // Typed at 2, then deleted at 8: each in the text as the one before left it.
        {{{2, 0, 4}, {8, 3, 0}}, 9, 8, 10},
        {{{2, 0, 4}, {8, 3, 0}}, 1, 1, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OffsetBeforeEdits(c.edits, c.now), c.before) << c.now;
        EXPECT_EQ(OffsetAfterEdits(c.edits, c.now), c.after) << c.now;
    }
}

TEST(PreviewFollower, editsSinceTheRefresh_caretFindsTheElementThePreviewShows)
{
    const QString shown = LongTablePage(50);
    PreviewFollower follower;
    follower.setText(1, textOf(shown));
    ASSERT_TRUE(parsed(follower));
    // Two rows added above row 30, then typing in row 30; the preview still shows the old page.
    const QString twoRows = QStringLiteral("   <TR><TD>new</TD></TR>\n   <TR><TD>new</TD></TR>\n");
    QString now = shown;
    now.insert(rowStart(shown, 10), twoRows);
    follower.noteEdit({rowStart(shown, 10), 0, twoRows.size()});
    const qsizetype typedAt = now.indexOf(QStringLiteral("30 行目")) + 2;
    for (int i = 0; i < 3; ++i) {
        now.insert(typedAt + i, u'字');
        follower.noteEdit({typedAt + i, 0, 1});
    }
    // The colouring touches formats only.
    follower.noteEdit({0, now.size(), now.size()});

    EXPECT_EQ(describe(follower.pathAt(typedAt + 2)), "html/body[1]/table[1]/tbody[0]/tr[29]/td[2]");
    const std::optional<qsizetype> row30 = follower.sourceOffset(*follower.pathAt(typedAt));
    ASSERT_TRUE(row30);
    EXPECT_EQ(now.mid(*row30, 9), QStringLiteral("<TD>30字字字"));
    // Inside the rows the preview has not seen: where they came in.
    EXPECT_EQ(describe(follower.pathAt(rowStart(now, 11) + 2)),
              describe(follower.pathAt(rowStart(shown, 10))));

    // The next refresh gives the text as it is now and forgets the edits.
    follower.setText(2, textOf(now));
    ASSERT_TRUE(parsed(follower));
    EXPECT_EQ(describe(follower.pathAt(typedAt + 2)), "html/body[1]/table[1]/tbody[0]/tr[31]/td[2]");
    EXPECT_EQ(follower.sourceOffset(*follower.pathAt(typedAt)), *row30);
}

TEST(PreviewFollower, fetchesAndParsesTheTextOnlyWhenItsRevisionChanges)
{
    PreviewFollower follower;
    EXPECT_EQ(follower.pathAt(0), std::nullopt);
    EXPECT_EQ(follower.sourceOffset({}), std::nullopt);

    int fetches = 0;
    const QString first = QStringLiteral("<p>one</p><p>two</p>");
    follower.setText(1, textOf(first, &fetches));
    ASSERT_TRUE(parsed(follower));
    EXPECT_EQ(describe(follower.pathAt(first.indexOf("two"))), "html/body[1]/p[1]");
    // A refresh of the same revision reuses the tree and never copies the text.
    for (int i = 0; i < 5; ++i) {
        follower.setText(1, textOf(first, &fetches));
        EXPECT_TRUE(follower.isReady());
    }
    EXPECT_EQ(fetches, 1);

    const QString second = QStringLiteral("<div><p>one</p></div><p>two</p>");
    follower.setText(2, textOf(second, &fetches));
    EXPECT_EQ(fetches, 2);
    ASSERT_TRUE(parsed(follower));
    EXPECT_EQ(describe(follower.pathAt(second.indexOf("one"))), "html/body[1]/div[0]/p[0]");
    EXPECT_EQ(follower.sourceOffset(*follower.pathAt(second.indexOf("two"))), second.lastIndexOf("<p>"));
}

TEST(PreviewFollower, parsedByAWorker_onlyTheLastTextAnswers)
{
    PreviewFollower follower;
    int readySignals = 0;
    QObject::connect(&follower, &PreviewFollower::ready, [&] { ++readySignals; });
    const QString rows4000 = LongTablePage(4000);
    follower.setText(1, textOf(rows4000));
    // The parse runs elsewhere; meanwhile nothing is answered.
    EXPECT_FALSE(follower.isReady());
    EXPECT_EQ(follower.pathAt(0), std::nullopt);
    // A text changed during that parse: the tree of the first is never used for the second.
    const QString rows5000 = LongTablePage(5000);
    follower.setText(2, textOf(rows5000));
    ASSERT_TRUE(parsed(follower));
    EXPECT_EQ(describe(follower.pathAt(rowStart(rows5000, 4900) + 2)),
              "html/body[1]/table[1]/tbody[0]/tr[4899]");
    EXPECT_EQ(follower.sourceOffset(*follower.pathAt(rowStart(rows5000, 4900) + 2)),
              rowStart(rows5000, 4900));
    EXPECT_EQ(readySignals, 1);
}

TEST(PreviewFollower, pageShownInPart_followsAsFarAsThePartReaches)
{
    // A FONT stray between the rows far down: the whole page puts it before the table, the part
    // the preview shows does not reach it. The part is what the browser parsed.
    QString text = LongTablePage(100);
    text.insert(rowStart(text, 90), QStringLiteral("<FONT SIZE=2>\n"));
    const qsizetype lineBreaksToRow50 = text.left(rowStart(text, 50)).count(u'\n');

    PreviewFollower follower;
    follower.setText(1, textOf(text));
    ASSERT_TRUE(parsed(follower));
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 10))), "html/body[1]/table[2]/tbody[0]/tr[9]");

    follower.setShownPart(lineBreaksToRow50);
    EXPECT_FALSE(follower.isReady());
    ASSERT_TRUE(parsed(follower));
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 10))), "html/body[1]/table[1]/tbody[0]/tr[9]");
    // Past the part: the last element of row 49, its open description cell.
    const std::string lastShown = "html/body[1]/table[1]/tbody[0]/tr[48]/td[2]";
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 50))), lastShown);
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 95))), lastShown);
    EXPECT_EQ(describe(follower.pathAt(text.size())), lastShown);
    EXPECT_EQ(follower.sourceOffset(*follower.pathAt(rowStart(text, 30))), rowStart(text, 30));

    follower.setShownPart(std::nullopt);
    ASSERT_TRUE(parsed(follower));
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 95))), "html/body[1]/table[2]/tbody[0]/tr[94]");
}

} // namespace
