#include "common/dialogs.h"
#include "inkwell/shell/drophandler.h"
#include "tests/support/testfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The tag the caret stands in, as the source box's key handling finds it (enough for drops).
QString tagBefore(const QString &text)
{
    const qsizetype open = text.lastIndexOf(u'<');
    if (open < 0 || text.lastIndexOf(u'>') > open)
        return {};
    return text.mid(open + 1).section(u' ', 0, 0);
}

struct DropFixture
{
    TestFolder site;
    ScriptedDialogs dialogs;
    QPlainTextEdit box;
    SrcBoxDropMode mode = SrcBoxDropMode::Manual;
    QStringList opened;
    DropHandler *handler;

    DropFixture()
    {
        QDir(site.path()).mkpath("img");
        site.write("index.htm", "<html>");
        site.write("mokatmpindex.htm", "<html>");
        site.write("other.HTML", "<html>");
        site.write("img/photo.jpe", "x");
        site.write("song.mid", "x");
        handler = new DropHandler(&box, dialogs,
                                  {[this] { return mode; }, [this] { return site.file("mokatmpindex.htm"); },
                                   [this](const QString &path) { opened << path; }, tagBefore});
    }

    // Drags mime data over the box's viewport and drops it; answers the action the drop reported.
    Qt::DropAction drop(QMimeData *data, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
    {
        QDragEnterEvent enter(QPoint(5, 5), offered, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box.viewport(), &enter);
        QDropEvent event(QPointF(5, 5), offered, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box.viewport(), &event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    Qt::DropAction dropFiles(const QStringList &names)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &name : names)
            urls << QUrl::fromLocalFile(site.file(name));
        data.setUrls(urls);
        return drop(&data);
    }

    void setText(const QString &text, int caret)
    {
        box.setPlainText(text);
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(caret);
        box.setTextCursor(cursor);
    }
};

TEST(DropHandler, filesBecomeElementsAtTheCaret)
{
    struct Case {
        QStringList files;
        std::optional<Dialogs::Answer> answer;
        QString text;
        int caret;
        QString expectedText;
    } cases[] = {
        {{"other.HTML"}, Dialogs::Answer::Yes, "ab", 1, "a<A HREF=\"./other.HTML\">*</A>b"},
        {{"img/photo.jpe"}, {}, "ab", 2, "ab<IMG SRC=\"./img/photo.jpe\" ALT=\"photo.jpe\">"},
        {{"song.mid"}, {}, "", 0, "<EMBED SRC=\"./song.mid\" LOOP=\"infinite\" > "},
        {{"img/photo.jpe"}, {}, "<IMG SRC=>", 9, "<IMG SRC=\"./img/photo.jpe\">"},
        {{"other.HTML"}, Dialogs::Answer::Yes, "<A HREF= >", 8, "<A HREF=\"./other.HTML\" >"},
        {{"song.mid", "img/photo.jpe"}, {}, "", 0, "<EMBED SRC=\"./song.mid\" LOOP=\"infinite\" > "},
        {{"missing.png"}, {}, "ab", 1, "ab"},
    };
    for (const Case &c : cases) {
        DropFixture f;
        f.setText(c.text, c.caret);
        if (c.answer)
            f.dialogs.push(*c.answer);
        f.dropFiles(c.files);
        EXPECT_EQ(f.box.toPlainText(), c.expectedText) << c.files.join(' ').toStdString();
        EXPECT_EQ(f.dialogs.pending(), 0);
        EXPECT_TRUE(f.opened.isEmpty());
    }
}

TEST(DropHandler, htmlFile_asksAndOpensOnNo)
{
    DropFixture f;
    f.setText("keep", 2);
    f.dialogs.push(Dialogs::Answer::No);
    f.dropFiles({"other.HTML"});
    EXPECT_EQ(f.dialogs.messages, QStringList{"CreateLink ?"});
    EXPECT_EQ(f.dialogs.titles, QStringList{"CreateLink or FileOpen"});
    EXPECT_EQ(f.opened, QStringList{f.site.file("other.HTML")});
    EXPECT_EQ(f.box.toPlainText(), "keep");
}

TEST(DropHandler, selectionIsReplaced_caretEndsAfterTheInsertion)
{
    DropFixture f;
    f.box.setPlainText("a[sel]b");
    QTextCursor cursor = f.box.textCursor();
    cursor.setPosition(1);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    f.box.setTextCursor(cursor);
    f.dropFiles({"song.mid"});
    EXPECT_EQ(f.box.toPlainText(), "a<EMBED SRC=\"./song.mid\" LOOP=\"infinite\" > b");
    EXPECT_EQ(f.box.textCursor().position(), f.box.toPlainText().size() - 1);
}

TEST(DropHandler, textIsRefusedAndLeftWithItsSource)
{
    DropFixture f;
    f.setText("ab", 1);
    QMimeData data;
    data.setText("dragged words");
    EXPECT_EQ(f.drop(&data), Qt::IgnoreAction);
    EXPECT_EQ(f.box.toPlainText(), "ab");
}

TEST(DropHandler, filesOfferedWithTheirPathsAsText_stillCountAsFiles)
{
    DropFixture f;
    f.setText("", 0);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(f.site.file("song.mid"))});
    data.setText(QUrl::fromLocalFile(f.site.file("song.mid")).toString());
    EXPECT_EQ(f.drop(&data), Qt::CopyAction);
    EXPECT_EQ(f.box.toPlainText(), "<EMBED SRC=\"./song.mid\" LOOP=\"infinite\" > ");
}

TEST(DropHandler, modeNoneOrNoDocument_insertsNothing)
{
    DropFixture f;
    f.mode = SrcBoxDropMode::None;
    f.setText("ab", 1);
    EXPECT_EQ(f.dropFiles({"song.mid"}), Qt::IgnoreAction);
    EXPECT_EQ(f.box.toPlainText(), "ab");

    QPlainTextEdit box;
    ScriptedDialogs dialogs;
    new DropHandler(&box, dialogs, {{}, [] { return QString(); }, {}, tagBefore});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(f.site.file("song.mid"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box.viewport(), &event);
    EXPECT_EQ(box.toPlainText(), "");
}

} // namespace
