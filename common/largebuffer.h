#pragma once

#include <QtGlobal>

// Asks the system to back a large buffer that is about to be filled with large memory pages.
// Filling fresh memory page by page can cost more than the work that fills it (tens of
// milliseconds for a 10 MB document); large pages take a fraction of that. Small buffers and
// systems without large pages are left as they are.
void PrepareLargeBuffer(void *data, qsizetype bytes);
