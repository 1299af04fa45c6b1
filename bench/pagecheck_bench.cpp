// The page check on a generated Japanese page of 1 MB (its Shift_JIS file) with 5 000 links and
// 500 images without a size, in a folder with the pages and images it links (some names missing,
// some in another letter case). Prints the median time of the whole check and of its parts
// (target: the whole under 300 ms), the same for a page of 1 Mi UTF-16 code units (1.9 MB as
// UTF-8), then the time per keystroke typed into a box holding the 1 MB page, idle and while
// checks run one after another, and the longest the window is busy when a result arrives.
#include "inkwell/pagecheck/foldersnapshot.h"
#include "inkwell/pagecheck/linkcheck.h"
#include "inkwell/pagecheck/pagecheck.h"
#include "inkwell/pagecheck/pagecheckform.h"

#include "common/codec.h"

#include "bench/benchenvironment.h"
#include "tests/support/testsourceeditor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr qsizetype kPageBytes = 1000 * 1000;
constexpr qsizetype kLargePageUnits = 1024 * 1024;
constexpr int kLinks = 5000;
constexpr int kImages = 500;
constexpr int kPagesThere = 190;
constexpr int kImagesThere = 50;
constexpr int kRuns = 9;
constexpr int kKeystrokes = 300;

double millisecondsOf(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

double median(const std::vector<double> &values)
{
    return percentile(values, 0.5);
}

// The folder: page0.html .. page189.html and img0.png .. img49.png (64 x 48).
void makeSite(const QString &folder)
{
    for (int i = 0; i < kPagesThere; ++i) {
        QFile file(folder + QStringLiteral("/page%1.html").arg(i));
        (void)file.open(QIODevice::WriteOnly);
    }
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::gray);
    for (int i = 0; i < kImagesThere; ++i)
        image.save(folder + QStringLiteral("/img%1.png").arg(i));
}

// Paragraphs of Japanese text, each with its links; every tenth link a place in the page, one in
// twenty a page that is not there, one in fifty a name in capitals; an image every ten links.
// Then filler paragraphs until the page is size long, measured by measure.
QString makePage(qsizetype size, const std::function<qsizetype(const QString &)> &measure)
{
    QString text =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"Shift_JIS\"><title>大きなページ</title>"
                       "</head><body>\n");
    int images = 0;
    for (int link = 0; link < kLinks; ++link) {
        QString target;
        if (link % 10 == 9)
            target = QStringLiteral("#p%1").arg(link / 2);
        else if (link % 20 == 3)
            target = QStringLiteral("gone%1.html").arg(link);
        else if (link % 50 == 7)
            target = QStringLiteral("PAGE%1.html").arg(link % kPagesThere);
        else
            target = QStringLiteral("page%1.html").arg(link % kPagesThere);
        text += QStringLiteral("<p id=\"p%1\">日本語の文章がここに続きます。リンクの前の文です。"
                               "<a href=\"%2\">リンク %1</a> のあとにも文が続きます。</p>\n")
                    .arg(link)
                    .arg(target);
        if (link % 10 == 0 && images < kImages) {
            text += QStringLiteral("<div class=\"photo\"><img src=\"img%1.png\" alt=\"写真 %2\"></div>\n")
                        .arg(images % kImagesThere)
                        .arg(images);
            ++images;
        }
    }
    const QString end = QStringLiteral("</body></html>\n");
    const QString filler = QStringLiteral("<p>長い説明の段落です。検査には関係しない本文がここに入ります。"
                                          "The quick brown fox jumps over the lazy dog.</p>\n");
    qsizetype length = measure(text) + measure(end);
    const qsizetype fillerLength = measure(filler);
    while (length + fillerLength <= size) {
        text += filler;
        length += fillerLength;
    }
    return text + end;
}

// Times each event the application handles from its event loop (not the ones sent while one is
// handled), keeping the longest.
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    double longestEvent = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        QElapsedTimer timer;
        timer.start();
        const bool handled = QApplication::notify(receiver, event);
        longestEvent = std::max(longestEvent, millisecondsOf(timer));
        --m_depth;
        return handled;
    }

private:
    int m_depth = 0;
};

template <typename Run> std::vector<double> timed(Run run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(millisecondsOf(timer));
    }
    return times;
}

// Types one character into the box as the keyboard does and lets the window catch up (painting
// and whatever else is due, such as a result arriving); the time it all took.
double typeKey(QPlainTextEdit *box, const QString &letter)
{
    const Qt::Key key = letter == u'\r' ? Qt::Key_Return : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, letter);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, letter);
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
    QCoreApplication::processEvents();
    return millisecondsOf(timer);
}

// Types count keys as a user types a line of text, Enter after every twenty, so that each
// measurement sees lines of the same length; the time of each key.
std::vector<double> typeKeys(QPlainTextEdit *box, int count)
{
    const QString letters = QStringLiteral("abcdefghijあいうえおABCDE");
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(
            typeKey(box, i % 20 == 19 ? QStringLiteral("\r") : letters.mid(i % letters.size(), 1)));
    return times;
}

