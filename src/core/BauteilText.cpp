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
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/Cp1252.h"
#include "platform/DauerText.h"
#include "platform/TextFile.h"
#include <QFile>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

enum class LeseArt { Einzel, Block };

enum class Ziel {
    Id, Anzahl, ArtikelNr, Gruppe, pixelwidth, pixelheight, FixX, FixY, Stoertyp, Kacheln,
    DontMount, HasRegion, HandMontage, MontageVariante, Test, Blendaus, Flaechenteiler,
    PVersion, Breite, Hoehe, Istbreite, Isthoehe, PosX, PosY, XOffset, YOffset, MontageNummer,
    MontageTyp, Maxlast,
    Dicke, Gewicht, Leistung, Preis, GewichtungD, GewichtungS, KraftD, KraftS,
    Lastsumme_sz, Lastsumme_dz, Drehbar,
    Kategorie, Name, Bildname, Iconname, Icontext, RegionType, RegionString, TextKommentar,
    StuecklistenId, StuecklistenText, Variante, Leistungen,
    Layer, NebendachNummer, Teilsets, Fixouts, Fixins, LinePoints,
    Start, Ende,
};

// The fields that take the one plain number of their key's line (whole, single or double), for
// every reader; Art::Keine for the other keys. Each member pointer picks its kind of number. (The kind
// is told by art, not by a null member pointer, which GCC 12 leaves as offset 0 in this table.)
struct ZahlFeld {
    enum class Art : unsigned char { Keine, Kurz, Lang, Byte, Einfach, Doppelt };
    Art art = Art::Keine;
    VbInteger Bauteil::*kurz{};
    VbLong Bauteil::*lang{};
    VbByte Bauteil::*byte{};
    VbSingle Bauteil::*einfach{};
    VbDouble Bauteil::*doppelt{};
    constexpr ZahlFeld() = default;
    constexpr ZahlFeld(VbInteger Bauteil::*f) : art(Art::Kurz), kurz(f) {}
    constexpr ZahlFeld(VbLong Bauteil::*f) : art(Art::Lang), lang(f) {}
    constexpr ZahlFeld(VbByte Bauteil::*f) : art(Art::Byte), byte(f) {}
    constexpr ZahlFeld(VbSingle Bauteil::*f) : art(Art::Einfach), einfach(f) {}
    constexpr ZahlFeld(VbDouble Bauteil::*f) : art(Art::Doppelt), doppelt(f) {}
};

constexpr std::array<ZahlFeld, static_cast<size_t>(Ziel::Ende) + 1> kZahlFelder = [] {
    std::array<ZahlFeld, static_cast<size_t>(Ziel::Ende) + 1> t{};
    const auto setz = [&](Ziel z, ZahlFeld f) { t[static_cast<size_t>(z)] = f; };
    setz(Ziel::ArtikelNr, &Bauteil::ArtikelNr);
    setz(Ziel::Gruppe, &Bauteil::Gruppe);
    setz(Ziel::pixelwidth, &Bauteil::pixelwidth);
    setz(Ziel::pixelheight, &Bauteil::pixelheight);
    setz(Ziel::FixX, &Bauteil::FixX);
    setz(Ziel::FixY, &Bauteil::FixY);
    setz(Ziel::Stoertyp, &Bauteil::Stoertyp);
    setz(Ziel::Kacheln, &Bauteil::Kacheln);
    setz(Ziel::DontMount, &Bauteil::DontMount);
    setz(Ziel::HasRegion, &Bauteil::HasRegion);
    setz(Ziel::HandMontage, &Bauteil::HandMontage);
    setz(Ziel::MontageVariante, &Bauteil::MontageVariante);
    setz(Ziel::Test, &Bauteil::Test);
    setz(Ziel::Blendaus, &Bauteil::Blendaus);
    setz(Ziel::Flaechenteiler, &Bauteil::Flaechenteiler);
    setz(Ziel::PVersion, &Bauteil::PVersion);
    setz(Ziel::Breite, &Bauteil::Breite);
    setz(Ziel::Hoehe, &Bauteil::Hoehe);
    setz(Ziel::Istbreite, &Bauteil::Istbreite);
    setz(Ziel::Isthoehe, &Bauteil::Isthoehe);
    setz(Ziel::PosX, &Bauteil::PosX);
    setz(Ziel::PosY, &Bauteil::PosY);
    setz(Ziel::XOffset, &Bauteil::XOffset);
    setz(Ziel::YOffset, &Bauteil::YOffset);
    setz(Ziel::MontageNummer, &Bauteil::MontageNummer);
    setz(Ziel::MontageTyp, &Bauteil::MontageTyp);
    setz(Ziel::Maxlast, &Bauteil::Maxlast);
    setz(Ziel::Drehbar, &Bauteil::Drehbar);
    setz(Ziel::Dicke, &Bauteil::Dicke);
    setz(Ziel::Gewicht, &Bauteil::Gewicht);
    setz(Ziel::Leistung, &Bauteil::Leistung);
    setz(Ziel::Preis, &Bauteil::Preis);
    setz(Ziel::GewichtungD, &Bauteil::GewichtungD);
    setz(Ziel::GewichtungS, &Bauteil::GewichtungS);
    setz(Ziel::KraftD, &Bauteil::KraftD);
    setz(Ziel::KraftS, &Bauteil::KraftS);
    setz(Ziel::Lastsumme_sz, &Bauteil::Lastsumme_sz);
    setz(Ziel::Lastsumme_dz, &Bauteil::Lastsumme_dz);
    return t;
}();

// The text fields a block line sets from the texts kept by the byte rule (wendeAnRohSonst):
// null for the other keys.
QString Bauteil::*textFeld(Ziel z)
{
    switch (z) {
    case Ziel::Kategorie: return &Bauteil::Kategorie;
    case Ziel::Name: return &Bauteil::Name;
    case Ziel::Bildname: return &Bauteil::Bildname;
    case Ziel::Iconname: return &Bauteil::Iconname;
    case Ziel::Icontext: return &Bauteil::Icontext;
    case Ziel::RegionType: return &Bauteil::RegionType;
    case Ziel::RegionString: return &Bauteil::RegionString;
    case Ziel::TextKommentar: return &Bauteil::TextKommentar;
    case Ziel::StuecklistenId: return &Bauteil::StuecklistenId;
    case Ziel::StuecklistenText: return &Bauteil::StuecklistenText;
    case Ziel::Leistungen: return &Bauteil::Leistungen;
    default: return nullptr;
    }
}

