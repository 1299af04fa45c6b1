#include "inkwell/html/halfwidthkana.h"

#include <gtest/gtest.h>

namespace {

TEST(HalfWidthKana, everyKanaAndMarkHasItsFullWidthForm_voicedOnesJoined)
{
    const struct
    {
        QString input;
        QString expected;
    } cases[] = {
        {"ｶﾀｶﾅ", "カタカナ"},
        {"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", "ガギグゲゴザジズゼゾダヂヅデド"},
        {"ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "バビブベボパピプペポ"},
        {"ｳﾞｧｲｵﾘﾝ", "ヴァイオリン"},
        {"｡｢｣､･ｰ", "。「」、・ー"},
        {"ｦｧｨｩｪｫｬｭｮｯﾝ", "ヲァィゥェォャュョッン"},
        {"ﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜ", "マミムメモヤユヨラリルレロワ"},
        // A mark that makes no character with the kana before it stands alone.
        {"ﾞﾟ", "゛゜"},
        {"ｱﾞ ｶﾟ ﾜﾞ ｦﾞ", "ア゛ カ゜ ワ゛ ヲ゛"},
        {"ﾃﾞｰﾀ 123 ABC かな カナ", "データ 123 ABC かな カナ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FullWidthKatakana(c.input).toStdString(), c.expected.toStdString())
            << c.input.toStdString();
}

TEST(HalfWidthKana, convertsTextAndValuesInTheRange_neverMarkupCommentsOrScripts)
{
    const struct
    {
        QString input;
        qsizetype from;
        qsizetype to;
        QString expected;
        qsizetype changed;
    } cases[] = {
        {"<a title=ｶﾅ>ｶﾞｲﾄﾞ<!--ｶﾅ-->", 0, 25, "<a title=カナ>ガイド<!--ｶﾅ-->", 7},
        {"<img alt=\"ｶﾒﾗ\" title='ﾃﾞｼﾞｶﾒ'>", 0, 30, "<img alt=\"カメラ\" title='デジカメ'>", 9},
        {"<script>re = /[ｦ-ﾟ]/;</script>ｶﾅ", 0, 32, "<script>re = /[ｦ-ﾟ]/;</script>カナ", 2},
        {"<style>p:after{content:\"ｶ\"}</style>", 0, 36, "<style>p:after{content:\"ｶ\"}</style>", 0},
        // Only the range, which grows to keep a kana with its mark.
        {"ｱｲｳ", 1, 2, "ｱイｳ", 1},
        {"ｶﾞｶﾞ", 0, 1, "ガｶﾞ", 2},
        {"ｶﾞｶﾞ", 1, 2, "ガｶﾞ", 2},
        {"ｱﾞｱ", 1, 3, "ｱ゛ア", 2},
        // A range that starts inside a comment knows it.
        {"<!--ｱ\nｲ-->ｳ", 6, 11, "<!--ｱ\nｲ-->ウ", 1},
    };
    for (const auto &c : cases) {
        const QList<TextEdit> edits = HalfWidthKatakanaEdits(c.input, c.from, c.to);
        EXPECT_EQ(ApplyTextEdits(c.input, edits).toStdString(), c.expected.toStdString())
            << c.input.toStdString();
        EXPECT_EQ(ReplacedCharacters(edits), c.changed) << c.input.toStdString();
    }
}

TEST(TextEdits, positionsMoveByTheLengthChangesBeforeThem)
{
    // "xｶﾞyｲz" -> "xガyイz": the first run shrinks by one.
    const QList<TextEdit> edits = {{1, 2, "ガ"}, {4, 1, "イ"}};
    EXPECT_EQ(ApplyTextEdits(u"xｶﾞyｲz", edits), "xガyイz");
    const qsizetype expected[] = {0, 1, 2, 2, 3, 4, 5};
    for (qsizetype position = 0; position < 7; ++position)
        EXPECT_EQ(MapThroughEdits(edits, position), expected[position]) << position;

    // The converter's edits are a kana (with its mark) each, so a place between two kana stays
    // between them.
    const QList<TextEdit> kana = HalfWidthKatakanaEdits(u"ﾊﾟﾝ", 0, 3);
    EXPECT_EQ(kana, (QList<TextEdit>{{0, 2, "パ"}, {2, 1, "ン"}}));
    EXPECT_EQ(MapThroughEdits(kana, 2), 1);
}

} // namespace
