#include "core/document/status_text.h"
#include "ui/app/main_window.h"
#include "ui/document/document.h"
#include "ui/editor/document_editor.h"

#include <QLocale>
#include <QMenu>
#include <QStatusBar>

namespace webtrel {
namespace {

// Each panel's text before there is a document to describe, and its width.
constexpr std::pair<const char*, int> kPanels[] = {
    {"Location:", 110}, {"Chars:", 120}, {"File size:", 140}, {"", 100}, {"Path:", 50},
};

// Clicking the encoding panel opens the encoding menu.
class ClickableLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent*) override {
        if (onClick)
            onClick();
    }
};

// Long enough to be read, short enough to give the panels back.
constexpr int kLongLineNoticeMs = 8000;

} // namespace

char LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? char(point[0].unicode()) : '.';
}

void TFormEdytor::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kPanels[i].first), bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // The path panel shows file names, which may look like markup ("c<i>note.html").
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::StyledPanel);
        // A panel of fixed size in both directions takes a new text without laying out
        // the bar (and the window) again: only the panel itself is repainted.
        if (i < 4)
            label->setFixedSize(kPanels[i].second, label->sizeHint().height());
        else
            label->setMinimumWidth(kPanels[i].second);
        bar->addWidget(label, i == 4 ? 1 : 0);
        StatusPanels[i] = label;
    }
    auto* encoding = new ClickableLabel(QString(), bar);
    encoding->setObjectName(QStringLiteral("EncodingPanel"));
    encoding->setTextFormat(Qt::PlainText);
    encoding->setFrameShape(QFrame::StyledPanel);
    encoding->setMinimumWidth(100);
    encoding->setToolTip(QStringLiteral("Encoding of the file: click to change"));
    encoding->onClick = [this, encoding] {
        EncodingMenu->popup(encoding->mapToGlobal(QPoint(0, 0)));
    };
    bar->addPermanentWidget(encoding);
    EncodingPanel = encoding;
    connect(documents_, &DocumentTable::statusChanged, this, &TFormEdytor::requestStatusBar);
    // Told once a document, when its first long line is changed, so colours that lag behind
    // the typing there do not look like a fault.
    connect(documents_, &DocumentTable::documentAdded, this, [bar](Document& doc) {
        connect(doc.editor(), &DocumentEditor::longLineChanged, bar, [bar] {
            bar->showMessage(QStringLiteral("This line is very long: it is coloured again only "
                                            "around your changes, when typing pauses."),
                             kLongLineNoticeMs);
        });
    });
}

void TFormEdytor::requestStatusBar() {
    if (statusBarDue_)
        return;
    statusBarDue_ = true;
    QMetaObject::invokeMethod(this, &TFormEdytor::settleStatusBar, Qt::QueuedConnection);
}

void TFormEdytor::settleStatusBar() {
    if (statusBarDue_)
        UpdateStatusBar();
}

void TFormEdytor::UpdateStatusBar() {
    statusBarDue_ = false;
    const Document* doc = documents_->activeDocument();
    if (!doc) {
        // The last document closed: nothing of it may stay shown as though it were open.
        for (int i = 0; i < 5; ++i)
            StatusPanels[i]->setText(QString::fromUtf8(kPanels[i].first));
        EncodingPanel->clear();
        return;
    }
    const DocumentEditor* e = doc->editor();
    const char separator = LocaleDecimalSeparator();
    const StatusTexts t =
        MakeStatusTexts(uint64_t(e->selStartCharacters()), uint64_t(e->characterCount()),
                        e->modifiedFlag(), doc->fileName().toStdString(), separator);
    StatusPanels[0]->setText(QString::fromStdString(t.location));
    StatusPanels[1]->setText(QString::fromStdString(t.chars));
    StatusPanels[2]->setText(QString::fromStdString(t.fileSize));
    StatusPanels[3]->setText(QString::fromStdString(t.saved));
    StatusPanels[4]->setText(QString::fromStdString(t.path));
    EncodingPanel->setText(QString::fromLatin1(EncodingName(doc->format().encoding)));
}

} // namespace webtrel
