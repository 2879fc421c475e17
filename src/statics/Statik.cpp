/*
 * Computes the statics of one mounting group and writes them to a result file. machStatik drives
 * the run: it builds the zones and load areas of the roof, fills the shared State::lauf with wind
 * and snow loads, derives the group's weight, selects the group's modules and hands over to
 * statikDerModuleIn. That function sums the wind forces per module, forms the load combinations,
 * compares the load per hook with what the hooks carry and rates the modules against the group's
 * average. Reasons that make a result unusable are gathered on the way and replace the yes or no
 * at the end. Lines collect in a Zeilenpuffer and reach the disk in one write.
 */
#include "Statik.h"
#include "Beiwerte.h"
#include "Beispieldaten.h"
#include "DachParameter.h"
#include "Lasten.h"
#include "Lastflaechenanzeige.h"
#include "StaticsState.h"
#include "Windzonen.h"
#include "WindzonenWalm.h"
#include "core/Layer.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "mounting/Gruppenbildung.h"
#include "mounting/Gruppenstatistik.h"
#include "mounting/Schnittlauf.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/StatikGrundlage.h"
#include "project/DachDialogLogik.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace statics {

namespace {

constexpr int32_t LayerHaken = 2;
void meldung(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

// A division the computation cannot do: the value keeps 0, the protocol says why.
void fehler(const QString& grund) { schreibProt(QStringLiteral("F:machStatik ") + grund); }

// Last index that may be read in the 1-based parts table, limited by the count as well as by the
// vector's real size. An empty vector gives -1, so loops starting at 1 do not run.
int32_t letzterIndex()
{
    const core::State& cs = core::state();
    return static_cast<int32_t>(std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1));
}

// Does no range check: callers stay within 1 to letzterIndex(). The reference is lost when the
// parts vector reallocates.
Bauteil& bauteil(int32_t i) { return core::state().Bauteile[static_cast<size_t>(i)]; }

// A field's text as the number it spells, or nothing when it is empty or no number.
std::optional<double> zahlOderNichts(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// A text fixed in the code as the bytes the result file holds (Windows-1252), converted while
// compiling: "4 Fläche:"_cp. A character Windows-1252 and Latin-1 do not share does not compile.
template <size_t N>
struct Cp1252Text {
    // N bytes are enough, because a two-byte UTF-8 character shrinks to one. Only the first laenge
    // bytes count; the text is not used as zero-terminated.
    char zeichen[N]{};
    size_t laenge = 0;
    consteval Cp1252Text(const char (&utf8)[N])
    {
        for (size_t i = 0; i + 1 < N; ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                zeichen[laenge++] = static_cast<char>(c);
                continue;
            }
            // The lead bytes C2 and C3 cover U+0080 to U+00FF. A throw reached in a consteval
            // constructor is a compile error, so it never happens at run time.
            if ((c != 0xC2 && c != 0xC3) || i + 2 >= N)
                throw "kein Zeichen aus Latin-1";
            const auto folge = static_cast<unsigned char>(utf8[++i]);
            // "ä" is C3 A4: 3 shifted by 6 bits is C0, and the low 6 bits of A4 add 24, which
            // gives E4. Codes 80 to 9F are refused because Windows-1252 has other characters there
            // than Latin-1.
            const unsigned code = ((c & 0x1Fu) << 6) | (folge & 0x3Fu);
            if ((folge & 0xC0u) != 0x80u || code < 0xA0u)
                throw "kein Zeichen aus Latin-1";
            zeichen[laenge++] = static_cast<char>(code);
        }
    }
};

// T is a template parameter object with static storage, so the returned reference stays valid for
// the whole program.
template <Cp1252Text T>
constexpr const auto& operator""_cp()
{
    return T;
}

// The number texts of the file's fields: P (zahlTextL/S/D), N3 (nk3), N2 (rundeNk2), N2
// without its leading blank.
struct ZahlL { int64_t v; };
struct ZahlS { float v; };
struct ZahlD { double v; };
struct Nk3 { double v; };
struct Nk2 { double v; };
struct Nk2OhneBlank { double v; };

// The wrapper's type carries the number format, so overloading picks the matching formatter while
// compiling. A bare double could not tell three decimals from two.
ZahlL zahlL(int64_t v) { return {v}; }
ZahlS zahlS(float v) { return {v}; }
ZahlD zahlD(double v) { return {v}; }
Nk3 n3(double x) { return {x}; }
Nk2 n2(double x) { return {x}; }
Nk2OhneBlank n2OhneBlank(double x) { return {x}; }

// Characters of one number field into b (Nk3ZeichenMax bytes); their number.
int zeichen(ZahlL x, char* b) { return zahlZeichenL(x.v, b); }
int zeichen(ZahlS x, char* b) { return zahlZeichenS(x.v, b); }
int zeichen(ZahlD x, char* b) { return zahlZeichenD(x.v, b); }
int zeichen(Nk3 x, char* b) { return nk3Zeichen(x.v, b); }
int zeichen(Nk2 x, char* b) { return rundeNk2Zeichen(x.v, b); }
// Moves the characters one place to the left when the first is a blank, so six characters become
// five. Copying forwards is correct for this overlap, since the target lies before the source.
int zeichen(Nk2OhneBlank x, char* b)
{
    const int n = rundeNk2Zeichen(x.v, b);
    if (n > 0 && b[0] == ' ') {
        std::copy(b + 1, b + n, b);
        return n - 1;
    }
    return n;
}

// A number's characters, formatted once for the several places that print it.
struct Feld {
    // Not zero-terminated; laenge says how many characters are valid.
    char zeichen[Nk3ZeichenMax];
    int laenge = 0;
};
template <typename T>
Feld feld(const T& x)
{
    Feld f;
    f.laenge = zeichen(x, f.zeichen);
    return f;
}

// The result file as it is written: Windows-1252 bytes with CR LF after every line. A line is
// put together in place from its fields, without a text per field or per line, since a group
// of a thousand modules writes thousands of lines.
struct Zeilenpuffer {
    std::string bytes;
    int zeilen = 0;

