#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <atomic>

class QTcpSocket;

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 at a free port, in its own thread, for every test that
// talks to a data server: it answers each path with a chosen status and body, with or without
// Content-Length, in pieces that may wait for the test's release, or cut short; it records each
// request. One request per connection ("Connection: close").
class HttpTestServer : public QThread {
public:
    struct Antwort {
        int status = 200;
        QByteArray body;
        bool mitLaenge = true;       // send Content-Length
        int stueck = 0;              // piece size; 0 sends the body at once
        bool wartenZwischen = false; // before each further piece wait for weiter()
        qint64 abbrechenNach = -1;   // close after this many body bytes (-1: send all)
    };
    struct Anfrage {
        QByteArray methode;
        QByteArray pfad;
        QHash<QByteArray, QByteArray> kopf;   // header names in lower case
    };

    HttpTestServer();
    ~HttpTestServer() override;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>"
    QString basis() const;
    // A path not set answers 404 with "Seite nicht gefunden".
    void setze(const QByteArray& pfad, const Antwort& antwort);
    void setze(const QByteArray& pfad, const QByteArray& body, int status = 200);
    // Lets a waiting answer send its next piece.
    void weiter(int n = 1) { freigabe_.release(n); }
    QList<Anfrage> anfragen() const;
    // The paths asked for, in order.
    QList<QByteArray> pfade() const;

protected:
    void run() override;

private:
    void bediene(QTcpSocket& s);

    mutable QMutex mutex_;
    QHash<QByteArray, Antwort> antworten_;
    QList<Anfrage> anfragen_;
    QSemaphore bereit_;
    QSemaphore freigabe_;
    std::atomic<bool> ende_{false};
    quint16 port_ = 0;
};

// Clears the proxy variables, so loopback requests never go to a proxy.
void ohneProxy();

} // namespace testsupport
