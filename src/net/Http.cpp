#include "Http.h"
#include "AbrufGruppe.h"
#include "Anfrageziel.h"
#include "NetState.h"
#include "core/Hilfen.h"
#include "core/Netzgrenzen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "core/LangeArbeit.h"
#include "CurlFehler.h"
#include "CurlTreiber.h"
#include "HttpAntwort.h"
#include "platform/Systemfehler.h"
#include "platform/StreamWrite.h"
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <curl/curl.h>
#include <limits>
#include <optional>

namespace net {

namespace {

int letzterStatusWert = 0;

// The size of the pieces handed on, as the reads of a blocking client gave them.
constexpr qsizetype StueckBytes = 2048;

// The taker's share of one turn of the event loop: once its pieces (a download's writes) have
// taken this long, the transfer waits for the next turn. A disk slower than the line then never
// holds the window or STOP for longer; one read of curl's once held it for seconds.
constexpr int64_t SchreibRundeMs = 20;

// curl's limit for making the connection, cut to the request's own deadline. curl splits it over
// a name's addresses (half of what is left for each that has another after it), so a dead first
// address costs a share of it, not the whole deadline: without it curl's 300 s held a request on
// a dead first address until its deadline. That the live one behind it is reached is the
// connectivity check's order (aufloesungFuer). curl keeps this limit's timer armed after the
// connection stands; the driver is told when it does (verbindungSteht) and lets it go.
constexpr int64_t VerbindungsFristMs = 10000;

// The host and port the last connectivity check reached, with their addresses.
bool istErreicht(const Anfrageziel& ziel)
{
    const Antwortadressen& erreicht = state().erreicht;
    return !erreicht.adressen.isEmpty() && erreicht.port == ziel.port &&
           erreicht.host.compare(ziel.host, Qt::CaseInsensitive) == 0;
}

// The addresses curl tries for the request's name, in place of its own lookup
// ("host:port:addr,addr"): for the host and port the last connectivity check reached, its
// addresses with the one that answered first; else the test seam's answer. Null for an address
// written as such, for a name curl answers itself that the check did not reach, and without a
// seam. keine: the seam knows no address.
// Reason: curl (7.88) driven by its sockets starts the next address's connect only once that
// address's share of the connect limit has passed, and then counts it as timed out at once, so
// behind a dead first address a live one was never reached, however the limit was set.
// ausErreicht: the addresses are the check's.
curl_slist* aufloesungFuer(const Anfrageziel& ziel, bool& keine, bool& ausErreicht)
{
    keine = false;
    ausErreicht = false;
    if (QHostAddress().setAddress(ziel.host))
        return nullptr;
    const Antwortadressen& erreicht = state().erreicht;
    std::optional<QList<QHostAddress>> adressen;
    if (istErreicht(ziel)) {
        adressen = erreicht.adressen;
        ausErreicht = true;
    } else if (!eigeneAdressen(ziel.host))
        adressen = testAufloesung(ziel.host);
    if (!adressen)
        return nullptr;
    QStringList teile;
    for (const QHostAddress& a : *adressen)
        teile << (a.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + a.toString() + QLatin1Char(']')
                                                                 : a.toString());
    if (teile.isEmpty()) {
        keine = true;
        return nullptr;
    }
    const QByteArray eintrag =
        (ziel.host + QLatin1Char(':') + QString::number(ziel.port) + QLatin1Char(':') + teile.join(QLatin1Char(','))).toUtf8();
    return curl_slist_append(nullptr, eintrag.constData());
}

// A time as the messages say it.
QString dauerText(qint64 ms)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    if (ms % 1000 == 0)
        return de.toString(ms / 1000) + (ms == 1000 ? QStringLiteral(" Sekunde") : QStringLiteral(" Sekunden"));
    return de.toString(ms) + QStringLiteral(" Millisekunden");
}

// A list or page is text: a text type, a type some servers give text files they do not know
// (.asc, .txt), or none. Pictures, archives, programs and the like are no list.
bool passtZuListe(const QString& inhaltsTyp)
{
    const QString t = inhaltsTyp.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (t.isEmpty() || t.startsWith(QLatin1String("text/")))
        return true;
    static const QStringList textArten = {
        QStringLiteral("application/octet-stream"), QStringLiteral("application/pgp-signature"),
        QStringLiteral("application/xml"), QStringLiteral("application/xhtml+xml")};
    return textArten.contains(t);
}

QString zuGrossText(qint64 max) { return QStringLiteral("sie ist größer als ") + groessenText(max); }

const QString WebseiteText = QStringLiteral("der Server sandte eine Webseite statt der Datei");

// Every Content-Type field of the final answer, as libcurl read its head: a head may carry more
// than one, and each counts.
QList<QString> typFelder(CURL* easy)
{
    QList<QString> felder;
    curl_header* h = nullptr;
    if (curl_easy_header(easy, "Content-Type", 0, CURLH_HEADER, -1, &h) != CURLHE_OK || !h)
        return felder;
    const size_t anzahl = h->amount;
    for (size_t i = 0; i < anzahl; ++i)
        if (curl_easy_header(easy, "Content-Type", i, CURLH_HEADER, -1, &h) == CURLHE_OK && h && h->value)
            felder << QString::fromLatin1(h->value);
    return felder;
}

// The length a download was expected to have, against the length it has.
QString laengeFalschText(const QString& was, qint64 laenge, qint64 erwartet)
{
    return was + groessenText(laenge) + QStringLiteral(" statt der erwarteten ") + groessenText(erwartet);
}

// The bytes a least rate asks for over a stretch, without overflow at any two settings.
qint64 mindestBytes(qint64 jeSekunde, qint64 ms)
{
    const __int128 soll = static_cast<__int128>(jeSekunde) * ms / 1000;
    return soll > std::numeric_limits<qint64>::max() ? std::numeric_limits<qint64>::max() : static_cast<qint64>(soll);
}

} // namespace