    // Wraps the buffer without copying it. The result may be used only while this object lives and
    // bytes is unchanged.
    QByteArray inhalt() const { return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())); }

    // The fold over the comma operator appends the parts in argument order. zeilen goes up once
    // per call and serves as the limit for the list of modules above the average.
    template <typename... Teile>
    void zeile(const Teile&... teile)
    {
        (teil(teile), ...);
        bytes.append("\r\n");
        ++zeilen;
    }
    // Fields without a line end: the buffer of a text that is not a line.
    template <typename... Teile>
    void teile(const Teile&... felder)
    {
        (teil(felder), ...);
    }
    // The buffer as a text, for a buffer of literals and numbers only: their bytes are
    // Latin-1 characters (the literals' check), a text's Windows-1252 bytes need not be.
    QString alsText() const { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }
    void teil(const Feld& f) { bytes.append(f.zeichen, static_cast<size_t>(f.laenge)); }
    void teil(const QString& t)
    {
        // Grows the buffer by one byte for each UTF-16 unit, converts in place and cuts back to
        // the number of bytes written. The target pointer is taken after the first resize, since
        // growing can move the buffer.
        const size_t alt = bytes.size();
        bytes.resize(alt + static_cast<size_t>(t.size()));
        bytes.resize(alt + static_cast<size_t>(platform::schreibCp1252(t, bytes.data() + alt)));
    }
    template <size_t N>
    void teil(const Cp1252Text<N>& t) { bytes.append(t.zeichen, t.laenge); }
    // Takes the wrapped numbers. A bare int or double fits no overload of zeichen and does not
    // compile, so a number cannot slip into the file without a chosen format.
    template <typename T>
    void teil(const T& x)
    {
        char b[Nk3ZeichenMax];
        bytes.append(b, static_cast<size_t>(zeichen(x, b)));
    }
};

// The same fields appended to a text (the module comments).
void anhaengen(QString& t, QStringView s) { t.append(s); }
// Without the constraint this template would be the closer match for QString and u"..." arguments,
// which have to go to the QStringView overload.
template <typename T>
    requires requires(const T& x, char* b) { zeichen(x, b); }
void anhaengen(QString& t, const T& x)
{
    char b[Nk3ZeichenMax];
    t.append(QLatin1StringView(b, zeichen(x, b)));
}
template <typename... Teile>
QString text(qsizetype platz, const Teile&... teile)
{
    QString t;
    // platz is only an estimate: a text that grows longer costs another allocation but comes out
    // complete.
    t.reserve(platz);
    (anhaengen(t, teile), ...);
    return t;
}

// x cut down to one decimal in the general number text (" 125.5", "-48.3", " 70").
QString eineStelle(float x) { return zahlTextS(std::floor(x * 10.0f) / 10.0f); }

// Both wind-zone reasons share one text. Keiner gives an empty text, so callers test for it before
// they add a reason to their list.
QString grundText(NullGrund g)
{
    switch (g) {
    case NullGrund::WindzoneFehlt:
    case NullGrund::WindzoneUngueltig: return statiktext::GrundWindzone;
    case NullGrund::GelaendeUngueltig: return statiktext::GrundGelaende;
    case NullGrund::HoeheUeber300m: return statiktext::GrundHoehe;
    case NullGrund::SchneezoneUnbekannt: return statiktext::GrundSchnee;
    case NullGrund::Keiner: break;
    }
    return {};
}

// The reasons as the file's and the message's line "Grund: " gives them; a run on our sample
// data says so last.
QString grundZeile(const QStringList& gruende, bool beispiel)
{
    QStringList g = gruende;
    if (beispiel)
        g << beispieltext::KeinNachweis;
    return g.join(QStringLiteral(", "));
}

// Text for the verdict window when no yes or no can be given. Callers pass at least one reason,
// otherwise the line "Grund: " would end empty.
QString unbestimmt(const QStringList& gruende, bool beispiel)
{
    return statiktext::Unbestimmt + QStringLiteral("\r\nGrund: ") + grundZeile(gruende, beispiel);
}

