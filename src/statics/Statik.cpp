#include "Statik.h"
#include "Beiwerte.h"
#include "DachParameter.h"
#include "Lasten.h"
#include "Lastflaechenanzeige.h"
#include "StaticsState.h"
#include "Windzonen.h"
#include "WindzonenWalm.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "mounting/Gruppenbildung.h"
#include "mounting/Gruppenstatistik.h"
#include "mounting/Schnittlauf.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/DachDialogLogik.h"
#include "project/ProjectState.h"
#include <cmath>
#include <cstdlib>
#include <optional>

namespace statics {

namespace {

constexpr int32_t LayerHaken = 2;
constexpr int32_t LayerModul = 8;
constexpr int32_t LayerLastflaeche = 9;

void meldung(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

// A division the computation cannot do: the value keeps 0, the protocol says why.
void fehler(const QString& grund) { schreibProt(QStringLiteral("F:machStatik ") + grund); }

int32_t letzterIndex()
{
    const core::State& cs = core::state();
    return static_cast<int32_t>(std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1));
}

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

QString n3(double x) { return nk3(x); }
QString n2(double x) { return rundeNk2(x); }
QString ohneFuehrendesBlank(const QString& t) { return t.startsWith(QLatin1Char(' ')) ? t.mid(1) : t; }

// x cut down to one decimal in the general number text (" 125.5", "-48.3", " 70").
QString eineStelle(float x) { return zahlTextS(std::floor(x * 10.0f) / 10.0f); }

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

QString unbestimmt(const QStringList& gruende)
{
    return statiktext::Unbestimmt + QStringLiteral("\r\nGrund: ") + gruende.join(QStringLiteral(", "));
}

void kopfzeilen(int32_t G, QStringList& z)
{
    const project::Projekt& p = project::state().projekt;
    const project::Dach& d = project::state().dach;
    const QDateTime jetzt = core::protJetzt();
    z << QStringLiteral("1 Datum:") + core::protDatumText(jetzt);
    z << QStringLiteral("1 Uhrzeit:") + core::protZeitText(jetzt);
    z << QStringLiteral("1 Projekt   :") + zahlTextL(p.Projektnummer);
    z << QStringLiteral("1 M.Hoehe   :") + zahlTextL(p.KMHoehe);
    if (const auto wz = zahlOderNichts(p.KWZ))
        z << QStringLiteral("1 Windzone  :") + zahlTextD(*wz);
    z << QStringLiteral("1 Schneezone: ") + p.KSLZ;
    if (const auto gk = zahlOderNichts(p.GelaendeKategorie))
        z << QStringLiteral("1 Geländetyp:") + zahlTextD(*gk);
    z << QStringLiteral("1 Dach      :") + zahlTextL(d.DachNummer);
    z << QStringLiteral("1 Dachtyp   : ") + d.DachArt;
    if (d.DachArt == QLatin1String("Flach")) {
        z << QStringLiteral("1 Parameter :") + zahlTextS(d.Dachwinkel);
        z << QStringLiteral("1 Para.typ  : ") + d.VariablenTyp;
    } else {
        z << QStringLiteral("1 Winkel    :") + zahlTextS(d.Dachwinkel);
    }
    if (d.DachArt == QLatin1String("Walm")) {
        if (d.Dachwinkel90 != 0)
            z << QStringLiteral("1 Winkel 90 :") + zahlTextS(d.Dachwinkel90);
        if (d.Dachwinkel180 != 0)
            z << QStringLiteral("1 Winkel 180 :") + zahlTextS(d.Dachwinkel180);
        if (d.Dachwinkel270 != 0)
            z << QStringLiteral("1 Winkel 270 :") + zahlTextS(d.Dachwinkel270);
    }
    z << QStringLiteral("1 DachBreite:") + zahlTextL(d.DachXmm);
    z << QStringLiteral("1 DachLänge :") + zahlTextL(d.DachYmm);
    z << QStringLiteral("1 Montagegruppe ") + zahlTextL(G);
}

// Collects the file's lines and writes them once at the end, atomically; a file that cannot
// be written is reported to the user and the protocol, the old file stays.
struct Ergebnisdatei {
    QString pfad;
    QStringList zeilen;
    void schreibe() const
    {
        platform::TextFileWriter w;
        for (const QString& z : zeilen)
            w.line(z);
        if (!w.save(pfad)) {
            schreibProt(QStringLiteral("F:machStatik ") + pfad + QStringLiteral(" ") + w.errorString());
            meldung(statiktext::DateiFehler + pfad + QStringLiteral("\r\n") + w.errorString());
        }
    }
};

// The roof kind's table and builders; false (with its reason) when the run must stop.
bool baueZonen(QString& grund, Dachform& form)
{
    const QString art = project::state().dach.DachArt;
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
    if (ladeDachParameter(tabelle) == 0) {
        grund = dachparametertext::Fehlen + tabelle;
        return false;
    }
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
    return project::dachOrdner(ps.projekt.Projektnummer, ps.dach.DachNummer) + QStringLiteral("stat") +
           QString::number(G) + QStringLiteral(".txt");
}

QString statikDerModule(int32_t G, const Gruppenlasten& l, QStringList& gruende, QStringList& z)
{
    State& st = state();
    const std::vector<Lastzone>& flaechen = st.Lastflaechen;
    const int32_t nFlaechen = std::min<int32_t>(st.AnzahlLastflaechen, static_cast<int32_t>(flaechen.size()) - 1);
    const bool cp10fix = core::optionen().istAn(16);
    const int32_t letzter = letzterIndex();
    auto markiert = [](const Bauteil& b) { return b.Selektiert != 0 && b.Layer == LayerModul && istLebend(b); };

    // Forces per module over the load areas it lies on.
    double sumD = 0, sumS = 0, sumA = 0;
    for (int32_t i = 1; i <= letzter; ++i) {
        if (!markiert(bauteil(i)))
            continue;
        const Bauteil b = bauteil(i);
        const int64_t A = static_cast<int64_t>(b.Istbreite) * b.Isthoehe;
        double w = 0;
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
            const int64_t breite = std::min(lf.Rechteck.Right, b.Rechteck.Right) - std::max(lf.Rechteck.Left, b.Rechteck.Left);
            const int64_t hoehe = std::min(lf.Rechteck.Bottom, b.Rechteck.Bottom) - std::max(lf.Rechteck.Top, b.Rechteck.Top);
            const double a = static_cast<double>(breite * hoehe) / 1000000.0;
            FD = static_cast<float>(FD + lf.Druck * a * l.qz);
            flaeche += a;
            FS = static_cast<float>(FS + (lf.Sog1 + w * (lf.Sog10 - lf.Sog1)) * a * l.qz);
        }
        if (A > 0 && flaeche > 0) {
            const float r = static_cast<float>(flaeche / (static_cast<double>(A) / 1000000.0));
            if (r < 0.998f || r > 1.001f) {
                FS = FS / r;
                FD = FD / r;
                flaeche = flaeche / r;
            }
        }
        Bauteil& m = bauteil(i);
        m.Flaeche = flaeche;
        m.Lastsumme_sz = FS;
        m.Lastsumme_dz = FD;
        sumS += FS;
        sumD += FD;
        sumA += flaeche;
        if (flaeche == 0)
            continue;
        const double F = flaeche;
        m.TextKommentar = QStringLiteral("Fläche:") + n3(F) + QStringLiteral(" m2") + QStringLiteral("§FDruck:") + n3(FD) +
                          QStringLiteral(" kN") + QStringLiteral("§Druck:") + n3(FD / F) + QStringLiteral(" kN/m2") +
                          QStringLiteral("§FSog:") + n3(FS) + QStringLiteral(" kN") + QStringLiteral("§Sog   :") +
                          n3(FS / F) + QStringLiteral(" kN/m2") + QStringLiteral("§FSchnee:") + n3(l.sD * F) +
                          QStringLiteral(" kN") + QStringLiteral("§Schnee:") + n3(l.sD) +
                          QStringLiteral(" kN/m2 §auf Grd: [") + n3(l.s) + QStringLiteral("] kN/m2") +
                          QStringLiteral("§Gewicht:") + n3(l.gD) + QStringLiteral(" kN/m2(Gruppe)");
        z << QStringLiteral("-----------------");
        z << QStringLiteral("4 Modul") + zahlTextL(i);
        z << QStringLiteral("4 Fläche:") + n3(F) + QStringLiteral("m2");
        z << QStringLiteral("4 Druck/Fläche:") + n3(FD / F) + QStringLiteral(" kN/m2");
        z << QStringLiteral("4 FDruck:") + n3(FD) + QStringLiteral(" kN");
        z << QStringLiteral("4 Sog/Fläche:") + n3(FS / F) + QStringLiteral(" kN/m2");
        z << QStringLiteral("4 FSog:") + n3(FS) + QStringLiteral(" kN");
        z << QStringLiteral("4 Schnee:") + n3(l.sD) + QStringLiteral(" kN/m2");
        z << QStringLiteral("4 Gewicht:") + n3(l.gD) + QStringLiteral(" kN/m2");
    }

