#include "Montage.h"
#include "Auswahlliste.h"
#include "Blockieren.h"
#include "MontageNeuLogik.h"
#include "Montageauftrag.h"
#include "Montagegruppen.h"
#include "Montagerecord.h"
#include "Sparrenlisten.h"
#include "core/LangeArbeit.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/DateiLoeschen.h"
#include "core/Schritt.h"
#include "core/Syntax.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/Uebersicht.h"
#include "editing/EditingState.h"
#include "editing/Justieren.h"
#include "editing/Sperrliste.h"
#include "editing/Sperrtest.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include <optional>

namespace mounting {

namespace {

template <typename F>
void jedesModul(F&& f)
{
    for (int32_t i = 1; i <= core::gehalteneBauteile(); ++i) {
        Bauteil& b = core::state().Bauteile[static_cast<size_t>(i)];
        if (b.Layer == layer::L_MODUL)
            f(b);
    }
}

// Owns the way out of a run. Whatever ends it before the finishing has reloaded the roof (a
// stop, a refused request, an error in any step) brings the roof back to how it was: the
// parts that the steps appended are deleted again, every blocked component is live again and
// the group's previous mounting parts are back. Every end clears the run stamp and
// BlockAutoSave, shows the desk and sets the default pointer, so the heartbeat and the
// autosave never stay stopped.
class Laufwache {
public:
    Laufwache() : anzahlVorher_(core::gehalteneBauteile()) { state().laufAktiv = true; }

    ~Laufwache()
    {
        if (!abgeschlossen)
            stelleWiederHer();
        State& s = state();
        s.aktMontageNummer = 0;
        s.aktMontageTyp = 0;
        s.BlockAutoSave = 0;
        if (const auto& f = drawing::state().dienste.bufferRAUS)
            nurProtokoll(f);
        setzeNormalZeiger();
        if (fehler_)
            meldung(montagetext::Fehlgeschlagen + *fehler_);
        if (!korrekturen.isEmpty())
            meldung(montagetext::KorrekturenEntfallen + QStringLiteral("\r\n") + korrekturen.join(QStringLiteral("\r\n")));
        s.laufAktiv = false;
    }
    Laufwache(const Laufwache&) = delete;
    Laufwache& operator=(const Laufwache&) = delete;

    void fehler(const QString& text)
    {
        ::prot(QStringLiteral("F:Montage ") + text);
        fehler_ = text;
    }

    bool blockiert = false;       // components were blocked for the run
    bool teileEntfernt = false;   // the group's previous mounting parts are marked deleted
    bool abgeschlossen = false;   // the finishing took over: its reload replaces the roof
    // The hand-set rows of the parts list the run deleted, one line each, told at the end.
    QStringList korrekturen;

private:
    template <typename F>
    static void nurProtokoll(F&& f)
    {
        if (const std::optional<QString> e = core::schrittFehler(f))
            ::prot(QStringLiteral("F:Montage ") + *e);
    }

    void stelleWiederHer()
    {
        bool geaendert = core::gehalteneBauteile() > anzahlVorher_;
        nurProtokoll([&] {
            for (int32_t i = anzahlVorher_ + 1; i <= core::gehalteneBauteile(); ++i)
                core::state().Bauteile[static_cast<size_t>(i)].Loeschflag = 1;
        });
        if (blockiert) {
            nurProtokoll(entblockeMontageteile);
            geaendert = true;
        }
        if (teileEntfernt) {
            nurProtokoll(entloescheMontageteile);
            state().EntfernteMontageteile = EntfernteTeile();
            geaendert = true;
        }
        if (geaendert)
            nurProtokoll(drawing::zeigBauteile);
    }

