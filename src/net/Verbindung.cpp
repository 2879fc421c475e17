#include "Verbindung.h"
#include "AbrufGruppe.h"
#include "Anfrageziel.h"
#include "NetState.h"
#include "CurlTreiber.h"
#include "core/LangeArbeit.h"
#include "core/Pruefhosts.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace net {

namespace {

int probeZeitlimit = 500;
// The longest wait for the name server's answer in a check (which asks it once per name).
constexpr int64_t NamensZeitlimitMs = 2000;
const QString ProbeTitel = QStringLiteral("Verbindung prüfen");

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

// The wait of a probe: the calling thread's event loop runs until what the probe waits for has
// come, its limit has come on the program's clock, or STOP was pressed. Nothing of the probe
// blocks the thread: the connects and the name lookup answer through the event loop, and the
// window's events run meanwhile.
class Probewarte {
public:
    enum class Ende { Fertig, Frist, Stop };

    explicit Probewarte(core::LangeArbeit& lauf) : lauf_(lauf) {}

    Ende laufe(const std::function<bool()>& fertig, int64_t frist)
    {
        QEventLoop schleife;
        QTimer zeit;
        zeit.setSingleShot(true);
        zeit.setTimerType(Qt::PreciseTimer);
        Ende ende = Ende::Fertig;
        bool aus = false;
        bool imSchauen = false;
        int offen = 0;   // looks posted and not yet run
        const auto schau = [&] {
            // Never inside itself: the run's pause lets the events run, the notifiers among them.
            if (aus || imSchauen)
                return;
            imSchauen = true;
            if (fertig())
                ende = Ende::Fertig;
            else if (!lauf_.weiter())
                ende = Ende::Stop;
            else if (platform::tickCount() >= frist)
                ende = Ende::Frist;
            else {
                // The limit, or the progress window's first showing, whichever comes first.
                const int64_t anzeige = lauf_.anzeigeFaellig();
                const int64_t naechste = anzeige >= 0 ? std::min(anzeige, frist) : frist;
                zeit.start(static_cast<int>(std::clamp<int64_t>(naechste - platform::tickCount(), 1, 24LL * 3600 * 1000)));
                imSchauen = false;
                return;
            }
            imSchauen = false;
            aus = true;
            schleife.quit();
        };
        const auto spaeterSchauen = [&] {
            ++offen;
            QMetaObject::invokeMethod(
                &schleife,
                [&] {
                    --offen;
                    schau();
                },
                Qt::QueuedConnection);
        };
        QObject::connect(&zeit, &QTimer::timeout, &schleife, schau);
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
            QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, &schleife, [&] {
                if (!aus && !imSchauen && offen == 0)
                    meldeSchlaf();
            });
        const std::function<void()> vorher = std::exchange(schau_, schau);
        {
            core::StopWecker stop(spaeterSchauen);
            // A test's clock moves without any timer of ours: look again when it does.
            platform::ClockWatch uhr(spaeterSchauen);
            schau();
            if (!aus)
                schleife.exec();
        }
        schau_ = vorher;
        return ende;
    }

    // What the wait waits for may have come (a connect answered, the name lookup).
    void weck()
    {
        if (schau_)
            schau_();
    }

private:
    core::LangeArbeit& lauf_;
    std::function<void()> schau_;
};

// One attempt of a probe: a connect under way without blocking.
struct Versuch {
    QHostAddress adresse;
    int fd = -1;
    std::unique_ptr<QSocketNotifier> melder;
    int32_t status = pingStatus::Zeitueberschreitung;   // until it answers
    bool offen = false;
};

// Starts a connect to an IPv4 or IPv6 address; open while it waits for the answer.
void beginne(Versuch& v, uint16_t port)
{
    sockaddr_storage ziel{};
    socklen_t zielLaenge = 0;
    if (v.adresse.protocol() == QAbstractSocket::IPv4Protocol) {
        auto& v4 = reinterpret_cast<sockaddr_in&>(ziel);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        v4.sin_addr.s_addr = htonl(v.adresse.toIPv4Address());
        zielLaenge = sizeof v4;
    } else if (v.adresse.protocol() == QAbstractSocket::IPv6Protocol) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(ziel);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        const Q_IPV6ADDR bytes = v.adresse.toIPv6Address();
        std::copy(std::begin(bytes.c), std::end(bytes.c), v6.sin6_addr.s6_addr);
        zielLaenge = sizeof v6;
    } else {
        v.status = pingStatus::AllgemeinerFehler;
        return;
    }
    v.fd = ::socket(ziel.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (v.fd < 0) {
        v.status = pingStatus::AllgemeinerFehler;
        return;
    }
    if (::connect(v.fd, reinterpret_cast<const sockaddr*>(&ziel), zielLaenge) == 0)
        v.status = pingStatus::Erfolg;
    else if (errno != EINPROGRESS)
        v.status = statusAusFehler(errno);
    else
        v.offen = true;
}

