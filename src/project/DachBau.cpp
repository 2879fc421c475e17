#include "DachBau.h"
#include "DachDatei.h"
#include "DachWechsel.h"
#include "DienstVorgabe.h"
#include "ProjectState.h"
#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "core/BauteilAbfragen.h"
#include "core/BauteilDienste.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "library/LibraryState.h"
#include "platform/Ui.h"
#include <algorithm>
#include <limits>

namespace project {

namespace {

const Bauteil* toolBauteil(int32_t nr)
{
    const core::State& cs = core::state();
    if (nr < 1 || nr > cs.AnzahlToolBauteile || nr >= static_cast<int32_t>(cs.ToolBauteile.size()))
        return nullptr;
    return &cs.ToolBauteile[static_cast<size_t>(nr)];
}

void meldeFehler(const QString& text) { prot(QStringLiteral("F:m_dach_neuesdach:") + text); }

const QString DurchNull = QStringLiteral("Division durch Null");

// Appends a built member or line: count, array, picture control, rectangle and list line.
// Drawn later by the full redraw, without an undo entry.
void haengeAn(const Bauteil& b)
{
    core::State& cs = core::state();
    const int32_t n = cs.AnzahlBauteile + 1;
    if (static_cast<int32_t>(cs.Bauteile.size()) < n + 1)
        cs.Bauteile.resize(static_cast<size_t>(n) + 1);
    cs.AnzahlBauteile = n;
    ++cs.pBauteilMax;
    if (const auto& f = core::bauteilDienste().loadpbauteil)
        f(cs.pBauteilMax);
    Bauteil& neu = cs.Bauteile[static_cast<size_t>(n)];
    neu = b;
    neu.Nummer = n;
    machBauteilRect(n);
    dachBauDienste().neuesBauteilInListe();
}

QString mitNummer(const QString& stamm, int32_t i) { return stamm + QLatin1Char(' ') + QString::number(i); }

// A roof whose save failed or was stopped stays on the desk with its changes (the save told why),
// and is not reloaded: the reload would save it again and ask to drop the changes. The roof list
// names it and has it chosen, also a new roof without a file yet, in its place by number: what
// reads the list's choice as the roof on the desk (a secondary roof's main roof, a stopped
// switch) then finds this roof, never the one that was on the desk before.
void waehleDachAufDemDesk()
{
    State& s = state();
    const Dach& d = s.dach;
    if (dachListenPosition(d.DachNummer) < 0) {
        qsizetype k = 0;
        while (k < s.Combo2.size() && rundeBegrenzt(fuehrendeZahl(s.Combo2[k])) < d.DachNummer)
            ++k;
        s.Combo2.insert(k, zahlTextL(d.DachNummer) + (d.Name.isEmpty() ? QStringLiteral(" Dach") : QLatin1Char(' ') + d.Name));
    }
    s.Combo2ListIndex = dachListenPosition(d.DachNummer);
    project::dienste().dachListeGeaendert();
}

} // namespace

DachBauDienste DachBauDienste::standard()
{
    DachBauDienste d;
    d.zeigDachDialog = [] {};
    d.neuesBauteilInListe = [] {};
    d.alleAbwaehlen = [] {};
    d.bauteilLoeschen = [](int32_t n) {
        core::State& cs = core::state();
        if (n >= 1 && n <= cs.AnzahlBauteile && n < static_cast<int32_t>(cs.Bauteile.size()))
            cs.Bauteile[static_cast<size_t>(n)].Loeschflag = 1;
    };
    return d;
}

DachBauDienste& dachBauDienste() { return dienstInstanz<DachBauDienste>(); }

void resetDachBauDienste() { dienstZuruecksetzen<DachBauDienste>(); }

std::vector<double> traegerPositionen(int32_t laenge, int32_t start, int32_t distanz, int32_t dicke,
                                      bool ausmitteln, QString* fehler)
{
    std::vector<double> pos;
    const double rest = static_cast<double>(laenge) - 2.0 * static_cast<double>(start);
    int64_t n = 0;
    if (distanz == 0) {
        if (fehler)
            *fehler = DurchNull;
    } else {
        n = rundeBegrenzt(rest / distanz);
    }
    double schritt = 0;
    if (!ausmitteln) {
        schritt = distanz;
    } else if (n == 0) {
        if (fehler)
            *fehler = DurchNull;
    } else {
        schritt = (rest - dicke) / static_cast<double>(n);
    }
    double p = start;
    for (int64_t i = 1; i <= n + 1; ++i) {
        pos.push_back(p);
        p += schritt;
        // The next member's middle would lie beyond the far edge.
        if (p > static_cast<double>(laenge) - static_cast<double>(dicke) / 2.0)
            break;
    }
    return pos;
}

DachBauteilPlan planeDachBauteile(const Dach& d)
{
    DachBauteilPlan plan;

    if (d.DachArt == QLatin1String("Walm")) {
        if (const Bauteil* v = toolBauteil(sucheToolZuText2(layer::L_SPERR, QStringLiteral("BG")))) {
            const int32_t w = rundeBegrenzt((static_cast<double>(d.DachXmm) - d.Firstbreite) / 2.0);
            Bauteil links = *v;
            links.PosX = 0;
            links.PosY = 0;
            links.Isthoehe = d.DachYmm;
            links.Istbreite = w;
            links.HasRegion = 1;
            links.RegionType = QStringLiteral("DOL");
            Bauteil rechts = links;
            rechts.PosX = rundeBegrenzt(static_cast<double>(d.DachXmm) - w);
            rechts.RegionType = QStringLiteral("DOR");
            plan.walm = {links, rechts};
        }
    }

    if (d.PfettenAuto != 0) {
        const Bauteil* v = toolBauteil(d.PfettenBauteilnr);
        if (!v) {
            meldeFehler(QStringLiteral("kein Bauteil für Sparren/Pfetten gewählt"));
        } else {
            const bool sparren = d.Pfetten == 0;
            QString fehler;
            const std::vector<double> pos =
                traegerPositionen(sparren ? d.DachXmm : d.DachYmm, d.PfettenStart, d.PfettenDistanz,
                                  sparren ? v->Istbreite : v->Isthoehe, d.PfettenAutoDontMittel == 0, &fehler);
            if (!fehler.isEmpty())
                meldeFehler(fehler);
            int32_t i = 0;
            for (double p : pos) {
                Bauteil b = *v;
                ++i;
                if (sparren) {
                    b.Name = mitNummer(QStringLiteral("Sparren"), i);
                    b.PosX = rundeBegrenzt(p);
                    b.PosY = 0;
                    b.Isthoehe = d.DachYmm;
                } else {
                    b.Name = mitNummer(QStringLiteral("Pfette"), i);
                    b.PosX = 0;
                    b.PosY = rundeBegrenzt(p);
                    b.Istbreite = d.DachXmm;
                }
                plan.traeger.push_back(std::move(b));
            }
        }
    }

    if (d.Eindeckungsart != 0 && d.TrapezAuto != 0) {
        const Bauteil* m = toolBauteil(d.MontageLinieBauteilnr);
        if (!m) {
            meldeFehler(QStringLiteral("kein Montageelement gewählt"));
        } else {
            // A line component of category R1 runs from top to bottom.
            const bool senkrecht = m->Kategorie.contains(QLatin1String("R1"));
            const double rest = static_cast<double>(senkrecht ? d.DachXmm : d.DachYmm) - 2.0 * d.TrapezStart;
            int64_t n = 0;
            if (d.TrapezDistanz == 0)
                meldeFehler(DurchNull);
            else
                n = rundeBegrenzt(rest / d.TrapezDistanz);
            double p = d.TrapezStart;
            for (int64_t i = 1; i <= n + 1; ++i) {
                Bauteil b = *m;
                b.Name = mitNummer(QStringLiteral("M.Linie"), static_cast<int32_t>(i));
                if (senkrecht) {
                    b.PosX = rundeBegrenzt(p - m->XOffset);
                    b.PosY = 0;
                    b.Isthoehe = d.DachYmm;
                } else {
                    b.PosX = 0;
                    b.PosY = rundeBegrenzt(p - m->YOffset);
                    b.Istbreite = d.DachXmm;
                }
                plan.linien.push_back(std::move(b));
                p += d.TrapezDistanz;
            }
        }
    }
    return plan;
}

DachBauteilZahl zaehleDachBauteile(const Dach& d)
{
    // The same rules as planeDachBauteile: n from the rounded quotient, members 1 to n + 1; a
    // spacing of 0 keeps the member at start.
    auto anzahl = [](int32_t laenge, int32_t start, int32_t distanz) -> int64_t {
        if (distanz == 0)
            return 1;
        const double rest = static_cast<double>(laenge) - 2.0 * static_cast<double>(start);
        return std::max<int64_t>(0, static_cast<int64_t>(rundeBegrenzt(rest / distanz)) + 1);
    };
    DachBauteilZahl z;
    if (d.DachArt == QLatin1String("Walm") && toolBauteil(sucheToolZuText2(layer::L_SPERR, QStringLiteral("BG"))))
        z.walm = 2;
    if (d.PfettenAuto != 0 && toolBauteil(d.PfettenBauteilnr)) {
        const bool sparren = d.Pfetten == 0;
        z.traeger = anzahl(sparren ? d.DachXmm : d.DachYmm, d.PfettenStart, d.PfettenDistanz);
    }
    if (d.Eindeckungsart != 0 && d.TrapezAuto != 0) {
        if (const Bauteil* m = toolBauteil(d.MontageLinieBauteilnr)) {
            const bool senkrecht = m->Kategorie.contains(QLatin1String("R1"));
            z.linien = anzahl(senkrecht ? d.DachXmm : d.DachYmm, d.TrapezStart, d.TrapezDistanz);
        }
    }
    return z;
}

void m_dach_neuesdachClick(int32_t index)
{
    State& s = state();
    core::State& cs = core::state();
    DachBauDienste& dienste = dachBauDienste();
    const bool neu = index == 1 || index == 2;

    schreibProt(index == 0   ? QStringLiteral("Dach bearbeiten")
                : index == 1 ? QStringLiteral("neues Dach erstellen")
                             : QStringLiteral("Nebendach erstellen"));

    s.DachDialogModus = static_cast<int16_t>(index);
    if (index == 2) {
        const QString text =
            s.Combo2ListIndex >= 0 && s.Combo2ListIndex < s.Combo2.size() ? s.Combo2[s.Combo2ListIndex] : QString();
        s.NebendachHauptNr = rundeBegrenzt(fuehrendeZahl(text));
        const int32_t a = s.NebendachSperrNr;
        if (a >= 1 && a <= cs.AnzahlBauteile && a < static_cast<int32_t>(cs.Bauteile.size())) {
            s.NebendachBreite = cs.Bauteile[static_cast<size_t>(a)].Istbreite;
            s.NebendachHoehe = cs.Bauteile[static_cast<size_t>(a)].Isthoehe;
        } else {
            meldeFehler(QStringLiteral("Sperrfläche") + zahlTextL(a) + QStringLiteral(" fehlt"));
        }
    } else {
        s.NebendachHauptNr = 0;
    }

    // A dialog that never ran counts as cancelled.
    s.DachDialogAbbruch = 1;
    if (s.dach.Dirty != 0 && !savedach() && neu && !aenderungenVerwerfen()) {
        // The roof in view is about to be emptied: its changes go only with the planner's word.
        // Dropped, they stay marked until the new roof takes the desk (a cancelled dialog
        // leaves the roof as it was).
        return;
    }

    s.DachEingabe = s.dach;
    if (neu) {
        Dach& e = s.DachEingabe;
        e.DachNummer = sucheneueDachnummer();
        schreibProt(QStringLiteral("... Dachnummer:") + zahlTextL(e.DachNummer));
        e.FPlanung = e.FMontage = e.FAngebot = e.FErledigt = 0;
        e.TPlanung.clear();
        e.TMontage.clear();
        e.TAngebot.clear();
        e.TErledigt.clear();
        e.PfettenAuto = 1;
        // Neither the main roof link nor computed statics belong to a new roof.
        e.HauptDachNummer = 0;
        e.Lastok = 0;
    }
    const int16_t pfettenAutoVorher = s.DachEingabe.PfettenAuto;

    dienste.zeigDachDialog();
    dachWechselDienste().zeigPictureBack();
    if (s.DachDialogAbbruch != 0)
        return;

    const Dach& e = s.DachEingabe;
    if (neu) {
        // The roof in view leaves for the new one, with its undo list.
        dachLoslassen();
    } else {
        if (e.PfettenAuto != 0) {
            loescheLayer(layer::L_SPARREN);
        } else if (pfettenAutoVorher != 0 && ZahlInLayer(layer::L_SPARREN) > 0) {
            const int antwort = platform::ui().messageBox(
                QStringLiteral("Sollen bereits vorhandene Pfetten/Sparren entfernt werden ?"),
                platform::MsgButtons::YesNo, platform::MsgIcon::None, QString(), 1);
            if (antwort == platform::Yes)
                loescheLayer(layer::L_SPARREN);
        }
        if (e.TrapezAuto != 0)
            loescheLayer(layer::L_MONTAGELINIE);
    }
    // Hip triangles of an earlier run, also ones placed by hand.
    loescheBauteileMitKategorie(layer::L_SPERR, QStringLiteral("BG"));

    const DachBauteilPlan plan = planeDachBauteile(e);
    for (const Bauteil& b : plan.walm) {
        cs.b2 = b;
        library::state().dienste.neuesBauteilAusb2(0);
    }
    for (const Bauteil& b : plan.traeger)
        haengeAn(b);
    for (const Bauteil& b : plan.linien)
        haengeAn(b);

    if (e.DachNummer != -1) {
        s.dach = s.DachEingabe;
        s.dach.Dirty = 1;
        s.dach.DirtyStatistik = 1;
        const bool gespeichert = savedach();
        fuelleDachListe();
        if (gespeichert)
            sucheDach(s.dach.DachNummer);
        else
            waehleDachAufDemDesk();
    }
    dachWechselDienste().allesneu(0);
    schreibProt(QStringLiteral("Ende neues Dach"));
}

} // namespace project
