/*
 * Decides which mounting steps a run takes and carries them out. montagePlan turns the mounting
 * type, covering and roof structure into a flat list of steps through at most one of four pipeline
 * functions, without touching the roof; montageSchritte walks that list and hands each step to the
 * routine that does the work. Steps pass results on through lists that live for one run: rail
 * heights go from the height step to the full-length rails, free fields from a cutting step to the
 * lower rails, so the order of rows in a pipeline matters.
 */
#include "Schrittfolge.h"
#include "Klemmen.h"
#include "Kreuzungsteile.h"
#include "Montage.h"
#include "Montageauftrag.h"
#include "MountingState.h"
#include "Schienenpositionen.h"
#include "Schnittlauf.h"
#include "Sperrflaechenschnitt.h"
#include "Stuetzabstand.h"
#include "VolleSchienen.h"
#include "core/LangeArbeit.h"
#include "core/BauteilAblage.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/Bauteilbilder.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace mounting {

namespace {

using A = SchrittArt;

// Builds a plan row by row; ▸ marks the step pause after a step.
struct Plan {
    std::vector<Schritt> s;
    Plan& operator()(A art, int32_t a = 0, int32_t b = 0, int32_t c = 0)
    {
        s.push_back(Schritt{art, a, b, c, {}, {}});
        return *this;
    }
    Plan& pause() { return (*this)(A::Pause); }
};

// S5 holds the upper rails, or the only ones in a single-layer mounting, and S4 the lower rails;
// SP and ML are the support layers that cuts and hooks refer to.
constexpr int32_t S5 = layer::L_MONT2;
constexpr int32_t S4 = layer::L_MONT1;
constexpr int32_t SP = layer::L_SPARREN;
constexpr int32_t ML = layer::L_MONTAGELINIE;

// Types 1, 3, 7, 8, 9, 10: upper rails across.
void pipelineA(Plan& p, const PlanLage& l)
{
    const int32_t t = l.typ, P = l.pfetten;
    // F01 is read for coverings 0 and 1, F2 for covering 2. Type 3 takes the free-field branch in
    // both; types 7 and 9 take it on a purlin roof (P 1) under F01 but on the other roofs under
    // F2.
    const bool F01 = t == 3 || ((t == 7 || t == 9) && P == 1);
    const bool F2 = t == 3 || ((t == 7 || t == 9) && P != 1);
    const bool flach = t == 8 || t == 10;
    p(A::HoehenS)(A::Quer).pause()(A::Sperr, S5).pause();
    switch (l.eindeckung) {
    case 0:
        // LF has to follow HF, because it lays the lower rails on the fields handed over in Frei;
        // with LS the supports themselves give the positions.
        if (F01)
            p(A::HF).pause()(A::LF).pause();
        else
            p(A::HS, SP).pause()(A::LS, SP).pause();
        // Blocking areas are cut out of the lower rails only here, after LF or LS has laid them
        // and before V8 or SW splits them.
        p(A::Sperr, S4).pause();
        // Both branches cut the upper rails again once the lower ones are split. Type 1, for
        // example, runs HS(SP), LS(SP), Sperr(S4), SW, HS(S4), KA(S4): the first cut uses the
        // roof's supports, the second the lower rails.
        if (F01)
            p(A::V8, SP, 55).pause()(A::HF).pause();
        else
            p(A::SW).pause()(A::HS, S4).pause();
        if (F01)
            p(A::K, SP, S4, P);
        else
            p(A::KA, S4);
        break;
    case 1:
        if (F01)
            p(A::HSF, ML).pause()(A::LF).pause();
        else
            p.pause();
        p(A::Sperr, S4).pause();
        if (F01)
            p(A::V8, SP, l.trapezDistanz).pause()(A::K, SP, S4, P);
        else
            p(A::SW).pause()(A::KA, S4);
        break;
    case 2:
        // Types 8 and 10 lay no lower rails here: the upper ones are cut at the mounting lines and
        // hooked to them directly, with q as the purlin rule. The other types build a lower layer
        // first.
        if (F2)
            p(A::HF).pause()(A::LF);
        else if (flach)
            p(A::HS, ML).pause();
        else
            p(A::HS, ML).pause()(A::LS, ML);
        p.pause()(A::Sperr, S4).pause();
        // Type 7 on a rafter roof (P 0) has F2 true and ends with V8(ML, TrapezDistanz) and K(SP,
        // S4, 1).
        if (F2)
            p(A::V8, ML, l.trapezDistanz).pause()(A::K, SP, S4, 1 - P);
        else if (flach)
            p(A::K, ML, S5, l.q);
        else
            p(A::SW).pause()(A::KA, S4);
        break;
    default:
        break;
    }
}

// Types 2 and 4: upper rails up the roof.
void pipelineB(Plan& p, const PlanLage& l)
{
    const bool t2 = l.typ == 2;
    const int32_t P = l.pfetten;
    p(A::HoehenW)(A::Laengs).pause()(A::Sperr, S5).pause();
    switch (l.eindeckung) {
    case 0:
        // Type 2 works from free spacing and type 4 from the purlins, and the pair must match: QF
        // needs the free fields of VF, while QP takes no list at all.
        p(t2 ? A::VF : A::VP).pause()(t2 ? A::QF : A::QP)(A::Sperr, S4).pause();
        if (t2)
            p(A::H8, SP).pause()(A::K, SP, S4, P);
        else
            p(A::WS).pause()(A::KA, S4);
        break;
    case 1:
        p(A::VP).pause()(A::QP)(A::Sperr, S4).pause()(A::WS).pause()(A::K, ML, S4, 1 - P);
        break;
    case 2:
        p(A::VF).pause()(A::QF)(A::Sperr, S4).pause()(A::H8, ML).pause()(A::K, ML, S4, 1 - P);
        break;
    default:
        break;
    }
}

// Type 5: one rail layer across.
void pipelineC(Plan& p, const PlanLage& l)
{
    if (l.eindeckung != 0 && l.eindeckung != 2)
        return;
    p(A::HoehenS)(A::Quer).pause()(A::Sperr, S5).pause();
    // The purlin rule turns around with the support layer: on a purlin roof (P 1) this gives K(SP,
    // S5, 1) for covering 0 but K(ML, S5, 0) for covering 2.
    if (l.eindeckung == 0)
        p(A::HS, SP).pause()(A::K, SP, S5, l.pfetten);
    else
        p(A::HS, ML).pause()(A::K, ML, S5, 1 - l.pfetten);
}

// Types 6 and 11: one rail layer up the roof.
void pipelineD(Plan& p, const PlanLage& l)
{
    // Only three combinations have a plan; the return comes before the first row, so any other
    // leaves the plan empty rather than half built.
    if (l.typ == 6 && l.eindeckung == 0)
        p(A::HoehenW);
    else if (l.typ == 6 && l.eindeckung == 1)
        p(A::Trapez, 1);
    else if (l.typ == 11 && l.eindeckung == 0)
        p(A::Trapez, 2);
    else
        return;
    p(A::Laengs).pause()(A::Sperr, S5).pause();
    // The imaginary purlins have to outlast K, which looks for crossings on their layer ML; only
    // then does the last step delete them.
    if (l.typ == 6)
        p(A::VP).pause()(A::K, SP, S5, l.pfetten);
    else
        p(A::VPP).pause()(A::K, ML, S5, l.pfetten)(A::PhantasiepfettenWeg);
}

const char* kurz(A art)
{
    switch (art) {
    case A::HoehenS: return "H-S";
    case A::HoehenW: return "H-W";
    case A::Trapez: return "T";
    case A::Quer: return "Quer";
    case A::Laengs: return "Längs";
    case A::Sperr: return "Sperr";
    case A::HS: return "HS";
    case A::HSF: return "HSF";
    case A::HF: return "HF";
    case A::VF: return "VF";
    case A::VP: return "VP";
    case A::VPP: return "VPP";
    case A::V8: return "V8";
    case A::H8: return "H8";
    case A::LS: return "LS";
    case A::LF: return "LF";
    case A::QF: return "QF";
    case A::QP: return "QP";
    case A::SW: return "SW";
    case A::WS: return "WS";
    case A::K: return "K";
    case A::KA: return "KA";
    case A::PhantasiepfettenWeg: return "Phantasiepfetten weg";
    case A::Pause: return "▸";
    case A::Klemmen: return "Klemmen";
    case A::Schrauben: return "Schrauben";
    }
    return "?";
}

// How many numeric arguments each kind shows.
int argumente(A art)
{
    switch (art) {
    case A::Sperr: case A::HS: case A::HSF: case A::H8: case A::LS: case A::KA:
        return 1;
    case A::V8:
        return 2;
    case A::K:
        return 3;
    default:
        return 0;
    }
}

} // namespace

