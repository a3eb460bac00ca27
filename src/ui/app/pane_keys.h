#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QMainWindow;
class QToolBar;
class QWidget;

namespace webtrel {

// The keyboard's way to the tool bars, whose buttons take no focus from the mouse and lie
// out of reach of Tab (in the text, Tab is a character). F6 goes from the text to each
// tool bar in turn, then to the tag inspector and back to the text; Shift+F6 goes the
// other way. In a tool bar the arrows, Home and End move between its controls (out of a
// text field at its ends), Enter or
// Space runs a button's command and gives the keyboard back to the text, and Escape goes
// back to the text.
class PaneKeys : public QObject {
public:
    // `text` and `inspector` give the widget that takes the keyboard in those panes, or
    // null when the pane is not there (no document; the inspector hidden).
    PaneKeys(QMainWindow* window, QList<QToolBar*> bars, std::function<QWidget*()> text,
             std::function<QWidget*()> inspector);

    // Moves the keyboard to the next (or previous) pane that is there.
    void step(bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> controls(QToolBar* bar) const;
    static bool movesOn(QWidget* field, int key);
    QToolBar* barOf(QWidget* widget) const;
    int currentPane() const;
    bool enter(int pane);
    void showFocus(QToolBar* bar);
    void backToText();

    QMainWindow* window_;
    QList<QToolBar*> bars_;
    std::function<QWidget*()> text_;
    std::function<QWidget*()> inspector_;
    QHash<QToolBar*, QPointer<QWidget>> last_;
};

} // namespace webtrel
