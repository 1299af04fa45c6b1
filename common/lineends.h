#pragma once

#include <QString>
#include <QStringView>

// How a file's text breaks its lines.
enum class LineEnds {
    CrLf,  // every break is CR LF, or there is none
    Lf,    // every break is a lone LF
    Mixed, // lone CRs, or more than one kind of break; written back as CR LF
};

// The line-end style of file text. "a\r\nb\r\n" -> CrLf; "a\nb" -> Lf; "a\r\nb\n" -> Mixed;
// "a\rb" -> Mixed; "abc" -> CrLf.
LineEnds DetectLineEnds(QStringView fileText);

// File text to the text the source box holds: CR LF and lone CR become one "\n" each, in place
// (a large text is not copied). "a\r\nb\rc\nd" -> "a\nb\nc\nd". found, when given, receives
// DetectLineEnds of the file text, learnt in the same pass.
QString BoxTextFromFile(QString fileText, LineEnds *found = nullptr);

// Box text to file text in a style: each "\n" becomes CR LF (CrLf, Mixed) or stays LF (Lf), and
// one break is added when the text does not end with one, so text read from a file that ended
// with a break in that style comes back unchanged. ("a\nb", CrLf) -> "a\r\nb\r\n";
// ("a\n", Lf) -> "a\n"; ("abc", CrLf) -> "abc\r\n"; ("", Lf) -> "\n".
QString FileTextFromBox(const QString &boxText, LineEnds style);
