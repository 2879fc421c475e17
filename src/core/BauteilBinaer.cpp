#include "BauteilBinaer.h"
#include "BauteilAbfragen.h"
#include "CoreHooks.h"
#include "BauteilDienste.h"
#include "BauteilRegeln.h"
#include "CoreState.h"
#include "LangeArbeit.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DauerText.h"
#include "platform/AtomicFileSet.h"
#include "platform/DataPath.h"
#include "platform/Parallel.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

constexpr qsizetype kTextMax = 0xFFFF;
constexpr int kFestLaenge = 14;
// Upper index an array of the record can reach: its count field is a 16-bit Integer.
constexpr int64_t kFeldIndexMax = std::numeric_limits<Int16>::max();
// Smallest record: the numbers and fixed text, 15 empty texts, 4 arrays without elements.
constexpr qsizetype kMinSatz = 216 + 15 * 2 + 4 * 2;
// Most fresh records a file of record 0 alone may stand for (a count beyond is a broken file).
constexpr int64_t kFrischMax = 100000;

// ---- writing -----------------------------------------------------------------------------

// Writes into room reserved beforehand: the record's size is known before it is written.
class Schreiber {
public:
    explicit Schreiber(char* d) : d_(d) {}

    template <typename T>
    void zahl(T v)
    {
        if constexpr (std::is_floating_point_v<T>) {
            using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
            U u;
            std::memcpy(&u, &v, sizeof u);
            qToLittleEndian(u, d_);
        } else {
            qToLittleEndian(v, d_);
        }
        d_ += sizeof(T);
    }

    void text(const QString& s)
    {
        zahl(static_cast<uint16_t>(s.size()));
        ansi(s, s.size());
    }

    // Fixed text: exactly n bytes; a shorter text is filled with blanks.
    void fest(const QString& s, int n)
    {
        const qsizetype k = std::min<qsizetype>(s.size(), n);
        ansi(s, k);
        std::memset(d_, ' ', static_cast<size_t>(n - k));
        d_ += n - k;
    }

    // Descriptor of an array 0 To size - 1; an array without elements is the number 0 alone.
    void feld(qsizetype size)
    {
        if (size == 0) {
            zahl(int16_t(0));
            return;
        }
        zahl(int16_t(1));
        zahl(static_cast<int32_t>(size));
        zahl(int32_t(0));
    }

    const char* pos() const { return d_; }

private:
    // One byte per character, as Windows-1252; plain Latin-1 characters go straight through.
    void ansi(const QString& s, qsizetype n)
    {
        const QChar* c = s.constData();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = c[i].unicode();
            if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
                d_[i] = static_cast<char>(u);
            } else {
                const QByteArray m = platform::toCp1252(QString(c[i]));
                d_[i] = m.isEmpty() ? '?' : m[0];
            }
        }
        d_ += n;
    }

    char* d_;
};

// Bytes of one record; false with the reason when a text or an array does not fit its field.
bool satzGroesse(const Bauteil& b, qsizetype& groesse, QString& fehler)
{
    const std::pair<const QString*, const char*> texte[] = {
        {&b.Name, "Name"}, {&b.Id, "Id"}, {&b.Kategorie, "Kategorie"}, {&b.TextKommentar, "TextKommentar"},
        {&b.Bildname, "Bildname"}, {&b.Iconname, "Iconname"}, {&b.Icontext, "Icontext"},
        {&b.RegionType, "RegionType"}, {&b.RegionString, "RegionString"}, {&b.StuecklistenId, "StuecklistenId"},
        {&b.StuecklistenText, "StuecklistenText"}, {&b.Leistungen, "Leistungen"}, {&b.Variante, "Variante"},
        {&b.Reserve2, "Reserve2"}, {&b.Reserve3, "Reserve3"},
    };
    groesse = kMinSatz;
    for (const auto& [t, name] : texte) {
        if (t->size() > kTextMax) {
            fehler = QStringLiteral("Text zu lang (") + QLatin1String(name) + QStringLiteral(",") +
                     zahlTextL(t->size()) + QStringLiteral(" Zeichen)");
            return false;
        }
        groesse += t->size();
    }
    const std::pair<qsizetype, const char*> felder[] = {
        {b.Teilsets.size(), "Teilsets"}, {b.Fixouts.size(), "Fixouts"},
        {b.Fixins.size(), "Fixins"}, {b.LinePoints.size(), "LinePoints"},
    };
    for (const auto& [n, name] : felder) {
        if (n > kFeldIndexMax + 1) {
            fehler = QStringLiteral("Zu viele Elemente (") + QLatin1String(name) + QLatin1Char(')');
            return false;
        }
        if (n > 0)
            groesse += 8;   // count and lower bound behind the number of dimensions
    }
    for (const ToolRef& t : b.Teilsets) {
        if (t.Id.size() > kTextMax) {
            fehler = QStringLiteral("Text zu lang (Teilsets)");
            return false;
        }
        groesse += 2 + t.Id.size() + 12;
    }
    groesse += (b.Fixouts.size() + b.Fixins.size()) * 28 + b.LinePoints.size() * 8;
    return true;
}

// ---- reading -----------------------------------------------------------------------------

// The texts read so far, in one small table for all text fields: a roof holds few kinds of
// components, so most texts repeat. An equal byte run reuses the decoded string instead of
// decoding and allocating it again; from its second use on, it is a lasting text
// (platform::dauerText), so that the many records holding it copy and free it without touching a
// reference count. A text is found by its length and its first and last bytes in one step, so that
// records of alternating kinds cost no more than blocks of one kind.
class TextCache {
public:
    // p: n > 0 bytes of text; `lesbar` bytes may be read from p (n and what follows in the file).
    const QString& hole(const char* p, qsizetype n, qsizetype lesbar)
    {
        uint64_t kopf = 0, fuss = 0;
        if (Q_LIKELY(lesbar >= 8)) {
            kopf = qFromUnaligned<uint64_t>(p);
            if (n < 8)
                kopf &= (uint64_t(1) << (8 * n)) - 1;
            else
                fuss = qFromUnaligned<uint64_t>(p + n - 8);
        } else {
            for (qsizetype i = 0; i < n; ++i)
                kopf |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
        }
        // Two places a text may stand: a text that meets another at its first place keeps both.
        const uint64_t h = (kopf ^ (fuss << 1 | fuss >> 63) ^ static_cast<uint64_t>(n)) * 0x9E3779B97F4A7C15ull;
        Eintrag& a = eintraege_[h >> (64 - kBits)];
        if (Q_LIKELY(gleich(a, p, n, kopf, fuss)))
            return wieder(a);
        Eintrag& b = eintraege_[(h >> (64 - 2 * kBits)) & (kGroesse - 1)];
        if (gleich(b, p, n, kopf, fuss))
            return wieder(b);
        // The new text takes the place whose text was used less.
        Eintrag& e = a.dauer && !b.dauer ? b : a;
        e.p = p;
        e.n = n;
        e.kopf = kopf;
        e.fuss = fuss;
        e.s = platform::fromCp1252(QByteArray::fromRawData(p, n));
        e.dauer = false;
        return e.s;
    }

private:
    static constexpr int kBits = 8;
    static constexpr size_t kGroesse = size_t(1) << kBits;

