#pragma once

#include <QString>

class Q2Vmain;

// The start procedure: loads and shows the main window, then opens the HTML file that the
// command line names (commandLine is the whole command-line text, relative paths taken from
// workingFolder). A command line naming no HTML file opens nothing and shows nothing.
void RunStartProcedure(Q2Vmain &window, const QString &commandLine, const QString &workingFolder);
