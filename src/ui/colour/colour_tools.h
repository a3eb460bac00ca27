#pragma once
#include "core/colour/colour_text.h"
#include "core/settings/settings.h"
#include "core/snippets/snippet_catalogue.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace webtrel {

class CommandRegistry;
class ColourSwatch;
class TForm3;

// The colour tools of the second tool bar: the screen picker, the full-screen preview, the
// swatch that opens the colour dialog, and the hex and rgb fields that copy what they show
// to the clipboard as the options say. They never write into a document.
class ColourTools : public QObject {
    Q_OBJECT
public:
    // Asked at the moment of a copy, so a change in the options counts at once.
    using CopyChoiceOf = std::function<settings::CopyChoice()>;
    // The preview window (made after the tool bars).
    using PreviewOf = std::function<TForm3*()>;

    ColourTools(CommandRegistry& registry, QWidget* window, CopyChoiceOf copyChoice,
                PreviewOf preview);
    ~ColourTools() override;

    // Puts the controls that stand in `place` on `bar`; false when `place` is no colour tool.
    bool place(snippets::Placeholder place, QToolBar* bar);

    colour::ColorRef CurrentColor = colour::MakeColorRef(255, 128, 0);

    QToolButton* ToolButton79 = nullptr; // once placed
    QWidget* Shape1 = nullptr;           // the swatch
    QLabel* Label1 = nullptr;
    QLineEdit* Edit2 = nullptr; // hex
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr; // rgb

public slots:
    void ToolButton79MouseDown();
    void ToolButton79MouseMove(const QPoint& global);
    void ToolButton79MouseUp();
    void ToolButton69Click();
    void Shape1MouseDown();
    void Edit1Change();
    void Edit2Change();
    void ShowPickedColor();
    void ChooseColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickWithKeys();
    bool keyPicking(QEvent* event);
    void copy(QLineEdit* field, settings::CopyChoice when);

    CommandRegistry& registry_;
    QWidget* window_;
    CopyChoiceOf copyChoice_;
    PreviewOf preview_;
    ColourSwatch* swatch_ = nullptr;
    QAction* picker_ = nullptr;
    QAction* fullScreen_ = nullptr;
    bool picking_ = false;
    QWidget* keyGrabber_ = nullptr; // while picking with the keyboard
    QList<QPointer<QWidget>> owned_;
};

} // namespace webtrel
