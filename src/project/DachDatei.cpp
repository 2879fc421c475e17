#include "DachDatei.h"
#include "Umnummerierung.h"
#include "DachBauteile.h"
#include "DachDienste.h"
#include "ProjectState.h"
#include "ProjektDienste.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilDienste.h"
#include "core/BauteilText.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/AtomicFileSet.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/Systemfehler.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace project {

namespace {

template <class F, class... A>
void rufe(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}

QString netzPfad() { return core::einstellungen().NetzWerkPfad; }

QString projektOrdnerPfad(int32_t p)
{
    return netzPfad() + QStringLiteral("projekte\\pro") + QString::number(p);
}

int32_t aktuelleProjektNr() { return state().projekt.Projektnummer; }

// The busy pointer for the length of a save or load, restored on every way out.
class BusyZeiger {
public:
    BusyZeiger() { platform::ui().setBusyCursor(true); }
    ~BusyZeiger() { platform::ui().setBusyCursor(false); }
    BusyZeiger(const BusyZeiger&) = delete;
    BusyZeiger& operator=(const BusyZeiger&) = delete;
};

QString quoted(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// ---- reading -----------------------------------------------------------------------------

void ueberlauf(const KeyLine& kl)
{
    schreibProt(QStringLiteral("F:ladeDach") + QStringLiteral("Überlauf: ") + kl.line);
}

// The numeric value of field 2 as the roof file reads it: held as a Single.
float zahlFeld(const KeyLine& kl) { return zahlSingle(kl.value()); }

std::optional<double> ganzzahl(const KeyLine& kl, double min, double max)
{
    const double r = rundeGerade(static_cast<double>(zahlFeld(kl)));
    if (!(r >= min && r <= max)) {
        ueberlauf(kl);
        return std::nullopt;
    }
    return r;
}

void nimmText(const KeyLine& kl, QString& feld)
{
    if (!kl.value().isEmpty())
        feld = kl.value();
}

// nurNichtNull: the value is taken only when it is not 0, else whenever field 2 is not empty.
void nimmLong(const KeyLine& kl, int32_t& feld, bool nurNichtNull)
{
    if (nurNichtNull ? zahlFeld(kl) == 0 : kl.value().isEmpty())
        return;
    if (auto r = ganzzahl(kl, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
        feld = static_cast<int32_t>(*r);
}

void nimmInt(const KeyLine& kl, int16_t& feld, bool nurNichtNull)
{
    if (nurNichtNull ? zahlFeld(kl) == 0 : kl.value().isEmpty())
        return;
    if (auto r = ganzzahl(kl, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()))
        feld = static_cast<int16_t>(*r);
}

void nimmSingle(const KeyLine& kl, float& feld)
{
    if (kl.value().isEmpty())
        return;
    const float v = zahlFeld(kl);
    if (std::isinf(v)) {
        ueberlauf(kl);
        return;
    }
    feld = v;
}

} // namespace

// ---- paths -------------------------------------------------------------------------------

QString dachDateiPfad(int32_t projektNr, int32_t dachNr)
{
    return projektOrdnerPfad(projektNr) + QStringLiteral("\\dach") + QString::number(dachNr) +
           QStringLiteral(".dac");
}

QString dachOrdner(int32_t projektNr, int32_t dachNr)
{
    return projektOrdnerPfad(projektNr) + QStringLiteral("\\dach") + QString::number(dachNr) +
           QLatin1Char('\\');
}

QString statikDateiPfad(int32_t projektNr, int32_t dachNr, int32_t G)
{
    return dachOrdner(projektNr, dachNr) + QStringLiteral("stat") + QString::number(G) + QStringLiteral(".txt");
}

std::vector<int32_t> gruppenMitStatikdatei()
{
    const core::State& cs = core::state();
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1));
    std::vector<int32_t> gruppen;
    for (int32_t i = 1; i <= n; ++i) {
        const Bauteil& b = cs.Bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag == 0 && b.MontageNummer > 0)
            gruppen.push_back(b.MontageNummer);
    }
    std::sort(gruppen.begin(), gruppen.end());
    gruppen.erase(std::unique(gruppen.begin(), gruppen.end()), gruppen.end());
    const State& s = state();
    std::erase_if(gruppen, [&s](int32_t G) {
        return !existiertDatei(statikDateiPfad(s.projekt.Projektnummer, s.dach.DachNummer, G));
    });
    return gruppen;
}

QString altDachZaehldatei(int32_t projektNr, int32_t dachNr)
{
    return projektOrdnerPfad(projektNr) + QStringLiteral("\\dach") + QString::number(dachNr) +
           QStringLiteral(".dai");
}

QString dachJournal(int32_t projektNr, int32_t dachNr)
{
    return journalPfad(dachOrdner(projektNr, dachNr) + QStringLiteral("bauteile.baz"));
}

bool dachsicherungUnterbrochen(int32_t projektNr, int32_t dachNr)
{
    const QFileInfo journal(platform::resolvePath(dachJournal(projektNr, dachNr)));
    return journal.exists() || journal.isSymLink() || platform::hatJournalReste(dachJournal(projektNr, dachNr));
}

