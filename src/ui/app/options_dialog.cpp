/*
 * Builds the Options window and keeps the program's settings in its controls, so the rest of the
 * program reads the current values straight from them. The constructor lays out the colour choice,
 * a hidden start-mode list and six browser path rows, then reads the settings file into those
 * controls; the destructor writes them back. Both directions go through ReadSettingsFile, which
 * tells a missing file, where the defaults stand, from one that exists but was refused. A refused
 * file sets unreadSettings_, which stops any later write. Writing rereads the file and changes it
 * only when its bytes would differ.
 */
#include "ui/app/options_dialog.h"

#include "ui/document/document_file.h"
#include "ui/document/workspace.h"
#include "ui/widgets/program_settings.h"
#include "ui/widgets/prompts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace webtrel {
namespace {

using settings::CopyChoice;

// One browser path row: the label's caption and the object names given to its field and its "..."
// button.
struct PathRow {
    const char* label;
    const char* edit;
    const char* button;
};
// Only the first four browsers, the families of old, can be asked to show the document;
// Chrome and Safari paths are kept for the settings file.
constexpr int kBrowsersThatPreview = 4;

// In the order of the settings keys.
constexpr PathRow kPathRows[] = {
    {"Firefox path:", "Edit1", "Button1"}, {"Internet Explorer path:", "Edit2", "Button2"},
    {"Opera path:", "Edit3", "Button3"},   {"Netscape path:", "Edit4", "Button4"},
    {"Chrome path:", "Edit5", "Button6"},  {"Safari path:", "Edit6", "Button7"},
};

#ifdef Q_OS_WIN
const char kBrowserFilter[] = "Przeglądarki Internetowe|*.exe";
const char kBrowserSuffix[] = "exe";
#else
// Programs here have no suffix of their own.
const char kBrowserFilter[] = "Przeglądarki Internetowe|*";
const char kBrowserSuffix[] = "";
#endif

// The captions and names here are UTF-8 literals, some with non-ASCII letters, so they are decoded
// as UTF-8 rather than Latin-1.
QString text(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

// The parent is the workspace's window; the dialog is not modal and stays on top, so it can remain
// open beside the editor.
TOpcje::TOpcje(Workspace& workspace) : QDialog(workspace.window()) {
    setObjectName(QStringLiteral("Opcje"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    auto* outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Main options"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Ustawienia edytora"));
    // The second tab is added but hidden, and no controls are put on it.
    PageControl1->setTabVisible(1, false);
    outer->addWidget(PageControl1);

    auto* page = new QGridLayout(TabSheet1);
    GroupBox1 = new QGroupBox(QStringLiteral("Color Picker"), TabSheet1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* group = new QVBoxLayout(GroupBox1);
    auto radio = [&](const char* name, const char* caption) {
        auto* button = new QRadioButton(text(caption), GroupBox1);
        button->setObjectName(text(name));
        group->addWidget(button);
        return button;
    };
    RadioButton1 = radio("RadioButton1", "Copy to clipboard HEX value");
    RadioButton3 = radio("RadioButton3", "Copy to clipboard RGB value");
    RadioButton4 = radio("RadioButton4", "don't copy to clipboard");
    // Hex is the choice until the settings file says otherwise.
    RadioButton1->setChecked(true);
    page->addWidget(GroupBox1, 0, 0, 1, 3);

    Label7 = new QLabel(QStringLiteral("Uruchamianie programu:"), TabSheet1);
    Label7->setObjectName(QStringLiteral("Label7"));
    ComboBox1 = new QComboBox(TabSheet1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Przy uruchamianiu widoczny tylko pasek narzędziowy"),
                         QStringLiteral("Przy uruchamianiu widoczny pasek narzędziowy i edytor"),
                         QStringLiteral("Przy uruchamianiu umieść na pasku")});
    ComboBox1->setAccessibleName(Label7->text());
    Label7->setBuddy(ComboBox1);
    // The start-mode list stays hidden, yet options() and setOptions() still carry its index as
    // startMode.
    Label7->hide();
    ComboBox1->hide();

    // The default paths fill the fields before the file is read, so they remain whenever the file
    // gives nothing else.
    const std::array<std::string, 6> defaults = settings::DefaultBrowserPaths();
    // Pointers to the named members let one loop set each named field and button along with
    // paths_; index i is kPathRows[i] and the i-th settings key.
    QPushButton** buttons[] = {&Button1, &Button2, &Button3, &Button4, &Button6, &Button7};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    for (int i = 0; i < 6; ++i) {
        const PathRow& row = kPathRows[i];
        auto* label = new QLabel(text(row.label), TabSheet1);
        label->setTextFormat(Qt::PlainText);
        auto* edit = new QLineEdit(QString::fromStdString(defaults[i]), TabSheet1);
        edit->setObjectName(text(row.edit));
        edit->setAccessibleName(label->text());
        label->setBuddy(edit);
        auto* button = new QPushButton(QStringLiteral("..."), TabSheet1);
        button->setObjectName(text(row.button));
        button->setAccessibleName(QStringLiteral("Browse: %1").arg(label->text()));
        button->setToolTip(button->accessibleName());
        button->setAutoDefault(false);
        // Each button captures its own field, so browse() writes the chosen path into that row
        // only.
        connect(button, &QPushButton::clicked, this, [this, edit] { browse(edit); });
        // Grid row 0 holds the colour group, so path row i goes to grid row 1 + i; the empty row 7
        // below the six paths takes the spare height.
        page->addWidget(label, 1 + i, 0);
        page->addWidget(edit, 1 + i, 1);
        page->addWidget(button, 1 + i, 2);
        *edits[i] = paths_[i] = edit;
        *buttons[i] = button;
    }
    page->setColumnStretch(1, 1);
    page->setRowStretch(7, 1);

    Button5 = new QPushButton(QStringLiteral("Close"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setAutoDefault(false);
    connect(Button5, &QPushButton::clicked, this, &TOpcje::Button5Click);
    outer->addWidget(Button5, 0, Qt::AlignRight);

    // The size is fixed at the larger of the layout's hint and 550 by 388, then the window is
    // centred in the primary screen's free area; with no primary screen it keeps Qt's placement.
    setFixedSize(sizeHint().expandedTo(QSize(550, 388)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
    readSettings();
}

// Runs as the program ends, so the controls' final values are what gets saved.
TOpcje::~TOpcje() {
    writeSettings();
}

QString TOpcje::SettingsFile() {
    return SettingsFilePath();
}

void TOpcje::FormCreate() {
    ComboBox1->setCurrentIndex(0);
}

void TOpcje::Button5Click() {
    hide();
}

// None results when no button is checked, which setOptions leaves in place for any CopyChoice
// other than the three shown here.
settings::CopyChoice TOpcje::copyChoice() const {
    if (RadioButton1->isChecked())
        return CopyChoice::Hex;
    if (RadioButton3->isChecked())
        return CopyChoice::Rgb;
    if (RadioButton4->isChecked())
        return CopyChoice::DontCopy;
    return CopyChoice::None;
}

QString TOpcje::browserPath(int which) const {
    // Indexes 4 and 5 (Chrome, Safari) and any out-of-range index give an empty path, so those
    // browsers are never used for a preview.
    return which >= 0 && which < kBrowsersThatPreview ? paths_[which]->text() : QString();
}

settings::Options TOpcje::options() const {
    settings::Options options;
    options.copy = copyChoice();
    options.startMode = ComboBox1->currentIndex();
    for (int i = 0; i < 6; ++i)
        options.browsers[i] = paths_[i]->text().toStdString();
    return options;
}

void TOpcje::setOptions(const settings::Options& options) {
    // Exclusive buttons cannot all be unchecked while they exclude each other.
    const QList<QRadioButton*> radios{RadioButton1, RadioButton3, RadioButton4};
    for (QRadioButton* radio : radios)
        radio->setAutoExclusive(false);
    RadioButton1->setChecked(options.copy == CopyChoice::Hex);
    RadioButton3->setChecked(options.copy == CopyChoice::Rgb);
    RadioButton4->setChecked(options.copy == CopyChoice::DontCopy);
    for (QRadioButton* radio : radios)
        radio->setAutoExclusive(true);
    ComboBox1->setCurrentIndex(options.startMode);
    for (int i = 0; i < 6; ++i)
        paths_[i]->setText(QString::fromStdString(options.browsers[i]));
}

// The dialog opens where the field's current text points; a cancelled dialog returns an empty name
// and leaves the field unchanged. A chosen file is stored absolute with native separators, so on
// Windows "C:/Apps/fx.exe" becomes "C:\Apps\fx.exe".
void TOpcje::browse(QLineEdit* field) {
    FileDialogRequest request;
    request.filter = QString::fromUtf8(kBrowserFilter);
    request.defaultSuffix = QString::fromLatin1(kBrowserSuffix);
    request.directory = field->text();
    const QString chosen = Prompts::current().openFileName(this, request);
    if (!chosen.isEmpty())
        field->setText(QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
}

namespace {

// Far above any file of options; a larger one is not read, so a stray huge file or a
// device put at the path cannot stall the start or the end of the program.
constexpr qint64 kLargestSettingsFile = qint64(1) << 20;

enum class SettingsRead { Read, Missing, Refused };

// bytes is cleared first, so a Missing result leaves it empty. The size cap is 1 << 20, that is
// 1048576 bytes.
SettingsRead ReadSettingsFile(QByteArray& bytes, QString& error) {
    const QString path = TOpcje::SettingsFile();
    bytes.clear();
    // Not there at all (a link to nowhere counts as not there): the defaults hold.
    if (!QFileInfo::exists(path))
        return SettingsRead::Missing;
    return ReadSmallFile(path, kLargestSettingsFile, bytes, error) ? SettingsRead::Read
                                                                   : SettingsRead::Refused;
}

} // namespace

void TOpcje::readSettings() {
    QByteArray bytes;
    QString error;
    // A missing file leaves bytes empty, which ReadOptions reads together with the controls'
    // present values.
    if (ReadSettingsFile(bytes, error) == SettingsRead::Refused) {
        // Its other sections are someone's: a file the program could not read is never
        // replaced by one holding the options alone.
        unreadSettings_ = true;
        const QString text =
            QStringLiteral("%1\nThe options were not read from it, and changes to them will not "
                           "be saved there.")
                .arg(error);
        // Once the window is up: the program starts as usual.
        QMetaObject::invokeMethod(
            this, [text] { Prompts::current().error(nullptr, text); }, Qt::QueuedConnection);
    }
    // The controls' present values are the starting options, so anything the file lacks keeps the
    // values the constructor set.
    setOptions(settings::ReadOptions(std::string_view(bytes.constData(), bytes.size()), options()));
}

// Into the file as it is now, so what others wrote there since the start is kept; a file
// that would not change is left alone (it may sit in a folder that cannot be written).
void TOpcje::writeSettings() {
    if (unreadSettings_)
        return; // the user was told at the start
    const QString path = SettingsFile();
    QByteArray old;
    QString error;
    // The file is read again at the end: one that is refused now is reported and left untouched,
    // even though it was read at the start.
    const SettingsRead read = ReadSettingsFile(old, error);
    if (read == SettingsRead::Refused) {
        Prompts::current().error(
            nullptr,
            QStringLiteral("Unable to write to %1\n%2\nIt was left as it is.").arg(path, error));
        return;
    }
    // The current text is handed over, so the other sections someone wrote there survive around
    // the options.
    const QByteArray bytes = QByteArray::fromStdString(
        settings::WriteOptions(std::string_view(old.constData(), old.size()), options()));
    // Only a file that was read can be compared; a missing one is always created.
    if (read == SettingsRead::Read && bytes == old)
        return;
    // The configuration folder may not exist yet; a failure here shows up when the file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Prompts::current().error(
            nullptr, QStringLiteral("Unable to write to %1\n%2").arg(path, file.errorString()));
}

} // namespace webtrel
