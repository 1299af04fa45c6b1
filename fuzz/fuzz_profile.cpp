// Any file content parses; the numbered values read in one pass are the values read key by
// key; a written value reads back as written (when it survives the value rules) and every other
// key keeps its value.
#include "common/profilefile.h"

#include <QStringList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    ProfileFile file;
    file.setText(text);
    const QStringList numbered = file.numberedValues("t", 12, "none");
    for (int key = 1; key <= 12; ++key) {
        if (numbered.value(key - 1) != file.value("t", QString::number(key), "none"))
            std::abort();
    }
    const QString before = file.value("main", "propsstr", "none");
    const QString otherBefore = file.value("other", "k", "none");
    file.setValue("T", "mem", "3");
    if (file.value("t", "MEM", "none") != "3")
        std::abort();
    if (file.value("main", "propsstr", "none") != before &&
        QString("main").compare("T", Qt::CaseInsensitive) != 0)
        std::abort();
    if (file.value("other", "k", "none") != otherBefore)
        std::abort();
    // Reparsing what would be written gives the same values.
    ProfileFile reparsed;
    reparsed.setText(file.lines().join("\r\n"));
    if (reparsed.value("t", "mem", "none") != "3")
        std::abort();
    return 0;
}
