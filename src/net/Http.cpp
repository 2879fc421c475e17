#include "Http.h"
#include "NetState.h"
#include "core/Hilfen.h"
#include "core/Netzgrenzen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace net {

namespace {

int letzterStatusWert = 0;

// The program's one manager; it goes with the application object.
QNetworkAccessManager& manager()
{
    static QPointer<QNetworkAccessManager> m;
    if (!m) {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        m = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return *m;
}

// What Qt may hold of an answer before it is read: it stops reading the socket beyond that, so
// a server that sends faster than the program reads cannot fill the memory.
constexpr qint64 PufferBytes = 256 * 1024;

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

std::vector<QStringList*>& sammlerStapel()
{
    static std::vector<QStringList*> s;
    return s;
}

// One message per refused answer: to the innermost collector, else to the user.
void meldeAbweisung(const QString& url, const QString& grund)
{
    const QString text = abweisungsMeldung(url, grund);
    if (!sammlerStapel().empty())
        sammlerStapel().back()->append(text);
    else
        msgboxOhneSplash(text);
}

} // namespace

AbweisungsSammler::AbweisungsSammler() { sammlerStapel().push_back(&meldungen_); }

AbweisungsSammler::~AbweisungsSammler()
{
    auto& s = sammlerStapel();
    s.erase(std::remove(s.begin(), s.end(), &meldungen_), s.end());
}

QString abweisungsMeldung(const QString& url, const QString& grund)
{
    const QUrl u(url);
    const QString adresse = u.isValid() ? u.toString(QUrl::RemoveUserInfo) : url;
    return QStringLiteral("Die Antwort des Servers auf ") + adresseFuerProtokoll(adresse) +
           QStringLiteral(" wurde abgewiesen: ") + grund + QLatin1Char('.');
}

UrlAbruf::UrlAbruf(const QString& url, int32_t zugangsart, const QString& agent, const QString& name, AbrufArt art)
    : name_(name), art_(art)
{
    const core::Netzgrenzen& g = core::netzgrenzen();
    maxBytes_ = art == AbrufArt::Liste ? g.MaxListeBytes : g.MaxDownloadBytes;
    fristMs_ = art == AbrufArt::Liste ? g.FristListeMs : g.FristDownloadMs;
    stilleMs_ = g.StilleMs;
    start_ = letzteRegung_ = platform::tickCount();
    // A request without an answer must not report the status of the one before.
    letzterStatusWert = 0;
    QNetworkAccessManager& m = manager();
    m.setProxy(zugangsart == ZugangDirekt ? QNetworkProxy(QNetworkProxy::NoProxy)
                                          : QNetworkProxy(QNetworkProxy::DefaultProxy));
    QNetworkRequest r{QUrl(url)};
    r.setHeader(QNetworkRequest::UserAgentHeader, agent);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setMaximumRedirectsAllowed(std::max(0, g.MaxUmleitungen));
    reply_ = m.get(r);
    reply_->setReadBufferSize(PufferBytes);
    QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { fertig_ = true; });
    QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { letzteRegung_ = platform::tickCount(); });
    QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, [this] {
        letzteRegung_ = platform::tickCount();
        const QVariant s = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A redirect is no answer yet: Qt follows it (the answer is the one at its end) or ends
        // the reply with an error (too many, insecure, no target).
        static const QList<int> umleitungen = {301, 302, 303, 305, 307, 308};
        if (umleitungen.contains(s.toInt()))
            return;
        if (s.isValid()) {
            status_ = s.toInt();
            letzterStatusWert = status_;
        }
        const QVariant l = reply_->header(QNetworkRequest::ContentLengthHeader);
        laenge_ = l.isValid() ? l.toLongLong() : -1;
    });
}

UrlAbruf::~UrlAbruf()
{
    if (reply_) {
        if (!reply_->isFinished() && reply_->error() == QNetworkReply::NoError)
            reply_->abort();
        reply_->deleteLater();
    }
}

bool UrlAbruf::zeitAbgelaufen() const
{
    const int64_t jetzt = platform::tickCount();
    return jetzt - start_ >= fristMs_ || jetzt - letzteRegung_ >= stilleMs_;
}

qint64 UrlAbruf::restMs() const
{
    const int64_t jetzt = platform::tickCount();
    const qint64 rest = std::min<qint64>(fristMs_ - (jetzt - start_), stilleMs_ - (jetzt - letzteRegung_));
    return std::clamp<qint64>(rest, 1, INT32_MAX);
}

void UrlAbruf::weiseAb(const QString& grund)
{
    if (abgewiesen_)
        return;
    abgewiesen_ = true;
    grund_ = grund;
    fehler_ = grund;
    schreibProt(QStringLiteral("F:") + name_ + QStringLiteral(" abgewiesen: ") + grund);
    if (!reply_->isFinished())
        reply_->abort();
    fertig_ = true;
}