    int32_t anzahlVorher_;
    std::optional<QString> fehler_;
};

// The supports under group g for the dialog, by roof structure and covering.
void fuelleSparrenlisten(Montagerecord& r, int32_t g, int32_t pfetten, int32_t eindeckung)
{
    int32_t n = 0;
    r.SparrenListe2.clear();
    if (pfetten == 0) {
        if (eindeckung == 2) {
            r.SparrenListe = gibSparrenListeY(g, n, layer::L_MONTAGELINIE);
            r.SparrenListe2 = gibSparrenListeX(g, n, layer::L_SPARREN);
        } else {
            r.SparrenListe = gibSparrenListeX(g, n, layer::L_SPARREN);
        }
    } else if (pfetten == 1) {
        if (eindeckung == 0) {
            r.SparrenListe = gibSparrenListeY(g, n, layer::L_SPARREN);
        } else if (eindeckung == 1) {
            r.SparrenListe = gibSparrenListeX(g, n, layer::L_MONTAGELINIE);
            r.SparrenListe2 = gibSparrenListeY(g, n, layer::L_SPARREN);
        } else {
            r.SparrenListe = gibSparrenListeX(g, n, layer::L_MONTAGELINIE);
        }
    }
}

// The group and its modules (the selection, the current component's group or every module
// without a group); false when there is nothing to mount.
bool waehleGruppe(int32_t& G)
{
    G = 0;
    const bool gruppenDa = suchErsteMontageNummerInBauteilen() != 0;
    if (zSelectedmodule() > 0) {
        G = sucheMontageNummerAusSelektion();
        if (G > 0 && checkSelektionMontageNr(G) != 0 && frageJa(montagetext::NichtAlleSelektiert))
            fillSelektionMontageNr(G);
        return true;
    }
    if (!gruppenDa) {
        meldung(montagetext::KeineSelektiert);
        selektiereUnselektierteModuleOhneMontagegruppe();
        if (zSelectedmodule() > 0)
            return true;
    }
    const int32_t akt = editing::state().AktBauteilNr;
    const int32_t aktGruppe =
        akt > 0 && akt <= core::gehalteneBauteile() ? core::state().Bauteile[static_cast<size_t>(akt)].MontageNummer : 0;
    if (aktGruppe != 0) {
        G = aktGruppe;
        fillSelektionMontageNr(G);
        return true;
    }
    selektiereUnselektierteModuleOhneMontagegruppe();
    if (zSelectedmodule() == 0) {
        meldung(montagetext::BitteSelektieren);
        return false;
    }
    meldung(montagetext::MehrereGruppen);
    return true;
}

// Where the request came from, for the check before the steps: the file read for it (empty:
// none) and what reading it found.
struct Auftragsquelle {
    QString datei;
    Leseergebnis gelesen;
};

// The record of the group: its file, or a new one.
Auftragsquelle ladeGruppenrecord(int32_t G)
{
    Montagerecord& akt = state().aktMontagerecord;
    if (G == 0) {
        akt.MontageNummer = 0;
        akt.SparrenAnAus.clear();
        akt.SparrenListe.clear();
        akt.SparrenAnAus2.clear();
        akt.SparrenListe2.clear();
        return {};
    }
    const QString pfad = montageDateiPfad(G);
    if (existiertDatei(pfad)) {
        ::prot(QStringLiteral("Lade Montagerecord ") + pfad);
        Auftragsquelle q{pfad, ladeMontagerecord(pfad)};
        akt.MontageNummer = G;
        return q;
    }
    ::prot(QStringLiteral("neue Montage ") + pfad);
    akt.MontageNummer = 0;
    return {};
}

// Tells a note of the run; a command that mounts several groups in turn tells each note once.
void hinweis(const QString& text)
{
    State& s = state();
    ::prot(QStringLiteral("Montage: ") + text);
    if (s.hinweiseSammeln && s.gesagteHinweise.contains(text))
        return;
    s.gesagteHinweise << text;
    meldung(text);
}

// The automatic request's hook on the roof's covering, as the dialog takes it: the dialog offers
// only the covering's hooks, and its confirmation takes the first of them when the file's hook
// is not among them. So a hook of another covering (the shipped default files all name the tile
// hook) gives way to the covering's first, and the planner is told; without any hook for the
// covering none is taken, and the request check refuses the run as it refuses the dialog's. A
// hook line naming what the library lacks, a request without a valid hook and an unknown
// covering are left to the request check.
void hakenDerEindeckung(Montagerecord& r, const Auftragsquelle& q, const project::Dach& dach)
{
    const QString eindeckung = eindeckungText(dach.Eindeckungsart);
    const auto& tool = core::state().ToolBauteile;
    const int32_t letzter = std::min<int32_t>(core::state().AnzahlToolBauteile, static_cast<int32_t>(tool.size()) - 1);
    if (eindeckung.isEmpty() || q.gelesen.unbekannterSchluessel("DACHHAKEN") || r.Dachhaken < 1 ||
        r.Dachhaken > letzter || tool[static_cast<size_t>(r.Dachhaken)].Layer != layer::L_MONT0)
        return;
    Auswahlliste haken;
    fuelleHakenliste(haken, dach.Eindeckungsart, r.Variante.isEmpty() ? QStringLiteral("A") : r.Variante);
    for (const QString& e : haken.eintraege())
        if (rundeBegrenzt(fuehrendeZahl(e)) == r.Dachhaken)
            return;
    const QString alt = tool[static_cast<size_t>(r.Dachhaken)].Id;
    const QString datei = QString(q.datei).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    const QString herkunft = datei.isEmpty() ? QStringLiteral("des Montageauftrags") : QStringLiteral("aus ") + datei;
    if (haken.anzahl() == 0) {
        r.Dachhaken = 0;
        hinweis(montagetext::KeinHakenDerEindeckung.arg(alt, herkunft, eindeckung));
        return;
    }
    r.Dachhaken = rundeBegrenzt(fuehrendeZahl(haken.eintrag(0)));
    hinweis(montagetext::HakenErsetzt.arg(alt, herkunft, eindeckung, haken.eintrag(0).section(QLatin1Char(':'), 1)));
}

// The request without the dialog: the default record of the type that the roof and the
// selected modules suggest, with a hook of the roof's covering.
Auftragsquelle automatischerAuftrag(int32_t G, const project::Dach& dach)
{
    State& s = state();
    Montagerecord& akt = s.aktMontagerecord;
    Auftragsquelle q;
    const int t = ModulTypAusSelektion();
    if ((t == 1 || t == 2) && (dach.Pfetten == 0 || dach.Pfetten == 1))
        akt.Montagetyp = static_cast<int16_t>(t + 2 * dach.Pfetten);
    if (akt.Montagetyp != 0) {
        const QString pfad = core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile\\default") +
                             QString::number(akt.Montagetyp) + QStringLiteral(".mko");
        if (existiertDatei(pfad)) {
            q = {pfad, ladeMontagerecord(pfad)};
            akt.MontageNummer = G;
        }
        // A type the covering rejects stops the run with what to choose; its hook is no news.
        if (abgelehnterTyp(akt.Montagetyp, dach.Eindeckungsart, dach.Pfetten, akt.Variante).isEmpty())
            hakenDerEindeckung(akt, q, dach);
    }
    s.Montageparameter = akt;
    return q;
}

// The request from the dialog; false when the user cancelled it. A group file that fails the
// request check is shown to the user with its values instead of confirming itself.
bool dialogAuftrag(int32_t G, const project::Dach& dach, const Auftragsquelle& quelle)
{
    State& s = state();
    Montagerecord& akt = s.aktMontagerecord;
    fuelleSparrenlisten(akt, G, dach.Pfetten, dach.Eindeckungsart);
    s.Montageparameter = akt;
    // The caller's AutoMontage comes back however the dialog ends.
    struct AutoMontageZurueck {
        int16_t wert = state().AutoMontage;
        ~AutoMontageZurueck() { state().AutoMontage = wert; }
    } zurueck;
    if (!quelle.datei.isEmpty()) {
        const QString grund = pruefeMontageauftrag(akt, quelle.gelesen);
        if (!grund.isEmpty()) {
            meldung(montagetext::DateiUnbrauchbar.arg(quelle.datei, grund) + montagetext::BitteImDialog);
            s.AutoMontage = 0;
        }
    }
    if (s.dienste.MontageNeu)
        s.dienste.MontageNeu();
    machDoEvents();
    setzeSanduhr();
    if (s.Montageparameter.Abbruch == 1)
        return false;
    // The dialog hands back only the check marks of the lists.
    s.Montageparameter.SparrenListe = akt.SparrenListe;
    s.Montageparameter.SparrenListe2 = akt.SparrenListe2;
    return true;
}

// Insertion systems need exact module gaps: aligns the group's modules when asked to. False
// when the run is to stop.
bool justiereEinlegesystem(int32_t G)
{
    const Montagerecord& p = state().Montageparameter;
    editing::State& es = editing::state();
    if (!(p.Montagetyp == 7 || p.Montagetyp == 9 || p.Autojustage != 0))
        return true;
    bool ja = p.Autojustage != 0;
    if (!ja && !es.bauteileJustiert)
        ja = alleModuleGleich(G) != 0 || frageJa(montagetext::JustierFrage);
    if (es.bauteileJustiert || !ja)
        return true;
    int32_t n = firstSelected();
    if (n == 0) {
        meldung(montagetext::KeineZumJustieren);
        if (!frageJa(montagetext::AlleSelektieren))
            return false;
        jedesModul([](Bauteil& b) {
            if (istLebend(b)) {
                b.Selektiert = 1;
                b.Extra = -1;
            }
        });
        n = firstSelected();
    }
    if (p.Autojustage != 0)
        editing::adjustSelection(n, 1, p.justx, p.justy, 0, 0, 0);
    else
        editing::adjustSelection(n, 0, 0, 0, 0, 0, 0);
    if (!es.bauteileJustiert)
        return false;
    // The alignment may have put one module exactly on another: the overlap test deletes such
    // duplicates, quietly; what still overlaps is told for every type by warneUeberdeckteModule.
    editing::Sperrtest(1, 1, 1);
    return true;
}

// The modules of the group that something covers, each named with the first component that
// covers it, by the rule of the overlap test ("Sperrtest"): another module, or a blocking
// component of another layer. Only the modules of the run are live now (the others are
// blocked). It reads and tells: nothing is deleted, moved or refused, so the run mounts the
// modules as they lie, and the planner knows before the first part.
void warneUeberdeckteModule()
{
    core::State& cs = core::state();
    const Bauteil b2 = cs.b2;
    const auto name = [&](int32_t i) {
        return zahlTextL(i).trimmed() + QLatin1Char(' ') + cs.Bauteile[static_cast<size_t>(i)].Name;
    };
    QStringList zeilen;
    bool listeDa = false;
    for (int32_t c = 1; c <= core::gehalteneBauteile(); ++c) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(c)];
        if (b.Loeschflag != 0 || b.Layer != layer::L_MODUL || b.Selektiert == 0)
            continue;
        if (!listeDa) {
            // One list serves every module: it depends only on the candidate's layer.
            editing::machASperr(c, 0, 0);
            editing::baueSperrIndex();
            listeDa = true;
        }
        cs.b2 = b;
        cs.b2.Nummer = c;
        const int32_t k = editing::pruefSperreAusB2();
        if (k == 0)
            continue;
        const int32_t deckt = editing::state().Sperrliste.SperrNr.at(static_cast<size_t>(k));
        if (deckt == c || deckt < 1 || deckt > core::gehalteneBauteile())
            continue;
        zeilen << montagetext::UeberdecktVon.arg(name(c), name(deckt));
    }
    cs.b2 = b2;
    if (zeilen.isEmpty())
        return;
    constexpr qsizetype hoechstens = 20;
    const qsizetype anzahl = zeilen.size();
    if (anzahl > hoechstens) {
        zeilen = zeilen.mid(0, hoechstens);
        zeilen << montagetext::UeberdeckungWeitere.arg(anzahl - hoechstens);
    }
    ::prot(QStringLiteral("Montage: ") + zahlTextL(static_cast<int32_t>(anzahl)).trimmed() +
           QStringLiteral(" Module überdeckt: ") + zeilen.join(QStringLiteral("; ")));
    meldung(montagetext::UeberdeckungVor + zahlTextL(static_cast<int32_t>(anzahl)) + montagetext::UeberdeckungNach +
            QStringLiteral("\r\n") + zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
            montagetext::UeberdeckungTrotzdem);
}

