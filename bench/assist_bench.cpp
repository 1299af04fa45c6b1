// Opens each completion popup with the shipped slot 1 and slot 4 dictionaries and types through
// it, on the offscreen platform with the real source box and popups (targets: under 5 ms per
// opening and under 1 ms per keystroke, median of the repetitions). Then the same for an
// attribute dictionary with one section of 300 000 entries (about 5 MB), made here (target: the
// popup open within a fraction of a second, also at the first opening after the file changed).
#include "inkwell/assist/assistcontroller.h"
#include "inkwell/assist/assistdictionary.h"
#include "inkwell/assist/listform.h"
#include "inkwell/assist/sectionpopup.h"

#include "common/dialogs.h"
#include "common/dictionary.h"
#include "common/profilefile.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"

#include "bench/benchenvironment.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The application the widgets need, made in main on the offscreen platform, with the shipped
// dictionaries as the program folder. It lives until main returns: ended by exit handlers
// instead, it would tear down after the thread storage its windows still need.
QApplication *g_application = nullptr;

void ensureApplication()
{
    Q_ASSERT(g_application);
}

// A main window with a source box holding a page of text, and the assistance on it.
struct Editor
{
    // The application exists before the first widget.
    const bool applicationReady = (ensureApplication(), true);
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    QMainWindow window;
    QPlainTextEdit *box = new QPlainTextEdit(&window);
    QList<QAction *> asist;
    AssistController *controller;

    explicit Editor(int slot)
    {
        window.setCentralWidget(box);
        for (int i = 0; i < 6; ++i)
            asist << new QAction(&window);
        controller = new AssistController(box, settings, dialogs, asist, nullptr, &window);
        controller->selectSlot(slot);
        QString page;
        for (int i = 0; i < 2000; ++i)
            page += QStringLiteral("<TR><TD ALIGN=\"center\">日本語の表 %1</TD></TR>\n").arg(i);
        box->setPlainText(page);
        window.resize(800, 600);
        window.show();
        QCoreApplication::processEvents();
    }

    // Puts text at the end of the page and the caret after it.
    void start(const QString &text)
    {
        QTextCursor cursor = box->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(text);
        box->setTextCursor(cursor);
    }
};

void press(QWidget *target, Qt::Key key, const QString &text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &event);
}