// The state of one request; curl's callbacks reach it through their user pointer.
struct AbrufZustand {
    QString url;
    // The one reading of url: what curl is handed.
    Anfrageziel ziel;
    QString name;
    QByteArray agent;
    int32_t zugangsart = ZugangSystem;
    AbrufArt art = AbrufArt::Liste;
    // Goes after the handle (its sockets are the driver's).
    std::unique_ptr<CurlTreiber> treiber;
    CURL* easy = nullptr;
    curl_slist* kopfListe = nullptr;
    curl_slist* aufloesung = nullptr;   // the addresses of the host curl is given
    bool ausErreicht = false;            // ... and they are the connectivity check's
    std::optional<core::LangeArbeit> lauf;
    AbrufGruppe* gruppe = nullptr;   // the start-up's requests share their wait and STOP

    // The head under way: its lines so far; a new one begins after the empty line.
    QList<QByteArray> kopfZeilen;
    qsizetype kopfBytes = 0;
    bool kopfNeu = true;
    bool etwasKam = false;     // any byte of a head arrived
    bool kopfFertig = false;   // the final head is complete
    KopfUrteil kopf;           // ... and its framing
    int umleitungen = 0;
    QString umleitungsZiel;    // set when the head just read is a redirect to follow, encoded
    bool ueberProxy = false;   // the request went to a plain proxy (not through a tunnel)

    // libcurl's view of the final answer, taken when its body begins or at its end.
    bool entschieden = false;
    int status = 0;
    qint64 laenge = -1;
    QString typ;

    qint64 maxBytes = 0;
    qint64 erwartet = -1;   // the length a download must have (-1: any)
    qint64 fristMs = 0;
    qint64 stilleMs = 0;
    int64_t start = 0;
    int64_t letzteRegung = 0;
    // The least rate: the start of the stretch under way and the bytes then.
    int64_t rateStart = 0;
    qint64 rateBytes = 0;

    // The body: bytes received, the pieces not yet handed on (less than one of curl's reads
    // and a piece), the taker.
    qint64 gelesen = 0;
    QByteArray vorrat;
    std::function<bool(const QByteArray&)> nimm;
    // The caller's cancel, asked whenever a wait wakes.
    std::function<bool()> abbrechen;
    // A download's first bytes: a body that begins like an HTML document is a web page.
    WebseitenAnfang anfang;
    // The write callback paused the transfer: curl holds what it read until it goes on.
    bool pausiert = false;
    bool fortsetzenGeplant = false;

    bool fertig = false;
    CURLcode ergebnis = CURLE_OK;
    bool zeitUeberschritten = false;
    bool abgewiesen = false;
    bool gestoppt = false;
    bool abgebrochen = false;
    QString fehler;   // the reason of any failure, in German
    QString grund;    // the reason of a refusal

    void weiseAb(const QString& g)
    {
        if (abgewiesen || gestoppt || abgebrochen)
            return;
        abgewiesen = true;
        grund = g;
        fehler = g;
        schreibProt(QStringLiteral("F:") + name + QStringLiteral(" abgewiesen: ") + g);
        beende();
    }

    void stoppe()
    {
        if (fertig || gestoppt)
            return;
        gestoppt = true;
        fehler = QStringLiteral("mit STOP abgebrochen");
        schreibProt(QStringLiteral("F:") + name + QStringLiteral(" mit STOP abgebrochen"));
        beende();
    }

