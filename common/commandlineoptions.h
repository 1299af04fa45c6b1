#pragma once

#include <QString>
#include <QStringList>

// What a program does with its command line.
enum class CommandLineRequest { Run, Help, Version };

// "--help" or "-h" alone asks for the usage, "--version" or "-v" alone for the version; any other
// command line runs the program with its words as they are. Only a line of that one word counts,
// since Inkwell joins its words into one path ("--help me.htm" opens that file).
CommandLineRequest DecideCommandLine(const QStringList &words);

// The words that name the document: all of them ("-x.htm" is a file), less a first "--", which
// only says that what follows is no option ("--", "--help" -> "--help").
QStringList DocumentWords(const QStringList &words);

// What --help tells about a program.
struct ProgramUsage
{
    QString name;      // "Inkwell"
    QString arguments; // "[FILE]"
    QString summary;   // one or more lines, each ending in "\n"
};

// The usage: "Usage: NAME ARGUMENTS", the summary, then the two options.
QString HelpText(const ProgramUsage &usage);

// "NAME (Quillpad) VERSION\n".
QString VersionText(const QString &name);

// The words of the command line after the program's name, decoded as QCoreApplication does.
QStringList CommandLineWords(int argc, char *argv[]);

// Prints the help or version text on standard output when the command line asks for it. True
// when it did: the program then ends with status 0 before it makes an application object, so no
// window opens and no display is needed.
bool AnswerInformationRequest(int argc, char *argv[], const ProgramUsage &usage);

inline const ProgramUsage kInkwellUsage{
    QStringLiteral("Inkwell"), QStringLiteral("[FILE]"),
    QStringLiteral("Quillpad HTML editor: opens FILE, an existing .htm or .html file, as HTML source\n"
                   "with tag completion and a preview. The words of the command line name one\n"
                   "file, blanks included; without them the editor opens no file.\n")};

inline const ProgramUsage kLexitorUsage{
    QStringLiteral("Lexitor"), QString(),
    QStringLiteral("Quillpad dictionary editor: edits the tags, attributes and values that Inkwell\n"
                   "offers for completion.\n")};
