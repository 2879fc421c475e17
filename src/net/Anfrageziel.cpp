#include "Anfrageziel.h"
#include "CurlFehler.h"
#include "CurlTreiber.h"
#include "NetState.h"
#include <QRegularExpression>
#include <curl/curl.h>

namespace net {

namespace {

std::function<void(const Anfrageziel&)> uebergabeMelder;
std::function<QList<QHostAddress>(const QString&)> namensaufloesung;

const QString NichtHttpText = QStringLiteral("die Adresse beginnt nicht mit http:// oder https://");
const QString FrageOderAnkerText = QStringLiteral("die Adresse des Servers enthält „?“ oder „#“");
const QString KeinDatenserverText =
    QStringLiteral("es ist keine Adresse des Datenservers eingetragen (WebPfad in den „Zugangsdaten Webserver“)");

// A text of curl's, handed back to curl to free.
QString curlText(CURLU* u, CURLUPart teil, unsigned int optionen)
{
    char* t = nullptr;
    if (curl_url_get(u, teil, &t, optionen) != CURLUE_OK || !t)
        return QString();
    const QString s = QString::fromUtf8(t);
    curl_free(t);
    return s;
}

} // namespace

QString Anfrageziel::hostUndPort() const
{
    const QString h = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return h + QLatin1Char(':') + QString::number(port);
}

Anfrageziel leseAnfrageziel(const QString& url)
{
    Anfrageziel z;
    // A data server's address without a server: with no WebPfad it begins with the product
    // folder ("/<WebFolder>/sliste.txt"). Nothing is wrong with it but that there is none.
    if (state().WebPfad.isEmpty() && url.startsWith(QLatin1Char('/'))) {
        z.fehler = KeinDatenserverText;
        return z;
    }
    // The scheme and the slashes after it, as written. Only "http://" and "https://" lead to a
    // server: with one slash curl would still read a host ("http:/daten.example"), so such an
    // address is refused here, before curl sees it.
    static const QRegularExpression schemaForm(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(/*)"));
    const QRegularExpressionMatch m = schemaForm.match(url);
    if (m.hasMatch())
        z.schema = m.captured(1).toLower();
    if ((z.schema != QLatin1String("http") && z.schema != QLatin1String("https")) || m.capturedLength(2) < 2) {
        z.fehler = NichtHttpText;
        return z;
    }
    // "http//host", "ftp//host", "file//etc" and the like, with "http://" put in front for want
    // of a scheme: curl would look up the host "http", "ftp" or "file".
    static const QRegularExpression ohneDoppelpunkt(
        QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:/+(?:https?|ftps?|file)//"), QRegularExpression::CaseInsensitiveOption);
    if (ohneDoppelpunkt.match(url).hasMatch()) {
        z.fehler = NichtHttpText;
        return z;
    }
    // The data server's address ends where each request's path begins: a query or fragment in
    // it would take in every request's folder and file ("/?x=1/produkt/liste.asc").
    const QString& webPfad = state().WebPfad;
    if ((webPfad.contains(QLatin1Char('?')) || webPfad.contains(QLatin1Char('#'))) && url.startsWith(serverBasis())) {
        z.fehler = FrageOderAnkerText;
        return z;
    }
    curlBereit();
    std::shared_ptr<Curl_URL> u(curl_url(), curl_url_cleanup);
    if (!u) {
        z.fehler = curlFehlerText(CURLE_OUT_OF_MEMORY, CurlGegenueber::Server);
        return z;
    }
    // The options curl reads a request's address with.
    const QByteArray text = url.toUtf8();
    const CURLUcode rc =
        curl_url_set(u.get(), CURLUPART_URL, text.constData(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME);
    QString host = rc == CURLUE_OK ? curlText(u.get(), CURLUPART_HOST, 0) : QString();
    bool portOk = false;
    const int port = rc == CURLUE_OK ? curlText(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).toInt(&portOk) : 0;
    if (rc == CURLUE_OUT_OF_MEMORY) {
        z.fehler = curlFehlerText(CURLE_OUT_OF_MEMORY, CurlGegenueber::Server);
        return z;
    }
    if (rc != CURLUE_OK || host.isEmpty() || !portOk) {
        // What curl itself answers to an address it cannot read.
        z.fehler = curlFehlerText(CURLE_URL_MALFORMAT, CurlGegenueber::Server);
        return z;
    }
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    z.host = host;
    z.port = port;
    z.teile = std::move(u);
    return z;
}

std::optional<QList<QHostAddress>> eigeneAdressen(const QString& host)
{
    QHostAddress a;
    if (a.setAddress(host))
        return QList<QHostAddress>{a};
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        host.endsWith(QLatin1String(".localhost"), Qt::CaseInsensitive))
        return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)};
    return std::nullopt;
}

void setzeNamensaufloesung(std::function<QList<QHostAddress>(const QString& name)> aufloesung)
{
    namensaufloesung = std::move(aufloesung);
}

std::optional<QList<QHostAddress>> testAufloesung(const QString& name)
{
    if (!namensaufloesung)
        return std::nullopt;
    return namensaufloesung(name);
}

void setzeUebergabeMelder(std::function<void(const Anfrageziel&)> melder) { uebergabeMelder = std::move(melder); }

void meldeUebergabe(const Anfrageziel& ziel)
{
    if (uebergabeMelder)
        uebergabeMelder(ziel);
}

} // namespace net