// The roof's parts list belongs to the mounting before: it goes once the new mounting stands
// (a run that stops or fails leaves the roof, and so its list, as it was). The rows the planner
// set by hand go with it; each gets a protocol line, and the guard tells them at the run's end.
void loescheTeileliste(Laufwache& w)
{
    const project::State& p = project::state();
    const QString pfad = project::dachOrdner(p.projekt.Projektnummer, p.dach.DachNummer) + QStringLiteral("teile.txt");
    if (!existiertDatei(pfad))
        return;
    const auto& lies = state().dienste.korrekturenDerTeileliste;
    const std::vector<Bestellkorrektur> korrekturen = lies ? lies() : std::vector<Bestellkorrektur>();
    trytokill(pfad);
    if (existiertDatei(pfad))
        return;   // still there, corrections and all; the protocol says why
    for (const Bestellkorrektur& k : korrekturen) {
        const QString zeile = k.BestellNr + (k.Artikel.isEmpty() ? QString() : QLatin1Char(' ') + k.Artikel)
                              + QStringLiteral(": ") + k.Stueck + QStringLiteral(" (") + k.Marke + QLatin1Char(')');
        ::prot(QStringLiteral("Montage: Teileliste gelöscht, Korrektur entfällt: ") + zeile);
        w.korrekturen << zeile;
    }
}

