#include "ui/recovery/recovery.h"

#include "ui/document/disk_watch.h"
#include "ui/document/document.h"
#include "ui/document/document_file.h"
#include "ui/document/document_table.h"
#include "ui/editor/document_editor.h"
#include "ui/widgets/prompts.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <new>
#include <sys/mman.h>

namespace webtrel {
namespace {

constexpr auto kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QString kCopySuffix = QStringLiteral(".copy");

RecoverySession* g_current = nullptr;
QString g_unavailable;

// The header is read from this much of a copy's start; a longer one is no copy of ours.
constexpr qint64 kHeaderRoom = 64 * 1024;
constexpr qint64 kReadPiece = qint64(8) << 20;

// Below this, fresh memory is filled quickly enough on the UI thread.
constexpr size_t kSmallCopy = size_t(1) << 20;

// A copy is taken this long after the last keystroke, unless WEBTREL_RECOVERY_PAUSE_MS says
// otherwise.
constexpr int kPauseMs = 2000;
// At most a day, so that the longest gap below stays a time a timer takes.
constexpr int kMostPauseMs = 24 * 3600 * 1000;
// At most between copies while typing goes on, in pauses: 8 s, so that with the write
// itself no more than the last ten seconds of typing can be lost.
constexpr int kLongestInPauses = 4;
// After a copy could not be written, in tenths of a pause: 5 s.
constexpr int kRetryInTenthsOfPause = 25;
// While the last copy is still being written, the next one waits this long and looks again.
constexpr int kBusyRetryMs = 200;
// Memory readied for a large copy leaves room for this much more typing before it is too
// small: an eighth more, and at least a page.
constexpr size_t GrownCapacity(size_t size) {
    return size + size / 8 + 4096;
}

// Memory for a large copy, asked to be backed by huge pages: the worker fills it first, and
// fresh memory costs a fault per page, 2 MiB a fault rather than 4 KiB.
std::shared_ptr<char[]> LargeBlock(size_t capacity) {
    void* block =
        ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(block, capacity, MADV_HUGEPAGE); // only a hint: without it, small pages
    return std::shared_ptr<char[]>(static_cast<char*>(block),
                                   [capacity](char* bytes) { ::munmap(bytes, capacity); });
}

// False with the system's reason when the folder cannot be made.
bool MakePrivateFolder(const QString& path, QString& reason) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error) {
        reason = QString::fromLocal8Bit(error.message());
        return false;
    }
    if (!QFile::setPermissions(path, kPrivateFolder)) {
        reason = QStringLiteral("its permissions cannot be set");
        return false;
    }
    return true;
}

// A lock is taken over only when its program is gone, however old the lock is.
std::unique_ptr<QLockFile> LockOf(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock;
}

RecoveryHeader HeaderOf(const Document& doc) {
    RecoveryHeader header{doc.fileName().toStdString(), doc.caption().toStdString(), doc.format(),
                          std::nullopt};
    if (DiskWatch* watch = doc.diskWatch(); watch && !doc.fileName().isEmpty())
        header.file = watch->knownFile();
    return header;
}

// Reads `bytes` of `file` into `editor` in pieces, showing how far it is over `parent` when
// that takes a while (the window meanwhile takes no input but the dialog's). False when it
// could not (with `error`) or the user stopped it; the editor is then empty.
bool ReadInto(DocumentEditor& editor, QFile& file, quint64 bytes, QWidget* parent, QString& error) {
    ReadingProgress progress(parent,
                             QStringLiteral("Reading the recovery copy \"%1\"")
                                 .arg(QDir::toNativeSeparators(file.fileName())),
                             qint64(bytes));
    const ReadProgress told = progress.pass(0);
    std::unique_ptr<char[]> piece;
    try {
        piece.reset(new char[size_t(std::min<quint64>(bytes, kReadPiece))]);
        editor.beginLoad(bytes);
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("There is not enough memory to read \"%1\" (%2).")
                    .arg(QDir::toNativeSeparators(file.fileName()),
                         QLocale().formattedDataSize(qint64(bytes)));
        return false;
    }
    bool read = true;
    for (quint64 done = 0; read && done < bytes;) {
        const qint64 got =
            file.read(piece.get(), std::min<qint64>(kReadPiece, qint64(bytes - done)));
        if (got <= 0) {
            error = QStringLiteral("Cannot read \"%1\": %2")
                        .arg(QDir::toNativeSeparators(file.fileName()),
                             got < 0 ? file.errorString() : QStringLiteral("it ended early"));
            read = false;
            break;
        }
        editor.appendLoaded(std::string_view(piece.get(), size_t(got)));
        done += quint64(got);
        if (told)
            read = told(qint64(done));
    }
    if (!read)
        editor.beginLoad(0); // nothing half-read stays behind
    editor.endLoad();
    return read;
}

} // namespace