const QHash<QString, Ziel>& zielTabelle()
{
    static const QHash<QString, Ziel> t = {
        {QStringLiteral("ID"), Ziel::Id},
        {QStringLiteral("ANZAHL"), Ziel::Anzahl},
        {QStringLiteral("ARTIKELNR"), Ziel::ArtikelNr},
        {QStringLiteral("GRUPPE"), Ziel::Gruppe},
        {QStringLiteral("PIXELWIDTH"), Ziel::pixelwidth},
        {QStringLiteral("PIXELHEIGHT"), Ziel::pixelheight},
        {QStringLiteral("FIXX"), Ziel::FixX},
        {QStringLiteral("FIXY"), Ziel::FixY},
        {QStringLiteral("STOERTYP"), Ziel::Stoertyp},
        {QStringLiteral("KACHELN"), Ziel::Kacheln},
        {QStringLiteral("DONTMOUNT"), Ziel::DontMount},
        {QStringLiteral("HASREGION"), Ziel::HasRegion},
        {QStringLiteral("HANDMONTAGE"), Ziel::HandMontage},
        {QStringLiteral("MONTAGEVARIANTE"), Ziel::MontageVariante},
        {QStringLiteral("TEST"), Ziel::Test},
        {QStringLiteral("BLENDAUS"), Ziel::Blendaus},
        {QStringLiteral("FLAECHENTEILER"), Ziel::Flaechenteiler},
        {QStringLiteral("PVERSION"), Ziel::PVersion},
        {QStringLiteral("BREITE"), Ziel::Breite},
        {QStringLiteral("HOEHE"), Ziel::Hoehe},
        {QStringLiteral("ISTBREITE"), Ziel::Istbreite},
        {QStringLiteral("ISTHOEHE"), Ziel::Isthoehe},
        {QStringLiteral("POSX"), Ziel::PosX},
        {QStringLiteral("POSY"), Ziel::PosY},
        {QStringLiteral("XOFFSET"), Ziel::XOffset},
        {QStringLiteral("YOFFSET"), Ziel::YOffset},
        {QStringLiteral("MONTAGENUMMER"), Ziel::MontageNummer},
        {QStringLiteral("MONTAGETYP"), Ziel::MontageTyp},
        {QStringLiteral("MAXLAST"), Ziel::Maxlast},
        {QStringLiteral("DICKE"), Ziel::Dicke},
        {QStringLiteral("GEWICHT"), Ziel::Gewicht},
        {QStringLiteral("LEISTUNG"), Ziel::Leistung},
        {QStringLiteral("PREIS"), Ziel::Preis},
        {QStringLiteral("GEWICHTUNGD"), Ziel::GewichtungD},
        {QStringLiteral("GEWICHTUNGS"), Ziel::GewichtungS},
        {QStringLiteral("KRAFTD"), Ziel::KraftD},
        {QStringLiteral("KRAFTS"), Ziel::KraftS},
        {QStringLiteral("LASTSUMME_SZ"), Ziel::Lastsumme_sz},
        {QStringLiteral("LASTSUMME_DZ"), Ziel::Lastsumme_dz},
        {QStringLiteral("DREHBAR"), Ziel::Drehbar},
        {QStringLiteral("KATEGORIE"), Ziel::Kategorie},
        {QStringLiteral("NAME"), Ziel::Name},
        {QStringLiteral("BILDNAME"), Ziel::Bildname},
        {QStringLiteral("ICONNAME"), Ziel::Iconname},
        {QStringLiteral("ICONTEXT"), Ziel::Icontext},
        {QStringLiteral("REGIONTYPE"), Ziel::RegionType},
        {QStringLiteral("REGIONSTRING"), Ziel::RegionString},
        {QStringLiteral("TEXTKOMMENTAR"), Ziel::TextKommentar},
        {QStringLiteral("STUECKLISTENID"), Ziel::StuecklistenId},
        {QStringLiteral("STUECKLISTENTEXT"), Ziel::StuecklistenText},
        {QStringLiteral("VARIANTE"), Ziel::Variante},
        {QStringLiteral("LEISTUNGEN"), Ziel::Leistungen},
        {QStringLiteral("LAYER"), Ziel::Layer},
        {QStringLiteral("NEBENDACHNUMMER"), Ziel::NebendachNummer},
        {QStringLiteral("TEILSETS"), Ziel::Teilsets},
        {QStringLiteral("FIXOUTS"), Ziel::Fixouts},
        {QStringLiteral("FIXINS"), Ziel::Fixins},
        {QStringLiteral("LINEPOINTS"), Ziel::LinePoints},
        {QStringLiteral("'START BAUTEIL"), Ziel::Start},
        {QStringLiteral("'ENDE BAUTEIL"), Ziel::Ende},
    };
    return t;
}

// The same table for keys in plain ASCII, looked up without making a text: most lines of a
// large file go through here. Keys are spread over 128 slots by length and two letters.
struct AsciiSchluessel {
    const char* text;
    qsizetype laenge;
    Ziel ziel;
};

size_t schluesselSlot(const char* p, qsizetype n)
{
    return (static_cast<size_t>(n) * 7u + static_cast<unsigned char>(p[0]) * 3u +
            static_cast<unsigned char>(p[n - 1]) + (n > 2 ? static_cast<unsigned char>(p[2]) * 5u : 0u)) & 127u;
}

using Slot = std::vector<AsciiSchluessel>;

const std::array<Slot, 128>& asciiTabelle()
{
    static const std::array<Slot, 128> tabelle = [] {
        static const std::pair<const char*, Ziel> eintraege[] = {
            {"ID", Ziel::Id},
            {"ANZAHL", Ziel::Anzahl},
            {"ARTIKELNR", Ziel::ArtikelNr},
            {"GRUPPE", Ziel::Gruppe},
            {"PIXELWIDTH", Ziel::pixelwidth},
            {"PIXELHEIGHT", Ziel::pixelheight},
            {"FIXX", Ziel::FixX},
            {"FIXY", Ziel::FixY},
            {"STOERTYP", Ziel::Stoertyp},
            {"KACHELN", Ziel::Kacheln},
            {"DONTMOUNT", Ziel::DontMount},
            {"HASREGION", Ziel::HasRegion},
            {"HANDMONTAGE", Ziel::HandMontage},
            {"MONTAGEVARIANTE", Ziel::MontageVariante},
            {"TEST", Ziel::Test},
            {"BLENDAUS", Ziel::Blendaus},
            {"FLAECHENTEILER", Ziel::Flaechenteiler},
            {"PVERSION", Ziel::PVersion},
            {"BREITE", Ziel::Breite},
            {"HOEHE", Ziel::Hoehe},
            {"ISTBREITE", Ziel::Istbreite},
            {"ISTHOEHE", Ziel::Isthoehe},
            {"POSX", Ziel::PosX},
            {"POSY", Ziel::PosY},
            {"XOFFSET", Ziel::XOffset},
            {"YOFFSET", Ziel::YOffset},
            {"MONTAGENUMMER", Ziel::MontageNummer},
            {"MONTAGETYP", Ziel::MontageTyp},
            {"MAXLAST", Ziel::Maxlast},
            {"DICKE", Ziel::Dicke},
            {"GEWICHT", Ziel::Gewicht},
            {"LEISTUNG", Ziel::Leistung},
            {"PREIS", Ziel::Preis},
            {"GEWICHTUNGD", Ziel::GewichtungD},
            {"GEWICHTUNGS", Ziel::GewichtungS},
            {"KRAFTD", Ziel::KraftD},
            {"KRAFTS", Ziel::KraftS},
            {"LASTSUMME_SZ", Ziel::Lastsumme_sz},
            {"LASTSUMME_DZ", Ziel::Lastsumme_dz},
            {"DREHBAR", Ziel::Drehbar},
            {"KATEGORIE", Ziel::Kategorie},
            {"NAME", Ziel::Name},
            {"BILDNAME", Ziel::Bildname},
            {"ICONNAME", Ziel::Iconname},
            {"ICONTEXT", Ziel::Icontext},
            {"REGIONTYPE", Ziel::RegionType},
            {"REGIONSTRING", Ziel::RegionString},
            {"TEXTKOMMENTAR", Ziel::TextKommentar},
            {"STUECKLISTENID", Ziel::StuecklistenId},
            {"STUECKLISTENTEXT", Ziel::StuecklistenText},
            {"VARIANTE", Ziel::Variante},
            {"LEISTUNGEN", Ziel::Leistungen},
            {"LAYER", Ziel::Layer},
            {"NEBENDACHNUMMER", Ziel::NebendachNummer},
            {"TEILSETS", Ziel::Teilsets},
            {"FIXOUTS", Ziel::Fixouts},
            {"FIXINS", Ziel::Fixins},
            {"LINEPOINTS", Ziel::LinePoints},
            {"'START BAUTEIL", Ziel::Start},
            {"'ENDE BAUTEIL", Ziel::Ende},
        };
        std::array<Slot, 128> t;
        for (const auto& [k, z] : eintraege) {
            const auto n = static_cast<qsizetype>(std::strlen(k));
            t[schluesselSlot(k, n)].push_back({k, n, z});
        }
        return t;
    }();
    return tabelle;
}

// The key of n ASCII characters already in upper case.
std::optional<Ziel> findeGross(const char* buf, qsizetype n)
{
    if (n == 0)
        return std::nullopt;
    for (const AsciiSchluessel& e : asciiTabelle()[schluesselSlot(buf, n)])
        if (e.laenge == n && std::memcmp(e.text, buf, static_cast<size_t>(n)) == 0)
            return e.ziel;
    return std::nullopt;
}

// A key of the file's bytes, all of them ASCII (the caller checked): upper-cased as the full
// rule does for ASCII letters. No key is 32 characters long.
std::optional<Ziel> findeZielAscii(const char* p, qsizetype n)
{
    char buf[32];
    if (n >= static_cast<qsizetype>(sizeof buf))
        return std::nullopt;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        buf[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
    }
    return findeGross(buf, n);
}