    // A failure without an answer: one protocol line with its reason.
    void scheitert(const QString& text, const QString& zeile)
    {
        if (abgewiesen || gestoppt || abgebrochen || !fehler.isEmpty())
            return;
        fehler = text;
        schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + zeile);
        vergissErreicht();
        beende();
    }

    // The address the connectivity check reached gave no answer: the server may have moved, so
    // the next request looks its name up again instead of trying the same addresses.
    void vergissErreicht()
    {
        if (!ausErreicht || etwasKam || !istErreicht(ziel))
            return;
        ausErreicht = false;
        state().erreicht = Antwortadressen{};
        netzProt(name + QStringLiteral(": keine Antwort von ") + ziel.hostUndPort() +
                 QStringLiteral(", der Name wird neu aufgelöst"));
    }

    // Ends the transfer; called also from inside curl's callbacks, so the handle goes later.
    void beende() { fertig = true; }

    void gibFrei()
    {
        if (easy) {
            if (treiber && treiber->multi())
                curl_multi_remove_handle(treiber->multi(), easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (kopfListe) {
            curl_slist_free_all(kopfListe);
            kopfListe = nullptr;
        }
        if (aufloesung) {
            curl_slist_free_all(aufloesung);
            aufloesung = nullptr;
        }
    }

    // The turn's time for the taker is spent.
    bool rundeVerbraucht() const { return platform::tickCount() - treiber->rundeSeit() >= SchreibRundeMs; }

    // Hands the pieces held on while there is a taker, the whole pieces while the turn's time
    // lasts, or (auchRest, at the end) all of them; false when it cancels.
    bool gibWeiter(bool auchRest)
    {
        if (!nimm)
            return true;
        qsizetype pos = 0;
        bool weiter = true;
        while (weiter && (vorrat.size() - pos >= StueckBytes || (auchRest && pos < vorrat.size())) &&
               (auchRest || !rundeVerbraucht())) {
            const qsizetype n = std::min(StueckBytes, vorrat.size() - pos);
            weiter = nimm(vorrat.mid(pos, n));
            pos += n;
        }
        vorrat.remove(0, pos);
        if (!weiter)
            brichAb();
        return weiter;
    }

    // The caller cancelled.
    void brichAb()
    {
        if (fertig)
            return;
        abgebrochen = true;
        fehler = QStringLiteral("abgebrochen");
        beende();
    }

    // libcurl's view of the final answer: its status, length and type. What it already shows of
    // a 2xx answer is refused before a byte of the body is taken.
    void entscheide()
    {
        if (entschieden || !kopfFertig || !easy)
            return;
        entschieden = true;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        curl_off_t l = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &l);
        const char* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &t);
        status = static_cast<int>(code);
        laenge = l;
        typ = t ? QString::fromLatin1(t) : QString();
        letzterStatusWert = status;
        if (status < 200 || status >= 300)
            return;
        if (laenge > maxBytes)
            weiseAb(zuGrossText(maxBytes));
        else if (art == AbrufArt::Liste && !passtZuListe(typ))
            weiseAb(QStringLiteral("ihr Inhaltstyp „") + typ + QStringLiteral("“ passt nicht zu einer Textliste"));
        else if (art == AbrufArt::Download && istWebseitenTyp(typFelder(easy)))
            weiseAb(WebseiteText);
        else if (erwartet >= 0 && laenge >= 0 && laenge != erwartet)
            weiseAb(laengeFalschText(QStringLiteral("ihr Kopf nennt "), laenge, erwartet));
    }

    static size_t kopfZeile(char* daten, size_t groesse, size_t anzahl, void* selbst)
    {
        auto& z = *static_cast<AbrufZustand*>(selbst);
        const size_t n = groesse * anzahl;
        if (z.fertig)
            return 0;
        z.etwasKam = true;
        if (z.kopfNeu) {
            z.kopfZeilen.clear();
            z.kopfBytes = 0;
            z.kopfNeu = false;
        }
        z.kopfBytes += static_cast<qsizetype>(n);
        if (z.kopfBytes > MaxKopfBytes) {
            z.weiseAb(QStringLiteral("ihr Kopf ist größer als ") + groessenText(MaxKopfBytes));
            return 0;
        }
        QByteArray zeile(daten, static_cast<qsizetype>(n));
        if (zeile.endsWith('\n'))
            zeile.chop(1);
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (!zeile.isEmpty()) {
            z.kopfZeilen.append(zeile);
            return n;
        }
        // The head's end: whatever head it is, it must read one way.
        z.kopfNeu = true;
        const KopfUrteil k = pruefeKopf(z.kopfZeilen);
        if (!k.grund.isEmpty()) {
            z.weiseAb(k.grund);
            return 0;
        }
        // A proxy's reply to CONNECT (no answer code yet) and an interim 1xx head are never the
        // answer, and no sign of life of the server.
        long code = 0;
        curl_easy_getinfo(z.easy, CURLINFO_RESPONSE_CODE, &code);
        // Nothing asks to change the protocol: what follows a 101 is no HTTP any more, and curl
        // would take it for a body without end.
        if (code == 101) {
            z.weiseAb(QStringLiteral("der Server wechselte das Protokoll (Status 101), ohne dass es erbeten wurde"));
            return 0;
        }
        if (code < 200)
            return n;
        static const QList<long> umleitungen = {301, 302, 303, 307, 308};
        curl_header* ort = nullptr;
        if (umleitungen.contains(code) &&
            curl_easy_header(z.easy, "Location", 0, CURLH_HEADER, -1, &ort) == CURLHE_OK && ort && ort->value &&
            *ort->value) {
            // Followed by hand, so that every target is checked; its body is not read.
            // Resolved and handed on encoded: decoded, "%20" would become a blank curl refuses.
            z.umleitungsZiel = QString::fromLatin1(
                QUrl::fromEncoded(z.url.toUtf8()).resolved(QUrl::fromEncoded(QByteArray(ort->value))).toEncoded());
            return 0;
        }
        z.kopf = k;
        z.kopfFertig = true;
        z.letzteRegung = platform::tickCount();
        return n;
    }

    static size_t koerper(char* daten, size_t groesse, size_t anzahl, void* selbst)
    {
        auto& z = *static_cast<AbrufZustand*>(selbst);
        const size_t n = groesse * anzahl;
        if (z.fertig)
            return 0;
        z.entscheide();
        if (z.fertig)
            return 0;
        // Nothing is held before the caller takes the body, and nothing more while pieces wait
        // for the next turn or the turn's time is spent: the transfer waits, curl keeps what it
        // read.
        if (!z.nimm || z.vorrat.size() >= StueckBytes || z.rundeVerbraucht()) {
            z.pausiert = true;
            z.planeFortsetzen();
            return CURL_WRITEFUNC_PAUSE;
        }
        z.gelesen += static_cast<qint64>(n);
        z.letzteRegung = platform::tickCount();
        if (z.gelesen > z.maxBytes) {
            z.weiseAb(zuGrossText(z.maxBytes));
            return 0;
        }
        // Whatever type the head names, a body that begins like an HTML document is a web page.
        if (z.art == AbrufArt::Download && z.anfang.urteil() == WebseitenAnfang::Urteil::Offen &&
            z.anfang.nimm(daten, static_cast<qsizetype>(n)) == WebseitenAnfang::Urteil::Webseite) {
            z.weiseAb(WebseiteText);
            return 0;
        }
        z.vorrat.append(daten, static_cast<qsizetype>(n));
        return z.gibWeiter(false) ? n : 0;
    }

    // The connection stands and the request is about to go out.
    static int verbunden(void* selbst, char*, char*, int, int)
    {
        auto& z = *static_cast<AbrufZustand*>(selbst);
        if (z.treiber)
            z.treiber->verbindungSteht(true);
        return CURL_PREREQFUNC_OK;
    }

    // A request target in absolute form ("GET http://…") goes to a plain proxy; a CONNECT and
    // the request inside its tunnel do not.
    static int mitschrift(CURL*, curl_infotype art, char* daten, size_t n, void* selbst)
    {
        if (art != CURLINFO_HEADER_OUT)
            return 0;
        const QByteArray kopf(daten, static_cast<qsizetype>(std::min<size_t>(n, 64)));
        const qsizetype blank = kopf.indexOf(' ');
        const QByteArray ziel = blank > 0 ? kopf.mid(blank + 1).toLower() : QByteArray();
        static_cast<AbrufZustand*>(selbst)->ueberProxy = ziel.startsWith("http://") || ziel.startsWith("https://");
        return 0;
    }

    // The next turn hands on what waits and lets the transfer go on (not before the caller
    // takes the body: liesKoerper does).
    void planeFortsetzen()
    {
        if (!nimm || fortsetzenGeplant || !treiber)
            return;
        fortsetzenGeplant = true;
        treiber->spaeter([this] { setzeFort(); });
    }

    void setzeFort()
    {
        fortsetzenGeplant = false;
        if (fertig || !easy || !nimm || !gibWeiter(false))
            return;
        if (vorrat.size() >= StueckBytes) {
            planeFortsetzen();
            return;
        }
        if (pausiert) {
            pausiert = false;
            treiber->fortsetzen(easy);
        }
    }

    // The tick of the nearest limit pruefeZeit watches: the deadline, the silence, the least
    // rate's stretch.
    int64_t naechsteFrist() const
    {
        int64_t f = std::min(start + fristMs, letzteRegung + stilleMs);
        const core::Netzgrenzen& g = core::netzgrenzen();
        if (art == AbrufArt::Download && g.MindestBytesProSekunde > 0 && g.MindestRateZeitMs > 0)
            f = std::min<int64_t>(f, rateStart + g.MindestRateZeitMs);
        return f;
    }

    bool starte()
    {
        gibFrei();
        kopfZeilen.clear();
        kopfBytes = 0;
        kopfNeu = true;
        kopfFertig = false;
        kopf = KopfUrteil();
        entschieden = false;
        pausiert = false;
        bool keineAdresse = false;
        aufloesung = aufloesungFuer(ziel, keineAdresse, ausErreicht);
        if (keineAdresse) {
            // The test's name server knows the name not: no lookup may leave the machine instead.
            const QString text = curlFehlerText(CURLE_COULDNT_RESOLVE_HOST, CurlGegenueber::Server);
            scheitert(text, text);
            return true;
        }
        easy = curl_easy_init();
        if (!easy)
            return false;
        kopfListe = curl_slist_append(kopfListe, "Cache-Control: no-cache");
        if (aufloesung)
            curl_easy_setopt(easy, CURLOPT_RESOLVE, aufloesung);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::clamp<int64_t>(fristMs, 1, VerbindungsFristMs)));
        // The connect phase ends where the request goes out: after the proxy's tunnel and the
        // encryption's handshake.
        treiber->verbindungSteht(false);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &AbrufZustand::verbunden);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
        // curl takes the address as it was read before anything went out, not its text again.
        curl_easy_setopt(easy, CURLOPT_CURLU, ziel.teile.get());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.constData());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, kopfListe);
        // Nothing compressed is asked for, nothing is decoded: a compressed answer is refused by
        // its head (the end of its bytes is not the end of its stream).
        curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        curl_easy_setopt(easy, CURLOPT_HTTP_TRANSFER_DECODING, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // HTTP/1.1 only: every server speaks it, and the rules of the head and of a complete body
        // are its own (an HTTP/2 body need name no length: its end is the stream's).
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        if (!state().CaDatei.isEmpty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(state().CaDatei).constData());
        // The request line as sent tells whether a plain proxy answers in the server's place.
        ueberProxy = false;
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &AbrufZustand::mitschrift);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        if (zugangsart == ZugangDirekt)
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        else if (state().ProxyTunnel)
            curl_easy_setopt(easy, CURLOPT_HTTPPROXYTUNNEL, 1L);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &AbrufZustand::kopfZeile);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AbrufZustand::koerper);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (curl_multi_add_handle(treiber->multi(), easy) != CURLM_OK)
            return false;
        meldeUebergabe(ziel);
        return true;
    }

    // The end of the transfer under way: a redirect to follow, or what libcurl reported.
    void endet(CURL* e, int rc)
    {
        if (e != easy || fertig)
            return;
        if (!umleitungsZiel.isEmpty()) {
            folge();
            return;
        }
        ergebnis = static_cast<CURLcode>(rc);
        entscheide();
        fertig = true;
        if (status != 0 || abgewiesen)
            return;
        // No answer came: why, in German.
        long proxyCode = 0;
        curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &proxyCode);
        QString text = proxyCode >= 300 ? QStringLiteral("der Proxy antwortete mit dem Status ") + QString::number(proxyCode)
                                        : curlFehlerText(ergebnis, CurlGegenueber::Server);
        if (ergebnis == CURLE_OK)
            text = QStringLiteral("der Server hat keine Antwort gesendet");
        if (etwasKam && ergebnis == CURLE_OUT_OF_MEMORY) {
            // libcurl gives up on a head line too large for it.
            weiseAb(QStringLiteral("ihr Kopf ist zu groß"));
            return;
        }
        scheitert(text, text);
    }

    // Follows the redirect just read, or refuses it.
    void folge()
    {
        const QString text = umleitungsZiel;
        umleitungsZiel.clear();
        // Read as every address is, once: the scheme checked here is the one curl would use.
        Anfrageziel neu = leseAnfrageziel(text);
        const QString& schema = neu.schema;
        const int max = std::max(0, core::netzgrenzen().MaxUmleitungen);
        if (schema != QLatin1String("http") && schema != QLatin1String("https")) {
            weiseAb(QStringLiteral("eine Weiterleitung auf eine Adresse mit „") + schema +
                    QStringLiteral(":“ statt http oder https"));
            return;
        }
        if (ziel.schema == QLatin1String("https") && schema == QLatin1String("http")) {
            weiseAb(QStringLiteral("eine Weiterleitung von https auf http"));
            return;
        }
        if (!neu.gueltig()) {
            weiseAb(QStringLiteral("eine Weiterleitung auf eine ungültige Adresse: ") + neu.fehler);
            return;
        }
        // The server that just answered with one scheme would be asked with the other on the
        // same port: a plain HTTP server never answers a TLS greeting, and the request would wait
        // for its limits.
        if (schema != ziel.schema && neu.port == ziel.port && neu.host.compare(ziel.host, Qt::CaseInsensitive) == 0) {
            weiseAb(QStringLiteral("eine Weiterleitung auf ") + schema + QStringLiteral(" an denselben Server und Port, der eben mit ") +
                    ziel.schema + QStringLiteral(" antwortete"));
            return;
        }
        if (umleitungen >= max) {
            weiseAb(QStringLiteral("mehr als ") + QString::number(max) + QStringLiteral(" Weiterleitungen"));
            return;
        }
        ++umleitungen;
        // The handle of the transfer that ended goes before the reading it was handed.
        gibFrei();
        url = text;
        ziel = std::move(neu);
        if (!starte())
            scheitert(QStringLiteral("libcurl konnte nicht gestartet werden"),
                      QStringLiteral("libcurl konnte nicht gestartet werden"));
    }

    // The times and the least rate, all counted from the request's start: a head that trickles
    // or interim heads keep nothing alive; only the body's bytes and the complete final head
    // count as signs of life. True when one ended the request.
    bool pruefeZeit()
    {
        if (fertig)
            return false;
        const int64_t jetzt = platform::tickCount();
        if (art == AbrufArt::Download) {
            const core::Netzgrenzen& g = core::netzgrenzen();
            if (g.MindestBytesProSekunde > 0 && g.MindestRateZeitMs > 0 && jetzt - rateStart >= g.MindestRateZeitMs) {
                if (etwasKam && gelesen - rateBytes < mindestBytes(g.MindestBytesProSekunde, g.MindestRateZeitMs)) {
                    weiseAb(QStringLiteral("sie kam langsamer als ") + groessenText(g.MindestBytesProSekunde) +
                            QStringLiteral(" je Sekunde über ") + dauerText(g.MindestRateZeitMs) + QStringLiteral(" an"));
                    return true;
                }
                rateStart = jetzt;
                rateBytes = gelesen;
            }
        }
        const bool frist = jetzt - start >= fristMs;
        if (!frist && jetzt - letzteRegung < stilleMs)
            return false;
        zeitUeberschritten = true;
        if (etwasKam) {
            // An answer that began and does not end in time is refused.
            weiseAb(frist ? QStringLiteral("sie kam nicht innerhalb von ") + dauerText(fristMs) + QStringLiteral(" vollständig an")
                          : QStringLiteral("der Server hat ") + dauerText(stilleMs) + QStringLiteral(" lang nichts gesendet"));
            return true;
        }
        // No answer at all: as with a server that cannot be reached.
        scheitert(QStringLiteral("Zeitüberschreitung: der Server hat ") + dauerText(frist ? fristMs : stilleMs) +
                      QStringLiteral(" lang nicht geantwortet"),
                  QStringLiteral("Zeitüberschreitung"));
        return true;
    }

    // What the end of the transfer says of the body: refused unless it is complete.
    void pruefeEnde()
    {
        if (!fertig || abgewiesen || gestoppt || abgebrochen || zeitUeberschritten || status == 0)
            return;
        CurlEnde e;
        e.ergebnis = ergebnis;
        e.laenge = laenge;
        e.empfangen = gelesen;
        const QString g = net::pruefeEnde(kopf, e);
        if (!g.isEmpty())
            weiseAb(g);
        else if (erwartet >= 0 && gelesen != erwartet)
            weiseAb(laengeFalschText(QStringLiteral("sie ist "), gelesen, erwartet) + QStringLiteral(" lang"));
    }
};

