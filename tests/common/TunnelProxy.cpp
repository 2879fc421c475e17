/*
 * A small HTTP proxy on a thread of its own that accepts only CONNECT and then passes bytes
 * between client and target. Each connection's request line is recorded under the mutex before it
 * is judged, so a test also sees the refused ones. The loops watch ende_, which the destructor
 * sets before it waits for the thread.
 */
#include "TunnelProxy.h"
#include "HttpTestServer.h"
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

TunnelProxy::TunnelProxy()
{
    start();
    // Holds the constructor until bereit_ is released, because adresse() reads port_ without a
    // lock.
    bereit_.acquire();
}

TunnelProxy::~TunnelProxy()
{
    ende_ = true;
    wait();
}

QString TunnelProxy::adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

QList<QByteArray> TunnelProxy::verbindungen() const
{
    QMutexLocker l(&mutex_);
    return verbindungen_;
}

void TunnelProxy::run()
{
    bedieneVerbindungen(port_, bereit_, ende_, [this](QTcpSocket& s) { bediene(s); });
}

void TunnelProxy::bediene(QTcpSocket& s)
{
    QByteArray kopf;
    if (!leseKopf(s, ende_, kopf))
        return;
    const QByteArray erste = kopf.left(kopf.indexOf("\r\n"));
    {
        QMutexLocker l(&mutex_);
        verbindungen_ << erste;
    }
    const QList<QByteArray> teile = erste.split(' ');
    const QByteArray ziel = teile.value(1);
    if (teile.value(0) != "CONNECT" || !ziel.contains(':')) {
        s.write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        s.waitForBytesWritten(1000);
        return;
    }
    QTcpSocket weiter;
    weiter.connectToHost(QString::fromLatin1(ziel.left(ziel.lastIndexOf(':'))), ziel.mid(ziel.lastIndexOf(':') + 1).toUShort());
    if (!weiter.waitForConnected(2000)) {
        s.write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
        s.waitForBytesWritten(1000);
        return;
    }
    s.write("HTTP/1.1 200 Connection established\r\n\r\n");
    s.write(kopf.mid(kopf.indexOf("\r\n\r\n") + 4));
    s.waitForBytesWritten(1000);
    // Both ways until one side goes.
    while (!ende_ && s.state() == QAbstractSocket::ConnectedState) {
        // Short waits on each side in turn, so that neither direction holds up the other for long
        // and ende_ is noticed soon.
        s.waitForReadyRead(10);
        if (s.bytesAvailable() > 0)
            weiter.write(s.readAll());
        weiter.waitForBytesWritten(0);
        weiter.waitForReadyRead(10);
        if (weiter.bytesAvailable() > 0) {
            s.write(weiter.readAll());
            s.waitForBytesWritten(1000);
        }
        // Ends only when the target has gone and nothing it sent is left to read.
        if (weiter.state() != QAbstractSocket::ConnectedState && weiter.bytesAvailable() == 0)
            break;
    }
    s.disconnectFromHost();
    // The socket may already be closed at this point, and waiting is only valid while it is not.
    if (s.state() != QAbstractSocket::UnconnectedState)
        s.waitForDisconnected(1000);
}

} // namespace testsupport
