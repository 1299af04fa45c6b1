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

TEST(PreviewFollower, shortText_answersAtOnce_andFetchesTheTextOnlyWhenItsRevisionChanges)
{
    PreviewFollower follower;
    EXPECT_EQ(follower.pathAt(0), std::nullopt);
    EXPECT_EQ(follower.sourceOffset({}), std::nullopt);

    int fetches = 0;
    const QString first = QStringLiteral("<p>one</p><p>two</p>");
    follower.setText(1, textOf(first, &fetches));
    EXPECT_TRUE(follower.isReady());
    EXPECT_EQ(describe(follower.pathAt(first.indexOf("two"))), "html/body[1]/p[1]");
    // Caret moves within the same revision reuse the tree and never copy the text.
    for (int i = 0; i < 5; ++i)
        follower.setText(1, textOf(first, &fetches));
    EXPECT_EQ(fetches, 1);

    const QString second = QStringLiteral("<div><p>one</p></div><p>two</p>");
    follower.setText(2, textOf(second, &fetches));
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(describe(follower.pathAt(second.indexOf("one"))), "html/body[1]/div[0]/p[0]");
    EXPECT_EQ(follower.sourceOffset(*follower.pathAt(second.indexOf("two"))), second.lastIndexOf("<p>"));
}

TEST(PreviewFollower, longText_parsedByAWorker_onlyTheLastTextAnswers)
{
    PreviewFollower follower;
    int readySignals = 0;
    QObject::connect(&follower, &PreviewFollower::ready, [&] { ++readySignals; });
    const QString rows4000 = LongTablePage(4000);
    ASSERT_GT(rows4000.size(), kBackgroundParseLength);
    follower.setText(1, textOf(rows4000));
    // The parse runs elsewhere; meanwhile nothing is answered.
    EXPECT_FALSE(follower.isReady());
    EXPECT_EQ(follower.pathAt(0), std::nullopt);
    // A text changed during that parse: the tree of the first is never used for the second.
    const QString rows5000 = LongTablePage(5000);
    follower.setText(2, textOf(rows5000));
    ASSERT_TRUE(waitFor([&] { return follower.isReady(); }));
    EXPECT_EQ(describe(follower.pathAt(rowStart(rows5000, 4900) + 2)),
              "html/body[1]/table[1]/tbody[0]/tr[4899]");
    EXPECT_EQ(follower.sourceOffset(*follower.pathAt(rowStart(rows5000, 4900) + 2)),
              rowStart(rows5000, 4900));
    EXPECT_EQ(readySignals, 1);

    // A short text after a long one answers at once.
    follower.setText(3, textOf(QStringLiteral("<p>x")));
    EXPECT_EQ(describe(follower.pathAt(3)), "html/body[1]/p[0]");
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
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 10))), "html/body[1]/table[2]/tbody[0]/tr[9]");

    follower.setShownPart(lineBreaksToRow50);
    ASSERT_TRUE(follower.isReady());
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 10))), "html/body[1]/table[1]/tbody[0]/tr[9]");
    // Past the part: the last element of row 49, its open description cell.
    const std::string lastShown = "html/body[1]/table[1]/tbody[0]/tr[48]/td[2]";
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 50))), lastShown);
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 95))), lastShown);
    EXPECT_EQ(describe(follower.pathAt(text.size())), lastShown);
    EXPECT_EQ(follower.sourceOffset(*follower.pathAt(rowStart(text, 30))), rowStart(text, 30));

    follower.setShownPart(std::nullopt);
    EXPECT_EQ(describe(follower.pathAt(rowStart(text, 95))), "html/body[1]/table[2]/tbody[0]/tr[94]");
}

} // namespace
