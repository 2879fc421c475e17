/*
 * Turns texts of data files into fields and numbers, and numbers back into texts. A key file runs
 * through leseKeyDatei and leseKeyZeilen to the splitter, which hands out fields counted from 1.
 * Number reading comes down to zahlWert: a quick path for short whole numbers, then the full rule,
 * then cZahl for points and exponents. Number writing uses numberChars for floating values and
 * zahlZeichenL for whole ones, with a sign place in front that is a blank for values not below 0;
 * the list forms leave that blank out. Conversion does not depend on the locale of the process.
 */
#include "Syntax.h"
#include "Textraender.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QFileInfo>
#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <clocale>
#include <cstdlib>
#include <cstdlib>
#include <string>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// Characters p..q (1-based, inclusive) of t.
QString mid(const QString& t, qsizetype from1, qsizetype len)
{
    // Where the range starts outside the text the answer is an empty string; a length running past
    // the end is cut by QString::mid.
    if (from1 < 1 || len <= 0 || from1 > t.size())
        return {};
    return t.mid(from1 - 1, len);
}

void ensureSize(FeldListe& a, int n)
{
    while (a.size() < n)
        a.append(QString());
}

} // namespace

int zaehleQuotes(const QString& text, int32_t n)
{
    int c = 0;
    const qsizetype lim = std::min<qsizetype>(n, text.size());
    for (qsizetype i = 0; i < lim; ++i)
        if (text[i] == QLatin1Char('"'))
            ++c;
    return c;
}

namespace {

// Characters from1.. (1-based) of t, len of them, clamped to t.
QStringView teil(QStringView t, qsizetype from1, qsizetype len)
{
    if (from1 < 1 || len <= 0 || from1 > t.size())
        return {};
    // sliced demands a range inside the text, hence the min. The view points into t and lives no
    // longer than it.
    return t.sliced(from1 - 1, std::min(len, t.size() - (from1 - 1)));
}

} // namespace

// Writes to A[1]..A[M] and leaves A[0] alone, so A needs M + 1 places. The views point into T.
// Counting goes on past M, but the rest after the last separator counts only while i is at most M:
// with M = 2 both "a;b;c" and "a;b;c;d" return 3, so a result above M just says that not all
// fields were stored.
int splitMitQuotesAnsichten(QStringView T, QStringView S, int M, QStringView* A)
{
    const qsizetype L = T.size();
    const qsizetype s = S.size();
    if (L == 0 || s == 0)
        return 0;
    // A blank is left to the full rule because a run of blanks between words counts as one
    // separator there.
    if (s == 1 && S[0] != QLatin1Char(' ')) {
        // Without quotes the rule below is a plain split (the common line of a data file); a
        // quote met on the way sends the line to the full rule.
        const QChar trenner = S[0];
        int i = 0;
        qsizetype anfang = 0;
        bool quote = false;
        for (qsizetype k = 0; k < L && !quote; ++k) {
            const QChar c = T[k];
            if (c == trenner) {
                ++i;
                if (i <= M)
                    A[i] = ohneBlanks(T.sliced(anfang, k - anfang));
                anfang = k + 1;
            } else if (c == QLatin1Char('"')) {
                quote = true;
            }
        }
        if (!quote) {
            if (i <= M) {
                ++i;
                if (i <= M)   // the field after the last separator may lie past the caller's room
                    A[i] = ohneBlanks(T.sliced(anfang));
            }
            return i;
        }
    }
    auto store = [&](int i, QStringView v) {
        if (i <= M)
            A[i] = v;
    };
    qsizetype p = 1;
    int i = 0;
    // Quotes among the characters 1..gezaehltBis, counted on as q moves right (long lists).
    qsizetype gezaehltBis = 0;
    int64_t quotes = 0;
    // q never moves back, so each character is counted once however many separators the line has.
    auto quotesBis = [&](qsizetype q) {
        for (; gezaehltBis < q; ++gezaehltBis)
            if (T[gezaehltBis] == QLatin1Char('"'))
                ++quotes;
        return quotes;
    };
    const bool blankTrenner = S == QLatin1String(" ");
    for (;;) {
        const qsizetype found = s == 1 ? T.indexOf(S[0], p - 1) : T.indexOf(S, p - 1);
        if (found < 0)
            break;
        qsizetype q = found + 1;
        // An odd count means the separator stands inside quotes: q goes on to the closing quote
        // and from there to the next separator. In a;"b;c";d the second hit is at 5 after one
        // quote; q moves to 7 and then to 8, and the field is "b;c" with its quotes.
        if (quotesBis(q) % 2 == 1) {
            while (T[q - 1] != QLatin1Char('"') && q < L)
                ++q;
            if (q < L) {
                while (teil(T, q, s) != S && q < L)
                    ++q;
            }
        }
        ++i;
        store(i, teil(T, p, q - p));
        p = q + s;
        if (blankTrenner) {
            while (p < L && T[p - 1] == QLatin1Char(' '))
                ++p;
        }
        // A separator at the very end leaves p past the text; the step below then adds an empty
        // last field, so "a;" has two.
        if (p > L)
            break;
    }
    if (i <= M) {
        ++i;
        store(i, teil(T, p, L - p + 1));
    }
    const int stored = std::min(i, M);
    for (int j = 1; j <= stored; ++j) {
        // ohneBlanks runs before the quotes are taken off and again after, since blanks can stand
        // outside and inside them. One quote at each end goes; quotes further in stay.
        QStringView v = ohneBlanks(A[j]);
        if (v.startsWith(QLatin1Char('"'))) {
            v = v.sliced(1);
            if (v.endsWith(QLatin1Char('"')))
                v.chop(1);
            v = ohneBlanks(v);
        }
        A[j] = v;
    }
    return i;
}

