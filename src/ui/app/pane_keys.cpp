#include "ui/app/pane_keys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace webtrel {

PaneKeys::PaneKeys(QMainWindow* window, QList<QToolBar*> bars, std::function<QWidget*()> text,
                   std::function<QWidget*()> inspector)
    : QObject(window), window_(window), bars_(std::move(bars)), text_(std::move(text)),
      inspector_(std::move(inspector)) {
    auto* forward = new QAction(window);
    forward->setObjectName(QStringLiteral("NextPane"));
    forward->setShortcut(Qt::Key_F6);
    connect(forward, &QAction::triggered, this, [this] { step(true); });
    auto* back = new QAction(window);
    back->setObjectName(QStringLiteral("PreviousPane"));
    back->setShortcut(Qt::SHIFT | Qt::Key_F6);
    connect(back, &QAction::triggered, this, [this] { step(false); });
    window->addActions({forward, back});
}

// The bar's controls the keyboard can reach, left to right: buttons and fields that are
// shown and enabled (not the labels, nor what the bar has folded away for want of room).
QList<QWidget*> PaneKeys::controls(QToolBar* bar) const {
    QList<QWidget*> found;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        QWidget* w = bar->widgetForAction(action);
        if (!w || !w->isVisible() || !w->isEnabled())
            continue;
        if (qobject_cast<QToolButton*>(w) || (w->focusPolicy() & Qt::TabFocus))
            found << w;
    }
    return found;
}

QToolBar* PaneKeys::barOf(QWidget* widget) const {
    for (QToolBar* bar : bars_)
        if (widget && bar->isAncestorOf(widget))
            return bar;
    return nullptr;
}

// Panes: 0 the text, 1.. the bars, then the inspector; -1 when the keyboard is elsewhere.
int PaneKeys::currentPane() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return -1;
    if (QWidget* text = text_(); text && (focus == text || text->isAncestorOf(focus)))
        return 0;
    if (QToolBar* bar = barOf(focus))
        return 1 + int(bars_.indexOf(bar));
    if (QWidget* inspector = inspector_(); inspector && inspector->window() == window_ &&
                                           (focus == inspector || inspector->isAncestorOf(focus)))
        return 1 + int(bars_.size());
    return -1;
}

bool PaneKeys::enter(int pane) {
    if (pane == 0) {
        QWidget* text = text_();
        if (!text || !text->isVisible())
            return false;
        text->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (pane <= bars_.size()) {
        QToolBar* bar = bars_[pane - 1];
        const QList<QWidget*> reachable = controls(bar);
        if (!bar->isVisible() || reachable.isEmpty())
            return false;
        QWidget* target = last_.value(bar);
        if (!reachable.contains(target))
            target = reachable.first();
        showFocus(bar);
        for (QWidget* w : reachable)
            w->installEventFilter(this); // once: installing again only moves it first
        target->setFocus(Qt::TabFocusReason);
        return true;
    }
    QWidget* inspector = inspector_();
    if (!inspector || !inspector->isVisible())
        return false;
    inspector->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void PaneKeys::step(bool forward) {
    const int panes = 2 + int(bars_.size());
    int pane = currentPane();
    if (pane < 0)
        pane = forward ? panes - 1 : 0; // from elsewhere: the text first (or last)
    for (int i = 1; i < panes; ++i)
        if (enter(((pane + (forward ? i : -i)) % panes + panes) % panes))
            return;
}

// The style draws no focus frame on flat tool bar buttons; this one is set the first time
// the keyboard comes, so that a start pays nothing for it.
void PaneKeys::showFocus(QToolBar* bar) {
    if (bar->property("webtrelFocusShown").toBool())
        return;
    bar->setProperty("webtrelFocusShown", true);
    bar->setStyleSheet(QStringLiteral(
        "QToolButton:focus { border: 2px solid palette(highlight); border-radius: 3px; }"));
}

void PaneKeys::backToText() {
    if (!enter(0))
        window_->setFocus(Qt::ShortcutFocusReason);
}

// Whether an arrow typed in a field of a bar moves on to the next control rather than
// being the field's: always in a drop-down list, whose Left and Right would otherwise pick
// (and write) a heading as the keyboard passed; in a text field only at the text's ends.
bool PaneKeys::movesOn(QWidget* field, int key) {
    if (auto* box = qobject_cast<QComboBox*>(field); box && !box->isEditable())
        return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home ||
               key == Qt::Key_End;
    if (auto* line = qobject_cast<QLineEdit*>(field); line && !line->hasSelectedText())
        return (key == Qt::Key_Left && line->cursorPosition() == 0) ||
               (key == Qt::Key_Right && line->cursorPosition() == line->text().size());
    return false;
}

bool PaneKeys::eventFilter(QObject* watched, QEvent* event) {
    // Every event of a bar's controls passes here (paints, hovers): only two are wanted.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    QToolBar* bar = barOf(widget);
    if (!bar)
        return false;
    if (event->type() == QEvent::FocusIn) {
        last_[bar] = widget;
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (key->key() == Qt::Key_Escape) {
        backToText();
        return true;
    }
    auto* button = qobject_cast<QToolButton*>(widget);
    if (!button && !movesOn(widget, key->key()))
        return false; // fields keep their own keys
    const QList<QWidget*> reachable = controls(bar);
    const int at = int(reachable.indexOf(widget));
    int to = -1;
    switch (key->key()) {
    case Qt::Key_Left:
        to = at <= 0 ? int(reachable.size()) - 1 : at - 1;
        break;
    case Qt::Key_Right:
        to = at + 1 >= reachable.size() ? 0 : at + 1;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = int(reachable.size()) - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!button)
            return false;
        button->click();
        // A command that wrote into the text leaves the keyboard there; one that opened a
        // window has it in that window.
        if (QApplication::focusWidget() == button)
            backToText();
        return true;
    default:
        return false;
    }
    if (to >= 0 && to < reachable.size())
        reachable[to]->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace webtrel
