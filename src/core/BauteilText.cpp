#include "BauteilText.h"
#include "BauteilAbfragen.h"
#include "BauteilBinaer.h"
#include "BauteilDienste.h"
#include "BauteilRegeln.h"
#include "CoreState.h"
#include "LangeArbeit.h"
#include "Layer.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "Textraender.h"
#include "platform/Dateitor.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/Cp1252.h"
#include "platform/DauerText.h"
#include "platform/TextFile.h"
#include <QFile>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace {

enum class LeseArt { Einzel, Block };

// What a key's line does to the record.
enum class Art : unsigned char {
    Kurz, Lang, Byte, Einfach, Doppelt,   // the line's one number into a field of that kind
    Text,                                  // the line's text into a text field
    Anzahl,      // the count: a value below 0 does not fit (the bill of materials would subtract it)
    Nebendach,   // the side roof number: a component on a side roof is a child component
    Id,          // a block's own Id (a single file's Id is its name)
    Variante,    // only a single file's: a block's variant is the library's
    Leistungen,  // a single file's is cut to kLeistungenMax characters
    Layer, Teilsets, Fixouts, Fixins, LinePoints,
    Start, Ende,  // the block frame
};

// The keys of the component files and what each does, the one table of field rules for every
// reader: the block file read from its bytes, lines already decoded, the single-component file
// (wende). The member pointer of the kind art names is the field. (The kind is told by art, not
// by a null member pointer, which GCC 12 leaves as offset 0 in a table like this.)
struct Regel {
    std::string_view key;   // in upper case: keys are compared in upper case
    Art art;
    Int16 Bauteil::*kurz{};
    Int32 Bauteil::*lang{};
    UInt8 Bauteil::*byte{};
    Float32 Bauteil::*einfach{};
    Float64 Bauteil::*doppelt{};
    QString Bauteil::*text{};
    constexpr Regel(std::string_view k, Art a) : key(k), art(a) {}
    constexpr Regel(std::string_view k, Int16 Bauteil::*f) : key(k), art(Art::Kurz), kurz(f) {}
    constexpr Regel(std::string_view k, Int32 Bauteil::*f) : key(k), art(Art::Lang), lang(f) {}
    constexpr Regel(std::string_view k, UInt8 Bauteil::*f) : key(k), art(Art::Byte), byte(f) {}
    constexpr Regel(std::string_view k, Float32 Bauteil::*f) : key(k), art(Art::Einfach), einfach(f) {}
    constexpr Regel(std::string_view k, Float64 Bauteil::*f) : key(k), art(Art::Doppelt), doppelt(f) {}
    constexpr Regel(std::string_view k, QString Bauteil::*f) : key(k), art(Art::Text), text(f) {}
};

constexpr Regel kRegeln[] = {
    {"ID", Art::Id},
    {"ANZAHL", Art::Anzahl},
    {"ARTIKELNR", &Bauteil::ArtikelNr},
    {"GRUPPE", &Bauteil::Gruppe},
    {"PIXELWIDTH", &Bauteil::pixelwidth},
    {"PIXELHEIGHT", &Bauteil::pixelheight},
    {"FIXX", &Bauteil::FixX},
    {"FIXY", &Bauteil::FixY},
    {"STOERTYP", &Bauteil::Stoertyp},
    {"KACHELN", &Bauteil::Kacheln},
    {"DONTMOUNT", &Bauteil::DontMount},
    {"HASREGION", &Bauteil::HasRegion},
    {"HANDMONTAGE", &Bauteil::HandMontage},
    {"MONTAGEVARIANTE", &Bauteil::MontageVariante},
    {"TEST", &Bauteil::Test},
    {"BLENDAUS", &Bauteil::Blendaus},
    {"FLAECHENTEILER", &Bauteil::Flaechenteiler},
    {"PVERSION", &Bauteil::PVersion},
    {"BREITE", &Bauteil::Breite},
    {"HOEHE", &Bauteil::Hoehe},
    {"ISTBREITE", &Bauteil::Istbreite},
    {"ISTHOEHE", &Bauteil::Isthoehe},
    {"POSX", &Bauteil::PosX},
    {"POSY", &Bauteil::PosY},
    {"XOFFSET", &Bauteil::XOffset},
    {"YOFFSET", &Bauteil::YOffset},
    {"MONTAGENUMMER", &Bauteil::MontageNummer},
    {"MONTAGETYP", &Bauteil::MontageTyp},
    {"MAXLAST", &Bauteil::Maxlast},
    {"DICKE", &Bauteil::Dicke},
    {"GEWICHT", &Bauteil::Gewicht},
    {"LEISTUNG", &Bauteil::Leistung},
    {"PREIS", &Bauteil::Preis},
    {"GEWICHTUNGD", &Bauteil::GewichtungD},
    {"GEWICHTUNGS", &Bauteil::GewichtungS},
    {"KRAFTD", &Bauteil::KraftD},
    {"KRAFTS", &Bauteil::KraftS},
    {"LASTSUMME_SZ", &Bauteil::Lastsumme_sz},
    {"LASTSUMME_DZ", &Bauteil::Lastsumme_dz},
    {"DREHBAR", &Bauteil::Drehbar},
    {"KATEGORIE", &Bauteil::Kategorie},
    {"NAME", &Bauteil::Name},
    {"BILDNAME", &Bauteil::Bildname},
    {"ICONNAME", &Bauteil::Iconname},
    {"ICONTEXT", &Bauteil::Icontext},
    {"REGIONTYPE", &Bauteil::RegionType},
    {"REGIONSTRING", &Bauteil::RegionString},
    {"TEXTKOMMENTAR", &Bauteil::TextKommentar},
    {"STUECKLISTENID", &Bauteil::StuecklistenId},
    {"STUECKLISTENTEXT", &Bauteil::StuecklistenText},
    {"VARIANTE", Art::Variante},
    {"LEISTUNGEN", Art::Leistungen},
    {"LAYER", Art::Layer},
    {"NEBENDACHNUMMER", Art::Nebendach},
    {"TEILSETS", Art::Teilsets},
    {"FIXOUTS", Art::Fixouts},
    {"FIXINS", Art::Fixins},
    {"LINEPOINTS", Art::LinePoints},
    {"'START BAUTEIL", Art::Start},
    {"'ENDE BAUTEIL", Art::Ende},
};
constexpr size_t kRegelZahl = std::size(kRegeln);
// No key is this long: longer keys are no key without a look.
constexpr qsizetype kSchluesselMax = 32;

// The rule of a key of n ASCII characters already in upper case, -1 for no key. The keys are
// spread over 128 slots by their length and two letters.
size_t schluesselSlot(const char* p, qsizetype n)
{
    return (static_cast<size_t>(n) * 7u + static_cast<unsigned char>(p[0]) * 3u +
            static_cast<unsigned char>(p[n - 1]) + (n > 2 ? static_cast<unsigned char>(p[2]) * 5u : 0u)) & 127u;
}