QString Schritt::text() const
{
    QString t = QString::fromUtf8(kurz(art));
    if (art == A::Trapez)
        return t + QLatin1Char('-') + QString::number(a);
    if (art == A::Klemmen)
        return t + QStringLiteral("(%1,%2,%3)").arg(id1, id2).arg(a);
    if (art == A::Schrauben)
        return t + QStringLiteral("(%1)").arg(id1);
    const int n = argumente(art);
    if (n == 0)
        return t;
    QStringList w;
    // Takes the first n of a, b and c in order, so V8 with a = 1 and b = 55 gives "V8(1,55)" and
    // its c stays out.
    for (const int32_t v : {a, b, c})
        if (w.size() < n)
            w << QString::number(v);
    return t + QLatin1Char('(') + w.join(QLatin1Char(',')) + QLatin1Char(')');
}

std::vector<Schritt> montagePlan(const PlanLage& l)
{
    Plan p;
    const bool tabelle = l.eindeckung >= 0 && l.eindeckung <= 2;
    // A covering without a table is mapped to type 0, which no case handles, so the plan stays
    // empty and only fasteners can follow.
    switch (tabelle ? l.typ : 0) {
    case 1: case 3: case 7: case 8: case 9: case 10:
        pipelineA(p, l);
        break;
    case 2: case 4:
        pipelineB(p, l);
        break;
    case 5:
        pipelineC(p, l);
        break;
    case 6: case 11:
        pipelineD(p, l);
        break;
    default:
        break;
    }
    if (!l.befestiger)
        return p.s;
    // There is no clamp step when klemmenWahl has no entry for the type and covering. The inset is
    // Randabstand only where the entry asks for it, otherwise 0.
    if (const auto k = klemmenWahl(l.typ, l.eindeckung))
        p.s.push_back(Schritt{A::Klemmen, k->einrueckRandabstand ? l.randabstand : 0, 0, 0, k->rand, k->innen});
    if (const QString id = schraubenId(l.variante); !id.isEmpty())
        p.s.push_back(Schritt{A::Schrauben, 0, 0, 0, id, {}});
    return p.s;
}

