#include "inkwell/display/displaysettings.h"

#include "inkwell/shell/settingskeys.h"

#include "common/numerictext.h"
#include "common/settingsstore.h"

#include <algorithm>
#include <cmath>

namespace {

// Defaults as the store's own texts, so that a fresh store reads exactly like a written one.
const QString kBackDefault = QStringLiteral("&HE4F7D4");
const QString kStrDefault = QStringLiteral("&h500000");
const QString kTagDefault = QStringLiteral("&HFF");
const QString kKakkoDefault = QStringLiteral("&HFF0000");

qint32 storedColor(const SettingsStore &store, const QString &key, const QString &defaultText,
                   qint32 fallback)
{
    const std::optional<qint32> value =
        StoredInt32(store.value(SettingsKeys::kColorSection, key, defaultText));
    // A negative or wider value is no colour; it would paint the box in something unreadable.
    if (!value || *value < 0 || *value > 0xFFFFFF)
        return fallback;
    return *value;
}

QString storedFont(const SettingsStore &store, const QString &key, const QString &fallback)
{
    const QString name = store.value(SettingsKeys::kColorSection, key, fallback);
    if (name.trimmed().isEmpty() || name.size() > 255)
        return fallback;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return fallback;
    }
    return name;
}

// The usual colour of each kind on a light box, before its contrast with the box is checked:
// purple tags, brown attribute names, blue values, grey comments, teal references.
constexpr TokenColors kUsualTokenColors = {
    0,        // text: the box's text colour instead
    0x800080, // tag
    0x0028A0, // attribute name
    0xC85A00, // attribute value
    0x696969, // comment
    0x808000, // character reference
};

// The contrast that normal-sized text needs to read easily.
constexpr double kReadableContrast = 4.5;

std::optional<qint32> storedTokenColor(const SettingsStore &store, HtmlTokenKind kind)
{
    const std::optional<qint32> value =
        StoredInt32(store.value(SettingsKeys::kColorSection, TokenColorKey(kind), QString()));
    if (!value || *value < 0 || *value > 0xFFFFFF)
        return std::nullopt;
    return value;
}

double relativeLuminance(qint32 color)
{
    auto channel = [color](int shift) {
        const double c = ((color >> shift) & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(0) + 0.7152 * channel(8) + 0.0722 * channel(16);
}

// part of the way from a to b, channel by channel.
qint32 mix(qint32 a, qint32 b, double part)
{
    qint32 result = 0;
    for (int shift : {0, 8, 16}) {
        const int from = (a >> shift) & 0xFF;
        const int to = (b >> shift) & 0xFF;
        result |= int(std::lround(from + (to - from) * part)) << shift;
    }
    return result;
}

// usual, or the first shade of it towards black or white (whichever back lets stand out more)
// that reads on back.
qint32 readableOn(qint32 usual, qint32 back)
{
    if (ContrastRatio(usual, back) >= kReadableContrast)
        return usual;
    const qint32 pole = ContrastRatio(0, back) >= ContrastRatio(0xFFFFFF, back) ? 0 : 0xFFFFFF;
    constexpr int kSteps = 20;
    for (int step = 1; step < kSteps; ++step) {
        const qint32 shade = mix(usual, pole, double(step) / kSteps);
        if (ContrastRatio(shade, back) >= kReadableContrast)
            return shade;
    }
    return pole;
}

} // namespace

ColorSettings LoadColorSettings(const SettingsStore &store)
{
    const ColorSettings defaults;
    ColorSettings s;
    s.back = storedColor(store, SettingsKeys::kBackColor, kBackDefault, defaults.back);
    s.str = storedColor(store, SettingsKeys::kTextColor, kStrDefault, defaults.str);
    s.tag = storedColor(store, SettingsKeys::kTagColor, kTagDefault, defaults.tag);
    s.kakko = storedColor(store, SettingsKeys::kBracketColor, kKakkoDefault, defaults.kakko);
    s.strfont = storedFont(store, SettingsKeys::kTextFont, defaults.strfont);
    s.tagfont = storedFont(store, SettingsKeys::kTagFont, defaults.tagfont);
    for (int kind = 0; kind < kHtmlTokenKinds; ++kind)
        s.tokens[kind] = storedTokenColor(store, HtmlTokenKind(kind));
    return s;
}

void SaveColorSettings(SettingsStore &store, const ColorSettings &settings)
{
    store.setValue(SettingsKeys::kColorSection, SettingsKeys::kBackColor, QString::number(settings.back));
    store.setValue(SettingsKeys::kColorSection, SettingsKeys::kTextColor, QString::number(settings.str));
    store.setValue(SettingsKeys::kColorSection, SettingsKeys::kTextFont, settings.strfont);
    for (int kind = 0; kind < kHtmlTokenKinds; ++kind) {
        const QString key = TokenColorKey(HtmlTokenKind(kind));
        if (settings.tokens[kind])
            store.setValue(SettingsKeys::kColorSection, key, QString::number(*settings.tokens[kind]));
        else if (!store.value(SettingsKeys::kColorSection, key, QString()).isEmpty())
            store.setValue(SettingsKeys::kColorSection, key, QString());
    }
}

QString TokenColorKey(HtmlTokenKind kind)
{
    switch (kind) {
    case HtmlTokenKind::Text:
        return SettingsKeys::kTextTokenColor;
    case HtmlTokenKind::Tag:
        return SettingsKeys::kTagTokenColor;
    case HtmlTokenKind::AttributeName:
        return SettingsKeys::kAttributeTokenColor;
    case HtmlTokenKind::AttributeValue:
        return SettingsKeys::kValueTokenColor;
    case HtmlTokenKind::Comment:
        return SettingsKeys::kCommentTokenColor;
    case HtmlTokenKind::CharacterReference:
        return SettingsKeys::kReferenceTokenColor;
    }
    return {};
}

TokenColors EffectiveTokenColors(const ColorSettings &settings)
{
    TokenColors colors{};
    for (int kind = 0; kind < kHtmlTokenKinds; ++kind) {
        if (settings.tokens[kind])
            colors[kind] = *settings.tokens[kind];
        else if (HtmlTokenKind(kind) == HtmlTokenKind::Text)
            colors[kind] = settings.str;
        else
            colors[kind] = readableOn(kUsualTokenColors[kind], settings.back);
    }
    return colors;
}

double ContrastRatio(qint32 a, qint32 b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool LoadColouring(const SettingsStore &store)
{
    return store.flag(SettingsKeys::kMainSection, SettingsKeys::kColouring, false);
}

void SaveColouring(SettingsStore &store, bool on)
{
    store.setFlag(SettingsKeys::kMainSection, SettingsKeys::kColouring, on);
}

double StoredFontSize(const QString &stored)
{
    // Larger sizes are taken for a damaged setting rather than a choice.
    constexpr double kLargestFontSize = 400;
    if (const std::optional<double> size = NumericValue(stored);
        size && *size > 0 && *size <= kLargestFontSize)
        return *size;
    return 9;
}

QString FontSizeText(double points)
{
    QString text = QString::number(points, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
