// Drives the real main window offscreen: opens a generated 10 MB CP932 document and types 200
// characters into it. Prints the opening time as a ratio to decoding the same bytes alone
// (target: within 3x) and the median time per keystroke (target: under 1 ms).
#include "inkwell/shell/q2vmain.h"

#include "common/codec.h"
#include "common/dialogs.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qsizetype kDocumentBytes = 10 * 1024 * 1024;
constexpr int kRuns = 5;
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

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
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

    std::vector<double> decodeTimes;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const DecodedText decoded = DecodeText(bytes);
        decodeTimes.push_back(MillisecondsOf(timer));
        if (decoded.encoding != TextEncoding::Cp932)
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
    Q2Vmain window(settings, dialogs);
    window.Load();
    window.show();
    QCoreApplication::processEvents();

    std::vector<double> openTimes;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        window.HtmFileOpen(path);
        QCoreApplication::processEvents(); // the text is laid out and painted
        openTimes.push_back(MillisecondsOf(timer));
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

    const double decode = Median(decodeTimes);
    const double open = Median(openTimes);
    std::printf("document: %lld bytes CP932\n", static_cast<long long>(bytes.size()));
    std::printf("decode alone (median of %d): %.1f ms\n", kRuns, decode);
    std::printf("HtmFileOpen to text shown (median of %d): %.1f ms\n", kRuns, open);
    std::printf("open / decode ratio: %.2f (target <= 3)\n", open / decode);
    std::printf("for reference, a bare text box taking the decoded text (median of %d): %.1f ms\n", kRuns,
                Median(boxTimes));
    std::printf("open / (decode + bare text box): %.2f\n", open / (decode + Median(boxTimes)));
    std::printf("keystroke, delivery incl. our change handling (median of %d): %.3f ms (target < 1)\n",
                kKeystrokes, Median(keyTimes));
    std::printf("keystroke incl. repaint (median of %d): %.3f ms\n", kKeystrokes, Median(keyAndPaintTimes));
    window.close();
    return 0;
}