QString DefaultRecoveryFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}

// Keeps one document's copy in step with its text.
class DocumentRecovery : public QObject {
    Q_OBJECT
public:
    DocumentRecovery(RecoverySession& session, Document& doc)
        : QObject(&doc), session_(&session), doc_(doc), path_(session.copyPath(doc.index())) {
        idle_.setSingleShot(true);
        longest_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, this, &DocumentRecovery::takeCopy);
        connect(&longest_, &QTimer::timeout, this, &DocumentRecovery::takeCopy);
        connect(doc.editor(), &DocumentEditor::textAboutToChange, this, &DocumentRecovery::changed);
        // Saved, or closed without saving (a clean exit closes every editor).
        connect(doc.editor(), &QObject::destroyed, this, &DocumentRecovery::drop);
        connect(&doc, &Document::statusChanged, this, [this] {
            if (!doc_.isModified())
                drop();
            else if (!dirty_ && (!written_ || HeaderOf(doc_) != header_))
                changed(); // a new encoding or name, or a document recovered unmodified
        });
    }

    void takeCopy() {
        idle_.stop();
        longest_.stop();
        DocumentEditor* editor = doc_.editor();
        if (!session_ || !editor || !doc_.isModified() || held_)
            return;
        if (doc_.isLoading()) { // the text is half read: the copy waits for all of it
            idle_.start(session_->pauseMs_);
            return;
        }
        if (busy_->load()) { // the last copy is still being written
            idle_.start(kBusyRetryMs);
            return;
        }
        header_ = HeaderOf(doc_);
        // Straight from the editor's two halves, so its gap stays where the typing is.
        const SplitText text = editor->splitText();
        const size_t length = text.front.size() + text.back.size();
        const std::string head = RecoveryHeaderText(header_, length);
        const size_t size = head.size() + length;
        RecoverySession::Buffer buffer =
            size < kSmallCopy
                ? RecoverySession::Buffer{std::shared_ptr<char[]>(new char[size]), size}
                : session_->takeReadyBuffer(size);
        if (!buffer.bytes) {
            prepareBuffer(size);
            return;
        }
        const std::shared_ptr<char[]>& bytes = buffer.bytes;
        std::memcpy(bytes.get(), head.data(), head.size());
        if (!text.front.empty())
            std::memcpy(bytes.get() + head.size(), text.front.data(), text.front.size());
        if (!text.back.empty())
            std::memcpy(bytes.get() + head.size() + text.front.size(), text.back.data(),
                        text.back.size());
        dirty_ = false;
        written_ = true;
        busy_->store(true);
        session_->queue([session = session_.data(), self = QPointer<DocumentRecovery>(this),
                         path = path_, buffer, size, busy = busy_, replacing = replaces_] {
            QString error;
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                error = file.errorString();
            } else {
                file.setPermissions(kPrivateFile);
                if (file.write(buffer.bytes.get(), qint64(size)) != qint64(size) || !file.commit())
                    error = file.errorString();
            }
            // Only a copy on disk takes over from the one the text was recovered from.
            if (error.isEmpty())
                for (const QString& old : replacing)
                    QFile::remove(old);
            if (buffer.capacity >= kSmallCopy)
                session->giveBack(buffer);
            busy->store(false);
            QMetaObject::invokeMethod(
                session,
                [self, error, replacing] {
                    if (self)
                        self->written(error, replacing);
                },
                Qt::QueuedConnection);
        });
    }

    // While held, no copy is taken (the text is still being read).
    void hold(bool held) { held_ = held; }

    // `old`, the copy the document was recovered from, goes once one of its own is on disk.
    void takeOver(const QString& old) {
        if (!replaces_.contains(old))
            replaces_ << old;
    }

