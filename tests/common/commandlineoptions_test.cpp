/*
 * Pins down how command-line words are read and answered. Ready-made word lists go through
 * DecideCommandLine() and DocumentWords(), a raw argv goes through CommandLineWords(), and the
 * help and version texts are checked by how they begin and end and by the options they name.
 */
#include "common/commandlineoptions.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, onlyALoneHelpOrVersionWordIsAnOption_everythingElseRuns)
{
    using R = CommandLineRequest;
    const struct
    {
        QStringList words;
        CommandLineRequest expected;
    } cases[] = {
        {{}, R::Run},
        {{"--help"}, R::Help},
        {{"-h"}, R::Help},
        {{"--version"}, R::Version},
        {{"-v"}, R::Version},
        {{"page.htm"}, R::Run},
        // Inkwell joins the words into one path, so these name files.
        {{"--help", "me.htm"}, R::Run},
        {{"my", "--version"}, R::Run},
        {{"--version", "--help"}, R::Run},
        {{" --help"}, R::Run},
        {{"./--help"}, R::Run},
        // No abbreviations, other spellings or single-dash long options.
        {{"--HELP"}, R::Run},
        {{"--vers"}, R::Run},
        {{"-help"}, R::Run},
        {{"-V"}, R::Run},
        {{""}, R::Run},
        // A file whose name begins with "-" is no option.
        {{"-x.htm"}, R::Run},
        {{"--", "--help"}, R::Run},
    };
    // The bar in the failure text keeps word boundaries visible; one word holding a space would
    // otherwise look like two.
    for (const auto &c : cases)
        EXPECT_EQ(DecideCommandLine(c.words), c.expected) << c.words.join('|').toStdString();
    // A leading "--" is dropped and the rest are document words, even one that looks like an
    // option. A "--" further on is kept as a word.
    EXPECT_EQ(DocumentWords({"--", "--help"}), QStringList{"--help"});
    EXPECT_EQ(DocumentWords({"-x.htm"}), QStringList{"-x.htm"});
    EXPECT_EQ(DocumentWords({"a", "--"}), QStringList({"a", "--"}));
    EXPECT_EQ(DocumentWords({"--"}), QStringList());
}

TEST(CommandLine, wordsAfterTheProgramNameAreDecodedAsUtf8)
{
    char program[] = "Inkwell";
    char japanese[] = "\xE6\x97\xA5\xE6\x9C\xAC.htm"; // 日本.htm
    char blank[] = "a b";
    // The count includes the program's name, so 3 yields two words and 1 yields none. The blank
    // inside "a b" does not split it.
    char *argv[] = {program, japanese, blank, nullptr};
    EXPECT_EQ(CommandLineWords(3, argv), QStringList({QStringLiteral("日本.htm"), "a b"}));
    EXPECT_EQ(CommandLineWords(1, argv), QStringList());
}

TEST(CommandLine, helpNamesTheProgramItsArgumentsAndBothOptions)
{
    const QString help = HelpText(kInkwellUsage);
    EXPECT_TRUE(help.startsWith("Usage: Inkwell [FILE]\n")) << help.toStdString();
    EXPECT_TRUE(HelpText(kLexitorUsage).startsWith("Usage: Lexitor\n"));
    for (const char *option : {"--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    EXPECT_TRUE(VersionText("Lexitor").startsWith("Lexitor (Quillpad) "));
    EXPECT_TRUE(VersionText("Lexitor").endsWith("\n"));
}

} // namespace
