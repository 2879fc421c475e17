#pragma once
#include <QString>

// The mail account of the e-mail dialog as configuration: a file of the user's own in the
// working folder ("EMailKonto_<code or login>.ini", owner-only), "Key=Value" lines. A missing key
// keeps its default; the built-in account's user name and password are the defaults of their
// settings. None of these values is logged, shown, or put into a mail.
namespace net {

struct MailKonto {
    QString Server;            // "smtp://host:port" or "smtps://host:port"; empty: none set
    QString Benutzer = QStringLiteral("53190142");
    QString Passwort = QStringLiteral("qp3926kt");
    QString Absender;          // the product's own address (Text2)
    QString Empfaenger;        // the default recipient (Text1)
    QString Kopie;             // the copy address for other recipients
    bool KlartextErlaubt = false;   // a server without TLS may get the credentials
    // The seconds the program waits for each reply of the mail server (its greeting, the answer
    // to each command, the confirmation of the mail's end) and, while the mail goes out, for the
    // line to take more of it: a reply that has not come whole by then ends the send. Not the
    // time a send may take in all: a large roof over a slow line goes out as long as it moves.
    int Zeitlimit = 60;
};

// The file of the user's code from the settings, else of the current login ("EMailKonto_<code>.ini");
// a code or login that is no plain name gets "EMailKonto.ini".
QString mailKontoDatei();
// Reads the account; a missing file is written with the defaults (owner-only) so that the
// server can be filled in. fehler: why the file could not be read or written.
MailKonto ladeMailKonto(QString* fehler = nullptr);
// Writes the account atomically and owner-only (0600).
bool speichereMailKonto(const MailKonto& k, const QString& pfad, QString* fehler = nullptr);

} // namespace net
