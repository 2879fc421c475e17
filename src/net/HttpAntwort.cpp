/*
 * Decides whether an HTTP answer may be taken, from its head lines, the start of its body and the
 * way its transfer ended. pruefeKopf turns the head into a KopfUrteil, and pruefeEnde later holds
 * that reading against curl's own reading and the bytes received. Separately, WebseitenAnfang is
 * fed the body in order of arrival and keeps its state between pieces: nimm settles the encoding,
 * byte and einzelByte build characters, and zeichen steps through the markup until a verdict
 * stands. Reasons are German sentence parts, and an empty one means no objection.
 */
#include "HttpAntwort.h"
#include <QLocale>
#include <algorithm>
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
    // Eighteen digits are the most that fit qint64 whatever they are, so the conversion in
    // pruefeKopf cannot overflow. A sign, an inner space or a list such as "5, 5" fails as well.
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

QByteArray ohneRand(const QByteArray& t)
{
    // Only space and tab go. Any other control character stays in the value and makes the
    // comparison or digit check after it fail.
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
    // A byte from 128 up is negative where char is signed and above 126 where it is not, so either
    // way it becomes "?".
    for (char c : t.left(40))
        s += c >= 32 && c < 127 ? QChar::fromLatin1(c) : QLatin1Char('?');
    if (t.size() > 40)
        s += QStringLiteral("…");
    return QStringLiteral("„") + s + QStringLiteral("“");
}

KopfUrteil abgewiesen(const QString& grund)
{
    // Starts from a fresh KopfUrteil, so a length or chunked flag already read from a refused head
    // is not passed on.
    KopfUrteil k;
    k.grund = grund;
    return k;
}

} // namespace

// One matching type among all fields is enough: "text/plain, Text/HTML; charset=utf-8" is split at
// the comma, loses its parameter and its capitals, and counts as a web page.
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

// Pieces may be cut anywhere, even inside a character. Once a verdict stands, further bytes are
// ignored; a body of fewer than four bytes stays Offen, since no encoding has been chosen yet.
WebseitenAnfang::Urteil WebseitenAnfang::nimm(const char* daten, qsizetype n)
{
    for (qsizetype i = 0; i < n && urteil_ == Urteil::Offen; ++i) {
        const auto b = static_cast<unsigned char>(daten[i]);
        if (kodierung_ != Kodierung::Unbekannt) {
            byte(b);
            continue;
        }
        erste_.append(static_cast<char>(b));
        if (erste_.size() < 4)
            continue;
        // The mark, if any, else where the zero bytes lie: "<" is 3C 00 in UTF-16 LE,
        // 3C 00 00 00 in UTF-32 LE, and so on.
        const auto e = [this](int k) { return static_cast<unsigned char>(erste_[k]); };
        qsizetype marke = 0;
        if (e(0) == 0xEF && e(1) == 0xBB && e(2) == 0xBF) {
            kodierung_ = Kodierung::Einzeln;
            marke = 3;
        } else if (e(0) == 0xFF && e(1) == 0xFE && e(2) == 0 && e(3) == 0) {
            // Has to come before the two-byte mark FF FE, which these four bytes also begin with.
            kodierung_ = Kodierung::Utf32Le;
            marke = 4;
        } else if (e(0) == 0 && e(1) == 0 && e(2) == 0xFE && e(3) == 0xFF) {
            kodierung_ = Kodierung::Utf32Be;
            marke = 4;
        } else if (e(0) == 0xFF && e(1) == 0xFE) {
            kodierung_ = Kodierung::Utf16Le;
            marke = 2;
        } else if (e(0) == 0xFE && e(1) == 0xFF) {
            kodierung_ = Kodierung::Utf16Be;
            marke = 2;
        } else if (e(0) != 0 && e(1) == 0 && e(2) == 0 && e(3) == 0) {
            // Has to come before the UTF-16 LE pattern, which 3C 00 00 00 would match too.
            kodierung_ = Kodierung::Utf32Le;
        } else if (e(0) == 0 && e(1) == 0 && e(2) == 0 && e(3) != 0) {
            kodierung_ = Kodierung::Utf32Be;
        } else if (e(0) != 0 && e(1) == 0) {
            kodierung_ = Kodierung::Utf16Le;
        } else if (e(0) == 0 && e(1) != 0) {
            kodierung_ = Kodierung::Utf16Be;
        } else {
            kodierung_ = Kodierung::Einzeln;
        }
        // The held bytes are replayed without their mark: EF BB BF 3C passes on just 3C, while a
        // four-byte mark leaves nothing to replay.
        const QByteArray bytes = std::exchange(erste_, QByteArray()).mid(marke);
        for (qsizetype k = 0; k < bytes.size() && urteil_ == Urteil::Offen; ++k)
            byte(static_cast<unsigned char>(bytes[k]));
    }
    return urteil_;
}