int splitMitQuotes(const QString& T, FeldListe& A, int M, const QString& S, int* count)
{
    // Here A stays as it was, so the count of 0 is the only sign of an empty line.
    if (T.isEmpty() || S.isEmpty()) {
        if (count)
            *count = 0;
        return 0;
    }
    // A list with more than one entry keeps its size, and room limits what is written to it; the
    // count can then be larger than the number of entries.
    if (A.size() <= 1) {
        A.clear();
        ensureSize(A, M + 1);
    }
    const int room = static_cast<int>(A.size()) - 1;   // highest index the caller's list holds
    QVarLengthArray<QStringView, 16> felder(std::max(M + 1, 1));
    const int i = splitMitQuotesAnsichten(T, S, M, felder.data());
    const int stored = std::min({i, M, room});
    for (int j = 1; j <= stored; ++j)
        A[j] = felder[j].toString();
    // Only the entry after the last field is blanked. When a list that held a;b;c;d takes x;y,
    // entry 3 becomes empty and entry 4 is still d, so callers go by the count.
    if (i < M && i + 1 <= room)
        A[i + 1] = QString();
    if (count)
        *count = i;
    return i;
}

// The plain split: no quotes, no trimming, and A is emptied first. An empty text gives one empty
// field here, where splitMitQuotes gives none; an empty separator leaves the whole text as field
// 1.
int splitkurz(const QString& T, FeldListe& A, int M, const QString& S, int* count)
{
    A.clear();
    ensureSize(A, M + 1);
    const qsizetype s = S.size();
    qsizetype p = 0;   // 0-based
    int i = 0;
    if (s > 0) {
        for (;;) {
            const qsizetype q = T.indexOf(S, p);
            if (q < 0)
                break;
            ++i;
            if (i <= M)
                A[i] = T.mid(p, q - p);
            p = q + s;
        }
    }
    if (i <= M) {
        ++i;
        if (i <= M)
            A[i] = T.mid(p);
    }
    if (count)
        *count = i;
    return i;
}