void printKeys(const char *what, const std::vector<double> &times)
{
    std::printf("%-44s median %6.2f ms  95%% %6.2f ms  max %6.2f ms  (%zu keys)\n", what, median(times),
                percentile(times, 0.95), *std::max_element(times.begin(), times.end()), times.size());
}

} // namespace

int main(int argc, char *argv[])
{
    PrepareBenchEnvironment();
    TimingApplication app(argc, argv);
    QTemporaryDir site;
    makeSite(site.path());
    const QString documentPath = site.filePath(QStringLiteral("index.html"));
    double wholeMedian = 0;
    const ImageSizeReader reader = PageCheckForm::ImageFileSize;
    const QString page = makePage(kPageBytes, [](const QString &text) { return EncodeCp932(text).size(); });
    const QString largePage = makePage(kLargePageUnits, [](const QString &text) { return text.size(); });

    for (const QString *checked : {&page, &largePage}) {
        FolderSnapshot once;
        const PageCheckResult result = CheckPage(*checked, documentPath, once, reader);
        qsizetype links = 0;
        for (const PageFinding &f : result.findings)
            links += f.kind == FindingKind::Link || f.kind == FindingKind::Anchor ? 1 : 0;
        std::printf(
            "page: %lld bytes as Shift_JIS, %lld as UTF-8, %lld UTF-16 code units; %d links, %d images; "
            "%lld findings (%lld links and anchors, %lld sizes to add)\n",
            qlonglong(EncodeCp932(*checked).size()), qlonglong(checked->toUtf8().size()),
            qlonglong(checked->size()), kLinks, kImages, qlonglong(result.findings.size()), qlonglong(links),
            qlonglong(result.sizeInsertions.size()));
        const std::vector<double> whole = timed([&] {
            FolderSnapshot folders;
            CheckPage(*checked, documentPath, folders, reader);
        });
        const std::vector<double> linkPart = timed([&] {
            FolderSnapshot folders;
            CheckLinks(*checked, documentPath, folders, reader);
        });
        const std::vector<double> tidyPart = timed([&] { TidyFindings(*checked); });
        std::printf("  whole check (target < 300 ms)             median %6.1f ms  max %6.1f ms\n",
                    median(whole), *std::max_element(whole.begin(), whole.end()));
        std::printf("  links, anchors, ids, images alone         median %6.1f ms\n", median(linkPart));
        std::printf("  tidy alone                                median %6.1f ms\n", median(tidyPart));
        if (checked == &page)
            wholeMedian = median(whole);
    }

    // The window over a box that holds the page, the caret in its middle.
    TestSourceEditor editor;
    editor.owner()->resize(900, 700);
    editor.srcBox()->resize(900, 700);
    editor.setText(page);
    editor.owner()->show();
    PageCheckForm *form = new PageCheckForm(editor, [&documentPath] { return documentPath; });
    form->show();
    QPlainTextEdit *box = editor.srcBox();
    box->setFocus();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(box->document()->characterCount() / 2);
    box->setTextCursor(cursor);
    QCoreApplication::processEvents();

    const std::vector<double> idle = typeKeys(box, kKeystrokes);

    // Checks one after another, each started as soon as the last result is shown, so that every
    // key is typed while a check runs or a result arrives.
    int results = 0;
    QObject::connect(form, &PageCheckForm::checked, form, [&] {
        ++results;
        form->check();
    });
    form->check();
    const std::vector<double> busy = typeKeys(box, kKeystrokes);
    QObject::disconnect(form, &PageCheckForm::checked, form, nullptr);
    while (form->isChecking())
        QCoreApplication::processEvents();

    // What a result costs the window: the longest it is busy with one event while checks run and
    // their results are shown, nothing typed.
    std::vector<double> longest;
    for (int i = 0; i < 5; ++i) {
        bool done = false;
        const QMetaObject::Connection c =
            QObject::connect(form, &PageCheckForm::checked, form, [&] { done = true; });
        app.longestEvent = 0;
        form->check();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        longest.push_back(app.longestEvent);
        QObject::disconnect(c);
    }

    // The same page beside no files at all: every file link is a finding.
    QTemporaryDir empty;
    const QString lonelyPath = empty.filePath(QStringLiteral("index.html"));
    auto *lonely = new PageCheckForm(editor, [&lonelyPath] { return lonelyPath; });
    lonely->show();
    std::vector<double> longestMany;
    for (int i = 0; i < 5; ++i) {
        bool done = false;
        const QMetaObject::Connection c =
            QObject::connect(lonely, &PageCheckForm::checked, lonely, [&] { done = true; });
        app.longestEvent = 0;
        lonely->check();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        longestMany.push_back(app.longestEvent);
        QObject::disconnect(c);
    }

    printKeys("keystroke, idle", idle);
    printKeys("keystroke, while checks run back to back", busy);
    std::printf("checks finished while typing: %d\n", results);
    std::printf(
        "longest the window is busy with one event while a result of %d rows arrives: median %.1f ms\n",
        form->list()->topLevelItemCount(), median(longest));
    std::printf("the same with every file link missing, %d rows: median %.1f ms\n",
                lonely->list()->topLevelItemCount(), median(longestMany));
    delete lonely;
    delete form;
    return wholeMedian < 300 ? 0 : 1;
}
