#include "SMTP.h"
#include "CurlFehler.h"
#include "CurlTreiber.h"
#include "platform/Dateitor.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <curl/curl.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace net {

namespace {

// Header lines may not carry a line break of their own: it would start a header of the
// caller's choosing. The subject's become blanks; addresses with one are refused before.
QString eineZeile(QString t)
{
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QChar(0), QLatin1Char(' '));
    return t;
}

bool druckbaresAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

// A name that goes into quotes as it stands: printable ASCII without quote and backslash.
bool schlichterName(const QString& name)
{
    return druckbaresAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\'));
}

constexpr qsizetype kZeileZiel = 78;     // where a folded header goes on to the next line
constexpr qsizetype kZeileHoechst = 998; // the most a header line may hold

bool folgebyte(char b) { return (static_cast<unsigned char>(b) & 0xC0) == 0x80; }

// The UTF-8 text's characters, each with its bytes.
QList<QByteArray> zeichen(const QByteArray& utf8)
{
    QList<QByteArray> z;
    for (qsizetype i = 0; i < utf8.size();) {
        qsizetype ende = i + 1;
        while (ende < utf8.size() && folgebyte(utf8[ende]))
            ++ende;
        z.append(utf8.mid(i, ende - i));
        i = ende;
    }
    return z;
}

// RFC 2047 words of whole characters, each at most 75 characters long (45 bytes in base64).
QList<QByteArray> kodierteWoerter(const QString& text)
{
    QList<QByteArray> woerter;
    QByteArray stueck;
    const auto fertig = [&] {
        if (!stueck.isEmpty())
            woerter.append("=?UTF-8?B?" + stueck.toBase64() + "?=");
        stueck.clear();
    };
    for (const QByteArray& z : zeichen(text.toUtf8())) {
        if (stueck.size() + z.size() > 45)
            fertig();
        stueck += z;
    }
    fertig();
    if (woerter.isEmpty())
        woerter.append(QByteArray("=?UTF-8?B?") + "?=");
    return woerter;
}

// The header's lines: the pieces after the name joined by blanks, a piece going to a line of
// its own (a continuation) once the line would pass kZeileZiel.
QList<QByteArray> falte(const QByteArray& anfang, const QList<QByteArray>& teile)
{
    QList<QByteArray> zeilen;
    QByteArray zeile = anfang;
    bool erstes = true;
    for (const QByteArray& t : teile) {
        if (!erstes && zeile.size() + 1 + t.size() > kZeileZiel) {
            zeilen.append(zeile);
            zeile.clear();
        }
        zeile += ' ' + t;
        erstes = false;
    }
    zeilen.append(zeile);
    return zeilen;
}

// One byte of a RFC 2231 value: as it stands when it is an attribute character, else %XX.
QByteArray prozent(const QByteArray& bytes)
{
    static const QByteArray frei = "!#$&+-.^_`|~";
    QByteArray aus;
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || frei.contains(b))
            aus += b;
        else
            aus += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
    }
    return aus;
}

// ---- the transfer ----

// The server's replies as curl passes them on, for the reason of a failure: the last reply of
// 4xx or 5xx that no good reply followed (the QUIT after a failure does not count), and the
// command it answered. Only the first word of a command is kept: an AUTH line carries the
// account.
struct Antworten {
    QByteArray befehl;
    QByteArray laufend;       // the lines of a reply of several lines so far
    QByteArray letzteZeile;   // the last line the server sent
    QByteArray fehler;
    QByteArray fehlerBefehl;
    bool gehoert = false;     // the server sent anything at all
    bool unverstanden = false; // the last line was no reply (no code of three digits)
    int letzterCode = 0;       // the code of the last whole reply

    // The first lines of a reply of several lines came, its last has not.
    bool imGange() const { return !laufend.isEmpty(); }

