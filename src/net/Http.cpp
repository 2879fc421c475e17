#include "Http.h"
#include "NetState.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace net {

namespace {

int zeitlimitMs = 30000;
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

} // namespace

UrlAbruf::UrlAbruf(const QString& url, int32_t zugangsart, const QString& agent, const QString& name)
    : name_(name)
{
    QNetworkAccessManager& m = manager();
    m.setProxy(zugangsart == ZugangDirekt ? QNetworkProxy(QNetworkProxy::NoProxy)
                                          : QNetworkProxy(QNetworkProxy::DefaultProxy));
    QNetworkRequest r{QUrl(url)};
    r.setHeader(QNetworkRequest::UserAgentHeader, agent);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    reply_ = m.get(r);
    reply_->setReadBufferSize(0);
    QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { fertig_ = true; });
    QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, [this] {
        const QVariant s = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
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

bool UrlAbruf::warte(const std::function<bool()>& bis)
{
    if (bis() || fertig_ || zeitUeberschritten_)
        return bis();
    QEventLoop loop;
    QTimer uhr;
    uhr.setSingleShot(true);
    uhr.setInterval(zeitlimitMs);
    const auto weiter = [&] {
        uhr.start();
        if (bis() || fertig_)
            loop.quit();
    };
    const QMetaObject::Connection c1 = QObject::connect(reply_, &QNetworkReply::readyRead, &loop, weiter);
    const QMetaObject::Connection c2 = QObject::connect(reply_, &QNetworkReply::metaDataChanged, &loop, weiter);
    const QMetaObject::Connection c3 = QObject::connect(reply_, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&uhr, &QTimer::timeout, &loop, [&] {
        zeitUeberschritten_ = true;
        loop.quit();
    });
    uhr.start();
    while (!bis() && !fertig_ && !zeitUeberschritten_)
        loop.exec();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    QObject::disconnect(c3);
    if (zeitUeberschritten_ && !fertig_) {
        fehler_ = QStringLiteral("Zeitüberschreitung");
        schreibProt(QStringLiteral("F:") + name_ + QStringLiteral(" Zeitüberschreitung"));
        reply_->abort();
        fertig_ = true;
    }
    return bis();
}

bool UrlAbruf::offen()
{
    warte([this] { return status_ != 0; });
    if (status_ == 0 && fehler_.isEmpty())
        fehler_ = reply_->errorString();
    return status_ != 0;
}

QByteArray UrlAbruf::lies(qint64 max)
{
    if (!zeitUeberschritten_)
        warte([this, max] { return reply_->bytesAvailable() >= max; });
    const QByteArray b = reply_->read(max);
    gelesen_ += b.size();
    return b;
}

bool UrlAbruf::vollstaendig() const
{
    if (!fertig_ || zeitUeberschritten_ || reply_->bytesAvailable() > 0)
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

void setzeUebertragungsZeitlimit(int ms) { zeitlimitMs = ms; }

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
    {
        UrlAbruf a(url, zugangsart, AgentInet, QStringLiteral("OpenURL"));
        if (a.offen() && a.erfolgreich()) {
            for (QByteArray b = a.lies(); !b.isEmpty(); b = a.lies())
                body += b;
            // An answer cut short is no page.
            if (!a.vollstaendig())
                body.clear();
        }
    }
    const QString text = platform::fromCp1252(body);
    schreibProt(QStringLiteral("OpenURL:") + adresseFuerProtokoll(url) + QStringLiteral(" L:") +
                zahlTextL(text.size()));
    return text;
}

DateiLadung ladeInDatei(const QString& url, const QString& pfad, int32_t zugangsart, const QString& name,
                        const std::function<bool(qint64, qint64, qint64)>& nachStueck)
{
    DateiLadung ergebnis;
    UrlAbruf a(url, zugangsart, AgentInet, name);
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
    {
        UrlAbruf a(url, ZugangDirekt, AgentHtml, QStringLiteral("get_html"));
        if (!a.offen()) {
            if (a.fehlerText() != QStringLiteral("Zeitüberschreitung"))
                prot(QStringLiteral("F:get_html ") + a.fehlerText());
        } else if (a.erfolgreich()) {
            QByteArray body;
            for (QByteArray b = a.lies(); !b.isEmpty(); b = a.lies())
                body += b;
            if (a.vollstaendig())
                ergebnis = platform::fromCp1252(body);
        }
    }
    setzeNormalZeiger();
}

int32_t UploadDatei(QString&, QString&, QString&, int32_t&, QString&, int32_t&) { return 0; }

QString DatumZeitText(const QDateTime& d) { return d.toString(QStringLiteral("yyyyMMddhhmmss")); }

void leerNetz1() {}
void leerNetz2() {}
void leerNetz3() {}

} // namespace net
