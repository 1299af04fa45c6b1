// The preview following the caret on a 2 MB page (a 24 000-row table in CP932). Target: a caret
// move costs the GUI thread under 5 ms.
//
// CaretMove: what a caret rest asks of the follower: the revision checked, the caret mapped back
// through the edits made since the last refresh (200 here), the path of its element.
// Refresh: the follower given the text just written into the working copy, on the GUI thread
//   (the worker started). BoxText: for comparison, what fetching that text from the box's
//   document costs the refresh anyway, plain (0) or raw (1).
// ChosenElement: the box offset of an element chosen in the preview.
// Parse2MB: the parse itself, which runs on the worker.
#include "inkwell/html/elementtree.h"
#include "inkwell/preview/previewfollower.h"
#include "tests/inkwell/html/samplepages.h"

#include "common/codec.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QThread>

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr qsizetype kPageBytes = 2 * 1024 * 1024;

// The long table page with as many rows as make it at least bytes long in CP932.
const QString &pageOf(qsizetype bytes)
{
    static std::map<qsizetype, QString> pages;
    QString &page = pages[bytes];
    int rows = 1000;
    while (page.isEmpty()) {
        const QString text = LongTablePage(rows);
        if (EncodeCp932(text).size() >= bytes)
            page = text;
        rows += std::max(1, rows / 20);
    }
    return page;
}

void waitUntilReady(PreviewFollower &follower)
{
    const QDeadlineTimer deadline(60000);
    while (!follower.isReady() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

void BM_CaretMove_2MB(benchmark::State &state)
{
    const QString &text = pageOf(kPageBytes);
    PreviewFollower follower;
    follower.setText(1, [&] { return text; });
    waitUntilReady(follower);
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i)
        follower.noteEdit({random.bounded(text.size()), random.bounded(3), random.bounded(5)});
    qsizetype found = 0;
    for (auto _ : state) {
        follower.setText(1, [&] { return text; });
        const std::optional<ElementPath> path = follower.pathAt(random.bounded(text.size()));
        found += path ? path->size() : 0;
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_CaretMove_2MB)->Unit(benchmark::kMicrosecond);

void BM_Refresh_2MB(benchmark::State &state)
{
    const QString &text = pageOf(kPageBytes);
    PreviewFollower follower;
    quint64 revision = 0;
    for (auto _ : state) {
        follower.setText(++revision, [&] { return text; });
        state.PauseTiming();
        waitUntilReady(follower);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Refresh_2MB)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BoxText_2MB(benchmark::State &state)
{
    QTextDocument box;
    box.setPlainText(pageOf(kPageBytes));
    for (auto _ : state)
        benchmark::DoNotOptimize(state.range(0) ? box.toRawText().size() : box.toPlainText().size());
}
BENCHMARK(BM_BoxText_2MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChosenElement_2MB(benchmark::State &state)
{
    const QString &text = pageOf(kPageBytes);
    const ElementTree tree = ElementTree::parse(text);
    QRandomGenerator random(11);
    qsizetype sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const ElementPath path = tree.pathOf(random.bounded(tree.size()));
        state.ResumeTiming();
        sum += tree.sourceOffset(path);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ChosenElement_2MB)->Unit(benchmark::kMicrosecond);

void BM_Parse2MB(benchmark::State &state)
{
    const QString &text = pageOf(kPageBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(ElementTree::parse(text).size());
}
BENCHMARK(BM_Parse2MB)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The box's document needs the fonts of a GUI application.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
