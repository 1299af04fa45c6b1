/*
 * Feeds the start of the bytes to uchardet in one call and maps the charset name it reports to
 * EucJp or Cp932. A failure or any other name gives nothing.
 */
#include "inkwell/html/statisticalcharsetdetector.h"

#include <uchardet.h>

#include <algorithm>
#include <cstring>
#include <memory>

std::optional<TextEncoding> StatisticalCharsetDetector::japaneseEncodingOf(QByteArrayView bytes)
{
    // uchardet_t is itself a pointer type, hence remove_pointer_t; the deleter frees the detector
    // on each return path.
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(),
                                                                                            uchardet_delete);
    if (!detector)
        return std::nullopt;
    const QByteArrayView sample = bytes.first(std::min(bytes.size(), kSampleBytes));
    if (uchardet_handle_data(detector.get(), sample.data(), static_cast<size_t>(sample.size())) != 0)
        return std::nullopt;
    // The detector settles its result here, so this must come before the name is asked for.
    uchardet_data_end(detector.get());
    const char *name = uchardet_get_charset(detector.get());
    if (!name)
        return std::nullopt;
    const QByteArrayView charset(name, static_cast<qsizetype>(std::strlen(name)));
    if (charset.compare("EUC-JP", Qt::CaseInsensitive) == 0)
        return TextEncoding::EucJp;
    // All these names lead to the one Shift_JIS codec, Cp932.
    if (charset.compare("SHIFT_JIS", Qt::CaseInsensitive) == 0 ||
        charset.compare("WINDOWS-31J", Qt::CaseInsensitive) == 0 ||
        charset.compare("CP932", Qt::CaseInsensitive) == 0)
        return TextEncoding::Cp932;
    return std::nullopt;
}
