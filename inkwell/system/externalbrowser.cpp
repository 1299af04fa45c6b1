/*
 * Finds the external browser and keeps its page in step with the source. ExternalPreview::show
 * uses PageTitle to get the caption to look for, asks the activator for that window and sends it
 * the reload keys, or starts the program when that fails. Programs and windows are reached only
 * through the two interfaces passed in.
 */
#include "externalbrowser.h"

#include "regio.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kProgramFolder = QStringLiteral("Program");
const QString kProgramName = QStringLiteral("netscape");
const QString kReloadKeys = QStringLiteral("^z^r");
} // namespace

QString FindNetscapePath(const RegIO &registry)
{
    const QString folder = registry.RegReadString(RegIO::HKEY_CURRENT_USER, kNetscapeKey, kNetscapeValue);
    if (folder == RegIO::kErr || folder.isEmpty())
        return QString();
    const QDir programs(folder + u'/' + kProgramFolder);
    if (!programs.exists())
        return QString();
    // The name is compared in lower case, so "NETSCAPE" is found as well.
    const QFileInfoList entries = programs.entryInfoList(QDir::Files | QDir::Executable, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Only the file's name is lowered, so kProgramName must stay in lower case.
        if (entry.fileName().toLower() == kProgramName)
            return entry.absoluteFilePath();
    }
    return QString();
}

QString PageTitle(const QString &sourceText)
{
    const qsizetype open = sourceText.indexOf(QStringLiteral("<TITLE>"), 0, Qt::CaseInsensitive);
    const qsizetype close = sourceText.indexOf(QStringLiteral("</TITLE>"), 0, Qt::CaseInsensitive);
    // Without an opening tag there is no title, whatever follows.
    if (open < 0 || close < 0)
        return QString();
    // 7 is the length of "<TITLE>". In "<title>Top</title>" the text starts at 7 and the end tag
    // is at 10, which leaves three characters.
    const qsizetype start = open + 7;
    return close > start ? sourceText.mid(start, close - start) : QString();
}

int MatchWindowCaption(const QStringList &captions, const QString &title)
{
    if (title.isEmpty())
        return -1;
    // The whole list is searched for an equal caption first: with "Top - A" before "Top", the
    // title "Top" gives 1, not 0.
    const qsizetype equal = captions.indexOf(title);
    if (equal >= 0)
        return int(equal);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (captions.at(i).startsWith(title))
            return int(i);
    }
    return -1;
}

bool OpenWithShell(ProgramLauncher &launcher, const QString &path)
{
    return launcher.openUrl(QUrl::fromLocalFile(path));
}

bool ExternalPreview::toggle()
{
    m_on = !m_on;
    return m_on;
}

bool ExternalPreview::show(const QString &workingCopy, const QString &sourceText, ProgramLauncher &launcher,
                           WindowActivator &activator)
{
    // Having nothing to do counts as success; false is kept for a failed start.
    if (!available() || !m_on)
        return true;
    // The id only tells that a browser was started once. Whether it still runs shows in whether
    // its window is found.
    if (m_nsId != 0) {
        const QString title = PageTitle(sourceText);
        if (!title.isEmpty() && activator.activate(title)) {
            activator.sendKeys(kReloadKeys);
            return true;
        }
        // No window shows the page any more: the browser is started again.
    }
    qint64 pid = 0;
    if (!launcher.startDetached(m_program, {workingCopy}, &pid))
        return false;
    // Stored only after a successful start, so a failed one keeps the earlier id.
    m_nsId = pid;
    return true;
}
