/*
 * Builds an action for each picture place, keeps its enabled state in step with the command it
 * repeats, and forwards clicks to that command. Commands are reached by object name through the
 * finder, in refresh, which the constructor runs once the row is built, and again at each click. A
 * command that appears after construction needs another refresh before its button becomes usable.
 */
#include "inkwell/toolbar/toolbarcontroller.h"

#include "inkwell/toolbar/toolbarpictures.h"

#include "inkwell/toolbar/toolbarbuttons.h"

#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QWidget>
#include <QToolBar>
#include <QToolButton>

ToolbarController::ToolbarController(QToolBar *toolbar, Finder find)
    : QObject(toolbar), m_toolbar(toolbar), m_find(std::move(find))
{
    m_toolbar->setIconSize(QSize(16, 16));
    // Twenty places in the toolbar's designed width: tight buttons, thin separators.
    m_toolbar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; border: none; }"
                                            "QToolButton { padding: 0px; margin: 0px; }"));
    for (const ToolbarButton &b : ToolbarButtons()) {
        if (b.kind == ToolbarButton::Kind::Separator) {
            m_toolbar->addSeparator();
            continue;
        }
        if (b.kind == ToolbarButton::Kind::Blank) {
            // The blanks serve as gaps, which keeps all twenty places in the designed width.
            auto *gap = new QWidget(m_toolbar);
            gap->setFixedSize(6, 16);
            // addWidget answers the action that wraps the gap, so button() hands out an action for
            // a blank as well.
            m_buttons[b.index] = m_toolbar->addWidget(gap);
            m_buttons[b.index]->setObjectName(QStringLiteral("Toolbar1_%1").arg(b.index));
            continue;
        }
        QAction *action = m_toolbar->addAction(ToolbarPicture(b.index), QString());
        action->setObjectName(QStringLiteral("Toolbar1_%1").arg(b.index));
        action->setToolTip(b.tooltip);
        // A picture alone says nothing to a screen reader; the tool tip names the button.
        if (QWidget *button = m_toolbar->widgetForAction(action))
            button->setAccessibleName(b.tooltip);
        const int index = b.index;
        connect(action, &QAction::triggered, this, [this, index] { dispatch(index); });
        m_buttons[index] = action;
    }
    // The button that shows the buttons a narrow window cannot fit.
    if (auto *more = m_toolbar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("その他のボタン"));
    refresh();
}

QAction *ToolbarController::button(int index) const
{
    return index >= 1 && index <= 20 ? m_buttons[index] : nullptr;
}

void ToolbarController::refresh()
{
    for (const ToolbarButton &b : ToolbarButtons()) {
        QAction *button = m_buttons[b.index];
        // Separators have no stored action and blanks have no target; both keep the state they
        // have.
        if (!button || b.target.isEmpty())
            continue;
        QObject *target = m_find ? m_find(b.target) : nullptr;
        bool enabled = false;
        if (auto *action = qobject_cast<QAction *>(target)) {
            enabled = action->isEnabled();
            // Follow the command as it is enabled or disabled later on.
            if (!m_followed.contains(action)) {
                // refresh can run many times; the set keeps it from connecting the same action
                // twice.
                m_followed.insert(action);
                connect(action, &QAction::changed, button,
                        [button, action] { button->setEnabled(action->isEnabled()); });
            }
        } else if (auto *widget = qobject_cast<QAbstractButton *>(target)) {
            // A plain button is not followed: its state is read here, and a later change shows
            // after the next refresh.
            enabled = widget->isEnabled();
        }
        button->setEnabled(enabled);
    }
}

void ToolbarController::dispatch(int index)
{
    const QString target = ToolbarTarget(index);
    if (target.isEmpty() || !m_find)
        return;
    // The command is looked up afresh and its own state checked, because the toolbar button may
    // lag behind it.
    QObject *object = m_find(target);
    if (auto *action = qobject_cast<QAction *>(object)) {
        if (action->isEnabled())
            action->trigger();
    } else if (auto *widget = qobject_cast<QAbstractButton *>(object)) {
        if (widget->isEnabled())
            widget->click();
    }
}
