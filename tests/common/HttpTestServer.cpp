/*
 * Serves canned HTTP answers from a thread of its own, with sockets used in blocking style rather
 * than through an event loop. The constructor starts the thread and waits until the port is known;
 * the thread then takes connections one after another, reads a head, looks up its path and writes
 * the answer piece by piece. Test and server thread share the answers, the request log and the
 * observer under mutex_, the releases through a semaphore, and the progress of bodies through
 * sendeMutex_ with its condition variable. The destructor raises ende_, which the waiting loops
 * poll, and joins the thread.
 */
#include "HttpTestServer.h"
#include <QMutexLocker>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

namespace {

QByteArray statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // A 307, for example, goes out as "307 Status"; HTTP clients go by the number, not by the
    // phrase.
    default: return "Status";
    }
}

// Hands out a TLS socket for each connection; the handshake is the caller's.
class TlsLauscher : public QTcpServer {
protected:
    // Queues a QSslSocket where QTcpServer would queue a plain socket, so nextPendingConnection
    // hands it to the shared loop. The cast in run() relies on this.
    void incomingConnection(qintptr sockel) override
    {
        auto* s = new QSslSocket(this);
        if (s->setSocketDescriptor(sockel))
            addPendingConnection(s);
        else
            delete s;
    }
};

} // namespace

HttpTestServer::HttpTestServer()
{
    start();
    // Blocks until the thread has stored port_, so port() and basis() can read it without a lock.
    bereit_.acquire();
}

// tls_ is filled before start(), because run() reads it at once to choose between http and https.
HttpTestServer::HttpTestServer(const Tls& tls) : tls_(std::make_unique<Tls>(tls))
{
    start();
    bereit_.acquire();
}

HttpTestServer::~HttpTestServer()
{
    // Set before the release: a waiting answer that wakes then sees ende_ and stops instead of
    // sending on.
    ende_ = true;
    // A piece that still waits is let go.
    freigabe_.release(1000000);
    // The thread uses the members, so it must have finished before they are destroyed.
    wait();
}

QString HttpTestServer::basis() const
{
    return (tls_ ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1")).arg(port_);
}

QList<QByteArray> HttpTestServer::vereinbart() const
{
    QMutexLocker l(&mutex_);
    return vereinbart_;
}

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
    // The lock is taken in the other overload; holding the non-recursive mutex_ here would
    // deadlock.
    setze(pfad, a);
}

QList<HttpTestServer::Anfrage> HttpTestServer::anfragen() const
{
    QMutexLocker l(&mutex_);
    return anfragen_;
}

void HttpTestServer::setzeBeobachter(std::function<void()> f)
{
    QMutexLocker l(&mutex_);
    beobachter_ = std::move(f);
}

QByteArray HttpTestServer::musterBytes(qint64 pos, qint64 n)
{
    QByteArray b(n, Qt::Uninitialized);
    // The letter depends on the position in the whole body, so pieces join without a seam: pos 25
    // and n 3 give "zab".
    for (qint64 i = 0; i < n; ++i)
        b[i] = static_cast<char>('a' + (pos + i) % 26);
    return b;
}

QList<QByteArray> HttpTestServer::pfade() const
{
    QList<QByteArray> p;
    for (const Anfrage& a : anfragen())
        p << a.pfad;
    return p;
}

void bedieneVerbindungen(quint16& port, QSemaphore& bereit, const std::atomic<bool>& ende,
                         const std::function<void(QTcpSocket&)>& bediene)
{
    QTcpServer server;
    bedieneVerbindungen(server, port, bereit, ende, bediene);
}

void bedieneVerbindungen(QTcpServer& server, quint16& port, QSemaphore& bereit, const std::atomic<bool>& ende,
                         const std::function<void(QTcpSocket&)>& bediene)
{
    server.listen(QHostAddress::LocalHost, 0);
    port = server.serverPort();
    // Released only after port is written, since the constructor reads on from here.
    bereit.release();
    while (!ende) {
        if (!server.waitForNewConnection(50))
            continue;
        // A connection is served to its end before the next is taken, so a waiting answer holds up
        // later clients.
        while (QTcpSocket* s = server.nextPendingConnection()) {
            bediene(*s);
            delete s;
        }
    }
}

bool leseKopf(QTcpSocket& s, const std::atomic<bool>& ende, QByteArray& kopf)
{
    while (!kopf.contains("\r\n\r\n")) {
        // A timeout alone does not end the wait; only ende or a peer that is no longer connected
        // does.
        if (ende || (!s.waitForReadyRead(50) && s.state() != QAbstractSocket::ConnectedState))
            return false;
        kopf += s.readAll();
    }
    return true;
}

