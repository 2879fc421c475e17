#pragma once
#include <QString>

// curl's failures in German, one table for the data server and the mail server (curl's own texts
// are English and name no cause a user can act on).
namespace net {

// Whom curl talked to, as the texts name it.
enum class CurlGegenueber {
    Server,       // the data server over HTTP: "der Server", "HTTP-Antwort"
    Mailserver,   // the mail server over SMTP: "der Mailserver", "SMTP-Antwort"
};

// Why a transfer ended with curl's result (a CURLcode other than CURLE_OK), as a phrase that
// begins in lower case ("keine Verbindung zum Server (Rechner nicht erreichbar oder Port
// geschlossen)"); a sentence takes it with its first letter raised. A result the table does not
// know gives its number. curl reads a reply that is no reply of the protocol (an HTTP/0.9 body,
// TLS bytes to a plain request) as an unsupported protocol: callers check the address's scheme
// before the transfer, so that result always means the reply.
QString curlFehlerText(int ergebnis, CurlGegenueber gegenueber);

} // namespace net