bool UrlAbruf::pruefeZeit()
{
    if (fertig_ || !zeitAbgelaufen())
        return false;
    const int64_t jetzt = platform::tickCount();
    const bool frist = jetzt - start_ >= fristMs_;
    zeitUeberschritten_ = true;
    if (!frist)
        schreibProt(QStringLiteral("F:") + name_ + QStringLiteral(" Zeitüberschreitung"));
    if (status_ != 0) {
        // An answer that began and does not end in time is refused.
        weiseAb(frist ? QStringLiteral("sie kam nicht innerhalb von ") + dauerText(fristMs_) + QStringLiteral(" vollständig an")
                      : QStringLiteral("der Server hat ") + dauerText(stilleMs_) + QStringLiteral(" lang nichts gesendet"));
        return true;
    }
    // No answer at all: as with a server that cannot be reached.
    fehler_ = QStringLiteral("Zeitüberschreitung");
    if (frist)
        schreibProt(QStringLiteral("F:") + name_ + QStringLiteral(" Zeitüberschreitung"));
    reply_->abort();
    fertig_ = true;
    return true;
}

bool UrlAbruf::warte(const std::function<bool()>& bis)
{
    // The time is checked first: a server that sends without pause must not outrun the deadline.
    if (pruefeZeit() || bis() || fertig_)
        return bis();
    QEventLoop loop;
    QTimer uhr;
    uhr.setSingleShot(true);
    // Wakes at the nearer of the deadline and the silence time-out; every piece wakes it too.
    const auto weiter = [&] {
        if (bis() || fertig_ || zeitAbgelaufen())
            loop.quit();
        else
            uhr.start(static_cast<int>(restMs()));
    };
    const QMetaObject::Connection c1 = QObject::connect(reply_, &QNetworkReply::readyRead, &loop, weiter);
    const QMetaObject::Connection c2 = QObject::connect(reply_, &QNetworkReply::metaDataChanged, &loop, weiter);
    const QMetaObject::Connection c3 = QObject::connect(reply_, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&uhr, &QTimer::timeout, &loop, weiter);
    uhr.start(static_cast<int>(restMs()));
    while (!bis() && !fertig_ && !zeitAbgelaufen())
        loop.exec();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    QObject::disconnect(c3);
    pruefeZeit();
    return bis();
}

bool UrlAbruf::offen()
{
    warte([this] { return status_ != 0; });
    const QNetworkReply::NetworkError e = reply_->error();
    if (e == QNetworkReply::TooManyRedirectsError)
        weiseAb(QStringLiteral("mehr als ") + QString::number(core::netzgrenzen().MaxUmleitungen) +
                QStringLiteral(" Weiterleitungen"));
    else if (e == QNetworkReply::InsecureRedirectError)
        weiseAb(QStringLiteral("eine Weiterleitung von https auf http"));
    if (abgewiesen_)
        return false;
    if (status_ == 0) {
        if (fehler_.isEmpty())
            fehler_ = reply_->errorString();
        return false;
    }
    if (erfolgreich()) {
        // What the head already shows is refused before a byte of the body is read.
        const QString typ = reply_->header(QNetworkRequest::ContentTypeHeader).toString();
        if (laenge_ > maxBytes_)
            weiseAb(QStringLiteral("sie ist größer als ") + groessenText(maxBytes_));
        else if (art_ == AbrufArt::Liste && !passtZuListe(typ))
            weiseAb(QStringLiteral("ihr Inhaltstyp „") + typ + QStringLiteral("“ passt nicht zu einer Textliste"));
    }
    return !abgewiesen_;
}

QByteArray UrlAbruf::lies(qint64 max)
{
    if (abgewiesen_)
        return {};
    warte([this, max] { return reply_->bytesAvailable() >= max; });
    if (abgewiesen_)
        return {};
    const QByteArray b = reply_->read(max);
    if (gelesen_ + b.size() > maxBytes_) {
        weiseAb(QStringLiteral("sie ist größer als ") + groessenText(maxBytes_));
        return {};
    }
    gelesen_ += b.size();
    return b;
}

bool UrlAbruf::vollstaendig() const
{
    if (!fertig_ || zeitUeberschritten_ || abgewiesen_ || reply_->bytesAvailable() > 0)
        return false;
    const QNetworkReply::NetworkError e = reply_->error();
    // A status above 299 reports its own error; only transfer errors count here.
    const bool inhaltsFehler = e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError;
    const bool serverFehler = e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError;
    const bool transportFehler = e != QNetworkReply::NoError && !inhaltsFehler && !serverFehler;
    if (transportFehler)
        return false;
    return laenge_ < 0 || gelesen_ == laenge_;
}

int letzterStatus() { return letzterStatusWert; }

QString adresseFuerProtokoll(const QString& url)
{
    const QString& ordner = state().WebFolder;
    if (ordner.isEmpty())
        return url;
    QString a = url;
    a.replace(QLatin1Char('/') + ordner + QLatin1Char('/'), QStringLiteral("/***/"));
    if (a.endsWith(QLatin1Char('/') + ordner))
        a = a.left(a.size() - ordner.size()) + QStringLiteral("***");
    return a;
}