int findeGross(const char* p, qsizetype n)
{
    static const auto faecher = [] {
        std::array<std::vector<int>, 128> t;
        for (size_t i = 0; i < kRegelZahl; ++i)
            t[schluesselSlot(kRegeln[i].key.data(), static_cast<qsizetype>(kRegeln[i].key.size()))].push_back(static_cast<int>(i));
        return t;
    }();
    if (n == 0 || n >= kSchluesselMax)
        return -1;
    for (const int i : faecher[schluesselSlot(p, n)])
        if (kRegeln[i].key == std::string_view(p, static_cast<size_t>(n)))
            return i;
    return -1;
}

// A key of ASCII characters: upper-cased as the full rule does for ASCII letters.
int findeAscii(const char* p, qsizetype n)
{
    char buf[kSchluesselMax];
    if (n >= kSchluesselMax)
        return -1;
    for (qsizetype i = 0; i < n; ++i)
        buf[i] = p[i] >= 'a' && p[i] <= 'z' ? static_cast<char>(p[i] - ('a' - 'A')) : p[i];
    return findeGross(buf, n);
}

// The rule of a key as written in a decoded line: letters of other scripts may have an upper
// case in ASCII ("ı" is "I"), so a key beyond ASCII is upper-cased by the full rule first.
int findeRegel(QStringView key)
{
    const auto nurAscii = [](QStringView s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    QString gross;
    if (!nurAscii(key)) {
        gross = key.toString().toUpper();
        key = gross;
        if (!nurAscii(key))
            return -1;
    }
    if (key.size() >= kSchluesselMax)
        return -1;
    char buf[kSchluesselMax];
    for (qsizetype i = 0; i < key.size(); ++i)
        buf[i] = static_cast<char>(key[i].unicode());
    return findeAscii(buf, key.size());
}

constexpr int kLeistungenMax = 1000;
constexpr int kMaxFelder = 10;

// One line split into its fields (views into the line's characters, or into the file's bytes),
// fields behind the line's last one read as empty, so a short line never picks up values of
// the line before it.
template <typename Ansicht>
struct Felder {
    std::array<Ansicht, kMaxFelder + 1> f{};
    int count = 0;
    Ansicht feld(int i) const { return i >= 1 && i <= count && i <= kMaxFelder ? f[static_cast<size_t>(i)] : Ansicht(); }
};

struct Zeile : Felder<QStringView> {
    QString normalisiert;   // holds the line when its "=" had to become ";"
    QStringView key() const { return f[1]; }
};

// A field of the file's bytes. Windows-1252 is one byte per character and maps no byte above
// 0x7F to ";", a quote or a blank, so a field of bytes is the field of characters the full rule
// finds.
struct Roh {
    const char* p = nullptr;
    qsizetype n = 0;
};
using RohZeile = Felder<Roh>;

// What applying a line came to: kOk, a form only the full rule reads (kAnders, from the bytes
// alone), a list that is full (kZuViele), or, above 0, the field whose value does not fit.
constexpr int kOk = 0, kAnders = -1, kZuViele = -2;

// A whole value into a whole number field: false, with the field unchanged, when it does not fit.
template <typename T>
inline bool setzeGanz(double r, T& ziel)
{
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) && r <= static_cast<double>(std::numeric_limits<T>::max())))
        return false;
    ziel = static_cast<T>(r);
    return true;
}

// The value of field i, rounded (halves to even) into a whole number field; the field keeps its
// value when it does not fit.
template <typename T, typename Quelle>
inline int ganz(const Quelle& q, int i, T& ziel)
{
    double v = 0;
    if (!q.zahl(i, v))
        return kAnders;
    return setzeGanz(rundeGerade(v), ziel) ? kOk : i;
}

// Whether the rule puts the line's one number into a field of its kind.
constexpr bool istZahlFeld(Art a)
{
    return a == Art::Kurz || a == Art::Lang || a == Art::Byte || a == Art::Einfach || a == Art::Doppelt;
}

// A whole number of at most 15 digits (exact as a double), already read, into the field of such
// a rule as ganz, einfach and doppelt set it: false, with the field unchanged, when it does not
// fit.
inline bool setzeZahl(Bauteil& b, const Regel& r, int64_t g)
{
    const auto d = static_cast<double>(g);
    switch (r.art) {
    case Art::Kurz: return setzeGanz(d, b.*r.kurz);
    case Art::Lang: return setzeGanz(d, b.*r.lang);
    case Art::Byte: return setzeGanz(d, b.*r.byte);
    case Art::Einfach: b.*r.einfach = static_cast<float>(d); return true;
    case Art::Doppelt: b.*r.doppelt = d; return true;
    default: return false;
    }
}

template <typename Quelle>
inline int einfach(const Quelle& q, int i, float& ziel)
{
    double v = 0;
    if (!q.zahl(i, v))
        return kAnders;
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        return i;
    ziel = static_cast<float>(v);
    return kOk;
}

template <typename Quelle>
inline int doppelt(const Quelle& q, int i, double& ziel)
{
    double v = 0;
    if (!q.zahl(i, v))
        return kAnders;
    if (!std::isfinite(v))
        return i;
    ziel = v;
    return kOk;
}

// The seven (or two) values of one fixing or line-point line, an empty one 0; nothing changes
// when one does not fit.
template <size_t N, typename Quelle>
int werte(const Quelle& q, std::array<float, N>& v)
{
    std::array<float, N> t{};
    for (size_t k = 0; k < N; ++k)
        if (const int i = static_cast<int>(k) + 2; !q.leer(i))
            if (const int a = einfach(q, i, t[k]))
                return a;
    v = t;
    return kOk;
}

// A list line's element joins its list behind the used ones (element 0 and 1..anzahl stay,
// anything behind them goes) and is counted. False, with nothing changed, when the count is full.
template <typename T>
bool haengeAn(QList<T>& liste, Int16& anzahl, const T& wert)
{
    if (anzahl >= std::numeric_limits<Int16>::max())
        return false;
    if (liste.isEmpty())
        liste.reserve(4);
    liste.resize(anzahl + 1);
    liste.append(wert);
    ++anzahl;
    return true;
}

// A component on a side roof is a child component.
void nebendachKategorie(Bauteil& b)
{
    if (b.NebendachNummer != 0 && !b.Kategorie.toUpper().contains(QLatin1String("KIND")))
        b.Kategorie = QStringLiteral("KIND");
}

