#pragma once

#include <QString>

// The one path of the command line: quotes removed, made absolute against workingFolder, and
// rebuilt from its folder and listed name. A path naming no existing file ends in "/" (and so
// is no HTML name); an empty command line gives empty text.
// "\"/tmp/my page.htm\"" -> "/tmp/my page.htm"; "/tmp/none.htm" -> "/tmp/".
QString CleanCommandLine(const QString &commandLine, const QString &workingFolder);
