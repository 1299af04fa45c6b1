#pragma once

#include "inkwell/pagecheck/pagefinding.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class FolderSnapshot;

// The pixel size of an image file as its header gives it; none when the file is no image that
// can be read.
using ImageSizeReader = std::function<std::optional<QSize>(const QString &path)>;

// The links, anchors, ids and images of a page (its text with "\n" line breaks), in text order:
// - a href, src, action, background, data or poster value that is a relative path or a "file:"
//   URL naming nothing in the folders (letter case counts, as on a server; a name that is there
//   in another case is given); external URLs and paths from the site's root are left alone,
//   and so is every link of a page with a <base href>, which leads them elsewhere;
// - a "#name" that no id and no <a name> of the page defines, and an id or anchor name that an
//   element before defines already;
// - an <img> whose file is there without its width or height, with the image's size, and the
//   attributes "サイズを追加" inserts: both, or the one missing in proportion to the one given.
// documentPath is the page's file; empty for a page never saved, which has its anchors and ids
// checked only.
PageCheckResult CheckLinks(const QString &text, const QString &documentPath, FolderSnapshot &folders,
                           const ImageSizeReader &imageSize);
