#pragma once

#include "inkwell/html/tagcase.h"

#include <QString>
#include <QStringList>

class SettingsStore;

// What the vertical writing dialog writes: a table of single characters, or a block of the text
// as it stands, which the browser lays out vertically.
enum class VerticalOutput : quint8 { Table, Css };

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
    VerticalOutput output = VerticalOutput::Table;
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

// The CSS font size that stands for a FONT SIZE value, read as a browser reads it: "+n" and "-n"
// count from 3, the result is kept within 1 to 7, and 1 to 7 are x-small, small, medium, large,
// x-large, xx-large, xxx-large. Empty when the value holds no number.
// "+1" -> "large"; "-2" -> "x-small"; "+5" -> "xxx-large"; "3" -> "medium"; "big" -> "".
QString VerticalCssFontSize(const QString &size);

// The text as one block of vertical writing, one CR LF after each line: a div whose style holds
// "writing-mode: vertical-rl" and, as checked, the face as font-family (each family quoted, the
// generic ones not), the size as font-size (VerticalCssFontSize) and the alignment as margins
// ("center" both side margins auto, "right" the left one, "left" the right one); then the lines
// of text, split at CR LF, each but the last followed by "<br>" (a final CR LF ends the last line
// and starts no other); then "</div>". The text's characters are kept, "、" and "。" included,
// and runs of two to four ASCII digits outside tags and references stand upright in a span
// styled "text-combine-upright: all". Tag and attribute names in tagCase.
// "2026年" -> <div style="writing-mode: vertical-rl">
//             <span style="text-combine-upright: all">2026</span>年
//             </div>
QString MakeVerticalCssCode(const QString &text, const VerticalOptions &options, TagCase tagCase);

// The output last chosen, stored under "tategakiform"; the table when none is stored or the value
// is not one the dialog writes.
VerticalOutput LoadVerticalOutput(const SettingsStore &store);
// Stores output under "tategakiform" as "Output" = "table" or "css".
void SaveVerticalOutput(SettingsStore &store, VerticalOutput output);