QString OpenURL(const QString& url, int32_t zugangsart)
{
    netzProt(QStringLiteral("OpenUrl ") + url);
    QByteArray body;
    QString abweisung;
    {
        UrlAbruf a(url, zugangsart, AgentInet, QStringLiteral("OpenURL"), AbrufArt::Liste);
        if (a.offen() && a.erfolgreich()) {
            for (QByteArray b = a.lies(); !b.isEmpty(); b = a.lies())
                body += b;
            // An answer cut short or refused is no page.
            if (!a.vollstaendig())
                body.clear();
        }
        abweisung = a.abweisungsGrund();
    }
    if (!abweisung.isEmpty())
        meldeAbweisung(url, abweisung);
    const QString text = platform::fromCp1252(body);
    schreibProt(QStringLiteral("OpenURL:") + adresseFuerProtokoll(url) + QStringLiteral(" L:") +
                zahlTextL(text.size()));
    return text;
}

namespace {

// The body of a download, piece by piece into a temporary file beside the target.
DateiLadung ladeStueckweise(UrlAbruf& a, const QString& pfad, const QString& name,
                            const std::function<bool(qint64, qint64, qint64)>& nachStueck)
{
    DateiLadung ergebnis;
    if (!a.offen() || !a.erfolgreich())
        return ergebnis;
    QSaveFile datei(platform::resolvePath(pfad));
    datei.setDirectWriteFallback(false);
    if (!datei.open(QIODevice::WriteOnly)) {
        schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + datei.errorString());
        return ergebnis;
    }
    qint64 bisher = 0;
    for (QByteArray b = a.lies(); !b.isEmpty(); b = a.lies()) {
        if (datei.write(b) != b.size()) {
            schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + datei.errorString());
            datei.cancelWriting();
            return ergebnis;
        }
        bisher += b.size();
        if (nachStueck && !nachStueck(bisher, a.inhaltsLaenge(), b.size())) {
            ergebnis.abgebrochen = true;
            datei.cancelWriting();
            return ergebnis;
        }
    }
    if (!a.vollstaendig()) {
        datei.cancelWriting();
        return ergebnis;
    }
    if (!datei.commit()) {
        schreibProt(QStringLiteral("F:") + name + QLatin1Char(' ') + datei.errorString());
        return ergebnis;
    }
    ergebnis.geladen = true;
    ergebnis.laenge = bisher;
    return ergebnis;
}

} // namespace

DateiLadung ladeInDatei(const QString& url, const QString& pfad, int32_t zugangsart, const QString& name,
                        const std::function<bool(qint64, qint64, qint64)>& nachStueck)
{
    DateiLadung ergebnis;
    QString abweisung;
    {
        UrlAbruf a(url, zugangsart, AgentInet, name, AbrufArt::Download);
        ergebnis = ladeStueckweise(a, pfad, name, nachStueck);
        abweisung = a.abweisungsGrund();
    }
    if (!abweisung.isEmpty()) {
        ergebnis.abgewiesen = true;
        meldeAbweisung(url, abweisung);
    }
    return ergebnis;
}

QString OpenURLSaveFile(const QString& url, const QString& pfad, int32_t zugangsart)
{
    const DateiLadung l = ladeInDatei(url, pfad, zugangsart, QStringLiteral("OpenURLSaveFile"));
    return l.geladen ? QString::number(l.laenge) : QString();
}

void get_html(QString url, QString& ergebnis)
{
    if (!url.left(7).toUpper().startsWith(QLatin1String("HTTP://")) &&
        !url.left(8).toUpper().startsWith(QLatin1String("HTTPS://")))
        url = QStringLiteral("http://") + url;
    setzeSanduhr();
    QString abweisung;
    {
        UrlAbruf a(url, ZugangDirekt, AgentHtml, QStringLiteral("get_html"), AbrufArt::Liste);
        if (!a.offen()) {
            if (!a.abgewiesen() && a.fehlerText() != QStringLiteral("Zeitüberschreitung"))
                prot(QStringLiteral("F:get_html ") + a.fehlerText());
        } else if (a.erfolgreich()) {
            QByteArray body;
            for (QByteArray b = a.lies(); !b.isEmpty(); b = a.lies())
                body += b;
            if (a.vollstaendig())
                ergebnis = platform::fromCp1252(body);
        }
        abweisung = a.abweisungsGrund();
    }
    setzeNormalZeiger();
    if (!abweisung.isEmpty())
        meldeAbweisung(url, abweisung);
}

int32_t UploadDatei(QString&, QString&, QString&, int32_t&, QString&, int32_t&) { return 0; }

QString DatumZeitText(const QDateTime& d) { return d.toString(QStringLiteral("yyyyMMddhhmmss")); }

void leerNetz1() {}
void leerNetz2() {}
void leerNetz3() {}

} // namespace net
