/*
 * Builds tool button icons that cost nothing until they are drawn. CommandIcon and LabelIcon wrap
 * a maker function in LazyIconEngine, which calls it once on the first paint or pixmap request and
 * keeps the result. A command name resolves to the desktop theme's picture first, then to a
 * style's standard icon, then to a lettered tile made by drawLabel over tile. Pixmaps asked for
 * through an engine with a cache key go to PictureCache, keyed by key, size, mode and state, so a
 * later run can skip the maker entirely.
 */
#include "ui/widgets/icons.h"

#include "ui/widgets/picture_cache.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <functional>
#include <optional>
#include <utility>

namespace webtrel {
namespace {

// The rounded square is inset by 1.5 so the 1.5-wide outline, which reaches 0.75 past the path on
// each side, stays inside the 32x32 pixmap. It is filled with a much lighter tint and outlined in
// the tint itself.
QPixmap tile(const QColor& tint) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    p.fillPath(path, tint.lighter(185));
    p.setPen(QPen(tint, 1.5));
    p.drawPath(path);
    return pixmap;
}

// Comes from whatever style the application has at the time of the call.
QIcon standard(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

// Makes its icon the first time it is drawn: the program has some two hundred pictures,
// most of them in menus that are rarely opened, and start-up should not pay for them.
// With a cache key, what it drew once is taken from the picture cache the next time.
class LazyIconEngine : public QIconEngine {
public:
    LazyIconEngine(std::function<QIcon()> make, QString cacheKey)
        : make_(std::move(make)), cacheKey_(std::move(cacheKey)) {}

    // This path does not use the picture cache; it always builds the icon and paints it centred in
    // rect.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // Without a cache key, every call draws from the made icon.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (cacheKey_.isEmpty())
            return icon().pixmap(size, mode, state);
        // For example, cacheKey "command|open" at 16x16 in Disabled mode and Off state gives
        // "command|open|16x16|1|1". Each size, mode and state is therefore stored separately.
        const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                                .arg(cacheKey_)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(mode))
                                .arg(int(state));
        PictureCache& cache = PictureCache::instance();
        // On a hit, make_ is never called, so the icon is not built at all in this run.
        if (const QImage kept = cache.find(key); !kept.isNull())
            return QPixmap::fromImage(kept);
        // On a miss, the icon is built, drawn and stored as an image, and the same pixmap is
        // returned.
        const QPixmap made = icon().pixmap(size, mode, state);
        cache.insert(key, made.toImage());
        return made;
    }
    // Reports the requested size unchanged, so callers get a pixmap of exactly the size they asked
    // for.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // The copy gets the maker and the key but not the made icon, so it builds its own on its first
    // draw.
    QIconEngine* clone() const override { return new LazyIconEngine(make_, cacheKey_); }

private:
    // make_ runs at most once per engine. Even a null result is kept in icon_ and is not retried.
    const QIcon& icon() {
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    QString cacheKey_;
    std::optional<QIcon> icon_;
};

// Letters are drawn bold and centred in a darker shade of the tint. The font shrinks with the
// label's length so it fits the 32-pixel tile.
QIcon drawLabel(const QString& label, const QColor& tint) {
    QPixmap pixmap = tile(tint);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Sizes by length are 1 → 20px, 2 → 15px, 3 → 11px, and 4 or more → 9px. For example, "a→b" is
    // three characters and gets 11px.
    font.setPixelSize(label.size() <= 1 ? 20 : label.size() == 2 ? 15 : label.size() == 3 ? 11 : 9);
    p.setFont(font);
    p.setPen(tint.darker(160));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, label);
    return QIcon(pixmap);
}

// The standard commands by the names desktop icon themes give them: a user knows these
// pictures from every other program.
constexpr std::pair<const char*, const char*> kThemeNames[] = {
    {"new", "document-new"},   {"open", "document-open"},
    {"save", "document-save"}, {"saveas", "document-save-as"},
    {"undo", "edit-undo"},     {"redo", "edit-redo"},
    {"cut", "edit-cut"},       {"copy", "edit-copy"},
    {"paste", "edit-paste"},   {"selectall", "edit-select-all"},
    {"find", "edit-find"},     {"replace", "edit-find-replace"},
    {"goto", "go-jump"}};

