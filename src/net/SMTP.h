#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// A small SMTP client over libcurl for the e-mail dialog: one mail with attachments, sent
// blocking with a time-out, reporting connected, sent, closed and error (curl's number and
// text) as it goes. Credentials travel only over TLS (SMTPS, or STARTTLS required) unless
// plain SMTP is allowed.
namespace net {

class SMTP {
public:
    // The server as "smtp://host:port" or "smtps://host:port".
    QString server;
    QString username;
    QString password;
    // Allows a server without TLS; credentials then go in the clear.
    bool klartextErlaubt = false;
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

    // Hands the mail over; true when the server took it. The events come during the call.
    // Nothing is sent when an address or an attachment's name holds CR, LF or NUL: that would
    // add a command or a header line of the text's choosing; the error names the field. The
    // subject's line breaks become blanks.
    bool Send();
    // The error of the last send (0 after a success).
    int16_t fehlerNummer() const { return fehlerNummer_; }
    QString fehlerText() const { return fehlerText_; }

private:
    int16_t fehlerNummer_ = 0;
    QString fehlerText_;
};

// The field of a mail that holds CR, LF or NUL, or the empty text: the sender, the recipient,
// the copy, then each attachment's file name.
QString feldMitZeilenumbruch(const SMTP& mail);
// True when the text holds CR, LF or NUL.
bool hatZeilenumbruch(const QString& text);
// The Content-Disposition of an attachment: a plain name in quotes; any other as RFC 2231
// (UTF-8, percent-encoded) with an RFC 2047 word beside it for older readers.
QByteArray anhangKopf(const QString& dateiname);

} // namespace net
