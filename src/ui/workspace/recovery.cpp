/*
 * Keeps recovery copies of modified documents and finds copies left by earlier runs. A
 * RecoverySession owns a private folder for this process, guarded by a lock file beside it. It
 * also owns a single-threaded worker that runs every copy write and removal in queue order. For
 * each watched Document, a DocumentRecovery child waits for a pause in changes, copies header and
 * text into a buffer on the UI thread, and queues the write; an unmodified or closed document
 * drops its copy. LeftCopies lists whole copies from folders whose lock it can take, oldest first,
 * and reopens or discards them after the session's queued work.
 */
#include "ui/workspace/recovery.h"

#include "ui/workspace/document.h"
#include "ui/workspace/document_editor.h"
#include "ui/workspace/document_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <cstring>

namespace webtrel {
namespace {

// Folders need the execute bit so the owner can enter them. Files need only read and write.
constexpr auto kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QString kCopySuffix = QStringLiteral(".copy");

// The first session that got its folder and lock. LeftCopies reaches it through current().
RecoverySession* g_current = nullptr;

// Below this, fresh memory is filled quickly enough on the UI thread.
constexpr size_t kSmallCopy = size_t(1) << 20;

bool MakePrivateFolder(const QString& path) {
    // This also tightens the permissions of a root that already exists. It fails if either step
    // fails.
    return QDir().mkpath(path) && QFile::setPermissions(path, kPrivateFolder);
}

// A lock is taken over only when its program is gone, however old the lock is.
std::unique_ptr<QLockFile> LockOf(const QString& folder) {
    // The lock sits beside the folder rather than inside it, so removing the folder leaves the
    // lock in place.
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock;
}

RecoveryHeader HeaderOf(const Document& doc) {
    // takeCopy stores this header with each copy. The statusChanged handler compares it to notice
    // a new name or encoding.
    return {doc.fileName().toStdString(), doc.caption().toStdString(), doc.format()};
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
    // Parented to the document, so it dies with it. The session is held through a QPointer because
    // it may go first. The copy path is fixed by the document's index at construction.
    DocumentRecovery(RecoverySession& session, Document& doc)
        : QObject(&doc), session_(&session), doc_(doc), path_(session.copyPath(doc.index())) {
        idle_.setSingleShot(true);
        longest_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, this, &DocumentRecovery::takeCopy);
        connect(&longest_, &QTimer::timeout, this, &DocumentRecovery::takeCopy);
        connect(doc.editor(), &DocumentEditor::textAboutToChange, this, &DocumentRecovery::changed);
        // Saved, or closed without saving (a clean exit closes every editor).
        connect(doc.editor(), &QObject::destroyed, this, &DocumentRecovery::drop);
        // An unmodified document drops its copy. A still-modified one with nothing pending
        // schedules a copy if none was written or the header changed.
        connect(&doc, &Document::statusChanged, this, [this] {
            if (!doc_.isModified())
                drop();
            else if (!dirty_ && (!written_ || HeaderOf(doc_) != header_))
                changed(); // a new encoding or name, or a document recovered unmodified
        });
    }

