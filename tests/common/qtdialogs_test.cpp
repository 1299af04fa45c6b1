/*
 * Opens the real file dialog over a prepared folder and checks what it shows and which size it
 * keeps. Since openFileName does not return until the dialog closes, open() queues a timer first;
 * that callback finds the dialog, waits for its list, runs the test's checks and presses Esc. The
 * size travels from the dialog into the settings store, and from there into a second QtDialogs
 * that stands for a later run.
 */
#include "common/settingsstore.h"
#include "common/widgets/japaneseui.h"
#include "common/widgets/placement.h"
#include "common/widgets/qtdialogs.h"
#include "tests/support/testfolders.h"
#include "tests/support/memorysettingsstore.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the open dialog showed the user.
struct Seen
{
    QStringList names;
    QSize size;
};

// The open dialog as Inkwell's users meet it: in Japanese, over a folder with documents, the
// editor's own working copy and backup, and a subfolder.
struct OpenDialogTest : ::testing::Test
{
    TestFolder folder;
    MemorySettingsStore settings;
    // Declared after settings, whose address it is given, so that it is destroyed first and the
    // store outlives it.
    QtDialogs dialogs;

    OpenDialogTest()
    {
        // A static initialiser runs once in the process, so the Japanese interface is installed
        // for the first test and not again for the later ones.
        static const bool japanese = [] {
            InstallJapaneseUi(*qApp);
            return true;
        }();
        Q_UNUSED(japanese);
        folder.write("page.htm", "<p>a</p>");
        // The long name and the differing sizes give the columns something wide to hold, which the
        // checks for cut-off text depend on.
        folder.write("a-long-name-of-a-page-about-reading.htm", QByteArray(3000, 'x'));
        folder.write("notes.html", QByteArray(150000, 'y'));
        folder.write("mokatmppage.htm", "<p>a</p>");
        folder.write("BkMOKApage.htm", "<p>a</p>");
        QDir(folder.path()).mkdir("images");
        dialogs.setSettings(&settings);
        dialogs.setHiddenNamePrefixes({"mokatmp", "BkMOKA"});
    }

