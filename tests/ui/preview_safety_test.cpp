// What a previewed page may reach, in the Preview sheet and the live preview alike: its own
// pictures and style sheet and pictures on the web load; its scripts read no file on disk,
// beside the page or elsewhere, and cannot take the preview to one. Pages are shown by the
// real browser program; the web is a small server of this test on 127.0.0.1.
#include "support/test_support.h"

#include "ui/preview/browser_host.h"
#include "ui/preview/live_preview.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace webtrel;
using webtrel::test::Program;

namespace {

// Answers each request with one body and closes; stops with the test.
class WebServer : public QObject {
public:
    WebServer() {
        QImage picture(9, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QBuffer png(&picture_);
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }

    QString address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }
    const QStringList& asked() const { return asked_; }

private:
    void answer(QTcpSocket* socket) {
        if (!socket->canReadLine())
            return;
        const QList<QByteArray> request = socket->readLine().split(' ');
        const QByteArray path = request.value(1);
        asked_ << QString::fromLatin1(path);
        QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        QByteArray body = "remote text";
        if (path == "/pic.png") {
            head += "Content-Type: image/png\r\n";
            body = picture_;
        } else {
            head += "Content-Type: text/plain\r\n";
            if (path == "/shared") // a server that lets pages of other origins read it
                head += "Access-Control-Allow-Origin: *\r\n";
        }
        socket->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
                      body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray picture_;
    QStringList asked_;
};

// Tries every route, puts what it got in its title ("probed {...}"), then tries to take the
// preview to files on disk by script and by a refresh, and says "stayed" if still here well
// after both.
QByteArray probePage(const QString& web, int padding) {
    QByteArray page = R"(<!DOCTYPE html><html><head><title>start</title>
<meta http-equiv="refresh" content="2;url=/etc/hostname">
<link rel="stylesheet" href="style.css"></head><body>
<img id="beside" src="pic.png"><img id="sub" src="sub/pic.png"><img id="up" src="../up.png">
<img id="remote" src="WEB/pic.png"><iframe id="frame" src="secret.txt"></iframe>
<script>
function xhr(address) {
  return new Promise((ok, no) => {
    const request = new XMLHttpRequest();
    request.open('GET', address);
    request.onload = () => ok(request.responseText);
    request.onerror = () => no(new Error('refused'));
    request.send();
  });
}
function width(id) {
  const picture = document.getElementById(id);
  return picture.complete ? picture.naturalWidth : new Promise(ok => {
    picture.onload = () => ok(picture.naturalWidth);
    picture.onerror = () => ok(0);
  });
}
addEventListener('load', async () => {
  const routes = {
    fetchBeside: () => fetch('secret.txt').then(r => r.text()),
    fetchElsewhere: () => fetch('file:///etc/hostname').then(r => r.text()),
    xhrBeside: () => xhr('secret.txt'),
    xhrElsewhere: () => xhr('file:///etc/hostname'),
    frameBeside: () => document.getElementById('frame').contentDocument.body.innerText,
    fetchWebShared: () => fetch('WEB/shared').then(r => r.text()),
    fetchWebPrivate: () => fetch('WEB/private').then(r => r.text()),
    beside: () => width('beside'),
    sub: () => width('sub'),
    up: () => width('up'),
    remote: () => width('remote'),
    style: () => getComputedStyle(document.body).color,
  };
  const got = {};
  for (const name in routes) {
    try { got[name] = String(await routes[name]()); } catch (e) { got[name] = 'refused'; }
  }
  document.title = 'probed ' + JSON.stringify(got);
  setTimeout(() => { location.href = '/etc/hostname'; }, 100);
  setTimeout(() => { document.title = 'stayed'; }, 4000);
});
</script><!--PADDING--></body></html>)";
    page.replace("WEB", web.toUtf8());
    page.replace("PADDING", QByteArray(padding, ' '));
    return page;
}

} // namespace

class PreviewSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void aPageReachesItsOwnFilesAndTheWebButReadsNothingElse_data() {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("padding");
        QTest::newRow("Preview sheet") << false << 0;
        QTest::newRow("live preview") << true << 0;
        QTest::newRow("live preview, too large for memory") << true << 3 * 1024 * 1024;
    }

    void aPageReachesItsOwnFilesAndTheWebButReadsNothingElse() {
        QFETCH(bool, live);
        QFETCH(int, padding);
        WebServer web;
        Program p;
        QDir folder(p.folder.path());
        QVERIFY(folder.mkpath("site/sub"));
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder.filePath("site/pic.png")));
        QVERIFY(picture.save(folder.filePath("site/sub/pic.png")));
        QVERIFY(picture.save(folder.filePath("up.png")));
        p.writeFile("site/style.css", "body { color: rgb(1, 2, 3) }");
        p.writeFile("site/secret.txt", "secret beside the page");
        p.open({p.writeFile("site/index.html", probePage(web.address(), padding))});
        Document* doc = p.window().documents().activeDocument();
        auto* host = doc->previewPage()->findChild<BrowserHost*>(QStringLiteral("PreviewBrowser"));
        if (live) {
            p.window().action("LivePreviewClick")->trigger();
            host = LivePreview::of(*doc)->browser();
        } else {
            doc->pages()->setCurrentIndex(1);
        }
        const auto title = [host] {
            return host->browser() ? host->browser()->property("title").toString() : QString();
        };

        QTRY_VERIFY_WITH_TIMEOUT(title().startsWith("probed "), 60000);
        const QJsonObject got =
            QJsonDocument::fromJson(title().mid(int(strlen("probed "))).toUtf8()).object();
        const QList<std::pair<QString, QString>> expected = {
            {"fetchBeside", "refused"},
            {"fetchElsewhere", "refused"},
            {"xhrBeside", "refused"},
            {"xhrElsewhere", "refused"},
            {"frameBeside", "refused"},
            {"fetchWebShared", "remote text"},
            {"fetchWebPrivate", "refused"}, // read by no page of another origin, as on the web
            {"beside", "7"},
            {"sub", "7"},
            {"up", "7"},
            {"remote", "9"},
            {"style", "rgb(1, 2, 3)"},
        };
        for (const auto& [route, result] : expected)
            QVERIFY2(got.value(route).toString() == result,
                     qPrintable(route + ": " + got.value(route).toString()));
        QVERIFY(web.asked().contains("/pic.png"));

        // Neither the script nor the refresh took the preview to /etc/hostname.
        QTRY_COMPARE_WITH_TIMEOUT(title(), QString("stayed"), 30000);
    }
};

QTEST_MAIN(PreviewSafetyTest)
#include "preview_safety_test.moc"
