#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace net {

// Access types: 0 the system's proxy settings, 1 a direct connection.
constexpr int32_t ZugangSystem = 0;
constexpr int32_t ZugangDirekt = 1;

// Agent texts the server sees.
inline const QString AgentInet = QStringLiteral("Ziblo:INET");
inline const QString AgentHtml = QStringLiteral("FTP Demo");

// The two kinds of request, each with its limits (core::netzgrenzen): a list or page is held
// in memory, must fit its size and time and have a content type a text can have; a download
// streams to its file, has a larger size and time of its own and a least rate.
enum class AbrufArt { Liste, Download };

struct AbrufZustand;

// The one rule of an address a request may go to (leseAnfrageziel, Anfrageziel.h): http:// or
// https:// and an address curl can read, checked before any name lookup or connection. Empty
// when it may be asked, else the reason, the same for every request (the start's lists, the
// pool, the update) and for the connectivity check.
QString adressFehler(const QString& url);

// One request, made through libcurl on the window's thread: each wait runs a local event loop
// that sleeps on curl's sockets (CurlTreiber), so the window repaints; meanwhile the request
// counts as long work (core::LangeArbeit): the user's input is held off and STOP ends it. Always
// fetched fresh from the server ("Cache-Control: no-cache"), nothing asked compressed. The
// status, length and type acted on are libcurl's own reading of the final answer (a proxy's
// reply to CONNECT and interim 1xx heads are never it); a head that two readers could read
// differently is refused (pruefeKopf). The rule of every request: at most the kind's bytes,
// counted as they arrive; its deadline, its silence time-out (only the body's bytes and the
// complete final head count as signs of life) and for a download its least rate, all counted
// from the request's start; at most the set number of redirects, each to http or https and
// never from https to http; for a list a content type that fits a text, for a download none of
// a web page (a type field naming one, or a body that begins like an HTML document) and, when
// one is expected, the length expected; and a body that is complete only when its end is proven
// (pruefeEnde). An address no request may go to (adressFehler) is refused before anything goes out,
// and curl is handed the one reading of the address (leseAnfrageziel). An answer that breaks the rule is refused:
// the transfer stops, the protocol gets "F:" + name + " abgewiesen: " + the reason and
// abweisungsGrund() says it in German. Any other failure writes one line "F:" + name + " " + its
// German reason (fehlerText()). The client tells the user nothing; its callers do. Time is the
// program's tick count (platform::tickCount), so tests drive it.
class UrlAbruf {
public:
    // erwarteteLaenge: the length the body must have (-1: any), checked against the head's length
    // and the bytes received before the body counts as complete.
    UrlAbruf(const QString& url, int32_t zugangsart, const QString& agent, const QString& name,
             AbrufArt art = AbrufArt::Liste, qint64 erwarteteLaenge = -1);
    ~UrlAbruf();
    UrlAbruf(const UrlAbruf&) = delete;
    UrlAbruf& operator=(const UrlAbruf&) = delete;

    // Waits for the answer at the end of its redirects, until its body begins or it ends (a body
    // that begins before the caller reads it waits, held by curl); false when no answer came
    // (no connection, time-out, STOP) or the head already breaks the rule (too large, wrong
    // content type, a redirect refused, a head two readers read differently).
    bool offen();
    // The HTTP status (0 without an answer) and Content-Length (-1 when not sent).
    int status() const;
    qint64 inhaltsLaenge() const;
    bool erfolgreich() const { return status() >= 200 && status() < 300; }
    // Reads the body to its end as it arrives, handing it to nimm in pieces of 2048 bytes (the
    // last one shorter); nimm returning false cancels the request (abgebrochen()). True when the
    // body is complete.
    bool liesKoerper(const std::function<bool(const QByteArray& stueck)>& nimm);
    // The answer has ended, complete, and nothing broke the rule.
    bool vollstaendig() const;
    // The body's bytes received so far.
    qint64 gelesen() const;
    // Asked whenever a wait wakes (a piece, curl's events, a limit, STOP or a cancel reported
    // through core::meldeAbbruch): true cancels the request (abgebrochen()).
    void abbrechenWenn(std::function<bool()> abbrechen);
    QString fehlerText() const;
    bool abgewiesen() const;
    QString abweisungsGrund() const;
    // STOP ended the request.
    bool gestoppt() const;
    // nimm cancelled it.
    bool abgebrochen() const;
    // The request went to a plain proxy, which answers in the server's place (not through a
    // tunnel made with CONNECT).
    bool ueberProxy() const;

private:
    bool warte(const std::function<bool()>& bis);
    std::unique_ptr<AbrufZustand> z_;
};

