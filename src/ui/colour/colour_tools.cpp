/*
 * Builds the colour controls for the toolbars: a screen colour picker, a full-screen preview, a
 * swatch that opens the colour dialog, and hex and rgb text fields. They all share one value,
 * CurrentColor. Picking or choosing in the dialog sets it and rewrites both fields, and a field
 * change may copy that field to the clipboard, depending on the caller's copy choice. Mouse
 * picking is driven by an event filter on the picker button, and key picking by a filter on
 * whichever widget grabbed the input. The controls are created without a parent and get one only
 * when place puts them on a bar.
 */
#include "ui/colour/colour_tools.h"

#include "ui/colour/colour_preview.h"
#include "ui/colour/screen_sampler.h"
#include "ui/commands/command_registry.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/prompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>

// The resources live in a static library: registered here as well, for programs (tests)
// that make the tools without the program's start-up.
static void InitResources() {
    Q_INIT_RESOURCE(webtrel);
}

namespace webtrel {

using colour::BlueOf;
using colour::GreenOf;
using colour::RedOf;
using settings::CopyChoice;

// The current colour in a small box; a press, or Space or Enter when it has the focus,
// opens the colour dialog.
class ColourSwatch : public QWidget {
public:
    ColourSwatch(const QColor& colour, std::function<void()> pressed)
        : colour_(colour), pressed_(std::move(pressed)) {
        setObjectName(QStringLiteral("Shape1"));
        setToolTip(QStringLiteral("Select Color"));
        setAccessibleName(QStringLiteral("Select Color"));
        setFixedSize(16, 18);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setColour(const QColor& colour) {
        colour_ = colour;
        update();
    }
    QColor colour() const { return colour_; }

protected:
    // The frame takes the highlight colour while the swatch has focus, which is its only sign of
    // keyboard focus.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        p.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(Qt::black));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent*) override { pressed_(); }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        // Other keys go to the base class, which leaves them unhandled so they reach the parent.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            pressed_();
        else
            QWidget::keyPressEvent(event);
    }

private:
    QColor colour_;
    std::function<void()> pressed_;
};

namespace {

QColor qColor(colour::ColorRef c) {
    // Only red, green and blue are used, so the result is always fully opaque.
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QPixmap eyedropper() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(QStringLiteral(":/eyedropper.svg")).render(&painter);
    return pixmap;
}

QCursor eyedropperCursor() {
    // The hot spot is at (1, 30) of the 32x32 image, near the bottom-left corner, so the sampled
    // pixel is the one under the tip and not under the image's top-left corner.
    return QCursor(eyedropper(), 1, 30); // the tip
}

// A screen with the colour over all of it.
QIcon fullScreenIcon() {
    return LazyIcon(
        [] {
            QPixmap pixmap(32, 32);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 2));
            p.setBrush(QColor(255, 128, 0));
            p.drawRoundedRect(QRectF(3, 5, 26, 18), 2, 2);
            p.drawLine(16, 23, 16, 27);
            p.drawLine(10, 28, 22, 28);
            return QIcon(pixmap);
        },
        QStringLiteral("full screen"));
}

void setText(QLineEdit* field, const QString& text) {
    // The same text again is no change and must copy nothing.
    if (field->text() != text)
        field->setText(text);
}

// A fixed width and a 9-pixel font keep the field toolbar-sized; the hint serves as both the
// tooltip and the accessible name.
QLineEdit* colourField(const char* name, const char* hint, int width, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setToolTip(QString::fromLatin1(hint));
    field->setAccessibleName(QString::fromLatin1(hint));
    field->setFixedWidth(width);
    QFont small = field->font();
    small.setPixelSize(9);
    field->setFont(small);
    return field;
}

QLabel* fieldLabel(const char* name, const char* caption, QLineEdit* field, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(field);
    QFont small = label->font();
    small.setPixelSize(9);
    label->setFont(small);
    return label;
}

} // namespace