    struct Eintrag {
        const char* p = nullptr;
        qsizetype n = -1;
        uint64_t kopf = 0;   // the first (up to) 8 bytes, the first byte lowest
        uint64_t fuss = 0;   // the last 8 bytes of a text of 8 bytes or more
        QString s;
        bool dauer = false;
    };

    static const QString& wieder(Eintrag& e)
    {
        if (!e.dauer) {
            e.s = platform::dauerText(e.s);
            e.dauer = true;
        }
        return e.s;
    }
    // First and last 8 bytes are compared already; the bytes between in steps of 8.
    static bool gleich(const Eintrag& e, const char* p, qsizetype n, uint64_t kopf, uint64_t fuss)
    {
        if (e.n != n || e.kopf != kopf || e.fuss != fuss)
            return false;
        for (qsizetype i = 8; i + 8 < n; i += 8)
            if (qFromUnaligned<uint64_t>(e.p + i) != qFromUnaligned<uint64_t>(p + i))
                return false;
        return true;
    }

    std::array<Eintrag, kGroesse> eintraege_;
};

// A little-endian number at p.
template <typename T>
Q_ALWAYS_INLINE T liesZahl(const char* p)
{
    if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        const U u = qFromLittleEndian<U>(p);
        T v;
        std::memcpy(&v, &u, sizeof v);
        return v;
    } else {
        return qFromLittleEndian<T>(p);
    }
}

// The numbers of a run whose bytes are known to be there (see Leser::lauf): no test per field.
class LaufLeser {
public:
    explicit LaufLeser(const char* p) : p_(p) {}

    template <typename T>
    Q_ALWAYS_INLINE bool zahl(T& v, const char*)
    {
        v = liesZahl<T>(p_);
        p_ += sizeof(T);
        return true;
    }

    const char* pos() const { return p_; }

private:
    const char* p_;
};

class Leser {
public:
    // Raw pointers rather than the array and an offset: fewer loads for each of the many fields.
    Leser(const QByteArray& bytes, qsizetype pos)
        : anfang_(bytes.constData()), p_(anfang_ + pos), ende_(anfang_ + bytes.size())
    {
    }

    qsizetype pos() const { return p_ - anfang_; }
    qsizetype rest() const { return ende_ - p_; }
    const QString& fehler() const { return fehler_; }

    template <typename T>
    Q_ALWAYS_INLINE bool zahl(T& v, const char* feld)
    {
        if (!brauche(static_cast<qsizetype>(sizeof(T)), feld))
            return false;
        v = liesZahl<T>(p_);
        p_ += sizeof(T);
        return true;
    }

    // A run of numbers of `bytes` bytes in all: f(r) reads them through r.zahl. When the file
    // holds the whole run, it is checked once and read without a test per field; otherwise field
    // by field, so that a cut-off file names the field where it ends.
    template <typename Lauf>
    Q_ALWAYS_INLINE bool lauf(qsizetype bytes, Lauf&& f)
    {
        if (Q_LIKELY(bytes <= rest())) {
            LaufLeser r(p_);
            f(r);
            Q_ASSERT(r.pos() == p_ + bytes);
            p_ += bytes;
            return true;
        }
        return f(*this);
    }

    Q_ALWAYS_INLINE bool text(QString& s, const char* feld, TextCache* cache = nullptr)
    {
        uint16_t n = 0;
        if (!zahl(n, feld) || !brauche(n, feld))
            return false;
        const char* p = p_;
        p_ += n;
        if (n == 0)
            s.clear();
        else if (cache)
            setze(s, cache->hole(p, n, rest() + n));
        else
            platform::fromCp1252(p, n, s);   // over the old value: a roof loaded over another
        return true;
    }

    bool fest(QString& s, int n, const char* feld, TextCache* cache)
    {
        if (!brauche(n, feld))
            return false;
        const char* p = p_;
        p_ += n;
        setze(s, cache->hole(p, n, rest() + n));
        return true;
    }

    // Array descriptor: number of elements of index 0 To size - 1 the list gets, and how many
    // elements follow in the file (lower bounds above 0 leave the first indices empty).
    bool feld(qsizetype& size, qsizetype& folgen, qsizetype minElement, const char* feldName)
    {
        int16_t dims = 0;
        if (!zahl(dims, feldName))
            return false;
        if (dims == 0) {
            size = folgen = 0;
            return true;
        }
        int32_t anzahl = 0, untergrenze = 0;
        if (dims != 1 || !zahl(anzahl, feldName) || !zahl(untergrenze, feldName)) {
            if (fehler_.isEmpty())
                fehler_ = QStringLiteral("Ungültige Feldbeschreibung (") + QLatin1String(feldName) + QLatin1Char(')');
            return false;
        }
        if (anzahl < 0 || untergrenze < 0 ||
            static_cast<int64_t>(untergrenze) + anzahl - 1 > kFeldIndexMax) {
            fehler_ = QStringLiteral("Ungültige Feldgröße (") + QLatin1String(feldName) + QLatin1Char(')');
            return false;
        }
        if (static_cast<int64_t>(anzahl) * minElement > rest()) {
            fehler_ = QStringLiteral("Datei endet vorzeitig (") + QLatin1String(feldName) + QLatin1Char(')');
            return false;
        }
        folgen = anzahl;
        size = anzahl == 0 ? 0 : untergrenze + anzahl;
        return true;
    }

private:
    // Copy and swap, all inline: cheaper than QString's assignment for the records' many texts.
    Q_ALWAYS_INLINE static void setze(QString& s, const QString& wert)
    {
        QString kopie(wert);
        s.swap(kopie);
    }

    // Inlined at each of the record's many fields; only a cut-off file takes the cold path.
    Q_ALWAYS_INLINE bool brauche(qsizetype n, const char* feld)
    {
        if (Q_LIKELY(n <= rest()))
            return true;
        return endetVorzeitig(feld);
    }

    Q_NEVER_INLINE Q_DECL_COLD_FUNCTION bool endetVorzeitig(const char* feld)
    {
        fehler_ = QStringLiteral("Datei endet vorzeitig (") + QLatin1String(feld) + QLatin1Char(')');
        return false;
    }

    const char* anfang_;
    const char* p_;
    const char* ende_;
    QString fehler_;
};

// A count field may not point past its array: loops over 1..count index the array.
void passeZahlAn(Int16& anzahl, qsizetype size)
{
    const qsizetype hoechster = size > 0 ? size - 1 : 0;
    if (anzahl > hoechster)
        anzahl = static_cast<Int16>(hoechster);
}

