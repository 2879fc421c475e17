#include "Http.h"
#include "AbrufGruppe.h"
#include "NetState.h"
#include "core/Hilfen.h"
#include "core/Netzgrenzen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "core/LangeArbeit.h"
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <curl/curl.h>
#include <optional>

namespace net {

namespace {

int letzterStatusWert = 0;

// The size of the pieces handed on, as the reads of a blocking client gave them.
constexpr qsizetype StueckBytes = 2048;

void curlEinmal()
{
    static const bool bereit = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)bereit;
}

// A size as the messages say it.
QString groessenText(qint64 n)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    constexpr qint64 mb = 1024 * 1024;
    if (n >= mb && n % mb == 0)
        return de.toString(n / mb) + QStringLiteral(" MB");
    if (n >= 1024 && n % 1024 == 0)
        return de.toString(n / 1024) + QStringLiteral(" KB");
    return de.toString(n) + (n == 1 ? QStringLiteral(" Byte") : QStringLiteral(" Bytes"));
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

} // namespace

// The state of one request; curl's callbacks reach it through their user pointer.
struct AbrufZustand {
    QString url;
    QString name;
    QByteArray agent;
    int32_t zugangsart = ZugangSystem;
    AbrufArt art = AbrufArt::Liste;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* kopfListe = nullptr;
    char fehlerPuffer[CURL_ERROR_SIZE] = {};
    std::optional<core::LangeArbeit> lauf;
    AbrufGruppe* gruppe = nullptr;   // the start-up's requests share their wait and STOP

    // The head of the answer under way.
    int kopfStatus = 0;
    qint64 kopfLaenge = -1;
    bool kopfChunked = false;
    QByteArray kopfTyp;
    QByteArray kopfOrt;
    bool kopfFertig = false;
    int umleitungen = 0;
    QString umleitungsZiel;   // set when the head just read is a redirect to follow

    int status = 0;
    qint64 laenge = -1;
    bool chunked = false;
    QByteArray typ;

    qint64 maxBytes = 0;
    qint64 fristMs = 0;
    qint64 stilleMs = 0;
    int64_t start = 0;
    int64_t letzteRegung = 0;
    // The least rate: the bytes at the start of the stretch under way.
    int64_t rateStart = 0;
    qint64 rateBytes = 0;

    // The body: bytes received (decoded), the pieces not yet handed on, the taker.
    qint64 gelesen = 0;
    QByteArray vorrat;
    std::function<bool(const QByteArray&)> nimm;
    bool imTransfer = false;

    bool fertig = false;
    CURLcode ergebnis = CURLE_OK;
    bool zeitUeberschritten = false;
    bool abgewiesen = false;
    bool gestoppt = false;
    bool abgebrochen = false;
    QString fehler;
    QString grund;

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

    // Ends the transfer; called also from inside curl's callbacks, so the handle goes later.
    void beende() { fertig = true; }

