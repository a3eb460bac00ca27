/*
 * Runs the Hyperlink window. Normally it writes a link into the active document; opened through
 * ShowForInspector, it only hands the chosen address back through addressChosen. The address can
 * be typed, built from a bookmark found in the active document's text, or made by MakeLinkPath
 * from the document's file name and a picked file. Each non-spontaneous show refills the bookmark
 * list from the current document. done clears ForInspector, so inspector mode lasts for one
 * showing only.
 */
#include "ui/snippets/hyperlink_dialog.h"

#include "core/snippets/bookmark_scan.h"
#include "core/snippets/link_path.h"
#include "ui/document/document.h"
#include "ui/document/workspace.h"
#include "ui/editor/document_editor.h"
#include "ui/snippets/snippet_commands.h"
#include "ui/snippets/tool_dialog.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/prompts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace webtrel {
namespace {

// The address and name boxes never collect a list; only the bookmark box has one.
QComboBox* textBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

THiperLink::THiperLink(Workspace& workspace) : QDialog(workspace.window()), workspace_(workspace) {
    SetUpToolDialog(this, QStringLiteral("HiperLink"), QStringLiteral("Hyperlink"),
                    QSize(302, 198));

    Label1 = new QLabel(QStringLiteral("URL"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Place(Label1, 16, 8);
    ComboBox1 = textBox(this, "ComboBox1");
    // The address is set only here, so later showings keep the last address rather than starting
    // again from this text.
    ComboBox1->setEditText(QStringLiteral("http://"));
    // A combo box's own accessible name is its text on Linux: its edit line says it too.
    ComboBox1->setAccessibleName(QStringLiteral("Address"));
    ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Address"));
    Place(ComboBox1, 16, 24, 241, 21);
    Label1->setBuddy(ComboBox1);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    // Takes no focus, so clicking it leaves the focus where it was, and Tab skips it.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setToolTip(QStringLiteral("Link do pliku"));
    SpeedButton1->setAccessibleName(QStringLiteral("Link do pliku"));
    SpeedButton1->setIcon(
        LazyIcon([this] { return style()->standardIcon(QStyle::SP_DirOpenIcon); }));
    Place(SpeedButton1, 264, 24, 25, 25);

    Label2 = new QLabel(QStringLiteral("Name"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Place(Label2, 16, 48);
    ComboBox2 = textBox(this, "ComboBox2");
    Place(ComboBox2, 16, 64, 241, 21);
    Label2->setBuddy(ComboBox2);

    GroupBox1 = new QGroupBox(QStringLiteral("Bookmark"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Place(GroupBox1, 16, 96, 241, 57);
    ComboBox3 = textBox(GroupBox1, "ComboBox3");
    // Below the group's title, whatever height the style gives it.
    Place(ComboBox3, 8, std::max(20, GroupBox1->contentsRect().top() + 4), 137, 21);

    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Place(Button2, 128, 168, 75, 25);
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Place(Button1, 216, 168, 75, 25);

    // Tab runs address, name, bookmark, Ok, Cancel, so Ok comes before Cancel although Cancel was
    // made first.
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, ComboBox3);
    setTabOrder(ComboBox3, Button1);
    setTabOrder(Button1, Button2);

    // Only the user's own picks and keystrokes rewrite the address, never a refill.
    connect(ComboBox3, &QComboBox::activated, this, &THiperLink::ComboBox3Change);
    connect(ComboBox3->lineEdit(), &QLineEdit::textEdited, this, &THiperLink::ComboBox3Change);
    connect(SpeedButton1, &QToolButton::clicked, this, &THiperLink::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &THiperLink::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &THiperLink::Button2Click);
}

void THiperLink::ShowForInspector() {
    // The flag is set before showing, so Button1Click emits the address instead of editing the
    // document.
    ForInspector = true;
    ShowToolWindow(this);
}

void THiperLink::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring a minimised window is no new use of the dialog.
    if (!event->spontaneous())
        FormShow();
}

void THiperLink::FormShow() {
    // The bookmark box keeps its text; only its list is made anew.
    const QSignalBlocker blocker(ComboBox3);
    // clear() would empty the edit text too, so the typed bookmark is saved first and put back
    // once the list is made. For example, with "top" typed and bookmarks a and b found, the list
    // holds a and b and the box still shows "top".
    const QString typed = ComboBox3->currentText();
    ComboBox3->clear();
    // With no active document the list stays empty.
    if (const Document* doc = workspace_.activeDocument())
        for (const std::string& name : snippets::scanBookmarks(doc->editor()->textCopy()))
            ComboBox3->addItem(QString::fromStdString(name));
    // Index -1 leaves no item chosen, so the text restored next is the only text shown. The
    // blocker keeps all of these changes from firing ComboBox3's own signals.
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->setEditText(typed);
}

void THiperLink::ComboBox3Change() {
    // The address becomes whatever bookmarkAddress makes of the bookmark text, replacing anything
    // typed there before.
    ComboBox1->setEditText(
        QString::fromStdString(snippets::bookmarkAddress(ComboBox3->currentText().toStdString())));
}

void THiperLink::SpeedButton1Click() {
    FileDialogRequest request;
    request.directory = fileDialogFolder_;
    const QString file = Prompts::current().openFileName(this, request);
    // A cancelled file dialog returns an empty name and changes nothing.
    if (file.isEmpty())
        return;
    // The next file dialog opens in the folder of this pick.
    fileDialogFolder_ = QFileInfo(file).absolutePath();
    const Document* doc = workspace_.activeDocument();
    // With no active document, an empty path is passed to MakeLinkPath.
    const std::string documentPath = doc ? doc->fileName().toStdString() : std::string();
    ComboBox1->setEditText(
        QString::fromStdString(snippets::MakeLinkPath(documentPath, file.toStdString())));
    // The address now names a file, so any bookmark chosen earlier is cleared. setEditText fires
    // no textEdited, so the address is not rewritten from the emptied box.
    ComboBox3->setEditText(QString());
}

void THiperLink::Button1Click() {
    const QString address = ComboBox1->currentText();
    if (ForInspector) {
        // In inspector mode the name box is not used and the document is left untouched.
        emit addressChosen(address);
    } else {
        workspace_.replaceSelection(QString::fromStdString(snippets::hyperlinkText(
            address.toStdString(), ComboBox2->currentText().toStdString())));
    }
    // accept reaches done, which clears ForInspector.
    accept();
}

void THiperLink::Button2Click() {
    reject();
}

// Every way out, whether Ok, Cancel, Escape or the close button, passes through done. The next
// plain showing therefore writes into the document again.
void THiperLink::done(int result) {
    ForInspector = false;
    QDialog::done(result);
}

} // namespace webtrel
