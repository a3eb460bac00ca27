#pragma once
// ui/recovery: copies of modified documents while the program runs, and the window that
// offers the copies of a program that ended without closing them.
#include "core/recovery/recovery_file.h"

#include <QDateTime>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <mutex>
#include <vector>

class QWidget;

namespace webtrel {

class Document;
class DocumentTable;

// The per-user folder of recovery copies: each running program keeps its copies in a
// folder of its own there, beside the lock that says it is still running.
QString DefaultRecoveryFolder();

// The copies of one running program. A modified document's text is copied after typing
// pauses, and at least every so often while it goes on; the text is taken from the
// editor in one move and written on a worker, so typing waits for no disk.
// WEBTREL_RECOVERY_PAUSE_MS sets the pause (2000 ms by default); the longest time between
// copies while typing goes on and the wait before a failed copy is tried again keep their
// proportion to it (8 s and 5 s by default).
class RecoverySession : public QObject {
    Q_OBJECT
public:
    explicit RecoverySession(const QString& root = DefaultRecoveryFolder(),
                             QObject* parent = nullptr);
    // A clean end: every copy of this program goes.
    ~RecoverySession() override;

    // The session documents are watched by, if any.
    static RecoverySession* current();
    // Why the last session made could not keep copies (its folder could not be made), once:
    // empty after the first ask, and when nothing went wrong.
    static QString takeUnavailableReason();

    bool isActive() const { return lock_ != nullptr; }
    const QString& root() const { return root_; }
    const QString& folder() const { return folder_; }
    // The copy of document `index` (present or not).
    QString copyPath(int index) const;

    // Keeps a copy of `doc` while it is modified, until it is saved or closed.
    void watch(Document& doc);
    // Takes `doc`'s copy at once (a recovered document has none of this program's yet).
    // `replacing`, the copy it was recovered from, is deleted once that copy is on disk,
    // never before; false when `doc` has no copies kept (the old copy then stays).
    bool copyNow(Document& doc, const QString& replacing = QString());
    // Runs after every write and removal queued so far.
    void afterWrites(std::function<void()> job);

private:
    friend class DocumentRecovery;
    void queue(std::function<void()> job);

    // Memory for a copy's bytes. Fresh memory costs far more to fill the first time than
    // after, so a large copy goes into memory the worker has already been through.
    struct Buffer {
        std::shared_ptr<char[]> bytes;
        size_t capacity = 0;
    };
    Buffer takeReadyBuffer(size_t size);
    void giveBack(Buffer buffer);
    std::mutex readyBufferMutex_;
    Buffer readyBuffer_;

    int pauseMs_;   // after the last keystroke
    int longestMs_; // at most between copies while typing goes on
    int retryMs_;   // after a copy could not be written

    QString root_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QThreadPool worker_;
};

// A copy left by a program that is no longer running.
struct OrphanedCopy {
    QString file;
    RecoveryHeader header;
    QDateTime time;
    quint64 textBytes = 0;
    // Why its header cannot be trusted; the copy is then recovered as an untitled document.
    QString fault;
};

// The copies of programs that are no longer running, found under `root`. Their folders
// stay locked by this program while it holds them, so a second program started at the
// same time does not offer them too.
class OrphanedCopies {
public:
    OrphanedCopies(const QString& root, const QString& ownFolder);
    ~OrphanedCopies(); // unlocks what is left: offered again at the next start

    const std::vector<OrphanedCopy>& copies() const { return copies_; }
    // Opens copy `i` as a modified document, which takes the copy over: it is deleted once
    // the document's own copy is on disk. Null when it cannot be read (with `error`) or the
    // user declined a large one or stopped reading it (`error` empty). Questions and the
    // progress of a large copy are shown over `parent`.
    Document* recover(size_t i, DocumentTable& table, QWidget* parent, QString& error) const;
    // Deletes copy `i` (on the session's worker when there is one, after its writes).
    void discard(size_t i, RecoverySession* session);

private:
    struct LockedFolder {
        QString folder;
        std::unique_ptr<QLockFile> lock;
    };
    std::vector<LockedFolder> lockedFolders_;
    std::vector<OrphanedCopy> copies_;
};

} // namespace webtrel