    void gibFrei()
    {
        if (easy) {
            if (multi)
                curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (kopfListe) {
            curl_slist_free_all(kopfListe);
            kopfListe = nullptr;
        }
    }

    // Hands the pieces held on while there is a taker; false when it cancels.
    bool gibWeiter(bool auchRest)
    {
        if (!nimm)
            return true;
        qsizetype pos = 0;
        bool weiter = true;
        while (weiter && (vorrat.size() - pos >= StueckBytes || (auchRest && pos < vorrat.size()))) {
            const qsizetype n = std::min(StueckBytes, vorrat.size() - pos);
            weiter = nimm(vorrat.mid(pos, n));
            pos += n;
        }
        vorrat.remove(0, pos);
        if (!weiter) {
            abgebrochen = true;
            fehler = QStringLiteral("abgebrochen");
            beende();
        }
        return weiter;
    }

    static size_t kopfZeile(char* daten, size_t groesse, size_t anzahl, void* selbst)
    {
        auto& z = *static_cast<AbrufZustand*>(selbst);
        const size_t n = groesse * anzahl;
        if (z.fertig)
            return 0;
        z.letzteRegung = platform::tickCount();
        const QByteArray zeile = QByteArray(daten, static_cast<qsizetype>(n)).trimmed();
        if (zeile.startsWith("HTTP/")) {
            // A new head (an interim 1xx answer comes before the real one).
            const QList<QByteArray> teile = zeile.split(' ');
            z.kopfStatus = teile.value(1).toInt();
            z.kopfLaenge = -1;
            z.kopfChunked = false;
            z.kopfTyp.clear();
            z.kopfOrt.clear();
            z.kopfFertig = false;
            return n;
        }
        if (zeile.isEmpty()) {
            if (z.kopfStatus >= 100 && z.kopfStatus < 200)
                return n;
            z.kopfFertig = true;
            static const QList<int> umleitungen = {301, 302, 303, 307, 308};
            if (umleitungen.contains(z.kopfStatus) && !z.kopfOrt.isEmpty()) {
                // Followed by hand, so that every target is checked; its body is not read.
                z.umleitungsZiel = QUrl(z.url).resolved(QUrl(QString::fromLatin1(z.kopfOrt))).toString();
                return 0;
            }
            z.status = z.kopfStatus;
            z.laenge = z.kopfChunked ? -1 : z.kopfLaenge;
            z.chunked = z.kopfChunked;
            z.typ = z.kopfTyp;
            letzterStatusWert = z.status;
            // The least rate is counted from the head on.
            z.rateStart = z.letzteRegung;
            z.rateBytes = 0;
            return n;
        }
        const qsizetype dp = zeile.indexOf(':');
        if (dp <= 0)
            return n;
        const QByteArray key = zeile.left(dp).trimmed().toLower();
        const QByteArray wert = zeile.mid(dp + 1).trimmed();
        if (key == "content-length") {
            bool ok = false;
            const qlonglong l = wert.toLongLong(&ok);
            z.kopfLaenge = ok && l >= 0 ? l : -1;
        } else if (key == "transfer-encoding") {
            z.kopfChunked = wert.toLower().contains("chunked");
        } else if (key == "content-type") {
            z.kopfTyp = wert;
        } else if (key == "location") {
            z.kopfOrt = wert;
        }
        return n;
    }

    static size_t koerper(char* daten, size_t groesse, size_t anzahl, void* selbst)
    {
        auto& z = *static_cast<AbrufZustand*>(selbst);
        const size_t n = groesse * anzahl;
        if (z.fertig || !z.kopfFertig)
            return 0;
        z.letzteRegung = platform::tickCount();
        // Counted as they arrive, decoded: neither one large chunk nor a small compressed
        // answer gets past the limit.
        if (z.gelesen + static_cast<qint64>(n) > z.maxBytes) {
            z.weiseAb(zuGrossText(z.maxBytes));
            return 0;
        }
        z.gelesen += static_cast<qint64>(n);
        z.vorrat.append(daten, static_cast<qsizetype>(n));
        if (!z.gibWeiter(false))
            return 0;
        return n;
    }

    bool starte()
    {
        gibFrei();
        kopfStatus = 0;
        kopfFertig = false;
        umleitungsZiel.clear();
        easy = curl_easy_init();
        if (!easy)
            return false;
        const QByteArray u = url.toUtf8();
        curl_easy_setopt(easy, CURLOPT_URL, u.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // HTTP/1.1, whose rule of a complete body (a length or the last chunk) the client checks.
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.constData());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, fehlerPuffer);
        kopfListe = curl_slist_append(kopfListe, "Cache-Control: no-cache");
        kopfListe = curl_slist_append(kopfListe, "Pragma: no-cache");
        kopfListe = curl_slist_append(kopfListe, "Connection: close");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, kopfListe);
        // Access type 1 is a direct connection; 0 takes the system's proxy settings.
        if (zugangsart == ZugangDirekt)
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &AbrufZustand::kopfZeile);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AbrufZustand::koerper);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(multi, easy);
        return true;
    }

    // One step of the transfer without waiting; notes its end.
    void treibe()
    {
        if (fertig || !easy || imTransfer)
            return;
        imTransfer = true;
        int laufend = 0;
        curl_multi_perform(multi, &laufend);
        imTransfer = false;
        int rest = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &rest)) {
            if (m->msg != CURLMSG_DONE || m->easy_handle != easy)
                continue;
            if (!umleitungsZiel.isEmpty()) {
                folge();
                return;
            }
            ergebnis = m->data.result;
            fertig = true;
        }
    }

    // Follows the redirect just read, or refuses it.
    void folge()
    {
        const QString ziel = umleitungsZiel;
        umleitungsZiel.clear();
        const QString schema = QUrl(ziel).scheme().toLower();
        const QString altSchema = QUrl(url).scheme().toLower();
        const int max = std::max(0, core::netzgrenzen().MaxUmleitungen);
        if (schema != QLatin1String("http") && schema != QLatin1String("https")) {
            weiseAb(QStringLiteral("eine Weiterleitung auf eine Adresse mit „") + schema +
                    QStringLiteral(":“ statt http oder https"));
            return;
        }
        if (altSchema == QLatin1String("https") && schema == QLatin1String("http")) {
            weiseAb(QStringLiteral("eine Weiterleitung von https auf http"));
            return;
        }
        if (umleitungen >= max) {
            weiseAb(QStringLiteral("mehr als ") + QString::number(max) + QStringLiteral(" Weiterleitungen"));
            return;
        }
        ++umleitungen;
        url = ziel;
        if (!starte()) {
            fehler = QStringLiteral("keine Verbindung");
            fertig = true;
        }
    }

    bool zeitAbgelaufen() const
    {
        const int64_t jetzt = platform::tickCount();
        return jetzt - start >= fristMs || jetzt - letzteRegung >= stilleMs;
    }

    // The times and the least rate; true when one ended the request.
    bool pruefeZeit()
    {
        if (fertig)
            return false;
        const int64_t jetzt = platform::tickCount();
        if (art == AbrufArt::Download && status != 0) {
            const core::Netzgrenzen& g = core::netzgrenzen();
            if (g.MindestBytesProSekunde > 0 && jetzt - rateStart >= g.MindestRateZeitMs) {
                const qint64 soll = g.MindestBytesProSekunde * g.MindestRateZeitMs / 1000;
                if (gelesen - rateBytes < soll) {
                    weiseAb(QStringLiteral("sie kam langsamer als ") + groessenText(g.MindestBytesProSekunde) +
                            QStringLiteral(" je Sekunde über ") + dauerText(g.MindestRateZeitMs) + QStringLiteral(" an"));
                    return true;
                }
                rateStart = jetzt;
                rateBytes = gelesen;
            }
        }
        if (!zeitAbgelaufen())
            return false;
        const bool frist = jetzt - start >= fristMs;
        zeitUeberschritten = true;
        if (!frist)
            schreibProt(QStringLiteral("F:") + name + QStringLiteral(" Zeitüberschreitung"));
        if (status != 0) {
            // An answer that began and does not end in time is refused.
            weiseAb(frist ? QStringLiteral("sie kam nicht innerhalb von ") + dauerText(fristMs) + QStringLiteral(" vollständig an")
                          : QStringLiteral("der Server hat ") + dauerText(stilleMs) + QStringLiteral(" lang nichts gesendet"));
            return true;
        }
        // No answer at all: as with a server that cannot be reached.
        fehler = QStringLiteral("Zeitüberschreitung");
        if (frist)
            schreibProt(QStringLiteral("F:") + name + QStringLiteral(" Zeitüberschreitung"));
        beende();
        return true;
    }

    // What the end of the transfer says of the body: refused unless it is complete.
    void pruefeEnde()
    {
        if (!fertig || abgewiesen || gestoppt || abgebrochen || zeitUeberschritten || status == 0)
            return;
        if (ergebnis == CURLE_OK) {
            if (!chunked && laenge < 0)
                weiseAb(QStringLiteral("der Server hat ihre Länge nicht angegeben"));
            return;
        }
        if (ergebnis == CURLE_PARTIAL_FILE && laenge >= 0)
            weiseAb(QStringLiteral("sie ist kürzer als die angekündigten ") + groessenText(laenge));
        else if (chunked)
            weiseAb(QStringLiteral("ihre Stücke sind fehlerhaft oder brechen vor dem letzten ab"));
        else if (ergebnis == CURLE_BAD_CONTENT_ENCODING)
            weiseAb(QStringLiteral("ihre Kodierung ist fehlerhaft"));
        else
            weiseAb(QStringLiteral("die Übertragung brach vor ihrem Ende ab"));
    }
};