bool leseSatz(Leser& r, Bauteil& b, TextCache& c)
{
    // The numbers between the texts are read in runs (Leser::lauf); each run's byte count is the
    // sum of its fields' sizes.
    qsizetype size = 0, folgen = 0;
    bool ok = r.zahl(b.PVersion, "PVersion") && r.text(b.Name, "Name", &c) &&
              r.text(b.Id, "Id") && r.zahl(b.ArtikelNr, "ArtikelNr") &&
              r.text(b.Kategorie, "Kategorie", &c) && r.lauf(8, [&](auto& l) {
                  return l.zahl(b.MontageVariante, "MontageVariante") && l.zahl(b.Traegerwert, "Traegerwert") &&
                         l.zahl(b.Test, "Test") && l.zahl(b.OhneNeuzeichnen, "OhneNeuzeichnen");
              }) &&
              r.text(b.TextKommentar, "TextKommentar", &c) && r.lauf(106, [&](auto& l) {
                  return l.zahl(b.Flaeche, "Flaeche") && l.zahl(b.Lastsumme_dz, "Lastsumme_dz") &&
                         l.zahl(b.Lastsumme_sz, "Lastsumme_sz") && l.zahl(b.NebendachNummer, "NebendachNummer") &&
                         l.zahl(b.ZeichenStatus, "ZeichenStatus") && l.zahl(b.Gruppe, "Gruppe") &&
                         l.zahl(b.Extra, "Extra") && l.zahl(b.Nummer, "Nummer") &&
                         l.zahl(b.Rechteck.Left, "Rechteck") && l.zahl(b.Rechteck.Top, "Rechteck") &&
                         l.zahl(b.Rechteck.Right, "Rechteck") && l.zahl(b.Rechteck.Bottom, "Rechteck") &&
                         l.zahl(b.Gesperrt, "Gesperrt") && l.zahl(b.DontMount, "DontMount") &&
                         l.zahl(b.MontageNummer, "MontageNummer") && l.zahl(b.MontageTyp, "MontageTyp") &&
                         l.zahl(b.Loeschflag, "Loeschflag") && l.zahl(b.Selektiert, "Selektiert") &&
                         l.zahl(b.MerkSelektiert, "MerkSelektiert") && l.zahl(b.Anzahl, "Anzahl") &&
                         l.zahl(b.Breite, "Breite") && l.zahl(b.Hoehe, "Hoehe") && l.zahl(b.Istbreite, "Istbreite") &&
                         l.zahl(b.Isthoehe, "Isthoehe") && l.zahl(b.Dicke, "Dicke") &&
                         l.zahl(b.pixelwidth, "pixelwidth") && l.zahl(b.pixelheight, "pixelheight") &&
                         l.zahl(b.Gewicht, "Gewicht") && l.zahl(b.Leistung, "Leistung");
              }) &&
              r.text(b.Bildname, "Bildname", &c) && r.text(b.Iconname, "Iconname", &c) && r.lauf(8, [&](auto& l) {
                  return l.zahl(b.FixX, "FixX") && l.zahl(b.FixY, "FixY") && l.zahl(b.Preis, "Preis");
              });
    if (!ok)
        return false;

    if (!r.feld(size, folgen, 2 + 12, "Teilsets"))
        return false;
    b.Teilsets.clear();
    if (size > 0) {
        b.Teilsets.resize(size - folgen);
        b.Teilsets.reserve(size);
        for (qsizetype k = 0; k < folgen; ++k) {
            ToolRef t;
            if (!r.text(t.Id, "Teilsets", &c) || !r.lauf(12, [&](auto& l) {
                    return l.zahl(t.Nr, "Teilsets") && l.zahl(t.X, "Teilsets") && l.zahl(t.Y, "Teilsets");
                }))
                return false;
            b.Teilsets.append(std::move(t));
        }
    }
    if (!r.lauf(6, [&](auto& l) {
            return l.zahl(b.Teilsetz, "Teilsetz") && l.zahl(b.Stoertyp, "Stoertyp") && l.zahl(b.Kacheln, "Kacheln");
        }))
        return false;

    auto fixFeld = [&](QList<FixWerte>& liste, Int16& anzahl, const char* name) {
        qsizetype sz = 0, fo = 0;
        if (!r.feld(sz, fo, 28, name))
            return false;
        liste.clear();
        if (sz > 0) {
            liste.resize(sz - fo);
            liste.reserve(sz);
            for (qsizetype k = 0; k < fo; ++k) {
                FixWerte w;
                if (!r.lauf(28, [&](auto& l) {
                        for (float& v : w.v)
                            if (!l.zahl(v, name))
                                return false;
                        return true;
                    }))
                    return false;
                liste.append(w);
            }
        }
        return r.zahl(anzahl, name);
    };
    if (!fixFeld(b.Fixouts, b.Fixoutz, "Fixouts") || !fixFeld(b.Fixins, b.Fixinz, "Fixins"))
        return false;

    if (!r.feld(size, folgen, 8, "LinePoints"))
        return false;
    b.LinePoints.clear();
    if (size > 0) {
        b.LinePoints.resize(size - folgen);
        b.LinePoints.reserve(size);
        for (qsizetype k = 0; k < folgen; ++k) {
            LinePoint lp;
            if (!r.lauf(8, [&](auto& l) { return l.zahl(lp.x, "LinePoints") && l.zahl(lp.y, "LinePoints"); }))
                return false;
            b.LinePoints.append(lp);
        }
    }

    ok = r.zahl(b.Linepointz, "Linepointz") && r.text(b.Icontext, "Icontext", &c) && r.lauf(28, [&](auto& l) {
             return l.zahl(b.Layer, "Layer") && l.zahl(b.PosX, "PosX") && l.zahl(b.PosY, "PosY") &&
                    l.zahl(b.XOffset, "XOffset") && l.zahl(b.YOffset, "YOffset") &&
                    l.zahl(b.RasterSpalte, "RasterSpalte") && l.zahl(b.RasterZeile, "RasterZeile") &&
                    l.zahl(b.HasRegion, "HasRegion");
         }) &&
         r.text(b.RegionType, "RegionType", &c) && r.text(b.RegionString, "RegionString", &c) &&
         r.lauf(4, [&](auto& l) {
             return l.zahl(b.RegionPicNr, "RegionPicNr") && l.zahl(b.HandMontage, "HandMontage");
         }) &&
         r.text(b.StuecklistenId, "StuecklistenId", &c) && r.text(b.StuecklistenText, "StuecklistenText", &c) &&
         r.lauf(24, [&](auto& l) {
             return l.zahl(b.GewichtungD, "GewichtungD") && l.zahl(b.GewichtungS, "GewichtungS") &&
                    l.zahl(b.KraftD, "KraftD") && l.zahl(b.KraftS, "KraftS") && l.zahl(b.Reserve1, "Reserve1") &&
                    l.zahl(b.Blendaus, "Blendaus") && l.zahl(b.Flaechenteiler, "Flaechenteiler");
         }) &&
         r.text(b.Leistungen, "Leistungen", &c) && r.text(b.Variante, "Variante", &c) &&
         r.text(b.Reserve2, "Reserve2", &c) && r.text(b.Reserve3, "Reserve3", &c) &&
         r.zahl(b.Maxlast, "Maxlast") && r.fest(b.Reserve4, kFestLaenge, "Reserve4", &c) &&
         r.lauf(2, [&](auto& l) { return l.zahl(b.Drehbar, "Drehbar") && l.zahl(b.Reserve5, "Reserve5"); });
    if (!ok)
        return false;

    passeZahlAn(b.Teilsetz, b.Teilsets.size());
    passeZahlAn(b.Fixoutz, b.Fixouts.size());
    passeZahlAn(b.Fixinz, b.Fixins.size());
    passeZahlAn(b.Linepointz, b.LinePoints.size());
    return true;
}