void WebseitenAnfang::byte(unsigned char b)
{
    if (kodierung_ == Kodierung::Einzeln) {
        einzelByte(b);
        return;
    }
    // Collects 2 or 4 bytes for one unit, across calls if need be. UTF-16 surrogates are not
    // joined; each half reaches zeichen as a non-ASCII character, which is enough for finding
    // tags.
    einheit_.append(static_cast<char>(b));
    const bool breit = kodierung_ == Kodierung::Utf32Le || kodierung_ == Kodierung::Utf32Be;
    if (einheit_.size() < (breit ? 4 : 2))
        return;
    const bool le = kodierung_ == Kodierung::Utf16Le || kodierung_ == Kodierung::Utf32Le;
    char32_t c = 0;
    for (qsizetype k = 0; k < einheit_.size(); ++k) {
        // The most significant byte is taken first: for 3C 00 in little endian, index 1 gives 00,
        // then index 0 gives 3C, so c becomes 0x3C, "<".
        const auto u = static_cast<unsigned char>(einheit_[le ? einheit_.size() - 1 - k : k]);
        c = (c << 8) | u;
    }
    einheit_.clear();
    zeichen(c);
}

// UTF-8 where the bytes read as such, else each byte as a character of its own (Windows-1252's
// no-break space A0 among them).
void WebseitenAnfang::einzelByte(unsigned char b)
{
    if (utf8Rest_ > 0) {
        if ((b & 0xC0) == 0x80) {
            utf8_.append(static_cast<char>(b));
            if (--utf8Rest_ == 0) {
                const QByteArray folge = std::exchange(utf8_, QByteArray());
                // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07
                // for four. C2 A0 gives 2, then 2 << 6 | 0x20 = 0xA0, the no-break space.
                char32_t c = static_cast<unsigned char>(folge[0]) & (0x3F >> (folge.size() - 1));
                for (qsizetype k = 1; k < folge.size(); ++k)
                    c = (c << 6) | (static_cast<unsigned char>(folge[k]) & 0x3F);
                zeichen(c);
            }
            return;
        }
        // Not UTF-8 after all: the bytes so far are characters of their own.
        utf8Rest_ = 0;
        const QByteArray folge = std::exchange(utf8_, QByteArray());
        for (qsizetype k = 0; k < folge.size() && urteil_ == Urteil::Offen; ++k)
            zeichen(static_cast<unsigned char>(folge[k]));
        // A verdict reached by the replayed bytes must stand, as zeichen would overwrite it.
        // Otherwise b is handled below, since it may itself start a new sequence.
        if (urteil_ != Urteil::Offen)
            return;
    }
    // C0 and C1 could only start overlong forms, and bytes above F4 lie beyond Unicode's range, so
    // they pass as single characters, like a stray continuation byte.
    if (b >= 0xC2 && b <= 0xF4) {
        utf8_ = QByteArray(1, static_cast<char>(b));
        utf8Rest_ = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        return;
    }
    zeichen(b);
}