QString abweisungsMeldung(const QString& url, const QString& grund)
{
    return QStringLiteral("Die Antwort des Servers auf ") + adresseFuerProtokoll(url) +
           QStringLiteral(" wurde abgewiesen: ") + grund + QLatin1Char('.');
}

void meldeAbweisungEinmal(const Abweisung& a)
{
    if ((!a.liegtVor() && !a.adresseFalsch) || state().AbweisungGemeldet)
        return;
    state().AbweisungGemeldet = true;
    msgboxOhneSplash(a.meldung);
}

UrlAbruf::UrlAbruf(const QString& url, int32_t zugangsart, const QString& agent, const QString& name, AbrufArt art,
                   qint64 erwarteteLaenge)
    : z_(std::make_unique<AbrufZustand>())
{
    AbrufZustand& z = *z_;
    const core::Netzgrenzen& g = core::netzgrenzen();
    z.url = url;
    z.name = name;
    z.agent = agent.toUtf8();
    z.zugangsart = zugangsart;
    z.art = art;
    z.maxBytes = art == AbrufArt::Liste ? g.MaxListeBytes : g.MaxDownloadBytes;
    z.erwartet = erwarteteLaenge;
    z.fristMs = art == AbrufArt::Liste ? g.FristListeMs : g.FristDownloadMs;
    z.stilleMs = g.StilleMs;
    z.start = z.letzteRegung = z.rateStart = platform::tickCount();
    // A request without an answer must not report the status of the one before.
    letzterStatusWert = 0;
    // A list request of the start-up's group waits at most what the group has left, and after
    // a STOP of the group or with its time used up it is not tried.
    if ((z.gruppe = art == AbrufArt::Liste ? state().abrufGruppe : nullptr)) {
        z.fristMs = std::min<int64_t>(z.fristMs, z.gruppe->restMs());
        if (const QString warum = z.gruppe->warumNicht(); !warum.isEmpty()) {
            z.gestoppt = z.gruppe->gestoppt();
            z.zeitUeberschritten = !z.gestoppt && !z.gruppe->unerreichbar();
            z.fehler = z.gestoppt                  ? QStringLiteral("mit STOP abgebrochen")
                       : z.gruppe->unerreichbar() ? curlFehlerText(CURLE_COULDNT_CONNECT, CurlGegenueber::Server)
                                                  : QStringLiteral("Zeitüberschreitung");
            schreibProt(QStringLiteral("F:") + name + QStringLiteral(" nicht versucht: ") + warum);
            z.fertig = true;
            return;
        }
    }
    // Before any name lookup or connection. curl takes a reply that is no HTTP for an unsupported
    // protocol: with the scheme checked here, that result always means the reply.
    z.ziel = leseAnfrageziel(url);
    if (!z.ziel.gueltig()) {
        z.scheitert(z.ziel.fehler, z.ziel.fehler);
        return;
    }
    // Waiting for the server is long work: input held off, STOP ends it.
    z.lauf.emplace(QStringLiteral("Laden vom Datenserver"));
    z.treiber = std::make_unique<CurlTreiber>();
    z.treiber->beiEnde = [&z](CURL* e, int rc) { z.endet(e, rc); };
    if (!z.treiber->multi() || !z.starte())
        z.scheitert(QStringLiteral("libcurl konnte nicht gestartet werden"),
                    QStringLiteral("libcurl konnte nicht gestartet werden"));
}

