/*
 * Sends hand-made mouse, drag and drop events to the source box's viewport and checks what the
 * window makes of them: the inserted text, the caret, the reported drop action and the questions
 * asked. Most tests build a DropFixture, prepare the box with setText or hoverBox, queue any
 * dialog answer, then drop and compare. Answers must be queued before the drop, because the
 * question comes up while the event is being handled. The last test sets up its own window, since
 * the fixture opens a document.
 */
#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "inkwell/commands.h"
#include "inkwell/shell/q2vmain.h"
#include "tests/support/testfolders.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The main window with a document open in a small site folder.
struct DropFixture
{
    // Members are built in this order and destroyed in reverse: app holds references to settings
    // and dialogs and window belongs to app, so neither may move above what it uses.
    TestProgramFolder program;
    TestFolder site;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    InkwellCommands app{settings, dialogs};
    Q2Vmain &window = app.window();
    // What the box answered while the data was dragged over it.
    Qt::DropAction dragAction = Qt::IgnoreAction;

    // Load comes before HtmFileOpen. The caret and drop mode are left as opening leaves them,
    // which one test relies on. No missing.png is written, so dropping that name stands for a file
    // that does not exist.
    DropFixture()
    {
        QDir(site.path()).mkpath("img");
        site.write("index.htm", "<html>");
        site.write("other.HTML", "<p>other</p>");
        site.write("img/photo.jpe", "x");
        site.write("song.mid", "x");
        window.Load();
        window.HtmFileOpen(site.file("index.htm"));
    }

    QPlainTextEdit *box() { return window.srcBox(); }

    // The mouse passes over the box with no button down: drops go to the drop handler.
    void hoverBox()
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(box()->viewport(), &move);
    }

    // Drags mime data over the box and drops it; answers the action the drop reported.
    Qt::DropAction drop(QMimeData *data)
    {
        // Both actions are offered so that the handler has to choose; a result of CopyAction then
        // shows a decision and not the lack of an alternative.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(5, 5), offered, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box()->viewport(), &enter);
        // An event carries a drop action even when nobody accepted it, so acceptance is checked
        // first and a refusal is recorded as IgnoreAction.
        dragAction = enter.isAccepted() ? enter.dropAction() : Qt::IgnoreAction;
        // The drop is sent even if the drag was refused, which a real drag would not do. This way
        // the drop handler's own refusal is tested too.
        QDropEvent event(QPointF(5, 5), offered, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box()->viewport(), &event);
        QCoreApplication::processEvents();
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    // Names are relative to the site folder. The mime data lives on this stack frame, which is
    // enough because drop() sends its events synchronously.
    Qt::DropAction dropFiles(const QStringList &names)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &name : names)
            urls << QUrl::fromLocalFile(site.file(name));
        data.setUrls(urls);
        return drop(&data);
    }

    // Positions count characters from 0. With to left at -1 there is only a caret at from;
    // otherwise from becomes the anchor and to the caret end of a selection. The hover comes last
    // so that the next drop finds the drop mode already set.
    void setText(const QString &text, int from, int to = -1)
    {
        box()->setPlainText(text);
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to < 0 ? from : to, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
        hoverBox();
    }
};

// One fixture serves all cases, each replacing the whole text. Outside a tag a drop inserts an
// element, and a selection is replaced by it. At 9 in <IMG SRC=> the caret stands between = and >,
// so just the quoted path goes in. Of two files the first alone is used, and a missing file
// changes nothing.
TEST(Drops, filesBecomeElementsAtTheCaret)
{
    struct Case
    {
        QStringList files;
        // Set just for HTML files, where Yes means make a link; the other kinds go in without a
        // question.
        std::optional<Dialogs::Answer> answer;
        QString text;
        int from, to;
        QString expectedText;
    } cases[] = {
        {{"other.HTML"}, Dialogs::Answer::Yes, "ab", 1, 1, "a<A HREF=\"./other.HTML\">*</A>b"},
        {{"img/photo.jpe"}, {}, "ab", 2, 2, "ab<IMG SRC=\"./img/photo.jpe\" ALT=\"photo.jpe\">"},
        {{"song.mid"}, {}, "", 0, 0, "<EMBED SRC=\"./song.mid\" LOOP=\"infinite\" > "},
        {{"img/photo.jpe"}, {}, "<IMG SRC=>", 9, 9, "<IMG SRC=\"./img/photo.jpe\">"},
        {{"other.HTML"}, Dialogs::Answer::Yes, "<A HREF= >", 8, 8, "<A HREF=\"./other.HTML\" >"},
        {{"song.mid", "img/photo.jpe"}, {}, "", 0, 0, "<EMBED SRC=\"./song.mid\" LOOP=\"infinite\" > "},
        {{"song.mid"}, {}, "a[sel]b", 1, 6, "a<EMBED SRC=\"./song.mid\" LOOP=\"infinite\" > b"},
        {{"missing.png"}, {}, "ab", 1, 1, "ab"},
    };
    DropFixture f;
    for (const Case &c : cases) {
        f.setText(c.text, c.from, c.to);
        if (c.answer)
            f.dialogs.push(*c.answer);
        f.dropFiles(c.files);
        EXPECT_EQ(f.box()->toPlainText(), c.expectedText) << c.files.join(' ').toStdString();
        // Nothing left in the queue proves that the link question was really asked where an answer
        // was supplied.
        EXPECT_EQ(f.dialogs.pending(), 0);
        // The caret ends after the inserted text.
        const int end = c.expectedText.size() - (c.text.size() - c.to);
        // Text behind the replaced range keeps its length, so the caret is counted back from the
        // end. For a[sel]b, 7 - 6 = 1 character follows the selection, and the 44 characters
        // expected put the caret at 43. For the missing file 2 - (2 - 1) = 1, where it was.
        EXPECT_EQ(f.box()->textCursor().position(), end) << c.files.join(' ').toStdString();
        EXPECT_FALSE(f.box()->textCursor().hasSelection());
    }
    EXPECT_TRUE(f.window.EditFrg());
    // Linking to other.HTML must not have opened it, so the path is still the first document's.
    EXPECT_EQ(f.window.documentPath(), f.site.file("index.htm"));
}

