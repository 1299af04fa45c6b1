// Opens each completion popup with the shipped slot 1 and slot 4 dictionaries and types through
// it, on the offscreen platform with the real source box and popups (targets: under 5 ms per
// opening and under 1 ms per keystroke, median of the repetitions).
#include "inkwell/assist/assistcontroller.h"
#include "inkwell/assist/assistdictionary.h"
#include "inkwell/assist/listform.h"
#include "inkwell/assist/sectionpopup.h"

#include "common/dialogs.h"
#include "common/dictionary.h"
#include "common/profilefile.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"

#include "benchenvironment.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The application the widgets need, made once on the offscreen platform, with the shipped
// dictionaries as the program folder.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "assist_bench";
    static char *argv[] = {name, nullptr};
    static const std::unique_ptr<QApplication> app = [] {
        PrepareBenchEnvironment();
        auto made = std::make_unique<QApplication>(argc, argv);
        SetProgramFolder(QStringLiteral(QUILL_DATA_FOLDER));
        return made;
    }();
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
    QWidget *list = popup->list();
    const QString keys = QStringLiteral("tex");
    qint64 typed = 0;
    for (auto _ : state) {
        // Type a prefix, then take it back, so the popup stays open at the same place.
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

} // namespace

BENCHMARK_MAIN();
