#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <iconv.h>

// The bytes the system's iconv writes text as in charset ("EUC-JP-MS", "ISO-2022-JP"), as another
// program would have written the page; a failure to convert fails the test.
inline QByteArray IconvBytes(const QString &text, const char *charset)
{
    const iconv_t cd = iconv_open(charset, "UTF-16LE");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << charset;
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    QByteArray out(text.size() * 8 + 16, '\0');
    char *in =
        reinterpret_cast<char *>(const_cast<char16_t *>(reinterpret_cast<const char16_t *>(text.utf16())));
    size_t inLeft = text.size() * 2;
    char *o = out.data();
    size_t outLeft = out.size();
    EXPECT_NE(iconv(cd, &in, &inLeft, &o, &outLeft), static_cast<size_t>(-1)) << charset;
    // The escape back to ASCII that a stateful charset ends with.
    EXPECT_NE(iconv(cd, nullptr, nullptr, &o, &outLeft), static_cast<size_t>(-1)) << charset;
    iconv_close(cd);
    out.truncate(o - out.data());
    return out;
}
