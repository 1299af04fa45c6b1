/*
 * Opens pages of the program folder through QDesktopServices and catches the URLs in a handler
 * object, so no real browser starts; a missing page must return false and send no URL.
 */
#include "inkwell/desktop/helppages.h"

#include "tests/support/testfolders.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to be a slot, since QDesktopServices calls it by its name.
    void open(const QUrl &url) { urls << url; }
};

TEST(HelpPages, openTheProgramFoldersPages_missingOpensNothing)
{
    TestProgramFolder program;
    program.write("QPhelp.htm", "<html></html>");
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    EXPECT_TRUE(OpenProgramPage(kHelpPage));
    EXPECT_FALSE(OpenProgramPage(kAboutPage));
    // Unregistered before the catcher goes out of scope.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(program.file("QPhelp.htm"))});
}

} // namespace

#include "helppages_test.moc"
