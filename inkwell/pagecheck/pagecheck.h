#pragma once

#include "inkwell/pagecheck/linkcheck.h"
#include "inkwell/pagecheck/pagefinding.h"

#include <QString>

class FolderSnapshot;

// tidy's errors and warnings about a page (its text with "\n" line breaks) at their places in
// the text, in text order, in tidy's words. An id defined twice is left to CheckLinks.
QList<PageFinding> TidyFindings(const QString &text);

// The whole check of a page: tidy's findings and those of CheckLinks, in text order.
PageCheckResult CheckPage(const QString &text, const QString &documentPath, FolderSnapshot &folders,
                          const ImageSizeReader &imageSize);
