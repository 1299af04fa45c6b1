#pragma once

#include "common/codec.h"

#include <QByteArrayView>

#include <optional>

// A statistical model of Japanese text in its encodings (the system's character set detector),
// asked to tell EUC-JP from Shift_JIS where both read bytes without an error.
class StatisticalCharsetDetector
{
public:
    // EucJp or Cp932 when the model takes the bytes for EUC-JP or for Shift_JIS; nothing when it
    // takes them for anything else or cannot tell (short texts, half-width katakana alone). Only
    // the first kSampleBytes are looked at.
    static std::optional<TextEncoding> japaneseEncodingOf(QByteArrayView bytes);

    static constexpr qsizetype kSampleBytes = 256 * 1024;
};