// Steps over the fields of one record by their lengths alone (see satzEnde).
class Springer {
public:
    Springer(const char* p, const char* e) : p_(p), e_(e) {}

    const char* pos() const { return p_; }

    Q_ALWAYS_INLINE bool fest(qsizetype n)
    {
        if (e_ - p_ < n)
            return false;
        p_ += n;
        return true;
    }

    Q_ALWAYS_INLINE bool text() { return e_ - p_ >= 2 && fest(2 + qFromLittleEndian<uint16_t>(p_)); }

    // An array descriptor as Leser::feld accepts it, followed by its elements of `element`
    // bytes, or of a text and `element` bytes each.
    Q_ALWAYS_INLINE bool feld(qsizetype minElement, qsizetype element, bool mitText)
    {
        if (e_ - p_ < 2)
            return false;
        const int16_t dims = qFromLittleEndian<int16_t>(p_);
        p_ += 2;
        if (dims == 0)
            return true;
        if (dims != 1 || e_ - p_ < 8)
            return false;
        const int32_t anzahl = qFromLittleEndian<int32_t>(p_);
        const int32_t untergrenze = qFromLittleEndian<int32_t>(p_ + 4);
        p_ += 8;
        if (anzahl < 0 || untergrenze < 0 || static_cast<int64_t>(untergrenze) + anzahl - 1 > kFeldIndexMax ||
            static_cast<int64_t>(anzahl) * minElement > e_ - p_)
            return false;
        if (!mitText)
            return fest(static_cast<qsizetype>(anzahl) * element);
        for (int32_t k = 0; k < anzahl; ++k)
            if (!text() || !fest(element))
                return false;
        return true;
    }

private:
    const char* p_;
    const char* const e_;
};

// The end of the record at p, found by its lengths and array descriptors alone (nothing is
// decoded), so that a large file can be split into ranges of whole records. nullptr when the
// record is cut off or a descriptor is one leseSatz refuses: the fault is then left for the
// reader to find and name.
const char* satzEnde(const char* p, const char* e)
{
    Springer s(p, e);
    // Field by field as leseSatz reads them; the numbers between two texts as one run.
    const bool ok = s.fest(4) && s.text() && s.text() && s.fest(2) && s.text() && s.fest(8) && s.text() &&
                    s.fest(106) && s.text() && s.text() && s.fest(8) && s.feld(2 + 12, 12, true) && s.fest(6) &&
                    s.feld(28, 28, false) && s.fest(2) && s.feld(28, 28, false) && s.fest(2) &&
                    s.feld(8, 8, false) && s.fest(2) && s.text() && s.fest(28) && s.text() && s.text() &&
                    s.fest(4) && s.text() && s.text() && s.fest(24) && s.text() && s.text() && s.text() &&
                    s.text() && s.fest(4 + kFestLaenge + 2);
    return ok ? s.pos() : nullptr;
}

// ---- saving ------------------------------------------------------------------------------

// An empty layer-0 element: no save keeps one, so in a file it is a fill-up record, never a
// component.
bool leeresElement(const Bauteil& b) { return b.Bildname.isEmpty() && b.Layer == 0; }

bool wirdGesichert(const Bauteil& b)
{
    return b.Loeschflag != 1 && !leeresElement(b);
}

const QByteArray& frischerSatz()
{
    static const QByteArray bytes = [] {
        QByteArray out;
        schreibBauteilBinaer(out, Bauteil());
        return out;
    }();
    return bytes;
}

// The bytes of a save: `erster`, the kept components in order, then fresh records until the
// file holds saetze(count) records. Its size is summed first and reserved at once: a buffer that
// grows while it is written moves everything written so far into fresh memory in one step, out
// of the pauses' reach. The records are then written in steps of 32 (about 10 KB) with the run's
// pause between them: each page of the fresh buffer faults on its first write, which on a busy
// virtual machine held a step of 256 records for more than 50 ms.
template <typename Saetze>
bool baueDatei(QByteArray& out, const Bauteil& erster, int32_t& count, QString& fehler, Saetze&& saetze)
{
    const auto& st = core::state();
    const int64_t bis = std::min<int64_t>(st.AnzahlBauteile, static_cast<int64_t>(st.Bauteile.size()) - 1);
    const auto groesse = [&fehler](const Bauteil& b, int64_t i, qsizetype& g) {
        if (satzGroesse(b, g, fehler))
            return true;
        if (i > 0)
            fehler = QStringLiteral("Bauteil") + zahlTextL(i) + QStringLiteral(": ") + fehler;
        return false;
    };
    qsizetype summe = 0;
    qsizetype g = 0;
    if (!groesse(erster, 0, g))
        return false;
    summe += g;
    count = 0;
    for (int64_t i = 1; i <= bis; ++i) {
        const Bauteil& b = st.Bauteile[static_cast<size_t>(i)];
        if (!wirdGesichert(b))
            continue;
        if (!groesse(b, i, g))
            return false;
        summe += g;
        ++count;
    }
    const QByteArray& frisch = frischerSatz();
    const int64_t fuellen = std::max<int64_t>(0, saetze(count) - 1 - count);
    out.reserve(summe + fuellen * frisch.size());

    int64_t geschrieben = 0;
    const auto takt = [&geschrieben, &fehler] {
        if (++geschrieben % 32 != 0 || core::arbeitsTakt())
            return true;
        fehler = core::speichernGestopptText();
        return false;
    };
    schreibBauteilBinaer(out, erster);
    for (int64_t i = 1; i <= bis; ++i) {
        const Bauteil& b = st.Bauteile[static_cast<size_t>(i)];
        if (!wirdGesichert(b))
            continue;
        schreibBauteilBinaer(out, b);
        if (!takt())
            return false;
    }
    for (int64_t k = 0; k < fuellen; ++k) {
        out += frisch;
        if (!takt())
            return false;
    }
    return true;
}

// The count the count file will carry for `count` kept components.
int64_t dimsWert(int32_t count)
{
    return count != 0 ? count : static_cast<int64_t>(core::state().Bauteile.size()) - 1;
}

bool fertig(const char* routine, bool ok, const QString& fehler, QString* error)
{
    if (!ok) {
        schreibProt(QStringLiteral("F:") + QLatin1String(routine) + QLatin1Char(':') + fehler);
        if (error)
            *error = fehler;
    }
    return ok;
}

QString ms(int64_t start) { return zahlTextL(platform::tickCount() - start); }

const QString kDummy = QStringLiteral("dummy.bin");

} // namespace