// Connects to every address at once and closes again: a probe of a host lasts one limit however
// many addresses its name has, and a dead one never holds up a live one. The status of the one
// that connected (its index in welche), else that of the last address (11010 for one that did
// not answer within the limit); nothing when STOP ended the wait.
std::optional<int32_t> verbinde(const QList<QHostAddress>& adressen, uint16_t port, Probewarte& warte, int& welche)
{
    welche = -1;
    std::vector<Versuch> versuche(static_cast<size_t>(adressen.size()));
    const auto fertig = [&] {
        for (size_t i = 0; i < versuche.size(); ++i)
            if (!versuche[i].offen && versuche[i].status == pingStatus::Erfolg) {
                welche = static_cast<int>(i);
                return true;
            }
        return std::none_of(versuche.begin(), versuche.end(), [](const Versuch& v) { return v.offen; });
    };
    for (qsizetype i = 0; i < adressen.size(); ++i) {
        Versuch& v = versuche[static_cast<size_t>(i)];
        v.adresse = adressen[i];
        beginne(v, port);
        if (!v.offen)
            continue;
        v.melder = std::make_unique<QSocketNotifier>(v.fd, QSocketNotifier::Write);
        QObject::connect(v.melder.get(), &QSocketNotifier::activated, v.melder.get(), [&v, &warte] {
            v.melder->setEnabled(false);
            int fehler = 0;
            socklen_t laenge = sizeof fehler;
            v.status = ::getsockopt(v.fd, SOL_SOCKET, SO_ERROR, &fehler, &laenge) == 0 ? statusAusFehler(fehler)
                                                                                       : pingStatus::AllgemeinerFehler;
            v.offen = false;
            warte.weck();
        });
    }
    const Probewarte::Ende ende = warte.laufe(fertig, platform::tickCount() + probeZeitlimit);
    for (Versuch& v : versuche) {
        v.melder.reset();
        if (v.fd >= 0)
            ::close(v.fd);
    }
    if (ende == Probewarte::Ende::Stop)
        return std::nullopt;
    if (welche >= 0)
        return pingStatus::Erfolg;
    return versuche.empty() ? pingStatus::AllgemeinerFehler : versuche.back().status;
}

// The ten digits of a number without blanks.
QString zahl(int64_t v) { return QString::number(v); }