    void aus(const char* d, size_t n)
    {
        QByteArray wort = QByteArray(d, static_cast<qsizetype>(std::min<size_t>(n, 16))).toUpper();
        const qsizetype ende = wort.indexOf(' ') >= 0 ? wort.indexOf(' ') : wort.indexOf('\r');
        if (ende >= 0)
            wort.truncate(ende);
        static const QList<QByteArray> befehle = {"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL",
                                                  "RCPT", "DATA", "QUIT", "RSET", "NOOP"};
        if (befehle.contains(wort))
            befehl = wort;
    }

    void ein(const char* d, size_t n)
    {
        for (QByteArray zeile : QByteArray(d, static_cast<qsizetype>(n)).split('\n')) {
            while (zeile.endsWith('\r'))
                zeile.chop(1);
            if (zeile.isEmpty())
                continue;
            gehoert = true;
            letzteZeile = zeile.left(512);
            if (laufend.size() < 1024)
                laufend += (laufend.isEmpty() ? "" : " ") + zeile.left(512);
            bool zahl = zeile.size() == 3 || (zeile.size() >= 4 && (zeile[3] == ' ' || zeile[3] == '-'));
            for (qsizetype i = 0; i < 3 && zahl; ++i)
                zahl = i < zeile.size() && zeile[i] >= '0' && zeile[i] <= '9';
            unverstanden = !zahl;
            if (zahl && zeile.size() >= 4 && zeile[3] == '-')
                continue;
            const int code = zeile.left(3).toInt();
            if (zahl)
                letzterCode = code;
            if (zahl && code >= 400) {
                fehler = laufend;
                fehlerBefehl = befehl;
            } else if (zahl && befehl != "QUIT") {
                fehler.clear();
            }
            laufend.clear();
        }
    }
};

// One transfer: the caller's thread sets it up, a thread of its own drives curl (CurlTreiber)
// until the mail is handed over, failed, stopped or fell silent.
struct Versand {
    CURL* easy = nullptr;
    curl_slist* empfaenger = nullptr;
    curl_slist* kopf = nullptr;
    curl_mime* mime = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<int64_t> gesendet{0};
    std::atomic<int64_t> gesamt{0};
    CURLcode ergebnis = CURLE_OK;
    Antworten antworten;   // written by the transfer's thread, read after it ended
    // The limit on the program's clock: stilleMs after the last whole reply of the server, the
    // last command sent or the last bytes of the mail taken by the line, without the next of
    // them, ends it (a reply that trickles in, a byte or a line at a time, does not count until
    // it is whole).
    int64_t stilleMs = 60000;
    std::atomic<int64_t> letzteRegung{0};
    std::atomic<bool> still{false};
    // Bytes came from the server since the last sign of life (a line under way, the first lines
    // of a reply): a limit that passes now ends no silence. On the transfer's thread.
    bool etwasKam = false;
    // The share sent in whole percent (-1 while the size is unknown), on the transfer's thread;
    // each change is handed to the caller's thread through anteilGeaendert.
    int anteil = -2;
    std::function<void()> anteilGeaendert;
    // The driver while the transfer runs, for a STOP from the caller's thread.
    std::mutex treiberSperre;
    CurlTreiber* treiber = nullptr;

