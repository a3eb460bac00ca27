/*
 * Builds the new-document dialog: a scroll area of checkable picture buttons, one for each
 * catalogue entry, with each picture painted in code. All the buttons share one exclusive group.
 * Pushing a template picture enables Create, and pushing the gallery picture starts the gallery
 * program and closes the dialog. Create collects which numbered buttons are down, asks the
 * catalogue which template that means, and opens a new document holding either the template text
 * or nothing. Arrow keys are taken over by eventFilter, which moves the focus by screen position
 * so that reaching a picture never pushes it.
 */
#include "ui/snippets/template_dialog.h"

#include "core/snippets/templates.h"
#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/snippets/tool_dialog.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/launcher.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace webtrel {
namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The size of every button picture, in pixels.
constexpr QSize kPicture(44, 60);
const QColor kBand(0x79, 0x86, 0xAA);   // head and foot of the layouts
const QColor kColumn(0xD9, 0xE0, 0xF7); // their side columns

// A sheet of paper with a folded corner; `inside` is the area below the fold.
QPixmap sheet(QRectF* inside) {
    // The page sits on half-pixel coordinates, so its 1-pixel antialiased lines fall on pixel
    // centres. The outline cuts 9 pixels off the top-right corner, and the two extra lines draw
    // the fold's edges.
    QPixmap pixmap(kPicture);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(2.5, 1.5, 39, 57);
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - 9, page.top());
    outline.lineTo(page.right(), page.top() + 9);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    p.fillPath(outline, Qt::white);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.drawPath(outline);
    p.drawLine(QPointF(page.right() - 9, page.top()), QPointF(page.right() - 9, page.top() + 9));
    p.drawLine(QPointF(page.right() - 9, page.top() + 9), QPointF(page.right(), page.top() + 9));
    *inside = page.adjusted(3, 11, -3, -3);
    return pixmap;
}

void caption(QPainter& p, const QRectF& area, const QString& word, const QColor& colour) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Words longer than four characters get the smaller size. "Galvex" is drawn at 8 pixels,
    // "HTML" and "PHP" at 10.
    font.setPixelSize(word.size() > 4 ? 8 : 10);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignBottom, word);
}

// The page layout of template n: head and foot bands, side columns, text lines.
QPixmap layoutPicture(int n) {
    QRectF in;
    QPixmap pixmap = sheet(&in);
    QPainter p(&pixmap);
    QRectF body = in;
    if (n >= 2) {
        p.fillRect(QRectF(in.left(), in.top(), in.width(), 8), kBand);
        p.fillRect(QRectF(in.left(), in.bottom() - 6, in.width(), 6), kBand);
        body = in.adjusted(0, 10, 0, -8);
        if (n == 3 || n == 5) {
            p.fillRect(QRectF(body.left(), body.top(), 8, body.height()), kColumn);
            body.setLeft(body.left() + 10);
        }
        if (n == 4 || n == 5) {
            p.fillRect(QRectF(body.right() - 8, body.top(), 8, body.height()), kColumn);
            body.setRight(body.right() - 10);
        }
    }
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
    const int lines = n == 1 ? 4 : 3;
    for (int i = 0; i < lines; ++i) {
        const qreal y = body.top() + 3 + i * 4;
        p.drawLine(QPointF(body.left() + 1, y), QPointF(body.right() - (i % 2 ? 4 : 1), y));
    }
    if (n == 1)
        caption(p, in, QStringLiteral("HTML"), QColor(0x1F, 0x4E, 0x8C));
    return pixmap;
}

// A document kind that has no template: its name on a sheet.
QPixmap kindPicture(const QString& word) {
    QRectF in;
    QPixmap pixmap = sheet(&in);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The caption area loses 14 pixels at the bottom, so the word sits above the sheet's lower
    // edge.
    caption(p, in.adjusted(0, 0, 0, -14), word, QColor(0x55, 0x55, 0x55));
    return pixmap;
}

// The gallery program: a framed landscape.
QPixmap galleryPicture() {
    QPixmap pixmap(kPicture);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(3.5, 10.5, 37, 30);
    p.setPen(QPen(QColor(0x8D, 0x6E, 0x63), 3));
    p.setBrush(QColor(0xBB, 0xDE, 0xFB));
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC1, 0x07));
    p.drawEllipse(QPointF(31, 18), 3.5, 3.5);
    p.setBrush(QColor(0x38, 0x8E, 0x3C));
    p.drawPolygon(QPolygonF({{6, 39}, {17, 21}, {27, 39}}));
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    p.drawPolygon(QPolygonF({{18, 39}, {28, 26}, {39, 39}}));
    caption(p, QRectF(0, 0, kPicture.width(), kPicture.height()), QStringLiteral("Galvex"),
            QColor(0x5D, 0x40, 0x37));
    return pixmap;
}

