/*
 * Plays the server side of SMTP on a loopback socket, with one thread that accepts clients and
 * serves them one after another. A session reads line by line, answers by the first four letters
 * and gathers login, sender, recipients and body into one message, which is stored once the body
 * is complete. The recorded messages, the raw transcript and the refusal settings are shared with
 * the test's thread under one mutex; the timing settings and counters are atomics.
 */
#include "SmtpSenke.h"
#include <thread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

bool sende(int s, const QByteArray& text)
{
    // send may take only part of the text, so the loop goes on from where it stopped. MSG_NOSIGNAL
    // turns a client that has gone into an error return instead of a SIGPIPE that would end the
    // test process.
    qsizetype weg = 0;
    while (weg < text.size()) {
        const ssize_t n = ::send(s, text.constData() + weg, static_cast<size_t>(text.size() - weg), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        weg += n;
    }
    return true;
}

} // namespace

SmtpSenke::SmtpSenke()
{
    server_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int ja = 1;
    ::setsockopt(server_, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so sinks running side by side do not collide;
    // getsockname below reads back which one it was.
    a.sin_port = 0;
    ::bind(server_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(server_, 4);
    socklen_t l = sizeof a;
    ::getsockname(server_, reinterpret_cast<sockaddr*>(&a), &l);
    port_ = ntohs(a.sin_port);
    // Started last, since the thread uses the listening socket at once.
    faden_ = std::thread([this] { lauf(); });
}

SmtpSenke::~SmtpSenke()
{
    // The flag is set before the shutdown, so that the woken thread finds it and leaves its loop.
    // The socket is closed only after the join, when the thread no longer polls it.
    ende_ = true;
    ::shutdown(server_, SHUT_RDWR);
    faden_.join();
    ::close(server_);
}

QList<SmtpSenke::Nachricht> SmtpSenke::nachrichten() const
{
    std::lock_guard<std::mutex> g(m_);
    return nachrichten_;
}

QByteArray SmtpSenke::mitschnitt() const
{
    std::lock_guard<std::mutex> g(m_);
    return mitschnitt_;
}

void SmtpSenke::lauf()
{
    while (!ende_) {
        // Wakes up now and then to see whether the sink is to end (the shutdown above
        // usually ends the wait at once).
        pollfd p{server_, POLLIN, 0};
        // Zero is the timeout and a negative value an error; both lead back to the check of ende_.
        if (::poll(&p, 1, 200) <= 0)
            continue;
        const int s = ::accept(server_, nullptr, nullptr);
        if (s < 0)
            continue;
        ++verbindungen_;
        sitzung(s);
        ::close(s);
    }
}

void SmtpSenke::sitzung(int s)
{
    // Holds bytes received beyond the current line. A client may send several lines in one packet,
    // or one line in pieces; the next call of zeile goes on from here.
    QByteArray puffer;
    // The next line from the client, without CR LF; false when the client went away.
    const auto zeile = [&](QByteArray& z) {
        for (;;) {
            const qsizetype i = puffer.indexOf("\r\n");
            if (i >= 0) {
                z = puffer.left(i);
                puffer.remove(0, i + 2);
                return true;
            }
            char b[4096];
            const ssize_t n = ::recv(s, b, sizeof b, 0);
            if (n <= 0)
                return false;
            // Locked per received block and not during recv, so that the test can read the
            // transcript while the session waits for the client.
            std::lock_guard<std::mutex> g(m_);
            mitschnitt_.append(b, n);
            puffer.append(b, n);
        }
    };
    // Copied once per session: a refusal or greeting set later applies from the next session on.
    // The delays and the clock are read anew whenever they are used.
    Schritt nein, still;
    QByteArray verweigerung, gruss;
    {
        std::lock_guard<std::mutex> g(m_);
        nein = verweigert_;
        still = schweigt_;
        verweigerung = verweigerung_;
        gruss = gruss_;
    }
    // The refusal of a step: the test's reply, else the standard one.
    const auto absage = [&](const char* standard) { return (verweigerung.isEmpty() ? QByteArray(standard) : verweigerung) + "\r\n"; };
    // Silent: waits until the client gives up (or the sink ends); the first word it sends or
    // its going away counts as giving up.
    const auto schweigen = [&] {
        // Keeps the count at one per session, however many blocks the client still sends before it
        // goes.
        bool gezaehlt = false;
        while (!ende_) {
            pollfd p{s, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char b[256];
                const ssize_t n = ::recv(s, b, sizeof b, 0);
                if (!gezaehlt) {
                    gezaehlt = true;
                    ++aufgegeben_;
                }
                if (n <= 0)
                    return;
            }
        }
    };
    if (gruss.isEmpty()) {
        schweigen();
        return;
    }
    // Every reply after the test's delay, on the program's clock.
    const auto sendeSpaeter = [&](int sock, const QByteArray& text) {
        // The clock moves before the reply is sent, so a client that has read the reply already
        // sees the later time.
        if (platform::ManualClock* uhr = uhr_)
            uhr->advance(verzoegerungMs_);
        return sende(sock, text);
    };
    // Filled across several commands and emptied after each message, login included: a second
    // message in the same session has no user name unless the client logs in again.
    Nachricht n;
    if (const int ms = tropfenMs_; ms > 0) {
        for (const char c : gruss + "\r\n") {
            if (platform::ManualClock* uhr = uhr_)
                uhr->advance(ms);
            if (!sende(s, QByteArray(1, c)))
                return;
        }
    } else if (!sende(s, gruss + "\r\n")) {
        return;
    }
    QByteArray z;
    while (zeile(z)) {
        const QByteArray befehl = z.left(4).toUpper();
        if (befehl == "EHLO" || befehl == "HELO") {
            if (nein == Schritt::Ehlo) {
                sendeSpaeter(s, absage("554 nicht hier"));
                continue;
            }
            if (const int zeilen = ehloZeilen_; zeilen >= 1) {
                QList<QByteArray> stuecke;
                for (int k = 1; k <= zeilen; ++k) {
                    const QByteArray zeile =
                        (k < zeilen ? "250-ZEILE" + QByteArray::number(k) : QByteArray("250 127.0.0.1 ESMTP Testsenke bereit")) + "\r\n";
                    if (!ehloByteweise_) {
                        stuecke.append(zeile);
                        continue;
                    }
                    for (const char c : zeile)
                        stuecke.append(QByteArray(1, c));
                }
                // With 3 lines and 100 ms the clock moves twice, by 200 ms in all; sent by the
                // byte, it moves before every byte but the first.
                for (qsizetype i = 0; i < stuecke.size(); ++i) {
                    if (i > 0) {
                        // The client says nothing while a reply comes: a word or its going away
                        // means it gave up, and the clock stays where it is.
                        pollfd p{s, POLLIN, 0};
                        if (::poll(&p, 1, 20) != 0)
                            return;
                        if (platform::ManualClock* uhr = uhr_)
                            uhr->advance(ehloMs_);
                    }
                    if (!sende(s, stuecke[i]))
                        return;
                }
                continue;
            }
            sendeSpaeter(s, "250-127.0.0.1\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
        } else if (befehl == "AUTH") {
            const QList<QByteArray> teile = z.split(' ');
            const QByteArray art = teile.value(1).toUpper();
            if (art == "PLAIN") {
                QByteArray antwort = teile.value(2);
                // A client may send its PLAIN answer along with the command or wait to be asked
                // for it with 334.
                if (antwort.isEmpty()) {
                    sendeSpaeter(s, "334 \r\n");
                    if (!zeile(antwort))
                        return;
                }
                // The decoded answer is three fields parted by zero bytes: "\0anna\0geheim" splits
                // into "", "anna" and "geheim", hence fields 1 and 2.
                const QList<QByteArray> felder = QByteArray::fromBase64(antwort).split('\0');
                n.benutzer = QString::fromUtf8(felder.value(1));
                n.passwort = QString::fromUtf8(felder.value(2));
            } else if (art == "LOGIN") {
                QByteArray b, p;
                sendeSpaeter(s, "334 VXNlcm5hbWU6\r\n");
                if (!zeile(b))
                    return;
                sendeSpaeter(s, "334 UGFzc3dvcmQ6\r\n");
                if (!zeile(p))
                    return;
                n.benutzer = QString::fromUtf8(QByteArray::fromBase64(b));
                n.passwort = QString::fromUtf8(QByteArray::fromBase64(p));
            }
            sendeSpaeter(s, nein == Schritt::Auth ? absage("535 abgelehnt") : QByteArray("235 ok\r\n"));
        } else if (befehl == "MAIL") {
            // Takes what follows the first colon: "MAIL FROM:<a@b>" gives "<a@b>", with the angle
            // brackets kept.
            n.von = QString::fromUtf8(z.mid(z.indexOf(':') + 1)).trimmed();
            sendeSpaeter(s, nein == Schritt::Mail ? absage("550 abgelehnt") : QByteArray("250 ok\r\n"));
        } else if (befehl == "RCPT") {
            // The address is noted before the reply is chosen, so a refused recipient is in the
            // list as well.
            n.an.append(QString::fromUtf8(z.mid(z.indexOf(':') + 1)).trimmed());
            sendeSpaeter(s, nein == Schritt::Rcpt ? absage("550 abgelehnt") : QByteArray("250 ok\r\n"));
        } else if (befehl == "DATA") {
            if (nein == Schritt::Data) {
                sendeSpaeter(s, absage("554 abgelehnt"));
                continue;
            }
            sendeSpaeter(s, "354 weiter\r\n");
            QByteArray daten;
            QByteArray d;
            while (zeile(d) && d != ".") {
                // Undoes SMTP's dot stuffing: the client doubles a leading dot, so that a line of
                // the text is not taken for the end. "..x" becomes ".x".
                if (d.startsWith(".."))
                    d.remove(0, 1);
                daten += d + "\r\n";
            }
            // The message is recorded although it is never confirmed, so a test can see that it
            // arrived in full.
            if (still == Schritt::Ende) {
                n.daten = daten;
                {
                    std::lock_guard<std::mutex> g(m_);
                    nachrichten_.append(n);
                }
                schweigen();
                return;
            }
            // A message refused after its final dot is dropped, not recorded, and the session goes
            // on with an empty one.
            if (nein == Schritt::Ende) {
                sendeSpaeter(s, absage("554 abgelehnt"));
                n = Nachricht{};
                continue;
            }
            n.daten = daten;
            {
                // Recorded before the confirmation goes out, so a client that has its 250 finds
                // the message in nachrichten() without waiting.
                std::lock_guard<std::mutex> g(m_);
                nachrichten_.append(n);
            }
            sendeSpaeter(s, "250 angenommen\r\n");
            n = Nachricht{};
        } else if (befehl == "QUIT") {
            sendeSpaeter(s, "221 tschuess\r\n");
            return;
        } else if (befehl == "RSET" || befehl == "NOOP") {
            sendeSpaeter(s, "250 ok\r\n");
        } else {
            sendeSpaeter(s, "502 unbekannt\r\n");
        }
    }
}

} // namespace testsupport
