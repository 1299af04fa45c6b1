#include "inkwell/html/markupruns.h"

#include "inkwell/html/htmltokens.h"

QList<SourceRun> MarkupRuns(QStringView source)
{
    QList<SourceRun> runs;
    auto add = [&runs](qsizetype start, qsizetype length, bool text) {
        if (length == 0)
            return;
        if (!runs.isEmpty() && runs.last().text == text)
            runs.last().length += length;
        else
            runs.append({start, length, text});
    };
    // The tokenizer reads a line at a time; the state carries a tag or comment over the break.
    HtmlScanState state;
    qsizetype lineStart = 0;
    while (lineStart <= source.size()) {
        qsizetype lineEnd = source.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = source.size();
        for (const HtmlToken &token : HtmlTokens(source.sliced(lineStart, lineEnd - lineStart), state))
            add(lineStart + token.start, token.length, token.kind == HtmlTokenKind::Text);
        if (lineEnd == source.size())
            break;
        // The break belongs to whatever it stands in: text, or the tag or comment it continues.
        const bool breakInText =
            state.mode == HtmlScanState::Mode::Text || state.mode == HtmlScanState::Mode::RawText;
        add(lineEnd, 1, breakInText);
        lineStart = lineEnd + 1;
    }
    return runs;
}
