#include "inkwell/desktop/processtree.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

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
