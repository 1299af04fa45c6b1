/*
 * Matches in two passes, so an exact caption late in the list beats an earlier one that merely
 * begins with title.
 */
#include "inkwell/desktop/windowactivator.h"

int MatchWindowCaption(const QStringList &captions, const QString &title)
{
    if (title.isEmpty())
        return -1;
    const qsizetype equal = captions.indexOf(title);
    if (equal >= 0)
        return int(equal);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (captions.at(i).startsWith(title))
            return int(i);
    }
    return -1;
}
