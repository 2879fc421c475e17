#pragma once
#include "platform/Clock.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace testsupport {

// A small SMTP server on 127.0.0.1 for the mail tests: it speaks EHLO, AUTH (PLAIN and
// LOGIN), MAIL, RCPT, DATA and QUIT, records each message and can refuse at a chosen step
// (with its own reply) or fall silent there, greet with a reply of the test's choosing, a byte at
// a time or never at all, and answer slowly by the program's clock.
// It runs on a thread of its own, so that it answers whatever the test's thread does.
class SmtpSenke {
public:
    // Ende: the reply after the message's final dot.
    enum class Schritt { Keiner, Ehlo, Auth, Mail, Rcpt, Data, Ende };
    struct Nachricht {
        QString benutzer;
        QString passwort;
        QString von;
        QStringList an;
        QByteArray daten;   // the message as sent after DATA, without the final dot
    };

    SmtpSenke();
    ~SmtpSenke();
    uint16_t port() const { return port_; }
    QString url() const { return QStringLiteral("smtp://127.0.0.1:") + QString::number(port_); }
    // Answers the step with 535 (AUTH) or 550/554 instead of going on, or with the reply given
    // (without CR LF).
    void verweigere(Schritt s, const QByteArray& antwort = {})
    {
        std::lock_guard<std::mutex> g(m_);
        verweigert_ = s;
        verweigerung_ = antwort;
    }
    // Gives no reply at all at the step (Ende: takes the message, then never confirms it) and
    // waits until the client goes away; Keiner: replies as usual.
    void schweige(Schritt s)
    {
        std::lock_guard<std::mutex> g(m_);
        schweigt_ = s;
    }
    // A slow line on the program's clock: before each reply the sink moves the test's clock on
    // by ms, so that each reply comes that much later by the program's clock however fast the
    // machine runs (nullptr: replies at once).
    void verzoegere(platform::ManualClock* uhr, int ms)
    {
        verzoegerungMs_ = ms;
        uhr_ = uhr;
    }
    // The greeting of the next sessions trickles: one byte at a time, the test's clock moved on
    // by ms before each (0: the greeting at once).
    void tropfenderGruss(platform::ManualClock* uhr, int ms)
    {
        tropfenMs_ = ms;
        uhr_ = uhr;
    }
    // The reply to EHLO of the next sessions has zeilen lines (the last "250 127.0.0.1 ESMTP
    // Testsenke bereit"), sent a line at a time or, byteweise, a byte at a time: the first piece
    // at once, each further one after the test's clock was moved on by ms (zeilen 0: the usual
    // reply of three lines at once). Between the pieces the sink pauses a little, so that the
    // client has read the first ones before the clock passes its limit; it stops once the client
    // gives up.
    void langeEhloAntwort(platform::ManualClock* uhr, int zeilen, int ms, bool byteweise = false)
    {
        ehloZeilen_ = zeilen;
        ehloMs_ = ms;
        ehloByteweise_ = byteweise;
        uhr_ = uhr;
    }
    // The greeting line of the next sessions (without CR LF); empty: the sink never greets and
    // waits until the client goes away.
    void gruss(const QByteArray& zeile)
    {
        std::lock_guard<std::mutex> g(m_);
        gruss_ = zeile;
    }

    QList<Nachricht> nachrichten() const;
    // Everything the clients sent, for checks that a secret never went over the wire.
    QByteArray mitschnitt() const;
    int verbindungen() const { return verbindungen_; }
    // Sessions whose client, while the sink kept silent, sent something again or went away.
    int aufgegeben() const { return aufgegeben_; }

private:
    void lauf();
    void sitzung(int s);

    int server_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> ende_{false};
    Schritt verweigert_ = Schritt::Keiner;
    Schritt schweigt_ = Schritt::Keiner;
    std::atomic<int> verzoegerungMs_{0};
    std::atomic<int> tropfenMs_{0};
    std::atomic<int> ehloZeilen_{0};
    std::atomic<int> ehloMs_{0};
    std::atomic<bool> ehloByteweise_{false};
    std::atomic<platform::ManualClock*> uhr_{nullptr};
    QByteArray verweigerung_;
    QByteArray gruss_ = "220 127.0.0.1 ESMTP Testsenke";
    std::atomic<int> verbindungen_{0};
    std::atomic<int> aufgegeben_{0};
    mutable std::mutex m_;
    QList<Nachricht> nachrichten_;
    QByteArray mitschnitt_;
    std::thread faden_;
};

} // namespace testsupport