bool stelleDachsicherungFertig(int32_t projektNr, int32_t dachNr, QString* fehler, bool* beschaedigt, QString* hinweis)
{
    bool kaputt = false;
    QString grund;
    platform::Nachlauf was = platform::Nachlauf::Nichts;
    const bool ok = platform::recoverFileSet(dachJournal(projektNr, dachNr), &grund, &kaputt, &was);
    if (hinweis) {
        hinweis->clear();
        if (was != platform::Nachlauf::Nichts) {
            // The state by the roof file's time: the interrupted save's, or the last whole one's.
            const QFileInfo dachDatei(platform::resolvePath(dachDateiPfad(projektNr, dachNr)));
            const QString stand = dachDatei.exists()
                                      ? QStringLiteral(" vom ") +
                                            dachDatei.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                                      : QString();
            *hinweis = QStringLiteral("Dach ") + QString::number(dachNr) +
                       (was == platform::Nachlauf::Abgeschlossen
                            ? QStringLiteral(": Das unterbrochene Speichern wurde abgeschlossen; das Dach hat den "
                                             "Stand dieses Speicherns") +
                                  stand + QLatin1Char('.')
                            : QStringLiteral(": Das unterbrochene Speichern wurde zurückgenommen; das Dach hat den "
                                             "Stand des letzten vollständigen Speicherns") +
                                  stand + QLatin1Char('.'));
            schreibProt(QStringLiteral("Dachsicherung: ") + *hinweis);
        }
    }
    if (beschaedigt)
        *beschaedigt = kaputt;
    if (!ok && fehler) {
        *fehler = grund;
        if (kaputt)
            *fehler += QStringLiteral(" Dach ") + QString::number(dachNr) +
                       QStringLiteral(" wurde nicht verändert; löschen Sie die Datei ") +
                       platform::toSlashes(platform::resolvePath(dachJournal(projektNr, dachNr))) +
                       QStringLiteral(", um es wieder zu laden und zu speichern.");
    }
    return ok;
}

// ---- the roof block ----------------------------------------------------------------------

QStringList dachBlockZeilen(const Dach& d)
{
    QStringList z;
    z << QStringLiteral("'START DACH");
    z << QStringLiteral("Pfetten;") + zahlTextL(d.Pfetten);
    z << QStringLiteral("DachNummer;") + zahlTextL(d.DachNummer);
    z << QStringLiteral("Name;") + quoted(d.Name);
    z << QStringLiteral("Bemerkung;") + quoted(d.Bemerkung);
    z << QStringLiteral("DachXmm;") + zahlTextL(d.DachXmm);
    z << QStringLiteral("DachYmm;") + zahlTextL(d.DachYmm);
    z << QStringLiteral("Bildname;") + quoted(d.Bildname);
    z << QStringLiteral("Iconname;") + quoted(d.Iconname);
    z << QStringLiteral("DachArt;") + quoted(d.DachArt);
    z << QStringLiteral("DeskXmm;") + zahlTextL(d.DeskXmm);
    z << QStringLiteral("DeskYmm;") + zahlTextL(d.DeskYmm);
    z << QStringLiteral("ZeroXmm;") + zahlTextL(d.ZeroXmm);
    z << QStringLiteral("ZeroYmm;") + zahlTextL(d.ZeroYmm);
    z << QStringLiteral("PfettenDistanz;") + zahlTextL(d.PfettenDistanz);
    z << QStringLiteral("PfettenStart;") + zahlTextL(d.PfettenStart);
    z << QStringLiteral("PfettenAuto;") + zahlTextL(d.PfettenAuto);
    z << QStringLiteral("GebaeudeHoehe;") + zahlTextL(d.GebaeudeHoehe);
    z << QStringLiteral("GebaeudeTiefe;") + zahlTextL(d.GebaeudeTiefe);
    z << QStringLiteral("Dachwinkel;") + zahlTextS(d.Dachwinkel);
    // The faces of a hipped roof only when they have a pitch.
    if (d.Dachwinkel90 != 0)
        z << QStringLiteral("Dachwinkel90;") + zahlTextS(d.Dachwinkel90);
    if (d.Dachwinkel180 != 0)
        z << QStringLiteral("Dachwinkel180;") + zahlTextS(d.Dachwinkel180);
    if (d.Dachwinkel270 != 0)
        z << QStringLiteral("Dachwinkel270;") + zahlTextS(d.Dachwinkel270);
    z << QStringLiteral("VariablenTyp;") + d.VariablenTyp;
    z << QStringLiteral("Firstbreite;") + zahlDruck(d.Firstbreite);
    z << QStringLiteral("HauptDachNummer;") + zahlTextL(d.HauptDachNummer);
    z << QStringLiteral("Eindeckungsart;") + zahlTextL(d.Eindeckungsart);
    z << QStringLiteral("TrapezDistanz;") + zahlTextL(d.TrapezDistanz);
    z << QStringLiteral("TrapezStart;") + zahlTextL(d.TrapezStart);
    z << QStringLiteral("IdCount;") + zahlTextL(d.IdCount);
    z << QStringLiteral("Suedabweichung;") + zahlTextL(d.Suedabweichung);
    z << QStringLiteral("Lastok;") + zahlTextL(d.Lastok);
    z << QStringLiteral("Schneefang;") + zahlTextL(d.Schneefang);
    z << QStringLiteral("Bearbeiter;") + quoted(d.Bearbeiter);
    z << QStringLiteral("Ersteller;") + quoted(d.Ersteller);
    z << QStringLiteral("Power;") + quoted(zahlDruck(d.Power));
    z << QStringLiteral("FPlanung;") + zahlDruck(d.FPlanung);
    z << QStringLiteral("FMontage;") + zahlDruck(d.FMontage);
    z << QStringLiteral("FErledigt;") + zahlDruck(d.FErledigt);
    z << QStringLiteral("FAngebot;") + zahlDruck(d.FAngebot);
    z << QStringLiteral("TPlanung;") + quoted(d.TPlanung);
    z << QStringLiteral("TMontage;") + quoted(d.TMontage);
    z << QStringLiteral("TErledigt;") + quoted(d.TErledigt);
    z << QStringLiteral("TAngebot;") + quoted(d.TAngebot);
    z << QStringLiteral("'ENDE DACH");
    return z;
}