    // Both timers stop first, so a copy forced through copyNow is not repeated by a pending
    // timeout.
    void takeCopy() {
        idle_.stop();
        longest_.stop();
        DocumentEditor* editor = doc_.editor();
        if (!session_ || !editor || !doc_.isModified())
            return;
        // Only one write per document is in flight. While one is, this retries every 200 ms
        // through the idle timer.
        if (busy_->load()) { // the last copy is still being written
            idle_.start(200);
            return;
        }
        header_ = HeaderOf(doc_);
        // Straight from the editor's two halves, so its gap stays where the typing is.
        const auto length = size_t(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        // Clamping the gap to the length keeps both ranges below inside the text.
        const auto gap =
            std::min(length, size_t(editor->SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION)));
        // The header records the text length. The scan and recover check it against the file size
        // to reject partial copies.
        const std::string head = RecoveryHeaderText(header_, length);
        const size_t size = head.size() + length;
        // Under 1 MiB a fresh array is made here. Larger copies must reuse the session's spare,
        // which takeSpare hands over only if it is big enough.
        RecoverySession::Buffer buffer =
            size < kSmallCopy
                ? RecoverySession::Buffer{std::shared_ptr<char[]>(new char[size]), size}
                : session_->takeSpare(size);
        // No usable spare: the worker allocates one and takeCopy runs again when it is ready.
        // dirty_ stays set meanwhile.
        if (!buffer.bytes) {
            prepareBuffer(size);
            return;
        }
        const std::shared_ptr<char[]>& bytes = buffer.bytes;
        std::memcpy(bytes.get(), head.data(), head.size());
        const auto part = [editor](size_t from, size_t count) {
            return reinterpret_cast<const char*>(
                editor->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
                                      static_cast<unsigned long>(from), static_cast<long>(count)));
        };
        // Each half is asked for on its own, so no range spans the gap and Scintilla need not move
        // it. Length 100 with gap 40 copies 0..40, then 40..100.
        if (gap > 0)
            std::memcpy(bytes.get() + head.size(), part(0, gap), gap);
        if (length > gap)
            std::memcpy(bytes.get() + head.size() + gap, part(gap, length - gap), length - gap);
        // Cleared before the write finishes, so a change made now schedules a further copy.
        dirty_ = false;
        written_ = true;
        busy_->store(true);
        // The buffer is captured by value, so its bytes live until the write ends. The session's
        // destructor waits for the worker, which keeps the raw session pointer usable.
        session_->queue([session = session_.data(), path = path_, buffer, size, busy = busy_] {
            // QSaveFile replaces the old copy only on commit, so a short write leaves the previous
            // copy in place.
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.setPermissions(kPrivateFile);
                if (file.write(buffer.bytes.get(), qint64(size)) == qint64(size))
                    file.commit();
            }
            // Large buffers return as the spare for later copies. giveBack keeps only the larger
            // of the two.
            if (buffer.capacity >= kSmallCopy)
                session->giveBack(buffer);
            busy->store(false);
        });
    }

private:
    // Has the worker make memory ready for a copy of `size` bytes, then copies.
    void prepareBuffer(size_t size) {
        // One preparation at a time; calls made while one runs just return.
        if (preparing_)
            return;
        preparing_ = true;
        // For example, 8 MiB needed gives 9 MiB plus 4096 bytes.
        const size_t capacity = size + size / 8 + 4096; // room for some more typing
        session_->queue([session = session_.data(), self = QPointer<DocumentRecovery>(this),
                         capacity] {
            RecoverySession::Buffer buffer{std::shared_ptr<char[]>(new char[capacity]), capacity};
            // Touching every byte on the worker means the UI thread's later copy does not pay for
            // first use of the memory.
            std::memset(buffer.bytes.get(), 0, capacity);
            session->giveBack(std::move(buffer));
            // This runs back on the session's thread. The QPointer covers a DocumentRecovery
            // deleted in the meantime.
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
        // The idle timer restarts on each change and fires after a pause. The longest timer starts
        // only once, so steady typing still gets a copy after longestMs.
        idle_.start(session_->pauseMs);
        if (!longest_.isActive())
            longest_.start(session_->longestMs);
    }

    void drop() {
        idle_.stop();
        longest_.stop();
        dirty_ = false;
        // The removal queues behind any pending write to the same path, so that write cannot bring
        // the file back.
        if (written_ && session_)
            session_->queue([path = path_] { QFile::remove(path); });
        written_ = false;
    }

    QPointer<RecoverySession> session_;
    Document& doc_;
    QString path_;
    QTimer idle_;
    QTimer longest_;
    bool dirty_ = false;   // changed since the last copy
    bool written_ = false; // a copy is on disk or on its way
    bool preparing_ = false;
    RecoveryHeader header_;
    // Shared with the queued write, which clears it even if this object is gone by then.
    std::shared_ptr<std::atomic<bool>> busy_ = std::make_shared<std::atomic<bool>>(false);
};

RecoverySession::RecoverySession(const QString& root, QObject* parent)
    : QObject(parent), root_(root) {
    worker_.setMaxThreadCount(1); // in order: a removal never overtakes its write
    // The folder is named from the process id and the current milliseconds in base 36.
    const QString name = QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch(), 0, 36);
    folder_ = QDir(root_).filePath(name);
    auto lock = LockOf(folder_);
    // On any failure lock_ stays empty, and the destructor removes nothing.
    if (!MakePrivateFolder(root_) || !lock->tryLock(0) || !MakePrivateFolder(folder_))
        return; // no copies then; the program works on as before
    lock_ = std::move(lock);
    if (!g_current)
        g_current = this;
}

RecoverySession::~RecoverySession() {
    if (g_current == this)
        g_current = nullptr;
    // Pending writes finish before the folder is removed.
    worker_.waitForDone();
    if (lock_) {
        QDir(folder_).removeRecursively();
        lock_->unlock();
    }
}

RecoverySession* RecoverySession::current() {
    return g_current;
}

