#include "HttpAntwort.h"
#include <QLocale>
#include <utility>
#include <curl/curl.h>

namespace net {

namespace {

// The characters of a field name (RFC 9110 token).
bool tokenZeichen(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    static const QByteArray sonst = "!#$%&'*+-.^_`|~";
    return c != '\0' && sonst.contains(c);
}

bool nurZiffern(const QByteArray& t)
{
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

QByteArray ohneRand(const QByteArray& t)
{
    qsizetype a = 0, e = t.size();
    while (a < e && (t[a] == ' ' || t[a] == '\t'))
        ++a;
    while (e > a && (t[e - 1] == ' ' || t[e - 1] == '\t'))
        --e;
    return t.mid(a, e - a);
}

// A text of the server inside a reason: printable ASCII, at most 40 characters.
QString zitat(const QByteArray& t)
{
    QString s;
    for (char c : t.left(40))
        s += c >= 32 && c < 127 ? QChar::fromLatin1(c) : QLatin1Char('?');
    if (t.size() > 40)
        s += QStringLiteral("…");
    return QStringLiteral("„") + s + QStringLiteral("“");
}

KopfUrteil abgewiesen(const QString& grund)
{
    KopfUrteil k;
    k.grund = grund;
    return k;
}

} // namespace

bool istWebseitenTyp(const QList<QString>& typFelder)
{
    for (const QString& feld : typFelder)
        for (const QString& typ : feld.split(QLatin1Char(','))) {
            const QString t = typ.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
            if (t == QLatin1String("text/html") || t == QLatin1String("application/xhtml+xml"))
                return true;
        }
    return false;
}

WebseitenAnfang::Urteil WebseitenAnfang::nimm(const char* daten, qsizetype n)
{
    for (qsizetype i = 0; i < n && urteil_ == Urteil::Offen; ++i) {
        const auto b = static_cast<unsigned char>(daten[i]);
        if (kodierung_ == Kodierung::Unbekannt) {
            // The mark, if any: EF BB BF (UTF-8), FF FE (UTF-16, low byte first), FE FF.
            static const QByteArray utf8 = "\xEF\xBB\xBF", le = "\xFF\xFE", be = "\xFE\xFF";
            erste_.append(static_cast<char>(b));
            if (erste_ == utf8 || erste_ == le || erste_ == be) {
                kodierung_ = erste_ == le ? Kodierung::Utf16Le : erste_ == be ? Kodierung::Utf16Be : Kodierung::Einzeln;
                erste_.clear();
            } else if (!utf8.startsWith(erste_) && !le.startsWith(erste_) && !be.startsWith(erste_)) {
                // No mark: the bytes so far are characters.
                kodierung_ = Kodierung::Einzeln;
                const QByteArray bytes = std::exchange(erste_, QByteArray());
                for (qsizetype k = 0; k < bytes.size() && urteil_ == Urteil::Offen; ++k)
                    zeichen(static_cast<unsigned char>(bytes[k]));
            }
            continue;
        }
        if (kodierung_ == Kodierung::Einzeln) {
            zeichen(b);
        } else if (halb_ < 0) {
            halb_ = b;
        } else {
            zeichen(kodierung_ == Kodierung::Utf16Le ? static_cast<char16_t>(halb_ | (b << 8))
                                                     : static_cast<char16_t>((halb_ << 8) | b));
            halb_ = -1;
        }
    }
    return urteil_;
}

void WebseitenAnfang::zeichen(char16_t c)
{
    static const QByteArray anfaenge[] = {"<!doctype html", "<html"};
    if (gelesen_.isEmpty() && (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'))
        return;
    if (c >= 128) {
        urteil_ = Urteil::KeineWebseite;
        return;
    }
    gelesen_.append(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    bool moeglich = false;
    for (const QByteArray& z : anfaenge) {
        if (gelesen_ == z) {
            urteil_ = Urteil::Webseite;
            return;
        }
        moeglich = moeglich || z.startsWith(gelesen_);
    }
    if (!moeglich)
        urteil_ = Urteil::KeineWebseite;
}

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

KopfUrteil pruefeKopf(const QList<QByteArray>& zeilen)
{
    KopfUrteil k;
    int laengen = 0, kodierungen = 0;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QByteArray& z = zeilen[i];
        bytes += z.size() + 2;
        if (bytes > MaxKopfBytes)
            return abgewiesen(QStringLiteral("ihr Kopf ist größer als ") + groessenText(MaxKopfBytes));
        if (z.contains('\r') || z.contains('\n') || z.contains('\0'))
            return abgewiesen(QStringLiteral("ihr Kopf enthält ein Steuerzeichen mitten in einer Zeile"));
        if (i == 0)
            continue;
        if (z.startsWith(' ') || z.startsWith('\t'))
            return abgewiesen(QStringLiteral("ihr Kopf enthält eine gefaltete Zeile"));
        const qsizetype dp = z.indexOf(':');
        if (dp <= 0)
            return abgewiesen(QStringLiteral("ihr Kopf enthält eine Zeile ohne Feldnamen"));
        const QByteArray name = z.left(dp);
        for (char c : name)
            if (!tokenZeichen(c))
                return abgewiesen(QStringLiteral("ihr Kopf enthält den Feldnamen ") + zitat(name) +
                                  QStringLiteral(", der nicht eindeutig zu lesen ist"));
        const QByteArray schluessel = name.toLower();
        const QByteArray wert = ohneRand(z.mid(dp + 1));
        if (schluessel == "content-length") {
            if (++laengen > 1)
                return abgewiesen(QStringLiteral("ihr Kopf nennt die Länge mehr als einmal"));
            if (!nurZiffern(wert))
                return abgewiesen(QStringLiteral("ihr Kopf nennt die Länge ") + zitat(wert) +
                                  QStringLiteral(", die keine schlichte Zahl ist"));
            k.laenge = wert.toLongLong();
        } else if (schluessel == "transfer-encoding") {
            if (++kodierungen > 1)
                return abgewiesen(QStringLiteral("ihr Kopf nennt die Übertragungskodierung mehr als einmal"));
            if (wert.toLower() != "chunked")
                return abgewiesen(QStringLiteral("ihre Übertragungskodierung ") + zitat(wert) +
                                  QStringLiteral(" ist nicht „chunked“"));
            k.chunked = true;
        } else if (schluessel == "content-encoding") {
            if (wert.toLower() != "identity")
                return abgewiesen(QStringLiteral("sie ist komprimiert (") + zitat(wert) +
                                  QStringLiteral("), doch es wurde nichts Komprimiertes erbeten"));
        }
    }
    if (k.chunked && laengen > 0)
        return abgewiesen(QStringLiteral("ihr Kopf nennt eine Länge und Stücke zugleich"));
    return k;
}

QString pruefeEnde(const KopfUrteil& kopf, const CurlEnde& ende)
{
    if (!kopf.grund.isEmpty())
        return kopf.grund;
    if (ende.ergebnis != CURLE_OK) {
        if (kopf.chunked)
            return QStringLiteral("ihre Stücke sind fehlerhaft oder brechen vor dem letzten ab");
        if (kopf.laenge >= 0 && ende.empfangen < kopf.laenge)
            return QStringLiteral("sie ist kürzer als die angekündigten ") + groessenText(kopf.laenge);
        return QStringLiteral("die Übertragung brach vor ihrem Ende ab");
    }
    if (kopf.chunked)
        return ende.laenge < 0 ? QString() : QStringLiteral("ihr Kopf wird verschieden gelesen");
    if (kopf.laenge < 0 || ende.laenge < 0)
        return kopf.laenge < 0 && ende.laenge < 0 ? QStringLiteral("der Server hat ihre Länge nicht angegeben")
                                                  : QStringLiteral("ihr Kopf wird verschieden gelesen");
    if (kopf.laenge != ende.laenge)
        return QStringLiteral("ihr Kopf wird verschieden gelesen");
    if (ende.empfangen < kopf.laenge)
        return QStringLiteral("sie ist kürzer als die angekündigten ") + groessenText(kopf.laenge);
    if (ende.empfangen > kopf.laenge)
        return QStringLiteral("sie ist länger als die angekündigten ") + groessenText(kopf.laenge);
    return QString();
}

} // namespace net
