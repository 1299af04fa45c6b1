#pragma once
// What the page in the preview shows, asked of the page itself, and the user's mouse on it.
#include "inkwell/preview/webform.h"

#include <QPoint>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

inline constexpr int kWait = 20000;

// What a script of the page itself answers (its own world, not the follower's).
inline QVariant evaluate(webform &form, const QString &code)
{
    auto answer = std::make_shared<std::optional<QVariant>>();
    form.srcbox1()->page()->runJavaScript(code, [answer](const QVariant &result) { *answer = result; });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, kWait))
        return QVariant();
    return **answer;
}

template <typename Action> bool loads(webform &form, Action action)
{
    QSignalSpy finished(form.srcbox1(), &QWebEngineView::loadFinished);
    action();
    return finished.wait(kWait);
}

// Where the rowth "<TR>" of text starts (rows from 1).
inline qsizetype rowStart(const QString &text, int row)
{
    qsizetype at = -1;
    for (int i = 0; i < row; ++i)
        at = text.indexOf(QStringLiteral("<TR>"), at + 1);
    return at;
}

// The page's scroll position and a row's box, as the page itself measures them.
struct RowView
{
    double scrollY = -1, top = 0, bottom = 0, viewHeight = 0;
    bool inView() const { return viewHeight > 0 && top >= 0 && bottom <= viewHeight; }
};
inline RowView rowView(webform &form, int row)
{
    const QVariantList v =
        evaluate(form, QStringLiteral("(() => { const r = document.querySelectorAll('tr')[%1]"
                                      ".getBoundingClientRect();"
                                      "return [scrollY, r.top, r.bottom, innerHeight]; })()")
                           .arg(row - 1))
            .toList();
    if (v.size() != 4)
        return {};
    return {v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble()};
}

// The centre of the first element that selector finds, in the browser's pixels.
inline QPoint centreOf(webform &form, const QString &selector)
{
    const QVariantList v =
        evaluate(form, QStringLiteral("(() => { const r = document.querySelector('%1')"
                                      ".getBoundingClientRect();"
                                      "return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                           .arg(selector))
            .toList();
    const double zoom = form.srcbox1()->zoomFactor();
    return v.size() == 2 ? QPoint(int(v[0].toDouble() * zoom), int(v[1].toDouble() * zoom)) : QPoint();
}

// Clicks the page where the browser shows point, as the user's mouse would.
inline void clickPage(webform &form, const QPoint &point, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers)
{
    QWidget *surface = form.srcbox1()->focusProxy();
    ASSERT_TRUE(surface);
    QTest::mouseClick(surface, button, modifiers, surface->mapFrom(form.srcbox1(), point));
}

// The outline the preview draws, as the page sees it: the element after the body.
inline bool outlined(webform &form)
{
    return evaluate(form, QStringLiteral("!!(document.body.nextElementSibling &&"
                                         " document.body.nextElementSibling.style.border)"))
        .toBool();
}