    // Group wind loads: without a covered module area there are none.
    const bool mitFlaeche = sumA != 0;
    double WD = 0, WS = 0;
    if (mitFlaeche) {
        WD = sumD / sumA;
        WS = sumS / sumA;
    } else {
        fehler(QStringLiteral("keine Modulfläche in Gruppe ") + QString::number(G));
    }
    z << QStringLiteral("2 Anzahl Module:") + zahlTextL(l.Modulzahl);
    z << QStringLiteral("2 Gesamtfläche Module:") + n3(sumA) + QStringLiteral(" m2");
    z << QStringLiteral("2 Windkraft Druck:") + n3(sumD) + QStringLiteral(" kN");
    z << QStringLiteral("2 Windkraft Sog:") + n3(sumS) + QStringLiteral(" kN");
    if (mitFlaeche) {
        z << QStringLiteral("2 Wind Drucklast/Fl.:") + n3(WD) + QStringLiteral(" kN/m2");
        z << QStringLiteral("2 Wind Soglast/Fl.:") + n3(WS) + QStringLiteral(" kN/m2");
    }

    // Load combinations of the group; the fifth carries G once, as the verdict has always
    // been computed, whatever its label says.
    const double Gl = l.gD, S = l.sD;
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
    z << QStringLiteral("2 Lastannahmen Nachweise gegen Versagen");
    z << QStringLiteral("2 Gewicht:") + n3(l.gD) + QStringLiteral(" kN/m2");
    z << QStringLiteral("2 Schnee:") + n3(l.sD) + QStringLiteral(" kN/m2");
    if (mitFlaeche) {
        z << QStringLiteral("2 Winddruck:") + n3(WD) + QStringLiteral(" kN/m2");
        z << QStringLiteral("2 Windsog:") + n3(WS) + QStringLiteral(" kN/m2");
    }
    z << QStringLiteral("2 1.35 G + 1.5 Schnee:") + n3(c1) + QStringLiteral(" kN/m2");
    z << QStringLiteral("2 1.35 G + 1.5 Winddruck:") + n3(c2) + QStringLiteral(" kN/m2");
    z << QStringLiteral("2 1.35 G + 1.5 (Winddruck + .5 Schnee):") + n3(c3) + QStringLiteral(" kN/m2");
    z << QStringLiteral("2 1.35 G + 1.5 (Schnee + .6 Winddruck):") + n3(c4) + QStringLiteral(" kN/m2");
    z << QStringLiteral("2 1.35 G + 1.5 Windsog:") + n3(c5) + QStringLiteral(" kN/m2");
    z << QStringLiteral("2 Daraus-> max.Druck:") + n3(maxD) + QStringLiteral(" kN/m2");
    z << QStringLiteral("2 Daraus-> max.Sog  :") + n3(maxS) + QStringLiteral(" kN/m2");
    z << QStringLiteral("2 Kräfte Gruppe Druck:") + n3(maxD * sumA) + QStringLiteral(" kN");
    z << QStringLiteral("2 Kräfte Gruppe Sog  :") + n3(maxS * sumA) + QStringLiteral(" kN");