std::optional<Ziel> findeZiel(QStringView key)
{
    char buf[32] = {};
    const qsizetype n = key.size();
    bool nurAscii = n < static_cast<qsizetype>(sizeof buf);
    for (qsizetype i = 0; nurAscii && i < n; ++i) {
        const char16_t c = key[i].unicode();
        if (c >= 0x80)
            nurAscii = false;
        else
            buf[i] = static_cast<char>(c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c);
    }
    if (!nurAscii) {
        // Letters of other scripts may have an upper case in ASCII: the full rule decides.
        const auto& t = zielTabelle();
        const auto it = t.constFind(key.toString().toUpper());
        return it == t.constEnd() ? std::nullopt : std::optional<Ziel>(it.value());
    }
    return findeGross(buf, n);
}

constexpr int kLeistungenMax = 1000;

// One line split into its fields, as views into the line; fields behind the line's last one
// read as empty, so a short line never picks up values of the line before it.
struct Zeile {
    static constexpr int MaxFelder = 10;
    QString normalisiert;   // holds the line when its "=" had to become ";"
    QStringView key;        // field 1 as written; compared in upper case
    std::array<QStringView, MaxFelder + 1> f{};
    int count = 0;
    QStringView feld(int i) const { return i >= 1 && i <= count && i <= MaxFelder ? f[static_cast<size_t>(i)] : QStringView(); }
};

// The value of one field: blanks anywhere skipped, "." as decimal point, 0 without a number.
// Read as Double so long positions and load sums keep their digits.
double zahl(const Zeile& z, int i) { return zahlWert(z.feld(i)); }

QString ueberlauf(const Zeile& z, int i)
{
    return QStringLiteral("Überlauf bei ") + z.key.toString().toUpper() + QStringLiteral(": ") + z.feld(i).toString();
}

template <typename T>
bool ganzzahl(const Zeile& z, int i, T& ziel, QString& fehler)
{
    const double r = rundeGerade(zahl(z, i));
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max()))) {
        fehler = ueberlauf(z, i);
        return false;
    }
    ziel = static_cast<T>(r);
    return true;
}

bool einfach(const Zeile& z, int i, float& ziel, QString& fehler)
{
    const double v = zahl(z, i);
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        fehler = ueberlauf(z, i);
        return false;
    }
    ziel = static_cast<float>(v);
    return true;
}

bool doppelt(const Zeile& z, int i, double& ziel, QString& fehler)
{
    const double v = zahl(z, i);
    if (!std::isfinite(v)) {
        fehler = ueberlauf(z, i);
        return false;
    }
    ziel = v;
    return true;
}

// The seven (or two) values of one fixing or line-point line; nothing changes on an overflow.
template <size_t N>
bool werteLesen(const Zeile& z, std::array<float, N>& v, QString& fehler)
{
    std::array<float, N> tmp{};
    for (size_t k = 0; k < N; ++k)
        if (!einfach(z, static_cast<int>(k) + 2, tmp[k], fehler))
            return false;
    v = tmp;
    return true;
}

// A list line's element joins its list behind the used ones (element 0 and 1..anzahl stay,
// anything behind them goes) and is counted: the same for every reader. False, with nothing
// changed, when the count is full.
template <typename T>
bool haengeAn(QList<T>& liste, VbInteger& anzahl, const T& wert)
{
    if (anzahl >= std::numeric_limits<VbInteger>::max())
        return false;
    if (liste.isEmpty())
        liste.reserve(4);
    liste.resize(anzahl + 1);
    liste.append(wert);
    ++anzahl;
    return true;
}

// Character for character, without a call for the many short texts of a data file.
inline bool gleich(const QString& a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const QChar* x = a.constData();
    const QChar* y = b.data();
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// The last text of each field: the components of a roof repeat their names, pictures and
// parts, so an equal text is shared instead of made again.
class TextMerker {
public:
    QString hole(Ziel z, QStringView v)
    {
        Feld& f = felder_[static_cast<size_t>(z)];
        for (const QString& m : f.texte)
            if (gleich(m, v))
                return m;
        QString& neu = f.texte[f.naechster];
        f.naechster = (f.naechster + 1) % f.texte.size();
        neu = v.toString();
        return neu;
    }

private:
    // A few texts per field: the kinds of a roof's components alternate.
    struct Feld {
        std::array<QString, 8> texte;
        size_t naechster = 0;
    };
    std::array<Feld, static_cast<size_t>(Ziel::Ende) + 1> felder_;
};

// A component on a side roof is a child component.
void nebendachKategorie(Bauteil& b)
{
    if (b.NebendachNummer != 0 && !b.Kategorie.toUpper().contains(QLatin1String("KIND")))
        b.Kategorie = QStringLiteral("KIND");
}

// Applies one line to the record. Returns false with the reason when a value did not fit its
// field; the field then keeps its value. Frame lines are the caller's business.
bool wendeAn(Bauteil& b, const Zeile& z, Ziel ziel, LeseArt art, QString& fehler, TextMerker* merker = nullptr)
{
    const QStringView wert = z.feld(2);
    const auto text = [&](QStringView v) { return merker ? merker->hole(ziel, v) : v.toString(); };
    // "LAYER" is the one key whose empty value still sets its field.
    if (wert.isEmpty() && ziel != Ziel::Layer)
        return true;
    switch (const ZahlFeld& f = kZahlFelder[static_cast<size_t>(ziel)]; f.art) {
    case ZahlFeld::Art::Kurz: return ganzzahl(z, 2, b.*f.kurz, fehler);
    case ZahlFeld::Art::Lang: return ganzzahl(z, 2, b.*f.lang, fehler);
    case ZahlFeld::Art::Byte: return ganzzahl(z, 2, b.*f.byte, fehler);
    case ZahlFeld::Art::Einfach: return einfach(z, 2, b.*f.einfach, fehler);
    case ZahlFeld::Art::Doppelt: return doppelt(z, 2, b.*f.doppelt, fehler);
    case ZahlFeld::Art::Keine: break;
    }
    switch (ziel) {
    case Ziel::Id:
        if (art == LeseArt::Block)
            b.Id = wert.toString();
        return true;
    case Ziel::Anzahl: {
        // A count below 0 is no count: the bill of materials would subtract it.
        decltype(b.Anzahl) n = 0;
        if (!ganzzahl(z, 2, n, fehler))
            return false;
        if (n < 0) {
            fehler = ueberlauf(z, 2);
            return false;
        }
        b.Anzahl = n;
        return true;
    }
    case Ziel::Kategorie: b.Kategorie = text(wert); return true;
    case Ziel::Name: b.Name = text(wert); return true;
    case Ziel::Bildname: b.Bildname = text(wert); return true;
    case Ziel::Iconname: b.Iconname = text(wert); return true;
    case Ziel::Icontext: b.Icontext = text(wert); return true;
    case Ziel::RegionType: b.RegionType = text(wert); return true;
    case Ziel::RegionString: b.RegionString = text(wert); return true;
    case Ziel::TextKommentar: b.TextKommentar = text(wert); return true;
    case Ziel::StuecklistenId: b.StuecklistenId = text(wert); return true;
    case Ziel::StuecklistenText: b.StuecklistenText = text(wert); return true;
    case Ziel::Variante:
        if (art == LeseArt::Einzel)
            b.Variante = text(wert);
        return true;
    case Ziel::Leistungen:
        b.Leistungen = text(art == LeseArt::Einzel ? wert.left(kLeistungenMax) : wert);
        return true;
    case Ziel::Layer: {
        if (wert.startsWith(QLatin1Char('L'))) {
            QString key = wert.toString();
            b.Layer = static_cast<VbInteger>(LayerNrAusKey(key));
            return true;
        }
        if (wert.isEmpty()) {
            b.Layer = 0;
            return true;
        }
        // An old layer number: 0 and 1 stay, from 2 on one was inserted below them.
        const double v = zahl(z, 2);
        const double r = rundeGerade(v) + (v > 1 ? 1 : 0);
        if (!(r >= std::numeric_limits<VbInteger>::min() && r <= std::numeric_limits<VbInteger>::max())) {
            fehler = ueberlauf(z, 2);
            return false;
        }
        b.Layer = static_cast<VbInteger>(r);
        return true;
    }
    case Ziel::NebendachNummer:
        if (!ganzzahl(z, 2, b.NebendachNummer, fehler))
            return false;
        nebendachKategorie(b);
        return true;
    case Ziel::Teilsets: {
        ToolRef t;
        t.Id = text(wert);
        if (!z.feld(3).isEmpty() && !ganzzahl(z, 3, t.Nr, fehler))
            return false;
        if (!haengeAn(b.Teilsets, b.Teilsetz, t)) {
            fehler = QStringLiteral("Zu viele Teilsets");
            return false;
        }
        return true;
    }
    case Ziel::Fixouts:
    case Ziel::Fixins: {
        FixWerte fw;
        if (!werteLesen(z, fw.v, fehler))
            return false;
        if (!haengeAn(ziel == Ziel::Fixouts ? b.Fixouts : b.Fixins, ziel == Ziel::Fixouts ? b.Fixoutz : b.Fixinz, fw)) {
            fehler = QStringLiteral("Zu viele Zeilen bei ") + z.key.toString().toUpper();
            return false;
        }
        return true;
    }
    case Ziel::LinePoints: {
        std::array<float, 2> v{};
        if (!werteLesen(z, v, fehler))
            return false;
        if (!haengeAn(b.LinePoints, b.Linepointz, LinePoint{v[0], v[1]})) {
            fehler = QStringLiteral("Zu viele LinePoints");
            return false;
        }
        return true;
    }
    case Ziel::Start:
    case Ziel::Ende:
        return true;
    default:
        return true;   // the plain number fields: kZahlFelder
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
    z.count = splitMitQuotesAnsichten(zeile, u";", Zeile::MaxFelder, z.f.data());
    if (z.count <= 0)
        return false;
    z.key = z.f[1];
    return true;
}

// Bit k set where byte k of the 64 at c (those before ende) is a CR.
inline uint64_t crBits64(const char* c, const char* const ende)
{
#if defined(__SSE2__)
    if (ende - c >= 64) {
        const __m128i cr = _mm_set1_epi8('\r');
        const auto maske = [&](int k) {
            return static_cast<uint64_t>(static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(cr, _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 16 * k))))));
        };
        return maske(0) | maske(1) << 16 | maske(2) << 32 | maske(3) << 48;
    }
