/*
 * Maps a curl result code to a German phrase through one switch, with the peer's name put in where
 * the text mentions it. Results with the same meaning for the user share a text, and the default
 * branch catches the rest, so the function returns a phrase for every number. It keeps no state
 * and makes no call into curl, so it also serves callers that have a code but ran no transfer.
 */
#include "CurlFehler.h"
#include <curl/curl.h>

namespace net {

QString curlFehlerText(int ergebnis, CurlGegenueber gegenueber)
{
    const bool mail = gegenueber == CurlGegenueber::Mailserver;
    const QString wer = mail ? QStringLiteral("Mailserver") : QStringLiteral("Server");
    // The genitive, for "die Adresse des Servers"; the other texts use wer unchanged, as
    // nominative and dative are alike here.
    const QString wessen = wer + QLatin1Char('s');
    switch (static_cast<CURLcode>(ergebnis)) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return QStringLiteral("der ") + wer + QStringLiteral(" sendete keine lesbare ") +
               (mail ? QStringLiteral("SMTP") : QStringLiteral("HTTP")) + QStringLiteral("-Antwort");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("der ") + wer + QStringLiteral(" hat unverständlich geantwortet");
    // leseAnfrageziel asks for this text itself when curl's parser refuses an address or yields no
    // host or port, before any connection.
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("die Adresse des ") + wessen + QStringLiteral(" ist ungültig");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("der Name des Proxys ist unbekannt");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("der ") + wer + QStringLiteral(" wurde nicht gefunden (Rechnername unbekannt)");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("keine Verbindung zum ") + wer +
               QStringLiteral(" (Rechner nicht erreichbar oder Port geschlossen)");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("der ") + wer + QStringLiteral(" hat den Zugang verweigert");
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return QStringLiteral("der ") + wer + QStringLiteral(" hat die Anmeldung abgelehnt");
    // curl's result when the required encryption level could not be reached; the text speaks of
    // STARTTLS for either peer.
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("der ") + wer +
               QStringLiteral(" bietet keine Verschlüsselung (STARTTLS) an; Benutzer und Passwort werden nur "
                              "verschlüsselt gesendet");
    // Concerns data read on this side for sending, not the server's reply, so the peer is not
    // named.
    case CURLE_READ_ERROR:
        return QStringLiteral("ein Anhang konnte nicht gelesen werden");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("zu wenig Speicher");
    // Failures of the TLS set-up, from local certificate files to the handshake, share one text; a
    // server certificate that fails verification has its own below.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return QStringLiteral("die verschlüsselte Verbindung zum ") + wer + QStringLiteral(" kam nicht zustande");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("das Zertifikat des ") + wessen + QStringLiteral(" wurde nicht anerkannt");
    case CURLE_GOT_NOTHING:
        return QStringLiteral("der ") + wer + QStringLiteral(" hat die Verbindung ohne Antwort geschlossen");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return QStringLiteral("die Verbindung zum ") + wer + QStringLiteral(" ist abgebrochen");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Zeitüberschreitung");
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("zu viele Weiterleitungen");
    // Shows the number passed in, so an unlisted result can still be looked up: 2 gives "der
    // Austausch mit dem Server ist gescheitert (Fehler 2)". CURLE_OK would land here too, as
    // "Fehler 0", so callers ask only after a failure.
    default:
        return QStringLiteral("der Austausch mit dem ") + wer + QStringLiteral(" ist gescheitert (Fehler ") +
               QString::number(ergebnis) + QLatin1Char(')');
    }
}

} // namespace net