ColourTools::ColourTools(CommandRegistry& registry, QWidget* window, CopyChoiceOf copyChoice,
                         PreviewOf preview)
    : QObject(window), registry_(registry), window_(window), copyChoice_(std::move(copyChoice)),
      preview_(std::move(preview)) {
    setObjectName(QStringLiteral("ColourTools"));
    InitResources();
    // A press on the button picks with the mouse (see eventFilter); the command itself,
    // chosen from the keyboard, picks with the arrow keys.
    picker_ = registry.add(
        QStringLiteral("ToolButton79MouseDown"), QStringLiteral("Color Picker"), {},
        LazyIcon([] { return QIcon(eyedropper()); }, QStringLiteral("eyedropper")),
        QKeySequence(QStringLiteral("Ctrl+Shift+P")), [this](Document*) { pickWithKeys(); });
    // When screen sampling is unavailable, the picker stays registered but disabled, with the
    // reason in its tooltip. The event filter then ignores the button's mouse events.
    const QString unavailable = ScreenSampler::current().unavailableReason();
    if (!unavailable.isEmpty()) {
        picker_->setEnabled(false);
        picker_->setToolTip(QStringLiteral("Color Picker: %1").arg(unavailable));
    }
    fullScreen_ = registry.add(QStringLiteral("ToolButton69Click"), QStringLiteral("Prewiev Color"),
                               {}, fullScreenIcon(), QKeySequence(QStringLiteral("Ctrl+Shift+F")),
                               [this](Document*) { ToolButton69Click(); });
    // The swatch is no command of the bars or menus; its key works anywhere in the window.
    auto* select = new QAction(QStringLiteral("Select Color"), window);
    select->setObjectName(QStringLiteral("Shape1MouseDown"));
    select->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    connect(select, &QAction::triggered, this, &ColourTools::Shape1MouseDown);
    window->addAction(select);

    // The swatch starts with CurrentColor, but the fields stay empty until the first pick or
    // dialog choice.
    Shape1 = swatch_ = new ColourSwatch(qColor(CurrentColor), [this] { Shape1MouseDown(); });
    Edit2 = colourField("Edit2", "hex color value", 53, nullptr);
    Label1 = fieldLabel("Label1", " hex ", Edit2, nullptr);
    Edit1 = colourField("Edit1", "rgb color value", 107, nullptr);
    Label2 = fieldLabel("Label2", " rgb ", Edit1, nullptr);
    // Guarded pointers let the destructor delete the controls that were never placed and skip
    // those already deleted or given a parent.
    owned_ = {Shape1, Label1, Edit2, Label2, Edit1};
    // textChanged fires for setText as well as for typing, so a pick or a dialog choice also
    // copies when the choice names that field.
    connect(Edit1, &QLineEdit::textChanged, this, &ColourTools::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &ColourTools::Edit2Change);
    // The window's filter is what receives the grabbed events when the window, and not the button,
    // grabs for key picking.
    window->installEventFilter(this);
}

ColourTools::~ColourTools() {
    // A pick still under way has pushed an override cursor; it is popped so it does not outlive
    // the tools.
    if (picking_)
        QApplication::restoreOverrideCursor();
    // Controls never put on a bar belong to no window.
    for (const QPointer<QWidget>& control : owned_)
        if (control && !control->parent())
            delete control.data();
}

// Each placeholder puts its controls on the given bar. Widgets added to a bar take the bar as
// their parent, which the destructor relies on. Any other placeholder returns false.
bool ColourTools::place(snippets::Placeholder place, QToolBar* bar) {
    using snippets::Placeholder;
    switch (place) {
    case Placeholder::ColourPicker:
        registry_.place(bar, QStringLiteral("ToolButton79"), picker_);
        // The button exists only once placed, and the filter on it drives mouse picking. If the
        // bar gives no QToolButton, ToolButton79 stays null and key picking grabs the window
        // instead.
        ToolButton79 = qobject_cast<QToolButton*>(bar->widgetForAction(picker_));
        if (ToolButton79)
            ToolButton79->installEventFilter(this);
        return true;
    case Placeholder::ColourPreview:
        registry_.place(bar, QStringLiteral("ToolButton69"), fullScreen_);
        return true;
    case Placeholder::ColourSwatch:
        bar->addWidget(Shape1);
        return true;
    case Placeholder::HexField:
        bar->addWidget(Label1);
        bar->addWidget(Edit2);
        return true;
    case Placeholder::RgbField:
        bar->addWidget(Label2);
        bar->addWidget(Edit1);
        return true;
    default:
        return false;
    }
}

void ColourTools::ToolButton79MouseDown() {
    // Guarded so that a second press during a pick does not push a second override cursor, which
    // one restore would leave behind.
    if (!picking_)
        QApplication::setOverrideCursor(eyedropperCursor());
    picking_ = true;
}

void ColourTools::ToolButton79MouseMove(const QPoint& global) {
    if (!picking_)
        return;
    // global is in screen coordinates; the pixel there becomes CurrentColor, and the fields show
    // it in the picker's and the hex form.
    const QColor pixel = ScreenSampler::current().pixelAt(global);
    CurrentColor = colour::MakeColorRef(pixel.red(), pixel.green(), pixel.blue());
    ShowPickedColor();
    swatch_->setColour(qColor(CurrentColor));
}

void ColourTools::ToolButton79MouseUp() {
    if (!picking_)
        return;
    QApplication::restoreOverrideCursor();
    picking_ = false;
}

