#include "HttpTestServer.h"
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

namespace {

QByteArray statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

HttpTestServer::HttpTestServer()
{
    start();
    bereit_.acquire();
}

HttpTestServer::~HttpTestServer()
{
    ende_ = true;
    // A piece that still waits is let go.
    freigabe_.release(1000000);
    wait();
}

QString HttpTestServer::basis() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void HttpTestServer::setze(const QByteArray& pfad, const Antwort& antwort)
{
    QMutexLocker l(&mutex_);
    antworten_.insert(pfad, antwort);
}

void HttpTestServer::setze(const QByteArray& pfad, const QByteArray& body, int status)
{
    Antwort a;
    a.status = status;
    a.body = body;
    setze(pfad, a);
}

QList<HttpTestServer::Anfrage> HttpTestServer::anfragen() const
{
    QMutexLocker l(&mutex_);
    return anfragen_;
}

QList<QByteArray> HttpTestServer::pfade() const
{
    QList<QByteArray> p;
    for (const Anfrage& a : anfragen())
        p << a.pfad;
    return p;
}

void HttpTestServer::run()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    port_ = server.serverPort();
    bereit_.release();
    while (!ende_) {
        // Wakes up now and then to notice the end; the tests never wait on it.
        if (!server.waitForNewConnection(50))
            continue;
        while (QTcpSocket* s = server.nextPendingConnection()) {
            bediene(*s);
            delete s;
        }
    }
}

void HttpTestServer::bediene(QTcpSocket& s)
{
    QByteArray kopf;
    while (!kopf.contains("\r\n\r\n")) {
        if (ende_ || (!s.waitForReadyRead(50) && s.state() != QAbstractSocket::ConnectedState))
            return;
        kopf += s.readAll();
    }
    Anfrage anfrage;
    const QList<QByteArray> zeilen = kopf.left(kopf.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
    anfrage.methode = erste.value(0);
    anfrage.pfad = erste.value(1);
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const qsizetype dp = zeilen[i].indexOf(':');
        if (dp > 0)
            anfrage.kopf.insert(zeilen[i].left(dp).trimmed().toLower(), zeilen[i].mid(dp + 1).trimmed());
    }
    Antwort a;
    {
        QMutexLocker l(&mutex_);
        anfragen_ << anfrage;
        a = antworten_.value(anfrage.pfad, Antwort{404, "<html>Seite nicht gefunden</html>"});
    }
    QByteArray antwort = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + statusText(a.status) + "\r\n";
    antwort += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    if (a.mitLaenge)
        antwort += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    antwort += "\r\n";
    s.write(antwort);
    s.waitForBytesWritten(5000);
    const QByteArray body = a.abbrechenNach >= 0 ? a.body.left(a.abbrechenNach) : a.body;
    const qsizetype stueck = a.stueck > 0 ? a.stueck : std::max<qsizetype>(body.size(), 1);
    for (qsizetype pos = 0; pos < body.size(); pos += stueck) {
        if (pos > 0 && a.wartenZwischen) {
            freigabe_.acquire();
            if (ende_)
                return;
        }
        s.write(body.mid(pos, stueck));
        while (s.bytesToWrite() > 0 && s.waitForBytesWritten(5000)) {
        }
    }
    s.disconnectFromHost();
    if (s.state() != QAbstractSocket::UnconnectedState)
        s.waitForDisconnected(5000);
}

void ohneProxy()
{
    for (const char* v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                          "no_proxy", "NO_PROXY"})
        qunsetenv(v);
}

} // namespace testsupport
