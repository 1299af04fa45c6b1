#pragma once

// Pages whose element trees the tests know: what the program's own generators write, the shipped
// pages, and the markup a hand-written page gets wrong, each where the parser repairs it.

#include "common/codec.h"
#include "inkwell/generators/fontcode.h"
#include "inkwell/generators/tablecode.h"
#include "inkwell/generators/verticalcode.h"
#include "inkwell/generators/wakucode.h"

#include <QFile>
#include <QList>
#include <QString>

struct SamplePage
{
    const char *name;
    QString text;
};

// A page of the shipped data or samples folder, decoded as the editor decodes it.
inline QString ShippedPage(const QString &relativePath)
{
    QFile file(qEnvironmentVariable("QUILL_SOURCE_DIR") + "/" + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return DecodeText(file.readAll()).text;
}

// A Shift_JIS page as the template starts one, around body.
inline QString GeneratedPage(const QString &body)
{
    return QStringLiteral("<html>\n<head>\n   <meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=Shift_JIS\">\n   <title>生成</title>\n</head>\n<body>\n") +
           body + QStringLiteral("\n</body>\n</html>\n");
}

// The generators' code with the line breaks the box holds.
inline QString InBox(QString code)
{
    return code.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

inline QList<SamplePage> GeneratedPages()
{
    TableOptions table;
    table.rows = QStringLiteral("3");
    table.cols = QStringLiteral("2");
    TableOptions plainTable = table;
    plainTable.center = false;
    plainTable.dummyText = false;
    FontOptions font;
    font.sizeOn = true;
    font.colorOn = true;
    font.bold = true;
    const FontTags tags = MakeFontTags(font);
    VerticalOptions vertical;
    vertical.sizeOn = true;
    vertical.faceOn = true;
    vertical.alignOn = true;
    return {
        {"table", GeneratedPage(InBox(MakeTableCode(table)))},
        {"plain table", GeneratedPage(InBox(MakeTableCode(plainTable)))},
        {"font", GeneratedPage("<P>" + tags.opening + "強調した文" + tags.closing + "のあと</P>")},
        {"vertical",
         GeneratedPage(InBox(MakeVerticalCode(QStringLiteral("縦書きの、\r\n文です。"), vertical)))},
        {"frame", GeneratedPage(InBox(MakeFrameCode(FrameOptions())))},
    };
}

inline QList<SamplePage> ShippedPages()
{
    return {
        {"sample", ShippedPage(QStringLiteral("samples/sample.htm"))},
        {"template", ShippedPage(QStringLiteral("data/Template.dat"))},
        {"help", ShippedPage(QStringLiteral("data/QPhelp.htm"))},
        {"title", ShippedPage(QStringLiteral("data/Title.htm"))},
    };
}

// Markup the parser repairs: where the browser puts each element is the point of each page.
inline QList<SamplePage> RepairedPages()
{
    return {
        {"no html, head or body", QStringLiteral("<title>t</title>hello<p>x")},
        {"rows without tbody, cells unclosed",
         QStringLiteral("<TABLE><TR><TD>a<TD>b<TR><TD>c</TABLE><P>after")},
        {"FONT across paragraphs", QStringLiteral("<CENTER><FONT SIZE=+1><P>a<P>b</FONT>c</CENTER><P>d")},
        {"FONT between rows", QStringLiteral("<TABLE><FONT COLOR=red><TR><TD>x</TD></TR></FONT></TABLE>")},
        {"misnested bold", QStringLiteral("<p><b>1<i>2</b>3</i>4</p>")},
        {"noscript in head", QStringLiteral("<html><head><noscript><img src=x>no script</noscript>"
                                            "<title>t</title></head><body><p>x<noscript><p>y</noscript>z")},
        {"template", QStringLiteral("<template><p>t</template><div><template><b>u</b></template>v</div>")},
        {"lists and paragraphs unclosed",
         QStringLiteral("<ul><li>a<li>b<ul><li>c</ul></ul><p>p1<p>p2<div>d</div>")},
        {"custom and foreign", QStringLiteral("<my-el>q</my-el><svg><foreignObject><p>z</p></foreignObject>"
                                              "<linearGradient/></svg><math><mi>x</mi></math>")},
        {"stray end tags", QStringLiteral("</p><br></br></div>text<table></tr><td>c</table>")},
        {"characters outside the BMP",
         QStringLiteral("😀<p>𠮷野家</p>") + QChar(0xDC81) + QStringLiteral("<p>あ</p>")},
        {"select and options", QStringLiteral("<select><option>a<option>b<optgroup><option>c</select><p>")},
        {"definition list", QStringLiteral("<dl><dt>t<dd>d<dt>u</dl><h1>h<h2>i</h2>")},
        {"forms and buttons", QStringLiteral("<form><p><button>b<p>c</button></form><form>x</form>")},
    };
}

// A long hand-written list as a table, rows numbered from 1: each row a number, a word in red
// and a description whose cell is left open, as old pages often do.
inline QString LongTablePage(int rows)
{
    QString text =
        QStringLiteral("<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                       "charset=Shift_JIS\">\n<TITLE>一覧</TITLE>\n</HEAD>\n<BODY>\n<H1>一覧</H1>\n"
                       "<TABLE BORDER=1 WIDTH=100%>\n");
    text.reserve(rows * 90);
    for (int row = 1; row <= rows; ++row) {
        text += QStringLiteral("   <TR>\n\t<TD>%1</TD>\n\t<TD><FONT COLOR=#FF0000>項目%1</FONT></TD>\n"
                               "\t<TD>%1 行目の説明です。\n   </TR>\n")
                    .arg(row);
    }
    return text + QStringLiteral("</TABLE>\n</BODY>\n</HTML>\n");
}