bool schreibBauteilBinaer(QByteArray& out, const Bauteil& b, QString* error)
{
    qsizetype groesse = 0;
    QString fehler;
    if (!satzGroesse(b, groesse, fehler)) {
        if (error)
            *error = fehler;
        return false;
    }
    const qsizetype anfang = out.size();
    out.resize(anfang + groesse);
    Schreiber w(out.data() + anfang);
    w.zahl(b.PVersion);
    w.text(b.Name);
    w.text(b.Id);
    w.zahl(b.ArtikelNr);
    w.text(b.Kategorie);
    w.zahl(b.MontageVariante);
    w.zahl(b.Traegerwert);
    w.zahl(b.Test);
    w.zahl(b.OhneNeuzeichnen);
    w.text(b.TextKommentar);
    w.zahl(b.Flaeche);
    w.zahl(b.Lastsumme_dz);
    w.zahl(b.Lastsumme_sz);
    w.zahl(b.NebendachNummer);
    w.zahl(b.ZeichenStatus);
    w.zahl(b.Gruppe);
    w.zahl(b.Extra);
    w.zahl(b.Nummer);
    w.zahl(b.Rechteck.Left);
    w.zahl(b.Rechteck.Top);
    w.zahl(b.Rechteck.Right);
    w.zahl(b.Rechteck.Bottom);
    w.zahl(b.Gesperrt);
    w.zahl(b.DontMount);
    w.zahl(b.MontageNummer);
    w.zahl(b.MontageTyp);
    w.zahl(b.Loeschflag);
    w.zahl(b.Selektiert);
    w.zahl(b.MerkSelektiert);
    w.zahl(b.Anzahl);
    w.zahl(b.Breite);
    w.zahl(b.Hoehe);
    w.zahl(b.Istbreite);
    w.zahl(b.Isthoehe);
    w.zahl(b.Dicke);
    w.zahl(b.pixelwidth);
    w.zahl(b.pixelheight);
    w.zahl(b.Gewicht);
    w.zahl(b.Leistung);
    w.text(b.Bildname);
    w.text(b.Iconname);
    w.zahl(b.FixX);
    w.zahl(b.FixY);
    w.zahl(b.Preis);
    w.feld(b.Teilsets.size());
    for (const ToolRef& t : b.Teilsets) {
        w.text(t.Id);
        w.zahl(t.Nr);
        w.zahl(t.X);
        w.zahl(t.Y);
    }
    w.zahl(b.Teilsetz);
    w.zahl(b.Stoertyp);
    w.zahl(b.Kacheln);
    w.feld(b.Fixouts.size());
    for (const FixWerte& f : b.Fixouts)
        for (float v : f.v)
            w.zahl(v);
    w.zahl(b.Fixoutz);
    w.feld(b.Fixins.size());
    for (const FixWerte& f : b.Fixins)
        for (float v : f.v)
            w.zahl(v);
    w.zahl(b.Fixinz);
    w.feld(b.LinePoints.size());
    for (const LinePoint& p : b.LinePoints) {
        w.zahl(p.x);
        w.zahl(p.y);
    }
    w.zahl(b.Linepointz);
    w.text(b.Icontext);
    w.zahl(b.Layer);
    w.zahl(b.PosX);
    w.zahl(b.PosY);
    w.zahl(b.XOffset);
    w.zahl(b.YOffset);
    w.zahl(b.RasterSpalte);
    w.zahl(b.RasterZeile);
    w.zahl(b.HasRegion);
    w.text(b.RegionType);
    w.text(b.RegionString);
    w.zahl(b.RegionPicNr);
    w.zahl(b.HandMontage);
    w.text(b.StuecklistenId);
    w.text(b.StuecklistenText);
    w.zahl(b.GewichtungD);
    w.zahl(b.GewichtungS);
    w.zahl(b.KraftD);
    w.zahl(b.KraftS);
    w.zahl(b.Reserve1);
    w.zahl(b.Blendaus);
    w.zahl(b.Flaechenteiler);
    w.text(b.Leistungen);
    w.text(b.Variante);
    w.text(b.Reserve2);
    w.text(b.Reserve3);
    w.zahl(b.Maxlast);
    w.fest(b.Reserve4, kFestLaenge);
    w.zahl(b.Drehbar);
    w.zahl(b.Reserve5);
    Q_ASSERT(w.pos() == out.constData() + out.size());
    return true;
}

bool leseBauteilBinaer(const QByteArray& bytes, qsizetype& pos, Bauteil& b, QString* error)
{
    Leser r(bytes, pos);
    TextCache c;
    if (!leseSatz(r, b, c)) {
        if (error)
            *error = r.fehler();
        return false;
    }
    pos = r.pos();
    return true;
}

