/*
 * Checks the conversion between the line ends of a file and the single LF used in the text box.
 * Reading reports the style it found, and writing takes that style back, because the box text no
 * longer shows it. A large text is also checked to be converted within its own buffer.
 */
#include "common/lineends.h"

#include <gtest/gtest.h>

namespace {

TEST(LineEnds, fileTextToBoxTextAndBackInTheFilesOwnStyle)
{
    struct Case
    {
        QString file;
        LineEnds style;
        QString box;
        QString written; // the box text written back unchanged
    } cases[] = {
        {"a\r\nb\r\n", LineEnds::CrLf, "a\nb\n", "a\r\nb\r\n"},
        {"a\nb\n", LineEnds::Lf, "a\nb\n", "a\nb\n"},
        {"a\r\nb\n", LineEnds::Mixed, "a\nb\n", "a\r\nb\r\n"},
        {"a\nb\r\n", LineEnds::Mixed, "a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", LineEnds::Mixed, "a\nb\n", "a\r\nb\r\n"},
        {"a\r\r\nb", LineEnds::Mixed, "a\n\nb", "a\r\n\r\nb\r\n"},
        {"abc", LineEnds::CrLf, "abc", "abc\r\n"},
        {"a\r\nb", LineEnds::CrLf, "a\nb", "a\r\nb\r\n"},
        {"a\nb", LineEnds::Lf, "a\nb", "a\nb\n"},
        {"", LineEnds::CrLf, "", "\r\n"},
        {"\r\n\r\n", LineEnds::CrLf, "\n\n", "\r\n\r\n"},
        {"\n", LineEnds::Lf, "\n", "\n"},
    };
    // A lone CR counts as a break of its own: "a\r\r\nb" holds a CR and then a CRLF, so the box
    // text has two breaks. A text without a break is taken as CRLF, which is why "abc" is written
    // as "abc\r\n".
    for (const Case &c : cases) {
        const std::string file = QString(c.file).replace("\r", "\\r").replace("\n", "\\n").toStdString();
        LineEnds found = LineEnds::CrLf;
        EXPECT_EQ(BoxTextFromFile(c.file, &found), c.box) << file;
        EXPECT_EQ(found, c.style) << file;
        EXPECT_EQ(DetectLineEnds(c.file), c.style) << file;
        EXPECT_EQ(FileTextFromBox(c.box, c.style), c.written) << file;
    }
}

TEST(LineEnds, aLargeTextIsConvertedWhereItLies)
{
    QString file;
    for (int i = 0; i < 1000; ++i)
        file += QStringLiteral("<TR><TD>行</TD></TR>\r\n");
    const QChar *before = file.constData();
    const QString box = BoxTextFromFile(std::move(file));
    // Equal addresses show that the moved string was changed in place and no second buffer was
    // made.
    EXPECT_EQ(box.constData(), before);
    EXPECT_EQ(box.count(u'\n'), 1000);
    EXPECT_FALSE(box.contains(u'\r'));
}

} // namespace
