#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// Before the application object: the offscreen platform unless one is chosen, and the flags the
// web engine needs to start as root and without a GPU, added to any flags already given.
inline void PrepareBenchEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QList<QByteArray> given = flags.split(' ');
    for (const QByteArray &flag : {QByteArrayLiteral("--no-sandbox"), QByteArrayLiteral("--disable-gpu")}) {
        if (!given.contains(flag))
            flags += (flags.isEmpty() ? QByteArray() : QByteArrayLiteral(" ")) + flag;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}
