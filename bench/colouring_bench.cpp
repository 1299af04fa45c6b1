// The colour-coded display on large documents, offscreen with the real source box, highlighter
// and slice loader. Targets: colouring never holds up the first paint or a keystroke by more than
// a few milliseconds, on a 10 MB (CP932) page as on shorter ones.
//
// Tokenize: the scanner alone over a 10 MB page, line by line.
// SwitchOn: F11 on a page of the given length (characters): what it does before returning.
// SwitchOff: F11 again once the whole page is coloured: every colour taken off.
// KeystrokeOpeningComment: one key that turns the whole rest of a coloured page into a comment,
//   with colouring on (Coloured) and off (Uncoloured), as the box handles it.
// IdleStep: one turn of the event loop while colouring continues in the idle time.
// TenMegabytePage: BoxTextLoader puts the 10 MB page into the box, colouring on or off:
//   FirstPaint is load() until the box has painted; LongestSlice the longest single event
//   handler while the rest goes in; Keystroke one key once the page is in.
#include "inkwell/shell/boxtextloader.h"
#include "inkwell/html/htmltokens.h"
#include "inkwell/display/sourcehighlighter.h"

#include "common/codec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr qsizetype kPageBytes = 10 * 1024 * 1024;

// A page of tables, links, references, comments and scripts with Japanese text, until it holds
// bytes bytes in CP932.
QString GeneratedPage(qsizetype bytes)
{
    QString page =
        QStringLiteral("<HTML>\n<HEAD><TITLE>大きな表</TITLE></HEAD>\n<BODY BGCOLOR=\"#FFFFFF\">\n");
    qsizetype size = EncodeCp932(page).size();
    for (int i = 0; size < bytes; ++i) {
        QString part;
        for (int row = 0; row < 50; ++row) {
            part += QStringLiteral("<TR><TD ALIGN=\"center\" class='c%1'>日本語の表 %1 ｶﾀｶﾅ&amp;&#12354;</TD>"
                                   "<TD><A HREF=\"page%1.htm\">漢字とかな</A></TD></TR>\n")
                        .arg(i * 50 + row);
        }
        part +=
            QStringLiteral(
                "<!-- 表の区切り %1\n     ここまで -->\n<SCRIPT>\nif (a < b) { x = \"<p>\"; }\n</SCRIPT>\n")
                .arg(i);
        size += EncodeCp932(part).size();
        page += part;
    }
    return page + QStringLiteral("</BODY>\n</HTML>\n");
}

const QString &TenMegabytePage()
{
    static const QString page = GeneratedPage(kPageBytes);
    return page;
}

// The application lives until main returns: ended by exit handlers instead, it would tear down
// after the thread storage that the linked web engine's clean-up still needs.
QApplication *g_application = nullptr;

void EnsureApplication()
{
    Q_ASSERT(g_application);
}

const std::array<QColor, kHtmlTokenKinds> kColours = {
    QColor(),           QColor(128, 0, 128),   QColor(160, 40, 0),
    QColor(0, 90, 200), QColor(105, 105, 105), QColor(0, 100, 100)};

double Seconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// A shown source box holding the first length characters of the 10 MB page.
struct Box
{
    const bool ready = (EnsureApplication(), true);
    QPlainTextEdit box;
    SourceHighlighter *highlighter = new SourceHighlighter(box.document());

    explicit Box(qsizetype length, const QString &prefix = {})
    {
        box.resize(800, 600);
        box.show();
        box.setPlainText(prefix + TenMegabytePage().left(length));
        highlighter->setColors(kColours);
        QCoreApplication::processEvents();
    }

    void type(const QString &letter)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(&box, &press);
        QApplication::sendEvent(&box, &release);
    }

    void caretTo(int position)
    {
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(position);
        box.setTextCursor(cursor);
    }
};

void BM_Tokenize(benchmark::State &state)
{
    const QString &page = TenMegabytePage();
    const QList<QStringView> lines = QStringView(page).split(u'\n');
    qsizetype tokens = 0;
    for (auto _ : state) {
        HtmlScanState scan;
        for (QStringView line : lines)
            tokens += HtmlTokens(line, scan).size();
    }
    benchmark::DoNotOptimize(tokens);
    state.SetBytesProcessed(state.iterations() * kPageBytes);
    state.counters["characters"] = double(page.size());
}
BENCHMARK(BM_Tokenize)->Unit(benchmark::kMillisecond);

