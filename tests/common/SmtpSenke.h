#pragma once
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
// LOGIN), MAIL, RCPT, DATA and QUIT, records each message and can refuse at a chosen step.
// It runs on a thread of its own, since the client sends blocking on the test's thread.
class SmtpSenke {
public:
    enum class Schritt { Keiner, Ehlo, Auth, Mail, Rcpt, Data };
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
    // Answers the step with 535 (AUTH) or 550/554 instead of going on.
    void verweigere(Schritt s) { verweigert_ = s; }

    QList<Nachricht> nachrichten() const;
    // Everything the clients sent, for checks that a secret never went over the wire.
    QByteArray mitschnitt() const;
    int verbindungen() const { return verbindungen_; }

private:
    void lauf();
    void sitzung(int s);

    int server_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> ende_{false};
    std::atomic<Schritt> verweigert_{Schritt::Keiner};
    std::atomic<int> verbindungen_{0};
    mutable std::mutex m_;
    QList<Nachricht> nachrichten_;
    QByteArray mitschnitt_;
    std::thread faden_;
};

} // namespace testsupport