QString RecoverySession::copyPath(int index) const {
    return QDir(folder_).filePath(QString::number(index) + kCopySuffix);
}

void RecoverySession::watch(Document& doc) {
    // Ignored when the session is not active or the document has no editor.
    if (isActive() && doc.editor())
        new DocumentRecovery(*this, doc);
}

void RecoverySession::copyNow(Document& doc) {
    // Only a direct child, as made by watch, counts. Without one nothing is copied.
    if (auto* recovery = doc.findChild<DocumentRecovery*>(QString(), Qt::FindDirectChildrenOnly))
        recovery->takeCopy();
}

void RecoverySession::queue(std::function<void()> job) {
    worker_.start(std::move(job));
}

RecoverySession::Buffer RecoverySession::takeSpare(size_t size) {
    std::lock_guard guard(spareMutex_);
    if (spare_.capacity < size)
        return {};
    // The spare is handed out whole and its slot emptied, so two copies never share it.
    return std::exchange(spare_, {});
}

void RecoverySession::giveBack(Buffer buffer) {
    std::lock_guard guard(spareMutex_);
    if (buffer.capacity > spare_.capacity)
        spare_ = std::move(buffer);
}

void RecoverySession::afterWrites(std::function<void()> job) {
    queue(std::move(job));
}

void RecoverySession::waitForWrites() {
    worker_.waitForDone();
}

LeftCopies::LeftCopies(const QString& root, const QString& ownFolder) {
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& info : folders) {
        const QString folder = info.absoluteFilePath();
        // Every folder but this session's own, skipping symbolic links.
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
            // Only the first 64 KiB are read for the header. The check below compares the full
            // file size with what the header promises.
            const QByteArray start = file.read(64 * 1024);
            const auto parsed = ParseRecoveryHeader(std::string_view(start.data(), start.size()));
            if (!parsed || quint64(file.size()) != parsed->textOffset + parsed->textBytes)
                continue; // not a whole copy
            copies_.push_back({copyInfo.absoluteFilePath(), parsed->header, copyInfo.lastModified(),
                               parsed->textBytes});
        }
        // A folder left with no entries is removed at once and its lock is not kept. Any other
        // folder stays locked until this LeftCopies ends.
        if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            QDir(folder).removeRecursively(); // nothing was left in it
            continue;
        }
        held_.push_back({folder, std::move(lock)});
    }
    // Oldest first, by modification time.
    std::sort(copies_.begin(), copies_.end(),
              [](const LeftCopy& a, const LeftCopy& b) { return a.time < b.time; });
}

LeftCopies::~LeftCopies() {
    for (Held& held : held_) {
        // Made shared so the release lambda can be copied into the queue.
        std::shared_ptr<QLockFile> lock(std::move(held.lock));
        auto release = [folder = held.folder, lock] {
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

// The whole file is read and checked again, since it may have changed after the scan.
Document* LeftCopies::recover(size_t i, DocumentTable& table, QString& error) const {
    const LeftCopy& copy = copies_.at(i);
    QFile file(copy.file);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read \"%1\": %2").arg(copy.file, file.errorString());
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    const std::string_view all(bytes.data(), size_t(bytes.size()));
    const auto parsed = ParseRecoveryHeader(all);
    if (!parsed || all.size() != parsed->textOffset + parsed->textBytes) {
        error = QStringLiteral("\"%1\" is not a whole recovery copy.").arg(copy.file);
        return nullptr;
    }
    const RecoveryHeader& header = parsed->header;
    QString caption = QString::fromStdString(header.caption);
    if (caption.isEmpty())
        caption = QStringLiteral("untitled");
    Document* doc = table.CreateDocumentTab(table.DocumentCount() + 1, caption, false);
    // A failed CreateDocumentTab returns null with error left as it was.
    if (!doc)
        return nullptr;
    doc->setFileName(QString::fromStdString(header.path));
    // The text after the header is decoded with the recorded encoding.
    doc->setText(all.substr(parsed->textOffset), header.format.encoding);
    doc->setFormat(header.format);
    doc->setModified(true); // the text on disk, if any, is not this one
    if (RecoverySession* session = RecoverySession::current())
        session->copyNow(*doc); // this program's own copy, before the old one goes
    return doc;
}

void LeftCopies::discard(size_t i, RecoverySession* session) {
    const QString file = copies_.at(i).file;
    // With a session, the removal waits behind its queued writes, in the same order the destructor
    // releases folders.
    if (session)
        session->afterWrites([file] { QFile::remove(file); });
    else
        QFile::remove(file);
}

} // namespace webtrel

#include "recovery.moc"