    ~Versand()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(empfaenger);
        curl_slist_free_all(kopf);
        curl_mime_free(mime);
    }

    // From any thread: the transfer's thread wakes and ends.
    void stoppe()
    {
        stop = true;
        std::lock_guard<std::mutex> g(treiberSperre);
        if (treiber)
            treiber->wecke();
    }

    // A sign of life that comes after the limit has passed comes too late: the silence lasted.
    void regung()
    {
        if (!stilleAbgelaufen()) {
            letzteRegung = platform::tickCount();
            etwasKam = false;
        }
    }
    // True once the connection has been silent for the limit (noted once for the reason).
    bool stilleAbgelaufen()
    {
        if (!still && platform::tickCount() - letzteRegung >= stilleMs)
            still = true;
        return still;
    }

    // On the transfer's thread. A transfer taken out before it ended closes its connection
    // without waiting for the server's goodbye.
    void fahre()
    {
        letzteRegung = platform::tickCount();
        CurlTreiber t;
        // STOP reaches the driver while it lives.
        struct Angemeldet {
            Versand& v;
            Angemeldet(Versand& versand, CurlTreiber& t) : v(versand)
            {
                std::lock_guard<std::mutex> g(v.treiberSperre);
                v.treiber = &t;
            }
            ~Angemeldet()
            {
                std::lock_guard<std::mutex> g(v.treiberSperre);
                v.treiber = nullptr;
            }
        } angemeldet(*this, t);
        bool fertig = false;
        t.beimLesen = [this] {
            if (!stilleAbgelaufen())
                etwasKam = true;
        };
        t.beiEnde = [&](CURL*, int rc) {
            ergebnis = static_cast<CURLcode>(rc);
            fertig = true;
        };
        if (!t.multi() || curl_multi_add_handle(t.multi(), easy) != CURLM_OK) {
            ergebnis = CURLE_FAILED_INIT;
            return;
        }
        // Wakes for curl's events, the silence limit and STOP only.
        t.laufe([&] { return fertig || stop || still; }, [&] { stilleAbgelaufen(); },
                [&] { return letzteRegung + stilleMs; });
        if (still)
            ergebnis = CURLE_OPERATION_TIMEDOUT;
        else if (!fertig || (stop && ergebnis == CURLE_ABORTED_BY_CALLBACK))
            ergebnis = CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(t.multi(), easy);
    }
};

int mitschreiben(CURL*, curl_infotype art, char* d, size_t n, void* p)
{
    auto* v = static_cast<Versand*>(p);
    // A line read after the limit has passed came too late: the send has failed on the wait,
    // and a server that answered only then did not answer in time.
    if (v->stilleAbgelaufen())
        return 0;
    // A whole reply, a command sent or bytes of the mail handed to the line: the wait for the
    // next begins. The first lines of a reply of several lines ("250-…"), bytes of a line under
    // way, the encryption's own records and curl's notes are none: the limit is the wait for
    // each reply, and a reply still coming when it passes has not come in time.
    if (art == CURLINFO_HEADER_IN) {
        v->antworten.ein(d, n);
        if (!v->antworten.imGange())
            v->regung();
    } else if (art == CURLINFO_HEADER_OUT) {
        v->antworten.aus(d, n);
        v->regung();
    } else if (art == CURLINFO_DATA_OUT) {
        v->regung();
    }
    return 0;
}

// Also called where curl waits inside one step (the reply to the final dot, the goodbye): STOP
// and the silence limit end it there too, each once.
int fortschritt(void* p, curl_off_t, curl_off_t, curl_off_t gesamt, curl_off_t gesendet)
{
    auto* v = static_cast<Versand*>(p);
    if (gesendet != v->gesendet)
        v->regung();
    v->gesendet = gesendet;
    v->gesamt = gesamt;
    const int anteil = gesamt > 0 ? static_cast<int>(std::clamp<curl_off_t>(gesendet * 100 / gesamt, 0, 100)) : -1;
    if (anteil != v->anteil) {
        v->anteil = anteil;
        if (v->anteilGeaendert)
            v->anteilGeaendert();
    }
    return v->stop || v->stilleAbgelaufen() ? 1 : 0;
}

// The server's own words as the message shows them: one line, no control characters, not
// endless.
QString serverText(const QByteArray& antwort)
{
    QString t = QString::fromUtf8(antwort);
    for (QChar& c : t)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
    t = t.simplified();
    if (t.size() > 300)
        t = t.left(300) + QStringLiteral(" …");
    return t;
}