private:
    void written(const QString& error, const QStringList& replaced) {
        if (error.isEmpty()) {
            for (const QString& old : replaced)
                replaces_.removeAll(old);
            if (bar_)
                bar_->hide();
            return;
        }
        // Not kept: taken again after a while, and the user told while it fails.
        if (!doc_.isModified())
            return;
        dirty_ = true;
        idle_.start(session_ ? session_->retryMs_ : kPauseMs * kRetryInTenthsOfPause / 10);
        showFailure(error);
    }

    // A bar above the text, like the one for changes on disk, shown once while copies fail.
    void showFailure(const QString& reason) {
        DocumentEditor* editor = doc_.editor();
        if (!bar_ && editor && editor->parentWidget()) {
            auto* box = qobject_cast<QBoxLayout*>(editor->parentWidget()->layout());
            if (!box)
                return;
            bar_ = new QLabel(editor->parentWidget());
            bar_->setObjectName(QStringLiteral("RecoveryBar"));
            bar_->setAccessibleName(QStringLiteral("Recovery copy failed"));
            bar_->setTextFormat(Qt::PlainText);
            bar_->setWordWrap(true);
            bar_->setMargin(6);
            bar_->setStyleSheet(QStringLiteral("#RecoveryBar { background: #fff4c2; color: #222;"
                                               " border-bottom: 1px solid #d9b84a; }"));
            bar_->hide();
            box->insertWidget(0, bar_);
        }
        if (!bar_)
            return;
        const QString text =
            QStringLiteral("Your changes are not being kept for recovery: the copy cannot be "
                           "written to \"%1\" (%2). Trying again.")
                .arg(QDir::toNativeSeparators(path_), reason);
        bar_->setText(text);
        bar_->setAccessibleDescription(text);
        if (bar_->isHidden()) {
            bar_->show();
            QAccessibleEvent alert(bar_.data(), QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }

    // Has the worker make memory ready for a copy of `size` bytes, then copies.
    void prepareBuffer(size_t size) {
        if (preparing_)
            return;
        preparing_ = true;
        const size_t capacity = GrownCapacity(size);
        session_->queue(
            [session = session_.data(), self = QPointer<DocumentRecovery>(this), capacity] {
                RecoverySession::Buffer buffer{LargeBlock(capacity), capacity};
                std::memset(buffer.bytes.get(), 0, capacity);
                session->giveBack(std::move(buffer));
                QMetaObject::invokeMethod(
                    session,
                    [self] {
                        if (self) {
                            self->preparing_ = false;
                            self->takeCopy();
                        }
                    },
                    Qt::QueuedConnection);
            });
    }

    void changed() {
        dirty_ = true;
        if (!session_)
            return;
        idle_.start(session_->pauseMs_);
        if (!longest_.isActive())
            longest_.start(session_->longestMs_);
    }

    // Saved or given up: the recovered-from copy goes too.
    void drop() {
        idle_.stop();
        longest_.stop();
        dirty_ = false;
        if ((written_ || !replaces_.isEmpty()) && session_)
            session_->queue([path = written_ ? path_ : QString(), old = replaces_] {
                if (!path.isEmpty())
                    QFile::remove(path);
                for (const QString& file : old)
                    QFile::remove(file);
            });
        written_ = false;
        replaces_.clear();
        if (bar_)
            bar_->hide();
    }

    QPointer<RecoverySession> session_;
    Document& doc_;
    QString path_;
    QTimer idle_;
    QTimer longest_;
    bool dirty_ = false;   // changed since the last copy
    bool written_ = false; // a copy is on disk or on its way
    bool preparing_ = false;
    bool held_ = false;
    RecoveryHeader header_;
    QStringList replaces_;
    QPointer<QLabel> bar_;
    std::shared_ptr<std::atomic<bool>> busy_ = std::make_shared<std::atomic<bool>>(false);
};

RecoverySession::RecoverySession(const QString& root, QObject* parent)
    : QObject(parent), root_(root) {
    bool set = false;
    const int pause = qEnvironmentVariableIntValue("WEBTREL_RECOVERY_PAUSE_MS", &set);
    pauseMs_ = set && pause > 0 ? std::min(pause, kMostPauseMs) : kPauseMs;
    longestMs_ = pauseMs_ * kLongestInPauses;
    retryMs_ = int(qint64(pauseMs_) * kRetryInTenthsOfPause / 10);
    worker_.setMaxThreadCount(1); // in order: a removal never overtakes its write
    const QString name = QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch(), 0, 36);
    folder_ = QDir(root_).filePath(name);
    auto lock = LockOf(folder_);
    QString reason;
    if (!MakePrivateFolder(root_, reason)) {
        g_unavailable = QStringLiteral("the folder \"%1\" cannot be made (%2)")
                            .arg(QDir::toNativeSeparators(root_), reason);
        return; // no copies then; the program works on as before
    }
    if (!lock->tryLock(0) || !MakePrivateFolder(folder_, reason)) {
        g_unavailable =
            QStringLiteral("the folder \"%1\" cannot be made (%2)")
                .arg(QDir::toNativeSeparators(folder_),
                     reason.isEmpty() ? QStringLiteral("its lock cannot be taken") : reason);
        return;
    }
    g_unavailable.clear();
    lock_ = std::move(lock);
    if (!g_current)
        g_current = this;
}

