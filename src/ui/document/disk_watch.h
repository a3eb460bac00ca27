#pragma once
#include "core/document/file_identity.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace webtrel {

class Document;

// The file at `path` as it is on disk now (links followed).
FileIdentity FileIdentityOf(const QString& path);

// Watches one document's file for changes made by other programs, shows them in a bar at
// the top of the document's Edit page, and asks before a save would overwrite them.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    enum class State { Unchanged, Changed, Deleted };

    // The bar goes first in `page`, which must be laid out top to bottom; questions are
    // asked over `window`.
    DiskWatch(Document& doc, QWidget* page, QWidget* window);
    ~DiskWatch() override;

    // What is in `path` now is the document's own (it was just read or written there).
    void track(const QString& path);
    // As track, but against the file as it was recorded earlier (a recovered document's,
    // when its copy was taken): a change made since then shows at once, and "Save" asks.
    void trackAs(const QString& path, const FileIdentity& recorded);
    // The file as the program last read or wrote it; empty while there is none.
    std::optional<FileIdentity> knownFile() const;
    // Before "Save" writes `path`: true unless another program changed the file since
    // the program last read or wrote it and the user chose not to overwrite that.
    bool mayOverwrite(const QString& path);
    // Whether the document has read or written a file of its own yet.
    bool isTracking() const { return !path_.isEmpty(); }

    // Compares the file with what the program last read or wrote there.
    void check();
    State state() const { return state_; }
    QWidget* bar() const { return bar_; }

signals:
    // The user asked for the file as it is on disk now ("Reload").
    void reloadWanted();

private:
    friend class DiskWatchHub;
    void scheduleCheck();
    void stop();
    void showState();
    void dismiss();

    Document& doc_;
    QWidget* window_;
    QString path_;       // absolute; empty while the document has no file of its own
    FileIdentity known_; // as the program last read or wrote it
    std::optional<FileIdentity> changeShown_; // the change last shown, so it is told once
    quint64 watchedInode_ = 0; // the file the system watch is on; a new one is watched anew
    State state_ = State::Unchanged;
    QTimer settle_;
    QPointer<QWidget> bar_;
    QPointer<QLabel> label_;
    QPointer<QPushButton> reloadButton_;
};

} // namespace webtrel
