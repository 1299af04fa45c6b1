#pragma once

#include <QString>
#include <QStringList>

// Options of the vertical writing dialog, as its check boxes and combo boxes hold them.
struct VerticalOptions
{
    // Fopt0 / Fval0: the font size attribute, written unquoted.
    bool sizeOn = false;
    QString size = QStringLiteral("+1");
    // Fopt1 / Fval1: the font face; a face group stands for its font-family list.
    bool faceOn = false;
    QString face = QStringLiteral("ＤＦＰ行書体");
    // Fopt2 / Fval2: the table's alignment, written unquoted.
    bool alignOn = false;
    QString align = QStringLiteral("center");
};

// The entries of the three option lists, in the order the dialog shows them.
QStringList VerticalSizeList();
QStringList VerticalFaceList();
QStringList VerticalAlignList();

// "ＷＩＮ行書、楷書系一式" -> its comma-separated font-family list; any other face unchanged.
QString VerticalFaceValue(const QString &face);

// The warning shown before converting a long text: the code grows about tenfold or more.
extern const QString kVerticalSizeWarning;

// A text of more than 256 characters draws the size warning; text has CR LF line breaks, and
// each break counts as two.
bool VerticalTextNeedsWarning(const QString &text);

// The HTML table that shows text in vertical columns, one CR LF after each line. text is split
// at CR LF only; each line becomes one cell, its characters one per "<BR>", and the first line
// is the rightmost cell. "、" and "。" become "`" and "ﾟ". An empty text gives a table with no cell.
QString MakeVerticalCode(const QString &text, const VerticalOptions &options);
