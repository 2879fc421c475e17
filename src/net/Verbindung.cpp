#include "Verbindung.h"
#include "Anfrageziel.h"
#include "NetState.h"
#include "core/Pruefhosts.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

int probeZeitlimit = 500;
std::function<QList<QHostAddress>(const QString&)> namensaufloesung;

struct StatusName {
    int32_t code;
    const char* name;
};

constexpr StatusName StatusNamen[] = {
    {0, "ip success"},
    {500, "ping timeout"},
    {11001, "ip buf too_small"},
    {11002, "ip dest net unreachable"},
    {11003, "ip dest host unreachable"},
    {11004, "ip dest prot unreachable"},
    {11005, "ip dest port unreachable"},
    {11006, "ip no resources"},
    {11007, "ip bad option"},
    {11008, "ip hw_error"},
    {11009, "ip packet too_big"},
    {11010, "ip req timed out"},
    {11011, "ip bad req"},
    {11012, "ip bad route"},
    {11013, "ip ttl expired transit"},
    {11014, "ip ttl expired reassem"},
    {11015, "ip param_problem"},
    {11016, "ip source quench"},
    {11017, "ip option too_big"},
    {11018, "ip bad destination"},
    {11019, "ip addr deleted"},
    {11020, "ip specific mtu change"},
    {11021, "ip mtu_change"},
    {11022, "ip unload"},
    {11023, "ip addr added"},
    {11050, "ip general failure"},
    {11255, "ip pending"},
    {-1, "inet_addr: bad IP format"},
};

// "a.b.c.d" with four decimal parts of 0 to 255, optionally ":port" (1 to 65535).
bool zerlegeAdresse(const QString& text, uint32_t& adresseNetz, uint16_t& port)
{
    QString host = text;
    port = 80;
    const qsizetype doppelpunkt = text.indexOf(QLatin1Char(':'));
    if (doppelpunkt >= 0) {
        const QString p = text.mid(doppelpunkt + 1);
        bool ok = false;
        const uint wert = p.toUInt(&ok);
        if (!ok || p.isEmpty() || !std::all_of(p.begin(), p.end(), [](QChar c) { return c.isDigit(); }) ||
            wert < 1 || wert > 65535)
            return false;
        port = static_cast<uint16_t>(wert);
        host = text.left(doppelpunkt);
    }
    const QStringList teile = host.split(QLatin1Char('.'));
    if (teile.size() != 4)
        return false;
    uint32_t hostOrdnung = 0;
    for (const QString& t : teile) {
        if (t.isEmpty() || t.size() > 3 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
            return false;
        const uint v = t.toUInt();
        if (v > 255)
            return false;
        hostOrdnung = (hostOrdnung << 8) | v;
    }
    adresseNetz = htonl(hostOrdnung);
    return true;
}

int32_t statusAusFehler(int fehler)
{
    switch (fehler) {
    case 0: return pingStatus::Erfolg;
    case ECONNREFUSED: return pingStatus::PortUnerreichbar;
    case ENETUNREACH: return pingStatus::NetzUnerreichbar;
    case EHOSTUNREACH: return pingStatus::HostUnerreichbar;
    case ETIMEDOUT: return pingStatus::Zeitueberschreitung;
    default: return pingStatus::AllgemeinerFehler;
    }
}

// Connects to an IPv4 or IPv6 address and closes again; the status of the attempt.
int32_t verbinde(const QHostAddress& adresse, uint16_t port)
{
    sockaddr_storage ziel{};
    socklen_t zielLaenge = 0;
    if (adresse.protocol() == QAbstractSocket::IPv4Protocol) {
        auto& v4 = reinterpret_cast<sockaddr_in&>(ziel);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        v4.sin_addr.s_addr = htonl(adresse.toIPv4Address());
        zielLaenge = sizeof v4;
    } else if (adresse.protocol() == QAbstractSocket::IPv6Protocol) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(ziel);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        const Q_IPV6ADDR bytes = adresse.toIPv6Address();
        std::copy(std::begin(bytes.c), std::end(bytes.c), v6.sin6_addr.s6_addr);
        zielLaenge = sizeof v6;
    } else {
        return pingStatus::AllgemeinerFehler;
    }
    const int fd = ::socket(ziel.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return pingStatus::AllgemeinerFehler;
    int32_t status = pingStatus::AllgemeinerFehler;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&ziel), zielLaenge) == 0) {
        status = pingStatus::Erfolg;
    } else if (errno != EINPROGRESS) {
        status = statusAusFehler(errno);
    } else {
        pollfd p{fd, POLLOUT, 0};
        int n;
        do
            n = ::poll(&p, 1, probeZeitlimit);
        while (n < 0 && errno == EINTR);
        if (n == 0) {
            status = pingStatus::Zeitueberschreitung;
        } else if (n > 0) {
            int fehler = 0;
            socklen_t laenge = sizeof fehler;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &fehler, &laenge) == 0)
                status = statusAusFehler(fehler);
        }
    }
    ::close(fd);
    return status;
}

// The ten digits of a number without blanks.
QString zahl(int64_t v) { return QString::number(v); }

// One probe of an address: a connection answers like an echo (the IPv4 address and the data
// sent come back).
int32_t pruefeAdresse(const QHostAddress& adresse, uint16_t port, const QString& daten, EchoAntwort& antwort)
{
    QElapsedTimer uhr;
    uhr.start();
    antwort = EchoAntwort{};
    antwort.Status = verbinde(adresse, port);
    if (antwort.Status == pingStatus::Erfolg) {
        if (adresse.protocol() == QAbstractSocket::IPv4Protocol)
            antwort.Address = htonl(adresse.toIPv4Address());
        antwort.RoundTripTime = static_cast<uint32_t>(uhr.elapsed());
        antwort.Data = daten.toLatin1();
        antwort.DataSize = static_cast<uint16_t>(antwort.Data.size());
    }
    return antwort.Status;
}