int leseDachZeilen(const QStringList& zeilen, Dach& d)
{
    int bekannt = 0;
    leseKeyZeilen(zeilen, [&d, &bekannt](const KeyLine& kl) {
        const QString& k = kl.key;
        ++bekannt;
        if (k == u"'START DACH" || k == u"DACHNUMMER" || k == u"POWER") return true;
        if (k == u"NAME") nimmText(kl, d.Name);
        else if (k == u"BEMERKUNG") nimmText(kl, d.Bemerkung);
        else if (k == u"BILDNAME") nimmText(kl, d.Bildname);
        else if (k == u"ICONNAME") nimmText(kl, d.Iconname);
        else if (k == u"DACHART") nimmText(kl, d.DachArt);
        else if (k == u"VARIABLENTYP") nimmText(kl, d.VariablenTyp);
        else if (k == u"BEARBEITER") nimmText(kl, d.Bearbeiter);
        else if (k == u"ERSTELLER") nimmText(kl, d.Ersteller);
        else if (k == u"TPLANUNG") nimmText(kl, d.TPlanung);
        else if (k == u"TMONTAGE") nimmText(kl, d.TMontage);
        else if (k == u"TANGEBOT") nimmText(kl, d.TAngebot);
        else if (k == u"TERLEDIGT") nimmText(kl, d.TErledigt);
        else if (k == u"BREITE" || k == u"DACHXMM") nimmLong(kl, d.DachXmm, false);
        else if (k == u"HOEHE" || k == u"DACHYMM") nimmLong(kl, d.DachYmm, false);
        else if (k == u"DESKXMM") nimmLong(kl, d.DeskXmm, false);
        else if (k == u"DESKYMM") nimmLong(kl, d.DeskYmm, false);
        else if (k == u"ZEROXMM") nimmLong(kl, d.ZeroXmm, false);
        else if (k == u"ZEROYMM") nimmLong(kl, d.ZeroYmm, false);
        else if (k == u"PFETTENDISTANZ") nimmLong(kl, d.PfettenDistanz, false);
        else if (k == u"PFETTENSTART") nimmLong(kl, d.PfettenStart, false);
        else if (k == u"GEBAEUDEHOEHE") nimmLong(kl, d.GebaeudeHoehe, false);
        else if (k == u"GEBAEUDETIEFE") nimmLong(kl, d.GebaeudeTiefe, false);
        else if (k == u"PFETTEN") nimmInt(kl, d.Pfetten, false);
        else if (k == u"PFETTENAUTO") nimmInt(kl, d.PfettenAuto, false);
        else if (k == u"DACHWINKEL") nimmSingle(kl, d.Dachwinkel);
        else if (k == u"DACHWINKEL90") nimmSingle(kl, d.Dachwinkel90);
        else if (k == u"DACHWINKEL180") nimmSingle(kl, d.Dachwinkel180);
        else if (k == u"DACHWINKEL270") nimmSingle(kl, d.Dachwinkel270);
        else if (k == u"HAUPTDACHNUMMER") nimmLong(kl, d.HauptDachNummer, true);
        else if (k == u"FIRSTBREITE") nimmLong(kl, d.Firstbreite, true);
        else if (k == u"EINDECKUNGSART") nimmLong(kl, d.Eindeckungsart, true);
        else if (k == u"TRAPEZDISTANZ") nimmLong(kl, d.TrapezDistanz, true);
        else if (k == u"TRAPEZSTART") nimmLong(kl, d.TrapezStart, true);
        else if (k == u"IDCOUNT") nimmLong(kl, d.IdCount, true);
        else if (k == u"SUEDABWEICHUNG") nimmLong(kl, d.Suedabweichung, true);
        else if (k == u"SCHNEEFANG") nimmInt(kl, d.Schneefang, true);
        else if (k == u"FPLANUNG") nimmInt(kl, d.FPlanung, true);
        else if (k == u"FMONTAGE") nimmInt(kl, d.FMontage, true);
        else if (k == u"FANGEBOT") nimmInt(kl, d.FAngebot, true);
        else if (k == u"FERLEDIGT") nimmInt(kl, d.FErledigt, true);
        else if (k == u"QUICKSAVE") nimmInt(kl, d.Quicksave, true);
        else if (k == u"LASTOK") {
            if (zahlFeld(kl) != 0)
                if (auto r = ganzzahl(kl, 0, 255))
                    d.Lastok = static_cast<uint8_t>(*r);
        }
        else --bekannt;
        return true;
    });
    return bekannt;
}

