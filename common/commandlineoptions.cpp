/*
 * Decides whether a command line only asks for the help or version text, and prints it if so.
 * AnswerInformationRequest gathers the words after the program's name, lets DecideCommandLine
 * judge them and writes the matching text; its result tells the caller whether to end or go on.
 * DocumentWords serves the run that goes on.
 */
#include "commandlineoptions.h"

#include "common/version.h"

#include <cstdio>

CommandLineRequest DecideCommandLine(const QStringList &words)
{
    // An empty list also means Run, and this test makes front() below valid.
    if (words.size() != 1)
        return CommandLineRequest::Run;
    const QString &word = words.front();
    if (word == QStringLiteral("--help") || word == QStringLiteral("-h"))
        return CommandLineRequest::Help;
    if (word == QStringLiteral("--version") || word == QStringLiteral("-v"))
        return CommandLineRequest::Version;
    return CommandLineRequest::Run;
}

QStringList DocumentWords(const QStringList &words)
{
    // A later "--" stays a word of the name: "--", "a", "--" gives "a", "--".
    if (!words.isEmpty() && words.front() == QStringLiteral("--"))
        return words.mid(1);
    return words;
}

QString HelpText(const ProgramUsage &usage)
{
    QString text = QStringLiteral("Usage: ") + usage.name;
    if (!usage.arguments.isEmpty())
        text += u' ' + usage.arguments;
    // The summary ends in its own line break, so the one that opens the literal leaves a blank
    // line before the options.
    return text + u'\n' + usage.summary +
           QStringLiteral("\n"
                          "Options:\n"
                          "  -h, --help     show this help and exit\n"
                          "  -v, --version  show the version and exit\n"
                          "  --             what follows names the file, even when it begins with \"-\"\n");
}

QString VersionText(const QString &name)
{
    return name + QStringLiteral(" (Quillpad) ") + QString::fromUtf8(kQuillpadVersion) + u'\n';
}

QStringList CommandLineWords(int argc, char *argv[])
{
    QStringList words;
    // argv[0] is the program's name, so a lone name gives an empty list.
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    return words;
}

bool AnswerInformationRequest(int argc, char *argv[], const ProgramUsage &usage)
{
    QString text;
    switch (DecideCommandLine(CommandLineWords(argc, argv))) {
    case CommandLineRequest::Run:
        return false;
    case CommandLineRequest::Help:
        text = HelpText(usage);
        break;
    case CommandLineRequest::Version:
        text = VersionText(usage.name);
        break;
    }
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    return true;
}