namespace {

// Roofs from this many records on are read on several threads (below, starting them costs more
// than it saves).
constexpr int64_t kParallelAb = 2048;
// Records per range a thread takes at a time: small enough that threads finish together.
constexpr int64_t kSaetzeJeTeil = 512;

// The records of a large roof, read on several threads: while this thread finds the record
// ends (satzEnde), the helpers read the ranges of whole records found so far into disjoint
// parts of out, each with its own text table. False, with out sized but not all read, when
// the file is not a plain sequence of whole records or a range fails: the caller then reads it
// in order and names the fault.
// STOP during a long load (gestoppt) ends the reading with false as well.
template <typename NachSatz>
bool leseParallel(const QByteArray& bytes, int64_t saetze, std::vector<Bauteil>& out, qsizetype* ende,
                  NachSatz& nachSatz, bool& geaendert, bool& gestoppt)
{
    const int helfer = platform::helferThreads();
    if (saetze < kParallelAb || helfer == 0 || saetze > bytes.size() / kMinSatz)
        return false;
    const int64_t teile = (saetze + kSaetzeJeTeil - 1) / kSaetzeJeTeil;
    // Where each range begins, and the end of the last; written before the range is handed out.
    std::vector<const char*> anfang(static_cast<size_t>(teile + 1));
    // One byte per range: each thread writes its own.
    std::vector<char> fehlschlag(static_cast<size_t>(teile), 0), teilGeaendert(static_cast<size_t>(teile), 0);
    core::groesseMitTakt(out, static_cast<size_t>(saetze));

    platform::Fliessband band(static_cast<int>(teile), helfer, [&](int t) {
        const size_t ti = static_cast<size_t>(t);
        Leser r(bytes, anfang[ti] - bytes.constData());
        TextCache c;
        bool g = false;
        const int64_t bis = std::min(saetze, (t + 1) * kSaetzeJeTeil);
        for (int64_t k = t * kSaetzeJeTeil; k < bis; ++k) {
            Bauteil& b = out[static_cast<size_t>(k)];
            if (!leseSatz(r, b, c)) {
                fehlschlag[ti] = 1;
                return;
            }
            if (k >= 1)
                g |= nachSatz(b);
        }
        // A range must end where the next begins.
        fehlschlag[ti] = r.pos() != anfang[ti + 1] - bytes.constData();
        teilGeaendert[ti] = g;
    });
    const char* p = bytes.constData();
    const char* const e = p + bytes.size();
    bool ganz = true;
    for (int64_t k = 0; k < saetze && ganz && !gestoppt; ++k) {
        if (k % kSaetzeJeTeil == 0) {
            anfang[static_cast<size_t>(k / kSaetzeJeTeil)] = p;
            // The range before is whole now: its end is known.
            band.bereit(static_cast<int>(k / kSaetzeJeTeil));
            gestoppt = !core::arbeitsTakt();
        }
        // From record 1 on, the sequential reader checks the rest first (and knows a file of
        // record 0 alone).
        ganz = !(k >= 1 && e - p < kMinSatz) && (p = satzEnde(p, e));
    }
    if (ganz && !gestoppt) {
        anfang.back() = p;
        band.bereit(static_cast<int>(teile));
    }
    // The event loop runs while the ranges are read; a STOP ends the job.
    const bool fertig = band.abschliessen([&] {
        if (!gestoppt)
            gestoppt = !core::arbeitsTakt();
        return !gestoppt;
    });
    if (gestoppt || !fertig || !ganz || std::find(fehlschlag.begin(), fehlschlag.end(), 1) != fehlschlag.end())
        return false;
    geaendert = std::find(teilGeaendert.begin(), teilGeaendert.end(), 1) != teilGeaendert.end();
    if (ende)
        *ende = p - bytes.constData();
    return true;
}

// The records 0..anzahl read over out (see leseBauteileBinaer); nachSatz(b) runs on each record
// from 1 on as soon as it is read, while its fields are still at hand, maybe on several records
// at once; it returns whether it changed the record beyond the file, and geaendert whether any
// did.
template <typename NachSatz>
bool leseAlle(const QByteArray& bytes, int32_t anzahl, std::vector<Bauteil>& out, QString* error, qsizetype* ende,
              NachSatz&& nachSatz, bool& geaendert)
{
    geaendert = false;
    if (anzahl < 0) {
        out.clear();
        if (error)
            *error = QStringLiteral("Ungültige Anzahl") + zahlTextL(anzahl);
        return false;
    }
    const int64_t saetze = static_cast<int64_t>(anzahl) + 1;
    // Every record takes at least kMinSatz bytes: a count that the file cannot hold is refused
    // before anything is allocated for it (only record 0 may stand alone, see below).
    const int64_t vorhanden = bytes.size() / kMinSatz;
    if (vorhanden < saetze && vorhanden < 1) {
        out.clear();
        if (error)
            *error = QStringLiteral("Datei endet vorzeitig (Datensatz 0)");
        return false;
    }
    const auto gestopptEnde = [&] {
        core::groesseMitTakt(out, 0);
        geaendert = false;
        if (error)
            *error = core::ladenGestopptText();
        return false;
    };
    bool gestoppt = false;
    if (leseParallel(bytes, saetze, out, ende, nachSatz, geaendert, gestoppt))
        return true;
    if (gestoppt)
        return gestopptEnde();
    // The records are read over the elements out already holds (every field of a record is
    // assigned from the file): a roof loaded over another reuses its storage instead of freeing
    // one large list and building the next.
    const size_t vorherige = out.size();
    out.reserve(static_cast<size_t>(std::min(saetze, vorhanden)));
    Leser r(bytes, 0);
    TextCache c;
    size_t gelesen = 0;
    for (int64_t k = 0; k < saetze; ++k) {
        if (k == 1 && r.rest() == 0 && saetze <= kFrischMax) {
            // Only record 0: the form in which a roof whose components were all deleted was
            // saved. The records behind it are fresh ones; the load marks them deleted.
            out.resize(1);
            out.resize(static_cast<size_t>(saetze));
            for (size_t f = 1; f < out.size(); ++f)
                geaendert |= nachSatz(out[f]);
            gelesen = out.size();
            break;
        }
        QString fehler;
        Bauteil* b = nullptr;
        if (k >= 1 && r.rest() < kMinSatz) {
            fehler = QStringLiteral("Datei endet vorzeitig (Datensatz") + zahlTextL(k) + QStringLiteral(" von") +
                     zahlTextL(anzahl) + QLatin1Char(')');
        } else if (b = gelesen < vorherige ? &out[gelesen] : &out.emplace_back(); !leseSatz(r, *b, c)) {
            fehler = r.fehler() + QStringLiteral(" in Datensatz") + zahlTextL(k);
        }
        if (!fehler.isEmpty()) {
            out.clear();
            geaendert = false;
            if (error)
                *error = fehler;
            return false;
        }
        if (k >= 1)
            geaendert |= nachSatz(*b);
        ++gelesen;
        if (k % 256 == 255 && !core::arbeitsTakt())
            return gestopptEnde();
    }
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(gelesen), out.end());
    if (ende)
        *ende = r.pos();
    return true;
}

// What the load makes of a placed component's record: the desk marks, the completion rules
// and its rectangle. True when the record was upgraded (the roof changed).
bool vervollstaendige(Bauteil& b)
{
    if (b.Loeschflag == 2)
        b.Loeschflag = 0;
    if (leeresElement(b))
        b.Loeschflag = 1;
    const bool geaendert = ergaenzeOhneMeldung(b);
    machRechteck(b);
    return geaendert;
}

} // namespace

bool leseBauteileBinaer(const QByteArray& bytes, int32_t anzahl, std::vector<Bauteil>& out, QString* error,
                        qsizetype* ende)
{
    bool geaendert = false;
    return leseAlle(bytes, anzahl, out, error, ende, [](Bauteil&) { return false; }, geaendert);
}

int64_t ungezaehlteSaetze(const QByteArray& bytes, qsizetype ende)
{
    const QByteArray& frisch = frischerSatz();
    int64_t echte = 0;
    qsizetype pos = ende;
    while (pos < bytes.size()) {
        if (bytes.size() - pos >= frisch.size() && std::memcmp(bytes.constData() + pos, frisch.constData(),
                                                                static_cast<size_t>(frisch.size())) == 0) {
            pos += frisch.size();
            continue;
        }
        Bauteil b;
        if (!leseBauteilBinaer(bytes, pos, b))
            return 0;   // the unreadable rest of a longer, older file
        ++echte;
    }
    return echte;
}

QString dimsPfad(const QString& bazPath)
{
    return bazPath.left(std::max<qsizetype>(0, bazPath.size() - 3)) + QStringLiteral("dai");
}

QString bauteilGrenzeFehler()
{
    const auto& st = core::state();
    const int64_t bis = std::min<int64_t>(st.AnzahlBauteile, static_cast<int64_t>(st.Bauteile.size()) - 1);
    int64_t n = 0;
    for (int64_t i = 1; i <= bis; ++i)
        n += wirdGesichert(st.Bauteile[static_cast<size_t>(i)]) ? 1 : 0;
    if (n <= kBauteileObergrenze)
        return {};
    return QStringLiteral("Das Dach hat") + zahlTextL(n) + QStringLiteral(" Bauteile, gespeichert werden können höchstens") +
           zahlTextL(kBauteileObergrenze) +
           QStringLiteral(". Es wurde nichts geschrieben; bitte löschen Sie Bauteile und speichern Sie dann erneut.");
}