// The texts 0 to 5 of a probe's result.
void fuelleTexte(int32_t status, const EchoAntwort& antwort, std::vector<QString>& texte)
{
    if (texte.size() < 6)
        texte.resize(6);
    texte[0] = pingStatusText(status);
    texte[1] = zahl(antwort.Address);
    texte[2] = zahl(antwort.RoundTripTime) + QStringLiteral(" ms");
    texte[3] = zahl(antwort.DataSize) + QStringLiteral(" bytes");
    const qsizetype nul = antwort.Data.indexOf('\0');
    const QByteArray daten = nul < 0 ? antwort.Data : antwort.Data.left(nul);
    if (!daten.isEmpty())
        texte[4] = QString::fromLatin1(daten);
    texte[5] = zahl(antwort.DataPointer);
}

// The data server as every request reads it (the product folder's address, which each request's
// address begins with); nothing when WebPfad is empty or no request may go there (grund: why).
std::optional<Anfrageziel> datenserverZiel(QString* grund)
{
    if (state().WebPfad.isEmpty())
        return std::nullopt;
    Anfrageziel ziel = leseAnfrageziel(serverAdresse(QString()));
    if (!ziel.gueltig()) {
        if (grund)
            *grund = ziel.fehler;
        return std::nullopt;
    }
    return ziel;
}

// The addresses to try for a host, in order: an address written as one as it stands (no lookup),
// a name's addresses as the lookup gives them.
QList<QHostAddress> adressenVon(const QString& host)
{
    QHostAddress a;
    if (a.setAddress(host))
        return {a};
    if (namensaufloesung)
        return namensaufloesung(host);
    return QHostInfo::fromName(host).addresses();
}

// Probes the data server's host and port, each of its addresses in turn until one answers (as a
// request tries them); 11050 when there is none.
int16_t pruefeDatenserver(std::vector<QString>& texte)
{
    EchoAntwort antwort;
    int32_t status = pingStatus::AllgemeinerFehler;
    if (const std::optional<Anfrageziel> ziel = datenserverZiel(nullptr)) {
        for (const QHostAddress& a : adressenVon(ziel->host)) {
            status = pruefeAdresse(a, static_cast<uint16_t>(ziel->port), QStringLiteral("test"), antwort);
            if (status == pingStatus::Erfolg)
                break;
        }
    }
    fuelleTexte(status, antwort, texte);
    return static_cast<int16_t>(status);
}

} // namespace

QString pingStatusText(int32_t status)
{
    const char* name = "unknown  msg returned";
    for (const StatusName& s : StatusNamen)
        if (s.code == status)
            name = s.name;
    return QString::number(status) + QStringLiteral("   [ ") + QLatin1String(name) + QStringLiteral(" ]");
}

int32_t pingAdresse(const QString& adresse, const QString& daten, EchoAntwort& antwort)
{
    uint32_t adresseNetz = 0;
    uint16_t port = 0;
    if (!zerlegeAdresse(adresse, adresseNetz, port))
        return pingStatus::KeineAdresse;
    return pruefeAdresse(QHostAddress(ntohl(adresseNetz)), port, daten, antwort);
}

int16_t TestAdress(const QString& adresse, std::vector<QString>& texte)
{
    EchoAntwort antwort;
    const int32_t status = pingAdresse(adresse, QStringLiteral("test"), antwort);
    fuelleTexte(status, antwort, texte);
    return static_cast<int16_t>(status);
}

std::optional<QString> probeAdresse(const QString& einstellung, QString* grund)
{
    if (grund)
        grund->clear();
    if (!einstellung.trimmed().isEmpty())
        return einstellung.trimmed();
    // A server no request may ask is not probed either: no name lookup, no connection.
    const std::optional<Anfrageziel> ziel = datenserverZiel(grund);
    if (!ziel)
        return std::nullopt;
    return ziel->hostUndPort();
}

int16_t checkInternetAn()
{
    std::vector<QString> texte(11);
    const core::Pruefhosts& e = core::pruefhosts();
    // A host setting is probed as written; an empty one stands for the data server.
    auto probe = [&](const QString& einstellung) -> int16_t {
        if (!einstellung.trimmed().isEmpty())
            return TestAdress(einstellung.trimmed(), texte);
        return pruefeDatenserver(texte);
    };
    int16_t ergebnis = -2;
    for (int durchlauf = 0; durchlauf < 3; ++durchlauf) {
        ergebnis = probe(e.PingHostA);
        schreibProt(ergebnis != 0 ? QStringLiteral("checkinternet A nix") : QStringLiteral("A ok"));
        if (ergebnis == 0)
            break;
        ergebnis = probe(e.PingHostB);
        schreibProt(ergebnis != 0 ? QStringLiteral("checkinternet B nix") : QStringLiteral("B ok"));
        if (ergebnis == 0)
            break;
    }
    return ergebnis;
}

bool JetztInternetAn()
{
    const bool an = checkInternetAn() == 0;
    state().InternetAn = an ? -1 : 0;
    return an;
}

void LDatei(const QString& pfad)
{
    if (!existiertDatei(pfad))
        return;
    QString fehler;
    if (!platform::removeFileChecked(platform::resolvePath(pfad), &fehler))
        netzProt(QStringLiteral("F:LDatei") + pfad + fehler);
}

void setzeProbeZeitlimit(int ms) { probeZeitlimit = ms; }

void setzeNamensaufloesung(std::function<QList<QHostAddress>(const QString& name)> aufloesung)
{
    namensaufloesung = std::move(aufloesung);
}

} // namespace net