#endif
    uint64_t bits = 0;
    const qsizetype n = std::min<qsizetype>(64, ende - c);
    for (qsizetype k = 0; k < n; ++k)
        if (c[k] == '\r')
            bits |= uint64_t{1} << k;
    return bits;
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

// ---- the common lines straight from the file's bytes --------------------------------------
// A roof of 20 000 components is a million lines; decoding each into a text and splitting that
// made the load cost fifty times reading the file. The lines the writer writes (a key, ";" and
// plain values, or one quoted text) are read from the bytes: fields are views into the buffer,
// numbers are read where they stand and only text values become texts. Windows-1252 is one byte
// per character, so a field of bytes is the field of characters the full rule finds. Any other
// line, and a value the fast reading does not take as it stands, goes through the full rule,
// which also reports what does not fit.

struct Roh {
    const char* p = nullptr;
    qsizetype n = 0;
    bool leer() const { return n == 0; }
};

struct RohZeile {
    std::array<Roh, Zeile::MaxFelder + 1> f{};
    int count = 0;   // at most MaxFelder
    Roh feld(int i) const { return i >= 1 && i <= count ? f[static_cast<size_t>(i)] : Roh{}; }
};

Roh ohneBlanksRoh(const char* a, const char* b)
{
    while (a < b && *a == ' ')
        ++a;
    while (b > a && b[-1] == ' ')
        --b;
    return {a, b - a};
}

// The characters that decide how a line splits: ";", a quote and "=", and the CR that ends it.
constexpr unsigned char kSemi = 1, kQuote = 2, kGleich = 4, kCr = 8;
constexpr std::array<unsigned char, 256> kTrennklasse = [] {
    std::array<unsigned char, 256> t{};
    t[static_cast<unsigned char>(';')] = kSemi;
    t[static_cast<unsigned char>('"')] = kQuote;
    t[static_cast<unsigned char>('=')] = kGleich;
    t[static_cast<unsigned char>('\r')] = kCr;
    return t;
}();

// The first of ";", a quote, "=" or CR in [c, e): sixteen bytes at a time where the processor
// compares them at once.
inline const char* naechstesTrennzeichen(const char* c, const char* const e)
{
#if defined(__SSE2__)
    const __m128i semi = _mm_set1_epi8(';');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i gleich = _mm_set1_epi8('=');
    const __m128i cr = _mm_set1_epi8('\r');
    while (e - c >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
        const __m128i treffer = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, semi), _mm_cmpeq_epi8(v, quote)),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, gleich), _mm_cmpeq_epi8(v, cr)));
        if (const int bits = _mm_movemask_epi8(treffer))
            return c + __builtin_ctz(static_cast<unsigned>(bits));
        c += 16;
    }
#endif
    while (c < e && kTrennklasse[static_cast<unsigned char>(*c)] == 0)
        ++c;
    return c;
}

// Splits the line of a block file that begins at p, in one pass over its bytes, and returns
// where it ends (its CR, or ende: a lone LF stays inside a line). The fields are those
// splitMitQuotesAnsichten with ";" makes: for a line without quotes, or "key;" followed by one
// quoted text and nothing else. schnell is false for any other line (a "=" before the first
// ";", other quotes), which the full rule reads; count 0 for an empty line.
const char* zerlegeRoh(const char* p, const char* const ende, RohZeile& z, bool& schnell)
{
    z.count = 0;
    schnell = true;
    const char* anfang = p;
    const char* c = p;
    const auto zeilenEnde = [&](const char* ab) {
        const auto* cr = static_cast<const char*>(std::memchr(ab, '\r', static_cast<size_t>(ende - ab)));
        return cr ? cr : ende;
    };
    for (;;) {
        c = naechstesTrennzeichen(c, ende);
        if (c == ende || *c == '\r') {
            if (c != p && z.count < Zeile::MaxFelder)
                z.f[static_cast<size_t>(++z.count)] = ohneBlanksRoh(anfang, c);
            return c;
        }
        if (*c == ';') {
            if (z.count < Zeile::MaxFelder)
                z.f[static_cast<size_t>(++z.count)] = ohneBlanksRoh(anfang, c);
            anfang = ++c;
            continue;
        }
        if (*c == '=' && z.count > 0) {
            ++c;   // "=" within a value
            continue;
        }
        // A quote, or "Key=Value" (read as "Key;Value" by the full rule).
        const char* e = zeilenEnde(c);
        if (*c == '=' || z.count != 1) {
            schnell = false;
            return e;
        }
        // One quoted text behind the key and nothing else.
        const Roh rest = ohneBlanksRoh(anfang, e);
        if (rest.n < 2 || rest.p[0] != '"' || rest.p[rest.n - 1] != '"' ||
            std::memchr(rest.p + 1, '"', static_cast<size_t>(rest.n - 2)) ||
            std::memchr(anfang, ';', static_cast<size_t>(e - anfang))) {
            schnell = false;
            return e;
        }
        z.f[2] = ohneBlanksRoh(rest.p + 1, rest.p + rest.n - 1);
        z.count = 2;
        return e;
    }
}

// A key of a line (n bytes at b, and b + 16 still inside the buffer when mehr) against a key
// kept in a 32-byte array a: sixteen bytes at a time where the processor compares them at once.
inline bool gleicheBytes(const char* a, const char* b, qsizetype n, bool mehr)
{
#if defined(__SSE2__)
    if (mehr && n <= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const unsigned gleich = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
        const unsigned maske = (1u << n) - 1u;
        return (gleich & maske) == maske;
    }
#else
    (void)mehr;
#endif
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Which of ";" (kSemi) and a quote (kQuote) stand among the bytes [a, b); sixteen bytes behind
// b may be read.
inline unsigned trennerIn(const char* a, const char* const b)
{
    unsigned art = 0;
    for (; a < b; a += 16) {
        const qsizetype n = std::min<qsizetype>(16, b - a);
#if defined(__SSE2__)
        const unsigned maske = (1u << n) - 1u;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i semi = _mm_cmpeq_epi8(v, _mm_set1_epi8(';'));
        const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
        // Most values hold neither: one test for both.
        if (static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(semi, quote))) & maske) {
            if (static_cast<unsigned>(_mm_movemask_epi8(semi)) & maske)
                art |= kSemi;
            if (static_cast<unsigned>(_mm_movemask_epi8(quote)) & maske)
                art |= kQuote;
        }
#else
        for (qsizetype k = 0; k < n; ++k)
            art |= kTrennklasse[static_cast<unsigned char>(a[k])] & (kSemi | kQuote);
#endif
    }
    return art;
}