// Applies the line of rule nr, its fields read through q (Zeichen or Bytes below), to the
// record: kOk, or what kept it from doing so, with b unchanged. Frame lines are the caller's.
template <typename Quelle>
int wende(Bauteil& b, int nr, const Quelle& q, LeseArt art)
{
    const Regel& r = kRegeln[nr];
    // "LAYER" is the one key whose empty value still sets its field.
    if (q.leer(2) && r.art != Art::Layer)
        return kOk;
    switch (r.art) {
    case Art::Kurz: return ganz(q, 2, b.*r.kurz);
    case Art::Lang: return ganz(q, 2, b.*r.lang);
    case Art::Byte: return ganz(q, 2, b.*r.byte);
    case Art::Einfach: return einfach(q, 2, b.*r.einfach);
    case Art::Doppelt: return doppelt(q, 2, b.*r.doppelt);
    case Art::Text: q.text(2, nr, b.*r.text); return kOk;
    case Art::Anzahl: {
        decltype(b.Anzahl) n = 0;
        if (const int a = ganz(q, 2, n))
            return a;
        if (n < 0)
            return 2;
        b.Anzahl = n;
        return kOk;
    }
    case Art::Nebendach:
        if (const int a = ganz(q, 2, b.NebendachNummer))
            return a;
        nebendachKategorie(b);
        return kOk;
    case Art::Id:
        if (art == LeseArt::Block)
            q.eigenerText(2, b.Id);
        return kOk;
    case Art::Variante:
        if (art == LeseArt::Einzel)
            q.text(2, nr, b.Variante);
        return kOk;
    case Art::Leistungen: q.text(2, nr, b.Leistungen, art == LeseArt::Einzel ? kLeistungenMax : -1); return kOk;
    case Art::Layer: {
        if (q.leer(2)) {
            b.Layer = 0;
            return kOk;
        }
        if (q.layerKey(2)) {
            b.Layer = static_cast<Int16>(q.layerNr(2, nr));
            return kOk;
        }
        // An old layer number: 0 and 1 stay, from 2 on one was inserted below them.
        double v = 0;
        if (!q.zahl(2, v))
            return kAnders;
        const double g = rundeGerade(v) + (v > 1 ? 1 : 0);
        if (!(g >= std::numeric_limits<Int16>::min() && g <= std::numeric_limits<Int16>::max()))
            return 2;
        b.Layer = static_cast<Int16>(g);
        return kOk;
    }
    case Art::Teilsets: {
        ToolRef t;
        if (!q.leer(3))
            if (const int a = ganz(q, 3, t.Nr))
                return a;
        q.text(2, nr, t.Id);
        return haengeAn(b.Teilsets, b.Teilsetz, t) ? kOk : kZuViele;
    }
    case Art::Fixouts:
    case Art::Fixins: {
        FixWerte fw;
        if (const int a = werte(q, fw.v))
            return a;
        const bool aus = r.art == Art::Fixouts;
        return haengeAn(aus ? b.Fixouts : b.Fixins, aus ? b.Fixoutz : b.Fixinz, fw) ? kOk : kZuViele;
    }
    case Art::LinePoints: {
        std::array<float, 2> v{};
        if (const int a = werte(q, v))
            return a;
        return haengeAn(b.LinePoints, b.Linepointz, LinePoint{v[0], v[1]}) ? kOk : kZuViele;
    }
    case Art::Start:
    case Art::Ende:
        return kOk;
    }
    return kOk;
}

// The fields of a decoded line as the rules read them: a number in every form zahlWert reads,
// texts as they stand.
struct Zeichen {
    const Zeile& z;
    bool leer(int i) const { return z.feld(i).isEmpty(); }
    bool zahl(int i, double& v) const
    {
        v = zahlWert(z.feld(i));
        return true;
    }
    bool layerKey(int i) const { return z.feld(i).startsWith(QLatin1Char('L')); }
    int layerNr(int i, int) const
    {
        QString key = z.feld(i).toString();
        return LayerNrAusKey(key);
    }
    void text(int i, int, QString& ziel, qsizetype max = -1) const { ziel = z.feld(i).left(max).toString(); }
    void eigenerText(int i, QString& ziel) const { ziel = z.feld(i).toString(); }
};

QString ueberlauf(const Zeile& z, int i)
{
    return QStringLiteral("Überlauf bei ") + z.key().toString().toUpper() + QStringLiteral(": ") + z.feld(i).toString();
}

// The message for what kept the line of rule nr from applying (wende).
QString fehlerText(const Zeile& z, int nr, int ausgang)
{
    if (ausgang != kZuViele)
        return ueberlauf(z, ausgang);
    switch (kRegeln[nr].art) {
    case Art::Teilsets: return QStringLiteral("Zu viele Teilsets");
    case Art::LinePoints: return QStringLiteral("Zu viele LinePoints");
    default: return QStringLiteral("Zu viele Zeilen bei ") + z.key().toString().toUpper();
    }
}

// Splits a line as every key-line reader does; false for an empty line, which carries nothing.
// The views point into raw (or into z.normalisiert), so raw must outlive their use.
bool zerlege(QStringView raw, Zeile& z)
{
    QStringView zeile = raw;
    // Key=Value reads like Key;Value (normalisiereKeyZeile): the first "=" counts when no ";"
    // stands before it, and only such lines are copied.
    qsizetype k = 0;
    while (k < raw.size() && raw[k] != QLatin1Char('=') && raw[k] != QLatin1Char(';'))
        ++k;
    if (k < raw.size() && raw[k] == QLatin1Char('=')) {
        z.normalisiert = raw.toString();
        z.normalisiert[k] = QLatin1Char(';');
        zeile = z.normalisiert;
    }
    z.count = splitMitQuotesAnsichten(zeile, u";", kMaxFelder, z.f.data());
    return z.count > 0;
}

// ---- the lines straight from the file's bytes ----------------------------------------------
// A roof of 20 000 components is a million lines; decoding each into a text and splitting that
// made the load cost fifty times reading the file. The lines the writer writes (a key, ";" and
// plain values, or one quoted text) are read from the bytes with the same rules (wende over
// Bytes): fields are views into the buffer, numbers are read where they stand, and only text
// values become texts. Any other line, and a value the bytes alone do not give (another form
// of number, one that does not fit), goes decoded through the full rule, which also names what
// does not fit; a line is applied by one road or the other, never half.

// The speed tricks of this road, each of which a benchmark build can switch off to measure what
// it earns (bench/core, bench_core_ohne*): TEGRION_TEXT_OHNE is a sum of the bits below. The
// program defines nothing and keeps them all; a trick switched off is dropped at compile time.
#ifndef TEGRION_TEXT_OHNE
#define TEGRION_TEXT_OHNE 0
#endif
constexpr unsigned kTextOhne = TEGRION_TEXT_OHNE;
constexpr bool kVorhersehen = (kTextOhne & 1u) == 0;      // a foreseen line without a split (vorhergesehen)
constexpr bool kZiffernZeilen = (kTextOhne & 2u) == 0;    // number lines at one look (ziffernZeile)
constexpr bool kZweiWorte = (kTextOhne & 4u) == 0;        // short keys as two words (amAnfang)
constexpr bool kBehalteneTexte = (kTextOhne & 8u) == 0;   // kept texts (RohMerker)
constexpr bool kBekannteSchluessel = (kTextOhne & 16u) == 0;   // a split key tried against the kept ones (regelRoh)

// The digits from c on (before e), at most 15 of them, which a double holds exactly, as a whole
// number into g; where they end.
inline const char* ziffernBis15(const char* c, const char* const e, int64_t& g)
{
    const char* const anfang = c;
    g = 0;
    for (unsigned z = 0; c < e && c - anfang < 15 && (z = static_cast<unsigned char>(*c) - unsigned{'0'}) <= 9; ++c)
        g = g * 10 + z;
    return c;
}

