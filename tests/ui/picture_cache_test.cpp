// Tool button pictures kept between starts: what a later start takes from the file is
// what was drawn, and a damaged or foreign file is never trusted.
#include "ui/widgets/icons.h"
#include "ui/widgets/picture_cache.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace webtrel;

namespace {

QImage sample(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgba(x * 7, y * 11, (x + y) * 3, 255));
    return picture;
}

} // namespace

class PictureCacheTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aLaterStartReadsWhatWasDrawn() {
        QTemporaryDir folder;
        const QString file = folder.filePath("pictures.bin");
        {
            PictureCache cache(file);
            QVERIFY(cache.find("a|24x24|0|0").isNull());
            cache.insert("a|24x24|0|0", sample(24, 24));
            cache.insert("b|16x16|1|0", sample(16, 16));
            cache.saveNow();
        }
        PictureCache later(file);
        QCOMPARE(later.find("a|24x24|0|0"), sample(24, 24));
        QCOMPARE(later.find("b|16x16|1|0"), sample(16, 16));
        QVERIFY(later.find("c|24x24|0|0").isNull());
    }

    void aDamagedFileIsIgnored_data() {
        QTest::addColumn<int>("keep"); // bytes of the good file kept, or -1 for a huge size
        QTest::newRow("empty") << 0;
        QTest::newRow("cut in the header") << 10;
        QTest::newRow("cut in a picture") << -2;
        QTest::newRow("a picture claims to be huge") << -1;
    }

    void aDamagedFileIsIgnored() {
        QFETCH(int, keep);
        QTemporaryDir folder;
        const QString file = folder.filePath("pictures.bin");
        {
            PictureCache cache(file);
            cache.insert("a", sample(20, 20));
            cache.saveNow();
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        if (keep >= 0) {
            bytes.truncate(keep);
        } else if (keep == -2) {
            bytes.chop(100);
        } else {
            // The width field sits just before the pixels: 20 becomes 2^30.
            const qsizetype width = bytes.size() - 20 * 20 * 4 - 8;
            QCOMPARE(bytes.mid(width, 4), QByteArray("\0\0\0\x14", 4));
            bytes.replace(width, 4, QByteArray("\x40\0\0\0", 4));
        }
        f.resize(0);
        f.write(bytes);
        f.close();
        PictureCache later(file);
        QVERIFY(later.find("a").isNull());
    }

    // A label picture drawn at one start is the same picture taken from the cache at the
    // next.
    void aLabelIconIsTheSameFromTheCache() {
        const QImage drawn = LabelIcon("td").pixmap(QSize(24, 24)).toImage();
        PictureCache::instance().saveNow();
        QCOMPARE(LabelIcon("td").pixmap(QSize(24, 24)).toImage().convertToFormat(drawn.format()),
                 drawn);
        QVERIFY(LabelIcon("td").pixmap(QSize(24, 24)).toImage() !=
                LabelIcon("tr").pixmap(QSize(24, 24)).toImage());
    }
};

QTEST_MAIN(PictureCacheTest)
#include "picture_cache_test.moc"
