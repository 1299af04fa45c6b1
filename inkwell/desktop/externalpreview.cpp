/*
 * Finds the browser's program and shows a refreshed page in it. ExternalPreview::show takes the
 * page title from the source, looks for a matching window of the browser process it started last
 * and sends that window the reload keys. Without such a window it starts the program with the
 * working copy and keeps the new process id for the next refresh.
 */
#include "inkwell/desktop/externalpreview.h"

#include "inkwell/desktop/regio.h"

#include <QDir>
#include <QFile>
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
    // Entries come sorted by name, so the first match wins when several differ only in case.
    for (const QFileInfo &entry : entries) {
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
    // 7 is the length of "<TITLE>". In "<title>Top</title>" the text starts at 7 and the closing
    // tag at 10, which leaves 3 characters.
    const qsizetype start = open + 7;
    return close > start ? sourceText.mid(start, close - start) : QString();
}

int ChooseBrowserWindow(const QList<WindowCandidate> &windows, const QString &title, qint64 browserPid,
                        const ParentProcessLookup &parentOf)
{
    QStringList captions;
    QList<int> indexes;
    for (int i = 0; i < windows.size(); ++i) {
        if (IsProcessOrDescendant(windows[i].pid, browserPid, parentOf)) {
            captions << windows[i].caption;
            indexes << i;
        }
    }
    // The match counts within the filtered captions, so indexes leads back to the full list: when
    // only windows 1 and 3 belong to the browser, match 1 means window 3.
    const int match = MatchWindowCaption(captions, title);
    return match < 0 ? -1 : indexes[match];
}

bool ExternalPreview::toggle()
{
    m_on = !m_on;
    return m_on;
}

bool ExternalPreview::show(const QString &workingCopy, const QString &sourceText, ProgramLauncher &launcher,
                           WindowActivator &activator)
{
    if (!isShowing())
        return true;
    const QString title = PageTitle(sourceText);
    // Before the first start there is no process to search for, and without a title no window can
    // be recognised, so both cases go straight to a start.
    if (m_nsId != 0 && !title.isEmpty()) {
        const QList<WindowCandidate> windows = activator.windows();
        const int chosen = ChooseBrowserWindow(windows, title, m_nsId, m_parentOf);
        if (chosen >= 0 && activator.activate(windows[chosen].window)) {
            activator.sendKeys(windows[chosen].window, kReloadKeys);
            return true;
        }
        // No window of the browser shows the page any more: it is started again.
    }
    qint64 pid = 0;
    // The id goes to a local first, so a failed start leaves the earlier m_nsId in place.
    if (!launcher.startDetached(m_program, {workingCopy}, &pid))
        return false;
    m_nsId = pid;
    return true;
}