void kopfzeilen(int32_t G, Zeilenpuffer& z)
{
    const project::Projekt& p = project::state().projekt;
    const project::Dach& d = project::state().dach;
    const QDateTime jetzt = core::protJetzt();
    z.zeile("1 Datum:"_cp, core::protDatumText(jetzt));
    z.zeile("1 Uhrzeit:"_cp, core::protZeitText(jetzt));
    z.zeile("1 Projekt   :"_cp, zahlL(p.Projektnummer));
    z.zeile("1 M.Hoehe   :"_cp, zahlL(p.KMHoehe));
    // A wind zone that is empty or no number leaves its line out instead of printing a 0 that
    // looks like an entry; the terrain category below is handled the same way.
    if (const auto wz = zahlOderNichts(p.KWZ))
        z.zeile("1 Windzone  :"_cp, zahlD(*wz));
    z.zeile("1 Schneezone: "_cp, p.KSLZ);
    if (const auto gk = zahlOderNichts(p.GelaendeKategorie))
        z.zeile("1 Geländetyp:"_cp, zahlD(*gk));
    z.zeile("1 Dach      :"_cp, zahlL(d.DachNummer));
    z.zeile("1 Dachtyp   : "_cp, d.DachArt);
    if (d.DachArt == QLatin1String("Flach")) {
        z.zeile("1 Parameter :"_cp, zahlS(d.Dachwinkel));
        z.zeile("1 Para.typ  : "_cp, d.VariablenTyp);
    } else {
        z.zeile("1 Winkel    :"_cp, zahlS(d.Dachwinkel));
    }
    if (d.DachArt == QLatin1String("Walm")) {
        // An angle of 0 on one of the other hip faces gets no line.
        if (d.Dachwinkel90 != 0)
            z.zeile("1 Winkel 90 :"_cp, zahlS(d.Dachwinkel90));
        if (d.Dachwinkel180 != 0)
            z.zeile("1 Winkel 180 :"_cp, zahlS(d.Dachwinkel180));
        if (d.Dachwinkel270 != 0)
            z.zeile("1 Winkel 270 :"_cp, zahlS(d.Dachwinkel270));
    }
    z.zeile("1 DachBreite:"_cp, zahlL(d.DachXmm));
    z.zeile("1 DachLänge :"_cp, zahlL(d.DachYmm));
    z.zeile("1 Montagegruppe "_cp, zahlL(G));
}

// Collects the file's lines and writes them once at the end, atomically; a file that cannot
// be written is reported to the user and the protocol, the old file stays.
struct Ergebnisdatei {
    QString pfad;
    Zeilenpuffer zeilen;
    void schreibe() const
    {
        QString grund;
        if (!platform::writeFileAtomic(pfad, zeilen.inhalt(), &grund)) {
            schreibProt(QStringLiteral("F:machStatik ") + pfad + QStringLiteral(" ") + grund);
            meldung(statiktext::DateiFehler + pfad + QStringLiteral("\r\n") + grund);
        }
    }
};

// The roof kind's table and builders; false (with its reason) when the run must stop.
bool baueZonen(QString& grund, Dachform& form)
{
    const QString art = project::state().dach.DachArt;
    // Upper-casing makes the choice of table and builders independent of the spelling's case.
    // Sattel and Trog share both.
    const QString gross = art.toUpper();
    QString tabelle;
    if (gross == QLatin1String("FLACH")) {
        form = Dachform::Flach;
        tabelle = QStringLiteral("dach_flach.par");
    } else if (gross == QLatin1String("PULT")) {
        form = Dachform::Pult;
        tabelle = QStringLiteral("dach_pult.par");
    } else if (gross == QLatin1String("SATTEL") || gross == QLatin1String("TROG")) {
        form = Dachform::Sattel;
        tabelle = QStringLiteral("dach_sattel.par");
    } else if (gross == QLatin1String("WALM")) {
        form = Dachform::Walm;
        tabelle = QStringLiteral("dach_walm.par");
    } else {
        grund = statiktext::UnbekannteDachart + art;
        meldung(grund);
        return false;
    }
    // A table without rows stops the run. The loader's own reason is preferred, and the general
    // text with the file name is used only when it left none. Unlike the other two failures, this
    // branch opens no message box itself.
    if (ladeDachParameter(tabelle) == 0) {
        grund = state().DachParameterFehler;
        if (grund.isEmpty())
            grund = dachparametertext::Fehlen + tabelle;
        return false;
    }
    // In each case the wind zones are built before the load areas, whose names carry the zones
    // that govern them. For Walm the load areas are not attempted once the zones have failed.
    switch (form) {
    case Dachform::Flach: machWindzonenFlach(); machLastflaechenFlach(); break;
    case Dachform::Pult: machWindzonenPult(); machLastflaechenPult(); break;
    case Dachform::Sattel: machWindzonenSattel(); machLastflaechenSattel(); break;
    case Dachform::Walm:
        if (!machWindzonenWalm() || !machLastflaechenWalm()) {
            grund = project::dachdialogtext::FalscheFirstbreite;
            meldung(grund);
            return false;
        }
        break;
    }
    return true;
}

} // namespace

// Sums in 64 bits and caps the result at INT32_MAX. Hooks without a positive Maxlast add nothing
// here but are still counted by zahlHakenInGruppe, so they lower the average: 100, 100 and 0 give
// 200 over 3 hooks, 66.7 kg each.
int32_t summeHakenMaxlast(int32_t G)
{
    int64_t summe = 0;
    for (int32_t i = 1, e = letzterIndex(); i <= e; ++i) {
        const Bauteil& b = bauteil(i);
        if (istLebend(b) && b.Layer == LayerHaken && b.MontageNummer == G && b.Maxlast > 0)
            summe += b.Maxlast;
    }
    return static_cast<int32_t>(std::min<int64_t>(summe, INT32_MAX));
}

int32_t zahlHakenInGruppe(int32_t G)
{
    int32_t n = 0;
    for (int32_t i = 1, e = letzterIndex(); i <= e; ++i) {
        const Bauteil& b = bauteil(i);
        if (istLebend(b) && b.Layer == LayerHaken && b.MontageNummer == G)
            ++n;
    }
    return n;
}

// Says whether n hooks with the total capacity M carry the loads per hook kgD and kgS, whose signs
// do not matter. With M = 400 and n = 4 each hook carries 100 kg: loads of 80 and -95 pass, while
// -100 fails because the comparison is strict. Without a known capacity both loads must stay below
// 70 kg. No hooks means not fulfilled.
bool dimensionierungErfuellt(int32_t M, int32_t n, float kgD, float kgS)
{
    if (n <= 0)
        return false;
    if (M != 0) {
        const float k = static_cast<float>(M) / static_cast<float>(n);
        return k > std::fabs(kgS) && k > std::fabs(kgD);
    }
    return !(std::fabs(kgS) >= 70.0f || std::fabs(kgD) >= 70.0f);
}