QString zeitZeile(const QString& marke, int64_t seit)
{
    return marke + QStringLiteral(" T:") + zahlTextL(static_cast<int32_t>(platform::tickCount() - seit));
}

// Marks the modules mounted, releases them, computes the statics, saves and reloads the roof
// and shows the verdict.
void schliesseAb(Laufwache& w, const Montagelauf& lauf, int64_t start, int noShow)
{
    State& s = state();
    debugMarke(QStringLiteral("Montage Stelle23"));
    const int16_t typ = s.Montageparameter.Montagetyp;
    jedesModul([&](Bauteil& b) {
        if (b.Selektiert != 0) {
            b.DontMount = 1;
            b.MontageNummer = lauf.G;
            b.MontageTyp = typ;
        }
    });
    debugMarke(QStringLiteral("Montage Stelle3"));
    if (w.blockiert)
        entblockeUnselectedModules();
    debugMarke(QStringLiteral("Montage Stelle4"));
    debugMarke(QStringLiteral("Montage Stelle5"));
    drawing::zeigbauteilegesamt();
    s.aktMontageNummer = 0;
    s.aktMontageTyp = 0;
    debugMarke(QStringLiteral("Montage Stelle6"));
    ::prot(zeitZeile(QStringLiteral("Montage "), start));

    const int64_t statikStart = platform::tickCount();
    if (s.dienste.machStatik)
        s.dienste.machStatik(lauf.G);
    ::prot(zeitZeile(QStringLiteral("Machstatik "), statikStart));
    debugMarke(QStringLiteral("Montage Stelle7"));

    montagePause(lauf);
    ::prot(QStringLiteral("Save in Montage"));
    editing::State& es = editing::state();
    const bool justiert = es.bauteileJustiert;
    const QDateTime datumMontage = s.DatumMontage;
    const QDateTime datumStueckliste = s.dienste.holDatumStueckliste ? s.dienste.holDatumStueckliste() : QDateTime();
    project::Dach& dach = project::state().dach;
    dach.Dirty = 1;
    dach.DirtyStatistik = 1;
    loescheTeileliste(w);
    // From here the reload owns the components: nothing of the run is left to take back.
    w.abgeschlossen = true;
    project::dachLadenCombo2(noShow, 0);
    es.bauteileJustiert = justiert;
    project::state().dach.Lastok = justiert ? 1 : 0;
    s.DatumMontage = datumMontage;
    if (s.dienste.setzeDatumStueckliste)
        s.dienste.setzeDatumStueckliste(datumStueckliste);

    ::prot(QStringLiteral("BlockAutoSave->0"));
    s.BlockAutoSave = 0;
    if (s.dienste.FMeldung)
        s.dienste.FMeldung();
}

