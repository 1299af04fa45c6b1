#include "inkwell/ruby/rubyform.h"
#include "inkwell/ruby/scriptrunanalyser.h"
#include "tests/support/fixedreadinganalyser.h"
#include "tests/support/testfolders.h"
#include "tests/support/testsourceeditor.h"
#include "tests/support/unnamedcontrols.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Failures show the texts.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kSentence = QStringLiteral("日本語の漢字を読む");

// Words and readings as a dictionary gives them for the sentences of these tests.
FixedReadingAnalyser dictionary()
{
    return FixedReadingAnalyser({{"日本語", "ニホンゴ"},
                                 {"の", "ノ"},
                                 {"漢字", "カンジ"},
                                 {"を", "ヲ"},
                                 {"読む", "ヨム"},
                                 {"お茶", "オチャ"}},
                                {{"漢", {"カン"}}, {"字", {"ジ"}}});
}

// Types text where the focus is, as a key that produces it (an input method's commit would
// arrive the same way in a line edit).
void type(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Presses a key where the focus is and lets what it queued run (a table commits an edit so).
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QTest::keyClick(target, k, modifiers);
    QCoreApplication::processEvents();
}

// The ruby dialog over a box of its own, as the program opens it: made anew each time, over the
// box's selection.
struct RubyFormTest : ::testing::Test
{
    TestProgramFolder program;
    // The analysers outlive the editor, whose window takes the dialog with it.
    FixedReadingAnalyser analyser = dictionary();
    ScriptRunAnalyser none{kNoAnalyserDictionary};
    TestSourceEditor editor;
    QPointer<RubyForm> form;

    void SetUp() override {}

    // Puts text into the box and selects from..to.
    void select(const QString &text, int from, int to)
    {
        editor.setText(text);
        QTextCursor cursor = editor.srcBox()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor.srcBox()->setTextCursor(cursor);
    }

