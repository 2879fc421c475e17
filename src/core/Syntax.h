#pragma once
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <type_traits>

// The line syntax, number text and number reading shared by every data file.

// A 1-based list of fields: element 0 is unused. Callers reuse one list from line to line.
using FeldListe = QStringList;

// Quote-aware split. Returns the count (also stored in count when given).
int splitMitQuotes(const QString& text, FeldListe& fields, int maxFields, const QString& separator,
                   int* count = nullptr);
// The same split as views into text, for readers of large files: felder[1..] receive the
// fields (felder must hold maxFields + 1 views; element 0 is unused). Returns the count; 0
// for an empty text or separator, when no field is touched.
int splitMitQuotesAnsichten(QStringView text, QStringView separator, int maxFields, QStringView* felder);
// Plain split: no quotes, no trimming; the list is always remade with indices 0..maxFields.
int splitkurz(const QString& text, FeldListe& fields, int maxFields, const QString& separator,
              int* count = nullptr);
// Split at any single character of delimiters into upper-case words.
int splitWoerterGross(const QString& text, FeldListe& words, int maxWords, const QString& delimiters);

int32_t zaehleQuotes(const QString& text, int32_t n);
int istGerade(float x);

// Number text: non-negative values get a leading blank, no 0 before the point,
// "." as decimal point, 7 (Single) or 15 (Double) significant digits, exponent form beyond.
QString zahlTextD(double v);
QString zahlTextS(float v);
QString zahlTextL(int64_t v);
// Appends zahlTextL of each value to ziel in one step (keys built per component).
void zahlTextLAn(QString& ziel, std::initializer_list<int64_t> werte);
// The same characters (Latin-1) into out, which holds at least ZahlZeichenMax bytes; the length.
// For writers of large files, which need no text per number.
constexpr int ZahlZeichenMax = 48;
int zahlZeichenD(double v, char* out);
int zahlZeichenS(float v, char* out);
int zahlZeichenL(int64_t v, char* out);
// zahlZeichenD of k / 10^stellen (stellen 0 to 3) for |k| below 10^15, without converting a
// double: such a number has at most 15 significant digits, so the double nearest to it prints
// as exactly these digits (the rounded texts of large files, nk3).
int zahlZeichenFestkomma(int64_t k, int stellen, char* out);
// Whole numbers printed as numbers: a blank in front when not negative and one blank behind.
QString zahlDruck(int64_t v);
// Single and Double values printed as numbers: the same blanks, the German decimal comma.
QString zahlDruckS(float v);
QString zahlDruckD(double v);

// Figures that a real roof pushes past seven digits while they carry decimals (money, weights,
// lengths, areas, power). Below 100 000 a figure reads as a single always read (seven
// significant digits); from 100 000 on it keeps the decimals a smaller figure shows, up to
// `stellen` (0 to 3, rounded, trailing zeros dropped), and never takes the exponent form:
// 100237.82, not 100237.8. The fixed form reaches to below 10^12 (a double still carries its
// thousandths there); beyond it, and for infinity and NaN, the single's form as before.
// The zahlTextS form: a blank before a value that is not negative, "." as the point.
QString zahlTextStellen(double v, int stellen);
// The lists' form (prices, line sums, totals): the decimal comma, no blank, no grouping.
QString listenZahl(double v, int stellen = 3);
// A single as stored (a unit price): from 100 000 on its own shortest digits, so that
// 123456.78f prints 123456,78 and not the 123456,781 of its binary value.
QString listenZahlS(float v, int stellen = 3);

// Number reading: blanks skipped anywhere, "&H"/"&O", stops at the first misfit, "," ends it.
double zahlWert(const QString& text);
double zahlWert(QStringView text);
// Whole numbers from real ones. Halves go to the even neighbour unless the name says otherwise;
// the helpers differ only in what becomes of a value the target cannot hold (a bare cast is
// undefined for it).

