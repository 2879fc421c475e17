#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

// The loop of a loopback server's thread: listens on a free port of 127.0.0.1, tells its port
// through bereit, and hands each connection to bediene until ende (it wakes now and then to
// notice it; the tests never wait on it).
void bedieneVerbindungen(quint16& port, QSemaphore& bereit, const std::atomic<bool>& ende,
                         const std::function<void(QTcpSocket&)>& bediene);
// The same loop on a server of the caller's (a TLS one makes its own kind of socket).
void bedieneVerbindungen(QTcpServer& server, quint16& port, QSemaphore& bereit, const std::atomic<bool>& ende,
                         const std::function<void(QTcpSocket&)>& bediene);
// Reads a request's head up to its empty line into kopf; false when the end came or the peer
// left before.
bool leseKopf(QTcpSocket& s, const std::atomic<bool>& ende, QByteArray& kopf);

// A small HTTP/1.1 server on 127.0.0.1 at a free port, in its own thread, for every test that
// talks to a data server: it answers each path with a chosen status, content type, redirect and
// body, with or without Content-Length, chunked or not, encoded or not, or a head of its own
// (which may trickle line by line), in pieces that may wait for the test's release, cut short,
// or made up as it goes (of a given length or without end, so no test holds a large body); it
// records each request. One request per connection ("Connection: close"). With Tls it is an
// https server with a certificate of the test's that offers application protocols by ALPN.
class HttpTestServer : public QThread {
public:
    struct Antwort {
        int status = 200;
        QByteArray body;
        bool mitLaenge = true;       // send Content-Length
        qint64 angegebeneLaenge = -1;   // a Content-Length other than the body's (-1: the body's)
        int stueck = 0;              // piece size; 0 sends the body at once
        bool wartenZwischen = false; // before each further piece wait for weiter()
        qint64 abbrechenNach = -1;   // close after this many body bytes (-1: send all)
        QByteArray inhaltsTyp = "application/octet-stream";   // empty: no Content-Type
        QByteArray umleitung;        // a Location header (with status 301, 302, 307 or 308)
        qint64 erzeugt = -1;         // instead of body: this many bytes of musterBytes
        bool endlos = false;         // instead of body: musterBytes until the client goes
        bool chunked = false;        // "Transfer-Encoding: chunked", each piece a chunk, then the last
        QByteArray kodierung;        // a Content-Encoding header (the body given encoded)
        QByteArray kopfRoh;          // instead of the head made of the fields: these bytes as they stand
        bool kopfTropft = false;     // kopfRoh line by line, each further one after weiter()
        // With erzeugt: the body's bytes from position pos on (a large body made as it goes);
        // empty: musterBytes.
        std::function<QByteArray(qint64 pos, qint64 n)> quelle;
    };
    struct Anfrage {
        QByteArray methode;
        QByteArray pfad;
        QHash<QByteArray, QByteArray> kopf;   // header names in lower case
    };

    // An https server: the certificate and its key (PEM) it shows, and the application protocols
    // it offers by ALPN in its order of preference. It speaks HTTP/1.1 only: a connection that
    // agrees on another protocol is closed unanswered.
    struct Tls {
        QByteArray zertifikat;
        QByteArray schluessel;
        QList<QByteArray> protokolle;
    };

    HttpTestServer();
    explicit HttpTestServer(const Tls& tls);
    ~HttpTestServer() override;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>" ("https://" with Tls)
    QString basis() const;
    // With Tls: the protocol each connection agreed on by ALPN, in order ("" for none).
    QList<QByteArray> vereinbart() const;
    // A path not set answers 404 with "Seite nicht gefunden".
    void setze(const QByteArray& pfad, const Antwort& antwort);
    void setze(const QByteArray& pfad, const QByteArray& body, int status = 200);
    // Lets a waiting answer send its next piece.
    void weiter(int n = 1) { freigabe_.release(n); }
    // Drops the releases no answer has taken yet.
    void verwirfFreigaben() { freigabe_.tryAcquire(freigabe_.available()); }
    QList<Anfrage> anfragen() const;
    // The paths asked for, in order.
    QList<QByteArray> pfade() const;
    // Body bytes sent so far, over all answers.
    qint64 gesendet() const { return gesendet_; }
    // Blocks until n body bytes are sent in all, or no body is being sent any more (the answer
    // ended or the client went).
    void warteBisGesendet(qint64 n);
    // Pieces sent after a release (weiter()), over all answers: each lies in the socket once
    // counted.
    qint64 stueckeNachFreigabe() const { return nachFreigabe_; }
    // Called on the server's thread after each piece it sent (a test samples the memory there,
    // while the client reads on the test's thread).
    void setzeBeobachter(std::function<void()> f);
    // The send buffer of the connections from now on (0: the system's, which grows to megabytes
    // while a busy machine keeps the client from reading): a small one keeps the bytes counted as
    // sent near those that reached the client.
    void setzeSendepuffer(int bytes) { sendepuffer_ = bytes; }
    // The bytes a made-up body holds from position pos on: 'a' to 'z' over and over.
    static QByteArray musterBytes(qint64 pos, qint64 n);

protected:
    void run() override;

private:
    void bediene(QTcpSocket& s);

    mutable QMutex mutex_;
    QHash<QByteArray, Antwort> antworten_;
    QList<Anfrage> anfragen_;
    std::unique_ptr<Tls> tls_;
    QList<QByteArray> vereinbart_;
    QSemaphore bereit_;
    QSemaphore freigabe_;
    std::atomic<bool> ende_{false};
    std::atomic<qint64> gesendet_{0};
    std::atomic<qint64> nachFreigabe_{0};
    std::atomic<int> sendepuffer_{0};
    std::mutex sendeMutex_;
    std::condition_variable gesendetSignal_;
    int koerperLaufend_ = 0;   // under sendeMutex_
    std::function<void()> beobachter_;
    quint16 port_ = 0;
};

// Clears the proxy variables, so loopback requests never go to a proxy.
void ohneProxy();

} // namespace testsupport
