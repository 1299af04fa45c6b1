/*
 * Keeps a short list of file paths in a fixed array and mirrors it in the settings store. load has
 * to run before the first push, since setNrecent writes every numbered slot back and would
 * otherwise store empty ones over the saved list. Slot 0 holds the path passed last and has no key
 * of its own.
 */
#include "inkwell/shell/recentlist.h"
#include "inkwell/shell/settingskeys.h"

#include "common/pathtext.h"
#include "common/settingsstore.h"

#include <QFileInfo>

namespace {
const QString &kSection = SettingsKeys::kRecentSection;
// The caption's path part fits in this length minus one, in CP932 bytes.
constexpr int kCaptionPathLength = 31;
} // namespace

RecentList::RecentList(SettingsStore &settings) : m_settings(settings) {}

void RecentList::load()
{
    for (int i = 1; i <= kItems; ++i)
        m_rece[i] = m_settings.value(kSection, QString::number(i), QString());
}

bool RecentList::setNrecent(const QString &path)
{
    m_rece[0] = path;
    if (m_rece[1] == m_rece[0])
        return false;
    // Goes from the oldest slot to the newest so that each takes its neighbour's old value; the
    // other way round the new path would fill them all. Pushing C onto A, B gives C, A, B.
    for (int i = kItems; i >= 1; --i) {
        m_rece[i] = m_rece[i - 1];
        m_settings.setValue(kSection, QString::number(i), m_rece[i]);
    }
    m_settings.flush();
    return true;
}

QString RecentList::rece(int i) const
{
    return i >= 0 && i <= kItems ? m_rece[i] : QString();
}

QString RecentList::caption(int i) const
{
    return QString::number(i) + u'-' + ShortenPath(rece(i), kCaptionPathLength);
}

QStringList RecentList::captions() const
{
    QStringList result;
    for (int i = 1; i <= kItems; ++i)
        result << caption(i);
    return result;
}

QString RecentList::pathToReopen(int i) const
{
    if (i < 1 || i > kItems)
        return QString();
    const QString path = m_rece[i];
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

int RecentList::filledCount() const
{
    int count = 0;
    for (int i = 1; i <= kItems; ++i)
        count += m_rece[i].isEmpty() ? 0 : 1;
    return count;
}
