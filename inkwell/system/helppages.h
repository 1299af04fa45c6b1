#pragma once

#include <QString>

// The help page and the about page that lie in the program folder.
inline const QString kHelpPage = QStringLiteral("QPhelp.htm");
inline const QString kAboutPage = QStringLiteral("title.htm");

// Opens the page of that name in the program folder with the user's default browser; a
// missing page opens nothing and shows nothing. True when the browser was asked to open it.
bool OpenProgramPage(const QString &name);