void HttpTestServer::run()
{
    if (!tls_) {
        bedieneVerbindungen(port_, bereit_, ende_, [this](QTcpSocket& s) { bediene(s); });
        return;
    }
    QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
    konf.setLocalCertificate(QSslCertificate(tls_->zertifikat, QSsl::Pem));
    konf.setPrivateKey(QSslKey(tls_->schluessel, QSsl::Rsa, QSsl::Pem));
    konf.setPeerVerifyMode(QSslSocket::VerifyNone);
    konf.setAllowedNextProtocols(tls_->protokolle);
    TlsLauscher server;
    bedieneVerbindungen(server, port_, bereit_, ende_, [this, &konf](QTcpSocket& t) {
        auto& s = static_cast<QSslSocket&>(t);
        s.setSslConfiguration(konf);
        s.startServerEncryption();
        // After a failed handshake nothing is recorded in vereinbart_, and the loop deletes the
        // socket.
        if (!s.waitForEncrypted(5000))
            return;
        const QByteArray protokoll = s.sslConfiguration().nextNegotiatedProtocol();
        {
            QMutexLocker l(&mutex_);
            vereinbart_ << protokoll;
        }
        // Empty means that ALPN agreed on nothing, where HTTP/1.1 is assumed. A connection that
        // agreed on "h2" is recorded above but gets no answer.
        if (protokoll.isEmpty() || protokoll == "http/1.1")
            bediene(s);
    });
}

