#pragma once
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <atomic>

class QTcpSocket;

namespace testsupport {

// A proxy on 127.0.0.1 at a free port, in its own thread, that knows only CONNECT: it answers
// "HTTP/1.1 200 Connection established" and then carries the bytes both ways between the
// client and the target on loopback, one connection at a time. It records the CONNECT lines.
class TunnelProxy : public QThread {
public:
    TunnelProxy();
    ~TunnelProxy() override;
    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>", as the proxy variables name it.
    QString adresse() const;
    QList<QByteArray> verbindungen() const;

protected:
    void run() override;

private:
    void bediene(QTcpSocket& s);

    mutable QMutex mutex_;
    QList<QByteArray> verbindungen_;
    QSemaphore bereit_;
    std::atomic<bool> ende_{false};
    quint16 port_ = 0;
};

} // namespace testsupport
