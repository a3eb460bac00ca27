#pragma once
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

namespace webtrel {

// Tool button pictures as drawn before, kept in the user's cache folder: the first picture
// of the window shows some seventy of them, and drawing them (tiles, lettering, disabled
// variants) cost a third of start-up. Entries are keyed by what was drawn and at which
// size; the whole file is dropped when anything that changes a drawing differs (the
// program, Qt, the style, the icon theme, the font). A damaged file is ignored.
class PictureCache {
public:
    // The program's cache, in the user's cache folder.
    static PictureCache& instance();
    // A cache kept in `fileName` (none on disk when empty).
    explicit PictureCache(QString fileName);

    // The picture stored under `key`, or a null image.
    QImage find(const QString& key);
    // Keeps `picture` under `key`; written to disk shortly after, once.
    void insert(const QString& key, const QImage& picture);

    // Writes what changed now rather than shortly after.
    void saveNow();

private:
    void load();
    QString environmentKey() const;

    QString fileName_;
    bool loaded_ = false;
    bool saveScheduled_ = false;
    QHash<QString, QImage> pictures_;
    bool changed_ = false;
    QObject saveTimers_; // the saves it has asked for end with it
};

} // namespace webtrel