RecoverySession::~RecoverySession() {
    if (g_current == this)
        g_current = nullptr;
    worker_.waitForDone();
    if (lock_) {
        QDir(folder_).removeRecursively();
        lock_->unlock();
    }
}

RecoverySession* RecoverySession::current() {
    return g_current;
}

QString RecoverySession::takeUnavailableReason() {
    return std::exchange(g_unavailable, QString());
}

QString RecoverySession::copyPath(int index) const {
    return QDir(folder_).filePath(QString::number(index) + kCopySuffix);
}

void RecoverySession::watch(Document& doc) {
    if (isActive() && doc.editor())
        new DocumentRecovery(*this, doc);
}

bool RecoverySession::copyNow(Document& doc, const QString& replacing) {
    auto* recovery = doc.findChild<DocumentRecovery*>(QString(), Qt::FindDirectChildrenOnly);
    if (!recovery)
        return false;
    if (!replacing.isEmpty())
        recovery->takeOver(replacing);
    recovery->takeCopy();
    return true;
}

void RecoverySession::queue(std::function<void()> job) {
    worker_.start(std::move(job));
}

RecoverySession::Buffer RecoverySession::takeReadyBuffer(size_t size) {
    std::lock_guard guard(readyBufferMutex_);
    if (readyBuffer_.capacity < size)
        return {};
    return std::exchange(readyBuffer_, {});
}

void RecoverySession::giveBack(Buffer buffer) {
    std::lock_guard guard(readyBufferMutex_);
    if (buffer.capacity > readyBuffer_.capacity)
        readyBuffer_ = std::move(buffer);
}

void RecoverySession::afterWrites(std::function<void()> job) {
    queue(std::move(job));
}

OrphanedCopies::OrphanedCopies(const QString& root, const QString& ownFolder) {
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& info : folders) {
        const QString folder = info.absoluteFilePath();
        if (info.isSymLink() || QDir(folder) == QDir(ownFolder))
            continue;
        auto lock = LockOf(folder);
        if (!lock->tryLock(0))
            continue; // its program is still running
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files);
        for (const QFileInfo& copyInfo : files) {
            QFile file(copyInfo.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray start = file.read(kHeaderRoom);
            const auto parsed = ParseRecoveryHeader(std::string_view(start.data(), start.size()),
                                                    quint64(file.size()));
            if (!parsed)
                continue; // no copy of ours
            copies_.push_back({copyInfo.absoluteFilePath(), parsed->header, copyInfo.lastModified(),
                               parsed->textBytes, QString::fromStdString(parsed->fault)});
        }
        if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            QDir(folder).removeRecursively(); // nothing was left in it
            continue;
        }
        lockedFolders_.push_back({folder, std::move(lock)});
    }
    std::sort(copies_.begin(), copies_.end(),
              [](const OrphanedCopy& a, const OrphanedCopy& b) { return a.time < b.time; });
}