// Types keys into the open popup and takes them back with Backspace in each iteration, so the
// popup stays open at the same place; reports the time per key.
void TypeAndTakeBack(benchmark::State &state, CompletionPopupWindow *popup, const QString &keys)
{
    QWidget *list = popup->list();
    qint64 typed = 0;
    for (auto _ : state) {
        for (QChar k : keys)
            press(list, Qt::Key(k.toUpper().unicode()), QString(k));
        for (qsizetype i = 0; i < keys.size(); ++i)
            press(list, Qt::Key_Backspace, QStringLiteral("\b"));
        typed += 2 * keys.size();
        if (!popup->isVisible())
            state.SkipWithError("the popup closed");
    }
    state.counters["per_key_us"] =
        benchmark::Counter(double(typed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void hideAll(Editor &editor)
{
    editor.controller->listform()->hide();
    editor.controller->tagproplist()->hide();
    editor.controller->proplist()->hide();
}

// What a popup opens on: the text before the key, the key, and the popup.
struct Opening
{
    QString before;
    Qt::Key key;
    QString text;
    CompletionPopupWindow *(*popup)(Editor &);
};

Opening openingFor(int which, int slot)
{
    const bool upper = slot != 4;
    switch (which) {
    case 0:
        return {"x", Qt::Key_Less, "<",
                [](Editor &e) -> CompletionPopupWindow * { return e.controller->listform(); }};
    case 1:
        return {upper ? "x<INPUT" : "x<input", Qt::Key_Space, " ",
                [](Editor &e) -> CompletionPopupWindow * { return e.controller->tagproplist(); }};
    default:
        return {upper ? "x<INPUT TYPE" : "x<input type", Qt::Key_Equal, "=",
                [](Editor &e) -> CompletionPopupWindow * { return e.controller->proplist(); }};
    }
}

void BM_OpenPopup(benchmark::State &state)
{
    const int which = int(state.range(0));
    const int slot = int(state.range(1));
    Editor editor(slot);
    const Opening opening = openingFor(which, slot);
    for (auto _ : state) {
        state.PauseTiming();
        hideAll(editor);
        editor.start(opening.before);
        state.ResumeTiming();
        press(editor.box, opening.key, opening.text);
        if (!opening.popup(editor)->isVisible())
            state.SkipWithError("the popup did not open");
    }
    state.SetLabel(QStringLiteral("%1, slot %2")
                       .arg(which == 0   ? "tag list"
                            : which == 1 ? "attributes"
                                         : "values")
                       .arg(slot)
                       .toStdString());
}

void BM_TypeThroughPopup(benchmark::State &state)
{
    const int which = int(state.range(0));
    const int slot = int(state.range(1));
    Editor editor(slot);
    const Opening opening = openingFor(which, slot);
    editor.start(opening.before);
    press(editor.box, opening.key, opening.text);
    CompletionPopupWindow *popup = opening.popup(editor);
    TypeAndTakeBack(state, popup, QStringLiteral("tex"));
    state.SetLabel(QStringLiteral("%1, slot %2 (6 keys per iteration)")
                       .arg(which == 0   ? "tag list"
                            : which == 1 ? "attributes"
                                         : "values")
                       .arg(slot)
                       .toStdString());
}

// Parsing a dictionary file, which happens at the first opening after the file changed.
void BM_ParseAttributeDictionary(benchmark::State &state)
{
    ensureApplication();
    const QString path = DictionaryFilesForSlot(ProgramFolder(), int(state.range(0))).attributes;
    for (auto _ : state) {
        ProfileFile file;
        file.load(path);
        benchmark::DoNotOptimize(ReadSectionEntries(file, QStringLiteral("input"), kNoEntry));
    }
}

// A program folder whose attribute dictionary of slot 1 holds a section "big" of count entries
// "K000000".."k299999" in a scrambled key order, as a dictionary grown by hand may be.
struct LargeDictionary
{
    QTemporaryDir folder;
    QString attributes;

    explicit LargeDictionary(int count)
    {
        ensureApplication();
        QByteArray bytes = "[main]\r\npropsstr=.big\r\n[big]\r\nmem=" + QByteArray::number(count) + "\r\n";
        for (int key = 1; key <= count; ++key) {
            const int number = int(qint64(key) * 7919 % count);
            bytes += QByteArray::number(key) + '=' + (number % 2 ? 'k' : 'K') +
                     QByteArray::number(number).rightJustified(6, '0') + "\r\n";
        }
        attributes = DictionaryFilesForSlot(folder.path(), 1).attributes;
        QFile file(attributes);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(attributes));
    }
    // A new change time, so that the next opening reads the file again.
    void touch() const { utimensat(AT_FDCWD, QFile::encodeName(attributes).constData(), nullptr, 0); }
};

// Opens the attribute popup on the large section: range(1) 1 reads the file afresh at each
// opening (the first opening after a change), 0 reuses the parsed file.
void BM_OpenLargeAttributePopup(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool afresh = state.range(1) != 0;
    LargeDictionary dictionary(count);
    const QString shipped = ProgramFolder();
    SetProgramFolder(dictionary.folder.path());
    {
        Editor editor(1);
        Tagproplist *popup = editor.controller->tagproplist();
        // One opening first, so that every timed one finds the file as it asks for it.
        editor.start(QStringLiteral("x<big"));
        press(editor.box, Qt::Key_Space, QStringLiteral(" "));
        for (auto _ : state) {
            state.PauseTiming();
            hideAll(editor);
            editor.start(QStringLiteral("x<big"));
            if (afresh)
                dictionary.touch();
            state.ResumeTiming();
            press(editor.box, Qt::Key_Space, QStringLiteral(" "));
            // What the user sees: the list laid out and painted.
            popup->list()->viewport()->repaint();
            if (!popup->isVisible() || popup->list()->model()->rowCount() != count)
                state.SkipWithError("the popup did not open with every entry");
        }
        state.SetLabel(QStringLiteral("%1 entries, %2")
                           .arg(count)
                           .arg(afresh ? "file read afresh" : "file parsed before")
                           .toStdString());
    }
    SetProgramFolder(shipped);
}

// Types "k12" into the open popup on the large section and takes it back: the list's own search
// runs over the entries at each key.
void BM_TypeThroughLargeAttributePopup(benchmark::State &state)
{
    LargeDictionary dictionary(300000);
    const QString shipped = ProgramFolder();
    SetProgramFolder(dictionary.folder.path());
    {
        Editor editor(1);
        editor.start(QStringLiteral("x<big"));
        press(editor.box, Qt::Key_Space, QStringLiteral(" "));
        CompletionPopupWindow *popup = editor.controller->tagproplist();
        TypeAndTakeBack(state, popup, QStringLiteral("k12"));
    }
    SetProgramFolder(shipped);
}

void arguments(benchmark::internal::Benchmark *b)
{
    for (int which : {0, 1, 2})
        for (int slot : {1, 4})
            b->Args({which, slot});
    b->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_OpenPopup)->Apply(arguments);
BENCHMARK(BM_TypeThroughPopup)->Apply(arguments);
BENCHMARK(BM_ParseAttributeDictionary)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenLargeAttributePopup)
    ->Args({30000, 0})
    ->Args({300000, 0})
    ->Args({30000, 1})
    ->Args({300000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TypeThroughLargeAttributePopup)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char *argv[])
{
    PrepareBenchEnvironment();
    QApplication application(argc, argv);
    g_application = &application;
    SetProgramFolder(QStringLiteral(QUILL_DATA_FOLDER));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