void setzeDachStandards(Dach& d)
{
    if (d.GebaeudeHoehe == 0)
        d.GebaeudeHoehe = StandardGebaeudeHoehe;
    if (d.GebaeudeTiefe == 0)
        d.GebaeudeTiefe = StandardGebaeudeTiefe;
}

// ---- saving ------------------------------------------------------------------------------

namespace {

// One file of a roof save's set: written with its bytes, or removed. Bytes carried from another
// file bring that file's read limit.
struct SatzDatei {
    QString pfad;
    QByteArray inhalt;
    bool entfernen = false;
    std::optional<platform::Lesegrenze> grenze = std::nullopt;
};

// The set is made, filled and replaced on a helper thread while the run pauses. Each name the
// set takes is looked up on the disk, and a name that is not there yet (the journal, a file the
// roof did not have) lists its folder: 40 ms and more on the window's thread in a folder that
// still holds the old layout's 30 000 files, as long again for each file. The helper touches
// nothing but the files and these bytes.
bool ersetzeSatz(const QString& journal, const std::vector<SatzDatei>& dateien, QString& fehler)
{
    return core::wartendAusfuehren([&journal, &dateien, &fehler] {
        platform::AtomicFileSet satz(journal);
        for (const SatzDatei& d : dateien) {
            if (d.entfernen)
                satz.remove(d.pfad);
            else if (d.grenze)
                satz.write(d.pfad, d.inhalt, *d.grenze);
            else
                satz.write(d.pfad, d.inhalt);
        }
        // Each file of the set is synced to the disk in one call (a roof of 30 000 components
        // took up to half a second); between the files the helper asks whether STOP was
        // pressed.
        satz.zwischendurch([] { return core::arbeitsTakt(); }, core::speichernGestopptText());
        return satz.commit(&fehler);
    });
}

// zusatz: a line behind the reason that says where the roofs stand (a save in place of another).
// gesichert: the roof on the desk is on the disk under its own number all the same (a save in
// place of another roof, after the roof was saved under its own): it stays unmarked, so that
// nothing asks about changes that are not lost.
bool saveFehlschlag(const QString& grund, const QString& zusatz = QString(), bool gesichert = false)
{
    Dach& dach = state().dach;
    // What is not on disk must not count as saved: the exit and the roof switch save again.
    if (dach.Dirty == 0 && !gesichert)
        dach.Dirty = 1;
    schreibProt(QStringLiteral("F:savedach:") + grund);
    // The reason must survive a crash before the next flush.
    sichereProtokoll();
    platform::ui().messageBox(QStringLiteral("Das Dach konnte nicht gespeichert werden:\n") + grund +
                                  (zusatz.isEmpty() ? QString() : QStringLiteral("\n") + zusatz),
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
    rufe(dachDienste().zeigStatus, QString());
    return false;
}

// A save in place of the roof that stands under the current roof's number: the roof's files
// are written whole beside the old ones, and the old roof's other files (mounting files,
// statics results, backups, the older layout's files, its picture) go in the same step of the
// set that puts the new ones in place, so that a failure or STOP before that step leaves the
// old roof as it was and a crash during it is settled as one save.
struct Ersatz {
    std::vector<SatzDatei> beilagen;   // written into the roof's folder with the set
    QString zusatz;                    // the failure message's line on where the roofs stand
    std::optional<platform::Lesegrenze> grenze;   // of the roof it comes from (dachLesegrenze)
};

// Who may read roof d's own files on the disk, its roof file and its component files, each with
// the folders on its way: a roof written from memory under another number or into an export
// lets nobody read it whom these did not let, as the mounting files taken along keep theirs. A
// file that cannot be looked at lets nobody but the owner; none there (a roof never saved): none.
std::optional<platform::Lesegrenze> dachLesegrenze(int32_t p, int32_t d)
{
    std::optional<platform::Lesegrenze> grenze;
    for (const QString& datei : {dachDateiPfad(p, d), dachOrdner(p, d) + QStringLiteral("bauteile.baz"),
                                 dachOrdner(p, d) + QStringLiteral("bauteile.bau")}) {
        if (!platform::eintragDa(datei))
            continue;
        platform::Lesegrenze eine;
        if (!platform::liesLesegrenze(datei, eine))
            eine = platform::Lesegrenze{};
        grenze = grenze ? platform::engereLesegrenze(*grenze, eine) : eine;
    }
    return grenze;
}

bool speichereDach(const QString& zielPfad, bool bauteileZumZiel, bool anhaengen, int32_t* sicherung,
                   const Ersatz* ersatz)
{
    // In place of another roof, an unmarked roof is saved under its own number already.
    const bool gesichert = ersatz && state().dach.Dirty == 0;
    const auto saveFehlschlag = [ersatz, gesichert](const QString& grund) {
        return project::saveFehlschlag(grund, ersatz ? ersatz->zusatz : QString(), gesichert);
    };
    const DachDienste& dienste = dachDienste();
    State& ps = state();
    Dach& dach = ps.dach;
    core::State& cs = core::state();
    const int64_t start = platform::tickCount();

    // A roof whose file was missing (-1) or no roof at all (0) has nothing to write: saving it
    // would make a roof file of the previous roof's leftovers.
    if (dach.DachNummer < 1) {
        if (zielPfad.isEmpty())
            return true;
        return saveFehlschlag(QStringLiteral("Es ist kein Dach geöffnet."));
    }
    const int32_t p = aktuelleProjektNr();
    if (const auto& g = ps.BauteileNichtGeladen; g.projekt == p && g.dach == dach.DachNummer) {
        // Its components are not in memory: a save would put an empty roof over its files.
        const QString text = QStringLiteral("Das Dach wird nicht gespeichert, weil seine Bauteile nicht geladen "
                                            "werden konnten:\n") +
                             g.grund +
                             QStringLiteral("\n\nBitte das Dach neu laden oder eine Sicherung laden.");
        schreibProt(QStringLiteral("F:savedach:") + g.grund);
        platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
        return false;
    }

    // A large roof takes a while: the event loop runs meanwhile, and STOP ends the save before
    // its files are replaced.
    core::LangeArbeit arbeit(QStringLiteral("Dach") + zahlTextL(dach.DachNummer) + QStringLiteral(" speichern"));

    // An interrupted save of this roof is settled first; a damaged journal stops the save and
    // says which file to remove. On the helper: looking for the journal lists the roof's folder.
    QString fehler;
    const int32_t dachNr = dach.DachNummer;
    if (!core::wartendAusfuehren([p, dachNr, &fehler] { return stelleDachsicherungFertig(p, dachNr, &fehler); }))
        return saveFehlschlag(fehler);

    rufe(dienste.zeigStatus, QStringLiteral("Sichere Dach..."));
    BusyZeiger busy;
    platform::legeOrdnerAn(QStringLiteral("projekte"));

    const QString ziel = zielPfad.isEmpty() ? dachDateiPfad(p, dach.DachNummer) : zielPfad;
    const QString ordner = dachOrdner(p, dach.DachNummer);
    // A roof folder that cannot be made is told as such: the set would only find it missing.
    if (!platform::legeOrdnerAn(ordner, false, &fehler))
        return saveFehlschlag(QStringLiteral("Der Ordner ") + platform::toSlashes(ordner.chopped(1)) +
                              QStringLiteral(" konnte nicht angelegt werden (") + fehler + QStringLiteral(")."));

    // Every file of the save is built in memory first and then replaced as one set: a failure
    // at any step leaves the roof on the disk as it was, never its new components beside an
    // old count or roof file. A target elsewhere (the export file) is no file of the roof: the
    // journal names only the roof's own files, so it is written on its own after the set.
    const bool eigenesZiel = zielPfad.isEmpty() ||
                             platform::resolvePath(zielPfad) == platform::resolvePath(dachDateiPfad(p, dach.DachNummer));
    int32_t gespeichert = 0;
    QByteArray binaer;
    if (!baueBauteileBinaer(core::einstellungen().SaveMethodeNeu != 0, binaer, gespeichert, &fehler))
        return saveFehlschlag(fehler);
    const QString baz = ordner + QStringLiteral("bauteile.baz");
    std::vector<SatzDatei> satz;
    satz.push_back({baz, binaer});
    satz.push_back({dimsPfad(baz), dimsInhalt(gespeichert)});

    int32_t sicherungsNr = 0;
    if (sicherung && *sicherung != 0) {
        // The first free number: the name not there lists the folder, so on the helper.
        const auto kopieNr = [&ordner](int32_t k) {
            return ordner + QStringLiteral("bauteile") + QString::number(k) + QStringLiteral(".baz");
        };
        sicherungsNr = core::wartendAusfuehren([&kopieNr] {
            int32_t k = 1;
            while (existiertDatei(kopieNr(k)))
                ++k;
            return k;
        });
        const QString kopie = kopieNr(sicherungsNr);
        satz.push_back({kopie, binaer});
        satz.push_back({dimsPfad(kopie), dimsInhalt(gespeichert)});
    }
    binaer = QByteArray();

    const bool nurSchnell = core::einstellungen().ImmerSchnellSichern != 0;
    int32_t anzahlB = 0;
    int64_t startLangsam = 0;
    // The text file's bytes, encoded once into one buffer (a text per line made this save
    // two orders of magnitude slower than writing its bytes). Each block is encoded apart and
    // appended with haengeAnMitTakt: a buffer that doubles while it is written moved all it
    // held into fresh memory in one step, out of the pauses' reach.
    QByteArray bloecke;
    if (nurSchnell) {
        schreibProt(QStringLiteral("Nur schnelle Sicherung"));
        anzahlB = cs.AnzahlBauteile;
    } else {
        schreibProt(QStringLiteral("Zusätzlich langsame Sicherung"));
        startLangsam = platform::tickCount();
        const int32_t n = std::min<int32_t>(cs.AnzahlBauteile, static_cast<int32_t>(cs.Bauteile.size()) - 1);
        // The least a block takes: room that is surely used, so that few steps move the buffer.
        core::platzMitTakt(bloecke, static_cast<qsizetype>(std::max(n, 0)) * 512);
        QByteArray block;
        for (int32_t i = 1; i <= n; ++i) {
            Bauteil& b = cs.Bauteile[i];
            if (b.Loeschflag != 1 && b.Layer == 0 && b.Bildname.isEmpty())
                b.Loeschflag = 1;
            if (b.Loeschflag == 1)
                continue;
            block.resize(0);
            bauteilBlockBytes(block, b);
            core::haengeAnMitTakt(bloecke, block);
            ++anzahlB;
            if (bauteileZumZiel)
                ++anzahlB;
            if (i % 256 == 0 && !arbeit.weiter(i, n))
                return saveFehlschlag(core::speichernGestopptText());
        }
    }

    // The roof block, with the component blocks behind it when they go to the target too.
    QByteArray inhalt;
    if (anhaengen && existiertDatei(ziel)) {
        if (!platform::readFileBytes(ziel, inhalt, &fehler, [] { core::arbeitsTakt(); }))
            return saveFehlschlag(QStringLiteral("Die Datei ") + platform::toSlashes(ziel) +
                                  QStringLiteral(" konnte nicht gelesen werden (") + fehler + QStringLiteral(")."));
    }
    platform::TextFileWriter dachBlock;
    for (const QString& z : dachBlockZeilen(dach))
        dachBlock.line(z);
    inhalt += dachBlock.bytes();
    if (bauteileZumZiel && !nurSchnell)
        core::haengeAnMitTakt(inhalt, bloecke);
    if (eigenesZiel) {
        satz.push_back({ziel, inhalt});
        inhalt = QByteArray();
    }

    if (!nurSchnell) {
        // The old text files go with the same step; bauteile.bau is replaced, never absent.
        const bool mitBloecken = !bloecke.isEmpty();
        QStringList alteDateien;
        QString gesperrt;
        if (bauDateienDach(mitBloecken ? QStringLiteral("bauteile.bau") : QString(), alteDateien, &gesperrt) == 2)
            return saveFehlschlag(platform::schreibschutzGrund(gesperrt));
        for (const QString& datei : alteDateien)
            satz.push_back({datei, QByteArray(), true});
        if (mitBloecken)
            satz.push_back({ordner + QStringLiteral("bauteile.bau"), bloecke});
    }

    if (ersatz) {
        // The roof's files come from memory: they keep the read limit of the roof they come from.
        if (ersatz->grenze)
            for (SatzDatei& d : satz)
                if (!d.entfernen && !d.grenze)
                    d.grenze = ersatz->grenze;
        for (const SatzDatei& b : ersatz->beilagen)
            satz.push_back(b);
        // Every other file the old roof has goes with the step: none of its own may join the
        // new roof. Listed on the helper, as the folder may hold the old layout's many files.
        const auto schluessel = [](const QString& pfad) {
            return QFileInfo(platform::resolvePath(pfad)).absoluteFilePath().toLower();
        };
        QSet<QString> genommen;
        for (const SatzDatei& d : satz)
            genommen.insert(schluessel(d.pfad));
        const QString basis = ordner.chopped(1);
        const QStringList alte = core::wartendAusfuehren([&ordner, &basis] {
            QStringList l = platform::matchingFiles(ordner + QLatin1Char('*'));
            for (const QString& neben : {basis + QStringLiteral(".jpg"), basis + QStringLiteral(".dai")})
                if (platform::eintragDa(neben))
                    l.append(neben);
            return l;
        });
        for (const QString& datei : alte)
            if (!genommen.contains(schluessel(datei)))
                satz.push_back({datei, QByteArray(), true});
    }

    if (!arbeit.weiter())
        return saveFehlschlag(core::speichernGestopptText());
    if (!ersetzeSatz(journalPfad(baz), satz, fehler))
        return saveFehlschlag(fehler);
    // The export file holds every roof of its project: written and synced while the run pauses,
    // and read by nobody whom the roof's own files do not let read them.
    if (!eigenesZiel && !core::wartendAusfuehren([&ziel, &inhalt, &fehler, p, d = dach.DachNummer] {
            const std::optional<platform::Lesegrenze> grenze = dachLesegrenze(p, d);
            return grenze ? platform::writeFileAtomic(ziel, inhalt, &fehler, *grenze)
                          : platform::writeFileAtomic(ziel, inhalt, &fehler);
        }))
        return saveFehlschlag(QStringLiteral("Die Datei ") + platform::toSlashes(ziel) +
                              QStringLiteral(" konnte nicht geschrieben werden (") + fehler + QStringLiteral(")."));
    if (sicherung && *sicherung != 0)
        *sicherung = sicherungsNr;
    if (!nurSchnell)
        schreibProt(QStringLiteral("Zeit:") + zahlTextL(platform::tickCount() - startLangsam));

    dach.Dirty = 0;
    ++ps.DachGesichert;
    const QString info = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" P:") +
                         zahlTextL(p) + QStringLiteral(" D:") + zahlTextL(dach.DachNummer) +
                         QStringLiteral(" gespeichert(B:") + zahlTextL(anzahlB) + QLatin1Char(')');
    rufe(dienste.setzeInfoText, info);
    rufe(dienste.savedachbild);
    rufe(dienste.zeigStatus, QStringLiteral("Dach gesichert"));
    schreibProt(info);
    schreibProt(QStringLiteral("SaveDach OK:") + QStringLiteral(" T:") + zahlTextL(platform::tickCount() - start));
    return true;
}

} // namespace