// The value as zahlWert reads the same characters, for the forms the writer writes: a sign,
// digits and at most one point. False for anything else (blanks within, exponents,
// hexadecimal forms, what follows a number), which zahlWert reads.
inline bool zahlRoh(Roh r, double& wert)
{
    const char* c = r.p;
    const char* const e = r.p + r.n;
    const bool minus = c < e && *c == '-';
    if (c < e && (*c == '-' || *c == '+'))
        ++c;
    const char* const ziffern = c;
    // A whole number of at most 15 digits is exact as a double: no conversion needed.
    int64_t ganzeZahl = 0;
    c = ziffernBis15(c, e, ganzeZahl);
    if (c == e && c != ziffern) {
        wert = minus ? -static_cast<double>(ganzeZahl) : static_cast<double>(ganzeZahl);
        return true;
    }
    bool punkt = false;
    bool ziffer = c != ziffern;
    for (; c < e; ++c) {
        if (static_cast<unsigned char>(*c - '0') <= 9)
            ziffer = true;
        else if (*c == '.' && !punkt)
            punkt = true;
        else
            return false;
    }
    if (!ziffer)
        return false;
    // The same conversion as zahlWert's on the same characters (a "+" is dropped there too).
    const auto [ende, fehler] = std::from_chars(minus ? r.p : ziffern, e, wert);
    return fehler == std::errc() && ende == e;
}

// Texts of a block file as the bytes give them: the components of a roof repeat their names,
// pictures and parts, so a text equal to one of the last few of its field is found by its
// bytes, without decoding them, and from its second use on is handed out as a lasting text
// (platform::dauerText), which records copy and free without a reference count.
class RohMerker {
public:
    const QString& text(int nr, Roh v)
    {
        if constexpr (!kBehalteneTexte) {
            platform::fromCp1252(v.p, v.n, frisch_);
            return frisch_;
        }
        return eintrag(nr, v).text;
    }

    // The layer of a layer key (LayerNrAusKey), worked out once for each text kept.
    int layerNr(int nr, Roh v)
    {
        if constexpr (!kBehalteneTexte) {
            QString key = text(nr, v);
            return LayerNrAusKey(key);
        }
        Eintrag& e = eintrag(nr, v);
        if (e.layer < 0) {
            QString key = e.text;
            e.layer = LayerNrAusKey(key);
        }
        return e.layer;
    }

private:
    struct Eintrag {
        QByteArray bytes;   // as written in the file
        QString text;
        bool dauer = false;
        int layer = -1;
    };
    // A few texts per field: the kinds of a roof's components alternate, and come in runs.
    struct Feld {
        std::array<Eintrag, 8> texte;
        size_t naechster = 0;
        size_t zuletzt = 0;
    };

    Eintrag& eintrag(int nr, Roh v)
    {
        Feld& f = felder_[static_cast<size_t>(nr)];
        for (size_t k = 0; k < f.texte.size(); ++k) {
            const size_t i = (f.zuletzt + k) % f.texte.size();
            Eintrag& e = f.texte[i];
            if (e.bytes.size() == v.n && v.n > 0 && std::memcmp(e.bytes.constData(), v.p, static_cast<size_t>(v.n)) == 0) {
                if (!e.dauer) {
                    e.text = platform::dauerText(e.text);
                    e.dauer = true;
                }
                f.zuletzt = i;
                return e;
            }
        }
        Eintrag& neu = f.texte[f.naechster];
        f.zuletzt = f.naechster;
        f.naechster = (f.naechster + 1) % f.texte.size();
        neu.bytes = QByteArray(v.p, v.n);
        neu.text = platform::fromCp1252(neu.bytes);
        neu.dauer = false;
        neu.layer = -1;
        return neu;
    }

    std::array<Feld, kRegelZahl> felder_;
    QString frisch_;   // without kept texts: the text last decoded
};

// The fields of a line of the file's bytes as the rules read them: a number only in the forms
// zahlRoh reads, texts from the few kept per field.
struct Bytes {
    const RohZeile& z;
    RohMerker& merker;
    bool leer(int i) const { return z.feld(i).n == 0; }
    bool zahl(int i, double& v) const { return zahlRoh(z.feld(i), v); }
    bool layerKey(int i) const { return z.feld(i).n > 0 && z.feld(i).p[0] == 'L'; }
    int layerNr(int i, int nr) const { return merker.layerNr(nr, z.feld(i)); }
    void text(int i, int nr, QString& ziel, qsizetype max = -1) const
    {
        Roh r = z.feld(i);
        if (max >= 0 && r.n > max)
            r.n = max;
        ziel = merker.text(nr, r);
    }
    void eigenerText(int i, QString& ziel) const
    {
        const Roh r = z.feld(i);
        platform::fromCp1252(r.p, r.n, ziel);
    }
};

Roh ohneBlanksRoh(const char* a, const char* b)
{
    ohneBlanks(a, b);
    return {a, b - a};
}

// The characters that decide how a line splits: ";", a quote and "=", and the CR that ends it.
constexpr std::array<bool, 256> kTrenner = [] {
    std::array<bool, 256> t{};
    for (const char c : {';', '"', '=', '\r'})
        t[static_cast<unsigned char>(c)] = true;
    return t;
}();

// The first of ";", a quote, "=" or CR in [c, e). (The fields are short: comparing sixteen
// bytes at once gained nothing measurable.)
inline const char* naechstesTrennzeichen(const char* c, const char* const e)
{
    while (c < e && !kTrenner[static_cast<unsigned char>(*c)])
        ++c;
    return c;
}

// Splits the line of a block file that begins at p, in one pass over its bytes, and returns
// where it ends (its CR, or ende: a lone LF stays inside a line). The fields are those
// splitMitQuotesAnsichten with ";" makes: for a line without quotes, or "Key;" followed by one
// quoted text and nothing else. schnell is false for any other line (a "=" before the first
// ";", other quotes), which the full rule reads; count 0 for an empty line.
const char* zerlegeRoh(const char* p, const char* const ende, RohZeile& z, bool& schnell)
{
    z.count = 0;
    schnell = true;
    const char* anfang = p;
    const char* c = p;
    for (;;) {
        c = naechstesTrennzeichen(c, ende);
        if (c == ende || *c == '\r') {
            if (c != p && z.count < kMaxFelder)
                z.f[static_cast<size_t>(++z.count)] = ohneBlanksRoh(anfang, c);
            return c;
        }
        if (*c == ';') {
            if (z.count < kMaxFelder)
                z.f[static_cast<size_t>(++z.count)] = ohneBlanksRoh(anfang, c);
            anfang = ++c;
            continue;
        }
        if (*c == '=' && z.count > 0) {
            ++c;   // "=" within a value
            continue;
        }
        // A quote, or "Key=Value" (read as "Key;Value" by the full rule).
        const auto* cr = static_cast<const char*>(std::memchr(c, '\r', static_cast<size_t>(ende - c)));
        const char* const e = cr ? cr : ende;
        if (*c == '=' || z.count != 1) {
            schnell = false;
            return e;
        }
        // One quoted text behind the key and nothing else; a ";" inside the quotes makes an
        // empty third field, as the full rule splits it (a list of a module's powers).
        const Roh rest = ohneBlanksRoh(anfang, e);
        if (rest.n < 2 || rest.p[0] != '"' || rest.p[rest.n - 1] != '"' ||
            std::memchr(rest.p + 1, '"', static_cast<size_t>(rest.n - 2))) {
            schnell = false;
            return e;
        }
        z.f[2] = ohneBlanksRoh(rest.p + 1, rest.p + rest.n - 1);
        z.f[3] = {};
        z.count = std::memchr(rest.p + 1, ';', static_cast<size_t>(rest.n - 2)) ? 3 : 2;
        return e;
    }
}

