/*
 * Builds the non-modal, always-on-top About box: a clickable logo, the maker's home-page link,
 * e-mail and owner lines, and an ok button that hides the box. The logo is a plain label, so the
 * dialog watches its mouse releases through an event filter. Both the logo and the link open the
 * home page through Launcher.
 */
#include "ui/app/about_box.h"

#include "core/document/maker_info.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/launcher.h"
#include "ui/widgets/link_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace webtrel {
namespace {

// Turns a UTF-8 view from MakerInfo into a QString, using the view's length rather than a
// terminating null byte.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Webtrel ver. 1.4"));
    // Non-modal, so the main window stays usable while the box is open.
    setModal(false);
    setFixedSize(432, 235);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* row = new QHBoxLayout(this);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image4"));
    logo->setPixmap(LabelIcon(QStringLiteral("W"), QColor(0x1F, 0x4E, 0x8C)).pixmap(96, 96));
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(QStringLiteral("odwiedź naszą stronę"));
    logo->installEventFilter(this);
    // Kept so that eventFilter can tell the logo's events from those of other widgets.
    logo_ = logo;
    row->addWidget(logo, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    const MakerInfo& maker = makerInfo();
    auto* link = new LinkLabel(text(maker.homePageLabel), this);
    link->setObjectName(QStringLiteral("Label106"));
    link->setToolTip(QStringLiteral("zapraszamy na naszą stronę"));
    connect(link, &LinkLabel::clicked, this, &TForm2::Label106Click);
    column->addWidget(link);
    column->addWidget(new QLabel(QStringLiteral("e-mail: %1").arg(text(maker.email)), this));
    column->addWidget(new QLabel(QStringLiteral("© %1").arg(text(maker.owner)), this));
    column->addWidget(new QLabel(QStringLiteral("SynEdit ver. 201b"), this));
    column->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("ok"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setFlat(true);
    connect(ok, &QPushButton::clicked, this, &TForm2::SpeedButton1Click);
    column->addWidget(ok, 0, Qt::AlignRight);
    // The keyboard starts on "ok", so Enter closes the box rather than opening the link.
    ok->setDefault(true);
    ok->setFocus();
    row->addLayout(column, 1);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // A release of any mouse button on the logo counts as a click; the event is then passed on to
    // QDialog's own filter.
    if (watched == logo_ && event->type() == QEvent::MouseButtonRelease)
        Image4Click();
    return QDialog::eventFilter(watched, event);
}

void TForm2::Image4Click() {
    Launcher::current().openUrl(QUrl(text(makerInfo().homePage)));
}

void TForm2::Label106Click() {
    // The link opens the same home page as the logo.
    Image4Click();
}

void TForm2::SpeedButton1Click() {
    // Hides rather than closes, so the same box can be shown again.
    hide();
}

} // namespace webtrel
