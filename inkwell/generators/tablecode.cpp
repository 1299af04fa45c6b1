/*
 * Turns the table dialog's options into HTML source and moves them to and from the settings store.
 * The options hold numbers as the text of their boxes: CorrectedBoxText mends a box's text, while
 * MakeTableCode limits the row and column counts again for itself. Loading falls back to a default
 * for each setting that is absent, and for check values that cannot be read.
 */
#include "inkwell/generators/tablecode.h"

#include "inkwell/shell/settingskeys.h"

#include "common/numerictext.h"
#include "common/settingsstore.h"

#include <algorithm>
#include <optional>

namespace {

const QString kBegin =
    QStringLiteral("<!-- ******************************* Table begin *******************************//-->");
const QString kEnd = QStringLiteral(
    "</TABLE><!-- ******************************* Table end ****************************//-->");
const QString kRowStart = QStringLiteral("   <TR>");
const QString kRowEnd = QStringLiteral("   </TR>");
const QString kPlaceholder = QStringLiteral("*** You write here ***");
const QString kHiddenPlaceholder = QStringLiteral("You write here");
const QString kLineEnd = QStringLiteral("\r\n");

const QString &kSection = SettingsKeys::kTableFormSection;
const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

qint64 count(const QString &text, int most)
{
    // Limits the count whatever text arrives: a negative number gives 0 and one above most gives
    // most, which bounds the size of the generated code.
    return std::clamp<qint64>(CountValue(text), 0, most);
}

// A check box value as stored: "0" or "1"; anything else is not a value the dialog writes.
bool checkValue(const QString &text, bool fallback)
{
    // Text that is no number gives an empty optional, which equals neither 0 nor 1 and so ends at
    // the fallback.
    const std::optional<qint32> value = StoredInt32(text);
    if (value == 0)
        return false;
    if (value == 1)
        return true;
    return fallback;
}

// A truth value as stored: "True" or "False" in any case, or a number (non-zero is true).
bool truthValue(const QString &text, bool fallback)
{
    const QString trimmed = text.trimmed();
    // Words are tried before numbers, so "False" is settled here, while "-1" goes on to the number
    // test and is true.
    if (const std::optional<bool> flag = StoredFlag(trimmed))
        return *flag;
    if (const std::optional<double> number = StoredNumber(trimmed))
        return *number != 0;
    return fallback;
}

} // namespace

// With no rows or no columns the loops add no cells, but the opening and closing lines are still
// written.
QString MakeTableCode(const TableOptions &options)
{
    const qint64 rows = count(options.rows, kMaxTableRows);
    const qint64 cols = count(options.cols, kMaxTableCols);
    QString code;
    auto line = [&code](const QString &text) { code += text + kLineEnd; };

    line(kBegin);
    QString table =
        QStringLiteral("<TABLE BORDER=") + options.border + QStringLiteral(" WIDTH=") + options.width;
    if (options.percent)
        table += u'%';
    if (options.borderColor) {
        table += QStringLiteral(" BORDERCOLORLIGHT=\"") + options.lightCode + u'"';
        table += QStringLiteral(" BORDERCOLORDARK=\"") + options.darkCode + u'"';
    }
    line(table + u'>');

    // Every cell opens and closes alike, so both strings are built once before the loops; CENTER
    // must be opened and closed under the same option.
    QString cellStart = QStringLiteral("\t<TD");
    if (options.backColor)
        cellStart += QStringLiteral(" BGCOLOR=") + options.backCode;
    cellStart += u'>';
    if (options.center)
        cellStart += QStringLiteral("<CENTER>");
    const QString cellEnd = options.center ? QStringLiteral("\t</CENTER></TD>") : QStringLiteral("\t</TD>");

    for (qint64 r = 1; r <= rows; ++r) {
        line(kRowStart);
        for (qint64 c = 1; c <= cols; ++c) {
            line(cellStart);
            if (options.dummy) {
                // Rows and columns count from 1: the third cell of the second row is marked "2-3
                // ".
                const QString place = QString::number(r) + u'-' + QString::number(c) + u' ';
                // The placeholder is either visible text in the cell or the same position inside
                // an HTML comment, which a browser does not show.
                if (options.dummyText)
                    line(u'\t' + kPlaceholder + u' ' + place);
                else
                    line(QStringLiteral("\t<!--") + kHiddenPlaceholder + u' ' + place +
                         QStringLiteral("/-->"));
            }
            line(cellEnd);
        }
        line(kRowEnd);
    }
    // This constant also holds the closing TABLE tag, so none is written separately.
    line(kEnd);
    return code;
}

QString CorrectedBoxText(TableBox box, const QString &text)
{
    if (box == TableBox::Border)
        return text;
    // Text that is not a number, or is below 1, becomes "1": "0" and "abc" both do. Rows and
    // columns also have an upper limit, the width has none, and the border is returned untouched
    // above. Accepted text comes back exactly as typed.
    const std::optional<double> value = NumericValue(text);
    if (!value || *value < 1)
        return kOne;
    if (box == TableBox::Rows && *value > kMaxTableRows)
        return QString::number(kMaxTableRows);
    if (box == TableBox::Cols && *value > kMaxTableCols)
        return QString::number(kMaxTableCols);
    return text;
}

// Only the settings read here are replaced; the other options, such as percent and the colour
// codes, keep the defaults of TableOptions.
TableOptions LoadTableSettings(const SettingsStore &store)
{
    TableOptions options;
    auto text = [&store](const QString &key, const QString &fallback) {
        return store.value(kSection, key, fallback);
    };
    options.cols = text(SettingsKeys::kTableCols, QStringLiteral("2"));
    options.rows = text(SettingsKeys::kTableRows, QStringLiteral("2"));
    options.width = text(SettingsKeys::kTableWidth, QStringLiteral("100"));
    options.border = text(SettingsKeys::kTableBorder, QStringLiteral("2"));
    options.borderColor = checkValue(text(SettingsKeys::kTableBorderColor, kOne), true);
    options.dummy = checkValue(text(SettingsKeys::kTableDummy, kOne), true);
    // Saved through setFlag rather than as "0" or "1", so it is read with truthValue, which takes
    // words as well as numbers.
    options.dummyText = truthValue(text(SettingsKeys::kTableDummyText, kOne), true);
    options.center = checkValue(text(SettingsKeys::kTableCenter, kOne), true);
    options.backColor = checkValue(text(SettingsKeys::kTableBackColor, kOne), true);
    return options;
}

void SaveTableSettings(SettingsStore &store, const TableOptions &options)
{
    // Writes the two forms that checkValue accepts, so a saved check box loads back unchanged.
    auto check = [](bool on) { return on ? kOne : kZero; };
    store.setValue(kSection, SettingsKeys::kTableCols, options.cols);
    store.setValue(kSection, SettingsKeys::kTableRows, options.rows);
    store.setValue(kSection, SettingsKeys::kTableWidth, options.width);
    store.setValue(kSection, SettingsKeys::kTableBorder, options.border);
    store.setValue(kSection, SettingsKeys::kTableBorderColor, check(options.borderColor));
    store.setValue(kSection, SettingsKeys::kTableDummy, check(options.dummy));
    store.setFlag(kSection, SettingsKeys::kTableDummyText, options.dummyText);
    store.setValue(kSection, SettingsKeys::kTableCenter, check(options.center));
    store.setValue(kSection, SettingsKeys::kTableBackColor, check(options.backColor));
}