// The file name without folder and extension: the text after the last "\" or "/" up to its
// first "." (a "." in a folder name does not cut the name).
QString basisName(const QString& path)
{
    qsizetype slash = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char('/')) {
            slash = i;
            break;
        }
    }
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

void protStelle(const QString& fehler, int stelle)
{
    schreibProt(QStringLiteral("F:LadeAlleBauteile(Stelle):") + fehler + zahlTextL(stelle));
    schreibProt(QStringLiteral("UBound Bauteile:") +
                zahlTextL(static_cast<int64_t>(core::state().Bauteile.size()) - 1));
}


} // namespace

namespace {

// The writer's lines in file order, over a sink that puts each line together from its key and
// value parts: the block as text lines, or straight as the file's bytes, from one list of keys.
template <typename Senke>
void schreibeFelder(Senke& s, const Bauteil& b)
{
    const auto num = [&](const char* key, int64_t v) {
        s.schluessel(key);
        s.zahl(v);
        s.ende();
    };
    const auto sng = [&](const char* key, float v) {
        s.schluessel(key);
        s.single(v);
        s.ende();
    };
    const auto dbl = [&](const char* key, double v) {
        s.schluessel(key);
        s.doppelt(v);
        s.ende();
    };
    const auto txt = [&](const char* key, const QString& v) {
        s.schluessel(key);
        s.text(v);
        s.ende();
    };
    const auto qtx = [&](const char* key, const QString& v) {
        s.schluessel(key);
        s.schluessel("\"");
        s.text(v);
        s.schluessel("\"");
        s.ende();
    };
    const auto druck = [&](const char* key, int64_t v) {
        s.schluessel(key);
        s.zahl(v);
        s.schluessel(" ");
        s.ende();
    };

    s.schluessel("'START BAUTEIL");
    s.ende();
    txt("Id;", b.Id);
    num("Anzahl;", b.Anzahl);
    num("PVersion;", b.PVersion);
    num("ArtikelNr;", b.ArtikelNr);
    txt("Kategorie;", b.Kategorie);
    qtx("Name;", b.Name);
    num("Breite;", b.Breite);
    num("Isthoehe;", b.Isthoehe);
    num("Istbreite;", b.Istbreite);
    num("Hoehe;", b.Hoehe);
    sng("Dicke;", b.Dicke);
    num("pixelwidth;", b.pixelwidth);
    num("pixelheight;", b.pixelheight);
    sng("Gewicht;", b.Gewicht);
    sng("Leistung;", b.Leistung);
    qtx("Bildname;", b.Bildname);
    qtx("Iconname;", b.Iconname);
    num("FixX;", b.FixX);
    num("FixY;", b.FixY);
    sng("Preis;", b.Preis);
    num("Gruppe;", b.Gruppe);
    // Counts may lag behind their arrays in memory; only elements that exist are written.
    for (int i = 1; i <= b.Teilsetz && i < b.Teilsets.size(); ++i) {
        s.schluessel("Teilsets;");
        s.text(b.Teilsets[i].Id);
        s.schluessel(";");
        s.zahl(b.Teilsets[i].Nr);
        s.ende();
    }
    num("Stoertyp;", b.Stoertyp);
    num("Kacheln;", b.Kacheln);
    const auto fix = [&](const char* key, const QList<FixWerte>& liste, int anzahl) {
        for (int i = 1; i <= anzahl && i < liste.size(); ++i) {
            s.schluessel(key);
            for (size_t k = 0; k < 7; ++k) {
                if (k)
                    s.schluessel(";");
                s.single(liste[i].v[k]);
            }
            s.ende();
        }
    };
    fix("Fixouts;", b.Fixouts, b.Fixoutz);
    fix("Fixins;", b.Fixins, b.Fixinz);
    for (int i = 1; i <= b.Linepointz && i < b.LinePoints.size(); ++i) {
        s.schluessel("LinePoints;");
        s.single(b.LinePoints[i].x);
        s.schluessel(";");
        s.single(b.LinePoints[i].y);
        s.ende();
    }
    // A layer without a key loses only its own line.
    if (b.Layer >= 0 && b.Layer < layer::Anzahl)
        txt("Layer;", layer::LayerKeys()[static_cast<size_t>(b.Layer)]);
    num("PosX;", b.PosX);
    num("PosY;", b.PosY);
    num("XOffset;", b.XOffset);
    num("YOffset;", b.YOffset);
    num("DontMount;", b.DontMount);
    num("MontageNummer;", b.MontageNummer);
    num("MontageTyp;", b.MontageTyp);
    num("HasRegion;", b.HasRegion);
    num("HandMontage;", b.HandMontage);
    txt("RegionType;", b.RegionType);
    txt("RegionString;", b.RegionString);
    druck("NebendachNummer;", b.NebendachNummer);
    txt("TextKommentar;", b.TextKommentar);
    druck("MontageVariante;", b.MontageVariante);
    qtx("StuecklistenId;", b.StuecklistenId);
    qtx("StuecklistenText;", b.StuecklistenText);
    sng("GewichtungD;", b.GewichtungD);
    sng("GewichtungS;", b.GewichtungS);
    dbl("Lastsumme_sz;", b.Lastsumme_sz);
    dbl("Lastsumme_dz;", b.Lastsumme_dz);
    sng("KraftD;", b.KraftD);
    sng("KraftS;", b.KraftS);
    num("Blendaus;", b.Blendaus);
    num("Flaechenteiler;", b.Flaechenteiler);
    qtx("Leistungen;", b.Leistungen);
    num("Drehbar;", b.Drehbar);
    num("Maxlast;", b.Maxlast);
    s.schluessel("'ENDE BAUTEIL");
    s.ende();
}

// Each line as a text of its own.
class ZeilenSenke {
public:
    explicit ZeilenSenke(QStringList& l) : l_(l) {}
    void schluessel(const char* t) { z_ += QLatin1String(t); }
    void zahl(int64_t v) { zahlen(zahlZeichenL(v, puffer_)); }
    void single(float v) { zahlen(zahlZeichenS(v, puffer_)); }
    void doppelt(double v) { zahlen(zahlZeichenD(v, puffer_)); }
    void text(const QString& t) { z_ += t; }
    void ende()
    {
        l_.append(z_);
        z_.clear();
    }

private:
    void zahlen(int n) { z_ += QLatin1String(puffer_, n); }
    QStringList& l_;
    QString z_;
    char puffer_[ZahlZeichenMax];
};

// The file's bytes: Windows-1252, CR LF, written into one buffer without a text per line or
// per number (a roof of 20 000 components is a million lines). The buffer is grown by doubling
// and cut to its length at the end of the block.
class ByteSenke {
public:
    explicit ByteSenke(QByteArray& out) : out_(out), laenge_(out.size()) {}
    ~ByteSenke() { out_.resize(laenge_); }
    ByteSenke(const ByteSenke&) = delete;
    ByteSenke& operator=(const ByteSenke&) = delete;

