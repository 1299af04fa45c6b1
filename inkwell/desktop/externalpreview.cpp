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
    const qsizetype start = open + 7;
    return close > start ? sourceText.mid(start, close - start) : QString();
}

int MatchWindowCaption(const QStringList &captions, const QString &title)
{
    if (title.isEmpty())
        return -1;
    const qsizetype equal = captions.indexOf(title);
    if (equal >= 0)
        return int(equal);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (captions.at(i).startsWith(title))
            return int(i);
    }
    return -1;
}

qint64 ParentProcessId(qint64 pid)
{
    if (pid <= 0)
        return 0;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses, so the fields are
    // counted from the last ")".
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    if (fields.size() < 2)
        return 0;
    bool ok = false;
    const qint64 parent = fields[1].toLongLong(&ok);
    return ok && parent > 0 ? parent : 0;
}

bool IsProcessOrDescendant(qint64 pid, qint64 root, const ParentProcessLookup &parentOf)
{
    // Everything descends from the first process, so it stands for no browser.
    if (pid <= 0 || root <= 1)
        return false;
    // The walk is bounded: a table read while processes come and go may hold a loop.
    for (int depth = 0; depth < 1024 && pid > 1; ++depth) {
        if (pid == root)
            return true;
        pid = parentOf(pid);
    }
    return false;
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
    const int match = MatchWindowCaption(captions, title);
    return match < 0 ? -1 : indexes[match];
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
    if (!isShowing())
        return true;
    const QString title = PageTitle(sourceText);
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
    if (!launcher.startDetached(m_program, {workingCopy}, &pid))
        return false;
    m_nsId = pid;
    return true;
}
