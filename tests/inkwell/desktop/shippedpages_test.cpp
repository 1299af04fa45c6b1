/*
 * Checks the HTML pages in the source tree's data folder, both as bytes and as text decoded from
 * code page 932. The first test guards encoding, line ends and completeness; the second looks in
 * the help page for the words that users meet in the program.
 */
#include "common/codec.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray shippedPage(const QString &name)
{
    // The folder comes from an environment variable. A file that cannot be opened gives an empty
    // array, which the first test rejects before looking any further.
    QFile file(qEnvironmentVariable("QUILL_SOURCE_DIR") + "/data/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ShippedPages, shiftJisWithMatchingCharsetAndCrLf)
{
    // Two of the names differ only in case, so the pages need a file system that tells them apart.
    for (const QString name : {"QPhelp.htm", "title.htm", "Title.htm"}) {
        const QByteArray bytes = shippedPage(name);
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        const QString text = DecodeCp932(bytes);
        // Decoding and encoding again must give the same bytes; a sequence that is not valid in
        // the code page would not survive the round trip.
        EXPECT_EQ(EncodeCp932(text), bytes) << name.toStdString();
        EXPECT_TRUE(text.contains("charset=Shift_JIS")) << name.toStdString();
        // Equal counts mean that no line feed stands without its carriage return: 10 line feeds
        // but 9 pairs would reveal one bare line feed.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << name.toStdString();
        EXPECT_TRUE(text.trimmed().endsWith("</html>")) << name.toStdString();
    }
    // Fails if one of the two pages was overwritten by the other.
    EXPECT_NE(shippedPage("title.htm"), shippedPage("Title.htm"));
}

TEST(ShippedPages, helpNamesEveryMenuCommandAndDictionaryFile)
{
    const QString help = DecodeCp932(shippedPage("QPhelp.htm"));
    // contains compares characters exactly, so half-width kana in this list do not match
    // full-width ones in the page. Renaming a command means changing the help page and this list
    // together.
    for (const char *words : {"開く(O)",
                              "新規",
                              "名前を付けて保存",
                              "終了",
                              "切り取り(T)",
                              "ｺﾋﾟｰ(C)",
                              "貼り付け(P)",
                              "すべて選択(A)",
                              "表の挿入",
                              "囲み文章（枠線）",
                              "RGBカラーコード",
                              "文字の装飾",
                              "縦書き",
                              "上下に並べる",
                              "左右に並べる",
                              "重ねて表示",
                              "色分け表示する",
                              "フォントサイズ",
                              "詳細設定",
                              "右クリックメニューに追加",
                              "NetScape",
                              "支援辞書の編集",
                              "入力支援モード",
                              "ヘルプ(H)",
                              "バージョン情報(M)",
                              "Tag1.dat",
                              "Tagprop1.dat",
                              "PrpValue1.dat",
                              "Template.dat",
                              "CreateLink ?",
                              "mokatmp",
                              "BkMOKA",
                              "F1",
                              "F7",
                              "Ctrl"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(words))) << words;
}

} // namespace