    // Hooks and verdict.
    const int32_t n = zahlHakenInGruppe(G);
    const int32_t M = summeHakenMaxlast(G);
    float kgD = 0, kgS = 0;
    QString urteil;
    if (n == 0)
        gruende << statiktext::GrundKeineHaken;
    if (n > 0) {
        z << QStringLiteral("2 Anzahl Haken:") + zahlTextL(n);
        const double kND = maxD * sumA / n, kNS = maxS * sumA / n;
        kgD = static_cast<float>(kND * 1000 / 9.81);
        kgS = static_cast<float>(kNS * 1000 / 9.81);
        z << QStringLiteral("2 Last je Haken Druck:") + n2(kND) + QStringLiteral(" kN :") + n2(kND * 1000 / 9.81) +
                 QStringLiteral(" kg");
        z << QStringLiteral("2 Last je Haken Zug  :") + n2(kNS) + QStringLiteral(" kN :") + n2(kNS * 1000 / 9.81) +
                 QStringLiteral(" kg");
        if (M != 0)
            z << QStringLiteral("2 Maximale Hakenlast :") + n2(M) + QStringLiteral(" kg Je Haken:") +
                     n2(static_cast<double>(M) / n) + QStringLiteral(" kg");
        const float k = static_cast<float>(M) / static_cast<float>(n);
        const bool ja = dimensionierungErfuellt(M, n, kgD, kgS);
        if (!gruende.isEmpty()) {
            urteil = statiktext::Unbestimmt;
            z << QStringLiteral("2 ") + statiktext::Unbestimmt;
            z << QStringLiteral("2 Grund: ") + gruende.join(QStringLiteral(", "));
            st.StatikMeldung = unbestimmt(gruende);
        } else {
            urteil = ja ? statiktext::Ja : statiktext::Nein;
            z << QStringLiteral("2 ") + urteil;
            st.StatikMeldung = M != 0 ? urteil + QStringLiteral("\r\nKann:") + eineStelle(k) + QStringLiteral(" kg Sog:") +
                                            eineStelle(kgS) + QStringLiteral(" kg Druck:") + eineStelle(kgD) +
                                            QStringLiteral(" kg\r\nje Haken")
                                      : urteil;
        }
    } else {
        urteil = statiktext::Unbestimmt;
        st.StatikMeldung = unbestimmt(gruende);
    }

