#include "ui/document/disk_watch.h"

#include "ui/document/document.h"
#include "ui/editor/document_editor.h"
#include "ui/widgets/prompts.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <sys/stat.h>

namespace webtrel {
namespace {

// Long enough for a program writing in several pieces to finish, well within the two
// seconds a user waits to be told.
constexpr int kSettleMs = 100;

QString absolute(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

} // namespace

FileIdentity FileIdentityOf(const QString& path) {
    FileIdentity id;
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return id;
    id.exists = true;
    id.device = uint64_t(st.st_dev);
    id.inode = uint64_t(st.st_ino);
    id.size = int64_t(st.st_size);
    id.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

// One watcher for every document: each QFileSystemWatcher takes an inotify instance, and
// a user has only a few of those. Files and their folders are both watched, since a file
// replaced by a rename (as most editors save) drops out of the file watch.
class DiskWatchHub : public QObject {
public:
    static DiskWatchHub& instance() {
        static QPointer<DiskWatchHub> hub;
        if (!hub)
            hub = new DiskWatchHub(QCoreApplication::instance());
        return *hub;
    }

    void add(DiskWatch* watch) {
        if (!watches_.contains(watch))
            watches_ << watch;
        sync();
    }
    void remove(DiskWatch* watch) {
        watches_.removeAll(watch);
        sync();
    }
    const QList<DiskWatch*>& watches() const { return watches_; }

    // Watches the file now at `path`, which may be a new one since the last time.
    void rearm(const QString& path) {
        watcher_.removePath(path);
        if (QFileInfo::exists(path))
            watcher_.addPath(path);
    }

    // Watches exactly the files of the documents and their folders.
    void sync() {
        QSet<QString> files;
        QSet<QString> folders;
        for (const DiskWatch* watch : std::as_const(watches_))
            if (!watch->path_.isEmpty()) {
                files << watch->path_;
                folders << folderOf(watch->path_);
            }
        for (const QString& path : watcher_.files())
            if (!files.contains(path))
                watcher_.removePath(path);
        for (const QString& path : watcher_.directories())
            if (!folders.contains(path))
                watcher_.removePath(path);
        const QStringList watched = watcher_.files() + watcher_.directories();
        for (const QSet<QString>& paths : {files, folders})
            for (const QString& path : paths)
                if (!watched.contains(path) && QFileInfo::exists(path))
                    watcher_.addPath(path);
    }

private:
    explicit DiskWatchHub(QObject* parent) : QObject(parent) {
        connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DiskWatchHub::changed);
        connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DiskWatchHub::changed);
    }

    void changed(const QString& path) {
        for (DiskWatch* watch : std::as_const(watches_))
            if (!watch->path_.isEmpty() && (watch->path_ == path || folderOf(watch->path_) == path))
                watch->scheduleCheck();
    }

    QFileSystemWatcher watcher_;
    QList<DiskWatch*> watches_;
};

DiskWatch::DiskWatch(Document& doc, QWidget* page, QWidget* window)
    : QObject(&doc), doc_(doc), window_(window) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &DiskWatch::check);

    auto* bar = new QFrame(page);
    bar_ = bar;
    bar->setObjectName(QStringLiteral("DiskChangeBar"));
    bar->setAccessibleName(QStringLiteral("File changed on disk"));
    bar->setStyleSheet(QStringLiteral("#DiskChangeBar { background: #fff4c2; color: #222;"
                                      " border-bottom: 1px solid #d9b84a; }"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 4, 8, 4);
    label_ = new QLabel(bar);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    layout->addWidget(label_, 1);
    reloadButton_ = new QPushButton(QStringLiteral("&Reload"), bar);
    reloadButton_->setObjectName(QStringLiteral("ReloadButton"));
    reloadButton_->setAccessibleName(QStringLiteral("Reload the file from disk"));
    layout->addWidget(reloadButton_);
    auto* dismissButton = new QPushButton(QStringLiteral("&Dismiss"), bar);
    dismissButton->setObjectName(QStringLiteral("DismissButton"));
    dismissButton->setAccessibleName(QStringLiteral("Dismiss this message"));
    layout->addWidget(dismissButton);
    connect(reloadButton_, &QPushButton::clicked, this, [this] {
        if (state_ == State::Changed)
            emit reloadWanted();
    });
    connect(dismissButton, &QPushButton::clicked, this, &DiskWatch::dismiss);
    bar->hide();
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout()))
        box->insertWidget(0, bar);

    // A file on a network share changes without a notice: look again when the user
    // comes back to the document.
    connect(&doc, &Document::entered, this, &DiskWatch::check);
    // Typing turns an unmodified document into a modified one: the bar says what is kept.
    connect(&doc, &Document::statusChanged, this, [this] {
        if (state_ != State::Unchanged)
            showState();
    });
    if (doc.editor())
        connect(doc.editor(), &QObject::destroyed, this, &DiskWatch::stop);
}