// What the server refused, by the command its refusal answered.
QString abgelehnt(const QByteArray& befehl)
{
    if (befehl.isEmpty())
        return QStringLiteral("Der Mailserver nimmt keine Verbindung an");
    if (befehl == "EHLO" || befehl == "HELO")
        return QStringLiteral("Der Mailserver hat die Verbindung abgelehnt");
    if (befehl == "STARTTLS")
        return QStringLiteral("Der Mailserver hat die Verschlüsselung abgelehnt");
    if (befehl == "AUTH")
        return QStringLiteral("Der Mailserver hat die Anmeldung abgelehnt");
    if (befehl == "MAIL")
        return QStringLiteral("Der Mailserver hat den Absender abgelehnt");
    if (befehl == "RCPT")
        return QStringLiteral("Der Mailserver hat einen Empfänger abgelehnt");
    if (befehl == "DATA")
        return QStringLiteral("Der Mailserver hat die E-Mail abgelehnt");
    return QStringLiteral("Der Mailserver hat die E-Mail nicht angenommen");
}

// curl's failures in German, from the table the data server's requests share, as a sentence.
QString curlGrund(CURLcode rc)
{
    QString t = curlFehlerText(rc, CurlGegenueber::Mailserver);
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

QString grundFuer(CURLcode rc, const Antworten& a, int sekunden, bool nachDemPunkt, bool etwasKam)
{
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        return QStringLiteral("Das Senden wurde mit STOP abgebrochen.");
    if (!a.fehler.isEmpty())
        return abgelehnt(a.fehlerBefehl) + QStringLiteral(": ") + serverText(a.fehler);
    // curl waits on after a line that is no reply, until the time is up.
    if (a.unverstanden)
        return curlGrund(CURLE_WEIRD_SERVER_REPLY) + QStringLiteral(": ") + serverText(a.letzteZeile);
    if (rc == CURLE_OPERATION_TIMEDOUT) {
        if (nachDemPunkt)
            return QStringLiteral("Der Mailserver hat das Ende der E-Mail nicht innerhalb von %1 s bestätigt "
                                  "(Zeitüberschreitung). Er hat sie vielleicht doch angenommen: ein neuer Versuch "
                                  "kann sie ein zweites Mal senden.")
                .arg(sekunden);
        // Silence only when nothing came: a server never heard, or one whose reply was still
        // coming, did not answer in time.
        return a.gehoert && !a.imGange() && !etwasKam
                   ? QStringLiteral("Zwischen Programm und Mailserver ging %1 s lang nichts hin und her "
                                    "(Zeitüberschreitung).")
                         .arg(sekunden)
                   : QStringLiteral("Der Mailserver hat nicht innerhalb von %1 s geantwortet (Zeitüberschreitung).")
                         .arg(sekunden);
    }
    if (rc == CURLE_WEIRD_SERVER_REPLY && !a.letzteZeile.isEmpty())
        return curlGrund(rc) + QStringLiteral(": ") + serverText(a.letzteZeile);
    return curlGrund(rc) + QLatin1Char('.');
}

} // namespace