void HttpTestServer::bediene(QTcpSocket& s)
{
    if (const int puffer = sendepuffer_)
        s.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, puffer);
    QByteArray kopf;
    if (!leseKopf(s, ende_, kopf))
        return;
    Anfrage anfrage;
    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() removes: "GET /a.asc HTTP/1.1"
    // gives the method GET and the path /a.asc.
    const QList<QByteArray> zeilen = kopf.left(kopf.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
    anfrage.methode = erste.value(0);
    anfrage.pfad = erste.value(1);
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const qsizetype dp = zeilen[i].indexOf(':');
        // Skips lines without a colon or with nothing before it; of a repeated header the last
        // value stays.
        if (dp > 0)
            anfrage.kopf.insert(zeilen[i].left(dp).trimmed().toLower(), zeilen[i].mid(dp + 1).trimmed());
    }
    Antwort fehlt;
    fehlt.status = 404;
    fehlt.body = "<html>Seite nicht gefunden</html>";
    Antwort a;
    {
        QMutexLocker l(&mutex_);
        anfragen_ << anfrage;
        // A copy, so the lock is not held while sending, and a later setze affects only later
        // requests.
        a = antworten_.value(anfrage.pfad, fehlt);
    }
    std::function<void()> beobachter;
    {
        QMutexLocker l(&mutex_);
        // Copied once per connection: an answer under way keeps calling its observer after
        // setzeBeobachter has replaced it, so whatever the observer captures must live that long.
        beobachter = beobachter_;
    }
    const bool gemacht = a.endlos || a.erzeugt >= 0;
    const qint64 laenge = a.erzeugt >= 0 ? a.erzeugt : a.body.size();
    QByteArray antwort = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + statusText(a.status) + "\r\n";
    if (!a.inhaltsTyp.isEmpty())
        antwort += "Content-Type: " + a.inhaltsTyp + "\r\n";
    if (!a.umleitung.isEmpty())
        antwort += "Location: " + a.umleitung + "\r\n";
    if (!a.kodierung.isEmpty())
        antwort += "Content-Encoding: " + a.kodierung + "\r\n";
    antwort += "Connection: close\r\n";
    // Chunked wins over a length. An endless body without chunks gets neither, so only the closing
    // of the connection ends it.
    if (a.chunked)
        antwort += "Transfer-Encoding: chunked\r\n";
    else if (a.mitLaenge && !a.endlos)
        antwort += "Content-Length: " + QByteArray::number(a.angegebeneLaenge >= 0 ? a.angegebeneLaenge : laenge) + "\r\n";
    antwort += "\r\n";
    // Replaces the head alone; the body below still follows from the other fields.
    if (!a.kopfRoh.isEmpty())
        antwort = a.kopfRoh;
    // Waits for the test's release; false when the client went away meanwhile or the server ends.
    const auto warteAufFreigabe = [&] {
        while (!freigabe_.tryAcquire(1, 20)) {
            if (ende_)
                return false;
            // Lets the socket notice a disconnect, without which state() would stay connected.
            s.waitForReadyRead(0);
            if (s.state() != QAbstractSocket::ConnectedState)
                return false;
        }
        return !ende_;
    };
    if (a.kopfTropft) {
        qsizetype pos = 0;
        while (pos < antwort.size()) {
            const qsizetype ende = antwort.indexOf('\n', pos);
            // A rest without a line end, such as the "abc" of a body inside kopfRoh, goes out as
            // one last piece.
            const qsizetype bis = ende < 0 ? antwort.size() : ende + 1;
            // The first line needs no release and is not counted in nachFreigabe_.
            const bool freigegeben = pos > 0;
            if (freigegeben && !warteAufFreigabe())
                return;
            s.write(antwort.mid(pos, bis - pos));
            s.waitForBytesWritten(5000);
            if (freigegeben)
                ++nachFreigabe_;
            pos = bis;
        }
    } else {
        s.write(antwort);
        s.waitForBytesWritten(5000);
    }
    // A test waiting in warteBisGesendet hears of every piece and of the body's end.
    {
        std::lock_guard<std::mutex> l(sendeMutex_);
        ++koerperLaufend_;
    }
    // Its destructor runs on every return below, so a client that leaves early cannot keep
    // warteBisGesendet blocked.
    struct KoerperEnde {
        HttpTestServer& s;
        ~KoerperEnde()
        {
            {
                std::lock_guard<std::mutex> l(s.sendeMutex_);
                --s.koerperLaufend_;
            }
            s.gesendetSignal_.notify_all();
        }
    } koerperEnde{*this};
    // With a body of 5000 bytes and abbrechenNach 3000 the head announces 5000, but bis is 3000.
    const qint64 bis = a.abbrechenNach >= 0 ? std::min(laenge, a.abbrechenNach) : laenge;
    // Made-up bodies go in 64 KB pieces, so 20 MB take 320 of them and are never held whole; a
    // given body goes in one piece.
    const qint64 stueck = a.stueck > 0 ? a.stueck : gemacht ? 64 * 1024 : std::max<qint64>(bis, 1);
    for (qint64 pos = 0; a.endlos || pos < bis; pos += stueck) {
        if (pos > 0 && a.wartenZwischen && !warteAufFreigabe())
            return;
        if (ende_)
            return;
        const qint64 n = a.endlos ? stueck : std::min(stueck, bis - pos);
        const QByteArray teil = a.quelle ? a.quelle(pos, n) : gemacht ? musterBytes(pos, n) : a.body.mid(pos, n);
        // The chunk size is hexadecimal: a piece of 65536 bytes starts with "10000".
        s.write(a.chunked ? QByteArray::number(n, 16) + "\r\n" + teil + "\r\n" : teil);
        // Empties Qt's own buffer first, so that a piece counts as sent only once the system has
        // taken it.
        while (s.bytesToWrite() > 0 && s.waitForBytesWritten(5000)) {
        }
        // The client went away (it may refuse an answer in the middle).
        if (s.bytesToWrite() > 0 || s.state() != QAbstractSocket::ConnectedState)
            return;
        {
            // Though gesendet_ is atomic, it changes under the mutex: otherwise a waiter could
            // test the old value and miss the signal before it sleeps.
            std::lock_guard<std::mutex> l(sendeMutex_);
            gesendet_ += n;
        }
        gesendetSignal_.notify_all();
        if (pos > 0 && a.wartenZwischen)
            ++nachFreigabe_;
        if (beobachter)
            beobachter();
    }
    // A chunked body ends with its last chunk, unless it is cut short.
    if (a.chunked && a.abbrechenNach < 0) {
        s.write("0\r\n\r\n");
        s.waitForBytesWritten(5000);
    }
    s.disconnectFromHost();
    // The socket may already be closed here, and then there is nothing to wait for.
    if (s.state() != QAbstractSocket::UnconnectedState)
        s.waitForDisconnected(5000);
}

void ohneProxy()
{
    for (const char* v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                          "no_proxy", "NO_PROXY"})
        qunsetenv(v);
}

void HttpTestServer::warteBisGesendet(qint64 n)
{
    std::unique_lock<std::mutex> l(sendeMutex_);
    // n is a total over all answers: with 3000 bytes already sent, 5000 waits for 2000 more. With
    // no body under way it returns at once.
    gesendetSignal_.wait(l, [&] { return gesendet_ >= n || koerperLaufend_ == 0 || ende_; });
}

} // namespace testsupport
