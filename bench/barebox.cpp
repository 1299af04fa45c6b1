// The plainest Qt editor there is, for comparing start-up and memory with Inkwell: one
// QPlainTextEdit showing a CP932 file. Usage: barebox [FILE]
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QString>
#include <QStringDecoder>

#include <iconv.h>

#include <cstdio>

namespace {

// The bytes as CP932 turned into UTF-8; a null array when iconv knows no CP932 or the bytes are
// not CP932.
QByteArray Cp932ToUtf8(const QByteArray &bytes)
{
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    // One byte of CP932 (a half-width kana) takes at most three of UTF-8.
    QByteArray out(bytes.size() * 3 + 16, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = bytes.size();
    char *to = out.data();
    size_t toLeft = out.size();
    const size_t result = iconv(converter, &in, &inLeft, &to, &toLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1))
        return {};
    out.truncate(out.size() - toLeft);
    return out;
}

QString DecodeCp932(const QByteArray &bytes)
{
    const QByteArray utf8 = Cp932ToUtf8(bytes);
    if (!utf8.isNull() || bytes.isEmpty())
        return QString::fromUtf8(utf8);
    QStringDecoder decoder("Shift_JIS");
    if (decoder.isValid())
        return decoder.decode(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QPlainTextEdit box;
    box.setWindowTitle(QStringLiteral("barebox"));
    box.resize(800, 600);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        QFile file(arguments[1]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "barebox: cannot read %s\n", qPrintable(arguments[1]));
            return 1;
        }
        box.setPlainText(DecodeCp932(file.readAll()));
        box.setWindowTitle(QFileInfo(arguments[1]).fileName());
    }
    box.show();
    return app.exec();
}
