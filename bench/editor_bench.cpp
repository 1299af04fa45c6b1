// Drives the real main window offscreen: opens a generated 10 MB CP932 document and types 200
// characters into it. Prints the time from HtmFileOpen to the text shown as a ratio to decoding
// the same bytes alone (target: within 3x), the time until the whole text is in the box, and the
// median time per keystroke (target: under 1 ms).
#include "inkwell/commands.h"
#include "inkwell/shell/q2vmain.h"
#include "inkwell/editing/findform.h"

#include "inkwell/preview/webform.h"

#include "common/codec.h"
#include "common/dialogs.h"
#include "common/filehandling.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"

#include "bench/benchenvironment.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qsizetype kDocumentBytes = 10 * 1024 * 1024;
constexpr int kRuns = 5;
constexpr int kOpenRuns = 9;
constexpr int kKeystrokes = 200;

// Lines of tags and Japanese text, CR LF ended, until the size is reached.
QByteArray GeneratedDocument()
{
    QString text = QStringLiteral("<HTML>\r\n<BODY>\r\n<TABLE BORDER=\"1\">\r\n");
    QByteArray bytes;
    for (int i = 0; bytes.size() < kDocumentBytes; ++i) {
        text += QStringLiteral("<TR><TD ALIGN=\"center\">日本語の表 %1 ｶﾀｶﾅ</TD><TD>漢字とかな</TD></TR>\r\n")
                    .arg(i);
        if (text.size() > 64 * 1024) {
            bytes += EncodeCp932(text);
            text.clear();
        }
    }
    return bytes + EncodeCp932(text + QStringLiteral("</TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MillisecondsOf(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Notes when a widget has finished painting.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Let the widget paint first; the time is taken once it returns.
            static_cast<QWidget *>(watched)->removeEventFilter(this);
            QCoreApplication::sendEvent(watched, event);
            watched->installEventFilter(this);
            painted = true;
            return true;
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // The main window makes the preview's web engine, which as root starts only without its sandbox.
    PrepareBenchEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    const QString path = folder.filePath(QStringLiteral("large.htm"));
    const QByteArray bytes = GeneratedDocument();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }

    // The floor that the text box itself sets: the decoded text put into a bare box.
    std::vector<double> boxTimes;
    {
        QPlainTextEdit bare;
        bare.resize(800, 600);
        bare.show();
        const QString text = DecodeText(bytes).text;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            bare.setPlainText(text);
            QCoreApplication::processEvents();
            boxTimes.push_back(MillisecondsOf(timer));
        }
    }

    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    InkwellCommands inkwell(settings, dialogs);
    Q2Vmain &window = inkwell.window();
    window.Load();
    window.show();
    QCoreApplication::processEvents();

    // Each open is measured against the codec decoding the same bytes just before it, so both see
    // the same machine. Shown: the box has painted the document's first lines. Whole: every slice
    // is in the box. The preview renders the page in a process of its own for many seconds; it is
    // stopped after each open so that the next one starts on a quiet machine.
    std::vector<double> decodeTimes;
    std::vector<double> openTimes;
    std::vector<double> wholeTimes;
    std::vector<double> ratios;
    PaintWatcher watcher(window.srcBox()->viewport());
    for (int run = 0; run < kOpenRuns; ++run) {
        QElapsedTimer decodeTimer;
        decodeTimer.start();
        const DecodedText decoded = DecodeText(bytes);
        decodeTimes.push_back(MillisecondsOf(decodeTimer));
        if (decoded.encoding != TextEncoding::Cp932)
            return 1;

        QElapsedTimer timer;
        timer.start();
        watcher.painted = false;
        window.HtmFileOpen(path);
        while (!watcher.painted)
            QCoreApplication::processEvents();
        openTimes.push_back(MillisecondsOf(timer));
        ratios.push_back(openTimes.back() / decodeTimes.back());
        if (!window.srcBox()->document()->firstBlock().text().startsWith(QStringLiteral("<HTML>")))
            return 1;
        while (window.isLoadingText())
            QCoreApplication::processEvents();
        wholeTimes.push_back(MillisecondsOf(timer));

        window.preview()->srcbox1()->stop();
        QEventLoop settle;
        QTimer::singleShot(2000, &settle, &QEventLoop::quit);
        settle.exec();
    }

    // Type into the middle of the document, as an edit deep in a long page.
    QPlainTextEdit *box = window.srcBox();
    box->setFocus();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(box->document()->characterCount() / 2);
    box->setTextCursor(cursor);
    QCoreApplication::processEvents();
    std::vector<double> keyTimes;
    std::vector<double> keyAndPaintTimes;
    const QString letters = QStringLiteral("abcdefghijあいうえおABCDE");
    for (int i = 0; i < kKeystrokes; ++i) {
        const QString letter = letters.mid(i % letters.size(), 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, letter);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
        keyTimes.push_back(MillisecondsOf(timer));
        QCoreApplication::processEvents();
        keyAndPaintTimes.push_back(MillisecondsOf(timer));
    }
    if (!window.EditFrg() || box->document()->characterCount() - 1 != window.Srcboxstr().size() + kKeystrokes)
        return 1;

    // Find from the start to a line near the end, and replace all, as the find dialog does.
    FindForm *find = inkwell.showFind();
    std::vector<double> findTimes;
    for (int run = 0; run < kRuns; ++run) {
        QTextCursor start = box->textCursor();
        start.setPosition(0);
        box->setTextCursor(start);
        find->Combo1()->setEditText(QStringLiteral("</TABLE>"));
        QElapsedTimer timer;
        timer.start();
        find->findNext(FindDirection::Forward);
        findTimes.push_back(MillisecondsOf(timer));
        if (!box->textCursor().hasSelection())
            return 1;
    }
    find->Combo1()->setEditText(QStringLiteral("ALIGN=\"center\""));
    find->Text1()->setText(QStringLiteral("ALIGN=\"left\""));
    QElapsedTimer replaceTimer;
    replaceTimer.start();
    find->Command4()->click();
    const double replaceAll = MillisecondsOf(replaceTimer);
    QElapsedTimer undoTimer;
    undoTimer.start();
    box->undo();
    const double undoAll = MillisecondsOf(undoTimer);

    // Overwrite save against the floor of encoding and writing the same bytes once.
    std::vector<double> saveTimes;
    std::vector<double> floorTimes;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer floorTimer;
        floorTimer.start();
        QString error;
        if (!WriteFileAtomically(folder.filePath(QStringLiteral("floor.htm")), EncodeCp932(window.boxText()),
                                 &error))
            return 1;
        floorTimes.push_back(MillisecondsOf(floorTimer));
        dialogs.push(Dialogs::Answer::Yes);
        QElapsedTimer saveTimer;
        saveTimer.start();
        window.overwriteSave();
        saveTimes.push_back(MillisecondsOf(saveTimer));
        window.preview()->srcbox1()->stop();
    }

    const double decode = Median(decodeTimes);
    const double open = Median(openTimes);
    std::printf("document: %lld bytes CP932\n", static_cast<long long>(bytes.size()));
    std::printf("decode alone (median of %d): %.1f ms\n", kOpenRuns, decode);
    std::printf("HtmFileOpen to text shown (median of %d): %.1f ms\n", kOpenRuns, open);
    std::printf("open / decode ratio, each open against the decode just before it (median of %d): %.2f "
                "(target <= 3); lowest %.2f, highest %.2f\n",
                kOpenRuns, Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("HtmFileOpen to the whole text in the box, in slices while the user reads (median of %d): "
                "%.1f ms\n",
                kOpenRuns, Median(wholeTimes));
    std::printf("for reference, a bare text box taking the decoded text (median of %d): %.1f ms\n", kRuns,
                Median(boxTimes));
    std::printf("open / (decode + bare text box): %.2f\n", open / (decode + Median(boxTimes)));
    std::printf("keystroke, delivery incl. our change handling (median of %d): %.3f ms (target < 1)\n",
                kKeystrokes, Median(keyTimes));
    std::printf("keystroke incl. repaint (median of %d): %.3f ms\n", kKeystrokes, Median(keyAndPaintTimes));
    std::printf("find from the start to the end of the text (median of %d): %.1f ms\n", kRuns,
                Median(findTimes));
    std::printf("replace all, one match per line (%d lines): %.1f ms; its undo: %.1f ms\n",
                int(box->document()->blockCount()), replaceAll, undoAll);
    std::printf(
        "overwrite save (median of %d): %.1f ms; encode + write once: %.1f ms; ratio %.2f (target <= 1.5)\n",
        kRuns, Median(saveTimes), Median(floorTimes), Median(saveTimes) / Median(floorTimes));
    window.close();
    return 0;
}
