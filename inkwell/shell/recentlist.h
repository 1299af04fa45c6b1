#pragma once

#include <QString>
#include <QStringList>

#include <array>

class SettingsStore;

// The recent-file list of the "ファイル(F)" menu. rece(0) is the path opened last; rece(1)..rece(5)
// are the list, 1 the most recent, an empty text an empty slot. Kept in section "recent", keys
// "1".."5", and written whole on every push so that it survives an abnormal end.
class RecentList
{
public:
    // Number of menu items; they are always present, empty or not.
    static constexpr int kItems = 5;

    explicit RecentList(SettingsStore &settings);

    // Reads entries 1..5 from the settings (missing keys give empty slots).
    void load();

    // rece(0) = path, then pushes it: nothing changes when entry 1 already equals it (letter case
    // counts); otherwise every entry moves down one place, the oldest drops out, and keys "1".."5"
    // are stored. An older equal entry stays. Returns whether the list changed.
    bool setNrecent(const QString &path);

    // Entry i, 0..5; empty outside that range.
    QString rece(int i) const;

    // Caption of menu item i (1..5): "1-" followed by the path shortened to 30 CP932 bytes;
    // an empty slot gives "1-". A menu must escape "&" itself.
    QString caption(int i) const;
    // Captions of items 1..5 in order.
    QStringList captions() const;

    // The path to reopen for menu item i: entry i when it is not empty and names an existing file,
    // otherwise empty (the click does nothing and the entry stays).
    QString pathToReopen(int i) const;

    // Number of filled slots among 1..5.
    int filledCount() const;

private:
    SettingsStore &m_settings;
    std::array<QString, kItems + 1> m_rece;
};
