#pragma once

#include <QtGlobal>

#include <functional>

// The parent of a process, 0 when it has none or is gone.
using ParentProcessLookup = std::function<qint64(qint64 pid)>;

// The parent of a running process as the system tells it (/proc/<pid>/stat); 0 when unknown.
qint64 ParentProcessId(qint64 pid);

// True when pid is root or descends from it, following parentOf up from pid.
bool IsProcessOrDescendant(qint64 pid, qint64 root, const ParentProcessLookup &parentOf);