// The checks run in a fixed order: template number, then gallery, then a case-sensitive match on
// the hint. A hint containing both "php" and "java" gets the PHP picture, and a hint matching none
// gets "form".
QIcon makePicture(const snippets::TemplateButton& button) {
    if (button.templateNumber > 0)
        return QIcon(layoutPicture(button.templateNumber));
    if (button.launchesGallery)
        return QIcon(galleryPicture());
    const QString hint = text(button.hint);
    if (hint.contains(QLatin1String("php")))
        return QIcon(kindPicture(QStringLiteral("PHP")));
    if (hint.contains(QLatin1String("java")))
        return QIcon(kindPicture(QStringLiteral("JS")));
    if (hint.contains(QLatin1String("CSS")))
        return QIcon(kindPicture(QStringLiteral("CSS")));
    return QIcon(kindPicture(QStringLiteral("form")));
}

// The button's picture in words, for screen readers.
QString pictureName(const snippets::TemplateButton& button) {
    static const char* const kLayouts[] = {
        "empty HTML page", "page with a header and a footer", "header, footer and a left column",
        "header, footer and a right column", "header, footer and two columns"};
    if (button.templateNumber > 0 && button.templateNumber <= int(std::size(kLayouts)))
        return QStringLiteral("Template %1: %2")
            .arg(button.templateNumber)
            .arg(QLatin1String(kLayouts[button.templateNumber - 1]));
    if (button.launchesGallery)
        return QStringLiteral("Galvex gallery");
    const QString hint = text(button.hint);
    if (hint.contains(QLatin1String("php")))
        return QStringLiteral("PHP document");
    if (hint.contains(QLatin1String("java")))
        return QStringLiteral("JavaScript document");
    if (hint.contains(QLatin1String("CSS")))
        return QStringLiteral("CSS style sheet");
    return QStringLiteral("Send form");
}

// A flat picture button that shows where the keyboard is: the style draws no focus frame
// on flat tool buttons.
class PictureButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // The normal button is painted first, and the focus frame is drawn over it, 1 pixel inside the
    // edge.
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_KeyboardFocusChange; // drawn however the focus came
        frame.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
};

} // namespace