    void schluessel(const char* t) { schreib(t, static_cast<qsizetype>(std::strlen(t))); }
    void zahl(int64_t v) { laenge_ += zahlZeichenL(v, platz(ZahlZeichenMax)); }
    void single(float v) { laenge_ += zahlZeichenS(v, platz(ZahlZeichenMax)); }
    void doppelt(double v) { laenge_ += zahlZeichenD(v, platz(ZahlZeichenMax)); }
    void text(const QString& t)
    {
        platz(t.size());
        laenge_ += platform::schreibCp1252(t, out_.data() + laenge_);
    }
    void ende() { schreib("\r\n", 2); }

private:
    // Room for n more bytes behind the written ones; where they go.
    char* platz(qsizetype n)
    {
        const qsizetype noetig = laenge_ + n;
        if (out_.size() < noetig) {
            // All the reserved room at once: blocks appended one by one reallocate only
            // when the buffer is full, not each time it was cut to its length.
            if (out_.capacity() < noetig)
                out_.reserve(std::max<qsizetype>({noetig, 2 * out_.capacity(), 4096}));
            out_.resize(out_.capacity());
        }
        return out_.data() + laenge_;
    }
    void schreib(const char* t, qsizetype n)
    {
        std::memcpy(platz(n), t, static_cast<size_t>(n));
        laenge_ += n;
    }
    QByteArray& out_;
    qsizetype laenge_;
};

} // namespace

QStringList bauteilBlockZeilen(const Bauteil& b)
{
    QStringList l;
    l.reserve(64 + b.Teilsetz + b.Fixoutz + b.Fixinz + b.Linepointz);
    ZeilenSenke s(l);
    schreibeFelder(s, b);
    return l;
}

void bauteilBlockBytes(QByteArray& ziel, const Bauteil& b)
{
    ByteSenke s(ziel);
    schreibeFelder(s, b);
}

void schreibBauteilBlock(platform::TextFileWriter& w, const Bauteil& b)
{
    const QStringList zeilen = bauteilBlockZeilen(b);
    for (const QString& z : zeilen)
        w.line(z);
}

QString altBauteilPfad(int32_t i)
{
    return core::aktuellerDachOrdner() + QStringLiteral("\\bau") + QString::number(i) + QStringLiteral(".bau");
}

bool saveBauteil(int32_t i, const QString& path, int append, QString* error)
{
    auto& st = core::state();
    if (i < 0 || static_cast<size_t>(i) >= st.Bauteile.size()) {
        if (error)
            *error = QStringLiteral("Bauteil") + zahlTextL(i) + QStringLiteral(" gibt es nicht");
        return false;
    }
    const Bauteil b = st.Bauteile[static_cast<size_t>(i)];
    const QString ziel = path.isEmpty() ? altBauteilPfad(i) : path;
    QByteArray bytes;
    if (append && platform::fileExists(ziel)) {
        QString lesefehler;
        if (!platform::readFileBytes(ziel, bytes, &lesefehler)) {
            if (error)
                *error = lesefehler;
            return false;
        }
    }
    bauteilBlockBytes(bytes, b);
    return platform::writeFileAtomic(ziel, bytes, error);
}


Bauteil ladeBauteilAusZeilen(const QStringList& lines, const QString& id)
{
    Bauteil b;
    b.Id = id;
    Zeile z;
    for (const QString& raw : lines) {
        if (!zerlege(raw, z))
            continue;
        const int nr = findeRegel(z.key());
        if (nr < 0)
            continue;
        if (const int a = wende(b, nr, Zeichen{z}, LeseArt::Einzel))
            schreibProt(QStringLiteral("F:LadeBauteil:") + fehlerText(z, nr, a));
    }
    ergaenzeBauteil(b);
    return b;
}

bool LadeBauteil(const QString& path)
{
    platform::TextLineReader r;
    const bool ok = r.open(path);
    if (!ok)
        schreibProt(QStringLiteral("F:LadeBauteil:") + r.errorString() + QStringLiteral(": ") + path);
    core::state().geladenesBauteil = ladeBauteilAusZeilen(r.lines(), basisName(path));
    return ok;
}

namespace {

// Turns block lines into records: what each line does to the record under way, and the record
// a block end completes. It touches nothing shared.
class BlockZerleger {
public:
    // fertig() is told that a block end completed the record under way (ziel); fehlerBei(QString)
    // the fault of a line whose value did not fit its field.
    template <typename Fertig, typename FehlerBei>
    void zeile(QStringView raw, Fertig&& fertig, FehlerBei&& fehlerBei)
    {
        if (!zerlege(raw, z_))
            return;
        const int nr = findeRegel(z_.key());
        vorige_ = nr + 1;
        if (nr < 0)
            return;
        if (kRegeln[nr].art == Art::Ende) {
            fertig();
            return;
        }
        if (const int a = wende(*b_, nr, Zeichen{z_}, LeseArt::Block))
            fehlerBei(fehlerText(z_, nr, a));
    }

    // The same for every line of the bytes [p, ende) in turn, until halt is set: a line
    // ends at its CR (CR or CR LF end a line; a lone LF stays inside it), the last one also at
    // ende. A line the bytes alone do not give goes decoded through zeile.
    template <typename Fertig, typename FehlerBei>
    void zeilenRoh(const char* p, const char* const ende, const bool& halt, Fertig&& fertig, FehlerBei&& fehlerBei)
    {
        while (p < ende) {
            bool schnell = true;
            int nr = -1;
            const char* e = ziffernZeile(p, ende);
            if (e) {
                nr = -1;   // applied
            } else if ((e = vorhergesehen(p, ende, nr)) == nullptr) {
                e = zerlegeRoh(p, ende, rz_, schnell);
                schnell = schnell && (rz_.count == 0 || regelRoh(rz_.f[1], nr));
            }
            if (schnell && nr >= 0) {
                if (kRegeln[nr].art == Art::Ende)
                    fertig();
                else
                    schnell = wende(*b_, nr, Bytes{rz_, merker_}, LeseArt::Block) == kOk;
            }
            if (!schnell) {
                platform::fromCp1252(p, e - p, text_);
                zeile(QStringView(text_), fertig, fehlerBei);
            }
            if (halt || e == ende)
                return;
            p = e + 1;
            if (p < ende && *p == '\n')
                ++p;
        }
    }