    // Factors per module against the group.
    z << QStringLiteral("-----------------");
    if (maxD == 0 || maxS == 0)
        fehler(QStringLiteral("maximale Last 0 in Gruppe ") + QString::number(G));
    int32_t imMittelD = 0, imMittelS = 0, ueberD = 0, ueberS = 0;
    QStringList liste;
    for (int32_t i = 1; i <= letzter; ++i) {
        Bauteil& m = bauteil(i);
        if (!markiert(m))
            continue;
        const double F = m.Flaeche;
        if (F == 0) {
            // No load area covers it: no loads to compare, rather than the module before's.
            m.GewichtungD = m.GewichtungS = m.KraftD = m.KraftS = 0;
            m.TextKommentar = QStringLiteral("DS:") + n2(0) + QStringLiteral(":") + n2(0) + QStringLiteral("§keine Lastfläche");
        } else {
            const double WDi = m.Lastsumme_dz / F, WSi = m.Lastsumme_sz / F;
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
            m.GewichtungD = maxD != 0 ? static_cast<float>(maxDi / maxD) : 0.0f;
            m.GewichtungS = maxS != 0 ? static_cast<float>(maxSi / maxS) : 0.0f;
            m.KraftD = static_cast<float>(maxDi * F);
            m.KraftS = static_cast<float>(maxSi * F);
            m.TextKommentar = QStringLiteral("DS:") + n2(m.GewichtungD) + QStringLiteral(":") + n2(m.GewichtungS) +
                              QStringLiteral("§") + m.TextKommentar;
        }
        z << QStringLiteral("5 M") + zahlTextL(i) + QStringLiteral(" Druck/Sog +-:") + n3(m.GewichtungD) +
                 QStringLiteral(" ") + n3(m.GewichtungS);
        auto eintrag = [&](float faktor, float last) {
            return QStringLiteral("M") + zahlTextL(i) + QStringLiteral(" F:") + n2(faktor) + QStringLiteral(" (") +
                   ohneFuehrendesBlank(n2(last)) + QStringLiteral(" kg)");
        };
        if (ueberDurchschnitt(m.GewichtungD)) {
            ++ueberD;
            liste << eintrag(m.GewichtungD, kgD * m.GewichtungD);
        } else {
            ++imMittelD;
        }
        if (ueberDurchschnitt(m.GewichtungS)) {
            ++ueberS;
            liste << eintrag(m.GewichtungS, kgS * m.GewichtungS);
        } else {
            ++imMittelS;
        }
    }
    z << QStringLiteral("2 Module in Durchschnittslast: D:") + zahlTextL(imMittelD) + QStringLiteral(" S:") +
             zahlTextL(imMittelS);
    if (!liste.isEmpty()) {
        if (ueberD > 0)
            z << QStringLiteral("2 Module über Durchschnittslast Druck:") + zahlTextL(ueberD);
        if (ueberS > 0)
            z << QStringLiteral("2 Module über Durchschnittslast Sog:") + zahlTextL(ueberS);
        z << QStringLiteral("2 deren Faktoren(umger. in kg je Haken):");
        for (int k = 0; k < liste.size() && k < 1000; ++k)
            z << QStringLiteral("2 ") + liste[k];
        z << QStringLiteral("2 diese sind entsprechend stärker abzusichern");
        z << QStringLiteral("2 Markierung betroffener Module farbig hervorgehoben!");
    }
    return urteil;
}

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
    kopfzeilen(G, datei.zeilen);

    st.lauf = Laufwerte{};
    st.lauf.cosA = cosDachwinkel(dach.Dachwinkel, dach.DachArt);
    loescheLayer(LayerLastflaeche);

    QString stopGrund;
    Dachform form = Dachform::Flach;
    if (!baueZonen(stopGrund, form)) {
        st.StatikMeldung = unbestimmt({stopGrund});
        datei.schreibe();
        return;
    }
    QStringList& z = datei.zeilen;
    QStringList gruende;