TEST(Drops, aFileDraggedStraightOntoTheBox_isTakenWithoutHoveringFirst)
{
    DropFixture f;
    // Guards the premise of this test: no mouse move has reached the box, so the drop mode cannot
    // be what lets the file in.
    ASSERT_EQ(f.window.dropMode(), Q2Vmain::DropMode::None);
    EXPECT_EQ(f.dropFiles({"img/photo.jpe"}), Qt::CopyAction);
    EXPECT_EQ(f.dragAction, Qt::CopyAction);
    EXPECT_EQ(f.box()->toPlainText(), "<IMG SRC=\"./img/photo.jpe\" ALT=\"photo.jpe\"><html>");
    // Dragged text still follows the drop mode: refused.
    QMimeData text;
    text.setText("moved");
    EXPECT_EQ(f.drop(&text), Qt::IgnoreAction);
    EXPECT_FALSE(f.box()->toPlainText().contains("moved"));
}

TEST(Drops, htmlFile_asksAndOpensItOnNo)
{
    DropFixture f;
    // Hovering without setText leaves the loaded text unedited, so the complete message list below
    // can hold the link question alone.
    f.hoverBox();
    f.dialogs.push(Dialogs::Answer::No);
    f.dropFiles({"other.HTML"});
    EXPECT_EQ(f.dialogs.messages, QStringList{"CreateLink ?"});
    EXPECT_EQ(f.dialogs.titles, QStringList{"CreateLink or FileOpen"});
    EXPECT_EQ(f.window.documentPath(), f.site.file("other.HTML"));
    EXPECT_EQ(f.box()->toPlainText(), "<p>other</p>");
}

// The source offers a move as well. Answering IgnoreAction tells it that nothing was taken, so it
// has no reason to delete the dragged words.
TEST(Drops, textIsRefusedAndLeftWithItsSource)
{
    DropFixture f;
    f.setText("ab", 1);
    QMimeData data;
    data.setText("dragged words");
    EXPECT_EQ(f.drop(&data), Qt::IgnoreAction);
    EXPECT_EQ(f.dragAction, Qt::IgnoreAction);
    EXPECT_EQ(f.box()->toPlainText(), "ab");
}

// File managers often supply the paths as text beside the URLs. The URLs must win, or this drop
// would be refused like plain dragged text.
TEST(Drops, filesOfferedWithTheirPathsAsText_stillCountAsFiles)
{
    DropFixture f;
    f.setText("", 0);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(f.site.file("song.mid"))});
    data.setText(QUrl::fromLocalFile(f.site.file("song.mid")).toString());
    // Offered copy or move, a file is only ever copied: the file manager keeps it.
    EXPECT_EQ(f.drop(&data), Qt::CopyAction);
    EXPECT_EQ(f.dragAction, Qt::CopyAction);
    EXPECT_EQ(f.box()->toPlainText(), "<EMBED SRC=\"./song.mid\" LOOP=\"infinite\" > ");
}

TEST(Drops, withoutAnOpenDocument_nothingIsInserted)
{
    TestProgramFolder program;
    TestFolder site;
    site.write("song.mid", "x");
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    InkwellCommands app(settings, dialogs);
    Q2Vmain &window = app.window();
    window.Load();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window.srcBox()->viewport(), &move);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(site.file("song.mid"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.srcBox()->viewport(), &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.srcBox()->viewport(), &event);
    QCoreApplication::processEvents();
    // The box shows this notice while no document is open. It must survive the drop unchanged, and
    // no dialog may appear.
    EXPECT_EQ(window.srcBox()->toPlainText(), "Open Html File\n");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