bool nurAscii(Roh r)
{
    for (qsizetype i = 0; i < r.n; ++i)
        if (static_cast<unsigned char>(r.p[i]) >= 0x80)
            return false;
    return true;
}

// The value as zahlWert reads the same characters, for the forms the writer writes: a sign, digits
// and at most one point, nothing else. False for anything else (blanks within, exponents,
// hexadecimal forms, what follows a number), which zahlWert reads. *ganzeZahl receives the
// value as a whole number when it is one of at most 15 digits without a point.
bool zahlRoh(Roh r, double& wert, int64_t* ganzeZahl = nullptr)
{
    const char* c = r.p;
    const char* const e = r.p + r.n;
    bool minus = false;
    if (c < e && (*c == '-' || *c == '+')) {
        minus = *c == '-';
        ++c;
    }
    const char* const ziffernAnfang = c;
    int64_t ganz = 0;
    while (c < e && static_cast<unsigned char>(*c - '0') <= 9 && c - ziffernAnfang < 15)
        ganz = ganz * 10 + (*c++ - '0');
    if (c == e && c != ziffernAnfang) {
        wert = minus ? -static_cast<double>(ganz) : static_cast<double>(ganz);
        if (ganzeZahl)
            *ganzeZahl = minus ? -ganz : ganz;
        return true;
    }
    // Digits, a point and digits, fifteen in all: the quotient of two doubles that hold them
    // exactly is the correctly rounded value, as from_chars gives it.
    if (c < e && *c == '.' && c != ziffernAnfang && e - c >= 2 && (c - ziffernAnfang) + (e - c - 1) <= 15) {
        const char* const punktStelle = c;
        int64_t mantisse = ganz;
        for (++c; c < e && static_cast<unsigned char>(*c - '0') <= 9; ++c)
            mantisse = mantisse * 10 + (*c - '0');
        if (c == e) {
            static constexpr double zehnHoch[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                                  1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            const double q = static_cast<double>(mantisse) / zehnHoch[e - punktStelle - 1];
            wert = minus ? -q : q;
            return true;
        }
        c = punktStelle;
    }
    bool punkt = false;
    bool ziffer = c != ziffernAnfang;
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
    const char* von = r.p[0] == '+' ? ziffernAnfang : r.p;
    double v = 0;
    const auto ergebnis = std::from_chars(von, e, v);
    if (ergebnis.ec != std::errc() || ergebnis.ptr != e)
        return false;
    wert = v;
    return true;
}

// The value [v, e) of a line "Key;" as the full rule splits it, when it holds no ";" or
// quote, or is one quoted text without quotes inside: wert without its blanks (inside the
// quotes), dreiFelder where a ";" inside the quotes makes an empty third field. False for any
// other value. Sixteen bytes behind e may be read.
inline bool einWert(const char* v, const char* const e, Roh& wert, bool& dreiFelder)
{
    const qsizetype laenge = e - v;
#if defined(__SSE2__)
    if (laenge <= 16) {
        // The value's bytes classed at once: its quotes, ";" and blanks as bits.
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
        const auto bits = [&](char c) { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c)))); };
        const unsigned alle = (1u << laenge) - 1u;
        const unsigned quotes = bits('"') & alle;
        const unsigned semis = bits(';') & alle;
        unsigned innen = alle;
        if (laenge >= 2 && (quotes & 1u) != 0 && (quotes >> (laenge - 1)) != 0) {
            innen &= ~(1u | (1u << (laenge - 1)));
            if (quotes & innen)
                return false;
            dreiFelder = (semis & innen) != 0;
        } else if ((quotes | semis) != 0) {
            return false;
        }
        const unsigned zeichen = ~bits(' ') & innen;
        if (zeichen == 0) {
            wert = {v, 0};
        } else {
            const int erstes = std::countr_zero(zeichen);
            wert = {v + erstes, std::bit_width(zeichen) - erstes};
        }
        return true;
    }
#endif
    if (laenge >= 2 && *v == '"' && e[-1] == '"') {
        const unsigned art = trennerIn(v + 1, e - 1);
        if (art & kQuote)
            return false;
        dreiFelder = (art & kSemi) != 0;
        wert = ohneBlanksRoh(v + 1, e - 1);
        return true;
    }
    if (trennerIn(v, e) != 0)
        return false;
    wert = ohneBlanksRoh(v, e);
    return true;
}

// The form the writer writes for most numbers, one to nine digits after a minus at most, read
// in place: true with the digits' value and the sign, false for any other form.
[[gnu::always_inline]] inline bool ziffernRoh(Roh r, int64_t& ganz, bool& minus)
{
    const char* c = r.p;
    const char* const e = r.p + r.n;
    minus = c < e && *c == '-';
    c += minus ? 1 : 0;
    if (e - c < 1 || e - c > 9)
        return false;
    ganz = 0;
    for (; c < e; ++c) {
        if (static_cast<unsigned char>(*c - '0') > 9)
            return false;
        ganz = ganz * 10 + (*c - '0');
    }
    return true;
}

// ziffernRoh of the bytes [c, e) without their blanks, in one pass over them.
[[gnu::always_inline]] inline bool ziffernOhneBlanksRoh(const char* c, const char* const e, int64_t& ganz, bool& minus)
{
    while (c < e && *c == ' ')
        ++c;
    minus = c < e && *c == '-';
    c += minus ? 1 : 0;
    const char* const ziffernAnfang = c;
    uint64_t wert = 0;   // wraps on a long run of digits, which is refused below
    for (; c < e && static_cast<unsigned char>(*c - '0') <= 9; ++c)
        wert = wert * 10 + static_cast<uint64_t>(*c - '0');
    const qsizetype stellen = c - ziffernAnfang;
    if (stellen < 1 || stellen > 9)
        return false;
    while (c < e && *c == ' ')
        ++c;
    ganz = static_cast<int64_t>(wert);
    return c == e;
}

// ganzzahlRoh for the forms beyond ziffernRoh's.
template <typename T>
bool ganzzahlRohVoll(Roh r, T& ziel)
{
    double v = 0;
    int64_t ganz = 0;
    int64_t* ganzZiel = &ganz;
    ganz = std::numeric_limits<int64_t>::min();
    if (!zahlRoh(r, v, ganzZiel))
        return false;
    if (ganz != std::numeric_limits<int64_t>::min()) {
        // A whole number: rounding leaves it as it is.
        if (ganz < std::numeric_limits<T>::min() || ganz > std::numeric_limits<T>::max())
            return false;
        ziel = static_cast<T>(ganz);
        return true;
    }
    const double g = rundeGerade(v);
    if (!(g >= static_cast<double>(std::numeric_limits<T>::min()) &&
          g <= static_cast<double>(std::numeric_limits<T>::max())))
        return false;
    ziel = static_cast<T>(g);
    return true;
}

// The value ziffernRoh read into a whole number field: false, with the field unchanged, where
// it does not fit.
template <typename T>
[[gnu::always_inline]] inline bool ziffernNach(int64_t ziffern, bool minus, T& ziel)
{
    ziffern = minus ? -ziffern : ziffern;
    if (ziffern < std::numeric_limits<T>::min() || ziffern > std::numeric_limits<T>::max())
        return false;
    ziel = static_cast<T>(ziffern);
    return true;
}

// The same into a single or double field: as zahlRoh reads them, "-0" stays a negative zero.
[[gnu::always_inline]] inline bool ziffernNach(int64_t ziffern, bool minus, float& ziel)
{
    const double d = static_cast<double>(ziffern);
    ziel = static_cast<float>(minus ? -d : d);
    return true;
}