// Expects to be called only while the verdict is Offen. White space, comments and instructions
// before the first real tag are skipped, so "<?xml ...?> <!-- x --> <html" is still recognised;
// any other text before a tag ends the search.
void WebseitenAnfang::zeichen(char32_t c)
{
    const auto leer = [](char32_t z) {
        return z == ' ' || z == '\t' || z == '\n' || z == '\r' || z == '\f' || z == '\v' || z == 0xA0 || z == 0xFEFF;
    };
    // The cast keeps only the low byte, so callers first rule out characters from 128 up: U+0168
    // would otherwise turn into 0x68, "h".
    const auto klein = [](char32_t z) { return static_cast<char>(z >= 'A' && z <= 'Z' ? z - 'A' + 'a' : z); };
    const auto buchstabeOderZiffer = [](char32_t z) {
        return (z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9');
    };
    const auto nein = [this] { urteil_ = Urteil::KeineWebseite; };
    switch (ort_) {
    case Ort::Zwischen:
        if (leer(c))
            return;
        if (c != '<')
            return nein();
        ort_ = Ort::Tag;
        name_.clear();
        return;
    case Ort::Kommentar:
        if (c == '>' && ende_ >= 2)
            ort_ = Ort::Zwischen;
        // Counts the hyphens directly before the current character, capped at 2, so "--->" closes
        // the comment as "-->" does, while "- ->" does not.
        ende_ = c == '-' ? std::min(ende_ + 1, 2) : 0;
        return;
    case Ort::Anweisung:
        if (c == '>' && ende_ == 1)
            ort_ = Ort::Zwischen;
        ende_ = c == '?' ? 1 : 0;
        return;
    case Ort::Doctype:
        if (name_.isEmpty() && leer(c))
            return;
        if (c >= 128)
            return nein();
        name_.append(klein(c));
        // The verdict falls with the fourth letter, so "HTML PUBLIC ..." counts too. Another
        // doctype, such as "svg", fails at its first letter that departs from "html".
        if (name_ == "html")
            urteil_ = Urteil::Webseite;
        else if (!QByteArray("html").startsWith(name_))
            nein();
        return;
    case Ort::Tag:
        break;
    }
    // After "<": a comment, an instruction, the doctype or an element's name.
    if (name_.isEmpty() && c == '?') {
        ort_ = Ort::Anweisung;
        ende_ = 0;
        return;
    }
    if (name_.startsWith('!') || (name_.isEmpty() && c == '!')) {
        if (c >= 128)
            return nein();
        name_.append(klein(c));
        if (name_ == "!--") {
            ort_ = Ort::Kommentar;
            ende_ = 0;
        } else if (name_ == "!doctype") {
            ort_ = Ort::Doctype;
            // name_ is reused for the word after the doctype, so it has to start empty.
            name_.clear();
        } else if (!QByteArray("!--").startsWith(name_) && !QByteArray("!doctype").startsWith(name_)) {
            nein();
        }
        return;
    }
    // A digit may not come first, which admits "h1" but not "<1". A ninth character falls through
    // to the verdict below, and as it ends no name, the answer is KeineWebseite; this also bounds
    // name_.
    if (buchstabeOderZiffer(c) && (!name_.isEmpty() || !(c >= '0' && c <= '9')) && name_.size() < 8) {
        name_.append(klein(c));
        // "<html" is a page whatever follows, as "<!DOCTYPE html" is.
        if (name_ == "html")
            urteil_ = Urteil::Webseite;
        return;
    }
    static const QByteArray elemente[] = {"html", "head",   "body", "script", "style", "title", "meta", "link", "iframe",
                                          "h1",   "div",    "font", "table",  "a",     "b",     "br",   "p"};
    // Apart from "html", a name counts only once it has ended: "<head>" is a page, whereas
    // "<header>" is not, although it begins the same way.
    const bool ende = leer(c) || c == '>' || c == '/';
    const bool bekannt = std::find(std::begin(elemente), std::end(elemente), name_) != std::end(elemente);
    urteil_ = ende && bekannt ? Urteil::Webseite : Urteil::KeineWebseite;
}

// Uses a larger unit only for exact multiples, so a stated limit is never rounded: 2097152 gives
// "2 MB", but 1536 stays in bytes.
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

// Stops at the first breach. The status line at index 0 is checked just for size and control
// characters; the field rules start at the second line.
KopfUrteil pruefeKopf(const QList<QByteArray>& zeilen)
{
    KopfUrteil k;
    int laengen = 0, kodierungen = 0;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QByteArray& z = zeilen[i];
        // The 2 stands for the CR LF that each line comes without.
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
        // Covers both a missing colon (-1) and an empty name (0).
        if (dp <= 0)
            return abgewiesen(QStringLiteral("ihr Kopf enthält eine Zeile ohne Feldnamen"));
        const QByteArray name = z.left(dp);
        // A space before the colon, as in "Content-Length : 5", is part of name here and is
        // refused, not trimmed away.
        for (char c : name)
            if (!tokenZeichen(c))
                return abgewiesen(QStringLiteral("ihr Kopf enthält den Feldnamen ") + zitat(name) +
                                  QStringLiteral(", der nicht eindeutig zu lesen ist"));
        const QByteArray schluessel = name.toLower();
        const QByteArray wert = ohneRand(z.mid(dp + 1));
        if (schluessel == "content-length") {
            // A repeated length is refused even when both values are equal.
            if (++laengen > 1)
                return abgewiesen(QStringLiteral("ihr Kopf nennt die Länge mehr als einmal"));
            if (!nurZiffern(wert))
                return abgewiesen(QStringLiteral("ihr Kopf nennt die Länge ") + zitat(wert) +
                                  QStringLiteral(", die keine schlichte Zahl ist"));
            k.laenge = wert.toLongLong();
        } else if (schluessel == "transfer-encoding") {
            if (++kodierungen > 1)
                return abgewiesen(QStringLiteral("ihr Kopf nennt die Übertragungskodierung mehr als einmal"));
            // A list such as "gzip, chunked" is refused too, so chunked is the only coding the
            // body can have.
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
    // Can be judged only after the loop, as the two fields may come in either order.
    if (k.chunked && laengen > 0)
        return abgewiesen(QStringLiteral("ihr Kopf nennt eine Länge und Stücke zugleich"));
    return k;
}

// An empty result means the body is proven complete. An objection to the head takes precedence
// over what happened during the transfer.
QString pruefeEnde(const KopfUrteil& kopf, const CurlEnde& ende)
{
    if (!kopf.grund.isEmpty())
        return kopf.grund;
    if (ende.ergebnis != CURLE_OK) {
        if (kopf.chunked)
            return QStringLiteral("ihre Stücke sind fehlerhaft oder brechen vor dem letzten ab");
        // With 1000 bytes announced and 600 received, the reason names the shortfall; when the
        // length is unknown or was reached, only the general reason remains.
        if (kopf.laenge >= 0 && ende.empfangen < kopf.laenge)
            return QStringLiteral("sie ist kürzer als die angekündigten ") + groessenText(kopf.laenge);
        return QStringLiteral("die Übertragung brach vor ihrem Ende ab");
    }
    // For chunks curl's success proves the end, provided curl saw no length either.
    if (kopf.chunked)
        return ende.laenge < 0 ? QString() : QStringLiteral("ihr Kopf wird verschieden gelesen");
    // With no length in either reading, only the closing of the connection would mark the end, and
    // that looks the same as a break. A length in just one means the readings differ.
    if (kopf.laenge < 0 || ende.laenge < 0)
        return kopf.laenge < 0 && ende.laenge < 0 ? QStringLiteral("der Server hat ihre Länge nicht angegeben")
                                                  : QStringLiteral("ihr Kopf wird verschieden gelesen");
    if (kopf.laenge != ende.laenge)
        return QStringLiteral("ihr Kopf wird verschieden gelesen");
    // Both readings agree by now, so the bytes received are compared with a single length.
    if (ende.empfangen < kopf.laenge)
        return QStringLiteral("sie ist kürzer als die angekündigten ") + groessenText(kopf.laenge);
    if (ende.empfangen > kopf.laenge)
        return QStringLiteral("sie ist länger als die angekündigten ") + groessenText(kopf.laenge);
    return QString();
}

} // namespace net