// Halves to the even neighbour, whatever rounding mode the FPU is in.
inline double rundeGerade(double v)
{
    const double r = std::round(v);   // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5)
        return 2.0 * std::round(v / 2.0);   // a true half: to the even neighbour
    return r;
}
// Rounded (halves to even) and held to the range of T, a Long unless named, so a value far off
// stays far off instead of wrapping around; 0 for NaN.
template <typename T = int32_t>
inline T rundeBegrenzt(double v)
{
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(int32_t));
    constexpr int64_t unten = std::numeric_limits<T>::min();
    constexpr int64_t oben = std::numeric_limits<T>::max();
    if (std::isnan(v))
        return 0;
    if (std::fabs(v) < 1073741824.0) {
        // The common case of a pixel or millimetre, rounded in integers: every pixel of every
        // component of a redraw goes through here.
        int64_t r = static_cast<int64_t>(v);   // towards zero
        const double rest = v - static_cast<double>(r);   // exact
        if (rest > 0.5 || (rest == 0.5 && (r & 1) != 0))
            ++r;
        else if (rest < -0.5 || (rest == -0.5 && (r & 1) != 0))
            --r;
        if constexpr (unten > -1073741824 || oben < 1073741824)
            r = r < unten ? unten : (r > oben ? oben : r);
        return static_cast<T>(r);
    }
    const double r = rundeGerade(v);
    if (r <= static_cast<double>(unten))
        return static_cast<T>(unten);
    if (r >= static_cast<double>(oben))
        return static_cast<T>(oben);
    return static_cast<T>(r);
}
// Rounded (halves to even) into T, a Long unless named; nothing when T cannot hold the value
// (NaN and the infinities included), for a caller that keeps its old value or has a fallback.
template <typename T = int32_t>
inline std::optional<T> rundePassend(double v)
{
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(int32_t));
    const double r = rundeGerade(v);
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min())
          && r <= static_cast<double>(std::numeric_limits<T>::max())))
        return std::nullopt;
    return static_cast<T>(r);
}
// rundePassend, or std::overflow_error ("Überlauf") when T cannot hold the value: for a step
// that fails as a whole, so its fields keep their old values.
template <typename T = int32_t>
inline T rundeOderUeberlauf(double v)
{
    if (const auto r = rundePassend<T>(v))
        return *r;
    throw std::overflow_error("Überlauf");
}
// Rounded with halves away from zero (2.5 to 3, -2.5 to -3: commercial rounding, whatever
// rounding mode the FPU is in) and held to the range of T, a Long unless named; 0 for NaN. For
// the sizes on screen and paper (pixels, twips, dots per metre) that have always rounded so.
template <typename T = int32_t>
inline T rundeKaufmaennischBegrenzt(double v)
{
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(int32_t));
    if (std::isnan(v))
        return 0;
    const double r = std::round(v);
    if (r <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}
// Rounded down (towards minus infinity) and held to the Long range; 0 for NaN.
inline int32_t rundeAbBegrenzt(double v)
{
    const double f = std::floor(v);
    if (std::isnan(f))
        return 0;
    if (f <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (f >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(f);
}
// A pixel size or place of a composed picture: rounded (halves to even) and held within
// ±10^9, so that the sum or difference of two still fits an int; 0 for a value that is not
// finite, which leaves nothing to draw.
inline int rundePixel(double v)
{
    const double r = rundeGerade(v);
    if (!std::isfinite(r))
        return 0;
    return static_cast<int>(r < -1.0e9 ? -1.0e9 : (r > 1.0e9 ? 1.0e9 : r));
}
// A 64-bit value held to the Long range, for sums of lengths that a huge roof could carry past it.
inline int32_t alsLong(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}
// Rounded into a whole-number field; nullopt when the field cannot hold the value.
std::optional<int32_t> zahlLongPruef(const QString& text);
std::optional<int16_t> zahlIntPruef(const QString& text);
// Rounded and clamped to the field's range (for readers whose rule keeps going).
int32_t zahlLong(const QString& text);
int16_t zahlInt(const QString& text);
uint8_t zahlByte(const QString& text);
float zahlSingle(const QString& text);

float fuehrendeZahl(const QString& text);
int32_t fuehrendeZahlLong(const QString& text);

// Whether an ordinary file matches the path (wildcards * and ?, letter case ignored).
bool existiertDatei(const QString& path);
// The one character with code 0; existiertDatei refuses paths that begin with it once it is set.
QString& NullZeichen();

// One key line of a data file, split into at most 10 fields.
struct KeyLine {
    QString line;      // the raw line
    QString key;       // field 1 in upper case
    FeldListe f;       // 1-based fields
    int count = 0;
    QString value() const { return f.value(2); }
    QString feld(int i) const { return f.value(i); }
};

// A line written as Key=Value reads like Key;Value: the first "=" becomes ";" when no ";"
// stands before it (values holding "=" stay whole).
QString normalisiereKeyZeile(const QString& line);

// The common reader loop: returns false when the file is missing or unreadable.
// Each line is split (10 fields, ";") into the same reused KeyLine; the callback returns
// false to stop early.
bool leseKeyDatei(const QString& path, const std::function<bool(const KeyLine&)>& onLine,
                  QString* error = nullptr);
// The same on lines already read.
void leseKeyZeilen(const QStringList& lines, const std::function<bool(const KeyLine&)>& onLine);