    // Opens the dialog on the folder through by (the test's own dialogs unless said), runs look
    // once its files are listed and the dialog has settled, then presses Esc in it.
    QString open(const std::function<void(QFileDialog &, QTreeView &)> &look) { return open(dialogs, look); }
    QString open(QtDialogs &by, const std::function<void(QFileDialog &, QTreeView &)> &look)
    {
        bool looked = false;
        // Queued before openFileName is called and run by the dialog's own event loop. The locals
        // captured by reference are still alive then, because the call below has not returned.
        QTimer::singleShot(0, [&] {
            QFileDialog *dialog = nullptr;
            // Up to 500 waits of 10 ms, about five seconds, for the dialog to become the active
            // modal window.
            for (int i = 0; i < 500 && !dialog; ++i) {
                dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    QTest::qWait(10);
            }
            EXPECT_TRUE(dialog) << "no file dialog came up";
            if (!dialog)
                return;
            auto *view = dialog->findChild<QTreeView *>("treeView");
            EXPECT_TRUE(view);
            if (view) {
                // The files come in the background; wait until the types and dates are there too.
                for (int i = 0; i < 500 && !listed(*view); ++i)
                    QTest::qWait(10);
                QTest::qWait(100);
                look(*dialog, *view);
                looked = true;
            }
            // Pressed even when the tree view was not found, since openFileName would otherwise go
            // on waiting.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        const QString chosen = by.openFileName(folder.path(), "Htm|*.htm;*.html");
        EXPECT_TRUE(looked);
        return chosen;
    }

    static bool listed(const QTreeView &view)
    {
        const QAbstractItemModel *model = view.model();
        const QModelIndex root = view.rootIndex();
        // Four rows are the three documents and the images folder, with the editor's own two files
        // hidden. Fewer means that the listing is still coming in.
        if (model->rowCount(root) < 4)
            return false;
        for (int row = 0; row < model->rowCount(root); ++row) {
            // Column 3 holds the date. A row can be there before its details are, so one empty
            // date means waiting on.
            if (model->index(row, 3, root).data().toString().isEmpty())
                return false;
        }
        return true;
    }

    static QStringList names(const QTreeView &view)
    {
        QStringList names;
        const QModelIndex root = view.rootIndex();
        for (int row = 0; row < view.model()->rowCount(root); ++row)
            names << view.model()->index(row, 0, root).data().toString();
        // Sorted so that the comparison does not depend on the order in which the dialog lists
        // folders and files.
        names.sort();
        return names;
    }
};

TEST_F(OpenDialogTest, opensWithNameSizeTypeAndDateWhole_withoutTheEditorsOwnFiles)
{
    open([](QFileDialog &dialog, QTreeView &view) {
        EXPECT_EQ(names(view), QStringList({"a-long-name-of-a-page-about-reading.htm", "images", "notes.html",
                                            "page.htm"}));
        EXPECT_EQ(dialog.viewMode(), QFileDialog::Detail);
        EXPECT_TRUE(view.isVisible());
        QHeaderView *header = view.header();
        // A failed ASSERT leaves this lambda only. Control goes back to open(), which still
        // presses Esc and closes the dialog.
        ASSERT_GE(header->count(), 4);
        const QModelIndex root = view.rootIndex();
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(column);
            EXPECT_FALSE(header->isSectionHidden(column));
            // A section narrower than its hint would cut the heading. The same comparison is made
            // below for each cell.
            EXPECT_LE(header->sectionSizeHint(column), header->sectionSize(column))
                << header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
            for (int row = 0; row < view.model()->rowCount(root); ++row) {
                const QModelIndex index = view.model()->index(row, column, root);
                const QRect rect = view.visualRect(index);
                EXPECT_LE(view.sizeHintForIndex(index).width(), rect.width())
                    << index.data().toString().toStdString();
                EXPECT_GE(rect.left(), 0);
                // QRect::right() is the last pixel inside the rectangle, so in a viewport 400 wide
                // the greatest allowed value is 399.
                EXPECT_LE(rect.right(), view.viewport()->width() - 1)
                    << index.data().toString().toStdString();
            }
        }
    });
}

TEST_F(OpenDialogTest, showsJapaneseKindsDatesAndSizes_andTheNameTakesTheFreeWidth)
{
    open([](QFileDialog &, QTreeView &view) {
        const QAbstractItemModel *model = view.model();
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "名前");
        EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "更新日時");
        const QModelIndex root = view.rootIndex();
        static const QRegularExpression date("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$");
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QString name = model->index(row, 0, root).data().toString();
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(date.match(model->index(row, 3, root).data().toString()).hasMatch())
                << model->index(row, 3, root).data().toString().toStdString();
            if (name == "images")
                EXPECT_EQ(model->index(row, 2, root).data().toString(), "フォルダー");
            else
                EXPECT_FALSE(
                    model->index(row, 2, root).data().toString().contains("document", Qt::CaseInsensitive));
        }
        QHeaderView *header = view.header();
        // Equal lengths mean that the columns neither leave a gap at the right nor run past the
        // edge into scrolling.
        EXPECT_EQ(header->length(), view.viewport()->width());
    });
}

TEST_F(OpenDialogTest, keepsTheSizeTheUserGivesIt)
{
    QSize first;
    open([&first](QFileDialog &dialog, QTreeView &) { first = dialog.size(); });
    const QSize given = first + QSize(90, 70);
    // The dialog is resized and then left with Esc, so the size has to be stored on cancelling as
    // well as on choosing a file.
    open([&given](QFileDialog &dialog, QTreeView &) { dialog.resize(given); });
    // The store holds twips, not pixels. The expected numbers go through the same conversion and
    // rounding, so the test holds at any screen resolution.
    const double tpp = WindowTwipsPerPixel(nullptr);
    EXPECT_EQ(settings.value(kFileDialogSection, "width", ""),
              QString::number(RoundedTwips(given.width(), tpp)));
    EXPECT_EQ(settings.value(kFileDialogSection, "height", ""),
              QString::number(RoundedTwips(given.height(), tpp)));

    QSize again;
    open([&again](QFileDialog &dialog, QTreeView &) { again = dialog.size(); });
    EXPECT_EQ(again, given);

    // Another run of the program reads it from the settings.
    QtDialogs later;
    // This object shares nothing with dialogs but the store. It has no hidden prefixes set, so the
    // working copy and backup may be listed too, which listed() allows by asking for at least four
    // rows.
    later.setSettings(&settings);
    QSize restarted;
    EXPECT_EQ(open(later, [&restarted](QFileDialog &dialog, QTreeView &) { restarted = dialog.size(); }),
              QString());
    EXPECT_EQ(restarted, given);
}

} // namespace