OrphanedCopies::~OrphanedCopies() {
    for (LockedFolder& locked : lockedFolders_) {
        std::shared_ptr<QLockFile> lock(std::move(locked.lock));
        auto release = [folder = locked.folder, lock] {
            if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                QDir(folder).removeRecursively();
            lock->unlock();
        };
        if (RecoverySession* session = RecoverySession::current())
            session->afterWrites(release); // after the removals queued there
        else
            release();
    }
}

Document* OrphanedCopies::recover(size_t i, DocumentTable& table, QWidget* parent,
                                  QString& error) const {
    const OrphanedCopy& copy = copies_.at(i);
    const QString shown = QDir::toNativeSeparators(copy.file);
    QFile file(copy.file);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read \"%1\": %2").arg(shown, file.errorString());
        return nullptr;
    }
    // Read again: the copy may have changed since it was offered.
    const QByteArray start = file.read(kHeaderRoom);
    const auto parsed = ParseRecoveryHeader(std::string_view(start.data(), size_t(start.size())),
                                            quint64(file.size()));
    if (!parsed || !file.seek(qint64(parsed->textOffset))) {
        error = QStringLiteral("\"%1\" is not a recovery copy.").arg(shown);
        return nullptr;
    }
    // As for opening a file: a copy this large is read only when the user agrees.
    if (parsed->textBytes > quint64(kAskBeforeReadingAbove)) {
        const QString text =
            QStringLiteral("The recovery copy \"%1\" is %2 large. Reading it takes a while and "
                           "about three times as much memory.\nRecover it anyway?")
                .arg(shown, QLocale().formattedDataSize(qint64(parsed->textBytes)));
        if (Prompts::current().question(parent, QStringLiteral("Webtrel"), text,
                                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return nullptr;
    }
    // Nothing of a header that cannot be trusted is used: the text comes back untitled.
    const RecoveryHeader& header = parsed->header;
    Document* doc = table.CreateDocumentTab(
        table.DocumentCount() + 1, QString::fromStdString(RecoveredCaption(header)), false);
    if (!doc)
        return nullptr;
    // No copy of a half-read text: the first one is taken once it is whole.
    auto* recovery = doc->findChild<DocumentRecovery*>(QString(), Qt::FindDirectChildrenOnly);
    if (recovery)
        recovery->hold(true);
    if (!doc->loadWith(
            [&] { return ReadInto(*doc->editor(), file, parsed->textBytes, parent, error); })) {
        doc->setModified(false);
        table.closeShown(); // the new tab, which the progress kept in front
        return nullptr;
    }
    if (recovery)
        recovery->hold(false);
    const QString path = QString::fromStdString(header.path);
    doc->setFileName(path);
    doc->setFormat(header.format);
    doc->setModified(true); // the text on disk, if any, is not this one
    if (!path.isEmpty()) {
        // Held against the file as the document knew it: a file changed since the copy was
        // taken shows at once, and "Save" asks. A copy of an earlier version knows nothing,
        // so any file there counts as changed.
        doc->diskWatch()->trackAs(path, header.file.value_or(FileIdentity{}));
    }
    if (RecoverySession* session = RecoverySession::current())
        session->copyNow(*doc, copy.file); // the old copy goes once this one is on disk
    return doc;
}

void OrphanedCopies::discard(size_t i, RecoverySession* session) {
    const QString file = copies_.at(i).file;
    if (session)
        session->afterWrites([file] { QFile::remove(file); });
    else
        QFile::remove(file);
}

} // namespace webtrel

#include "recovery.moc"