    st.lauf.qz = qzNachRegelfall(dach.GebaeudeHoehe, projekt.GelaendeKategorie, projekt.KWZ);
    if (st.lauf.qzGrund != NullGrund::Keiner)
        gruende << grundText(st.lauf.qzGrund);
    z << QStringLiteral("3 qz nach Regelfall:") + n3(st.lauf.qz) + QStringLiteral(" kN/m2:") + n2(st.lauf.qz * 101.97) +
             QStringLiteral(" kg/m2");

    if (beiwerteDerZonen(form) > 0)
        gruende << statiktext::GrundParameterart;
    beiwerteDerLastflaechen();

    st.lauf.sk = schneelastBoden(projekt.KMHoehe, projekt.KSLZ);
    if (st.lauf.skGrund != NullGrund::Keiner)
        gruende << grundText(st.lauf.skGrund);
    st.lauf.mu = formbeiwert(dach.Dachwinkel, dach.Schneefang);
    st.lauf.s = schneeGrundflaeche(st.lauf.mu, st.lauf.sk);
    st.lauf.sD = schneeDachflaeche(st.lauf.s, st.lauf.cosA);
    const Laufwerte& lw = st.lauf;
    z << QStringLiteral("3 Grundschneelast:") + n3(lw.sk) + QStringLiteral(" kN/m2:") + n2(lw.sk * 101.97) + QStringLiteral(" kg/m2");
    z << QStringLiteral("3 Schneelast auf Grundfläche:") + n3(lw.s) + QStringLiteral(" kN/m2:") + n3(lw.s * 101.97) +
             QStringLiteral(" kg/m2");
    z << QStringLiteral("3 Schneelast auf Dachfläche:") + n3(lw.sD) + QStringLiteral(" kN/m2:") + n3(lw.sD * 101.97) +
             QStringLiteral(" kg/m2");

    MontageSummen sum;
    summiereMontagegruppe(G, sum);
    z << QStringLiteral("3 Gewicht Schienen:") + n2(sum.Schienengewicht) + QStringLiteral(" kg");
    z << QStringLiteral("3 Länge Schienen:") + n2(sum.Schienenlaenge) + QStringLiteral(" m");
    z << QStringLiteral("3 Gewicht Haken:") + n2(sum.Hakengewicht) + QStringLiteral(" kg");
    z << QStringLiteral("3 Gewicht Befestigungen:") + n2(sum.Befestigergewicht) + QStringLiteral(" kg");
    z << QStringLiteral("3 Gewicht") + zahlTextL(sum.Modulzahl) + QStringLiteral(" Module:") + n2(sum.Modulgewicht) +
             QStringLiteral(" kg");
    z << QStringLiteral("3 Gesamtgewicht:") +
             n2(sum.Modulgewicht + sum.Hakengewicht + sum.Schienengewicht + sum.Befestigergewicht) + QStringLiteral(" kg");
    z << QStringLiteral("3 Ges.Modulfläche:") + n2(sum.Modulflaeche) + QStringLiteral(" m2");
    z << QStringLiteral("3 Ges.Leistung   :") + n2(sum.Modulleistung) + QStringLiteral(" W");
    float g = 0;
    if (sum.Modulflaeche != 0)
        g = static_cast<float>(sum.Gesamtgewicht / sum.Modulflaeche * 9.81 / 1000);
    else
        fehler(QStringLiteral("keine Modulfläche für das Gewicht der Gruppe ") + QString::number(G));
    const float gD = g * lw.cosA;
    z << QStringLiteral("3 Gewicht Montagegruppe/GrFl.:") + n3(g) + QStringLiteral(" kN/m2:") + n3(g * 101.97) +
             QStringLiteral(" kg/m2");
    z << QStringLiteral("3 dito senkrecht Dachfläche:") + n3(gD) + QStringLiteral(" kN/m2:") + n3(gD * 101.97) +
             QStringLiteral(" kg/m2");

    for (int32_t i = 1, e = letzterIndex(); i <= e; ++i) {
        Bauteil& b = bauteil(i);
        b.Selektiert = 0;
        b.Flaeche = 0;
        b.Lastsumme_sz = 0;
        b.Lastsumme_dz = 0;
    }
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
    statikDerModule(G, l, gruende, z);

    loescheLayer(LayerLastflaeche);
    zeigeLastflaechen();
    for (int32_t i = 1, e = letzterIndex(); i <= e; ++i)
        bauteil(i).Selektiert = 0;
    datei.schreibe();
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
