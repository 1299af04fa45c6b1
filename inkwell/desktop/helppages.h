#pragma once

#include <QString>

// The help page and the about page that lie in the program folder.
inline const QString kHelpPage = QStringLiteral("QPhelp.htm");
inline const QString kAboutPage = QStringLiteral("title.htm");

// Said when a page the program ships is not there.
inline const QString kPageMissing = QStringLiteral("ページを開けませんでした。\n%1");

// Where the page of that name lies among the program's data; empty when it is missing.
QString ProgramPagePath(const QString &name);

// Opens the page of that name in the program folder with the user's default browser; a
// missing page opens nothing and shows nothing. True when the browser was asked to open it
// (false also when the desktop has no program that opens pages).
bool OpenProgramPage(const QString &name);
