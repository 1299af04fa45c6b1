#pragma once

#include "common/codec.h"
#include "common/lineends.h"

#include <QString>

// What the status bar under the source box says about the open document.
struct DocumentStatus
{
    // The file name, and the full path for its tool tip; empty while no document is open.
    QString name;
    QString path;
    // The file the document's links lead to, when it is a link.
    QString linkTarget;
    bool modified = false;
    TextEncoding encoding = TextEncoding::Cp932;
    // Line and column of the caret, from 1.
    int line = 1;
    int column = 1;
    // The line ends the document is written with: "CRLF" or "LF".
    QString lineEnds = QStringLiteral("CRLF");
};

// The encoding as users know it: "Shift_JIS", "UTF-8", "UTF-8 BOM", "EUC-JP", "ISO-2022-JP".
QString EncodingName(TextEncoding encoding);

// The line ends as users know them: "CRLF", "LF", "CRLF (混在)" for mixed ends written as CR LF.
QString LineEndsName(LineEnds lineEnds);

// The file name's tool tip: the path, and for a linked document "→ " and the file it leads to
// on a line of its own.
QString StatusToolTip(const DocumentStatus &status);

// "行 12, 列 5".
QString CaretPositionText(int line, int column);

// The mark beside the name while the document has unsaved edits.
inline const QString kModifiedMark = QStringLiteral("変更あり");