// One probe of a host's addresses: a connection answers like an echo (the IPv4 address and the
// data sent come back). Nothing when STOP ended it. welche: the index of the address that
// connected, -1 for none.
std::optional<int32_t> pruefeAdressen(const QList<QHostAddress>& adressen, uint16_t port, const QString& daten,
                                      EchoAntwort& antwort, Probewarte& warte, int& welche)
{
    QElapsedTimer uhr;
    uhr.start();
    antwort = EchoAntwort{};
    const std::optional<int32_t> status = verbinde(adressen, port, warte, welche);
    antwort.Status = status.value_or(pingStatus::AllgemeinerFehler);
    if (welche >= 0) {
        const QHostAddress& adresse = adressen[welche];
        if (adresse.protocol() == QAbstractSocket::IPv4Protocol)
            antwort.Address = htonl(adresse.toIPv4Address());
        antwort.RoundTripTime = static_cast<uint32_t>(uhr.elapsed());
        antwort.Data = daten.toLatin1();
        antwort.DataSize = static_cast<uint16_t>(antwort.Data.size());
    }
    return status;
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

// The addresses to try for a host, in curl's order: those curl knows itself (an address, a
// "*.localhost" name) without a lookup, a name's as the name server gives them (or the test's
// seam). The name server is asked beside the event loop, for at most NamensZeitlimitMs, and
// once per check (namen).
QList<QHostAddress> adressenVon(const QString& host, Probewarte& warte, std::map<QString, QList<QHostAddress>>& namen)
{
    if (std::optional<QList<QHostAddress>> eigene = eigeneAdressen(host))
        return *eigene;
    if (const auto bekannt = namen.find(host); bekannt != namen.end())
        return bekannt->second;
    std::optional<QList<QHostAddress>> antwort = testAufloesung(host);
    if (!antwort) {
        QObject kontext;
        const int frage = QHostInfo::lookupHost(host, &kontext, [&](const QHostInfo& info) {
            antwort = info.addresses();
            warte.weck();
        });
        if (warte.laufe([&] { return antwort.has_value(); }, platform::tickCount() + NamensZeitlimitMs) !=
            Probewarte::Ende::Fertig)
            QHostInfo::abortHostLookup(frage);
    }
    return namen[host] = antwort.value_or(QList<QHostAddress>());
}

// Probes "a.b.c.d[:port]"; -1 for a text that is no such address.
std::optional<int32_t> pingMit(const QString& adresse, const QString& daten, EchoAntwort& antwort, Probewarte& warte)
{
    uint32_t adresseNetz = 0;
    uint16_t port = 0;
    if (!zerlegeAdresse(adresse, adresseNetz, port))
        return pingStatus::KeineAdresse;
    int welche = -1;
    return pruefeAdressen({QHostAddress(ntohl(adresseNetz))}, port, daten, antwort, warte, welche);
}

// Probes the data server's host and port, all of its addresses at once; 11050 when there is
// none. Nothing when STOP ended it. The address that answers goes first in state().erreicht,
// the others after it in their order.
std::optional<int32_t> pruefeDatenserver(EchoAntwort& antwort, Probewarte& warte,
                                         std::map<QString, QList<QHostAddress>>& namen)
{
    antwort = EchoAntwort{};
    const std::optional<Anfrageziel> ziel = datenserverZiel(nullptr);
    if (!ziel)
        return pingStatus::AllgemeinerFehler;
    QList<QHostAddress> adressen = adressenVon(ziel->host, warte, namen);
    if (core::arbeitGestoppt())
        return std::nullopt;
    if (adressen.isEmpty())
        return pingStatus::AllgemeinerFehler;
    int welche = -1;
    const std::optional<int32_t> status =
        pruefeAdressen(adressen, static_cast<uint16_t>(ziel->port), QStringLiteral("test"), antwort, warte, welche);
    if (welche >= 0) {
        adressen.move(welche, 0);
        state().erreicht = Antwortadressen{ziel->host, ziel->port, adressen};
    }
    return status;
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
    core::LangeArbeit lauf(ProbeTitel);
    Probewarte warte(lauf);
    return pingMit(adresse, daten, antwort, warte).value_or(pingStatus::AllgemeinerFehler);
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
    // The whole check is one run: the window's events go on, input is held off, STOP ends it.
    core::LangeArbeit lauf(ProbeTitel);
    Probewarte warte(lauf);
    std::map<QString, QList<QHostAddress>> namen;
    state().erreicht = Antwortadressen{};
    bool gestoppt = false;
    // A host setting is probed as written; an empty one stands for the data server.
    auto probe = [&](const QString& einstellung) -> int16_t {
        EchoAntwort antwort;
        const std::optional<int32_t> status = !einstellung.trimmed().isEmpty()
                                                  ? pingMit(einstellung.trimmed(), QStringLiteral("test"), antwort, warte)
                                                  : pruefeDatenserver(antwort, warte, namen);
        gestoppt = !status;
        const int32_t s = status.value_or(pingStatus::AllgemeinerFehler);
        fuelleTexte(s, antwort, texte);
        return static_cast<int16_t>(s);
    };
    int16_t ergebnis = -2;
    for (int durchlauf = 0; durchlauf < 3 && !gestoppt; ++durchlauf) {
        ergebnis = probe(e.PingHostA);
        schreibProt(ergebnis != 0 ? QStringLiteral("checkinternet A nix") : QStringLiteral("A ok"));
        if (ergebnis == 0 || gestoppt)
            break;
        ergebnis = probe(e.PingHostB);
        schreibProt(ergebnis != 0 ? QStringLiteral("checkinternet B nix") : QStringLiteral("B ok"));
        if (ergebnis == 0)
            break;
    }
    // The start's requests come after the check: none of them waits on a server it found dead.
    // An address no request may go to is no dead server: each request says why it asks nothing.
    if (AbrufGruppe* gruppe = state().abrufGruppe) {
        if (gestoppt)
            gruppe->nimmAuf(0, true);
        else if (ergebnis != 0 && datenserverZiel(nullptr))
            gruppe->nichtErreichbar();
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
