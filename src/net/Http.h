#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QNetworkReply;

namespace net {

// Access types: 0 the system's proxy settings, 1 a direct connection.
constexpr int32_t ZugangSystem = 0;
constexpr int32_t ZugangDirekt = 1;

// Agent texts the server sees.
inline const QString AgentInet = QStringLiteral("Ziblo:INET");
inline const QString AgentHtml = QStringLiteral("FTP Demo");

// The two kinds of request, each with its limits (core::netzgrenzen): a list or page is held
// in memory, must fit its size and time and have a content type a text can have; a download
// streams to its file and has a larger size and time of its own.
enum class AbrufArt { Liste, Download };

// One request over the program's one QNetworkAccessManager, read the way a blocking read
// works: each read waits in a local event loop (events keep running meanwhile) until it has its
// bytes or the answer has ended. Always fetched fresh from the server (no cache). The rule of
// every request: at most the kind's bytes, its deadline for the whole request, the silence
// time-out between two pieces ("F:" + name + " Zeitüberschreitung"), at most the set number of
// redirects, and for a list a content type that fits a text. An answer that breaks the rule is
// refused: the transfer stops and abweisungsGrund() says why in German. Time is the program's
// tick count (platform::tickCount), so tests drive it.
class UrlAbruf {
public:
    UrlAbruf(const QString& url, int32_t zugangsart, const QString& agent, const QString& name,
             AbrufArt art = AbrufArt::Liste);
    ~UrlAbruf();
    UrlAbruf(const UrlAbruf&) = delete;
    UrlAbruf& operator=(const UrlAbruf&) = delete;

    // Waits for the answer's head; false when no answer came (no connection, refused, time-out)
    // or the head already breaks the rule (too large, wrong content type, too many redirects).
    bool offen();
    // The HTTP status (0 without an answer) and Content-Length (-1 when not sent).
    int status() const { return status_; }
    qint64 inhaltsLaenge() const { return laenge_; }
    bool erfolgreich() const { return status_ >= 200 && status_ < 300; }
    // Up to max bytes; fewer only at the answer's end; empty when it has ended or was refused.
    QByteArray lies(qint64 max = 2048);
    // True when the answer ended without a transfer error, was not refused, and the bytes read
    // match a Content-Length.
    bool vollstaendig() const;
    qint64 gelesen() const { return gelesen_; }
    QString fehlerText() const { return fehler_; }
    bool abgewiesen() const { return abgewiesen_; }
    QString abweisungsGrund() const { return grund_; }

private:
    bool warte(const std::function<bool()>& bis);
    // The deadline or the silence time-out has passed (by the tick count).
    bool zeitAbgelaufen() const;
    // Stops the transfer when a time has passed; true then.
    bool pruefeZeit();
    qint64 restMs() const;
    void weiseAb(const QString& grund);

    QString name_;
    AbrufArt art_;
    QNetworkReply* reply_ = nullptr;
    bool fertig_ = false;
    bool zeitUeberschritten_ = false;
    bool abgewiesen_ = false;
    int status_ = 0;
    qint64 laenge_ = -1;
    qint64 gelesen_ = 0;
    qint64 maxBytes_ = 0;
    qint64 fristMs_ = 0;
    qint64 stilleMs_ = 0;
    int64_t start_ = 0;
    int64_t letzteRegung_ = 0;
    QString fehler_;
    QString grund_;
};

// The message of a refused answer: the address without access data (user info dropped, the
// product folder as "***") and the reason.
QString abweisungsMeldung(const QString& url, const QString& grund);

// A refused answer gives the user one message, from the routine that made the request. While a
// collector lives, the messages go into it instead, so that a caller who reports the failure
// itself (or makes many requests in a row) tells the user once. Collectors nest; the innermost
// collects.
class AbweisungsSammler {
public:
    AbweisungsSammler();
    ~AbweisungsSammler();
    AbweisungsSammler(const AbweisungsSammler&) = delete;
    AbweisungsSammler& operator=(const AbweisungsSammler&) = delete;
    const QStringList& meldungen() const { return meldungen_; }
    bool leer() const { return meldungen_.isEmpty(); }

private:
    QStringList meldungen_;
};

// The status of the last answer any of the routines below received (0 without an answer).
int letzterStatus();

// The body of a 2xx answer as text (Windows-1252); empty for any other answer, none, or a
// refused one (a list's limits). Writes "OpenURL:" + the address (folder masked) + " L:" + the
// length.
QString OpenURL(const QString& url, int32_t zugangsart);

// Downloads into a file: the bytes go to a temporary file beside it as they arrive (never the
// whole file in memory), which replaces the file only after a complete 2xx answer within the
// download's limits. Otherwise the old file stays and the result is empty. nachStueck
// (may be empty) is called after each piece with the bytes so far and the Content-Length; when
// it returns false the download is cancelled (the temporary file goes, the target stays).
struct DateiLadung {
    bool geladen = false;
    bool abgebrochen = false;
    bool abgewiesen = false;   // the answer broke the rule (abweisungsGrund of the request)
    qint64 laenge = 0;
};
DateiLadung ladeInDatei(const QString& url, const QString& pfad, int32_t zugangsart, const QString& name,
                        const std::function<bool(qint64 bisher, qint64 gesamt, qint64 stueck)>& nachStueck = {});
// The file's length as decimal text when it was replaced, else the empty text.
QString OpenURLSaveFile(const QString& url, const QString& pfad, int32_t zugangsart);

// Fetches directly, with the hourglass; "http://" goes in front of an address without
// "http://" or "https://". The body of a complete 2xx answer within a list's limits goes into
// ergebnis; otherwise it stays as passed.
void get_html(QString url, QString& ergebnis);

// Uploading is switched off: always 0, nothing is sent.
int32_t UploadDatei(QString& lokal, QString& entfernt, QString& ordner, int32_t& a, QString& b, int32_t& c);

// "yyyyMMddhhmmss".
QString DatumZeitText(const QDateTime& d);

// An address as protocol lines show it: the product folder part as "***".
QString adresseFuerProtokoll(const QString& url);

// Empty hooks of the start-up and the exit command.
void leerNetz1();
void leerNetz2();
void leerNetz3();

} // namespace net