QString planText(const std::vector<Schritt>& plan)
{
    QStringList t;
    for (const Schritt& s : plan)
        t << s.text();
    return t.join(QStringLiteral(", "));
}

namespace {

// Gathers the planner's inputs from the request and the current roof. befestiger is not set here
// and keeps its default of true.
PlanLage lageDesAuftrags(const Montagerecord& m)
{
    const project::Dach& dach = project::state().dach;
    const core::State& cs = core::state();
    PlanLage lage;
    lage.typ = m.Montagetyp;
    lage.eindeckung = dach.Eindeckungsart;
    lage.pfetten = dach.Pfetten;
    lage.trapezDistanz = dach.TrapezDistanz;
    // The number is used as an index into the tool library, so it is range-checked first; one
    // outside the library, such as -1, gives q 0.
    const int32_t linie = dach.MontageLinieBauteilnr;
    lage.q = linie >= 0 && linie < static_cast<int64_t>(cs.ToolBauteile.size()) &&
                     cs.ToolBauteile[static_cast<size_t>(linie)].Kategorie.contains(QLatin1String("R1"))
                 ? 1
                 : 0;
    lage.randabstand = m.Randabstand;
    lage.variante = m.Variante;
    return lage;
}

} // namespace

void montageSchritteGeprueft(const Montagelauf& lauf)
{
    // New parts are appended, so what this run places has a number above this count, and rails of
    // earlier groups cannot satisfy the check.
    const int32_t vorher = core::state().AnzahlBauteile;
    montageSchritte(lauf);
    // A run that STOP ended is taken back whole by its caller.
    if (core::arbeitGestoppt())
        return;
    // Both flags mean "planned but not yet found": the plan raises them, a matching live part
    // lowers them, and the scan ends early once both are down. A plan without such steps passes at
    // once.
    bool schienen = false, haken = false;
    for (const Schritt& s : montagePlan(lageDesAuftrags(state().Montageparameter))) {
        schienen |= s.art == A::Quer || s.art == A::Laengs;
        haken |= s.art == A::K || s.art == A::KA;
    }
    const core::State& cs = core::state();
    const int32_t bis = std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1);
    for (int32_t i = std::max(vorher, 0) + 1; i <= bis && (schienen || haken); ++i) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
        // A rail the cutting steps deleted, for instance one that carries no module, must not
        // count as placed.
        if (b.Loeschflag != 0)
            continue;
        if (b.Layer == layer::L_MONT2 || b.Layer == layer::L_MONT1)
            schienen = false;
        else if (b.Layer == layer::L_MONT0)
            haken = false;
    }
    if (schienen || haken)
        throw std::runtime_error(
            (QStringLiteral("Die Montageschritte haben keine ") +
             (schienen ? QStringLiteral("Schienen") : QStringLiteral("Dachhaken oder Verbinder")) +
             QStringLiteral(" gesetzt, die Module der Gruppe") + zahlTextL(lauf.G) +
             QStringLiteral(" wären nicht befestigt."))
                .toStdString());
}