bool hatZeilenumbruch(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

bool istSchlichteAdresse(const QString& adresse)
{
    for (QChar c : adresse)
        if (c.unicode() <= 32 || c.unicode() > 126)
            return false;
    return true;
}

QString adressteil(const QString& feld)
{
    const qsizetype auf = feld.lastIndexOf(QLatin1Char('<'));
    const qsizetype zu = feld.lastIndexOf(QLatin1Char('>'));
    if (auf >= 0 && zu > auf)
        return feld.mid(auf + 1, zu - auf - 1).trimmed();
    return feld.trimmed();
}

QString feldMitZeilenumbruch(const SMTP& mail)
{
    const std::pair<const char*, const QString*> felder[] = {
        {"Absender", &mail.mailfrom}, {"An", &mail.sendto}, {"Kopie", &mail.cc}};
    for (const auto& [name, text] : felder)
        if (hatZeilenumbruch(*text))
            return QString::fromLatin1(name);
    for (const QString& a : mail.Attachments)
        if (hatZeilenumbruch(QFileInfo(a).fileName()))
            return QStringLiteral("Anhang");
    return QString();
}

QList<QByteArray> textKopf(const QByteArray& name, const QString& text)
{
    const QString t = eineZeile(text);
    const QByteArray anfang = name + ':';
    if (druckbaresAscii(t) && anfang.size() + 1 + t.size() <= kZeileHoechst)
        return {anfang + ' ' + t.toLatin1()};
    return falte(anfang, kodierteWoerter(t));
}

QList<QByteArray> adressKopf(const QByteArray& name, const QString& feld)
{
    const QString f = eineZeile(feld).trimmed();
    const QByteArray anfang = name + ':';
    const qsizetype auf = f.lastIndexOf(QLatin1Char('<'));
    const qsizetype zu = f.lastIndexOf(QLatin1Char('>'));
    if (auf < 0 || zu < auf)
        return {anfang + ' ' + f.toLatin1()};
    const QByteArray adresse = '<' + adressteil(f).toLatin1() + '>';
    QString anzeige = f.left(auf).trimmed();
    if (anzeige.size() >= 2 && anzeige.startsWith(QLatin1Char('"')) && anzeige.endsWith(QLatin1Char('"'))) {
        anzeige = anzeige.mid(1, anzeige.size() - 2);
        anzeige.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        anzeige.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    }
    if (anzeige.isEmpty())
        return {anfang + ' ' + adresse};
    QList<QByteArray> teile;
    if (druckbaresAscii(anzeige) && anfang.size() + anzeige.size() + adresse.size() + 8 <= kZeileHoechst) {
        // A name with a special character goes in quotes, its quotes and backslashes escaped.
        static const QString besondere = QStringLiteral("()<>[]:;@\\,.\"");
        bool schlicht = true;
        for (QChar c : anzeige)
            if (besondere.contains(c))
                schlicht = false;
        QByteArray n = anzeige.toLatin1();
        if (!schlicht)
            n = '"' + n.replace('\\', "\\\\").replace('"', "\\\"") + '"';
        teile.append(n);
    } else {
        teile = kodierteWoerter(anzeige);
    }
    teile.append(adresse);
    return falte(anfang, teile);
}

QList<QByteArray> anhangKopf(const QString& dateiname)
{
    const QByteArray anfang = "Content-Disposition: attachment;";
    if (schlichterName(dateiname) && anfang.size() + 12 + dateiname.size() <= kZeileHoechst)
        return {anfang + " filename=\"" + dateiname.toLatin1() + '"'};
    // For older readers the name as encoded words in quotes; for the others as RFC 2231.
    QList<QByteArray> teile = kodierteWoerter(dateiname);
    teile.first().prepend("filename=\"");
    teile.last().append("\";");
    const QList<QByteArray> z = zeichen(dateiname.toUtf8());
    QByteArray ganz;
    for (const QByteArray& c : z)
        ganz += prozent(c);
    if (1 + 17 + ganz.size() <= kZeileZiel) {
        teile.append("filename*=UTF-8''" + ganz);
        return falte(anfang, teile);
    }
    // Numbered sections of whole characters, each on a line of its own.
    QList<QByteArray> abschnitte;
    QByteArray stueck;
    for (const QByteArray& c : z) {
        const QByteArray p = prozent(c);
        if (!stueck.isEmpty() && stueck.size() + p.size() > 60) {
            abschnitte.append(stueck);
            stueck.clear();
        }
        stueck += p;
    }
    abschnitte.append(stueck);
    for (qsizetype i = 0; i < abschnitte.size(); ++i)
        teile.append("filename*" + QByteArray::number(i) + "*=" + (i == 0 ? "UTF-8''" : "") + abschnitte[i] +
                     (i + 1 < abschnitte.size() ? ";" : ""));
    return falte(anfang, teile);
}

void SMTP::stoppe()
{
    if (stoppen_)
        stoppen_();
}

bool SMTP::Send()
{
    curlBereit();
    fehlerNummer_ = 0;
    fehlerText_.clear();
    const auto fehler = [&](int code, const QString& text) {
        fehlerNummer_ = static_cast<int16_t>(code);
        fehlerText_ = text;
        if (Error)
            Error(fehlerNummer_, fehlerText_);
        return false;
    };
    // Checked before anything goes out: a line break would be a command or header of its own.
    if (const QString feld = feldMitZeilenumbruch(*this); !feld.isEmpty())
        return fehler(CURLE_BAD_FUNCTION_ARGUMENT,
                      QStringLiteral("Zeilenumbruch oder Nullzeichen im Feld „") + feld + QStringLiteral("“"));
    // An address goes into the envelope and the header as it stands: only plain ASCII may (an
    // encoded address is no address), and the envelope takes at most 254 characters.
    const std::pair<const char*, const QString*> adressen[] = {
        {"Absender", &mailfrom}, {"An", &sendto}, {"Kopie", &cc}};
    for (const auto& [name, text] : adressen) {
        const QString a = adressteil(*text);
        if (!istSchlichteAdresse(a))
            return fehler(CURLE_BAD_FUNCTION_ARGUMENT, QStringLiteral("Adresse mit Zeichen außerhalb von ASCII im Feld „") +
                                                           QString::fromLatin1(name) + QStringLiteral("“"));
        if (a.size() > 254)
            return fehler(CURLE_BAD_FUNCTION_ARGUMENT,
                          QStringLiteral("Adresse zu lang im Feld „") + QString::fromLatin1(name) + QStringLiteral("“"));
    }

    // curl takes a reply that is no SMTP for an unsupported protocol: the address's own scheme
    // is checked here, so that result always means the reply.
    const QString schema = QUrl(server.trimmed()).scheme().toLower();
    if (schema != QLatin1String("smtp") && schema != QLatin1String("smtps"))
        return fehler(CURLE_UNSUPPORTED_PROTOCOL,
                      QStringLiteral("Die Adresse des Mailservers beginnt nicht mit smtp:// oder smtps://."));

    Versand v;
    v.easy = curl_easy_init();
    if (!v.easy)
        return fehler(CURLE_FAILED_INIT, QStringLiteral("Die Mail-Bibliothek konnte nicht gestartet werden."));
    CURL* c = v.easy;

    const QByteArray url = server.trimmed().toUtf8();
    const QByteArray user = username.toUtf8();
    const QByteArray pass = password.toUtf8();
    const QByteArray von = adressteil(mailfrom).toLatin1();
    int empfaengerZahl = 0;
    for (const QString& a : {sendto, cc}) {
        if (a.trimmed().isEmpty())
            continue;
        v.empfaenger = curl_slist_append(v.empfaenger, QByteArray('<' + adressteil(a).toLatin1() + '>').constData());
        ++empfaengerZahl;
    }
    if (empfaengerZahl == 0)
        return fehler(CURLE_SEND_ERROR, QStringLiteral("Kein Empfänger angegeben"));

    QList<QByteArray> kopfzeilen = {"Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()};
    kopfzeilen += adressKopf("From", mailfrom);
    kopfzeilen += adressKopf("To", sendto);
    if (!cc.trimmed().isEmpty())
        kopfzeilen += adressKopf("Cc", cc);
    kopfzeilen += textKopf("Subject", messagesubject);
    kopfzeilen.append("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@tegrion>");
    for (const QByteArray& z : std::as_const(kopfzeilen))
        v.kopf = curl_slist_append(v.kopf, z.constData());

    v.mime = curl_mime_init(c);
    curl_mimepart* teil = curl_mime_addpart(v.mime);
    const QByteArray textBytes = messagetext.toUtf8();
    curl_mime_data(teil, textBytes.constData(), static_cast<size_t>(textBytes.size()));
    curl_mime_type(teil, "text/plain; charset=UTF-8");
    curl_mime_encoder(teil, "quoted-printable");
    for (const QString& anhang : std::as_const(Attachments)) {
        const QString pfad = platform::resolvePath(anhang);
        // The attachment leaves the machine: read through the platform's checked read (a link
        // another user planted in a shared folder is not followed, a pipe does not hold the
        // send), and handed to curl as bytes, so the file is not opened again by its path.
        QByteArray inhalt;
        if (QString grund; !platform::liesDateiGeprueft(anhang, inhalt, &grund))
            return fehler(CURLE_READ_ERROR, QStringLiteral("Anhang nicht lesbar: ") + anhang + QStringLiteral(" (") + grund +
                                                QLatin1Char(')'));
        teil = curl_mime_addpart(v.mime);
        if (curl_mime_data(teil, inhalt.constData(), static_cast<size_t>(inhalt.size())) != CURLE_OK)
            return fehler(CURLE_OUT_OF_MEMORY, QStringLiteral("Kein Speicher für den Anhang: ") + anhang);
        // The disposition is written here, encoded and folded; curl would put the name in
        // quotes as it is.
        curl_mime_filename(teil, nullptr);
        curl_slist* teilKopf = nullptr;
        for (const QByteArray& z : anhangKopf(QFileInfo(pfad).fileName()))
            teilKopf = curl_slist_append(teilKopf, z.constData());
        curl_mime_headers(teil, teilKopf, 1);
        curl_mime_type(teil, "application/octet-stream");
        curl_mime_encoder(teil, "base64");
    }

    const long sekunden = zeitlimitSekunden > 0 ? zeitlimitSekunden : 60;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Credentials only over TLS: STARTTLS is required on smtp:// unless plain is allowed.
    curl_easy_setopt(c, CURLOPT_USE_SSL, klartextErlaubt ? static_cast<long>(CURLUSESSL_TRY) : static_cast<long>(CURLUSESSL_ALL));
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, QByteArray('<' + von + '>').constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, v.empfaenger);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, v.kopf);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, v.mime);
    // The account's time is the wait for each reply (Versand), not for the whole send: a large
    // roof over a slow line goes out as long as it moves. curl's own waits are longer, so that
    // this limit ends a wait once, with its reason: a reply 10 s more, the connection with its
    // greeting, encryption and sign-in (fewer than ten replies) ten times the limit.
    v.stilleMs = int64_t(sekunden) * 1000;
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, sekunden * 10);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, sekunden + 10);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    // The server's replies, for the reason of a failure.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, mitschreiben);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &v);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, fortschritt);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &v);

    {
        // The caller's thread runs its events until the transfer's thread is done; it hears of
        // the share sent when it changes, and stoppe() hands on STOP.
        QEventLoop schleife;
        std::atomic<bool> fertig{false};
        std::atomic<bool> anteilGemeldet{false};
        v.anteilGeaendert = [&] {
            // One call waits at a time; it reads the latest figures.
            if (anteilGemeldet.exchange(true))
                return;
            QMetaObject::invokeMethod(
                &schleife,
                [&] {
                    anteilGemeldet = false;
                    if (Fortschritt && !v.stop && !Fortschritt(v.gesendet, v.gesamt))
                        v.stoppe();
                },
                Qt::QueuedConnection);
        };
        stoppen_ = [&v] { v.stoppe(); };
        std::unique_ptr<QThread> faden(QThread::create([&] {
            v.fahre();
            fertig = true;
            QMetaObject::invokeMethod(&schleife, [&schleife] { schleife.quit(); }, Qt::QueuedConnection);
        }));
        // Whatever ends this block, the transfer ends first: it works on what the block holds.
        struct Warte {
            QThread& t;
            Versand& v;
            ~Warte()
            {
                v.stoppe();
                t.wait();
            }
        } warte{*faden, v};
        faden->start();
        if (!fertig)
            schleife.exec();
    }
    stoppen_ = nullptr;
    v.anteilGeaendert = nullptr;

    const CURLcode rc = v.ergebnis;
    const bool verbunden = v.antworten.gehoert;
    if (verbunden && Connected)
        Connected();
    if (rc == CURLE_OK) {
        if (SendSuccesful)
            SendSuccesful();
        if (Closed)
            Closed();
        return true;
    }
    if (verbunden && Closed)
        Closed();
    // The server had said "go ahead" to the body and said nothing more: the silence came while
    // the body or its final dot waited for its reply, and the server may have the mail.
    const bool nachDemPunkt = v.antworten.letzterCode == 354;
    return fehler(rc, grundFuer(rc, v.antworten, static_cast<int>(sekunden), nachDemPunkt, v.etwasKam));
}

} // namespace net
