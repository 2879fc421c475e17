#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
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

// One request over the program's one QNetworkAccessManager, read the way a blocking read
// works: each read waits in a local event loop (events keep running meanwhile) until it has its
// bytes or the answer has ended. Always fetched fresh from the server (no cache). A transfer
// that brings no data for the time-out is aborted and writes "F:" + name + " Zeitüberschreitung".
class UrlAbruf {
public:
    UrlAbruf(const QString& url, int32_t zugangsart, const QString& agent, const QString& name);
    ~UrlAbruf();
    UrlAbruf(const UrlAbruf&) = delete;
    UrlAbruf& operator=(const UrlAbruf&) = delete;

    // Waits for the answer's head; false when no answer came (no connection, refused, time-out).
    bool offen();
    // The HTTP status (0 without an answer) and Content-Length (-1 when not sent).
    int status() const { return status_; }
    qint64 inhaltsLaenge() const { return laenge_; }
    bool erfolgreich() const { return status_ >= 200 && status_ < 300; }
    // Up to max bytes; fewer only at the answer's end; empty when it has ended.
    QByteArray lies(qint64 max = 2048);
    // True when the answer ended without a transfer error, and the bytes read match a
    // Content-Length.
    bool vollstaendig() const;
    qint64 gelesen() const { return gelesen_; }
    QString fehlerText() const { return fehler_; }

private:
    bool warte(const std::function<bool()>& bis);

    QString name_;
    QNetworkReply* reply_ = nullptr;
    bool fertig_ = false;
    bool zeitUeberschritten_ = false;
    int status_ = 0;
    qint64 laenge_ = -1;
    qint64 gelesen_ = 0;
    QString fehler_;
};

// The status of the last answer any of the routines below received (0 without an answer).
int letzterStatus();
// Test seam: the transfer time-out in milliseconds (30 000).
void setzeUebertragungsZeitlimit(int ms);

// The body of a 2xx answer as text (Windows-1252); empty for any other answer or none. Writes
// "OpenURL:" + the address (folder masked) + " L:" + the length.
QString OpenURL(const QString& url, int32_t zugangsart);

// Downloads into a file: the bytes go to a temporary file beside it, which replaces the file only
// after a complete 2xx answer. Otherwise the old file stays and the result is empty. nachStueck
// (may be empty) is called after each piece with the bytes so far and the Content-Length; when
// it returns false the download is cancelled (the temporary file goes, the target stays).
struct DateiLadung {
    bool geladen = false;
    bool abgebrochen = false;
    qint64 laenge = 0;
};
DateiLadung ladeInDatei(const QString& url, const QString& pfad, int32_t zugangsart, const QString& name,
                        const std::function<bool(qint64 bisher, qint64 gesamt, qint64 stueck)>& nachStueck = {});
// The file's length as decimal text when it was replaced, else the empty text.
QString OpenURLSaveFile(const QString& url, const QString& pfad, int32_t zugangsart);

// Fetches directly, with the hourglass; "http://" goes in front of an address without
// "http://" or "https://". The body of a 2xx answer goes into ergebnis; otherwise it stays as
// passed.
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