void BM_SwitchOn(benchmark::State &state)
{
    Box b(state.range(0));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        b.highlighter->setEnabled(true);
        state.SetIterationTime(Seconds(timer));
        b.highlighter->setEnabled(false);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchOn)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Arg(SourceHighlighter::kLargestDocument - 64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SwitchOff(benchmark::State &state)
{
    Box b(state.range(0));
    for (auto _ : state) {
        b.highlighter->setEnabled(true);
        b.highlighter->finishPending();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        b.highlighter->setEnabled(false);
        state.SetIterationTime(Seconds(timer));
    }
}
// Each round colours the whole page first, so a few rounds are enough.
BENCHMARK(BM_SwitchOff)
    ->Arg(256 * 1024)
    ->Arg(SourceHighlighter::kLargestDocument - 64)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// "<" + "--" at the top: typing "!" between them opens a comment that nothing closes.
void KeystrokeOpeningComment(benchmark::State &state, bool coloured)
{
    Box b(state.range(0), QStringLiteral("<--\n"));
    b.highlighter->setEnabled(coloured);
    b.highlighter->finishPending();
    for (auto _ : state) {
        b.caretTo(1);
        QElapsedTimer timer;
        timer.start();
        b.type(QStringLiteral("!"));
        state.SetIterationTime(Seconds(timer));
        QTextCursor cursor = b.box.textCursor();
        cursor.deletePreviousChar();
        b.highlighter->finishPending();
    }
}

void BM_KeystrokeOpeningComment_Coloured(benchmark::State &state)
{
    KeystrokeOpeningComment(state, true);
}
void BM_KeystrokeOpeningComment_Uncoloured(benchmark::State &state)
{
    KeystrokeOpeningComment(state, false);
}
BENCHMARK(BM_KeystrokeOpeningComment_Coloured)
    ->Arg(64 * 1024)
    ->Arg(SourceHighlighter::kLargestDocument - 64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeOpeningComment_Uncoloured)
    ->Arg(SourceHighlighter::kLargestDocument - 64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_IdleStep(benchmark::State &state)
{
    Box b(SourceHighlighter::kLargestDocument - 64, QStringLiteral("<--\n"));
    b.highlighter->setEnabled(true);
    b.highlighter->finishPending();
    b.caretTo(1);
    b.type(QStringLiteral("!"));
    for (auto _ : state) {
        if (!b.highlighter->hasPending()) {
            state.PauseTiming();
            QTextCursor cursor = b.box.textCursor();
            cursor.deletePreviousChar();
            b.highlighter->finishPending();
            b.caretTo(1);
            b.type(QStringLiteral("!"));
            state.ResumeTiming();
        }
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(timer));
    }
}
BENCHMARK(BM_IdleStep)->UseManualTime()->Unit(benchmark::kMillisecond);

// Notes how long each event took while the loader works, and when the box first painted.
class EventClock : public QObject
{
public:
    qint64 longestNs = 0;
    bool painted = false;
    QWidget *viewport = nullptr;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == viewport && event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void TenMegabytePageLoad(benchmark::State &state, bool coloured)
{
    EnsureApplication();
    const QString &page = TenMegabytePage();
    double longestSlice = 0;
    double keystroke = 0;
    for (auto _ : state) {
        QPlainTextEdit box;
        box.resize(800, 600);
        box.show();
        box.setPlainText(QStringLiteral("Open Html File\n"));
        auto *highlighter = new SourceHighlighter(box.document());
        highlighter->setColors(kColours);
        highlighter->setEnabled(coloured);
        BoxTextLoader loader(&box);
        EventClock clock;
        clock.viewport = box.viewport();
        box.viewport()->installEventFilter(&clock);
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        loader.load(page);
        loader.startSlices();
        while (!clock.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(Seconds(timer));

        // Each pass of the loop handles what is due: a slice, the idle colouring, a paint.
        while (loader.isLoading() || highlighter->hasPending()) {
            QElapsedTimer step;
            step.start();
            QCoreApplication::processEvents();
            longestSlice = std::max(longestSlice, step.nsecsElapsed() / 1e6);
        }
        QCoreApplication::processEvents();
        if (coloured != highlighter->isSuspended())
            state.SkipWithError("a 10 MB page should suspend colouring, and only when it is on");

        QTextCursor cursor = box.textCursor();
        cursor.setPosition(page.size() / 2);
        box.setTextCursor(cursor);
        QElapsedTimer key;
        key.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("<"));
        QApplication::sendEvent(&box, &press);
        keystroke = std::max(keystroke, key.nsecsElapsed() / 1e6);
    }
    state.counters["LongestSlice_ms"] = longestSlice;
    state.counters["Keystroke_ms"] = keystroke;
}

void BM_TenMegabytePage_FirstPaint_Coloured(benchmark::State &state)
{
    TenMegabytePageLoad(state, true);
}
void BM_TenMegabytePage_FirstPaint_Uncoloured(benchmark::State &state)
{
    TenMegabytePageLoad(state, false);
}
BENCHMARK(BM_TenMegabytePage_FirstPaint_Coloured)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMegabytePage_FirstPaint_Uncoloured)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    g_application = &application;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
