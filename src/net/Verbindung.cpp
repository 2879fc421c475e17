#include "Verbindung.h"
#include "Http.h"
#include "NetState.h"
#include "core/Pruefhosts.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QUrl>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

int probeZeitlimit = 500;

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

// Connects and closes again; the status of the attempt.
int32_t verbinde(uint32_t adresseNetz, uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return pingStatus::AllgemeinerFehler;
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(port);
    ziel.sin_addr.s_addr = adresseNetz;
    int32_t status = pingStatus::AllgemeinerFehler;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&ziel), sizeof ziel) == 0) {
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
    QElapsedTimer uhr;
    uhr.start();
    antwort = EchoAntwort{};
    antwort.Status = verbinde(adresseNetz, port);
    if (antwort.Status == pingStatus::Erfolg) {
        // A connection answers like an echo: the address and the data sent come back.
        antwort.Address = adresseNetz;
        antwort.RoundTripTime = static_cast<uint32_t>(uhr.elapsed());
        antwort.Data = daten.toLatin1();
        antwort.DataSize = static_cast<uint16_t>(antwort.Data.size());
    }
    return antwort.Status;
}

int16_t TestAdress(const QString& adresse, std::vector<QString>& texte)
{
    if (texte.size() < 6)
        texte.resize(6);
    EchoAntwort antwort;
    const int32_t status = pingAdresse(adresse, QStringLiteral("test"), antwort);
    texte[0] = pingStatusText(status);
    texte[1] = zahl(antwort.Address);
    texte[2] = zahl(antwort.RoundTripTime) + QStringLiteral(" ms");
    texte[3] = zahl(antwort.DataSize) + QStringLiteral(" bytes");
    const qsizetype nul = antwort.Data.indexOf('\0');
    const QByteArray daten = nul < 0 ? antwort.Data : antwort.Data.left(nul);
    if (!daten.isEmpty())
        texte[4] = QString::fromLatin1(daten);
    texte[5] = zahl(antwort.DataPointer);
    return static_cast<int16_t>(status);
}

std::optional<QString> probeAdresse(const QString& einstellung)
{
    if (!einstellung.trimmed().isEmpty())
        return einstellung.trimmed();
    // The address every request of the data server takes.
    const QString webPfad = serverBasis();
    if (webPfad.isEmpty())
        return std::nullopt;
    // A server no request may ask (the address not http or https) is not probed either: no
    // name lookup, no connection.
    if (!adressFehler(webPfad).isEmpty())
        return std::nullopt;
    const QUrl url(webPfad);
    const QString schema = url.scheme().toLower();
    int port = url.port(-1);
    if (port < 0)
        port = schema == QLatin1String("https") ? 443 : 80;
    const QString host = url.host();
    if (host.isEmpty())
        return std::nullopt;
    QHostAddress ip;
    if (ip.setAddress(host) && ip.protocol() == QAbstractSocket::IPv4Protocol) {
        // taken as it stands
    } else {
        const QHostInfo info = QHostInfo::fromName(host);
        bool gefunden = false;
        for (const QHostAddress& a : info.addresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                ip = a;
                gefunden = true;
                break;
            }
        }
        if (!gefunden)
            return std::nullopt;
    }
    return ip.toString() + QLatin1Char(':') + QString::number(port);
}

int16_t checkInternetAn()
{
    std::vector<QString> texte(11);
    const core::Pruefhosts& e = core::pruefhosts();
    auto probe = [&](const QString& einstellung) -> int16_t {
        const std::optional<QString> adresse = probeAdresse(einstellung);
        if (!adresse) {
            texte[0] = pingStatusText(pingStatus::AllgemeinerFehler);
            return static_cast<int16_t>(pingStatus::AllgemeinerFehler);
        }
        return TestAdress(*adresse, texte);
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

} // namespace net
