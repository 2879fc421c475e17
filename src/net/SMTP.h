#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// A small SMTP client over libcurl for the e-mail dialog: one mail with attachments, sent with
// a time-out, reporting connected, sent, closed and error (curl's number and a German text with
// the server's own answer) as it goes. Credentials travel only over TLS (SMTPS, or STARTTLS
// required) unless plain SMTP is allowed.
//
// The transfer runs on a thread of its own while the caller's thread waits in an event loop:
// a server that never answers or a large attachment must not hold the windows, and STOP must be
// able to end the send. The events come on the caller's thread after the transfer.
namespace net {

class SMTP {
public:
    // The server as "smtp://host:port" or "smtps://host:port".
    QString server;
    QString username;
    QString password;
    // Allows a server without TLS; credentials then go in the clear.
    bool klartextErlaubt = false;
    // How long the program waits for each reply of the server (its greeting, the answer to each
    // command, the confirmation of the mail's end) and, while the mail goes out, for the line to
    // take more of it; on the program's clock.
    int zeitlimitSekunden = 60;

    // Paths of the files to attach, in order.
    QStringList Attachments;
    QString messagesubject;
    QString mailfrom;
    QString messagetext;
    QString sendto;
    QString cc;   // a visible copy; empty: none

    std::function<void()> Connected;
    std::function<void()> SendSuccesful;
    std::function<void()> Closed;
    std::function<void(int16_t nummer, const QString& text)> Error;
    // Called on the caller's thread while the mail goes out, each time the share handed over
    // changes by a whole percent (or its size becomes known), with the bytes handed over and
    // the whole size (0 while unknown); false ends the send.
    std::function<bool(int64_t gesendet, int64_t gesamt)> Fortschritt;

    // STOP, on the caller's thread while Send runs (its events run meanwhile): ends the send.
    void stoppe();
    // Hands the mail over; true when the server took it. Events keep running meanwhile.
    // Nothing is sent when an address or an attachment's name holds CR, LF or NUL (that would
    // add a command or a header line of the text's choosing), or when an address is not plain
    // ASCII or longer than 254 characters: the error names the field. The subject's line breaks
    // become blanks.
    bool Send();
    // The error of the last send (0 after a success).
    int16_t fehlerNummer() const { return fehlerNummer_; }
    QString fehlerText() const { return fehlerText_; }

private:
    int16_t fehlerNummer_ = 0;
    QString fehlerText_;
    std::function<void()> stoppen_;   // set while Send runs
};

// The field of a mail that holds CR, LF or NUL, or the empty text: the sender, the recipient,
// the copy, then each attachment's file name.
QString feldMitZeilenumbruch(const SMTP& mail);
// True when the text holds CR, LF or NUL.
bool hatZeilenumbruch(const QString& text);
// True when every character is printable ASCII without blank (what an address may hold here).
bool istSchlichteAdresse(const QString& adresse);
// The address inside "Name <a@b>", or the text itself, trimmed.
QString adressteil(const QString& feld);

// Header lines as they go out, each at most 998 bytes (most within 78): the first "Name: ...",
// each further one a continuation beginning with a blank.
// An unstructured text (the subject): as it stands when it is printable ASCII and fits, else as
// RFC 2047 encoded words of whole characters, one a line.
QList<QByteArray> textKopf(const QByteArray& name, const QString& text);
// An address field "a@b" or "Name <a@b>": only the display name is encoded (or quoted); the
// address must be plain ASCII (checked before).
QList<QByteArray> adressKopf(const QByteArray& name, const QString& feld);
// The Content-Disposition of an attachment: a plain name in quotes; any other as RFC 2231
// (UTF-8, percent-encoded, in numbered sections when long) with RFC 2047 words beside it for
// older readers.
QList<QByteArray> anhangKopf(const QString& dateiname);

} // namespace net
