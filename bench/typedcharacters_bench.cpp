// What Japanese input leaves in a page, on a 10 MB (CP932) page offscreen with the real source
// box. Targets: the marks of invisible characters cost a keystroke and a page-down no more than
// a fraction of a millisecond; the fix and the conversion of a whole page take well under a second.
//
// Times are the processor time of the program's thread, so that other work on the machine does
// not count.
// Keystroke/0 and /1: one letter typed in the middle of the page until the box has painted it,
//   marks off (0) and on (1).
// PageDown/0 and /1: Page Down in the middle of the page until the box has painted the new page.
// FullWidthMarkupEdits, HalfWidthKatakanaEdits: the finders alone over the whole page.
// FixInBox, KatakanaInBox: the edits of the whole page made in the box as one undo step, until
//   the box has painted.
#include "inkwell/html/fullwidthmarkup.h"
#include "inkwell/html/halfwidthkana.h"
#include "inkwell/shell/sourceeditor.h"
#include "inkwell/display/invisiblemarks.h"

#include "common/codec.h"
#include "common/widgets/plaintext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

#include <time.h>

namespace {

constexpr qsizetype kPageBytes = 10 * 1024 * 1024;

// A table with ideographic spaces, no-break spaces, tabs and half-width katakana on every row
// and a tag typed with the input method on after every 50 rows, until it holds bytes bytes in
// CP932.
QString GeneratedPage(qsizetype bytes)
{
    QString page = QStringLiteral("<HTML>\n<BODY>\n<TABLE BORDER=\"1\">\n");
    qsizetype size = EncodeCp932(page).size();
    for (int i = 0; size < bytes; ++i) {
        QString part;
        for (int row = 0; row < 50; ++row) {
            part += QStringLiteral("<TR><TD ALIGN=\"center\">\u3000日本語の表 %1 ｶﾀｶﾅ</TD>\t"
                                   "<TD>価格\u00A0%1円</TD></TR>\n")
                        .arg(i * 50 + row);
        }
        part += QStringLiteral("＜ｐ　ｃｌａｓｓ＝＂ｎｏｔｅ＂＞本文＜／ｐ＞\n");
        size += EncodeCp932(part).size();
        page += part;
    }
    return page + QStringLiteral("</TABLE>\n</BODY>\n</HTML>\n");
}

const QString &TenMegabytePage()
{
    static const QString page = GeneratedPage(kPageBytes);
    return page;
}

// The processor time of this thread: what the box costs, whatever else the machine runs.
class ThreadClock
{
public:
    ThreadClock() : m_start(now()) {}
    double seconds() const { return now() - m_start; }

private:
    static double now()
    {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
    }
    double m_start;
};

// Counts the paints of the box's viewport.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A shown box holding the 10 MB page, the caret in its middle, made once for all benchmarks.
struct Box
{
    QPlainTextEdit box;
    InvisibleMarks *marks = new InvisibleMarks(&box);
    PaintCounter counter;

    Box()
    {
        box.resize(800, 600);
        box.show();
        box.setPlainText(TenMegabytePage());
        box.viewport()->installEventFilter(&counter);
        caretToMiddle();
    }

    void caretToMiddle()
    {
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(int(TenMegabytePage().size() / 2));
        box.setTextCursor(cursor);
        box.centerCursor();
        QCoreApplication::processEvents();
    }

    void key(Qt::Key key, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&box, &press);
        QApplication::sendEvent(&box, &release);
    }

    // Lets the box paint what is due, and says whether it painted.
    bool paint()
    {
        const int before = counter.paints;
        QCoreApplication::processEvents();
        return counter.paints > before;
    }
};

// Made on first use, gone before the application.
std::unique_ptr<Box> g_box;

Box &TheBox()
{
    if (!g_box)
        g_box = std::make_unique<Box>();
    return *g_box;
}

void BM_Keystroke(benchmark::State &state)
{
    Box &b = TheBox();
    b.marks->setEnabled(state.range(0) != 0);
    b.caretToMiddle();
    for (auto _ : state) {
        const ThreadClock timer;
        b.key(Qt::Key_X, QStringLiteral("x"));
        const bool painted = b.paint();
        state.SetIterationTime(timer.seconds());
        if (!painted)
            state.SkipWithError("the box did not paint the keystroke");
        b.key(Qt::Key_Backspace);
        b.paint();
    }
    b.marks->setEnabled(false);
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PageDown(benchmark::State &state)
{
    Box &b = TheBox();
    b.marks->setEnabled(state.range(0) != 0);
    b.caretToMiddle();
    for (auto _ : state) {
        const ThreadClock timer;
        b.key(Qt::Key_PageDown);
        const bool painted = b.paint();
        state.SetIterationTime(timer.seconds());
        if (!painted)
            state.SkipWithError("the box did not paint the new page");
        b.key(Qt::Key_PageUp);
        b.paint();
    }
    b.marks->setEnabled(false);
}
BENCHMARK(BM_PageDown)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FullWidthMarkupEdits(benchmark::State &state)
{
    const QString &page = TenMegabytePage();
    qsizetype edits = 0;
    for (auto _ : state)
        edits = FullWidthMarkupEdits(page).size();
    state.counters["edits"] = double(edits);
    state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_FullWidthMarkupEdits)->Unit(benchmark::kMillisecond);

void BM_HalfWidthKatakanaEdits(benchmark::State &state)
{
    const QString &page = TenMegabytePage();
    qsizetype edits = 0;
    for (auto _ : state)
        edits = HalfWidthKatakanaEdits(page, 0, page.size()).size();
    state.counters["edits"] = double(edits);
    state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_HalfWidthKatakanaEdits)->Unit(benchmark::kMillisecond);

void ApplyInBox(benchmark::State &state, const QList<TextEdit> &edits)
{
    Box &b = TheBox();
    for (auto _ : state) {
        const ThreadClock timer;
        ApplyEditsToBox(&b.box, edits);
        b.paint();
        state.SetIterationTime(timer.seconds());
        b.box.undo();
        b.paint();
    }
    state.counters["edits"] = double(edits.size());
}

void BM_FixInBox(benchmark::State &state)
{
    ApplyInBox(state, FullWidthMarkupEdits(PlainTextOf(&TheBox().box)));
}
BENCHMARK(BM_FixInBox)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KatakanaInBox(benchmark::State &state)
{
    const QString text = PlainTextOf(&TheBox().box);
    ApplyInBox(state, HalfWidthKatakanaEdits(text, 0, text.size()));
}
BENCHMARK(BM_KatakanaInBox)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_box.reset();
    return 0;
}