    // The record the next lines go into, the record under way: a fresh one, in the place it is
    // to be kept (so that a finished record is neither moved nor made again). Set before the
    // first line and anew after each fertig(), which may have moved the list that holds it.
    void ziel(Bauteil& b) { b_ = &b; }

private:
    // The line at p as the writer writes most lines of number fields: "Key;" of the key that
    // followed the line before's key last, of a rule that puts the line's one number into its
    // field, and blanks and digits up to the line's end. Applied as wende would, without a
    // split, and its end returned; nullptr, with nothing changed, for any other line.
    const char* ziffernZeile(const char* p, const char* const ende)
    {
        if constexpr (!kZiffernZeilen)
            return nullptr;
        const Geschrieben& k = nachfolger_[static_cast<size_t>(vorige_)][0];
        if (!k.zahl || !k.amAnfang(p, ende))
            return nullptr;
        const char* c = p + k.n + 1;
        while (c < ende && *c == ' ')
            ++c;
        const char* const ziffern = c;
        int64_t g = 0;
        c = ziffernBis15(c, ende, g);
        if (c == ziffern || (c != ende && *c != '\r') || !setzeZahl(*b_, kRegeln[k.nr], g))
            return nullptr;
        vorige_ = k.nr + 1;
        return c;
    }

    // The line at p as the writer writes most lines: "Key;" of a key that followed the line
    // before's key (as written, see regelRoh) and one value without ";", quote or "=", or one
    // such text in quotes up to the line's end; or the key alone (the block frame). Its fields
    // go into rz_ as zerlegeRoh splits them and its rule into nr, without a split or a lookup;
    // the line's end, or nullptr for any other line.
    const char* vorhergesehen(const char* p, const char* const ende, int& nr)
    {
        if constexpr (!kVorhersehen)
            return nullptr;
        for (const Geschrieben& k : nachfolger_[static_cast<size_t>(vorige_)]) {
            if (k.nr < 0)
                continue;
            if (!k.amAnfang(p, ende)) {
                if (ende - p < k.n || (p + k.n != ende && p[k.n] != '\r') ||
                    std::memcmp(k.t.data(), p, static_cast<size_t>(k.n)) != 0)
                    continue;
                rz_.f[1] = {p, k.n};
                rz_.count = 1;
                nr = k.nr;
                vorige_ = nr + 1;
                return p + k.n;
            }
            const char* const v = p + k.n + 1;
            const char* c = naechstesTrennzeichen(v, ende);
            Roh wert;
            if (c == v && c != ende && *c == '"') {
                c = naechstesTrennzeichen(v + 1, ende);
                if (c == ende || *c != '"' || (c + 1 != ende && c[1] != '\r'))
                    return nullptr;
                wert = ohneBlanksRoh(v + 1, c);
                ++c;
            } else if (c != ende && *c != '\r') {
                return nullptr;
            } else {
                wert = ohneBlanksRoh(v, c);
            }
            rz_.f[1] = {p, k.n};
            rz_.f[2] = wert;
            rz_.count = 2;
            nr = k.nr;
            vorige_ = nr + 1;
            return c;
        }
        return nullptr;
    }

    // The rule of a key of the file's bytes, -1 for no key; false for a key beyond ASCII, which
    // the full rule finds (letters of other scripts). The blocks of a file repeat their keys in
    // order: the two keys that followed the line before's key last are tried first, as
    // written, before the lookup (two, as blocks of two kinds may alternate: a module with part
    // sets, a rail without).
    bool regelRoh(Roh key, int& nr)
    {
        auto& kandidaten = nachfolger_[static_cast<size_t>(vorige_)];
        if constexpr (kBekannteSchluessel) {
            for (const Geschrieben& k : kandidaten) {
                if (k.n == key.n && std::memcmp(k.t.data(), key.p, static_cast<size_t>(key.n)) == 0) {
                    nr = k.nr;
                    vorige_ = nr + 1;
                    return true;
                }
            }
        }
        for (qsizetype i = 0; i < key.n; ++i)
            if (static_cast<unsigned char>(key.p[i]) >= 0x80)
                return false;
        nr = findeAscii(key.p, key.n);
        // Without the kept keys tried first they are still kept for the other tricks, but made
        // anew only when the key that follows changes.
        if (key.n < kSchluesselMax && (kBekannteSchluessel || kandidaten[0].nr != nr)) {
            kandidaten[1] = kandidaten[0];
            kandidaten[0].setze(key, nr);
        }
        vorige_ = nr + 1;
        return true;
    }

    struct Geschrieben {
        std::array<char, kSchluesselMax + 1> t{};   // the key and a ";" behind it
        qsizetype n = -1;
        int nr = -1;
        bool zahl = false;   // the rule puts the line's one number into its field (istZahlFeld)
        // A key and ";" of at most 16 bytes as two words, and which of their bytes count.
        std::array<uint64_t, 2> worte{};
        std::array<uint64_t, 2> masken{};

        void setze(Roh key, int regel)
        {
            t.fill(0);
            std::memcpy(t.data(), key.p, static_cast<size_t>(key.n));
            t[static_cast<size_t>(key.n)] = ';';
            n = key.n;
            nr = regel;
            zahl = regel >= 0 && istZahlFeld(kRegeln[regel].art);
            masken = {};
            if (n + 1 <= 16) {
                std::array<unsigned char, 16> zaehlt{};
                std::fill_n(zaehlt.begin(), n + 1, static_cast<unsigned char>(0xFF));
                std::memcpy(worte.data(), t.data(), 16);
                std::memcpy(masken.data(), zaehlt.data(), 16);
            }
        }

        // Whether the line at p (ende: the end of the buffer) begins with the key and its ";":
        // a short key in two words at once, where the buffer holds sixteen bytes.
        bool amAnfang(const char* p, const char* ende) const
        {
            if (kZweiWorte && masken[0] != 0 && ende - p >= 16) {
                uint64_t x[2];
                std::memcpy(x, p, 16);
                return (((x[0] ^ worte[0]) & masken[0]) | ((x[1] ^ worte[1]) & masken[1])) == 0;
            }
            return ende - p > n && std::memcmp(t.data(), p, static_cast<size_t>(n) + 1) == 0;
        }
    };

    Bauteil* b_ = nullptr;
    Zeile z_;
    RohZeile rz_;
    RohMerker merker_;
    QString text_;   // a line the bytes alone did not give, decoded
    // By the line before's rule (nr + 1, 0 for no key): the keys that followed it, the last first.
    std::array<std::array<Geschrieben, 2>, kRegelZahl + 1> nachfolger_;
    int vorige_ = 0;
};

// The most records the last block-file load held at once (its own count of what it keeps in
// memory, whatever the way it read).
std::atomic<int64_t>& hoechststand()
{
    static std::atomic<int64_t> n{0};
    return n;
}

// The lines of the last block-file load whose value did not fit their field.
std::atomic<int64_t>& passtNichtZahl()
{
    static std::atomic<int64_t> n{0};
    return n;
}

// One reader at a time writes it (a load runs on the thread that started it): a plain store,
// not a locked exchange for every record.
void merkeStand(int64_t n)
{
    if (n > hoechststand().load(std::memory_order_relaxed))
        hoechststand().store(n, std::memory_order_relaxed);
}

// Reads block lines into Bauteile(1..): the one road of the text and the line-list reader.
// Beyond kBauteileObergrenze records it keeps none further and the load is refused. Each block
// is read straight into its place in Bauteile; a place the previous roof held is made fresh
// just before, so that its texts are freed as the new ones are made (one pass over the list,
// and the allocator hands the freed memory straight back), and what the previous roof held
// behind the new one goes at the end.
class BlockLeser {
public:
    BlockLeser()
    {
        auto& st = core::state();
        st.AnzahlBauteile = 0;
        if (st.Bauteile.empty())
            st.Bauteile.emplace_back();
        else
            frisch(st.Bauteile[0]);
        naechstes();
    }