bool baueBauteileBinaer(bool neu, QByteArray& out, int32_t& count, QString* error)
{
    const int64_t start = platform::tickCount();
    const auto& st = core::state();
    out.clear();
    count = 0;
    // The one bound of every reader: a roof above it is not written at all, so that no file
    // holds what cannot be loaded back whole.
    if (const QString grenze = bauteilGrenzeFehler(); !grenze.isEmpty())
        return fertig(neu ? "SaveBauteileQuickNeu" : "SaveBauteileQuick", false, grenze, error);
    QString fehler;
    int32_t gesichert = 0;
    if (!neu) {
        const Bauteil erster = st.Bauteile.empty() ? Bauteil() : st.Bauteile.front();
        // Fresh records fill the file up to AnzahlBauteile + 1 records, and at least as many as
        // the count file will promise.
        const auto saetze = [&st](int32_t n) {
            return std::max<int64_t>(static_cast<int64_t>(st.AnzahlBauteile) + 1, dimsWert(n) + 1);
        };
        if (!baueDatei(out, erster, gesichert, fehler, saetze))
            return fertig("SaveBauteileQuick", false, fehler, error);
        schreibProt(QStringLiteral("(Alt)saveBauteileQ") + ms(start));
        count = gesichert;
        return true;
    }
    // Only an all-deleted roof gets fresh records: the count file then promises the upper bound.
    if (!baueDatei(out, Bauteil(), gesichert, fehler, [](int32_t n) { return dimsWert(n) + 1; }))
        return fertig("SaveBauteileQuickNeu", false, fehler, error);

    // The local copy: built and read back in the working folder, so that the data path (maybe a
    // network share) sees one whole-file write. A working folder that cannot take it does not
    // stop the save; the bytes in memory are written then. Its sync to the disk is one call that
    // took up to 0.3 s for a roof of 30 000 components: the run pauses while it lasts. The copy
    // is read back in pieces on this thread, the event loop running between them: read in one
    // piece into fresh memory on the helper, it held the window up to 0.2 s on a busy machine.
    schreibProt(QStringLiteral("vor test Bin write ") + kDummy);
    QString dummyFehler;
    const bool kopieGleich =
        core::wartendAusfuehren([&out, &dummyFehler] { return platform::writeFileAtomic(kDummy, out, &dummyFehler); }) &&
        platform::dateiGleich(kDummy, out, &dummyFehler, [] { core::arbeitsTakt(); });
    if (kopieGleich) {
        schreibProt(QStringLiteral("Dateilänge ") + kDummy + zahlTextL(out.size()));
    } else {
        schreibProt(QStringLiteral("F:SaveBauteileQuickNeu:") + kDummy + QStringLiteral(": ") +
                    (dummyFehler.isEmpty() ? QStringLiteral("Rücklesen ungleich") : dummyFehler));
    }
    schreibProt(QStringLiteral("dummy.bin erzeugen und Rücklesen") + ms(start));
    schreibProt(QStringLiteral("Dateilänge") + zahlTextL(out.size()));
    schreibProt(QStringLiteral("(Neu)saveBauteileQ") + QStringLiteral(" T:") + ms(start));
    count = gesichert;
    return true;
}

QByteArray dimsInhalt(int32_t count)
{
    platform::TextFileWriter w;
    w.line(QStringLiteral("Bauteile;") + zahlTextL(dimsWert(count)));
    return w.bytes();
}

QString journalPfad(const QString& bazPath)
{
    return bazPath.left(std::max<qsizetype>(0, bazPath.size() - 3)) + QStringLiteral("jrn");
}

namespace {

// The binary file and its count file are one pair on the disk: replaced together or not at all.
bool schreibPaar(const char* routine, bool neu, const QString& path, int32_t& count, QString* error)
{
    count = 0;
    QByteArray baz;
    int32_t gesichert = 0;
    if (!baueBauteileBinaer(neu, baz, gesichert, error))
        return false;
    const int64_t start = platform::tickCount();
    platform::AtomicFileSet paar(journalPfad(path));
    paar.write(path, baz);
    paar.write(dimsPfad(path), dimsInhalt(gesichert));
    QString fehler;
    if (!paar.commit(&fehler))
        return fertig(routine, false, fehler, error);
    schreibProt(QStringLiteral("saveDims") + ms(start));
    count = gesichert;
    return true;
}

} // namespace

bool SaveBauteileQuick(const QString& path, int32_t& count, QString* error)
{
    return schreibPaar("SaveBauteileQuick", false, path, count, error);
}

bool SaveBauteileQuickNeu(const QString& path, int32_t& count, QString* error)
{
    return schreibPaar("SaveBauteileQuickNeu", true, path, count, error);
}