int splitWoerterGross(const QString& T, FeldListe& W, int M, const QString& D)
{
    const qsizetype L = T.size();
    ensureSize(W, M + 1);
    int count = 0;
    qsizetype st = 1;
    qsizetype i = 1;
    while (i <= L) {
        for (qsizetype k = 0; k < D.size(); ++k) {
            if (i <= L && T[i - 1] == D[k]) {
                ++count;
                if (count <= M)
                    W[count] = mid(T, st, i - st);
                st = i + 1;
                ++i;
            }
        }
        ++i;
    }
    if (st < i) {
        ++count;
        if (count <= M)
            W[count] = st <= L ? T.mid(st - 1) : QString();
    }
    const int stored = std::min(count, M);
    for (int j = 1; j <= stored; ++j) {
        // One of each mark goes, in this order: "Str.-" loses the hyphen and then the point and
        // becomes STR, while "Str-." loses only the point.
        QString w = W[j].toUpper();
        if (w.endsWith(QLatin1Char('/')))
            w.chop(1);
        if (w.endsWith(QLatin1Char('-')))
            w.chop(1);
        if (w.endsWith(QLatin1Char('.')))
            w.chop(1);
        W[j] = w;
    }
    return count;
}

int istGerade(float x)
{
    // Fractions, infinities and NaN are not even; 0 and -2 are, as fmod gives -0.0 for -2 and that
    // equals 0.
    if (!std::isfinite(x) || std::floor(x) != x)
        return 0;
    return std::fmod(static_cast<double>(x), 2.0) == 0.0 ? 1 : 0;
}

namespace {

// The characters of the number text into out (at least ZahlZeichenMax bytes); the length.
int numberChars(double v, int digits, char* out)
{
    const auto fest = [&](const char* t) {
        int k = 0;
        while (t[k] != '\0') {
            out[k] = t[k];
            ++k;
        }
        return k;
    };
    if (std::isnan(v))
        return fest(" NaN");
    if (std::isinf(v))
        return fest(v > 0 ? " 1.#INF" : "-1.#INF");
    if (v == 0)
        return fest(" 0");
    // Lists of many numbers (the roof overview, the reports, the text save) call this for every
    // value: the text is put together in one buffer, without a string per step.
    char buf[64];
    const auto [ende, fehler] = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific,
                                              digits - 1);
    *(fehler == std::errc() ? ende : buf) = '\0';
    // buf: d.ddddde[+-]xx, correctly rounded as printf's "%.*e"
    char ziffern[40];
    int n = 0;
    const char* p = buf;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p != '.' && n < static_cast<int>(sizeof ziffern))
            ziffern[n++] = *p;
    const int exp = *p == 'e' ? std::atoi(p + 1) : 0;
    // Trailing zeros go, but one digit stays. 1234.5 leaves the digits 12345 and exp 3.
    while (n > 1 && ziffern[n - 1] == '0')
        --n;
    char* text = out;
    int k = 0;
    text[k++] = v < 0 ? '-' : ' ';
    const auto ziffernAb = [&](int von, int bis) {
        for (int i = von; i < bis; ++i)
            text[k++] = ziffern[i];
    };
    // The exponent form starts where the whole part needs more than digits places: with 7 digits
    // 12345678 becomes " 1.234568E+07". Small values keep the point form down to .00001.
    if (exp >= digits || exp < -5) {
        ziffernAb(0, 1);
        if (n > 1) {
            text[k++] = '.';
            ziffernAb(1, n);
        }
        text[k++] = 'E';
        text[k++] = exp < 0 ? '-' : '+';
        char e[8];
        const int laenge = std::snprintf(e, sizeof e, "%02d", std::abs(exp));
        for (int i = 0; i < laenge; ++i)
            text[k++] = e[i];
    } else if (exp < 0) {
        // No 0 before the point: 0.0123 has the digits 123 and exp -2, so one 0 is put in and the
        // text is " .0123".
        text[k++] = '.';
        for (int i = 0; i < -exp - 1; ++i)
            text[k++] = '0';
        ziffernAb(0, n);
    } else {
        const int intLen = exp + 1;
        if (n <= intLen) {
            ziffernAb(0, n);
            for (int i = n; i < intLen; ++i)
                text[k++] = '0';
        } else {
            ziffernAb(0, intLen);
            text[k++] = '.';
            ziffernAb(intLen, n);
        }
    }
    return k;
}