void ColourTools::ToolButton69Click() {
    // With no preview function, or one that returns null, nothing is shown.
    if (TForm3* form = preview_ ? preview_() : nullptr) {
        form->setColour(qColor(CurrentColor));
        form->show();
    }
}

void ColourTools::Shape1MouseDown() {
    ChooseColor();
}

void ColourTools::ShowPickedColor() {
    setText(Edit1, QString::fromStdString(colour::PickerColorText(CurrentColor)));
    setText(Edit2, QString::fromStdString(colour::HexColorText(CurrentColor)));
}

void ColourTools::ChooseColor() {
    const QColor chosen = Prompts::current().color(window_, qColor(CurrentColor));
    // An invalid result counts as no choice, and nothing changes.
    if (!chosen.isValid())
        return;
    CurrentColor = colour::MakeColorRef(chosen.red(), chosen.green(), chosen.blue());
    swatch_->setColour(qColor(CurrentColor));
    // After a dialog choice the rgb field gets the dialog's text form; after a pick it gets the
    // picker's form.
    setText(Edit1, QString::fromStdString(colour::DialogColorText(CurrentColor)));
    setText(Edit2, QString::fromStdString(colour::HexColorText(CurrentColor)));
}

void ColourTools::Edit1Change() {
    copy(Edit1, CopyChoice::Rgb);
}

void ColourTools::Edit2Change() {
    copy(Edit2, CopyChoice::Hex);
}

// Straight to the clipboard, leaving the field's selection alone: typing into the field goes
// on where it was.
void ColourTools::copy(QLineEdit* field, CopyChoice when) {
    // Copies only when the caller's choice names this field; with no choice function, it never
    // copies.
    if (!copyChoice_ || copyChoice_() != when)
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(field->text());
}

void ColourTools::pickWithKeys() {
    if (picking_)
        return;
    // The picker button grabs when it is visible on a bar; otherwise the window grabs, so the
    // shortcut works without the button.
    keyGrabber_ =
        ToolButton79 && ToolButton79->isVisible() ? static_cast<QWidget*>(ToolButton79) : window_;
    ToolButton79MouseDown();
    // Grabbing both inputs sends every key and mouse event to keyGrabber_, where eventFilter hands
    // them to keyPicking.
    keyGrabber_->grabMouse();
    keyGrabber_->grabKeyboard();
}

// While picking with the keyboard: the arrows move the pointer a pixel (ten with Shift),
// the mouse may move it too; Enter, Space, Escape or a click keep the colour.
bool ColourTools::keyPicking(QEvent* event) {
    // keyGrabber_ is cleared before ToolButton79MouseUp, so eventFilter stops routing events to
    // keyPicking once the pick ends.
    auto stop = [this] {
        keyGrabber_->releaseKeyboard();
        keyGrabber_->releaseMouse();
        keyGrabber_ = nullptr;
        ToolButton79MouseUp();
    };
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Left moves 10 pixels left; Left alone moves 1.
        const int step = key->modifiers() & Qt::ShiftModifier ? 10 : 1;
        QPoint move;
        switch (key->key()) {
        case Qt::Key_Left:
            move = {-step, 0};
            break;
        case Qt::Key_Right:
            move = {step, 0};
            break;
        case Qt::Key_Up:
            move = {0, -step};
            break;
        case Qt::Key_Down:
            move = {0, step};
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape:
            stop();
            return true;
        // Any other key is swallowed, so no shortcut runs during a pick.
        default:
            return true;
        }
        // The pointer is really moved, and the pixel under it is sampled: from (100, 50),
        // Shift+Down goes to (100, 60).
        const QPoint to = QCursor::pos() + move;
        QCursor::setPos(to);
        ToolButton79MouseMove(to);
        return true;
    }
    // Releases and double clicks are eaten so the grabbing widget does not act on them; only a
    // press ends the pick, keeping the last sampled colour.
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseMove:
        ToolButton79MouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonPress:
        stop();
        return true;
    default:
        return false;
    }
}

bool ColourTools::eventFilter(QObject* watched, QEvent* event) {
    // Key picking is checked first, since keyGrabber_ may be the picker button itself.
    if (keyGrabber_ && watched == keyGrabber_)
        return keyPicking(event);
    if (watched != ToolButton79 || !picker_->isEnabled())
        return QObject::eventFilter(watched, event);
    // The button holds the mouse from the press to the release, so moves anywhere on the
    // screen come here. Any mouse button picks.
    switch (event->type()) {
    // A double click starts a pick as a press does; the guard in ToolButton79MouseDown keeps it
    // from stacking cursors.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        ToolButton79MouseDown();
        return true;
    case QEvent::MouseMove:
        ToolButton79MouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        ToolButton79MouseUp();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace webtrel