bool savedach(const QString& zielPfad, bool bauteileZumZiel, bool anhaengen, int32_t* sicherung)
{
    return speichereDach(zielPfad, bauteileZumZiel, anhaengen, sicherung, nullptr);
}

bool savedachAnStelle(int32_t neu, const std::vector<std::pair<QString, platform::Mitnahme>>& beilagen)
{
    Dach& dach = state().dach;
    const int32_t alt = dach.DachNummer;
    if (alt < 1 || neu < 1)
        return savedach();
    const int32_t p = aktuelleProjektNr();
    Ersatz ersatz;
    for (const auto& [name, mitnahme] : beilagen)
        ersatz.beilagen.push_back({dachOrdner(p, neu) + name, mitnahme.bytes, false, mitnahme.grenze});
    // Where the roofs stand after a failure: a roof under neu keeps its files, this one its number.
    if (platform::eintragDa(dachDateiPfad(p, neu)))
        ersatz.zusatz = QStringLiteral("Das Dach ") + QString::number(neu) + QStringLiteral(" ist unverändert. ");
    ersatz.zusatz += QStringLiteral("Das geöffnete Dach bleibt Dach ") + QString::number(alt) +
                     (dach.Dirty == 0 ? QStringLiteral(" und ist dort gespeichert.") : QStringLiteral("."));
    ersatz.grenze = core::wartendAusfuehren([p, alt] { return dachLesegrenze(p, alt); });
    dach.DachNummer = neu;
    if (speichereDach(QString(), false, false, nullptr, &ersatz))
        return true;
    dach.DachNummer = alt;
    return false;
}

