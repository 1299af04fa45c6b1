#include "inkwell/editing/inputfixes.h"

#include "tests/support/testsourceeditor.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

const QString kTypedTag = QStringLiteral("＜ｐ　ｃｌａｓｓ＝＂ｎｏｔｅ＂＞本文＜／ｐ＞");

// A shown box with text, focused, as the user has it.
struct InputFixesTest : ::testing::Test
{
    TestSourceEditor editor;
    QPlainTextEdit *box = editor.srcBox();

    void SetUp() override
    {
        editor.owner()->show();
        box->setFocus();
    }

    void load(const QString &text)
    {
        editor.setText(text);
        box->document()->clearUndoRedoStacks();
    }

    // The caret to position, by keys from the start of the text.
    void caretTo(int position)
    {
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < position; ++i)
            QTest::keyClick(box, Qt::Key_Right);
    }

    // A half-width voiced mark goes with its kana for the arrow keys, so kana tests place the
    // caret directly.
    void select(int anchor, int position)
    {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }

    void undo() { QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); }

    int caret() const { return box->textCursor().position(); }
};

TEST_F(InputFixesTest, fixAsksWithTheCount_thenFixesInOneUndoStepAndKeepsTheCaret)
{
    load(kTypedTag);
    // Between "本" and "文": the edits before it keep their length.
    caretTo(17);
    editor.scripted.push(Dialogs::Answer::Yes);

    EXPECT_EQ(FixFullWidthMarkup(editor), 20);

    EXPECT_EQ(editor.scripted.messages, QStringList{"20 か所を修正します。"});
    EXPECT_EQ(editor.boxText(), "<p class=\"note\">本文</p>");
    EXPECT_EQ(caret(), 17);
    EXPECT_EQ(editor.changes, 1);

    undo();
    EXPECT_EQ(editor.boxText(), kTypedTag);
    EXPECT_FALSE(box->document()->isUndoAvailable());
}

TEST_F(InputFixesTest, fixAnsweredNoOrWithNothingToFix_leavesTheTextAlone)
{
    load(kTypedTag);
    editor.scripted.push(Dialogs::Answer::No);
    EXPECT_EQ(FixFullWidthMarkup(editor), 0);
    EXPECT_EQ(editor.boxText(), kTypedTag);
    EXPECT_EQ(editor.changes, 0);

    load("<p title=\"全角＝のまま\">「＜」は小なり<!-- ＜ここ＞ --></p>");
    EXPECT_EQ(FixFullWidthMarkup(editor), 0);
    // Only the first question: nothing to fix asks nothing.
    EXPECT_EQ(editor.scripted.messages.size(), 1);
    EXPECT_EQ(editor.notes, QStringList{kNoFullWidthMarkupNote});
    EXPECT_EQ(editor.changes, 0);
}

TEST_F(InputFixesTest, fixBeforeSave_asksNothingAndTellsTheCountInTheStatusLine)
{
    load("<p>一</p>\n＜ｂｒ＞\n<p>二</p>");
    EXPECT_EQ(FixFullWidthMarkupBeforeSave(editor), 4);
    EXPECT_TRUE(editor.scripted.messages.isEmpty());
    EXPECT_EQ(editor.boxText(), "<p>一</p>\n<br>\n<p>二</p>");
    EXPECT_EQ(editor.notes, QStringList{"タグ内の全角記号を 4 か所修正しました。"});

    EXPECT_EQ(FixFullWidthMarkupBeforeSave(editor), 0);
    EXPECT_EQ(editor.notes.size(), 1);
}

TEST_F(InputFixesTest, fixChangesOnlyTheFixedCharacters_notTheWholeText)
{
    // A place in an untouched line, held as the box holds its own positions: a whole-text
    // replace would lose it.
    load("＜ｂ＞太字＜／ｂ＞\n変わらない行\n＜ｉ＞斜体＜／ｉ＞");
    QTextCursor held(box->document());
    held.setPosition(12);
    EXPECT_EQ(FixFullWidthMarkupBeforeSave(editor), 14);
    EXPECT_EQ(editor.boxText(), "<b>太字</b>\n変わらない行\n<i>斜体</i>");
    EXPECT_EQ(held.position(), 12);
    EXPECT_EQ(held.block().text(), "変わらない行");
}

TEST_F(InputFixesTest, kanaInTheSelection_convertedAndStillSelected)
{
    load("ｶﾞｲﾄﾞ <b title=\"ﾃﾞｰﾀ\">ﾃﾞｰﾀ</b>");
    select(6, 26);
    ASSERT_EQ(box->textCursor().selectedText(), "<b title=\"ﾃﾞｰﾀ\">ﾃﾞｰﾀ");

    EXPECT_EQ(ConvertHalfWidthKatakana(editor), 8);

    EXPECT_EQ(editor.boxText(), "ｶﾞｲﾄﾞ <b title=\"データ\">データ</b>");
    EXPECT_EQ(editor.notes, QStringList{"半角カナ 8 文字を全角にしました。"});
    EXPECT_EQ(box->textCursor().selectedText(), "<b title=\"データ\">データ");

    undo();
    EXPECT_EQ(editor.boxText(), "ｶﾞｲﾄﾞ <b title=\"ﾃﾞｰﾀ\">ﾃﾞｰﾀ</b>");
    EXPECT_FALSE(box->document()->isUndoAvailable());
}

TEST_F(InputFixesTest, kanaWithNothingSelected_convertsTheWholeTextAndMovesTheCaretByTheChange)
{
    load("ｶﾞｲﾄﾞ<!--ｶﾅ-->\nﾊﾟﾝ");
    // Before "ﾝ": "ｶﾞ", "ﾄﾞ" and "ﾊﾟ" each become one character.
    select(17, 17);
    EXPECT_EQ(ConvertHalfWidthKatakana(editor), 8);
    EXPECT_EQ(editor.boxText(), "ガイド<!--ｶﾅ-->\nパン");
    EXPECT_EQ(caret(), 14);

    EXPECT_EQ(ConvertHalfWidthKatakana(editor), 0);
    EXPECT_EQ(editor.notes.last(), kNoHalfWidthKanaNote);
}

} // namespace