// The desktop theme's picture for a standard command; a null icon where the theme has none.
QIcon themeIcon(const QString& name) {
    // With no desktop theme Qt names "hicolor", which holds program icons only: a look there
    // would scan its folders (tens of milliseconds at the first paint) and find nothing.
    const QString theme = QIcon::themeName();
    // Returns null here so makeCommandIcon falls through to its own pictures.
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        return {};
    // Only names in kThemeNames are looked up. Any other name, or a theme lacking the picture,
    // yields a null icon.
    for (const auto& [command, themeName] : kThemeNames)
        if (name == QLatin1String(command))
            return QIcon::fromTheme(QLatin1String(themeName));
    return {};
}

QIcon makeCommandIcon(const QString& name) {
    QIcon icon = themeIcon(name);
    if (!icon.isNull())
        return icon;
    // These fallbacks are used when the theme gives nothing. The LabelIcon results are themselves
    // lazy, with their own "label|" cache keys. A "browser:" or "help:" prefix is stripped before
    // labelling, so "browser:FF" draws "FF" on a blue tile. An unknown name is drawn as its own
    // text.
    if (name == QLatin1String("new"))
        icon = standard(QStyle::SP_FileIcon);
    else if (name == QLatin1String("open"))
        icon = standard(QStyle::SP_DialogOpenButton);
    else if (name == QLatin1String("save"))
        icon = standard(QStyle::SP_DialogSaveButton);
    else if (name == QLatin1String("saveas"))
        icon = LabelIcon(QStringLiteral("as"), QColor(0x2E, 0x7D, 0x32));
    else if (name == QLatin1String("undo"))
        icon = standard(QStyle::SP_ArrowBack);
    else if (name == QLatin1String("redo"))
        icon = standard(QStyle::SP_ArrowForward);
    else if (name == QLatin1String("cut"))
        icon = LabelIcon(QStringLiteral("✂"), QColor(0x8E, 0x24, 0xAA));
    else if (name == QLatin1String("copy"))
        icon = LabelIcon(QStringLiteral("Cp"), QColor(0x8E, 0x24, 0xAA));
    else if (name == QLatin1String("paste"))
        icon = LabelIcon(QStringLiteral("Pst"), QColor(0x8E, 0x24, 0xAA));
    else if (name == QLatin1String("selectall"))
        icon = LabelIcon(QStringLiteral("All"), QColor(0x8E, 0x24, 0xAA));
    else if (name == QLatin1String("clear"))
        icon = standard(QStyle::SP_DialogDiscardButton);
    else if (name == QLatin1String("find"))
        icon = standard(QStyle::SP_FileDialogContentsView);
    else if (name == QLatin1String("replace"))
        icon = LabelIcon(QStringLiteral("a→b"), QColor(0xE6, 0x51, 0x00));
    else if (name == QLatin1String("goto"))
        icon = LabelIcon(QStringLiteral("→#"), QColor(0xE6, 0x51, 0x00));
    else if (name == QLatin1String("inspector"))
        icon = LabelIcon(QStringLiteral("<t>"), QColor(0x00, 0x69, 0x5C));
    else if (name == QLatin1String("print"))
        icon = LabelIcon(QStringLiteral("P"));
    else if (name.startsWith(QLatin1String("browser:")))
        icon = LabelIcon(name.mid(8), QColor(0x15, 0x65, 0xC0));
    else if (name.startsWith(QLatin1String("help:")))
        icon = LabelIcon(name.mid(5), QColor(0x60, 0x7D, 0x8B));
    else
        icon = LabelIcon(name);
    return icon;
}

} // namespace

// QIcon takes ownership of the engine. An empty cacheKey means pictures are never stored in the
// cache.
QIcon LazyIcon(std::function<QIcon()> make, const QString& cacheKey) {
    return QIcon(new LazyIconEngine(std::move(make), cacheKey));
}

// The key holds the label and the tint as #AARRGGBB; for example, "Cp" with the purple tint gives
// "label|Cp|#ff8e24aa".
QIcon LabelIcon(const QString& label, const QColor& tint) {
    return LazyIcon([label, tint] { return drawLabel(label, tint); },
                    QStringLiteral("label|%1|%2").arg(label, tint.name(QColor::HexArgb)));
}

// The cached picture depends on the current icon theme. The theme is part of PictureCache's
// environment key, so a change of theme drops the stored file.
QIcon CommandIcon(const QString& name) {
    return LazyIcon([name] { return makeCommandIcon(name); }, QStringLiteral("command|") + name);
}

} // namespace webtrel
