/*
 * Gives each finding kind its label for the list; the switch has no default, so compilers can warn
 * about a kind added without one.
 */
#include "inkwell/pagecheck/pagefinding.h"

QString FindingKindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Error:
        return QStringLiteral("エラー");
    case FindingKind::Warning:
        return QStringLiteral("警告");
    case FindingKind::Link:
        return QStringLiteral("リンク");
    case FindingKind::Anchor:
        return QStringLiteral("アンカー");
    case FindingKind::Image:
        return QStringLiteral("画像");
    }
    return {};
}