void montageSchritte(const Montagelauf& lauf)
{
    const int32_t G = lauf.G;
    const int32_t nurselected = lauf.nurselected;
    const int16_t Slow = lauf.Slow;
    const Montagerecord& m = state().Montageparameter;
    const core::State& cs = core::state();
    // The type decides the sign of ydiff below: types 7 to 10 take minus half of ModulLuftY, so 15
    // gives -7.5 and the rail lines move outside the module edges; the others take Randabstand as
    // it is.
    const int32_t typ = m.Montagetyp;
    const PlanLage lage = lageDesAuftrags(m);

    // The values the steps share.
    const float ydiff = typ >= 7 && typ <= 10 ? -static_cast<float>(core::einstellungen().ModulLuftY) / 2.0f
                                              : static_cast<float>(m.Randabstand);
    const int32_t UeberstandMax = m.ObenKragMax;
    const int32_t kragmax = m.UntenKragMax;
    const int32_t off = 30;
    // Both lists start with an entry 0 that is not counted. They live outside fuehreAus so that a
    // later step sees what an earlier one wrote.
    std::vector<int32_t> Hoehe(1);
    int32_t hoehen = 0;
    std::vector<int32_t> Frei(1);
    int32_t Freiz = 0;

    const auto fuehreAus = [&](const Schritt& s) {
        switch (s.art) {
        case A::HoehenS:
        case A::HoehenW:
            mont1_bestimmeHoehenWS(Hoehe, hoehen, ydiff, s.art == A::HoehenS ? QStringLiteral("S") : QStringLiteral("W"),
                                   nurselected);
            break;
        case A::Trapez: {
            int32_t nix = 0;
            mont1_bestimmeHoehenTrapez(s.a, Hoehe, hoehen, nurselected, nix);
            // Modules without a fitting mounting place are only reported; the run goes on with the
            // heights that were found.
            if (nix > 0)
                meldeWarnung(zahlTextL(nix) + QStringLiteral(" Keine passenden Montagestellen an Modul !"), 0);
            break;
        }
        case A::Quer:
            mont2_volleSchienenQuer(Hoehe, hoehen, m.SchienenOben);
            break;
        case A::Laengs:
            mont2_volleSchienenLaengs(Hoehe, hoehen, m.SchienenOben);
            break;
        case A::Sperr: {
            int32_t result = 0;
            mont37_schneideAnSperrflaechen(s.a, result);
            break;
        }
        case A::HS:
            if (s.a == S4 && Slow != 0)
                platform::ui().messageBox(QStringLiteral("neue Routine!"), platform::MsgButtons::Ok,
                                          platform::MsgIcon::None, QString(), 1);
            mont5_TrennHorizontalSchienenModulSparren(S5, nurselected, ydiff, UeberstandMax, kragmax, off, s.a);
            break;
        case A::HSF:
            mont5_TrennHorizontalSchienenModulSparrenFreifeld(S5, nurselected, ydiff, UeberstandMax, kragmax, off, s.a,
                                                              Frei, Freiz);
            break;
        case A::HF:
            mont5_TrennHorizontalSchienenModulFreiAbstand(S5, nurselected, ydiff, m.SchienenDistanz, 50, Frei, Freiz,
                                                          UeberstandMax, kragmax, off);
            break;
        case A::VF:
            mont5_TrennVertikalSchienenModulFreiAbstand(S5, nurselected, ydiff, m.SchienenDistanz, 50, Frei, Freiz,
                                                        UeberstandMax, kragmax, off);
            break;
        case A::VP:
            mont5_TrennVertikalSchienenModulPfetten(S5, nurselected, UeberstandMax, kragmax, off);
            break;
        case A::VPP:
            mont5_TrennVertikalSchienenModulPhantasiePfetten(m.Hakenabstand, S5, nurselected, UeberstandMax, kragmax, off);
            break;
        case A::V8:
            mont5x8_TrennVertikalSchienenModulPfetten(S4, nurselected, ydiff, UeberstandMax, kragmax, off, s.a, s.b);
            break;
        case A::H8:
            mont5x8_TrennHorizontalSchienenModulSparren(S4, nurselected, ydiff, UeberstandMax, kragmax, off, s.a);
            break;
        case A::LS:
            mont6_volleSchienenLaengsAufSparren(s.a);
            break;
        case A::LF:
            mont6_volleSchienenLaengsAufFreifeld(Frei, Freiz);
            break;
        case A::QF:
            mont6_volleSchienenQuerAufFreifeld(Frei, Freiz);
            break;
        case A::QP:
            mont6_volleSchienenQuerAufPfetten();
            break;
        case A::SW:
            mont8_TrennSchienenSchienenSW(S4, S5, UeberstandMax, kragmax, off);
            break;
        case A::WS:
            mont8_TrennSchienenSchienenWS(S4, S5, UeberstandMax, kragmax, off);
            break;
        case A::K:
            mont9_setzBauteilanSchnittLayerLayer(m.Hakenabstand, s.a, s.b, m.Dachhaken, static_cast<int16_t>(s.c));
            break;
        case A::KA:
            mont9_setzBauteilAufLayer(s.a, m.Hakenabstand, m.Dachhaken);
            break;
        case A::PhantasiepfettenWeg:
            for (int32_t i = 1; i <= cs.AnzahlBauteile; ++i) {
                Bauteil& b = core::state().Bauteile.at(static_cast<size_t>(i));
                // Test 1 singles out the imaginary purlins, so other components on ML stay. The
                // parts are only flagged, not taken out of the list, so component numbers do not
                // shift.
                if (b.Layer == ML && b.Test == 1)
                    b.Loeschflag = 1;
            }
            break;
        case A::Pause:
            montagePause(lauf);
            break;
        case A::Klemmen:
            mont10_setzKlemmBauteilanSchnittLayerLayer(layer::L_MODUL, S5, sucheToolZuText(layer::L_MONT3, s.id1),
                                                       sucheToolZuText(layer::L_MONT3, s.id2), typ, G, s.a);
            break;
        case A::Schrauben:
            mont11_setzSchraubeanSchnittLayerLayer(S4, S5, sucheToolZuText(layer::L_MONT4, s.id1), typ, G);
            break;
        }
    };

    // Room for the parts the plan will append, with an eighth more for an estimate that falls
    // short: the list moves once here, in steps with pauses, instead of at a doubling within a
    // step (which copies in steps too, but twice the list).
    const int64_t geschaetzt = geschaetzteTeile(m);
    // An estimate of 8000 asks for 9000.
    core::machPlatzFuer(geschaetzt + geschaetzt / 8);

    const std::vector<Schritt> plan = montagePlan(lage);
    const auto befestiger = [](const Schritt& s) { return s.art == A::Klemmen || s.art == A::Schrauben; };
    // Between the steps the event loop runs (a long run's pause) and STOP ends the steps; the
    // caller takes the run back.
    for (const Schritt& s : plan)
        if (!befestiger(s) && core::arbeitsTakt())
            fuehreAus(s);
    debugMarke(QStringLiteral("Montage Stelle2"));
    if (!lage.befestiger)
        return;
    debugMarke(QStringLiteral("Montage Stelle21"));
    // The same list is walked again for each kind of fastener. The plan already has them last, so
    // the order does not change; the separate passes let the trace marks fall between them.
    for (const Schritt& s : plan)
        if (s.art == A::Klemmen && core::arbeitsTakt())
            fuehreAus(s);
    debugMarke(QStringLiteral("Montage Stelle22"));
    for (const Schritt& s : plan)
        if (s.art == A::Schrauben && core::arbeitsTakt())
            fuehreAus(s);
    // "Montage Stelle23" opens the finishing of the run.
}

} // namespace mounting
