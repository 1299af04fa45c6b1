#pragma once

#include <QList>
#include <QString>

// What a finding of the page check is about.
enum class FindingKind : quint8 {
    // tidy's errors and warnings about the markup.
    Error,
    Warning,
    // A link to a file that is not there, or is there under another letter case.
    Link,
    // A "#name" that nothing in the page defines, or an id or anchor name defined twice.
    Anchor,
    // An image without its width or height.
    Image,
};

// The kind as the result list shows it: "エラー", "警告", "リンク", "アンカー", "画像".
QString FindingKindName(FindingKind kind);

// One row of the check's result: where in the checked text, and what.
struct PageFinding
{
    // The place in the text, and its line and column as the status bar counts them.
    qsizetype offset = 0;
    int line = 1;
    int column = 1;
    FindingKind kind = FindingKind::Error;
    QString message;

    bool operator==(const PageFinding &) const = default;
};

// Text to insert into the checked text at offset.
struct TextInsertion
{
    qsizetype offset = 0;
    QString text;

    bool operator==(const TextInsertion &) const = default;
};

// What a check of a page found, in text order, and the width and height attributes that
// "サイズを追加" inserts, in text order.
struct PageCheckResult
{
    QList<PageFinding> findings;
    QList<TextInsertion> sizeInsertions;
};
