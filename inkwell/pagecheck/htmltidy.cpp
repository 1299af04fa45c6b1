#include "inkwell/pagecheck/htmltidy.h"

#include "inkwell/html/htmltags.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <climits>
#include <memory>

namespace {

struct TidyDocDeleter
{
    void operator()(TidyDoc doc) const { tidyRelease(doc); }
};
using TidyDocument = std::unique_ptr<std::remove_pointer_t<TidyDoc>, TidyDocDeleter>;

Bool TIDY_CALL collect(TidyMessage message)
{
    auto *messages = static_cast<QList<HtmlTidy::Message> *>(tidyGetAppData(tidyGetMessageDoc(message)));
    const TidyReportLevel level = tidyGetMessageLevel(message);
    const bool error = level == TidyError || level == TidyBadDocument || level == TidyFatal;
    if (error || level == TidyWarning) {
        messages->append({tidyGetMessageLine(message), tidyGetMessageColumn(message), error,
                          QString::fromUtf8(tidyGetMessageKey(message)),
                          QString::fromUtf8(tidyGetMessage(message))});
    }
    // Nothing goes to tidy's own error output.
    return no;
}

} // namespace

QString HtmlTidy::DoctypeRule(QStringView text)
{
    for (const HtmlTag &tag : HtmlTags(text)) {
        if (TagNameIs(text, tag, u"!DOCTYPE"))
            return QStringLiteral("auto");
    }
    return QStringLiteral("loose");
}

QList<HtmlTidy::Message> HtmlTidy::Check(const QString &text)
{
    QList<Message> messages;
    const TidyDocument doc(tidyCreate());
    TidyDoc d = doc.get();
    tidySetAppData(d, &messages);
    tidySetMessageCallback(d, collect);
    tidySetCharEncoding(d, "utf8");
    tidyOptSetInt(d, TidyShowErrors, INT_MAX);
    tidyOptSetBool(d, TidyShowWarnings, yes);
    tidyOptSetBool(d, TidyShowInfo, no);
    tidyOptSetBool(d, TidyQuiet, yes);
    tidyOptSetBool(d, TidyShowMarkup, no);
    tidyOptSetInt(d, TidyWrapLen, 0);
    // A tab is one column, as it is one character in the box.
    tidyOptSetBool(d, TidyKeepTabs, yes);
    tidyOptParseValue(d, "doctype", DoctypeRule(text).toLatin1().constData());

    // A buffer rather than a string: a NUL in the text does not end it.
    QByteArray utf8 = text.toUtf8();
    TidyBuffer input;
    tidyBufInit(&input);
    tidyBufAttach(&input, reinterpret_cast<byte *>(utf8.data()), uint(utf8.size()));
    if (tidyParseBuffer(d, &input) >= 0) {
        // Cleaning works on tidy's own tree; it reports what the doctype does not allow.
        tidyCleanAndRepair(d);
        tidyRunDiagnostics(d);
    }
    tidyBufDetach(&input);
    return messages;
}
