// Decodes and encodes a 10 MB CP932 HTML document through the codec and through one raw iconv
// call on the same bytes, and prints how much slower the codec is (target: under 1.5). Also lists
// the characters a save of such a page would write as references (target: under 50 ms).
#include "common/codec.h"
#include "common/referencedcharacters.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iconv.h>
#include <map>
#include <string>

namespace {

const QByteArray &document()
{
    static const QByteArray bytes = [] {
        const QString row = QStringLiteral("<TR><TD ALIGN=\"center\">日本語の表、ｶﾀｶﾅ、①②③</TD>"
                                           "<TD><A HREF=\"./page.htm\">リンク</A></TD></TR>\r\n");
        const QByteArray encoded = EncodeCp932(row);
        QByteArray all = "<HTML><BODY><TABLE>\r\n";
        while (all.size() < 10 * 1024 * 1024)
            all += encoded;
        return all + "</TABLE></BODY></HTML>\r\n";
    }();
    return bytes;
}

const QString &documentText()
{
    static const QString text = DecodeCp932(document());
    return text;
}

// The same document with codes that CP932 has twice in every row (an NEC-selected kanji and an
// NEC row 13 symbol), so that they are noted and written back as they were.
const QByteArray &documentWithTwins()
{
    static const QByteArray bytes = QByteArray(document()).replace("\r\n", "\xED\x40\x87\x90\r\n");
    return bytes;
}

const DecodedText &documentWithTwinsText()
{
    static const DecodedText text = DecodeText(documentWithTwins());
    return text;
}

void rawIconv(const char *to, const char *from, const char *in, size_t inSize, char *out, size_t outSize)
{
    iconv_t cd = iconv_open(to, from);
    char *inPtr = const_cast<char *>(in);
    char *outPtr = out;
    iconv(cd, &inPtr, &inSize, &outPtr, &outSize);
    iconv_close(cd);
}

void BM_DecodeCodec(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeText(document()));
    state.SetBytesProcessed(state.iterations() * document().size());
}

void BM_DecodeRawIconv(benchmark::State &state)
{
    QByteArray out(document().size() * 2, Qt::Uninitialized);
    for (auto _ : state) {
        rawIconv("UTF-16LE", "CP932", document().constData(), document().size(), out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * document().size());
}

void BM_EncodeCodec(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeText(documentText(), TextEncoding::Cp932));
    state.SetBytesProcessed(state.iterations() * document().size());
}

void BM_EncodeRawIconv(benchmark::State &state)
{
    QByteArray out(documentText().size() * 2, Qt::Uninitialized);
    for (auto _ : state) {
        rawIconv("CP932", "UTF-16LE", reinterpret_cast<const char *>(documentText().utf16()),
                 documentText().size() * 2, out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * document().size());
}

void BM_DecodeCodecNotingTwins(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeText(documentWithTwins()));
    state.SetBytesProcessed(state.iterations() * documentWithTwins().size());
}

void BM_EncodeCodecWithTwins(benchmark::State &state)
{
    const DecodedText &decoded = documentWithTwinsText();
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeText(decoded.text, decoded.encoding, decoded.cp932));
    state.SetBytesProcessed(state.iterations() * documentWithTwins().size());
}

// The document as the box holds it, with a wave dash every thousand rows and an emoji and a kanji
// outside Shift_JIS near its end: what a save asks about.
const QString &boxTextWithReferences()
{
    static const QString text = [] {
        QString box = QString(documentText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        qsizetype rows = 0;
        for (qsizetype at = box.indexOf(u'\n'); at >= 0; at = box.indexOf(u'\n', at + 1)) {
            if (++rows % 1000 == 0)
                box.insert(at, u'〜');
        }
        box.insert(box.size() - 100, QStringLiteral("😀𠮷"));
        return box;
    }();
    return text;
}

void BM_CharactersWrittenAsReferences(benchmark::State &state)
{
    const auto encoding = static_cast<TextEncoding>(state.range(0));
    for (auto _ : state) {
        const QList<ReferencedCharacter> found =
            CharactersWrittenAsReferences(boxTextWithReferences(), encoding);
        if (found.size() != 3)
            state.SkipWithError("the three characters were not all found");
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * boxTextWithReferences().size() * 2);
}

BENCHMARK(BM_DecodeCodec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRawIconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeCodec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeRawIconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCodecNotingTwins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeCodecWithTwins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharactersWrittenAsReferences)
    ->Arg(static_cast<int>(TextEncoding::Cp932))
    ->Arg(static_cast<int>(TextEncoding::EucJp))
    ->Arg(static_cast<int>(TextEncoding::Iso2022Jp))
    ->Unit(benchmark::kMillisecond);

// Remembers each benchmark's time so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios()
    {
        std::printf("decode ratio codec/iconv: %.2f\n",
                    m_times["BM_DecodeCodec"] / m_times["BM_DecodeRawIconv"]);
        std::printf("encode ratio codec/iconv: %.2f\n",
                    m_times["BM_EncodeCodec"] / m_times["BM_EncodeRawIconv"]);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    return 0;
}