UrlAbruf::~UrlAbruf()
{
    if (z_->gruppe)
        z_->gruppe->nimmAuf(platform::tickCount() - z_->start, z_->gestoppt);
    z_->gibFrei();
    z_->treiber.reset();
}

int UrlAbruf::status() const { return z_->status; }
qint64 UrlAbruf::inhaltsLaenge() const { return z_->laenge; }
qint64 UrlAbruf::gelesen() const { return z_->gelesen; }
QString UrlAbruf::fehlerText() const { return z_->fehler; }
bool UrlAbruf::abgewiesen() const { return z_->abgewiesen; }
QString UrlAbruf::abweisungsGrund() const { return z_->grund; }
bool UrlAbruf::gestoppt() const { return z_->gestoppt; }
bool UrlAbruf::abgebrochen() const { return z_->abgebrochen; }
bool UrlAbruf::ueberProxy() const { return z_->ueberProxy; }
void UrlAbruf::abbrechenWenn(std::function<bool()> abbrechen) { z_->abbrechen = std::move(abbrechen); }

QString adressFehler(const QString& url) { return leseAnfrageziel(url).fehler; }

bool UrlAbruf::warte(const std::function<bool()>& bis)
{
    AbrufZustand& z = *z_;
    const auto ende = [&] { return z.fertig || bis(); };
    // A request that was not tried (the start's group had no time left, or STOP) has no driver.
    if (!z.treiber || ende())
        return bis();
    // The caller's cancel, STOP and the limits are looked at when something happens: curl's
    // events, the nearest limit, the progress window's first showing, a STOP or a cancel
    // pressed; between them the wait sleeps.
    core::StopWecker stop([&z] { z.treiber->wecke(); });
    z.treiber->laufe(
        ende,
        [&] {
            if (!z.fertig && z.abbrechen && z.abbrechen())
                z.brichAb();
            if (!z.fertig && !z.lauf->weiter())
                z.stoppe();
            z.pruefeZeit();
        },
        [&] {
            const int64_t anzeige = z.lauf->anzeigeFaellig();
            const int64_t frist = z.naechsteFrist();
            return anzeige >= 0 ? std::min(anzeige, frist) : frist;
        });
    return bis();
}