bool LadeAlleBauteileQ(const QString& path, QString* error)
{
    auto& st = core::state();
    auto& dienste = core::bauteilDienste();
    const int64_t start = platform::tickCount();
    const bool neu = dienste.saveMethodeNeu();
    const int32_t anzahl = st.AnzahlBauteile;

    // The second method's local copy "dummy.bin" is written by its save (and only there): the
    // bytes are read into memory in one piece either way, and a synced copy on every load
    // cost four times the load itself.
    QByteArray bytes;
    QString fehler;
    // Read in pieces: a file of 200 000 records takes a while, the event loop runs between them.
    bool ok = platform::readFileBytes(path, bytes, &fehler, [] { core::arbeitsTakt(); });
    if (ok && core::arbeitGestoppt()) {
        ok = false;
        fehler = core::ladenGestopptText();
    }
    // Read straight into Bauteile: a failed load leaves it with element 0 alone in any case.
    // Each record is completed as it is read, while it is at hand, unless the roof is thinned out
    // below (the records that stay are completed then). An upgrade is announced only once the
    // load has succeeded.
    const bool gleichVervollstaendigen = anzahl <= kBauteileObergrenze;
    bool aufgewertet = false;
    qsizetype ende = 0;
    if (ok) {
        ok = gleichVervollstaendigen
                 ? leseAlle(bytes, anzahl, st.Bauteile, &fehler, &ende, &vervollstaendige, aufgewertet)
                 : leseBauteileBinaer(bytes, anzahl, st.Bauteile, &fehler, &ende);
    }
    if (ok) {
        // Whole component records behind the counted ones: the count file belongs to another
        // save than the binary file, and reading only the counted ones would drop the rest.
        if (const int64_t mehr = ungezaehlteSaetze(bytes, ende); mehr > 0) {
            ok = false;
            fehler = QStringLiteral("Die Zähldatei nennt") + zahlTextL(anzahl) + QStringLiteral(" Bauteile, die Datei enthält") +
                     zahlTextL(static_cast<int64_t>(anzahl) + mehr);
        }
    }
    bytes = QByteArray();
    schreibProt((neu ? QStringLiteral("(Neu) Laden Bauteile T:") : QStringLiteral("(Alt) Laden Bauteile T:")) + ms(start));

    const auto gescheitert = [&] {
        core::groesseMitTakt(st.Bauteile, 1);
        st.Bauteile.assign(1, Bauteil());
        st.AnzahlBauteile = 0;
        st.geladenesBauteil = Bauteil();
        schreibProt(QStringLiteral("F:LadeAlleBauteileQ:") + path + QStringLiteral(": ") + fehler);
        schreibProt(QStringLiteral("UBound Bauteile:") + zahlTextL(0));
        if (error)
            *error = fehler;
        return false;
    };
    if (!ok && core::arbeitGestoppt()) {
        // Not damage: the caller tells the user that the roof was not loaded.
        return gescheitert();
    }
    if (!ok) {
        gescheitert();
        platform::ui().messageBox(QStringLiteral("Die Bauteile des Daches konnten nicht geladen werden.\n") +
                                      QStringLiteral("Die Datei ") + path +
                                      QStringLiteral(" ist beschädigt oder unvollständig (") + fehler +
                                      QStringLiteral(")."),
                                  platform::MsgButtons::Ok, platform::MsgIcon::Critical, QString(), 1);
        return false;
    }

    // The fill-up records behind the last component are no components. A roof whose every
    // component is deleted is saved with the upper bound as its count and that many fill-ups
    // (so that no older reader takes a count of 0 for "read the text file"); read as deleted
    // components, they made every load of it a roof of deleted ones, which the heartbeat's
    // clean-up saved and loaded again every minute, the undo list emptied each time.
    int32_t bisLetztes = std::min<int32_t>(anzahl, static_cast<int32_t>(st.Bauteile.size()) - 1);
    while (bisLetztes > 0 && leeresElement(st.Bauteile[static_cast<size_t>(bisLetztes)]))
        --bisLetztes;
    core::groesseMitTakt(st.Bauteile, static_cast<size_t>(bisLetztes) + 1);
    st.AnzahlBauteile = bisLetztes;
    st.pBauteilMax = st.AnzahlBauteile;

    // Thinning: mounting parts of the lower layers can be made again by the mounting run.
    if (st.AnzahlBauteile > kBauteileObergrenze) {
        auto msg = [](const QString& t) {
            platform::ui().messageBox(t, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
        };
        auto behalte = [&](auto weg) {
            std::vector<Bauteil> neuListe;
            neuListe.reserve(st.Bauteile.size());
            neuListe.push_back(std::move(st.Bauteile[0]));
            for (size_t k = 1; k < st.Bauteile.size(); ++k) {
                if (!weg(st.Bauteile[k].Layer))
                    neuListe.push_back(std::move(st.Bauteile[k]));
                if (k % 4096 == 0)
                    core::arbeitsTakt();
            }
            core::groesseMitTakt(st.Bauteile, 0);
            st.Bauteile = std::move(neuListe);
            st.AnzahlBauteile = static_cast<int32_t>(st.Bauteile.size() - 1);
            msg(QStringLiteral("Nun sind es ") + zahlTextL(st.AnzahlBauteile) + QStringLiteral(" Bauteile"));
        };
        msg(QStringLiteral("Zu viele (") + zahlTextL(st.AnzahlBauteile) +
            QStringLiteral(" ) Bauteile ! Unwichtige Montageteile werden gelöscht"));
        behalte([](Int16 l) { return l == 11 || l == 12; });
        if (st.AnzahlBauteile > kBauteileObergrenze) {
            msg(QStringLiteral("Immer noch zu viele Bauteile"));
            behalte([](Int16 l) { return l == 2; });
        }
    }

    for (int32_t k = 1; k <= st.AnzahlBauteile; ++k) {
        dienste.loadpbauteil(k);
        if (!gleichVervollstaendigen)
            aufgewertet |= vervollstaendige(st.Bauteile[static_cast<size_t>(k)]);
        if (k % 256 == 0 && !core::arbeitsTakt()) {
            fehler = core::ladenGestopptText();
            return gescheitert();
        }
    }
    if (aufgewertet) {
        if (const auto& h = core::hooks().dachGeaendert)
            h();
    }
    st.geladenesBauteil = st.AnzahlBauteile > 0 ? st.Bauteile[static_cast<size_t>(st.AnzahlBauteile)] : Bauteil();
    schreibProt(QStringLiteral("LadeAlleBauteileQ:") + QStringLiteral(" T:") + ms(start));
    return true;
}

bool saveDims(const QString& path, int32_t count, QString* error)
{
    const int64_t start = platform::tickCount();
    const bool ok = platform::writeFileAtomic(path, dimsInhalt(count), error);
    schreibProt(QStringLiteral("saveDims") + ms(start));
    return ok;
}

int32_t loadDims(const QString& path, bool* ok)
{
    const int64_t start = platform::tickCount();
    int32_t ergebnis = 0;
    bool gelesen = false;
    QByteArray bytes;
    if (platform::fileExists(path) && platform::readFileBytes(path, bytes)) {
        // The first item of the file: up to the first comma or line end, leading blanks
        // skipped, a quoted item without its quotes.
        QString t = platform::fromCp1252(bytes);
        qsizetype a = 0;
        while (a < t.size() && t[a] == QLatin1Char(' '))
            ++a;
        t = t.mid(a);
        if (t.startsWith(QLatin1Char('"'))) {
            const qsizetype q = t.indexOf(QLatin1Char('"'), 1);
            t = q < 0 ? t.mid(1) : t.mid(1, q - 1);
        } else {
            qsizetype e = 0;
            while (e < t.size() && t[e] != QLatin1Char(',') && t[e] != QLatin1Char('\r') && t[e] != QLatin1Char('\n'))
                ++e;
            t = t.left(e);
        }
        const qsizetype semi = t.indexOf(QLatin1Char(';'));
        const QString wert = semi < 0 ? t : t.mid(semi + 1);
        // A count that is no number (or no whole count) is no count: it must not pass for 0.
        bool ziffer = false;
        for (QChar ch : wert)
            if (ch.isDigit())
                ziffer = true;
        if (ziffer) {
            const std::optional<int32_t> v = zahlLongPruef(wert);
            if (v && *v >= 0) {
                ergebnis = *v;
                gelesen = true;
            }
        }
    }
    schreibProt(QStringLiteral("loadDims") + QStringLiteral(" T:") + ms(start));
    if (ok)
        *ok = gelesen;
    return ergebnis;
}

QString listeBauteilSicherungen()
{
    const QString ordner = core::aktuellerDachOrdner();
    const QStringList dateien = platform::matchingFiles(ordner + QStringLiteral("\\bauteile*.baz"));
    QStringList nummern;
    for (const QString& pfad : dateien) {
        const QString name = QFileInfo(pfad).fileName();
        if (name == QLatin1String("bauteile.baz"))
            continue;
        // From the ninth character up to the next ".".
        const QString rest = name.mid(8);
        const qsizetype punkt = rest.indexOf(QLatin1Char('.'));
        nummern.append(punkt < 0 ? rest : rest.left(punkt));
    }
    // Numbers in their order (2 before 10), anything else behind them by name.
    std::stable_sort(nummern.begin(), nummern.end(), [](const QString& a, const QString& b) {
        bool na = false, nb = false;
        const qlonglong va = a.toLongLong(&na), vb = b.toLongLong(&nb);
        if (na && nb)
            return va < vb;
        if (na != nb)
            return na;
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QString ergebnis;
    for (const QString& n : nummern)
        ergebnis += n + QLatin1Char(' ');
    return ergebnis;
}