QString abweisungsMeldung(const QString& url, const QString& grund)
{
    return QStringLiteral("Die Antwort des Servers auf ") + adresseFuerProtokoll(url) +
           QStringLiteral(" wurde abgewiesen: ") + grund + QLatin1Char('.');
}

void meldeAbweisungEinmal(const Abweisung& a)
{
    if (!a.liegtVor() || state().AbweisungGemeldet)
        return;
    state().AbweisungGemeldet = true;
    msgboxOhneSplash(a.meldung);
}

UrlAbruf::UrlAbruf(const QString& url, int32_t zugangsart, const QString& agent, const QString& name, AbrufArt art)
    : z_(std::make_unique<AbrufZustand>())
{
    curlEinmal();
    AbrufZustand& z = *z_;
    const core::Netzgrenzen& g = core::netzgrenzen();
    z.url = url;
    z.name = name;
    z.agent = agent.toUtf8();
    z.zugangsart = zugangsart;
    z.art = art;
    z.maxBytes = art == AbrufArt::Liste ? g.MaxListeBytes : g.MaxDownloadBytes;
    z.fristMs = art == AbrufArt::Liste ? g.FristListeMs : g.FristDownloadMs;
    z.stilleMs = g.StilleMs;
    z.start = z.letzteRegung = platform::tickCount();
    // A request without an answer must not report the status of the one before.
    letzterStatusWert = 0;
    // A list request of the start-up's group waits at most what the group has left, and after
    // a STOP of the group or with its time used up it is not tried.
    if ((z.gruppe = art == AbrufArt::Liste ? state().abrufGruppe : nullptr)) {
        z.fristMs = std::min<int64_t>(z.fristMs, z.gruppe->restMs());
        if (const QString warum = z.gruppe->warumNicht(); !warum.isEmpty()) {
            z.gestoppt = z.gruppe->gestoppt();
            z.zeitUeberschritten = !z.gestoppt;
            z.fehler = z.gestoppt ? QStringLiteral("mit STOP abgebrochen") : QStringLiteral("Zeitüberschreitung");
            schreibProt(QStringLiteral("F:") + name + QStringLiteral(" nicht versucht: ") + warum);
            z.fertig = true;
            return;
        }
    }
    // Waiting for the server is long work: input held off, STOP ends it.
    z.lauf.emplace(QStringLiteral("Laden vom Datenserver"));
    z.multi = curl_multi_init();
    if (!z.multi || !z.starte()) {
        z.fehler = QStringLiteral("keine Verbindung");
        z.fertig = true;
    }
}