bool UrlAbruf::offen()
{
    AbrufZustand& z = *z_;
    warte([&z] { return z.entschieden; });
    if (z.abgewiesen || z.gestoppt)
        return false;
    return z.status != 0;
}

bool UrlAbruf::liesKoerper(const std::function<bool(const QByteArray&)>& nimm)
{
    AbrufZustand& z = *z_;
    if (z.abgewiesen || z.gestoppt || z.status == 0)
        return false;
    z.nimm = nimm;
    if (z.pausiert && !z.fertig) {
        z.pausiert = false;
        z.treiber->fortsetzen(z.easy);
    }
    warte([] { return false; });
    if (!z.abgewiesen && !z.gestoppt && !z.abgebrochen && z.ergebnis == CURLE_OK)
        z.gibWeiter(true);
    z.nimm = nullptr;
    z.pruefeEnde();
    return vollstaendig();
}

bool UrlAbruf::vollstaendig() const
{
    const AbrufZustand& z = *z_;
    return z.fertig && z.status != 0 && !z.zeitUeberschritten && !z.abgewiesen && !z.gestoppt && !z.abgebrochen &&
           z.ergebnis == CURLE_OK && z.vorrat.isEmpty();
}

int letzterStatus() { return letzterStatusWert; }

QString adresseFuerProtokoll(const QString& url)
{
    const QUrl u(url);
    QString a = u.isValid() && !u.userInfo().isEmpty() ? u.toString(QUrl::RemoveUserInfo) : url;
    const QString& ordner = state().WebFolder;
    if (ordner.isEmpty())
        return a;
    a.replace(QLatin1Char('/') + ordner + QLatin1Char('/'), QStringLiteral("/***/"));
    if (a.endsWith(QLatin1Char('/') + ordner))
        a = a.left(a.size() - ordner.size()) + QStringLiteral("***");
    return a;
}