    void zeile(QStringView raw)
    {
        if (zuViele_ || gestoppt_)
            return;
        zerleger_.zeile(
            raw, [&] { aufnehmen(); },
            [&](const QString& f) {
                passtNichtZahl().fetch_add(1, std::memory_order_relaxed);
                protStelle(f, stelle_);
            });
    }

    // Every line of the file's bytes [anfang, ende), until the load is refused or stopped.
    void zeilenRoh(const char* anfang, const char* ende)
    {
        zerleger_.zeilenRoh(
            anfang, ende, halt_, [&] { aufnehmen(); },
            [&](const QString& f) {
                passtNichtZahl().fetch_add(1, std::memory_order_relaxed);
                protStelle(f, stelle_);
            });
    }

    bool zuViele() const { return zuViele_; }
    // STOP ended the load (the event loop runs between the records of a long one).
    bool gestoppt() const { return gestoppt_; }

    // The record under way, completed, joins Bauteile, with its picture control, completion and
    // rectangle.
    void aufnehmen()
    {
        auto& st = core::state();
        if (gestoppt_)
            return;
        if (st.AnzahlBauteile >= kBauteileObergrenze) {
            zuViele_ = halt_ = true;
            naechstes();   // the record not kept: a fresh one under way, as if never read
            return;
        }
        if (st.AnzahlBauteile % 256 == 255 && !core::arbeitsTakt()) {
            gestoppt_ = halt_ = true;
            naechstes();   // the record not kept: a fresh one under way, as if never read
            return;
        }
        merkeStand(st.AnzahlBauteile + 1);
        auto& dienste = core::bauteilDienste();
        ++st.AnzahlBauteile;
        ++st.pBauteilMax;
        stelle_ = 6;
        dienste.loadpbauteil(st.pBauteilMax);
        Bauteil& b = st.Bauteile[static_cast<size_t>(st.AnzahlBauteile)];
        ergaenzeBauteil(b);
        stelle_ = 7;
        b.Nummer = st.AnzahlBauteile;
        machBauteilRect(st.AnzahlBauteile);
        naechstes();
    }

    // The lines ran out: the record under way is kept as the loaded component, and the places
    // behind the loaded ones go.
    void ende()
    {
        auto& st = core::state();
        const auto offen = static_cast<size_t>(st.AnzahlBauteile) + 1;
        st.geladenesBauteil = offen < st.Bauteile.size() ? std::move(st.Bauteile[offen]) : Bauteil();
        // The list keeps its room: cutting it to its length would move every record in one step
        // the event loop waits for (a third of a second at 20 000).
        core::groesseMitTakt(st.Bauteile, std::min(offen, st.Bauteile.size()));
    }

private:
    static void frisch(Bauteil& b)
    {
        std::destroy_at(&b);
        std::construct_at(&b);
    }

    // The place behind the kept records, made fresh, takes the next block's lines (also after a
    // record that is not kept).
    void naechstes()
    {
        auto& st = core::state();
        const auto i = static_cast<size_t>(st.AnzahlBauteile) + 1;
        if (i < st.Bauteile.size())
            frisch(st.Bauteile[i]);
        else
            st.Bauteile.resize(i + 1);
        zerleger_.ziel(st.Bauteile[i]);
    }

    BlockZerleger zerleger_;
    int stelle_ = -1;
    bool zuViele_ = false;
    bool gestoppt_ = false;
    bool halt_ = false;   // zuViele_ or gestoppt_: the lines behind need not be read
};

// Room for the records of a block file of n bytes, so that the list is not moved as it grows:
// a block of the writer takes 650 bytes and more (800 for a module with its part sets).
size_t geschaetzteBloecke(qsizetype n)
{
    return static_cast<size_t>(std::min<qsizetype>(n / 640, kBauteileObergrenze)) + 2;
}

} // namespace

void LadeAlleBauteileAusZeilen(const QStringList& lines)
{
    BlockLeser leser;
    for (const QString& raw : lines)
        leser.zeile(raw);
    leser.ende();
}

bool LadeAlleBauteile(const QString& path, QString* error)
{
    auto& st = core::state();
    const int64_t start = platform::tickCount();
    hoechststand().store(0);
    passtNichtZahl().store(0);
    schreibProt(QStringLiteral("LadeAlleBauteile :") + path);
    QByteArray bytes;
    QString lesefehler;
    bool ok = platform::readFileBytes(path, bytes, &lesefehler, [] { core::arbeitsTakt(); });
    bool zuViele = false;
    bool gestoppt = ok && core::arbeitGestoppt();
    if (gestoppt) {
        bytes.clear();
    } else if (!ok) {
        protStelle(lesefehler + QStringLiteral(": ") + path, -1);
        if (error)
            *error = QStringLiteral("Die Datei ") + platform::toSlashes(path) +
                     QStringLiteral(" konnte nicht gelesen werden (") + lesefehler + QStringLiteral(").");
    } else {
        // Before the reader takes its first place in the list.
        st.Bauteile.reserve(geschaetzteBloecke(bytes.size()));
        BlockLeser leser;
        leser.zeilenRoh(bytes.constData(), bytes.constData() + bytes.size());
        leser.ende();
        zuViele = leser.zuViele();
        gestoppt = leser.gestoppt();
        bytes.clear();
    }
    if (gestoppt) {
        ok = false;
        protStelle(core::ladenGestopptText(), 8);
        if (error)
            *error = core::ladenGestopptText();
    } else if (zuViele) {
        // Not a silent cut: the roof would lose what lies behind the bound on its next save.
        ok = false;
        const QString grund = QStringLiteral("Die Datei ") + platform::toSlashes(path) +
                              QStringLiteral(" enthält mehr als") + zahlTextL(kBauteileObergrenze) +
                              QStringLiteral(" Bauteile; sie wird nicht geladen.");
        protStelle(grund, 5);
        if (error)
            *error = grund;
    }
    if (!ok) {
        st.AnzahlBauteile = 0;
        core::groesseMitTakt(st.Bauteile, 1);
        st.Bauteile.assign(1, Bauteil());
        st.Bauteile.shrink_to_fit();
        st.geladenesBauteil = Bauteil();
    }
    schreibProt(QStringLiteral("Geladen:") + zahlTextL(st.AnzahlBauteile) + QStringLiteral(" Bauteile") +
                QStringLiteral(" T:") + zahlTextL(platform::tickCount() - start));
    return ok;
}

int64_t textLeserHoechststand() { return hoechststand().load(); }
int64_t textLeserPasstNicht() { return passtNichtZahl().load(); }

void loescheBauteilDatei(int32_t n)
{
    // Through the platform's walk: a link in the place of the old file is removed as the link.
    QString grund;
    if (!platform::entferneDatei(altBauteilPfad(n), &grund))
        schreibProt(QStringLiteral("F:loescheBauteilDatei:") + altBauteilPfad(n) + QStringLiteral(": ") + grund);
}