QString numberText(double v, int digits)
{
    char text[ZahlZeichenMax];
    const int k = numberChars(v, digits, text);
    return QString::fromLatin1(text, k);
}

} // namespace

int zahlZeichenD(double v, char* out) { return numberChars(v, 15, out); }
// Seven digits hide the tail that a Single shows when widened: 0.1f is written as " .1".
int zahlZeichenS(float v, char* out) { return numberChars(static_cast<double>(v), 7, out); }

namespace {

// The decimal digits of v's amount from the last one on (one "0" for 0), into ziffern (24
// characters); their count.
int ziffernVonHinten(int64_t v, char* ziffern)
{
    int n = 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    do {
        ziffern[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    return n;
}

} // namespace

int zahlZeichenL(int64_t v, char* out)
{
    char ziffern[24];
    int n = ziffernVonHinten(v, ziffern);
    int k = 0;
    out[k++] = v < 0 ? '-' : ' ';
    while (n > 0)
        out[k++] = ziffern[--n];
    return k;
}

// k is the value counted in units of the last decimal. 12050 with 3 places gives " 12.05": the
// last 0 is dropped, 12 goes before the point and 05 after it. 5 with 3 places gives " .005",
// missing digits filled with 0.
int zahlZeichenFestkomma(int64_t k, int stellen, char* out)
{
    // The steps below would write 0 with 2 places as " .0".
    if (k == 0) {
        out[0] = ' ';
        out[1] = '0';
        return 2;
    }
    char ziffern[24];   // from the last digit on
    const int n = ziffernVonHinten(k, ziffern);
    // Decimals as far as the last one that is not 0.
    int von = 0;
    while (von < stellen && von < n && ziffern[von] == '0')
        ++von;
    int laenge = 0;
    out[laenge++] = k < 0 ? '-' : ' ';
    for (int i = n - 1; i >= stellen; --i)
        out[laenge++] = ziffern[i];
    if (von < stellen) {
        out[laenge++] = '.';
        for (int i = stellen - 1; i >= von; --i)
            out[laenge++] = i < n ? ziffern[i] : '0';
    }
    return laenge;
}

QString zahlTextD(double v) { return numberText(v, 15); }
QString zahlTextS(float v) { return numberText(static_cast<double>(v), 7); }
void zahlTextLAn(QString& ziel, std::initializer_list<int64_t> werte)
{
    char16_t text[24 * 8];
    qsizetype laenge = 0;
    for (const int64_t v : werte) {
        // A number takes up to 20 characters, so the buffer is emptied into ziel before one could
        // overrun it. The texts follow without a separator: 12 and -3 give " 12-3".
        if (laenge + 21 > static_cast<qsizetype>(std::size(text))) {
            ziel.append(QStringView(text, laenge));
            laenge = 0;
        }
        char zeichen[24];
        const int n = zahlZeichenL(v, zeichen);
        for (int i = 0; i < n; ++i)
            text[laenge++] = static_cast<char16_t>(zeichen[i]);
    }
    ziel.append(QStringView(text, laenge));
}

QString zahlTextL(int64_t v)
{
    QString t;
    zahlTextLAn(t, {v});
    return t;
}
QString zahlDruck(int64_t v) { return zahlTextL(v) + QLatin1Char(' '); }

namespace {
QString regional(QString t)
{
    // The German comma whatever locale the process has, and a blank behind: 1.5 becomes " 1,5 ".
    t.replace(QLatin1Char('.'), QLocale(QLocale::German, QLocale::Germany).decimalPoint());
    return t + QLatin1Char(' ');
}
} // namespace

QString zahlDruckS(float v) { return regional(zahlTextS(v)); }
QString zahlDruckD(double v) { return regional(zahlTextD(v)); }

namespace {

// The fixed form of zahlTextStellen and listenZahl ("-" before a negative value, "." as the
// point), or nothing where the single's form stands.
std::optional<QString> festeStellen(double v, int stellen)
{
    const double betrag = std::fabs(v);
    // From 100000 on a Single's seven digits leave at most one decimal, so the fixed form takes
    // over. Negated as a whole so that NaN gets no fixed form.
    if (!(betrag >= 1e5 && betrag < 1e12))
        return std::nullopt;
    QString t = QString::number(v, 'f', std::clamp(stellen, 0, 3));
    // Without a point the zeros belong to the whole part: 200000 with 0 places must not lose them.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

} // namespace

QString zahlTextStellen(double v, int stellen)
{
    if (const auto t = festeStellen(v, stellen))
        return v < 0 ? *t : QLatin1Char(' ') + *t;
    return zahlTextS(static_cast<float>(v));
}

QString listenZahl(double v, int stellen)
{
    if (auto t = festeStellen(v, stellen))
        return t->replace(QLatin1Char('.'), QLatin1Char(','));
    QLocale l(QLocale::German, QLocale::Germany);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(static_cast<double>(static_cast<float>(v)), 'g', 7);
}

QString listenZahlS(float v, int stellen)
{
    if (!(std::fabs(v) >= 1e5f) || !std::isfinite(v))
        return listenZahl(static_cast<double>(v), stellen);
    // The shortest text that names this Single is read back as a Double. 123456.7f is stored as
    // 123456.703125 and would show 123456,703 with 3 places; this way it shows 123456,7.
    char kurz[32];
    const auto ende = std::to_chars(kurz, kurz + sizeof kurz, v).ptr;
    double d = static_cast<double>(v);
    std::from_chars(kurz, ende, d);
    return listenZahl(d, stellen);
}

namespace {

// The digits of a number in the "C" form whatever locale the process has set (Qt sets the
// user's, where "," may be the decimal point).
double cZahl(const char* anfang, const char* ende)
{
    const char* a = anfang;
    if (a < ende && *a == '+')
        ++a;   // from_chars takes no plus sign
    double v = 0;
    const auto r = std::from_chars(a, ende, v);
    if (r.ec == std::errc())
        return v;
    // Beyond the range of a Double: what strtod answers in the "C" locale (HUGE_VAL or 0).
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string text(anfang, ende);
    return strtod_l(text.c_str(), nullptr, c);
}

} // namespace

double zahlWert(const QString& text) { return zahlWert(QStringView(text)); }

namespace {

// The common value of a data file, a whole number of at most 15 digits with blanks around it
// and maybe a sign: read straight from the text. False for anything else (a point, an
// exponent, a hexadecimal form, more digits, characters beyond ASCII), which the full rule reads.
bool schnelleGanzzahl(QStringView text, double& wert)
{
    const QChar* c = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto blank = [](char16_t u) { return u == u' ' || u == u'\t' || u == u'\n'; };
    while (i < n && blank(c[i].unicode()))
        ++i;
    bool minus = false;
    if (i < n && (c[i] == QLatin1Char('-') || c[i] == QLatin1Char('+'))) {
        minus = c[i] == QLatin1Char('-');
        ++i;
    }
    int64_t ganz = 0;
    int ziffern = 0;
    for (; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= u'0' && u <= u'9') {
            // Fifteen digits stay below 2^53 and so are exact as a Double.
            if (++ziffern > 15)
                return false;
            ganz = ganz * 10 + (u - u'0');
        } else if (!blank(u)) {
            // Blanks between digits are skipped, so "1 234" is 1234. Another character ends the
            // number: "12m" is 12, while "12.5" goes to the full rule through the test below.
            break;
        }
    }
    if (ziffern == 0)
        return false;
    if (i < n) {
        const char16_t u = c[i].unicode();
        if (u >= 0x80 || u == u'.' || u == u'e' || u == u'E' || u == u'd' || u == u'D')
            return false;
    }
    wert = minus ? -static_cast<double>(ganz) : static_cast<double>(ganz);
    return true;
}

} // namespace

// Reads the number at the start of the text and ignores what follows: "3,5" is 3 and "1.2.3" is
// 1.2. A text without a number at its start is 0; there is no error.
double zahlWert(QStringView text)
{
    if (double v = 0; schnelleGanzzahl(text, v))
        return v;
    // Blanks, tabs and line feeds are passed over wherever they stand.
    QVarLengthArray<char16_t, 64> t;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t.append(c.unicode());
    const auto zeichen = [&](qsizetype i) { return QChar(t[i]); };
    if (t.size() >= 2 && t[0] == u'&') {
        const QChar k = zeichen(1).toUpper();
        int base = 0;
        if (k == QLatin1Char('H'))
            base = 16;
        else if (k == QLatin1Char('O'))
            base = 8;
        if (base) {
            uint64_t v = 0;
            int n = 0;
            for (qsizetype i = 2; i < t.size(); ++i) {
                const QChar c = zeichen(i);
                const QChar g = c.toUpper();
                const bool isDigit = base == 16 ? c.isDigit() || (g >= QLatin1Char('A') && g <= QLatin1Char('F'))
                                                : (c >= QLatin1Char('0') && c <= QLatin1Char('7'));
                if (!isDigit)
                    break;
                // A digit of another script reads as 0, as the number conversion answers for it.
                int d = 0;
                if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                    d = c.unicode() - u'0';
                else if (g >= QLatin1Char('A') && g <= QLatin1Char('F'))
                    d = g.unicode() - u'A' + 10;
                v = v * base + static_cast<uint64_t>(d);
                ++n;
                if (v > 0xFFFFFFFFull)
                    return static_cast<double>(v);
            }
            // Short hexadecimal texts are Integer values, longer ones Long values (two's complement).
            const bool shortForm = base == 16 ? n <= 4 : v <= 0xFFFF;
            // "&HFFFF" has four digits and is -1, "&H0FFFF" has five and is 65535, "&HFFFFFFFF" is
            // -1 again. An octal text goes by its value alone: "&O177777" is -1.
            if (shortForm && v <= 0xFFFF)
                return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
            return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
        }
    }
    QVarLengthArray<char, 64> num;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        num.append(static_cast<char>(t[i++]));
    bool any = false, dot = false;
    while (i < t.size()) {
        const char16_t c = t[i];
        if (c >= u'0' && c <= u'9') {
            num.append(static_cast<char>(c));
            any = true;
        } else if (c == u'.' && !dot) {
            num.append('.');
            dot = true;
        } else {
            break;
        }
        ++i;
    }
    if (!any)
        return 0.0;
    // D marks an exponent as well as E; it is passed on as e, the form from_chars knows, so "1D3"
    // is 1000.
    const bool exponent = i < t.size() && (zeichen(i).toUpper() == QLatin1Char('E') || zeichen(i).toUpper() == QLatin1Char('D'));
    const qsizetype vorzeichen = (num[0] == '-' || num[0] == '+') ? 1 : 0;
    if (!dot && !exponent && num.size() - vorzeichen <= 15) {
        // A whole number of at most 15 digits is exact as a Double: no conversion needed.
        int64_t ganz = 0;
        const bool minus = num[0] == '-';
        for (qsizetype k = vorzeichen; k < num.size(); ++k)
            ganz = ganz * 10 + (num[k] - '0');
        return minus ? -static_cast<double>(ganz) : static_cast<double>(ganz);
    }
    if (exponent) {
        const qsizetype ohneExponent = num.size();
        num.append('e');
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            num.append(static_cast<char>(t[j++]));
        bool expDigits = false;
        while (j < t.size() && t[j] >= u'0' && t[j] <= u'9') {
            num.append(static_cast<char>(t[j++]));
            expDigits = true;
        }
        // An exponent mark without digits does not count: "5E+" is 5.
        if (!expDigits)
            num.resize(ohneExponent);
    }
    return cZahl(num.data(), num.data() + num.size());
}


std::optional<int32_t> zahlLongPruef(const QString& text) { return rundePassend(zahlWert(text)); }

std::optional<int16_t> zahlIntPruef(const QString& text) { return rundePassend<int16_t>(zahlWert(text)); }

int32_t zahlLong(const QString& text) { return rundeBegrenzt(zahlWert(text)); }

int16_t zahlInt(const QString& text) { return rundeBegrenzt<int16_t>(zahlWert(text)); }

uint8_t zahlByte(const QString& text) { return rundeBegrenzt<uint8_t>(zahlWert(text)); }

float zahlSingle(const QString& text) { return static_cast<float>(zahlWert(text)); }

namespace {

// The text from its first character that is no blank on; the first word of it is what the
// leading-number readers read.
struct ErstesWort {
    QStringView rest;   // from the first character that is no blank to the end
    QStringView wort;   // of rest, up to the blank after it (all of rest when there is none)
    bool ganz() const { return wort.size() == rest.size(); }
};

// Only the blank ends a word here, not a tab. The views point into text, which has to outlive
// them.
ErstesWort erstesWort(const QString& text)
{
    qsizetype a = 0;
    while (a < text.size() && text[a] == QLatin1Char(' '))
        ++a;
    const QStringView rest = QStringView(text).sliced(a);
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    return {rest, blank >= 0 ? rest.first(blank) : rest};
}

} // namespace

// "12 34" is 12 here, where zahlWert would join it to 1234. A single word that reads as 0 without
// starting with 0 is tried again without its first character, so "B12" is 12.
double fuehrendeZahlGenau(const QString& text)
{
    const ErstesWort e = erstesWort(text);
    if (!e.ganz())
        return zahlWert(e.wort);
    const double v = zahlWert(e.rest);
    if (v != 0 || e.rest.startsWith(QLatin1Char('0')))
        return v;
    return zahlWert(e.rest.mid(1));
}

float fuehrendeZahl(const QString& text) { return static_cast<float>(fuehrendeZahlGenau(text)); }

// No second try here: "B12" is 0.
int32_t fuehrendeZahlLong(const QString& text) { return rundeBegrenzt(zahlWert(erstesWort(text).wort)); }

QString& NullZeichen()
{
    static QString z;
    return z;
}

bool existiertDatei(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The empty test comes first because every path starts with an empty text.
    if (!NullZeichen().isEmpty() && path.startsWith(NullZeichen()))
        return false;
    if (path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?')))
        return !platform::matchingFiles(path).isEmpty();
    const QString resolved = platform::resolvePath(path);
    const QFileInfo fi(resolved);
    return fi.exists() && fi.isFile() && !fi.isHidden();
}

QString normalisiereKeyZeile(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    const qsizetype semi = line.indexOf(QLatin1Char(';'));
    // A semicolon before the equals sign means the line is in the field form already: "Name=a;b"
    // becomes "Name;a;b", "x;a=b" stays.
    if (semi >= 0 && semi < eq)
        return line;
    QString l = line;
    l[eq] = QLatin1Char(';');
    return l;
}

void leseKeyZeilen(const QStringList& lines, const std::function<bool(const KeyLine&)>& onLine)
{
    KeyLine kl;
    for (const QString& raw : lines) {
        kl.line = raw;
        splitMitQuotes(normalisiereKeyZeile(raw), kl.f, 10, QStringLiteral(";"), &kl.count);
        // One KeyLine serves all lines. An empty line has count 0 and keeps key and fields of the
        // line before, so onLine has to look at count first.
        kl.key = kl.count > 0 ? kl.f.value(1).toUpper() : kl.key;
        if (!onLine(kl))
            break;
    }
}

// True says the file could be read, also when onLine stopped before the last line. error is
// written only on failure.
bool leseKeyDatei(const QString& path, const std::function<bool(const KeyLine&)>& onLine, QString* error)
{
    if (!existiertDatei(path)) {
        if (error)
            *error = QStringLiteral("Datei nicht gefunden");
        return false;
    }
    platform::TextLineReader r;
    if (!r.open(path)) {
        if (error)
            *error = r.errorString();
        return false;
    }
    leseKeyZeilen(r.lines(), onLine);
    return true;
}