void lauf(Laufwache& w, int& autoModus, int noShow)
{
    State& s = state();
    machDoEvents();
    if (const auto& f = drawing::state().dienste.bufferREIN)
        f();
    s.BlockAutoSave = 1;
    ::prot(QStringLiteral("BlockAutoSave->1"));
    int64_t start = platform::tickCount();
    Montagelauf lauf;
    lauf.Slow = core::optionen().xcheck(11) == 1 ? 1 : 0;
    const project::Dach& dach = project::state().dach;

    if (ZahlInLayer(layer::L_SPARREN) < 2) {
        if (dach.Eindeckungsart != 2) {
            meldung(montagetext::SparrenFehlen);
            return;
        }
        meldung(montagetext::TrapezOk);
    }
    debugMarke(QStringLiteral("Start Montage"));

    int32_t G = 0;
    if (!waehleGruppe(G))
        return;

    if (G >= 1) {
        w.teileEntfernt = true;
        entferneMontageteileAusAltmontage(G);
    } else {
        s.EntfernteMontageteile = EntfernteTeile();
    }
    w.blockiert = true;
    if (zMontageteile() >= 1)
        blockeMontageteile();
    resetDontmountSelected();
    blockeUnselectedModules();

    Auftragsquelle quelle = ladeGruppenrecord(G);
    if (G == 0)
        G = suchFreieMontageNummerInBauteilen();
    jedesModul([G](Bauteil& b) {
        if (b.Selektiert != 0)
            b.MontageNummer = G;
    });

    if (G != 0 && s.aktMontagerecord.MontageNummer != 0)
        autoModus = 0;
    if (autoModus != 0) {
        quelle = automatischerAuftrag(G, dach);
    } else {
        if (!dialogAuftrag(G, dach, quelle))
            return;
        quelle = Auftragsquelle();   // the dialog's values are the request now
    }

    const int32_t typ = s.Montageparameter.Montagetyp;
    const QString abgelehnt = abgelehnterTyp(typ, dach.Eindeckungsart, dach.Pfetten, s.Montageparameter.Variante);
    if (!abgelehnt.isEmpty()) {
        meldung(abgelehnt);
        return;
    }
    // The one check of every road, before anything is stored or placed: a damaged or odd file
    // stops here with its name and the reason, and the guard leaves the roof as it was.
    if (const QString grund = pruefeMontageauftrag(s.Montageparameter, quelle.gelesen); !grund.isEmpty()) {
        meldung((quelle.datei.isEmpty() ? montagetext::AuftragUnbrauchbar.arg(grund)
                                         : montagetext::DateiUnbrauchbar.arg(quelle.datei, grund)) +
                montagetext::NichtMontiert);
        return;
    }
    // A request that would flood the roof is refused before its first part, not thinned out
    // by the next load.
    if (const QString zuviel = pruefeTeilezahl(s.Montageparameter); !zuviel.isEmpty()) {
        meldung(zuviel + montagetext::NichtMontiert);
        return;
    }

    start = platform::tickCount();
    if (s.Montageparameter.Abbruch != 0)
        return;
    if (G == 0)
        G = suchFreieMontageNummerInBauteilen();
    s.Montageparameter.MontageNummer = G;
    s.aktMontageNummer = G;
    s.aktMontageTyp = typ;
    s.aktMontagerecord = s.Montageparameter;
    QString grund;
    // The request stays in memory and the run goes on: a file that cannot be written costs
    // the next run its stored settings, not this run.
    if (!saveMontagerecord(montageDateiPfad(G), &grund)) {
        ::prot(QStringLiteral("F:saveMontagerecord ") + grund);
        meldeWarnung(montagetext::DateiNichtGeschrieben + grund, 0);
    }

    const Montagerecord& p = s.Montageparameter;
    if (!p.SparrenAnAus.isEmpty())
        blockeSperrSparren(p.SparrenListe, p.SparrenAnAus);
    if (!p.SparrenAnAus2.isEmpty())
        blockeSperrSparren(p.SparrenListe2, p.SparrenAnAus2);

    if (!justiereEinlegesystem(G))
        return;
    warneUeberdeckteModule();

    lauf.G = G;
    lauf.nurselected = 1;
    debugMarke(QStringLiteral("Montage Stelle1"));
    // The steps, the statics, the save and the reload: the event loop runs between them and
    // within the long ones; STOP during the steps leaves the roof as it was (the guard).
    core::LangeArbeit arbeit(QStringLiteral("Montage der Gruppe") + zahlTextL(G));
    if (s.dienste.Montageschritte)
        s.dienste.Montageschritte(lauf);
    if (arbeit.gestoppt()) {
        meldung(montagetext::Gestoppt);
        return;
    }
    schliesseAb(w, lauf, start, noShow);
}

} // namespace