// ---- loading -----------------------------------------------------------------------------

bool ladeDach(int32_t dachNr, int32_t sicherung)
{
    const DachDienste& dienste = dachDienste();
    Dach& dach = state().dach;
    // Another roof takes the desk, also when its file fails: nothing of the roof before stays.
    ++state().DachFolge;
    rufe(dienste.undoLeeren);
    const int64_t start = platform::tickCount();
    bool geladen = false;
    {
        BusyZeiger busy;
        // The event loop runs while a large roof loads; STOP leaves it unloaded and protected.
        core::LangeArbeit arbeit(QStringLiteral("Dach") + zahlTextL(dachNr) + QStringLiteral(" laden"));
        const QString pfad = dachDateiPfad(aktuelleProjektNr(), dachNr);
        platform::TextLineReader leser;
        QString fehler;
        bool beschaedigt = false;
        QString hinweis;
        const bool gesichert = stelleDachsicherungFertig(aktuelleProjektNr(), dachNr, &fehler, &beschaedigt, &hinweis);
        if (!hinweis.isEmpty()) {
            // The roof list settles interrupted saves first and tells of them; this is a roof
            // that came in by another road.
            platform::ui().messageBox(hinweis, platform::MsgButtons::Ok, platform::MsgIcon::Information, QString(), 1);
        }
        if (!gesichert) {
            // A save that a crash interrupted and that cannot be settled: its files are a mix
            // of two saves, and no part of them may come back as the roof.
            schreibProt(QStringLiteral("F:ladeDach") + fehler);
            platform::ui().messageBox((beschaedigt ? QStringLiteral("Das Dach konnte nicht geladen werden.\n")
                                                   : QStringLiteral("Das Dach konnte nicht geladen werden: sein letztes "
                                                                    "Speichern wurde unterbrochen und lässt sich nicht "
                                                                    "abschließen.\n")) +
                                          fehler,
                                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
        } else if (const QString geteilt = dachGeteilt(aktuelleProjektNr(), dachNr); !geteilt.isEmpty()) {
            // Its components stand apart under another number: opened, it would show empty, and
            // its next save would write it empty.
            fehler = geteilt;
            schreibProt(QStringLiteral("F:ladeDach") + fehler);
            platform::ui().messageBox(QStringLiteral("Das Dach konnte nicht geladen werden:\n") + fehler,
                                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
        } else if (existiertDatei(pfad) && !leser.open(pfad)) {
            // A roof file that is there but cannot be read must not come back as an empty roof
            // that the next save would write over it.
            fehler = leser.errorString();
            schreibProt(QStringLiteral("F:ladeDach") + fehler);
            platform::ui().messageBox(QStringLiteral("Das Dach konnte nicht geladen werden:\n") +
                                          platform::toSlashes(pfad) + QStringLiteral(" (") + fehler + QLatin1Char(')'),
                                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
        } else if (existiertDatei(pfad)) {
            geladen = true;
        } else if (QFileInfo::exists(platform::resolvePath(pfad))) {
            // A folder in the roof file's place: the roof is there, but cannot be read.
            fehler = QStringLiteral("An ihrer Stelle steht ein Ordner");
            schreibProt(QStringLiteral("F:ladeDach") + fehler);
            platform::ui().messageBox(QStringLiteral("Das Dach konnte nicht geladen werden:\n") +
                                          platform::toSlashes(pfad) + QStringLiteral(" (") + fehler + QLatin1Char(')'),
                                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
        }

        Dach neu;
        neu.DachNummer = dachNr;
        if (geladen && leseDachZeilen(leser.lines(), neu) == 0) {
            // Empty or not a roof file at all: shown as a roof with default fields, the next
            // save would write over whatever it is. It stays as it is until the user decides.
            fehler = QStringLiteral("Die Datei ") + platform::toSlashes(pfad) +
                     QStringLiteral(" ist leer oder keine Dachdatei; sie wurde nicht geladen und wird nicht "
                                    "überschrieben.");
            schreibProt(QStringLiteral("F:ladeDach") + fehler);
            platform::ui().messageBox(QStringLiteral("Das Dach konnte nicht geladen werden:\n") + fehler,
                                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), 1);
            geladen = false;
        }

        if (!geladen) {
            // No roof: its fields and components are not kept under the number -1.
            dach = Dach();
            dach.DachNummer = -1;
            if (dienste.loescheBauteile) {
                dienste.loescheBauteile();
            } else {
                core::State& cs = core::state();
                cs.Bauteile.assign(1, Bauteil());
                cs.AnzahlBauteile = 0;
                cs.pBauteilMax = 0;
            }
        } else {
            if (neu.Eindeckungsart == 0)
                rufe(dienste.machLayerOrder, 0, 0);
            else if (neu.Eindeckungsart == 1 || neu.Eindeckungsart == 2)
                rufe(dienste.machLayerOrder, 1, 0);
            setzeDachStandards(neu);
            dach = neu;
            ladeBauteileDach(sicherung);
            dach.Gruppemax = bestimmeGMax();
        }
        setzeDeskBauteil();
        rufe(dienste.zeigbauteilegesamt);
    }
    sucheUndLoescheBakDach();
    rufe(dienste.checkMontageTeileGruppen);
    dach.DirtyStatistik = 1;
    schreibProt(QStringLiteral("Lade Dach T:") + QStringLiteral(" T:") + zahlTextL(platform::tickCount() - start) +
                QStringLiteral(" Bt:") + zahlTextL(core::state().AnzahlBauteile));
    return geladen;
}

// ---- small services ----------------------------------------------------------------------

void neueBauteilID(int32_t i)
{
    core::State& cs = core::state();
    if (i < 1 || i > cs.AnzahlBauteile || i >= static_cast<int32_t>(cs.Bauteile.size()))
        return;
    Bauteil& b = cs.Bauteile[i];
    const QString alteId = b.Id;
    rufe(dachDienste().neueIdGemerkt, i, alteId);
    const qsizetype at = alteId.indexOf(QLatin1Char('@'));
    const QString bibliotheksId = at < 0 ? alteId : alteId.left(at);
    Dach& dach = state().dach;
    dach.Dirty = -1;
    ++dach.IdCount;
    b.Id = bibliotheksId + QLatin1Char('@') + QString::number(dach.IdCount);
    schreibProt(QStringLiteral("BauteilID Bt") + zahlTextL(i) + QStringLiteral(" wurde mit neuer ID hochgezählt!"));
}

int32_t bestimmeGMax()
{
    const core::State& cs = core::state();
    int32_t gmax = 0;
    const int32_t n = std::min<int32_t>(cs.AnzahlBauteile, static_cast<int32_t>(cs.Bauteile.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) {
        const Bauteil& b = cs.Bauteile[i];
        if (b.Loeschflag == 0 && b.Gruppe > gmax)
            gmax = b.Gruppe;
    }
    return gmax;
}

void setzeDeskBauteil()
{
    const DachDienste& dienste = dachDienste();
    const Dach& dach = state().dach;
    core::State& cs = core::state();
    if (cs.Bauteile.empty())
        cs.Bauteile.resize(1);
    Bauteil desk;
    desk.Bildname = dienste.deskBild ? dienste.deskBild() : QStringLiteral("desk");
    desk.Anzahl = 1;
    desk.Layer = 0;
    desk.PosX = 0;
    desk.PosY = 0;
    desk.Breite = 1000;
    desk.Hoehe = 1000;
    desk.Istbreite = dienste.dachBreite ? dienste.dachBreite() : dach.DachXmm;
    desk.Isthoehe = dienste.dachHoehe ? dienste.dachHoehe() : dach.DachYmm;
    desk.Kacheln = 1;
    cs.Bauteile[0] = desk;
}

void Checkbauteile()
{
    const DachDienste& dienste = dachDienste();
    const int64_t start = platform::tickCount();
    const bool sichtbar = dienste.deskSichtbar ? dienste.deskSichtbar() : false;
    const auto& laden = core::bauteilDienste().loadpbauteil;
    if (laden) {
        // Without the desk the readers' count of made controls stands for the highest one.
        const int32_t von = (dienste.hoechstesBild ? dienste.hoechstesBild() : core::state().pBauteilMax) + 1;
        for (int32_t i = von; i <= core::state().AnzahlBauteile; ++i)
            laden(i);
    }
    schreibProt(QStringLiteral("Checkbauteile vis:") + zahlTextL(sichtbar ? -1 : 0) + QStringLiteral(" T:") +
                zahlTextL(platform::tickCount() - start));
}

void markiereDachGeaendert()
{
    Dach& dach = state().dach;
    dach.Dirty = 1;
    dach.DirtyStatistik = 1;
}

void installiereDachHooks()
{
    core::hooks().dachGeaendert = markiereDachGeaendert;
    core::BauteilDienste& dienste = core::bauteilDienste();
    dienste.projektNummer = [] { return state().projekt.Projektnummer; };
    dienste.dachNummer = [] { return state().dach.DachNummer; };
    // Opening a project saves a changed roof first.
    ProjektDienste& projekt = project::dienste();
    projekt.dachGeaendert = [] { return state().dach.Dirty != 0; };
    projekt.savedach = [] { return savedach(); };
}

} // namespace project