namespace {

// A refusal or a STOP of a request, for its caller.
Abweisung abweisungVon(const UrlAbruf& a, const QString& url)
{
    Abweisung w;
    w.gestoppt = a.gestoppt();
    w.fehler = a.fehlerText();
    if (a.abgewiesen()) {
        w.grund = a.abweisungsGrund();
        w.meldung = abweisungsMeldung(url, w.grund);
    } else if (const QString f = adressFehler(url); !f.isEmpty() && a.fehlerText() == f) {
        w.adresseFalsch = true;
        w.meldung = QStringLiteral("Der Datenserver wurde nicht gefragt: ") + f + QStringLiteral(" („") +
                    adresseFuerProtokoll(url) + QStringLiteral("“).");
    }
    return w;
}

// An answer other than 2xx brings nothing: its one protocol line and reason. A 407 is a proxy's
// by its definition; a 502 or 504 through a plain proxy is the proxy's word that it got no answer
// from the server (or one it could not take). Any other status is the server's, relayed or not.
QString statusFehler(const UrlAbruf& a, const QString& name)
{
    const int s = a.status();
    const bool vomProxy = s == 407 || (a.ueberProxy() && (s == 502 || s == 504));
    const QString text = (vomProxy ? QStringLiteral("der Proxy") : QStringLiteral("der Server")) +
                         QStringLiteral(" antwortete mit dem Status ") + QString::number(s);
    schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + text);
    return text;
}

// A file that could not be written, in German: a full disk says so.
QString schreibFehler(const QString& pfad, int e, const QString& qtText = QString())
{
    const QString grund = e == ENOSPC || e == EDQUOT ? QStringLiteral("kein Platz auf dem Datenträger")
                          : e != 0                   ? platform::systemFehlerText(e)
                                                     : platform::systemFehlerGrund(0, qtText);
    return QStringLiteral("die Datei „") + pfad + QStringLiteral("“ konnte nicht geschrieben werden: ") + grund;
}

// The one reader of a list or page: the body of a complete 2xx answer, else nothing.
std::optional<QByteArray> holeText(const QString& url, int32_t zugangsart, const QString& agent, const QString& name,
                                   Abweisung* abweisung)
{
    std::optional<QByteArray> body;
    UrlAbruf a(url, zugangsart, agent, name, AbrufArt::Liste);
    QString fehler;
    if (a.offen()) {
        if (!a.erfolgreich()) {
            fehler = statusFehler(a, name);
        } else {
            QByteArray b;
            if (a.liesKoerper([&b](const QByteArray& stueck) {
                    b += stueck;
                    return true;
                }))
                body = std::move(b);
        }
    }
    if (abweisung) {
        *abweisung = abweisungVon(a, url);
        if (!fehler.isEmpty())
            abweisung->fehler = fehler;
    }
    return body;
}

} // namespace

QString OpenURL(const QString& url, int32_t zugangsart, Abweisung* abweisung)
{
    netzProt(QStringLiteral("OpenUrl ") + url);
    const std::optional<QByteArray> body = holeText(url, zugangsart, AgentInet, QStringLiteral("OpenURL"), abweisung);
    const QString text = body ? platform::fromCp1252(*body) : QString();
    schreibProt(QStringLiteral("OpenURL:") + adresseFuerProtokoll(url) + QStringLiteral(" L:") + zahlTextL(text.size()));
    return text;
}