void meldung(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

bool frageJa(const QString& text)
{
    return platform::ui().messageBox(text, platform::MsgButtons::YesNo, platform::MsgIcon::None, QString(), 1) ==
           platform::Yes;
}

QString abgelehnterTyp(int32_t typ, int32_t eindeckungsart, int32_t pfetten, const QString& variante)
{
    QString text;
    switch (eindeckungsart) {
    case 0:
        text = typ == 11 && pfetten == 1 ? montagetext::NurSparrendach : QString();
        break;
    case 1:
        text = typ == 1 || typ == 2 || typ == 5 || typ == 11 ? montagetext::GibtEsNicht : QString();
        break;
    case 2:
        text = typ == 3 || typ == 4 || typ == 6 || typ == 11 ? montagetext::GibtEsNicht : QString();
        break;
    default:
        break;
    }
    if (text.isEmpty())
        return text;
    // What to choose instead: the types the dialog offers for this roof.
    QStringList typen;
    for (const int t : angeboteneMontagetypen(eindeckungsart, static_cast<int16_t>(pfetten), variante))
        typen << QString::number(t);
    return text + montagetext::TypenZurWahl.arg(eindeckungText(eindeckungsart), typen.join(QStringLiteral(", ")));
}

void debugMarke(const QString& text)
{
    if (core::einstellungen().DebugDateiAn != 0)
        core::schreibeEreignis(text);
}

void montagePause(const Montagelauf& lauf)
{
    if (lauf.Slow == 0)
        return;
    drawing::zeigBauteile();
    meldung(montagetext::Weiter);
}

void Montage(int& autoModus, int& noShow)
{
    if (state().laufAktiv)
        return;
    if (!state().hinweiseSammeln)
        state().gesagteHinweise.clear();
    Laufwache w;
    if (const std::optional<QString> e = core::schrittFehler([&] { lauf(w, autoModus, noShow); }))
        w.fehler(*e);
}

} // namespace mounting
