#pragma once

#include <QString>

class SettingsStore;

// The most rows and columns a table gets: larger counts would build a text too big to insert.
inline constexpr int kMaxTableRows = 1000;
inline constexpr int kMaxTableCols = 100;

// Options of the table dialog, as its controls hold them; the defaults are those of first use.
struct TableOptions
{
    // The number boxes, as typed: rows and columns count by their leading number; border and
    // width go into the code as they are.
    QString rows = QStringLiteral("2");
    QString cols = QStringLiteral("2");
    QString width = QStringLiteral("100");
    QString border = QStringLiteral("2");
    // Width unit "%" rather than "Pixel".
    bool percent = true;
    bool borderColor = true;
    QString lightCode = QStringLiteral("#E0E0E0");
    QString darkCode = QStringLiteral("#808080");
    bool backColor = true;
    QString backCode = QStringLiteral("#E0F0E0");
    bool center = true;
    // Placeholder text in each cell, visible ("Text") or as a comment ("HideText").
    bool dummy = true;
    bool dummyText = true;

    bool operator==(const TableOptions &) const = default;
};

// The table code, one CR LF after each line: a banner, the TABLE tag, rows of cells, the end line.
// Rows 1, cols 1, border 0, width 300 in pixels, nothing checked ->
// "<!-- ***...*** Table begin ***...***//-->", "<TABLE BORDER=0 WIDTH=300>", "   <TR>",
// "\t<TD>", "\t</TD>", "   </TR>", "</TABLE><!-- ***...*** Table end ***...***//-->".
QString MakeTableCode(const TableOptions &options);

// The four number boxes, by their index in the dialog.
enum class TableBox { Rows = 0, Cols = 1, Border = 2, Width = 3 };

// The text a number box keeps when it loses the focus: rows, columns and width below 1 become
// "1", rows and columns above their maximum become the maximum; the border box is never changed.
// "0" -> "1"; "3px" -> "3px"; "abc" -> "1".
QString CorrectedBoxText(TableBox box, const QString &text);

// The stored options of section "TableForm"; unit and colours are not stored and keep their
// first-use values. A stored value that is not one the dialog writes falls back to the key's default.
TableOptions LoadTableSettings(const SettingsStore &store);
// Stores the nine kept options of the dialog under "TableForm".
void SaveTableSettings(SettingsStore &store, const TableOptions &options);