[[gnu::always_inline]] inline bool ziffernNach(int64_t ziffern, bool minus, double& ziel)
{
    const double d = static_cast<double>(ziffern);
    ziel = minus ? -d : d;
    return true;
}

template <typename T>
[[gnu::always_inline]] inline bool ganzzahlRoh(Roh r, T& ziel)
{
    int64_t ziffern = 0;
    if (bool minus = false; ziffernRoh(r, ziffern, minus))
        return ziffernNach(ziffern, minus, ziel);
    return ganzzahlRohVoll(r, ziel);
}

// einfachRoh for the forms beyond ziffernRoh's.
bool einfachRohVoll(Roh r, float& ziel)
{
    double v = 0;
    if (!zahlRoh(r, v) || !(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        return false;
    ziel = static_cast<float>(v);
    return true;
}

[[gnu::always_inline]] inline bool einfachRoh(Roh r, float& ziel)
{
    int64_t ziffern = 0;
    if (bool minus = false; ziffernRoh(r, ziffern, minus))
        return ziffernNach(ziffern, minus, ziel);
    return einfachRohVoll(r, ziel);
}

// Whether the n bytes at a and b are equal: eight at a time, the last eight overlapping.
inline bool gleicheFolge(const char* a, const char* b, qsizetype n)
{
    if (n < 8) {
        for (qsizetype i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    uint64_t x = 0, y = 0;
    for (qsizetype i = 0; i + 8 < n; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            return false;
    }
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
}

// TextMerker over bytes: an equal text is found by its bytes, without decoding them, and from
// its second use on it is handed out as a lasting text (platform::dauerText), so that the
// records that share it copy and free it without a reference count.
class RohMerker {
public:
    const QString& hole(Ziel z, Roh v) { return eintrag(z, v).text; }

    // The field takes the kept text, copied in place (a kept text is mostly a lasting one).
    void setze(Ziel z, Roh v, QString& feld) { feld = QString(eintrag(z, v).text); }

    // The layer of a layer key (LayerNrAusKey), worked out once for each text kept.
    int layerNr(Roh v)
    {
        Eintrag& e = eintrag(Ziel::Layer, v);
        if (e.layer < 0) {
            QString key = e.text;
            e.layer = LayerNrAusKey(key);
        }
        return e.layer;
    }

private:
    struct Eintrag {
        QByteArray bytes;   // as written in the file
        uint64_t kopf = 0;  // kopfVon(bytes): most other texts differ here already
        QString text;
        bool dauer = false;
        int layer = -1;
    };

    // The first eight bytes (fewer for a shorter text, zero behind them), read in place.
    static uint64_t kopfVon(const char* p, qsizetype n)
    {
        uint64_t k = 0;
        if (n >= 8) {
            std::memcpy(&k, p, 8);
        } else {
            for (qsizetype i = 0; i < n; ++i)
                k |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        }
        return k;
    }
    // A few texts per field: the kinds of a roof's components alternate.
    struct Feld {
        std::array<Eintrag, 8> texte;
        size_t naechster = 0;
        size_t zuletzt = 0;   // tried first: the kinds come in runs
    };

    Eintrag& eintrag(Ziel z, Roh v)
    {
        Feld& f = felder_[static_cast<size_t>(z)];
        const uint64_t kopf = kopfVon(v.p, v.n);
        for (size_t k = 0; k < f.texte.size(); ++k) {
            const size_t i = (f.zuletzt + k) % f.texte.size();
            Eintrag& e = f.texte[i];
            if (e.kopf == kopf && e.bytes.size() == v.n && v.n > 0 &&
                (v.n <= 8 || gleicheFolge(e.bytes.constData(), v.p, v.n))) {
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
        neu.kopf = kopf;
        neu.text = platform::fromCp1252(QByteArray::fromRawData(v.p, v.n));
        neu.dauer = false;
        neu.layer = -1;
        return neu;
    }

    std::array<Feld, static_cast<size_t>(Ziel::Ende) + 1> felder_;
};

// The values of a fixing or line-point line over its bytes, an empty one 0 (werteLesen); false
// where one is in another form.
template <size_t N>
bool werteLesenRoh(const RohZeile& z, std::array<float, N>& v)
{
    for (size_t k = 0; k < N; ++k) {
        const Roh feld = z.feld(static_cast<int>(k) + 2);
        if (!feld.leer() && !einfachRoh(feld, v[k]))
            return false;
    }
    return true;
}

// wendeAnRoh for the keys that are no plain number field, after its check of the empty value.
bool wendeAnRohSonst(Bauteil& b, const RohZeile& z, Ziel ziel, RohMerker& merker)
{
    const Roh wert = z.feld(2);
    const auto text = [&](QString& feld) {
        merker.setze(ziel, wert, feld);
        return true;
    };
    switch (ziel) {
    case Ziel::Id:
        b.Id = platform::fromCp1252(QByteArray::fromRawData(wert.p, wert.n));
        return true;
    case Ziel::Anzahl: {
        decltype(b.Anzahl) n = 0;
        if (!ganzzahlRoh(wert, n) || n < 0)
            return false;
        b.Anzahl = n;
        return true;
    }
    case Ziel::Kategorie: return text(b.Kategorie);
    case Ziel::Name: return text(b.Name);
    case Ziel::Bildname: return text(b.Bildname);
    case Ziel::Iconname: return text(b.Iconname);
    case Ziel::Icontext: return text(b.Icontext);
    case Ziel::RegionType: return text(b.RegionType);
    case Ziel::RegionString: return text(b.RegionString);
    case Ziel::TextKommentar: return text(b.TextKommentar);
    case Ziel::StuecklistenId: return text(b.StuecklistenId);
    case Ziel::StuecklistenText: return text(b.StuecklistenText);
    case Ziel::Variante:
        return true;   // a block file's variant is the library's
    case Ziel::Leistungen: return text(b.Leistungen);
    case Ziel::Layer: {
        if (wert.leer()) {
            b.Layer = 0;
            return true;
        }
        if (wert.p[0] == 'L') {
            b.Layer = static_cast<VbInteger>(merker.layerNr(wert));
            return true;
        }
        // An old layer number: 0 and 1 stay, from 2 on one was inserted below them.
        double v = 0;
        if (!zahlRoh(wert, v))
            return false;
        const double r = rundeGerade(v) + (v > 1 ? 1 : 0);
        if (!(r >= std::numeric_limits<VbInteger>::min() && r <= std::numeric_limits<VbInteger>::max()))
            return false;
        b.Layer = static_cast<VbInteger>(r);
        return true;
    }
    case Ziel::NebendachNummer:
        if (!ganzzahlRoh(wert, b.NebendachNummer))
            return false;
        nebendachKategorie(b);
        return true;
    case Ziel::Teilsets: {
        ToolRef t;
        if (!z.feld(3).leer() && !ganzzahlRoh(z.feld(3), t.Nr))
            return false;
        if (b.Teilsetz >= std::numeric_limits<VbInteger>::max())
            return false;
        t.Id = merker.hole(ziel, wert);
        return haengeAn(b.Teilsets, b.Teilsetz, t);
    }
    case Ziel::Fixouts:
    case Ziel::Fixins: {
        FixWerte fw;
        return werteLesenRoh(z, fw.v) &&
               haengeAn(ziel == Ziel::Fixouts ? b.Fixouts : b.Fixins, ziel == Ziel::Fixouts ? b.Fixoutz : b.Fixinz, fw);
    }
    case Ziel::LinePoints: {
        std::array<float, 2> v{};
        return werteLesenRoh(z, v) && haengeAn(b.LinePoints, b.Linepointz, LinePoint{v[0], v[1]});
    }
    case Ziel::Start:
    case Ziel::Ende:
        return true;
    default:
        return true;   // the plain number fields: kZahlFelder
    }
}

// The value ziffernRoh read into a plain number field (setzeZahlRoh of its bytes).
[[gnu::always_inline]] inline bool setzeZiffern(Bauteil& b, const ZahlFeld& f, int64_t ziffern, bool minus)
{
    switch (f.art) {
    case ZahlFeld::Art::Kurz: return ziffernNach(ziffern, minus, b.*f.kurz);
    case ZahlFeld::Art::Lang: return ziffernNach(ziffern, minus, b.*f.lang);
    case ZahlFeld::Art::Byte: return ziffernNach(ziffern, minus, b.*f.byte);
    case ZahlFeld::Art::Einfach: return ziffernNach(ziffern, minus, b.*f.einfach);
    case ZahlFeld::Art::Doppelt: return ziffernNach(ziffern, minus, b.*f.doppelt);
    case ZahlFeld::Art::Keine: break;
    }
    return false;
}

// A plain number field's value (not empty) over its bytes: false, with the field unchanged, where
// the full rule must read it.
[[gnu::always_inline]] inline bool setzeZahlRoh(Bauteil& b, const ZahlFeld& f, Roh wert)
{
    switch (f.art) {
    case ZahlFeld::Art::Kurz: return ganzzahlRoh(wert, b.*f.kurz);
    case ZahlFeld::Art::Lang: return ganzzahlRoh(wert, b.*f.lang);
    case ZahlFeld::Art::Byte: return ganzzahlRoh(wert, b.*f.byte);
    case ZahlFeld::Art::Einfach: return einfachRoh(wert, b.*f.einfach);
    case ZahlFeld::Art::Doppelt: {
        double v = 0;
        if (!zahlRoh(wert, v) || !std::isfinite(v))
            return false;
        b.*f.doppelt = v;
        return true;
    }
    case ZahlFeld::Art::Keine: break;
    }
    return false;
}

// wendeAn of a block line over its bytes. False, with b unchanged, where the full rule must
// read the line (a value in another form, a value that does not fit: it names the fault). The
// plain numbers, most lines of a file, are read without a call.
inline bool wendeAnRoh(Bauteil& b, const RohZeile& z, Ziel ziel, RohMerker& merker)
{
    const Roh wert = z.feld(2);
    if (wert.leer() && ziel != Ziel::Layer)
        return true;
    if (const ZahlFeld& f = kZahlFelder[static_cast<size_t>(ziel)]; f.art != ZahlFeld::Art::Keine)
        return setzeZahlRoh(b, f, wert);
    return wendeAnRohSonst(b, z, ziel, merker);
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
        const std::optional<Ziel> ziel = findeZiel(z.key);
        if (!ziel)
            continue;
        QString fehler;
        if (!wendeAn(b, z, *ziel, LeseArt::Einzel, fehler))
            schreibProt(QStringLiteral("F:LadeBauteil:") + fehler);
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
        const std::optional<Ziel> ziel = ziel_(z_.key);
        if (!ziel)
            return;
        if (*ziel == Ziel::Ende) {
            fertig();
            return;
        }
        QString fehler;
        if (!wendeAn(*b_, z_, *ziel, LeseArt::Block, fehler, &merker_))
            fehlerBei(fehler);
    }

    // The same for every line of the bytes [anfang, ende) in turn, until halt is set: a line
    // ends at its CR (CR or CR LF end a line; a lone LF stays inside it), the last one also at
    // ende. The CRs are found 64 bytes at a time, so that where a line begins does not wait for
    // the reading of the line before. The common lines are read from the bytes (vorhergesehen),
    // any other goes decoded through zeile.
    template <typename Fertig, typename FehlerBei>
    void zeilenRoh(const char* const anfang, const char* const ende, const bool& halt, Fertig&& fertig,
                   FehlerBei&& fehlerBei)
    {
        // The keys that may follow, held here from line to line: the next line's look at them
        // waits only for the line before to be told apart, not for a table row to be worked out.
        const Kandidaten* kandidaten = &rohNachfolger_[vorige_];
        const auto sonst = [&](const char* p, const char* e) {
            vorige_ = static_cast<size_t>(kandidaten - rohNachfolger_.data());
            zeileRohSonst(p, e, ende, fertig, fehlerBei);
            kandidaten = &rohNachfolger_[vorige_];
        };
        const char* zeile = anfang;
        for (const char* block = anfang; block < ende; block += 64) {
            // The file's bytes a kilobyte ahead: the lines are read faster than the memory
            // would bring them on its own.
            if (ende - block > 1024)
                __builtin_prefetch(block + 1024, 0, 3);
            for (uint64_t crs = crBits64(block, ende); crs != 0; crs &= crs - 1) {
                const char* const cr = block + std::countr_zero(crs);
                // Sixteen bytes behind the line may be read where it is foreseen.
                if (ende - cr < 16 || !vorhergesehen(zeile, cr, kandidaten, fertig)) {
                    sonst(zeile, cr);
                    if (halt)
                        return;
                } else if (halt) {
                    return;
                }
                zeile = cr + 1;
                if (zeile < ende && *zeile == '\n')
                    ++zeile;
            }
        }
        if (zeile < ende)
            sonst(zeile, ende);
        vorige_ = static_cast<size_t>(kandidaten - rohNachfolger_.data());
    }

    // zeilenRoh for a line that was not foreseen: kept apart, so that the common road stays short.
    template <typename Fertig, typename FehlerBei>
    [[gnu::noinline]] void zeileRohSonst(const char* p, const char* e, const char* grenze, Fertig&& fertig,
                                         FehlerBei&& fehlerBei)
    {
        bool schnell = true;
        zerlegeRoh(p, e, rz_, schnell);
        if (schnell) {
            if (rz_.count == 0)
                return;
            if (std::optional<Ziel> ziel; zielRoh_(rz_.f[1], grenze - rz_.f[1].p >= 16, ziel)) {
                if (!ziel)
                    return;
                if (*ziel == Ziel::Ende) {
                    fertig();
                    return;
                }
                if (wendeAnRoh(*b_, rz_, *ziel, rohMerker_))
                    return;
            }
        }
        platform::fromCp1252(p, e - p, text_);
        zeile(QStringView(text_), fertig, fehlerBei);
    }

    // The record the next lines go into, the record under way: a fresh one, in the place it is
    // to be kept (so that a finished record is neither moved nor made again). Set before the
    // first line and anew after each fertig(), which may have moved the list that holds it.
    void ziel(Bauteil& b) { b_ = &b; }

private:
    // zielRoh_ keeps the last keys as written, in bytes.
    struct RohSchluessel {
        std::array<char, 32> t{};   // the key, and a ";" behind it
        qsizetype n = -1;
        std::optional<Ziel> ziel;
        size_t platz = 0;   // platz(ziel)
        // The key's number field, if it has one: a plain one (kZahlFelder), or the count, which
        // takes no value below 0, or the side roof number, which makes the component a child.
        ZahlFeld zahl;
        enum class Nach : unsigned char { Nichts, NichtNegativ, Nebendach } nach = Nach::Nichts;
        QString Bauteil::*text{};   // the key's kept text field (textFeld), if it has one
        bool istText = false;
        unsigned maske = 0;   // bits 0..n (the key and its ";") of a key of 1 to 15 bytes, 0 otherwise
        const std::array<RohSchluessel, 2>* naechste = nullptr;   // &rohNachfolger_[platz]: the keys that followed it
    };
    using Kandidaten = std::array<RohSchluessel, 2>;

    // The line [p, e) as the writer writes it, of a key that followed the line before, read in
    // one look at its bytes: the key alone, or "Key;" and a value without ";" or quote, or
    // "Key;" and one quoted text without quotes up to the line's end. Its fields are those the
    // full rule finds: the key, and the value without its blanks (a kept key holds no ";",
    // quote, "=" or CR); a ";" inside the quotes adds an empty third field. A plain number
    // field's value of digits goes straight into the field (" 0" at one look), as does the
    // count's and the side roof number's, with their rules. On success kandidaten become the
    // keys that followed the line's key. False, with nothing changed, for any other line and
    // for a value wendeAnRoh does not take: the roads below read it. Sixteen bytes behind e may
    // be read.
    template <typename Fertig>
    bool vorhergesehen(const char* p, const char* e, const Kandidaten*& kandidaten, Fertig&& fertig)
    {
        const qsizetype laenge = e - p;
#if defined(__SSE2__)
        const __m128i zeile = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
#endif
        for (const RohSchluessel& k : *kandidaten) {
            const qsizetype n = k.n;
            if (n <= 0 || !k.ziel)
                continue;
            // The key and its ";" at once (a kept key holds no CR, so the line goes on behind
            // them), or the key that is the whole line.
            bool mitSemi = false;
            bool allein = false;
#if defined(__SSE2__)
            if (k.maske != 0) {
                const unsigned gleich = static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(k.t.data())), zeile)));
                mitSemi = (gleich & k.maske) == k.maske;
                allein = !mitSemi && n == laenge && (gleich & (k.maske >> 1)) == (k.maske >> 1);
            } else
#endif
            {
                mitSemi = n < laenge && gleicheBytes(k.t.data(), p, n + 1, true);
                allein = !mitSemi && n == laenge && gleicheBytes(k.t.data(), p, n, true);
            }
            if (mitSemi) {
                if (k.zahl.art != ZahlFeld::Art::Keine) {
                    // Blanks and digits alone hold no ";" or quote: the value needs no search.
                    int64_t ziffern = 0;
                    const char* const v = p + n + 1;
                    // " 0", the value of most fields, at one look.
                    if (bool minus = false;
                        (e - v == 2 && v[0] == ' ' && v[1] == '0') || ziffernOhneBlanksRoh(v, e, ziffern, minus)) {
                        if ((k.nach == RohSchluessel::Nach::NichtNegativ && minus && ziffern != 0) ||
                            !setzeZiffern(*b_, k.zahl, ziffern, minus))
                            return false;
                        if (k.nach == RohSchluessel::Nach::Nebendach)
                            nebendachKategorie(*b_);
                        kandidaten = k.naechste;
                        return true;
                    }
                }
                if (!wertZeile(k, p, e))
                    return false;
                kandidaten = k.naechste;
                return true;
            }
            if (allein) {
                if (!schluesselZeile(k, p, fertig))
                    return false;
                kandidaten = k.naechste;
                return true;
            }
        }
        return false;
    }

    // vorhergesehen for "Key;" and a value other than plain digits. Kept apart, as are the
    // lines of a key alone, so that the common road stays short.
    [[gnu::noinline]] bool wertZeile(const RohSchluessel& k, const char* p, const char* e)
    {
        if (*k.ziel == Ziel::Ende)
            return false;
        Roh wert;
        bool dreiFelder = false;
        if (!einWert(p + k.n + 1, e, wert, dreiFelder))
            return false;
        // A kept text field, a plain number field and a layer key as wendeAnRoh sets them,
        // without its search for the key's road.
        if (k.istText) {
            if (!wert.leer())
                rohMerker_.setze(*k.ziel, wert, (*b_).*k.text);
        } else if (k.zahl.art != ZahlFeld::Art::Keine && k.nach == RohSchluessel::Nach::Nichts) {
            if (!wert.leer() && !setzeZahlRoh(*b_, k.zahl, wert))
                return false;
        } else if (*k.ziel == Ziel::Layer && !wert.leer() && wert.p[0] == 'L') {
            b_->Layer = static_cast<VbInteger>(rohMerker_.layerNr(wert));
        } else {
            rz_.f[1] = {p, k.n};
            rz_.f[2] = wert;
            rz_.f[3] = {};
            rz_.count = dreiFelder ? 3 : 2;
            if (!wendeAnRoh(*b_, rz_, *k.ziel, rohMerker_))
                return false;
        }
        return true;
    }

    // vorhergesehen for the line that is the key alone.
    template <typename Fertig>
    [[gnu::noinline]] bool schluesselZeile(const RohSchluessel& k, const char* p, Fertig&& fertig)
    {
        rz_.f[1] = {p, k.n};
        rz_.count = 1;
        if (*k.ziel == Ziel::Ende) {
            fertig();
        } else if (!wendeAnRoh(*b_, rz_, *k.ziel, rohMerker_)) {
            return false;
        }
        return true;
    }

    // False for a key beyond ASCII, which the full rule finds (letters of other scripts).
    // mehr: 16 bytes from the key's first on lie inside the buffer.
    bool zielRoh_(Roh key, bool mehr, std::optional<Ziel>& ziel)
    {
        auto& kandidaten = rohNachfolger_[vorige_];
        for (const RohSchluessel& k : kandidaten) {
            if (k.n == key.n && gleicheBytes(k.t.data(), key.p, key.n, mehr)) {
                vorige_ = platz(k.ziel);
                ziel = k.ziel;
                return true;
            }
        }
        if (!nurAscii(key))
            return false;
        ziel = findeZielAscii(key.p, key.n);
        if (key.n < static_cast<qsizetype>(kandidaten[0].t.size())) {
            kandidaten[1] = kandidaten[0];
            RohSchluessel& k = kandidaten[0];
            std::memcpy(k.t.data(), key.p, static_cast<size_t>(key.n));
            k.t[static_cast<size_t>(key.n)] = ';';
            k.n = key.n;
            k.ziel = ziel;
            k.platz = platz(ziel);
            k.zahl = ziel ? kZahlFelder[static_cast<size_t>(*ziel)] : ZahlFeld();
            k.nach = RohSchluessel::Nach::Nichts;
            if (ziel == Ziel::Anzahl) {
                k.zahl = ZahlFeld(&Bauteil::Anzahl);
                k.nach = RohSchluessel::Nach::NichtNegativ;
            } else if (ziel == Ziel::NebendachNummer) {
                k.zahl = ZahlFeld(&Bauteil::NebendachNummer);
                k.nach = RohSchluessel::Nach::Nebendach;
            }
            k.text = ziel ? textFeld(*ziel) : nullptr;
            k.istText = k.text != nullptr;
            k.maske = key.n >= 1 && key.n <= 15 ? (2u << key.n) - 1u : 0u;
            k.naechste = &rohNachfolger_[k.platz];
        }
        vorige_ = platz(ziel);
        return true;
    }

    // The blocks of a file repeat their keys in order: the keys that followed the line's
    // predecessor before are tried first, as written, before the full lookup. Two of them, as
    // blocks of two kinds may alternate (a module with part sets, a rail without).
    std::optional<Ziel> ziel_(QStringView key)
    {
        auto& kandidaten = nachfolger_[vorige_];
        for (const auto& [text, ziel] : kandidaten) {
            if (gleich(text, key)) {
                vorige_ = platz(ziel);
                return ziel;
            }
        }
        const std::optional<Ziel> z = findeZiel(key);
        kandidaten[1] = std::move(kandidaten[0]);
        kandidaten[0] = {key.toString(), z};
        vorige_ = platz(z);
        return z;
    }

    static size_t platz(std::optional<Ziel> z) { return z ? static_cast<size_t>(*z) + 1 : 0; }

    Bauteil* b_ = nullptr;
    Zeile z_;
    TextMerker merker_;
    RohZeile rz_;
    RohMerker rohMerker_;
    QString text_;   // a line the bytes could not be read from, decoded
    std::array<Kandidaten, static_cast<size_t>(Ziel::Ende) + 2> rohNachfolger_;
    // By the line before (platz): the keys that followed it, the last first.
    std::array<std::array<std::pair<QString, std::optional<Ziel>>, 2>, static_cast<size_t>(Ziel::Ende) + 2> nachfolger_;
    size_t vorige_ = platz(Ziel::Ende);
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
        core::groesseMitTakt(st.Bauteile, std::min(offen, st.Bauteile.size()));
        // The room reserved for the file's blocks stays when it is not much more than they took.
        if (st.Bauteile.capacity() - st.Bauteile.size() > st.Bauteile.size() / 2)
            st.Bauteile.shrink_to_fit();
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
        // The places of the next records, and the Id text the next one frees, are fetched while
        // this record is read: the previous roof's records are long out of the cache.
        if (i + 2 < st.Bauteile.size()) {
            const char* p = reinterpret_cast<const char*>(&st.Bauteile[i + 2]);
            for (size_t k = 0; k < sizeof(Bauteil); k += 64)
                __builtin_prefetch(p + k, 1, 3);
            if (const auto* d = st.Bauteile[i + 1].Id.data_ptr().d_ptr())
                __builtin_prefetch(d, 1, 3);
        }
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
    const QString p = platform::resolvePath(altBauteilPfad(n));
    if (QFile::exists(p))
        QFile::remove(p);
}