// The message of a refused answer: the address without access data (user info dropped, the
// product folder as "***") and the reason.
QString abweisungsMeldung(const QString& url, const QString& grund);

// Why a request brought nothing the caller may take, for the caller to tell the user.
struct Abweisung {
    QString grund;      // the reason in German; empty: nothing was refused
    // The reason of any failure in German (no connection, a status other than 2xx, a time-out,
    // STOP, a refusal: then grund); empty when the request brought what was asked.
    QString fehler;
    // abweisungsMeldung of the address and the reason; for an address no request may go to
    // (adressFehler), that no server was asked and why
    QString meldung;
    bool gestoppt = false;   // STOP ended it (nothing to tell: the user pressed it)
    bool adresseFalsch = false;   // no request may go to the address (adressFehler): nothing went out
    bool liegtVor() const { return !grund.isEmpty(); }
};

// Tells the user of a refused answer to a request the program made by itself (the lists, the
// version of the component list, the update page), or of an address such a request could not
// use: the first one in a program run as a message, the later ones only in the protocol, where
// every one already stands.
void meldeAbweisungEinmal(const Abweisung& a);

// The status of the last answer any of the routines below received (0 without an answer).
int letzterStatus();

// The body of a complete 2xx answer as text (Windows-1252); empty for any other answer, none,
// or a refused one (a list's limits; abweisung, when given, gets the reason). Writes "OpenURL:"
// + the address (access data dropped, folder masked) + " L:" + the length.
QString OpenURL(const QString& url, int32_t zugangsart, Abweisung* abweisung = nullptr);

// Downloads into a file: the bytes go to a temporary file beside it as they arrive (never the
// whole file in memory), which is synced and replaces the file only after a complete, non-empty
// 2xx answer within the download's limits (an empty body never replaces a file, whatever length
// the server names). Otherwise the old file stays, no file of the download is left, the result
// is empty and fehler says why. nachStueck (may be empty) is called after each piece with the bytes so
// far and the Content-Length; when it returns false the download is cancelled. erwarteteLaenge
// (-1: any) is the length the file must have: an answer that names another or brings another is
// refused before it replaces anything. abbrechen (may be empty) is asked whenever the wait wakes,
// also while the server sends nothing (core::meldeAbbruch wakes it): true cancels the download.
struct DateiLadung {
    bool geladen = false;
    // The reason of any failure in German (as Abweisung::fehler, and a file that could not be
    // written: "... kein Platz auf dem Datenträger"); empty when the file was replaced.
    QString fehler;
    bool abgebrochen = false;   // nachStueck or STOP ended it
    Abweisung abweisung;        // the answer broke the rule
    qint64 laenge = 0;
    bool abgewiesen() const { return abweisung.liegtVor(); }
};
DateiLadung ladeInDatei(const QString& url, const QString& pfad, int32_t zugangsart, const QString& name,
                        const std::function<bool(qint64 bisher, qint64 gesamt, qint64 stueck)>& nachStueck = {},
                        qint64 erwarteteLaenge = -1, const std::function<bool()>& abbrechen = {});
// The file's length as decimal text when it was replaced, else the empty text.
QString OpenURLSaveFile(const QString& url, const QString& pfad, int32_t zugangsart, Abweisung* abweisung = nullptr);

// Fetches directly, with the hourglass; "http://" goes in front of an address without a scheme
// of its own ("host/folder/file"), and one that no request may go to (another scheme than http
// or https, a scheme with one slash, an address curl cannot read) is refused (adressFehler)
// before any name lookup. The body of a complete 2xx answer within a list's limits goes into
// ergebnis; otherwise it stays as passed.
void get_html(QString url, QString& ergebnis, Abweisung* abweisung = nullptr);

// Uploading is switched off: always 0, nothing is sent.
int32_t UploadDatei(QString& lokal, QString& entfernt, QString& ordner, int32_t& a, QString& b, int32_t& c);

// "yyyyMMddhhmmss".
QString DatumZeitText(const QDateTime& d);

// An address as protocol lines show it: without access data (user and password), the product
// folder part as "***".
QString adresseFuerProtokoll(const QString& url);

// Empty hooks of the start-up and the exit command.
void leerNetz1();
void leerNetz2();
void leerNetz3();

} // namespace net