QString statikDateiPfad(int32_t G)
{
    const project::State& ps = project::state();
    return project::statikDateiPfad(ps.projekt.Projektnummer, ps.dach.DachNummer, G);
}

namespace {

// Works in two passes over the selected modules, because the averages a module is rated against
// exist only after all of them are summed. Before the call the load areas need their coefficients
// and the group's modules must be marked through Selektiert. Besides returning the verdict it sets
// StatikMeldung, adds to gruende and writes loads, factors and comments into the modules.
QString statikDerModuleIn(int32_t G, const Gruppenlasten& l, QStringList& gruende, Zeilenpuffer& z)
{
    State& st = state();
    const std::vector<Lastzone>& flaechen = st.Lastflaechen;
    const int32_t nFlaechen = std::min<int32_t>(st.AnzahlLastflaechen, static_cast<int32_t>(flaechen.size()) - 1);
    // With option 16 on, the weight w is 1 for every module, so the Sog10 coefficient applies
    // whatever the module's size.
    const bool cp10fix = core::optionen().istAn(16);
    const int32_t letzter = letzterIndex();
    auto markiert = [](const Bauteil& b) { return b.Selektiert != 0 && b.Layer == layer::L_MODUL && istLebend(b); };

    // Forces per module over the load areas it lies on. The group's loads print alike for
    // every module.
    const Feld schnee = feld(n3(l.sD)), gewicht = feld(n3(l.gD)), aufGrund = feld(n3(l.s));
    Zeilenpuffer kommentar;
    double sumD = 0, sumS = 0, sumA = 0;
    for (int32_t i = 1; i <= letzter; ++i) {
        if (!markiert(bauteil(i)))
            continue;
        const Bauteil& b = bauteil(i);
        // The factor is widened before multiplying, so the product in mm² is formed in 64 bits.
        const int64_t A = static_cast<int64_t>(b.Istbreite) * b.Isthoehe;
        double w = 0;
        // w blends the two suction coefficients by module area: 0 up to 1 m² (Sog1), 1 above 10 m²
        // (Sog10) and logarithmic between. A module of 1.7 m² has w = log10(1.7) = 0.23, so Sog1 =
        // -2.0 and Sog10 = -1.2 give -1.82.
        if (cp10fix || A > 10000000)
            w = 1;
        else if (A > 1000000)
            w = std::log10(static_cast<double>(A) / 1000000.0);
        float FD = 0, FS = 0;
        double flaeche = 0;
        for (int32_t k = 1; k <= nFlaechen; ++k) {
            const Lastzone& lf = flaechen[static_cast<size_t>(k)];
            if (!mounting::ueberlappen(lf.Rechteck, b.Rechteck))
                continue;
            // Right and Bottom are exclusive, so plain differences give the size of the overlap. A
            // load area from 0 to 4000 and a module from 3500 to 4500 share 4000 − 3500 = 500 mm;
            // over a common height of 1700 mm that is 0.85 m².
            const int64_t breite = std::min(lf.Rechteck.Right, b.Rechteck.Right) - std::max(lf.Rechteck.Left, b.Rechteck.Left);
            const int64_t hoehe = std::min(lf.Rechteck.Bottom, b.Rechteck.Bottom) - std::max(lf.Rechteck.Top, b.Rechteck.Top);
            const double a = static_cast<double>(breite * hoehe) / 1000000.0;
            // The sum is formed in double but rounded to float at each step. Keeping it in double
            // could change the last printed digits.
            FD = static_cast<float>(FD + lf.Druck * a * l.qz);
            flaeche += a;
            FS = static_cast<float>(FS + (lf.Sog1 + w * (lf.Sog10 - lf.Sog1)) * a * l.qz);
        }
        if (A > 0 && flaeche > 0) {
            const float r = static_cast<float>(flaeche / (static_cast<double>(A) / 1000000.0));
            // Scales to the full module when the load areas cover it only in part or more than
            // once. A module of 2.0 m² with 1.6 m² covered has r = 0.8, so a force of -1.6 kN
            // becomes -2.0 kN and the area 2.0 m². Force per area stays the same, and small
            // deviations around 1 are left alone.
            if (r < 0.998f || r > 1.001f) {
                FS = FS / r;
                FD = FD / r;
                flaeche = flaeche / r;
            }
        }
        Bauteil& m = bauteil(i);
        // The second pass reads these three values back, so they are stored before uncovered
        // modules are skipped.
        m.Flaeche = flaeche;
        m.Lastsumme_sz = FS;
        m.Lastsumme_dz = FD;
        sumS += FS;
        sumD += FD;
        sumA += flaeche;
        // An uncovered module has added only zeros to the sums. Skipping it here avoids the
        // divisions by F; the second pass gives it its comment.
        if (flaeche == 0)
            continue;
        const double F = flaeche;
        // Formatted once because each of these goes into the module's comment as well as into the
        // file.
        const Feld fl = feld(n3(F)), fd = feld(n3(FD)), druck = feld(n3(FD / F)), fs = feld(n3(FS)), sog = feld(n3(FS / F));
        kommentar.bytes.clear();
        kommentar.teile("Fläche:"_cp, fl, " m2§FDruck:"_cp, fd, " kN§Druck:"_cp, druck, " kN/m2§FSog:"_cp, fs,
                        " kN§Sog   :"_cp, sog, " kN/m2§FSchnee:"_cp, n3(l.sD * F), " kN§Schnee:"_cp, schnee,
                        " kN/m2 §auf Grd: ["_cp, aufGrund, "] kN/m2§Gewicht:"_cp, gewicht, " kN/m2(Gruppe)"_cp);
        m.TextKommentar = kommentar.alsText();
        z.zeile("-----------------"_cp);
        z.zeile("4 Modul"_cp, zahlL(i));
        z.zeile("4 Fläche:"_cp, fl, "m2"_cp);
        z.zeile("4 Druck/Fläche:"_cp, druck, " kN/m2"_cp);
        z.zeile("4 FDruck:"_cp, fd, " kN"_cp);
        z.zeile("4 Sog/Fläche:"_cp, sog, " kN/m2"_cp);
        z.zeile("4 FSog:"_cp, fs, " kN"_cp);
        z.zeile("4 Schnee:"_cp, schnee, " kN/m2"_cp);
        z.zeile("4 Gewicht:"_cp, gewicht, " kN/m2"_cp);
    }

    // Group wind loads: without a covered module area there are none.
    const bool mitFlaeche = sumA != 0;
    double WD = 0, WS = 0;
    if (mitFlaeche) {
        // Dividing the summed forces by the summed area weights each module by its size, which an
        // average of the modules' pressures would not do.
        WD = sumD / sumA;
        WS = sumS / sumA;
    } else {
        fehler(QStringLiteral("keine Modulfläche in Gruppe ") + QString::number(G));
    }
    z.zeile("2 Anzahl Module:"_cp, zahlL(l.Modulzahl));
    z.zeile("2 Gesamtfläche Module:"_cp, n3(sumA), " m2"_cp);
    z.zeile("2 Windkraft Druck:"_cp, n3(sumD), " kN"_cp);
    z.zeile("2 Windkraft Sog:"_cp, n3(sumS), " kN"_cp);
    if (mitFlaeche) {
        z.zeile("2 Wind Drucklast/Fl.:"_cp, n3(WD), " kN/m2"_cp);
        z.zeile("2 Wind Soglast/Fl.:"_cp, n3(WS), " kN/m2"_cp);
    }

    // Load combinations of the group; the fifth carries G once, as the verdict has always
    // been computed, whatever its label says.
    const double Gl = l.gD, S = l.sD;
    // With G = 0.10, S = 0.50, WD = 0.20 and WS = -0.60 the five values are 0.885, 0.435, 0.81,
    // 1.065 and -0.80, so maxD is 1.065 and maxS is -0.80. Without a module area c2 to c5 stay 0
    // and weight with snow alone decides the pressure.
    const double c1 = 1.35 * Gl + 1.5 * S;
    double c2 = 0, c3 = 0, c4 = 0, c5 = 0;
    if (mitFlaeche) {
        c2 = 1.35 * Gl + 1.5 * WD;
        c3 = 1.35 * Gl + 1.5 * (WD + 0.5 * S);
        c4 = 1.35 * Gl + 1.5 * (S + 0.6 * WD);
        c5 = 1.0 * Gl + 1.5 * WS;
    }
    double maxD = c1;
    for (double c : {c2, c3, c4})
        if (c > maxD)
            maxD = c;
    const double maxS = c5;
    z.zeile("2 Lastannahmen Nachweise gegen Versagen"_cp);
    z.zeile("2 Gewicht:"_cp, n3(l.gD), " kN/m2"_cp);
    z.zeile("2 Schnee:"_cp, n3(l.sD), " kN/m2"_cp);
    if (mitFlaeche) {
        z.zeile("2 Winddruck:"_cp, n3(WD), " kN/m2"_cp);
        z.zeile("2 Windsog:"_cp, n3(WS), " kN/m2"_cp);
    }
    z.zeile("2 1.35 G + 1.5 Schnee:"_cp, n3(c1), " kN/m2"_cp);
    z.zeile("2 1.35 G + 1.5 Winddruck:"_cp, n3(c2), " kN/m2"_cp);
    z.zeile("2 1.35 G + 1.5 (Winddruck + .5 Schnee):"_cp, n3(c3), " kN/m2"_cp);
    z.zeile("2 1.35 G + 1.5 (Schnee + .6 Winddruck):"_cp, n3(c4), " kN/m2"_cp);
    z.zeile("2 1.35 G + 1.5 Windsog:"_cp, n3(c5), " kN/m2"_cp);
    z.zeile("2 Daraus-> max.Druck:"_cp, n3(maxD), " kN/m2"_cp);
    z.zeile("2 Daraus-> max.Sog  :"_cp, n3(maxS), " kN/m2"_cp);
    z.zeile("2 Kräfte Gruppe Druck:"_cp, n3(maxD * sumA), " kN"_cp);
    z.zeile("2 Kräfte Gruppe Sog  :"_cp, n3(maxS * sumA), " kN"_cp);

    // Hooks and verdict.
    const int32_t n = zahlHakenInGruppe(G);
    const int32_t M = summeHakenMaxlast(G);
    float kgD = 0, kgS = 0;
    QString urteil;
    const bool beispiel = st.lauf.beispielwerte;
    // Added before the verdict, so that the message in the branch without hooks has a reason to
    // show.
    if (n == 0)
        gruende << statiktext::GrundKeineHaken;
    if (n > 0) {
        z.zeile("2 Anzahl Haken:"_cp, zahlL(n));
        // Spreads the group's force evenly over its hooks: 1.065 kN/m² on 20 m² with 10 hooks is
        // 2.13 kN, or 217 kg each. n is above 0 here, which makes the division valid.
        const double kND = maxD * sumA / n, kNS = maxS * sumA / n;
        kgD = static_cast<float>(kND * 1000 / 9.81);
        kgS = static_cast<float>(kNS * 1000 / 9.81);
        z.zeile("2 Last je Haken Druck:"_cp, n2(kND), " kN :"_cp, n2(kND * 1000 / 9.81), " kg"_cp);
        z.zeile("2 Last je Haken Zug  :"_cp, n2(kNS), " kN :"_cp, n2(kNS * 1000 / 9.81), " kg"_cp);
        if (M != 0)
            z.zeile("2 Maximale Hakenlast :"_cp, n2(M), " kg Je Haken:"_cp, n2(static_cast<double>(M) / n), " kg"_cp);
        const float k = static_cast<float>(M) / static_cast<float>(n);
        const bool ja = dimensionierungErfuellt(M, n, kgD, kgS);
        // Any recorded reason outranks the computed result, so a load that is 0 because an input
        // is missing cannot end as a yes. Sample data alone does not do that; it only adds its
        // remark.
        if (!gruende.isEmpty()) {
            urteil = statiktext::Unbestimmt;
            z.zeile("2 "_cp, statiktext::Unbestimmt);
            z.zeile("2 Grund: "_cp, grundZeile(gruende, beispiel));
            st.StatikMeldung = unbestimmt(gruende, beispiel);
        } else {
            // On sample data the verdict is computed as ever, and said to be no proof.
            urteil = ja ? statiktext::Ja : statiktext::Nein;
            z.zeile("2 "_cp, urteil);
            if (beispiel)
                z.zeile("2 Grund: "_cp, beispieltext::KeinNachweis);
            // The figures per hook appear only when a capacity is known. With M = 0 the message is
            // the bare verdict, since there is no carrying value to set against the loads.
            st.StatikMeldung = M != 0 ? urteil + QStringLiteral("\r\nKann:") + eineStelle(k) + QStringLiteral(" kg Sog:") +
                                            eineStelle(kgS) + QStringLiteral(" kg Druck:") + eineStelle(kgD) +
                                            QStringLiteral(" kg\r\nje Haken")
                                      : urteil;
            if (beispiel)
                st.StatikMeldung += QStringLiteral("\r\n") + beispieltext::KeinNachweis;
        }
    } else {
        urteil = statiktext::Unbestimmt;
        st.StatikMeldung = unbestimmt(gruende, beispiel);
    }

    // Factors per module against the group.
    z.zeile("-----------------"_cp);
    // Only logged; the factors of the side that has no maximum are set to 0 below instead of being
    // divided by it.
    if (maxD == 0 || maxS == 0)
        fehler(QStringLiteral("maximale Last 0 in Gruppe ") + QString::number(G));
    int32_t imMittelD = 0, imMittelS = 0, ueberD = 0, ueberS = 0;
    // The modules above the average, at most 1 000 of them in the file.
    Zeilenpuffer liste;
    // Second pass: rates each module against the group's maxima, using the area and forces stored
    // by the first pass.
    for (int32_t i = 1; i <= letzter; ++i) {
        Bauteil& m = bauteil(i);
        if (!markiert(m))
            continue;
        const double F = m.Flaeche;
        if (F == 0) {
            // No load area covers it: no loads to compare, rather than the module before's.
            m.GewichtungD = m.GewichtungS = m.KraftD = m.KraftS = 0;
            m.TextKommentar = text(32, u"DS:", n2(0), u":", n2(0), u"§keine Lastfläche");
        } else {
            const double WDi = m.Lastsumme_dz / F, WSi = m.Lastsumme_sz / F;
            // The same combinations as for the group, with the module's own wind pressure in place
            // of the average. They must change together with c1 to c5, or the factors would
            // compare different things. Weight and snow are the group's here too.
            const double c1i = 1.35 * Gl + 1.5 * S;
            const double c2i = 1.35 * Gl + 1.5 * WDi;
            const double c3i = 1.35 * Gl + 1.5 * (WDi + 0.5 * S);
            const double c4i = 1.35 * Gl + 1.5 * (S + 0.6 * WDi);
            const double c5i = 1.0 * Gl + 1.5 * WSi;
            double maxDi = c1i;
            for (double c : {c2i, c3i, c4i})
                if (c > maxDi)
                    maxDi = c;
            const double maxSi = c5i;
            // A module at 1.278 against a group maximum of 1.065 has factor 1.2. For suction both
            // values are normally negative, so -1.0 against -0.8 gives a positive 1.25.
            m.GewichtungD = maxD != 0 ? static_cast<float>(maxDi / maxD) : 0.0f;
            m.GewichtungS = maxS != 0 ? static_cast<float>(maxSi / maxS) : 0.0f;
            m.KraftD = static_cast<float>(maxDi * F);
            m.KraftS = static_cast<float>(maxSi * F);
            // Puts the factors in front of the comment from the first pass. That pass sets the
            // text anew for covered modules, so prefixes do not pile up over repeated runs.
            m.TextKommentar = text(m.TextKommentar.size() + 24, u"DS:", n2(m.GewichtungD), u":", n2(m.GewichtungS), u"§",
                                   m.TextKommentar);
        }
        z.zeile("5 M"_cp, zahlL(i), " Druck/Sog +-:"_cp, n3(m.GewichtungD), " "_cp, n3(m.GewichtungS));
        // The limit applies to the listed lines only; ueberD and ueberS go on counting. A module
        // above the average in both directions takes two lines.
        auto eintrag = [&](float faktor, float last) {
            if (liste.zeilen < 1000)
                liste.zeile("2 M"_cp, zahlL(i), " F:"_cp, n2(faktor), " ("_cp, n2OhneBlank(last), " kg)"_cp);
        };
        // Each selected module is counted once for pressure and once for suction, so imMittelD +
        // ueberD equals imMittelS + ueberS.
        if (ueberDurchschnitt(m.GewichtungD)) {
            ++ueberD;
            eintrag(m.GewichtungD, kgD * m.GewichtungD);
        } else {
            ++imMittelD;
        }
        if (ueberDurchschnitt(m.GewichtungS)) {
            ++ueberS;
            eintrag(m.GewichtungS, kgS * m.GewichtungS);
        } else {
            ++imMittelS;
        }
    }
    z.zeile("2 Module in Durchschnittslast: D:"_cp, zahlL(imMittelD), " S:"_cp, zahlL(imMittelS));
    if (ueberD + ueberS > 0) {
        if (ueberD > 0)
            z.zeile("2 Module über Durchschnittslast Druck:"_cp, zahlL(ueberD));
        if (ueberS > 0)
            z.zeile("2 Module über Durchschnittslast Sog:"_cp, zahlL(ueberS));
        z.zeile("2 deren Faktoren(umger. in kg je Haken):"_cp);
        // The list was gathered in its own buffer because the totals above it are known only after
        // the loop. Its lines already end with CR LF, so the bytes are appended as they are and
        // the line count is carried along.
        z.bytes += liste.bytes;
        z.zeilen += liste.zeilen;
        z.zeile("2 diese sind entsprechend stärker abzusichern"_cp);
        z.zeile("2 Markierung betroffener Module farbig hervorgehoben!"_cp);
    }
    return urteil;
}

} // namespace

