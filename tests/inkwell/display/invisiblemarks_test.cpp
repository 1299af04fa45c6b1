#include "inkwell/display/invisiblemarks.h"
#include "inkwell/editing/editcommands.h"

#include "common/widgets/plaintext.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// One of each: an ideographic space, a no-break space, a zero-width space (between blanks, so
// that no letter reaches its place), a tab.
const QString kLine = QStringLiteral("a\u3000b\u00A0c \u200B d\te");
constexpr int kIdeographicSpace = 1;
constexpr int kNoBreakSpace = 3;
constexpr int kZeroWidth = 6;
constexpr int kTab = 9;

// A shown box with marks attached, in the given colours.
struct MarkedBox
{
    QPlainTextEdit box;
    InvisibleMarks *marks = new InvisibleMarks(&box);

    explicit MarkedBox(const QString &text, QColor background = QColor(0xD4, 0xF7, 0xE4),
                       QColor foreground = QColor(0, 0, 0x50))
    {
        QPalette palette = box.palette();
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Text, foreground);
        box.setPalette(palette);
        QFont font = box.font();
        font.setPointSize(14);
        box.setFont(font);
        box.resize(420, 240);
        box.setPlainText(text);
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    }

    // The box as the screen shows it now, after whatever paints are due.
    QImage screen()
    {
        QCoreApplication::processEvents();
        return box.screen()->grabWindow(box.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Where the character at position is shown, in the box's own coordinates; a character of no
    // width gets a strip of 4 pixels around its place.
    QRect cell(int position) const
    {
        QTextCursor cursor(box.document());
        cursor.setPosition(position);
        const QRect before = box.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect after = box.cursorRect(cursor);
        QRect cell(before.left(), before.top(), after.left() - before.left(), before.height());
        if (cell.width() < 2)
            cell.adjust(-2, 0, 2, 0);
        return cell.translated(box.viewport()->pos());
    }

    QColor background() const { return box.palette().color(QPalette::Base); }
};

// The pixels of area that are not the background.
QList<QColor> marked(const QImage &image, const QRect &area, const QColor &background)
{
    QList<QColor> pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel != background)
                pixels << pixel;
        }
    }
    return pixels;
}

TEST(InvisibleMarks, eachInvisibleCharacterIsMarkedWhenOn_andNothingWhenOff)
{
    MarkedBox b(kLine);
    const QColor background = b.background();
    for (int position : {kIdeographicSpace, kNoBreakSpace, kZeroWidth, kTab})
        EXPECT_TRUE(marked(b.screen(), b.cell(position), background).isEmpty()) << position;

    b.marks->setEnabled(true);
    const QImage on = b.screen();
    for (int position : {kIdeographicSpace, kNoBreakSpace, kTab}) {
        const QList<QColor> pixels = marked(on, b.cell(position), background);
        ASSERT_FALSE(pixels.isEmpty()) << position;
        // Faint: darker than the light background, far lighter than the text.
        for (const QColor &pixel : pixels)
            EXPECT_GT(pixel.lightness(), 90) << position;
    }
    const QList<QColor> bar = marked(on, b.cell(kZeroWidth), background);
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_GT(bar.first().red(), bar.first().green() + 80);

    b.marks->setEnabled(false);
    const QImage off = b.screen();
    for (int position : {kIdeographicSpace, kNoBreakSpace, kZeroWidth, kTab})
        EXPECT_TRUE(marked(off, b.cell(position), background).isEmpty()) << position;
}

TEST(InvisibleMarks, onADarkBackground_marksAreLighterThanIt)
{
    MarkedBox b(kLine, QColor(0x20, 0x20, 0x28), QColor(0xE0, 0xE0, 0xE0));
    b.marks->setEnabled(true);
    const QList<QColor> pixels = marked(b.screen(), b.cell(kIdeographicSpace), b.background());
    ASSERT_FALSE(pixels.isEmpty());
    for (const QColor &pixel : pixels) {
        EXPECT_GT(pixel.lightness(), b.background().lightness() + 40);
        EXPECT_LT(pixel.lightness(), 200);
    }
}

TEST(InvisibleMarks, theTextCopiedAndKeptIsUnchanged)
{
    MarkedBox b(kLine + "\n\uFEFF");
    b.marks->setEnabled(true);
    b.screen();
    EXPECT_EQ(PlainTextOf(&b.box), kLine + "\n\uFEFF");
    QTest::keyClick(&b.box, Qt::Key_A, Qt::ControlModifier);
    EditCopy(&b.box);
    EXPECT_EQ(QApplication::clipboard()->text(), kLine + "\n\uFEFF");
}

TEST(InvisibleMarks, whatIsTypedAndWhatScrollsIntoViewIsMarkedAsItIsShown)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("\u3000行%1").arg(i);
    MarkedBox b(lines.join('\n'));
    b.marks->setEnabled(true);
    // The end of the text is in view: its last line's space, and one typed after it.
    const int last = b.box.document()->lastBlock().position();
    EXPECT_FALSE(marked(b.screen(), b.cell(last), b.background()).isEmpty());
    QTest::sendKeyEvent(QTest::Click, &b.box, Qt::Key_unknown, QStringLiteral("\u3000"), Qt::NoModifier);
    const int typed = b.box.textCursor().position() - 1;
    EXPECT_FALSE(marked(b.screen(), b.cell(typed), b.background()).isEmpty());

    // Up a few pages: the lines now in view are marked where the box shows them.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&b.box, Qt::Key_PageUp);
    const QImage shown = b.screen();
    const QTextBlock top = b.box.cursorForPosition(QPoint(0, 0)).block().next();
    ASSERT_LT(top.blockNumber(), 180);
    EXPECT_FALSE(marked(shown, b.cell(top.position()), b.background()).isEmpty());
    EXPECT_FALSE(marked(shown, b.cell(top.next().position()), b.background()).isEmpty());
    // And nothing is drawn beside them, where the text has no space.
    const QRect afterText = b.cell(top.position() + 2).translated(b.cell(top.position()).width() * 3, 0);
    EXPECT_TRUE(marked(shown, afterText, b.background()).isEmpty());
}

} // namespace
