/*
 * Merges tidy's messages with the findings of CheckLinks into one list in text order. Each tidy
 * message is first turned from a line and character column into an offset, the measure both
 * sources are sorted by. The size insertions of CheckLinks pass through unchanged.
 */
#include "inkwell/pagecheck/pagecheck.h"

#include "inkwell/pagecheck/htmltidy.h"

#include "inkwell/html/lineindex.h"

#include <algorithm>

namespace {

// CheckLinks says it in Japanese, with the line of the first.
const QString kTidyDuplicateId = QStringLiteral("ANCHOR_NOT_UNIQUE");

} // namespace

QList<PageFinding> TidyFindings(const QString &text)
{
    const LineIndex lines(text);
    QList<PageFinding> findings;
    for (const HtmlTidy::Message &message : HtmlTidy::Check(text)) {
        if (message.key == kTidyDuplicateId)
            continue;
        const qsizetype offset = OffsetOfCharacterColumn(text, lines, message.line, message.column);
        // Line and column are taken anew from the offset, so they count the way CheckLinks counts,
        // through LineIndex.
        const LineColumn place = lines.at(offset);
        findings.append({offset, place.line, place.column,
                         message.error ? FindingKind::Error : FindingKind::Warning, message.text});
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const PageFinding &a, const PageFinding &b) { return a.offset < b.offset; });
    return findings;
}

PageCheckResult CheckPage(const QString &text, const QString &documentPath, FolderSnapshot &folders,
                          const ImageSizeReader &imageSize)
{
    PageCheckResult result = CheckLinks(text, documentPath, folders, imageSize);
    result.findings = TidyFindings(text) + result.findings;
    // Stable, so at one offset tidy's findings, put in front above, stay ahead of those from
    // CheckLinks.
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const PageFinding &a, const PageFinding &b) { return a.offset < b.offset; });
    return result;
}