DiskWatch::~DiskWatch() {
    stop();
}

void DiskWatch::track(const QString& path) {
    path_ = absolute(path);
    known_ = FileIdentityOf(path_);
    changeShown_.reset();
    state_ = State::Unchanged;
    showState();
    DiskWatchHub& hub = DiskWatchHub::instance();
    hub.add(this);
    // The save replaced the file: the old watch is on a file that is gone.
    hub.rearm(path_);
    watchedInode_ = known_.inode;
}

void DiskWatch::trackAs(const QString& path, const FileIdentity& recorded) {
    track(path);
    // A restart may number the device anew: the same inode, size and time are the same file.
    FileIdentity same = recorded;
    same.device = known_.device;
    if (same == known_)
        return;
    known_ = recorded;
    check();
}

std::optional<FileIdentity> DiskWatch::knownFile() const {
    if (path_.isEmpty())
        return std::nullopt;
    return known_;
}

void DiskWatch::stop() {
    settle_.stop();
    if (path_.isEmpty())
        return;
    path_.clear();
    DiskWatchHub::instance().remove(this);
}

bool DiskWatch::mayOverwrite(const QString& path) {
    if (path_.isEmpty() || absolute(path) != path_)
        return true; // nothing read from or written to that file yet
    const FileIdentity now = FileIdentityOf(path_);
    if (!now.exists || now == known_)
        return true;
    check(); // the bar says it too, whatever the answer
    emit doc_.wantsToBeSeen();
    return Prompts::current().question(
               window_, QStringLiteral("warning"),
               QStringLiteral("The file was changed by another program since it was opened. "
                              "Overwrite it?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void DiskWatch::scheduleCheck() {
    settle_.start();
}

void DiskWatch::check() {
    if (path_.isEmpty() || !doc_.isOpen())
        return;
    const FileIdentity now = FileIdentityOf(path_);
    if (now.exists && now.inode != watchedInode_) {
        DiskWatchHub::instance().rearm(path_);
        watchedInode_ = now.inode;
    }
    if (now == known_) {
        changeShown_.reset();
        state_ = State::Unchanged;
        showState();
        return;
    }
    if (changeShown_ == now)
        return; // already told, or dismissed
    changeShown_ = now;
    state_ = now.exists ? State::Changed : State::Deleted;
    showState();
}

void DiskWatch::showState() {
    if (!bar_)
        return;
    if (state_ == State::Unchanged) {
        bar_->hide();
        return;
    }
    QString text;
    if (state_ == State::Deleted)
        text = QStringLiteral("The file was deleted or moved by another program. Saving writes "
                              "it again.");
    else if (doc_.isModified())
        text = QStringLiteral("The file was changed by another program. Your changes here are "
                              "kept; saving asks before overwriting the file.");
    else
        text = QStringLiteral("The file was changed by another program.");
    label_->setText(text);
    bar_->setAccessibleDescription(text);
    reloadButton_->setVisible(state_ == State::Changed);
    if (bar_->isHidden()) {
        bar_->show();
        QAccessibleEvent alert(bar_.data(), QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void DiskWatch::dismiss() {
    if (bar_)
        bar_->hide();
    if (DocumentEditor* editor = doc_.editor())
        editor->setFocus();
}

} // namespace webtrel