    RubyForm *open(ReadingAnalyser &with)
    {
        form = new RubyForm(editor, with);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
    RubyForm *open() { return open(analyser); }

    // Tab until target has the focus; false when it never gets it.
    static bool tabTo(QWidget *target)
    {
        for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i)
            key(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }

    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < form->wordTable()->rowCount(); ++row)
            texts << form->wordTable()->item(row, c)->text();
        return texts;
    }

    void pressOk()
    {
        ASSERT_TRUE(tabTo(form->findChild<QPushButton *>("OK")));
        key(Qt::Key_Space);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(RubyFormTest, aSelectedSentence_getsItsKanjiWordsReadings_okWritesThemAsOneUndoStep)
{
    select("<p>" + kSentence + "</p>", 3, 3 + kSentence.size());
    open();
    EXPECT_EQ(form->windowTitle(), "ルビ");
    EXPECT_EQ(form->textBox()->toPlainText(), kSentence);
    EXPECT_TRUE(form->note()->isHidden());
    EXPECT_EQ(column(0), QStringList({"日本語", "漢字", "読む"}));
    EXPECT_EQ(column(1), QStringList({"にほんご", "かんじ", "よむ"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(form->wordTable()->item(row, 0)->checkState(), Qt::Checked) << row;
    EXPECT_TRUE(form->jukugoButton()->isChecked());
    // The words are ready to check: the first reading has the focus.
    EXPECT_EQ(QApplication::focusWidget(), form->wordTable());
    EXPECT_EQ(form->wordTable()->currentColumn(), 1);

    // The document's tags are lower case, and so is the code.
    const QString code = "<ruby>日本語<rp>(</rp><rt>にほんご</rt><rp>)</rp></ruby>の"
                         "<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>を"
                         "<ruby>読<rp>(</rp><rt>よ</rt><rp>)</rp></ruby>む";
    EXPECT_EQ(form->codeBox()->toPlainText(), code);
    pressOk();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(editor.boxText(), "<p>" + code + "</p>");
    EXPECT_EQ(editor.changes, 1);

    QTest::keyClick(editor.srcBox(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.boxText(), "<p>" + kSentence + "</p>");
}

TEST_F(RubyFormTest, enterInTheListOfWords_insertsAsOkDoes)
{
    select(kSentence, 0, kSentence.size());
    open();
    ASSERT_EQ(QApplication::focusWidget(), form->wordTable());
    key(Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(editor.boxText().startsWith("<RUBY>日本語")) << editor.boxText().toStdString();
}

TEST_F(RubyFormTest, readingsAreEditedAndWordsLeftOutByKeys_editsSurviveChangesToTheText)
{
    select(kSentence, 0, kSentence.size());
    open();
    // F2 opens the first reading with its text selected; typing replaces it, Enter keeps it.
    key(Qt::Key_F2);
    type("やまとことば");
    key(Qt::Key_Return);
    EXPECT_EQ(column(1).value(0), "やまとことば");
    // The second word goes without ruby: its check is in the first column.
    key(Qt::Key_Down);
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    EXPECT_EQ(form->wordTable()->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->codeBox()->toPlainText(),
              "<RUBY>日本語<RP>(</RP><RT>やまとことば</RT><RP>)</RP></RUBY>の漢字を"
              "<RUBY>読<RP>(</RP><RT>よ</RT><RP>)</RP></RUBY>む");

    // More text: the words are cut again, what the user set stays with its words.
    ASSERT_TRUE(tabTo(form->textBox()));
    key(Qt::Key_End);
    type("お茶");
    EXPECT_EQ(column(0), QStringList({"日本語", "漢字", "読む", "お茶"}));
    EXPECT_EQ(column(1), QStringList({"やまとことば", "かんじ", "よむ", "おちゃ"}));
    EXPECT_EQ(form->wordTable()->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(
        form->codeBox()->toPlainText().endsWith("お<RUBY>茶<RP>(</RP><RT>ちゃ</RT><RP>)</RP></RUBY>"));
}

TEST_F(RubyFormTest, monoRuby_cutsTheWordsWhoseReadingSplitsAtTheKanji_andIsRemembered)
{
    select("<P>" + kSentence, 3, 3 + kSentence.size());
    open();
    EXPECT_EQ(column(2), QStringList({"", "漢(かん)字(じ)", ""}));
    // A mnemonic clicks its button as a click would, after a moment.
    key(Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->monoButton()->isChecked(); }));
    EXPECT_EQ(QApplication::focusWidget(), form->monoButton());
    EXPECT_EQ(
        form->codeBox()->toPlainText(),
        "<RUBY>日本語<RP>(</RP><RT>にほんご</RT><RP>)</RP></RUBY>の"
        "<RUBY>漢<RP>(</RP><RT>かん</RT><RP>)</RP></RUBY><RUBY>字<RP>(</RP><RT>じ</RT><RP>)</RP></RUBY>を"
        "<RUBY>読<RP>(</RP><RT>よ</RT><RP>)</RP></RUBY>む");
    // An edited reading that no longer splits takes one ruby over the word.
    ASSERT_TRUE(tabTo(form->wordTable()));
    key(Qt::Key_Down);
    key(Qt::Key_F2);
    type("おとこ");
    key(Qt::Key_Return);
    EXPECT_EQ(column(2), QStringList({"", "", ""}));
    EXPECT_TRUE(form->codeBox()->toPlainText().contains("<RUBY>漢字<RP>(</RP><RT>おとこ</RT>"));

    key(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(editor.boxText(), "<P>" + kSentence);
    EXPECT_EQ(editor.changes, 0);
    EXPECT_EQ(editor.store.value("RubyForm", "Style", ""), "1");
    open();
    EXPECT_TRUE(form->monoButton()->isChecked());
}

TEST_F(RubyFormTest, nothingSelected_theTextIsTypedIntoTheDialog_andGoesInAtTheCaret)
{
    select("<P>a</P>", 3, 3);
    open();
    EXPECT_EQ(form->wordTable()->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->textBox());
    type("漢字");
    EXPECT_EQ(column(1), QStringList({"かんじ"}));
    pressOk();
    EXPECT_EQ(editor.boxText(), "<P><RUBY>漢字<RP>(</RP><RT>かんじ</RT><RP>)</RP></RUBY>a</P>");
}

TEST_F(RubyFormTest, markupInTheSelectionIsKeptAndGetsNoRuby)
{
    const QString text = "<b title=\"漢字\">お茶</b>";
    select(text, 0, text.size());
    open();
    EXPECT_EQ(column(0), QStringList({"お茶"}));
    pressOk();
    EXPECT_EQ(editor.boxText(), "<b title=\"漢字\">お<ruby>茶<rp>(</rp><rt>ちゃ</rt><rp>)</rp></ruby></b>");
}

TEST_F(RubyFormTest, withoutADictionary_theNoteSaysWhy_andTypedReadingsWork)
{
    select(kSentence, 0, kSentence.size());
    open(none);
    EXPECT_FALSE(form->note()->isHidden());
    EXPECT_EQ(form->note()->text(), kNoAnalyserDictionary);
    EXPECT_EQ(column(0), QStringList({"日本語", "漢字", "読"}));
    EXPECT_EQ(column(1), QStringList({"", "", ""}));
    EXPECT_EQ(form->codeBox()->toPlainText(), kSentence);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    type("よ");
    key(Qt::Key_Return);
    // Typing on a reading starts editing it; no tags around: upper case, as ever.
    EXPECT_EQ(form->codeBox()->toPlainText(),
              "日本語の漢字を<RUBY>読<RP>(</RP><RT>よ</RT><RP>)</RP></RUBY>む");
}

TEST_F(RubyFormTest, everyControlHasAName)
{
    select(kSentence, 0, kSentence.size());
    open();
    EXPECT_EQ(UnnamedControls(form), QStringList());
    EXPECT_EQ(form->findChild<QGroupBox *>()->title(), "ルビの付け方");
}

} // namespace