UrlAbruf::~UrlAbruf()
{
    if (z_->gruppe)
        z_->gruppe->nimmAuf(platform::tickCount() - z_->start, z_->gestoppt);
    z_->gibFrei();
    if (z_->multi)
        curl_multi_cleanup(z_->multi);
}

int UrlAbruf::status() const { return z_->status; }
qint64 UrlAbruf::inhaltsLaenge() const { return z_->laenge; }
qint64 UrlAbruf::gelesen() const { return z_->gelesen; }
QString UrlAbruf::fehlerText() const { return z_->fehler; }
bool UrlAbruf::abgewiesen() const { return z_->abgewiesen; }
QString UrlAbruf::abweisungsGrund() const { return z_->grund; }
bool UrlAbruf::gestoppt() const { return z_->gestoppt; }
bool UrlAbruf::abgebrochen() const { return z_->abgebrochen; }

bool UrlAbruf::warte(const std::function<bool()>& bis)
{
    AbrufZustand& z = *z_;
    const auto schritt = [&] {
        z.treibe();
        if (!z.fertig && !z.lauf->weiter())
            z.stoppe();
        z.pruefeZeit();
    };
    schritt();
    if (bis() || z.fertig)
        return bis();
    // Drives the transfer every millisecond; the window's events run in between.
    QEventLoop loop;
    QTimer takt;
    takt.setInterval(1);
    QObject::connect(&takt, &QTimer::timeout, &loop, [&] {
        schritt();
        if (bis() || z.fertig)
            loop.quit();
    });
    takt.start();
    loop.exec();
    return bis();
}

bool UrlAbruf::offen()
{
    AbrufZustand& z = *z_;
    warte([&z] { return z.status != 0; });
    if (z.abgewiesen || z.gestoppt)
        return false;
    if (z.status == 0) {
        if (z.fehler.isEmpty())
            z.fehler = QString::fromUtf8(z.fehlerPuffer[0] ? z.fehlerPuffer : curl_easy_strerror(z.ergebnis));
        return false;
    }
    if (erfolgreich()) {
        // What the head already shows is refused before a byte of the body is taken.
        const QString typ = QString::fromLatin1(z.typ);
        if (z.laenge > z.maxBytes)
            z.weiseAb(zuGrossText(z.maxBytes));
        else if (z.art == AbrufArt::Liste && !passtZuListe(typ))
            z.weiseAb(QStringLiteral("ihr Inhaltstyp „") + typ + QStringLiteral("“ passt nicht zu einer Textliste"));
    }
    return !z.abgewiesen;
}