// The dialog's own background is silver, while the panel of pictures inside the scroll area is
// white.
TSzablon::TSzablon(Workspace& workspace) : QDialog(workspace.window()), workspace_(workspace) {
    SetUpToolDialog(this, QStringLiteral("Szablon"), text(snippets::kTemplateDialogCaption),
                    QSize(358, 307));
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setFocusPolicy(Qt::NoFocus); // the keyboard goes to the pictures inside
    ScrollBox1->setBackgroundRole(QPalette::Base);
    Place(ScrollBox1, 8, 8, 345, 265);
    // The panel has no parent until setWidget hands it to the scroll area.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("TemplatePanel"));
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setAutoFillBackground(true);

    group_ = new QButtonGroup(this);
    group_->setExclusive(true); // one is always down once any was pushed
    int bottom = 0;
    for (const snippets::TemplateButton& info : snippets::templateButtons()) {
        auto* button = new PictureButton(panel);
        button->setObjectName(text(info.name));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // Reachable from the keyboard: the arrows move between the pictures, Space pushes
        // one and Enter creates the document.
        button->setFocusPolicy(Qt::StrongFocus);
        // Arrow keys on every picture go through this dialog's eventFilter.
        button->installEventFilter(this);
        button->setIcon(LazyIcon([info] { return makePicture(info); }));
        button->setIconSize(kPicture);
        button->setToolTip(text(info.hint));
        button->setAccessibleName(pictureName(info));
        button->setEnabled(info.enabled);
        Place(button, info.left, info.top, 57, 73);
        // `bottom` tracks the lowest button edge, and the panel's minimum height is set from it
        // below.
        bottom = std::max(bottom, info.top + 73);
        group_->addButton(button);
        // The catalogue number comes from the name's suffix: "SpeedButton3" is stored in slot 2. A
        // name without a number gives 0 and is not stored.
        const int number = text(info.name).mid(int(std::string_view("SpeedButton").size())).toInt();
        if (number >= 1 && number <= int(SpeedButtons.size()))
            SpeedButtons[number - 1] = button;
        // Only template and gallery pictures are connected, and once Create is enabled it stays
        // enabled. Pushing a kind picture afterwards leaves Create on, and Button1Click then finds
        // no chosen template.
        if (info.templateNumber > 0)
            connect(button, &QToolButton::clicked, this, &TSzablon::SpeedButton1Click);
        else if (info.launchesGallery)
            connect(button, &QToolButton::clicked, this, &TSzablon::SpeedButton12Click);
    }
    // The width matches the viewport inside the frame, and the height is the lowest button plus an
    // 8-pixel margin. Being resizable, the panel can grow to the viewport but never shrinks below
    // this, so the area scrolls vertically.
    panel->setMinimumSize(ScrollBox1->width() - 2 * ScrollBox1->frameWidth(), bottom + 8);
    ScrollBox1->setWidget(panel);
    ScrollBox1->setWidgetResizable(true);

    Button2 = new QPushButton(text(snippets::kCancelCaption), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(text(snippets::kCreateDocumentCaption), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Create stays disabled until a template picture is pushed.
    Button1->setEnabled(false);
    // Both buttons keep their right edges; a caption wider than the button widens it.
    const int createWidth = std::max(99, Button1->sizeHint().width());
    const int cancelWidth = std::max(99, Button2->sizeHint().width());
    Place(Button1, 355 - createWidth, 280, createWidth, 25);
    Place(Button2, std::min(144, 355 - createWidth - 13 - cancelWidth), 280, cancelWidth, 25);
    setTabOrder(Button2, Button1);
    // As the default button, Create answers Enter, but only while it is enabled.
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, &TSzablon::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSzablon::Button2Click);
}

// Arrows only move the focus: Qt's own arrow keys in a one-down group would push the
// picture they reach, and reaching the gallery's would start it.
bool TSzablon::eventFilter(QObject* watched, QEvent* event) {
    // Only arrow key presses on the picture buttons are handled here; every other event goes to
    // QDialog.
    auto* from = qobject_cast<QToolButton*>(watched);
    if (!from || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return QDialog::eventFilter(watched, event);
    const QPoint at = from->geometry().topLeft();
    QAbstractButton* best = nullptr;
    int bestDistance = 0;
    // Candidates must be enabled and share the same top (for a row) or left edge (for a column),
    // lying in the arrow's direction. Of those, the one nearest by Manhattan distance wins.
    for (QAbstractButton* candidate : group_->buttons()) {
        if (candidate == from || !candidate->isEnabled())
            continue;
        const QPoint d = candidate->geometry().topLeft() - at;
        // The next picture along the row or the column the arrow points into.
        const bool ahead = (key == Qt::Key_Left && d.y() == 0 && d.x() < 0) ||
                           (key == Qt::Key_Right && d.y() == 0 && d.x() > 0) ||
                           (key == Qt::Key_Up && d.x() == 0 && d.y() < 0) ||
                           (key == Qt::Key_Down && d.x() == 0 && d.y() > 0);
        const int distance = d.manhattanLength();
        if (ahead && (!best || distance < bestDistance)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // When nothing lies ahead, the focus stays put.
    if (best) {
        best->setFocus(Qt::OtherFocusReason);
        ScrollBox1->ensureWidgetVisible(best);
    }
    // Always true, even with no target, so Qt's own arrow handling never pushes a picture.
    return true;
}

// Shared by every template picture. Which template is down is read only when Create is clicked.
void TSzablon::SpeedButton1Click() {
    Button1->setEnabled(true);
}

// The path is built from the startup folder. The dialog closes whether or not the program started.
void TSzablon::SpeedButton12Click() {
    // Silent when the gallery program is not there.
    Launcher::current().startProgram(QString::fromStdString(snippets::galleryProgramPath(
                                         workspace_.startupFolder().toStdString())),
                                     {});
    close();
}

// The down flags cover the first ten numbered slots, and an empty slot counts as up. Both branches
// compute the new path from the startup folder, but only the template document keeps it.
void TSzablon::Button1Click() {
    std::array<bool, 10> down{};
    for (std::size_t i = 0; i < down.size(); ++i)
        down[i] = SpeedButtons[i] && SpeedButtons[i]->isChecked();
    const QString path =
        QString::fromStdString(snippets::newDocumentPath(workspace_.startupFolder().toStdString()));
    if (const auto chosen = snippets::chosenTemplate(down)) {
        // The templates declare UTF-8 in their head, so they are UTF-8 documents.
        workspace_.newDocument(path, snippets::templateEditorText(*chosen), Encoding::Utf8);
    } else if (Document* doc = workspace_.newDocument(path, {}, FileFormat{}.encoding)) {
        doc->setFileName(QString()); // no template: an empty document with no path yet
    }
    close();
}

// Closes without creating a document.
void TSzablon::Button2Click() {
    close();
}

} // namespace webtrel
