#include "DachWechsel.h"
#include "DachDatei.h"
#include "DachDienste.h"
#include "DachMenue.h"
#include "DienstVorgabe.h"
#include "ProjectState.h"
#include "ProjektDatei.h"
#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "Umnummerierung.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Ui.h"
#include <array>

namespace project {

namespace {

// The view fields while no desk is installed.
std::array<QString, 7>& standInTexti()
{
    static std::array<QString, 7> t;
    return t;
}

int32_t wechselDachNr(const QString& eintrag)
{
    return rundeBegrenzt(fuehrendeZahl(eintrag));
}

} // namespace

QString dachVerwerfenFrage(DachZiel ziel)
{
    const QString weiter = ziel == DachZiel::Anderes ? QStringLiteral("Soll trotzdem ein anderes Dach geladen werden?")
                           : ziel == DachZiel::Dasselbe
                               ? QStringLiteral("Soll es ohne die Änderungen neu geladen werden?")
                               : QStringLiteral("Soll es ohne die Änderungen neu abgeglichen werden?");
    return QStringLiteral("Das Dach konnte nicht gespeichert werden. ") + weiter +
           QStringLiteral(" Die Änderungen gehen dann verloren.");
}

bool aenderungenVerwerfen(DachZiel ziel)
{
    return zeigMsgBoxCode(dachVerwerfenFrage(ziel), msgCode::YesNo | msgCode::Question | msgCode::DefaultButton2,
                          programmTitel()) == platform::Yes;
}

bool dachDarfGehen()
{
    ProjektDienste& d = dienste();
    return !d.dachGeaendert() || d.savedach() || aenderungenVerwerfen();
}

QString verwerfenFrage(bool dachFehlt, bool satzFehlt, Weggang weg)
{
    const bool ende = weg == Weggang::Programmende;
    if (!satzFehlt)
        return ende ? dachmenue::BeendenFrage : dachVerwerfenFrage(DachZiel::Anderes);
    if (ende)
        return (dachFehlt ? QStringLiteral("Dach und Projekt konnten") : QStringLiteral("Projekt konnte")) +
               QStringLiteral(" nicht gespeichert werden. Trotzdem beenden?");
    return (dachFehlt ? QStringLiteral("Das Dach und das Projekt konnten") : QStringLiteral("Das Projekt konnte")) +
           QStringLiteral(" nicht gespeichert werden. Soll das Projekt trotzdem verlassen werden? Die Änderungen "
                          "gehen dann verloren.");
}

bool projektsatzSichern()
{
    const Projekt& p = state().projekt;
    if (p.Dirty == 0 || p.Projektnummer < 1)
        return true;
    // The record itself, not the edit copy: a road may leave the project while the copy holds
    // another project's record (a new project's dialog).
    return saveProject(QString(), 0, 1);
}

namespace {

// Both saves have run before the one question: each failure has told its own reason.
bool gehenNachSicherung(bool dachGesichert, Weggang weg)
{
    const bool satzGesichert = projektsatzSichern();
    if (dachGesichert && satzGesichert)
        return true;
    return zeigMsgBoxCode(verwerfenFrage(!dachGesichert, !satzGesichert, weg),
                          msgCode::YesNo | msgCode::Question | msgCode::DefaultButton2,
                          programmTitel()) == platform::Yes;
}

} // namespace

bool projektDarfGehen()
{
    ProjektDienste& d = dienste();
    return gehenNachSicherung(!d.dachGeaendert() || d.savedach(), Weggang::Projekt);
}

bool programmDarfEnden(bool dachGesichert) { return gehenNachSicherung(dachGesichert, Weggang::Programmende); }

void projektsatzLoslassen()
{
    State& s = state();
    if (s.projekt.Dirty == 0)
        return;
    const Projekt fallengelassen = s.projekt;
    const int32_t n = fallengelassen.Projektnummer;
    // The header as the file holds it; the lock and what the lists keep stay as they are.
    int q = 0;
    QString text;
    ladeProjektHeader(n, 0, q, text);
    s.projekt.Dirty = 0;
    s.projekt.Combo1index = fallengelassen.Combo1index;
    s.projekt.Dachz = fallengelassen.Dachz;
    s.projekt.DachNr = fallengelassen.DachNr;
    if (q != 0)
        schreibProt(QStringLiteral("F:projektsatzLoslassen:") + text);
    const int32_t k = projektListenPosition(n);
    if (k >= 0 && q == 0) {
        s.Combo1[k] = vierStellig(n) + QLatin1Char(' ') + s.projekt.Name;
        dienste().projektListeGeaendert();
    }
}

void dachLoslassen()
{
    State& s = state();
    s.dach.Dirty = 0;
    s.dach.DachNummer = 0;
    ++s.DachFolge;
    // Nothing of the roof stays behind it: its components and its undo list go here, once for
    // every road that lets a roof go, so no figure is counted from them (the power panel, the
    // overview) and no undo brings them back into the next project or roof.
    if (const auto& undo = dachDienste().undoLeeren)
        undo();
    leereDachBauteile();
    // What shows the roof (the header's roof line, the overview, the power panel, an open list)
    // follows.
    s.dach.DirtyStatistik = 1;
}

DachWechselDienste DachWechselDienste::standard()
{
    DachWechselDienste d;
    d.leereListen = [] {};
    d.datumMontageLeeren = [] {};
    d.datumStuecklisteLeeren = [] {};
    d.autobildspeichern = [] {};
    d.aktualisiereAusTool = [](int32_t) { return true; };
    d.hauptdachMenueGeaendert = [] {};
    d.texti = [](int i) { return i >= 0 && i < 7 ? standInTexti()[static_cast<size_t>(i)] : QString(); };
    d.setzeTexti = [](int i, const QString& t) {
        if (i >= 0 && i < 7)
            standInTexti()[static_cast<size_t>(i)] = t;
    };
    d.ansichtSperre = [](bool) {};
    d.machDeskGanzesDach = [](float) {};
    d.machxy = [] {};
    d.allesneu = [](int) {};
    d.zeigPictureBack = [] {};
    d.blinkenaus = [] {};
    d.spielSound = [](const QString&) {};
    d.planFensterBereit = [] { return false; };
    d.planZeigen = [] {};
    return d;
}

DachWechselDienste& dachWechselDienste() { return dienstInstanz<DachWechselDienste>(); }

void resetDachWechselDienste()
{
    standInTexti() = {};
    dienstZuruecksetzen<DachWechselDienste>();
}

void leereDachBauteile()
{
    if (dachDienste().loescheBauteile) {
        dachDienste().loescheBauteile();
        return;
    }
    core::State& cs = core::state();
    cs.Bauteile.assign(1, Bauteil());
    cs.AnzahlBauteile = 0;
    cs.pBauteilMax = 0;
}

void dachLadenCombo2(int noShow, int siko)
{
    State& s = state();
    DachWechselDienste& w = dachWechselDienste();
    if (s.dach.Dirty != 0) {
        // The question names what follows: the roof on the desk chosen again is reloaded (or
        // refreshed), no other roof comes.
        const bool dasselbe = s.dach.DachNummer > 0 && wechselDachNr(s.Combo2.value(s.Combo2ListIndex)) == s.dach.DachNummer;
        const DachZiel ziel = !dasselbe ? DachZiel::Anderes : s.AbgleichLaeuft != 0 ? DachZiel::Abgleich : DachZiel::Dasselbe;
        // The preview shows the roof its file holds: it is taken once the save worked, never of
        // changes that stay unsaved or are dropped.
        if (savedach()) {
            w.autobildspeichern();
        } else if (!aenderungenVerwerfen(ziel)) {
            // The changed roof stays with what shows it; the list names it again.
            s.Combo2ListIndex = dachListenPosition(s.dach.DachNummer);
            dienste().dachListeGeaendert();
            return;
        }
    }

    // The roof leaves: its lists and dates go with it.
    w.datumMontageLeeren();
    w.datumStuecklisteLeeren();
    w.leereListen();
    s.dach.Dirty = 0;
    leereDachBauteile();

    const QString eintrag = s.Combo2.value(s.Combo2ListIndex);
    zeigStatus(QStringLiteral("Lade Dach ") + eintrag);
    if (!ladeDach(wechselDachNr(eintrag), siko)) {
        // No roof file: nothing to show.
        dienste().versteckeDesk();
        zeigStatus(QStringLiteral("Laden beendet"));
        s.dach.DirtyStatistik = 1;
        return;
    }

    if (s.dach.HauptDachNummer != 0) {
        s.ZurueckZumHauptdachSichtbar = true;
        w.hauptdachMenueGeaendert();
    }
    if (s.AbgleichLaeuft != 0) {
        // What the library no longer holds stays as the roof had it; the refresh that asked
        // tells the planner which.
        s.AbgleichOhneBibliothek.clear();
        const core::State& cs = core::state();
        for (int32_t i = 1; i <= cs.AnzahlBauteile; ++i) {
            if (w.aktualisiereAusTool(i) || i >= static_cast<int32_t>(cs.Bauteile.size()))
                continue;
            const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
            const QString id = b.Id.section(QLatin1Char('@'), 0, 0);
            if (b.Loeschflag == 0 && !s.AbgleichOhneBibliothek.contains(id))
                s.AbgleichOhneBibliothek.append(id);
        }
    }

    // The view fields keep the previous roof's values where this roof has none, and a
    // roof without a size takes the size shown so far.
    w.ansichtSperre(true);
    Dach& d = s.dach;
    const std::array<std::pair<int, int32_t>, 5> felder = {
        std::pair{1, d.DeskXmm}, {3, d.ZeroXmm}, {4, d.ZeroYmm}, {5, d.DachXmm}, {6, d.DachYmm}};
    for (const auto& [feld, wert] : felder)
        if (wert != 0)
            w.setzeTexti(feld, zahlTextL(wert));
    if (d.DachXmm == 0)
        d.DachXmm = zahlLong(w.texti(5));
    if (d.DachYmm == 0)
        d.DachYmm = zahlLong(w.texti(6));
    w.machDeskGanzesDach(0);
    w.machxy();
    w.ansichtSperre(false);

    if (noShow == 0)
        w.allesneu(0);
    zeigStatus(QStringLiteral("Laden beendet"));
    s.dach.DirtyStatistik = 1;
}

void Combo2Click()
{
    DachWechselDienste& w = dachWechselDienste();
    w.zeigPictureBack();
    w.blinkenaus();
    dachLadenCombo2(0, 0);
    w.spielSound(QStringLiteral("Lade Dach"));
    if (w.planFensterBereit())
        w.planZeigen();
    dienste().leftBarFokus();
}

int32_t dachListenPosition(int32_t nr)
{
    const QStringList& liste = state().Combo2;
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (wechselDachNr(liste[i]) == nr)
            return static_cast<int32_t>(i);
    return -1;
}

void SucheundLadeDach(int32_t num)
{
    const int32_t k = dachListenPosition(num);
    if (k >= 0)
        waehleDach(k);
}

void sucheDach(int32_t nr) { SucheundLadeDach(nr); }

int32_t sucheneueDachnummer()
{
    const State& s = state();
    const Projekt& p = s.projekt;
    // A number that holds a part of a split roof, or that a waiting renumbering names, is
    // nobody's until that roof stands whole.
    const auto gehalten = gehalteneDachnummern(p.Projektnummer);
    const auto belegt = [&s, &p, &gehalten](int32_t n) {
        if (gehalten.count(n))
            return true;
        for (int32_t j = 1; j <= p.Dachz && j < static_cast<int32_t>(p.DachNr.size()); ++j)
            if (p.DachNr[static_cast<size_t>(j)] == n)
                return true;
        // The roof on the desk holds its number before it has a file (a new roof whose first
        // save failed or was stopped): its next save writes there. So do a roof file or folder
        // the list does not name (written since it was filled, or a folder left without its
        // file): a roof given that number would be written into it or over it.
        if (n == s.dach.DachNummer)
            return true;
        // The folder's name without its closing separator: a file or a link there takes it too.
        return platform::eintragDa(dachDateiPfad(p.Projektnummer, n)) ||
               platform::eintragDa(dachOrdner(p.Projektnummer, n).chopped(1));
    };
    int32_t i = 1;
    while (belegt(i))
        ++i;
    return i;
}

void installiereDachWechsel()
{
    dienste().dachGewaehlt = [](int32_t) { Combo2Click(); };
}

} // namespace project
