#pragma once

#include <QString>

// The folder that holds the running program, without a trailing separator; the fixed file
// names of the programs (dictionaries, template, pages) lie in it.
QString ProgramFolder();

// Makes ProgramFolder() answer folder (tests use their own temporary program folder).
void SetProgramFolder(const QString &folder);