DateiLadung ladeInDatei(const QString& url, const QString& pfad, int32_t zugangsart, const QString& name,
                        const std::function<bool(qint64, qint64, qint64)>& nachStueck, qint64 erwarteteLaenge,
                        const std::function<bool()>& abbrechen)
{
    DateiLadung ergebnis;
    UrlAbruf a(url, zugangsart, AgentInet, name, AbrufArt::Download, erwarteteLaenge);
    a.abbrechenWenn(abbrechen);
    // A failure of this routine's own (the status, the file), else the request's.
    QString fehler;
    const auto ende = [&] {
        ergebnis.abweisung = abweisungVon(a, url);
        // A file that cannot be written is no cancel of the user's.
        ergebnis.abgebrochen = a.gestoppt() || (a.abgebrochen() && fehler.isEmpty());
        ergebnis.fehler = fehler.isEmpty() ? a.fehlerText() : fehler;
        ergebnis.abweisung.fehler = ergebnis.fehler;
        return ergebnis;
    };
    const auto scheitert = [&](const QString& text) {
        fehler = text;
        schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + text);
        return ende();
    };
    if (!a.offen())
        return ende();
    if (!a.erfolgreich()) {
        fehler = statusFehler(a, name);
        return ende();
    }
    const QString ziel = platform::resolvePath(pfad);
    // Every piece goes to the disk as it comes, and a full disk is seen at once.
    platform::StreamWrite datei(ziel);
    // A link that the system would not follow for this user is named as such (and the writer's
    // other reasons of its own), and a file marked read-only in the words every writer uses for it.
    if (const int e = datei.open())
        return scheitert(datei.schreibgeschuetzt()
                             ? QStringLiteral("die Datei „") + pfad + QStringLiteral("“ ist schreibgeschützt")
                         : datei.verweisFremd() || datei.hatEigenenGrund() ? schreibFehler(pfad, 0, datei.fehlerText(e))
                                                : schreibFehler(pfad, e));
    qint64 bisher = 0;
    int schreibFehlerNr = 0;
    const bool ganz = a.liesKoerper([&](const QByteArray& b) {
        if (const int e = datei.write(b)) {
            schreibFehlerNr = e;
            return false;
        }
        bisher += b.size();
        return !nachStueck || nachStueck(bisher, a.inhaltsLaenge(), b.size());
    });
    if (schreibFehlerNr != 0) {
        datei.cancelWriting();
        fehler = schreibFehler(pfad, schreibFehlerNr);
        schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + fehler);
        return ende();
    }
    if (!ganz) {
        datei.cancelWriting();
        return ende();
    }
    // Nothing replaces a file, whatever length the server names: an empty component or update
    // is no file the program can use.
    if (bisher == 0) {
        datei.cancelWriting();
        const QString grund = QStringLiteral("sie ist leer");
        schreibProt(QStringLiteral("F:") + name + QStringLiteral(" abgewiesen: ") + grund);
        ergebnis.abweisung.grund = grund;
        ergebnis.abweisung.meldung = abweisungsMeldung(url, grund);
        ergebnis.abweisung.fehler = ergebnis.fehler = grund;
        return ergebnis;
    }
    // A cancel or STOP that came with the body's last bytes, or while the file was synced (the
    // window's events run meanwhile), still leaves the old file: the user is told it was
    // cancelled, so it must not have been replaced.
    const auto abgebrochenVorDemErsetzen = [&] {
        const bool gestoppt = core::arbeitGestoppt();
        if (!gestoppt && !(abbrechen && abbrechen()))
            return false;
        datei.cancelWriting();
        ergebnis.abgebrochen = true;
        ergebnis.abweisung.gestoppt = gestoppt;
        ergebnis.fehler = ergebnis.abweisung.fehler =
            gestoppt ? QStringLiteral("mit STOP abgebrochen") : QStringLiteral("abgebrochen");
        if (gestoppt)
            schreibProt(QStringLiteral("F:") + name + QStringLiteral(" mit STOP abgebrochen"));
        return true;
    };
    if (abgebrochenVorDemErsetzen())
        return ergebnis;
    // On the disk before it replaces the old file (a large file's sync may take a while).
    const int handle = datei.handle();
    if (const int e = core::wartendAusfuehren([handle, ziel] { return platform::syncChecked(handle, ziel); })) {
        datei.cancelWriting();
        return scheitert(schreibFehler(pfad, e));
    }
    if (abgebrochenVorDemErsetzen())
        return ergebnis;
    if (const int e = datei.commit())
        return scheitert(schreibFehler(pfad, e));
    ergebnis.geladen = true;
    ergebnis.laenge = bisher;
    return ergebnis;
}

QString OpenURLSaveFile(const QString& url, const QString& pfad, int32_t zugangsart, Abweisung* abweisung)
{
    const DateiLadung l = ladeInDatei(url, pfad, zugangsart, QStringLiteral("OpenURLSaveFile"));
    if (abweisung)
        *abweisung = l.abweisung;
    return l.geladen ? QString::number(l.laenge) : QString();
}

void get_html(QString url, QString& ergebnis, Abweisung* abweisung)
{
    url = mitHttpSchema(url);
    setzeSanduhr();
    const std::optional<QByteArray> body = holeText(url, ZugangDirekt, AgentHtml, QStringLiteral("get_html"), abweisung);
    if (body)
        ergebnis = platform::fromCp1252(*body);
    setzeNormalZeiger();
}

int32_t UploadDatei(QString&, QString&, QString&, int32_t&, QString&, int32_t&) { return 0; }

QString DatumZeitText(const QDateTime& d) { return d.toString(QStringLiteral("yyyyMMddhhmmss")); }

void leerNetz1() {}
void leerNetz2() {}
void leerNetz3() {}

} // namespace net