bool UrlAbruf::liesKoerper(const std::function<bool(const QByteArray&)>& nimm)
{
    AbrufZustand& z = *z_;
    if (z.abgewiesen || z.gestoppt || z.status == 0)
        return false;
    z.nimm = nimm;
    // What arrived with the head.
    if (z.gibWeiter(z.fertig))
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
           z.ergebnis == CURLE_OK && (z.chunked || z.laenge >= 0) && z.vorrat.isEmpty();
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
    if (a.abgewiesen()) {
        w.grund = a.abweisungsGrund();
        w.meldung = abweisungsMeldung(url, w.grund);
    }
    return w;
}

// The one reader of a list or page: the body of a complete 2xx answer, else nothing.
std::optional<QByteArray> holeText(const QString& url, int32_t zugangsart, const QString& agent, const QString& name,
                                   Abweisung* abweisung, QString* fehler = nullptr)
{
    std::optional<QByteArray> body;
    UrlAbruf a(url, zugangsart, agent, name, AbrufArt::Liste);
    if (a.offen() && a.erfolgreich()) {
        QByteArray b;
        if (a.liesKoerper([&b](const QByteArray& stueck) {
                b += stueck;
                return true;
            }))
            body = std::move(b);
    }
    if (abweisung)
        *abweisung = abweisungVon(a, url);
    if (fehler && a.status() == 0 && !a.abgewiesen() && !a.gestoppt())
        *fehler = a.fehlerText();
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
                        const std::function<bool(qint64, qint64, qint64)>& nachStueck)
{
    DateiLadung ergebnis;
    UrlAbruf a(url, zugangsart, AgentInet, name, AbrufArt::Download);
    const auto ende = [&] {
        ergebnis.abweisung = abweisungVon(a, url);
        ergebnis.abgebrochen = ergebnis.abgebrochen || a.gestoppt() || a.abgebrochen();
        if (ergebnis.fehler.isEmpty())
            ergebnis.fehler = a.abgewiesen() ? a.abweisungsGrund()
                              : a.status() != 0 && !a.erfolgreich()
                                  ? QStringLiteral("der Server antwortete mit dem Status ") + QString::number(a.status())
                                  : a.fehlerText();
        return ergebnis;
    };
    if (!a.offen() || !a.erfolgreich())
        return ende();
    const QString ziel = platform::resolvePath(pfad);
    QSaveFile datei(ziel);
    datei.setDirectWriteFallback(false);
    if (!datei.open(QIODevice::WriteOnly)) {
        ergebnis.fehler = datei.errorString();
        schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + datei.errorString());
        return ende();
    }
    qint64 bisher = 0;
    bool schreibFehler = false;
    const bool ganz = a.liesKoerper([&](const QByteArray& b) {
        if (datei.write(b) != b.size()) {
            schreibFehler = true;
            return false;
        }
        bisher += b.size();
        return !nachStueck || nachStueck(bisher, a.inhaltsLaenge(), b.size());
    });
    if (schreibFehler) {
        ergebnis.fehler = datei.errorString();
        schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + datei.errorString());
        datei.cancelWriting();
        return ende();
    }
    if (!ganz) {
        datei.cancelWriting();
        return ende();
    }
    // Nothing replaces something, unless the server said so.
    if (bisher == 0 && !a.leerAngekuendigt() && QFileInfo(ziel).size() > 0) {
        datei.cancelWriting();
        const QString grund = QStringLiteral("sie ist leer, ohne dass der Server eine Länge von 0 angegeben hat");
        schreibProt(QStringLiteral("F:") + name + QStringLiteral(" abgewiesen: ") + grund);
        ergebnis.abweisung.grund = ergebnis.fehler = grund;
        ergebnis.abweisung.meldung = abweisungsMeldung(url, grund);
        return ergebnis;
    }
    if (!datei.commit()) {
        ergebnis.fehler = datei.errorString();
        schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + datei.errorString());
        return ende();
    }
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
    if (!url.left(7).toUpper().startsWith(QLatin1String("HTTP://")) &&
        !url.left(8).toUpper().startsWith(QLatin1String("HTTPS://")))
        url = QStringLiteral("http://") + url;
    setzeSanduhr();
    QString fehler;
    const std::optional<QByteArray> body = holeText(url, ZugangDirekt, AgentHtml, QStringLiteral("get_html"), abweisung, &fehler);
    if (!fehler.isEmpty() && fehler != QStringLiteral("Zeitüberschreitung"))
        prot(QStringLiteral("F:get_html ") + fehler);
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