// Runs the module statics into a buffer of its own and returns the lines as texts. The caller must
// have prepared zones, coefficients and selection as machStatik does. z has to outlive the split,
// because inhalt() only points into it.
QString statikDerModule(int32_t G, const Gruppenlasten& l, QStringList& gruende, QStringList& zeilen)
{
    Zeilenpuffer z;
    const QString urteil = statikDerModuleIn(G, l, gruende, z);
    zeilen += platform::splitDataLines(z.inhalt());
    return urteil;
}

// Runs the whole computation for group G, in an order that matters: the zones need the roof's
// table, the load areas follow the zones, and the module pass needs qz, snow, weight and the
// selection. Problems with the inputs do not stop the run but are collected as reasons; only an
// invalid group or a failed zone build ends it early.
void machStatik(int32_t G)
{
    State& st = state();
    // A verdict of an earlier group must never stand for this one.
    st.StatikMeldung.clear();
    if (G <= 0) {
        meldung(statiktext::KeineGruppe);
        return;
    }
    project::Dach& dach = project::state().dach;
    const project::Projekt& projekt = project::state().projekt;
    Ergebnisdatei datei;
    datei.pfad = statikDateiPfad(G);
    // Written before anything can fail, so a run that stops at the zones still leaves a file with
    // its header.
    kopfzeilen(G, datei.zeilen);

    // Clears the reasons of an earlier run along with its values. It has to come before cosA is
    // set, which lives in the same structure.
    st.lauf = Laufwerte{};
    st.lauf.cosA = cosDachwinkel(dach.Dachwinkel, dach.DachArt);
    loescheLayer(layer::L_AREA);
    // This run builds the zones of this roof; one that stops early leaves none of a build
    // before it.
    leereZonen();

    QString stopGrund;
    Dachform form = Dachform::Flach;
    const bool gebaut = baueZonen(stopGrund, form);
    // Evaluated after baueZonen, which reads the table. The table's sample mark counts only when
    // the build succeeded, the location database's in either case.
    st.lauf.beispielwerte = (gebaut && st.DachParameterBeispiel) || ortsdatenbankIstBeispiel();
    if (!gebaut) {
        st.StatikMeldung = unbestimmt({stopGrund}, st.lauf.beispielwerte);
        datei.schreibe();
        return;
    }
    Zeilenpuffer& z = datei.zeilen;
    QStringList gruende;

    // qzGrund is read right after this call, because the value alone does not tell a real 0 from a
    // missing input.
    st.lauf.qz = qzNachRegelfall(dach.GebaeudeHoehe, projekt.GelaendeKategorie, projekt.KWZ);
    if (st.lauf.qzGrund != NullGrund::Keiner)
        gruende << grundText(st.lauf.qzGrund);
    // 101.97 turns kN/m² into kg/m²: 0.5 kN/m² is printed as about 51 kg/m².
    z.zeile("3 qz nach Regelfall:"_cp, n3(st.lauf.qz), " kN/m2:"_cp, n2(st.lauf.qz * 101.97), " kg/m2"_cp);

    ZonenOhneZeile fehlend;
    if (beiwerteDerZonen(form, &fehlend) > 0) {
        if (fehlend.ohneZeile > 0)
            gruende << statiktext::GrundParameterart;
        if (!fehlend.verworfeneZeilen.empty()) {
            // The first few lines by number; the protocol names them.
            const std::vector<int32_t>& v = fehlend.verworfeneZeilen;
            QStringList zeilen;
            // At most ten line numbers are named and the rest is counted: 13 refused lines end in
            // " und 3 weitere".
            for (size_t i = 0; i < v.size() && i < 10; ++i)
                zeilen << QString::number(v[i]);
            QString grund = statiktext::GrundTabellenzeile + st.DachParameterDatei + QStringLiteral(" Zeile ") +
                            zeilen.join(QStringLiteral("/"));
            if (v.size() > 10)
                grund += QStringLiteral(" und ") + QString::number(v.size() - 10) + QStringLiteral(" weitere");
            gruende << grund;
        }
    }
    // Runs after beiwerteDerZonen, since load areas are governed by the zones that get their
    // coefficients there.
    beiwerteDerLastflaechen();

    st.lauf.sk = schneelastBoden(projekt.KMHoehe, projekt.KSLZ);
    if (st.lauf.skGrund != NullGrund::Keiner)
        gruende << grundText(st.lauf.skGrund);
    // A chain in which each result feeds the next: shape factor and ground load give the load on
    // the plan area, and that with cosA the load on the roof face.
    st.lauf.mu = formbeiwert(dach.Dachwinkel, dach.Schneefang);
    st.lauf.s = schneeGrundflaeche(st.lauf.mu, st.lauf.sk);
    st.lauf.sD = schneeDachflaeche(st.lauf.s, st.lauf.cosA);
    const Laufwerte& lw = st.lauf;
    z.zeile("3 Grundschneelast:"_cp, n3(lw.sk), " kN/m2:"_cp, n2(lw.sk * 101.97), " kg/m2"_cp);
    z.zeile("3 Schneelast auf Grundfläche:"_cp, n3(lw.s), " kN/m2:"_cp, n3(lw.s * 101.97), " kg/m2"_cp);
    z.zeile("3 Schneelast auf Dachfläche:"_cp, n3(lw.sD), " kN/m2:"_cp, n3(lw.sD * 101.97), " kg/m2"_cp);

    MontageSummen sum;
    summiereMontagegruppe(G, sum);
    z.zeile("3 Gewicht Schienen:"_cp, n2(sum.Schienengewicht), " kg"_cp);
    z.zeile("3 Länge Schienen:"_cp, n2(sum.Schienenlaenge), " m"_cp);
    z.zeile("3 Gewicht Haken:"_cp, n2(sum.Hakengewicht), " kg"_cp);
    z.zeile("3 Gewicht Befestigungen:"_cp, n2(sum.Befestigergewicht), " kg"_cp);
    z.zeile("3 Gewicht"_cp, zahlL(sum.Modulzahl), " Module:"_cp, n2(sum.Modulgewicht), " kg"_cp);
    z.zeile("3 Gesamtgewicht:"_cp, n2(sum.Modulgewicht + sum.Hakengewicht + sum.Schienengewicht + sum.Befestigergewicht), " kg"_cp);
    z.zeile("3 Ges.Modulfläche:"_cp, n2(sum.Modulflaeche), " m2"_cp);
    z.zeile("3 Ges.Leistung   :"_cp, n2(sum.Modulleistung), " W"_cp);
    // Weight per module area: 300 kg on 20 m² is 15 kg/m², or 0.147 kN/m². Without module area g
    // stays 0, which the protocol notes.
    float g = 0;
    if (sum.Modulflaeche != 0)
        g = static_cast<float>(sum.Gesamtgewicht / sum.Modulflaeche * 9.81 / 1000);
    else
        fehler(QStringLiteral("keine Modulfläche für das Gewicht der Gruppe ") + QString::number(G));
    // The share of the weight at right angles to the roof face; with cosA = 0.866, 0.147 becomes
    // 0.127 kN/m².
    const float gD = g * lw.cosA;
    z.zeile("3 Gewicht Montagegruppe/GrFl.:"_cp, n3(g), " kN/m2:"_cp, n3(g * 101.97), " kg/m2"_cp);
    z.zeile("3 dito senkrecht Dachfläche:"_cp, n3(gD), " kN/m2:"_cp, n3(gD * 101.97), " kg/m2"_cp);

    // Resets all parts, not just the group's. A module still selected from elsewhere would
    // otherwise be summed into this group, and old loads would remain on modules of other groups.
    for (int32_t i = 1, e = letzterIndex(); i <= e; ++i) {
        Bauteil& b = bauteil(i);
        b.Selektiert = 0;
        b.Flaeche = 0;
        b.Lastsumme_sz = 0;
        b.Lastsumme_dz = 0;
    }
    // The run goes on without modules: the reason makes the verdict undetermined, and the file
    // still gets written.
    if (mounting::selektiereGruppenModule(G) == 0) {
        meldung(statiktext::KeineModule);
        gruende << statiktext::GrundKeineModule;
    }

    Gruppenlasten l;
    l.qz = lw.qz;
    l.s = lw.s;
    l.sD = lw.sD;
    l.gD = gD;
    l.Modulzahl = sum.Modulzahl;
    // The returned verdict is not needed here, because the function has already put it into
    // StatikMeldung and the file.
    statikDerModuleIn(G, l, gruende, z);

    loescheLayer(layer::L_AREA);
    zeigeLastflaechen();
    // Takes back the selection that served only to mark the group for the module pass. The last
    // index is fetched anew after the layer calls.
    for (int32_t i = 1, e = letzterIndex(); i <= e; ++i)
        bauteil(i).Selektiert = 0;
    // What this verdict rests on, so that every place that shows it can tell when the roof
    // moved on.
    for (const QString& zeile : project::statikGrundlageZeilen(project::statikGrundlage(G)))
        z.zeile(zeile);
    datei.schreibe();
    // Set on every run that gets this far, whatever the verdict says; the early returns above
    // leave it as it was.
    project::state().dach.Lastok = 1;

    // The window shows the new results minimised, and the blinking bar button points to it.
    const Dienste& d = dienste();
    d.zeigeFStatik();
    d.generateTabs();
    d.showUp(G);
    d.minimiereFStatik();
    d.setBlinking(true);
    d.doBlink(1);
    mounting::zeigGruppe(G);
}

} // namespace statics
