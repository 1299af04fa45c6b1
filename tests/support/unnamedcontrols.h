#pragma once

#include <QAccessible>
#include <QSet>
#include <QStringList>
#include <QWidget>

// The controls under root that a screen reader would reach and announce without a name, each
// as "role objectName (class)". Hidden controls are left out, as a screen reader leaves them.
inline QStringList UnnamedControls(QWidget *root)
{
    static const QSet<QAccessible::Role> kInteractive = {
        QAccessible::PushButton, QAccessible::CheckBox,       QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText,   QAccessible::List,
        QAccessible::ScrollBar,  QAccessible::Slider,         QAccessible::SpinBox,
        QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::Table,
        QAccessible::Tree,       QAccessible::PageTab,        QAccessible::Dial,
        QAccessible::Graphic};
    QStringList unnamed;
    const auto walk = [&](const auto &self, QAccessibleInterface *node, int depth) -> void {
        if (!node || !node->isValid() || depth > 40)
            return;
        if (node->state().invisible)
            return;
        QObject *object = node->object();
        // A web page reports its own content.
        if (object && object->inherits("QWebEngineView"))
            return;
        // Clickable pictures count: they are controls to the user.
        const bool interactive = kInteractive.contains(node->role()) &&
                                 (node->role() != QAccessible::Graphic || node->state().focusable);
        if (interactive && node->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << QStringLiteral("%1 %2 (%3)")
                           .arg(int(node->role()))
                           .arg(object ? object->objectName() : QString(),
                                object ? QString::fromLatin1(object->metaObject()->className()) : QString());
        }
        // The rows of a list are named by their text; a long list need not be walked.
        if (node->role() == QAccessible::List || node->role() == QAccessible::Table ||
            node->role() == QAccessible::Tree)
            return;
        for (int i = 0; i < node->childCount(); ++i)
            self(self, node->child(i), depth + 1);
    };
    walk(walk, QAccessible::queryAccessibleInterface(root), 0);
    return unnamed;
}
