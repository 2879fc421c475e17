#include "DachExport.h"
#include "DachVerwaltungDienste.h"
#include "DachWechsel.h"
#include "ProjectState.h"
#include "ProjektDatei.h"
#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "Umnummerierung.h"
#include "ProjektSperre.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/Ordnerliste.h"
#include "platform/Ui.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

namespace project {

namespace {


enum class Marke { Keine, ProjektStart, ProjektEnde, DachStart, DachEnde, BauteilStart, BauteilEnde, MontageStart, MontageEnde };

// Markers are whole lines, compared exactly.
Marke markeVon(const QString& z)
{
    if (!z.startsWith(QLatin1Char('\'')))
        return Marke::Keine;
    static const struct {
        const char* text;
        Marke marke;
    } tabelle[] = {
        {"'PROJEKT START", Marke::ProjektStart}, {"'START PROJEKT", Marke::ProjektStart},
        {"'PROJEKT ENDE", Marke::ProjektEnde},   {"'ENDE PROJEKT", Marke::ProjektEnde},
        {"'DACH START", Marke::DachStart},       {"'START DACH", Marke::DachStart},
        {"'DACH ENDE", Marke::DachEnde},         {"'ENDE DACH", Marke::DachEnde},
        {"'BAUTEIL START", Marke::BauteilStart}, {"'START BAUTEIL", Marke::BauteilStart},
        {"'BAUTEIL ENDE", Marke::BauteilEnde},   {"'ENDE BAUTEIL", Marke::BauteilEnde},
        {"'MONTAGE START", Marke::MontageStart}, {"'START MONTAGE", Marke::MontageStart},
        {"'MONTAGE ENDE", Marke::MontageEnde},   {"'ENDE MONTAGE", Marke::MontageEnde},
    };
    for (const auto& t : tabelle)
        if (z == QLatin1String(t.text))
            return t.marke;
    return Marke::Keine;
}

QString importZiffern(int64_t n) { return QString::number(n); }

// An import of this process is under way: its workshop is no leftover.
bool importImGange = false;

// The workshop of an import into the open project: ".dachimport.tegrion-" and six letters.
QString importWerkstattName() { return platform::schreibRestName(QStringLiteral("dachimport")); }

// The record an import that gives its export file the done name writes into each workshop
// before its first move: the export's path. From then on every file stood whole, so a start that
// finds the record finishes the import, moves and done name, instead of taking it back.
const QString kImportAkte = QStringLiteral(".exportdatei");

// The export's path from the record at pfad: only a plain file of the user's own counts.
bool liesImportAkte(const QString& pfad, QString& exportPfad)
{
    QByteArray bytes;
    if (!platform::eigenerEintrag(pfad) || !platform::liesDateiGeprueft(pfad, bytes))
        return false;
    exportPfad = QString::fromUtf8(bytes);
    return !exportPfad.isEmpty();
}

// Removes the import's record from the folder ordner; one that stays is named in the protocol.
// True where it is gone.
bool entferneImportAkte(const QString& ordner)
{
    const QString akte = ordner + QLatin1Char('\\') + kImportAkte;
    QString grund;
    if (platform::entferneDatei(akte, &grund))
        return true;
    schreibProt(QStringLiteral("F:dachImport:") + akte + QStringLiteral(" nicht entfernt: ") + grund);
    return false;
}

// The name an imported export file carries ("Bereits importierte Exportdateien"); the same
// path for one that carries it already.
QString importierterName(const QString& exportPfad) { return ersetzeEndung(exportPfad, QStringLiteral("_xp")); }

// Gives the export file of a settled import the name that says what became of it: the done name
// where the import came in, its own where nothing of it did. Nothing is replaced.
void benenneExportNachAkte(const QString& exportPfad, bool importiert)
{
    const QString fertig = importierterName(exportPfad);
    if (fertig == exportPfad)
        return;
    const QString von = importiert ? exportPfad : fertig;
    const QString nach = importiert ? fertig : exportPfad;
    if (!platform::eintragDa(von) || platform::eintragDa(nach))
        return;
    QString grund;
    if (platform::benenneUm(von, nach, false, &grund))
        schreibProt(QStringLiteral("dachImport: ") + von + QStringLiteral(" umbenannt in ") + nach);
    else
        schreibProt(QStringLiteral("F:dachImport:") + von + QStringLiteral(" nicht umbenannt in ") + nach +
                    QStringLiteral(": ") + grund);
}

// The lowest project number from 1 whose folder is not there at all. A project folder without
// its record still holds roofs (the project list names it): a new project must not land in it.
// vergeben: the numbers this import has given already.
int32_t freierProjektordner(const std::vector<int32_t>& vergeben)
{
    for (int32_t n = 1; n <= 9999; ++n)
        if (std::find(vergeben.begin(), vergeben.end(), n) == vergeben.end() &&
            !platform::eintragDa(projektOrdner(n)) && projektnummerBelegt(n) == -1)
            return n;
    return -1;
}

// One import: the targets, the file being collected and the workshops it is written into. No
// file is written where a roof or a project is: every target gets a fresh workshop folder beside
// it (hidden, named as a writer's temporary file, so no list takes it for a roof or a project),
// and only when the whole export file was read and every file written are the workshops moved
// in, each entry by one rename that refuses a name that is taken meanwhile. A failure before
// takes the workshops away, so the data folder is as it was. Each target file is written whole
// when its block closes.
class Import {
public:
    // exportPfad: the export file that gets its done name with the import (empty: none).
    explicit Import(const QString& exportPfad)
    {
        projekt_ = state().projekt.Projektnummer;
        dach_ = sucheneueDachnummer();
        if (!exportPfad.isEmpty() && importierterName(exportPfad) != exportPfad) {
            export_ = QFileInfo(platform::resolvePath(exportPfad)).absoluteFilePath();
            exportFertig_ = importierterName(export_);
        }
    }

    bool lauf(const QString& pfad)
    {
        if (!liesExport(pfad))
            return false;
        for (qsizetype i = 0; i < zeilen_.size() && fehler_.isEmpty(); ++i) {
            const QString& z = zeilen_[i];
            switch (markeVon(z)) {
            case Marke::ProjektStart:
                schliesse();
                if (zeigMsgBoxCode(QStringLiteral("Soll ein neues Projekt gemäß der Importdatei angelegt werden (oder ins laufende Projekt importiert werden) ?"),
                                   msgCode::YesNo | msgCode::Question, programmTitel()) == platform::Yes)
                    neuesProjekt();
                break;
            case Marke::MontageStart:
                schliesse();
                if (i + 1 < zeilen_.size())
                    oeffne(zielOrdner() + QLatin1Char('\\') + zahlTextS(fuehrendeZahl(zeilen_[++i])).trimmed() +
                           QStringLiteral(".mko"));
                break;
            case Marke::DachStart:
                schliesse();
                dachBlock_ = true;
                oeffne(zielDatei());
                break;
            case Marke::BauteilStart:
                schliesse();
                ++k_;
                oeffne(zielOrdner() + QStringLiteral("\\bau") + importZiffern(k_) + QStringLiteral(".bau"));
                break;
            case Marke::ProjektEnde:
            case Marke::MontageEnde:
            case Marke::DachEnde:
            case Marke::BauteilEnde:
                schliesse();
                break;
            case Marke::Keine:
                if (offen_) {
                    puffer_.line(z);
                } else if (!dachBlock_) {
                    // Lines before the roof block (the project lines when no new project is
                    // made) go to the roof file, which the roof block then writes afresh.
                    oeffne(zielDatei());
                    puffer_.line(z);
                } else {
                    schreibProt(QStringLiteral("F:dachImport:Zeile außerhalb eines Blocks übergangen: ") + z);
                }
                break;
            }
        }
        schliesse();
        if (fehler_.isEmpty())
            ziehEin();
        if (!fehler_.isEmpty()) {
            zuruecknehmen();
            return false;
        }
        return true;
    }

    // After a successful run: open the new project, or show the new roof of the open one.
    void zeigErgebnis()
    {
        State& s = state();
        if (!neueProjekte_.empty()) {
            for (const int32_t p : neueProjekte_)
                s.Combo1.append(vierStellig(p) + QStringLiteral(" importiert"));
            dienste().projektListeGeaendert();
            waehleProjekt(static_cast<int32_t>(s.Combo1.size()) - 1);
            return;
        }
        fuelleDachListe();
        SucheundLadeDach(dach_);
    }

    QString fehler() const { return fehler_; }

private:
    // Where a target's files are written until they move in: basis is the folder they belong
    // under (the open project's, or the new project's that is not there yet), werkstatt the
    // fresh folder that stands in for it. With ganz the workshop moves in as the new project's
    // folder, and this process holds its lock (sperre) until then, so that no start elsewhere
    // takes it for the leftover of a killed import; else each entry made in it moves into basis.
    struct Werkstatt {
        QString basis;
        QString werkstatt;
        bool ganz = false;
        bool angelegt = false;
        std::vector<QString> eintraege;
        int32_t sperre = 0;
    };
    // A move done, to be undone where a later one fails.
    struct Umzug {
        QString von;
        QString nach;
    };

    QString zielOrdner() const { return projektOrdner(projekt_) + QStringLiteral("\\dach") + importZiffern(dach_); }
    QString zielDatei() const { return zielOrdner() + QStringLiteral(".dac"); }

    bool scheitern(const QString& grund)
    {
        if (fehler_.isEmpty())
            fehler_ = grund;
        return false;
    }

    // The export file's lines, and who may read them: every file made from them lets nobody read
    // them whom the export file did not let.
    bool liesExport(const QString& pfad)
    {
        platform::Mitnahme datei;
        QString grund;
        if (!platform::liesMitnahme(pfad, datei, &grund))
            return scheitern(pfad + QStringLiteral(": ") + grund);
        zeilen_ = platform::splitDataLines(datei.bytes);
        grenze_ = datei.grenze;
        return true;
    }

    void neuesProjekt()
    {
        const int32_t p = freierProjektordner(neueProjekte_);
        if (p < 1) {
            scheitern(QStringLiteral("Es gibt keine freie Projektnummer."));
            return;
        }
        state().ProjektEingabe.Projektnummer = p;
        projekt_ = p;
        dach_ = 1;
        neueProjekte_.push_back(p);
        // The new project's folder comes into being as a whole, with the workshop.
        const QString ordner = projektOrdner(p);
        const qsizetype schnitt = ordner.lastIndexOf(QLatin1Char('\\'));
        werkstaetten_.push_back({ordner, ordner.left(schnitt + 1) + platform::schreibRestName(ordner.mid(schnitt + 1)), true, false, {}});
        oeffne(projektDateiPfad(p));
    }

    // The workshop of the target path ziel, made where it is not there yet; nullptr with the
    // failure recorded. Files of the open project get one beside its roofs.
    Werkstatt* werkstattFuer(const QString& ziel)
    {
        Werkstatt* w = nullptr;
        for (Werkstatt& x : werkstaetten_)
            if (ziel.startsWith(x.basis + QLatin1Char('\\')))
                w = &x;
        if (!w) {
            const QString basis = projektOrdner(projekt_);
            if (!platform::dirExists(basis)) {
                scheitern(basis + QStringLiteral(": Der Projektordner fehlt."));
                return nullptr;
            }
            werkstaetten_.push_back({basis, basis + QLatin1Char('\\') + importWerkstattName(), false, false, {}});
            w = &werkstaetten_.back();
        }
        if (!w->angelegt) {
            QString grund;
            if (platform::eintragDa(w->werkstatt) || !platform::legeOrdnerAn(w->werkstatt, false, &grund)) {
                scheitern(w->werkstatt + QStringLiteral(": Ordner konnte nicht angelegt werden. ") + grund);
                return nullptr;
            }
            w->angelegt = true;
            if (w->ganz) {
                w->sperre = sperreProjektDatei(w->werkstatt + QStringLiteral("\\projekt.pro"), &grund);
                if (w->sperre == 0) {
                    scheitern(w->werkstatt + QStringLiteral(": Sperre nicht gesetzt. ") + grund);
                    return nullptr;
                }
            }
        }
        return w;
    }

    void oeffne(const QString& ziel)
    {
        schliesse();
        if (!fehler_.isEmpty())
            return;
        if (projekt_ < 1) {
            scheitern(QStringLiteral("Es ist kein Projekt geöffnet."));
            return;
        }
        ziel_ = ziel;
        puffer_ = platform::TextFileWriter();
        offen_ = true;
    }

    // Writes the collected file into its workshop; a file inside the roof folder makes that
    // folder there first.
    void schliesse()
    {
        if (!offen_)
            return;
        offen_ = false;
        if (!fehler_.isEmpty())
            return;
        Werkstatt* w = werkstattFuer(ziel_);
        if (!w)
            return;
        const auto inWerkstatt = [w](const QString& pfad) { return w->werkstatt + pfad.mid(w->basis.size()); };
        const auto merke = [w](const QString& pfad) {
            const QString eintrag = pfad.mid(w->basis.size() + 1).section(QLatin1Char('\\'), 0, 0);
            if (std::find(w->eintraege.begin(), w->eintraege.end(), eintrag) == w->eintraege.end())
                w->eintraege.push_back(eintrag);
        };
        if (ziel_.startsWith(zielOrdner() + QLatin1Char('\\'))) {
            QString grund;
            if (!platform::legeOrdnerAn(inWerkstatt(zielOrdner()), false, &grund)) {
                scheitern(zielOrdner() + QStringLiteral(": Ordner konnte nicht angelegt werden. ") + grund);
                return;
            }
            merke(zielOrdner());
        }
        if (!puffer_.save(inWerkstatt(ziel_), grenze_)) {
            scheitern(ziel_ + QStringLiteral(": ") + puffer_.errorString());
            return;
        }
        merke(ziel_);
    }

    // Moves the workshops in: a new project's as its folder, the open project's entries one by
    // one, each roof folder before its roof file, so that a roof is listed only once it is
    // whole. Nothing that stands at a target name is replaced. A move that fails takes back the
    // ones before. With an export to mark, each workshop first gets the record of it and the
    // export its done name, so that whatever step a kill cuts off, the start finishes both.
    void ziehEin()
    {
        if (const QString gehalten = neueProjekte_.empty() ? dachnummerGehalten(projekt_, dach_) : QString(); !gehalten.isEmpty())
            return static_cast<void>(scheitern(gehalten));
        if (!export_.isEmpty()) {
            for (const Werkstatt& w : werkstaetten_) {
                QString grund;
                if (w.angelegt &&
                    !platform::legeDateiAn(w.werkstatt + QLatin1Char('\\') + kImportAkte, export_.toUtf8(), &grund)) {
                    scheitern(w.werkstatt + QLatin1Char('\\') + kImportAkte + QStringLiteral(": ") + grund);
                    return;
                }
            }
            QString grund;
            if (platform::benenneUm(export_, exportFertig_, false, &grund))
                umzuege_.push_back({export_, exportFertig_});
            else
                schreibProt(QStringLiteral("F:dachimportieren:") + export_ + QStringLiteral(" nicht umbenannt in ") +
                            exportFertig_ + QStringLiteral(": ") + grund);
        }
        for (Werkstatt& w : werkstaetten_) {
            if (!w.angelegt)
                continue;
            std::vector<Umzug> schritte;
            if (w.ganz) {
                schritte.push_back({w.werkstatt, w.basis});
            } else {
                std::stable_sort(w.eintraege.begin(), w.eintraege.end(), [](const QString& a, const QString& b) {
                    return !a.contains(QLatin1Char('.')) && b.contains(QLatin1Char('.'));
                });
                for (const QString& e : w.eintraege)
                    schritte.push_back({w.werkstatt + QLatin1Char('\\') + e, w.basis + QLatin1Char('\\') + e});
            }
            for (const Umzug& u : schritte) {
                QString grund;
                if (!platform::benenneUm(u.von, u.nach, false, &grund)) {
                    scheitern(u.nach + QStringLiteral(": ") + grund);
                    return;
                }
                umzuege_.push_back(u);
            }
        }
        for (Werkstatt& w : werkstaetten_) {
            if (!w.angelegt)
                continue;
            if (!export_.isEmpty())
                entferneImportAkte(w.ganz ? w.basis : w.werkstatt);
            if (!w.ganz)
                entferneWerkstatt(w.werkstatt, true);
            // The lock's file moved in with the folder; it goes from the folder held.
            gebeSperreFrei(std::exchange(w.sperre, 0));
        }
    }

    void entferneWerkstatt(const QString& ordner, bool leer)
    {
        QString grund;
        if (!(leer ? platform::entferneOrdner(ordner, &grund) : platform::entferneBaum(ordner, &grund)))
            schreibProt(QStringLiteral("F:dachImport:") + ordner + QStringLiteral(" nicht entfernt: ") + grund);
    }

    // Takes back what this import did: the moves undone, the workshops removed.
    void zuruecknehmen()
    {
        for (auto it = umzuege_.rbegin(); it != umzuege_.rend(); ++it) {
            QString grund;
            if (!platform::benenneUm(it->nach, it->von, false, &grund))
                schreibProt(QStringLiteral("F:dachImport:") + it->nach + QStringLiteral(" nicht zurückgenommen: ") + grund);
        }
        umzuege_.clear();
        for (Werkstatt& w : werkstaetten_) {
            if (w.angelegt)
                entferneWerkstatt(w.werkstatt, false);
            gebeSperreFrei(std::exchange(w.sperre, 0));
        }
    }

    int32_t projekt_ = 0;
    int32_t dach_ = 0;
    int32_t k_ = 0;
    bool dachBlock_ = false;
    bool offen_ = false;
    QStringList zeilen_;
    platform::Lesegrenze grenze_;
    QString ziel_;
    platform::TextFileWriter puffer_;
    std::vector<int32_t> neueProjekte_;
    std::vector<Werkstatt> werkstaetten_;
    std::vector<Umzug> umzuege_;
    QString export_;
    QString exportFertig_;
    QString fehler_;
};

// Whether a killed import's workshop is the user's own: only his own is finished or taken back;
// another user's stays untouched, named once per run in the protocol.
bool eigeneWerkstatt(const QString& werkstatt, QSet<QString>& schonGesagt)
{
    if (platform::eigenerEintrag(werkstatt))
        return true;
    if (!schonGesagt.contains(werkstatt))
        schreibProt(QStringLiteral("F:dachImport:") + werkstatt +
                    QStringLiteral(" gehört einem anderen Benutzer und bleibt unberührt."));
    schonGesagt.insert(werkstatt);
    return false;
}

// Removes a killed import's workshop with everything in it. Where it stays, the protocol names it
// with the reason and the planner is told once per run (bleibt set). True where it is gone.
bool entferneWerkstatt(const QString& werkstatt, QSet<QString>& schonGesagt, QStringList& gesagt, bool* bleibt)
{
    QString grund;
    if (platform::entferneBaum(werkstatt, &grund)) {
        schreibProt(QStringLiteral("dachImport: Reste eines abgebrochenen Imports entfernt: ") + werkstatt);
        return true;
    }
    schreibProt(QStringLiteral("F:dachImport:") + werkstatt + QStringLiteral(" nicht entfernt: ") + grund);
    if (!schonGesagt.contains(werkstatt)) {
        gesagt << QStringLiteral("Die Reste eines abgebrochenen Imports in ") + platform::toSlashes(werkstatt) +
                      QStringLiteral(" ließen sich nicht entfernen: ") + grund;
        if (bleibt)
            *bleibt = true;
    }
    schonGesagt.insert(werkstatt);
    return false;
}

} // namespace

bool dachImport(const QString& pfad, QString* fehler, bool alsImportiertBenennen)
{
    // The imported roof takes the desk at the end: the roof there is saved first, or dropped on
    // the planner's word, before anything is written. Until the import is in, it keeps the desk
    // and its number (the import takes another); dropped, it is let go only then, so that the
    // switch to the imported roof does not save it after all, over the import.
    if (!dachDarfGehen()) {
        const QString grund = QStringLiteral("Das geänderte Dach wurde nicht gespeichert; nichts wurde importiert.");
        schreibProt(QStringLiteral("F:dachImport:") + pfad + QStringLiteral(": ") + grund);
        if (fehler)
            *fehler = grund;
        return false;
    }
    const bool verworfen = dienste().dachGeaendert();
    Import imp(alsImportiertBenennen ? pfad : QString());
    importImGange = true;
    const bool gelungen = imp.lauf(pfad);
    importImGange = false;
    if (!gelungen) {
        schreibProt(QStringLiteral("F:dachImport:") + imp.fehler());
        zeigMsgBoxCode(QStringLiteral("Import fehlgeschlagen") + CrLf + imp.fehler(), msgCode::OkOnly | msgCode::Exclamation,
                       programmTitel());
        if (fehler)
            *fehler = imp.fehler();
        return false;
    }
    if (verworfen)
        dachLoslassen();
    imp.zeigErgebnis();
    return true;
}

QStringList raeumeAbgebrochenenImportAuf(int32_t p, bool* bleibt)
{
    QStringList gesagt;
    if (bleibt)
        *bleibt = false;
    // Only in the project this process holds: another workstation's import may be under way in
    // a project it holds, and its workshop is then no leftover.
    if (p < 1 || importImGange || eigeneSperre(projektDateiPfad(p)) == 0)
        return gesagt;
    const QString ordner = projektOrdner(p);
    const QString echt = platform::resolvePath(ordner);
    QString muster = importWerkstattName();
    muster = muster.left(muster.lastIndexOf(QLatin1Char('-')) + 1) + QLatin1Char('*');
    static const QRegularExpression dachDatei(QStringLiteral("^dach([0-9]+)\\.dac$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dachEintrag(QStringLiteral("^dach([0-9]+)(\\.dac)?$"),
                                                QRegularExpression::CaseInsensitiveOption);
    // A workshop that cannot be taken away is told once a run, not at every fill of the list.
    static QSet<QString> schonGesagt;
    // The names of a folder, listed from its held folder.
    const auto namenIn = [](const QString& pfad, bool nurOrdner) {
        std::vector<platform::Ordnereintrag> liste;
        platform::listeOrdner(pfad, liste);
        QStringList namen;
        for (const platform::Ordnereintrag& e : liste)
            if (!nurOrdner || (e.ordner && !e.verweis))
                namen << e.name;
        return namen;
    };
    // A new project killed after it moved in keeps its import's record: the export gets its done
    // name, the record goes.
    if (QString exportPfad; liesImportAkte(ordner + QLatin1Char('\\') + kImportAkte, exportPfad)) {
        benenneExportNachAkte(exportPfad, true);
        if (entferneImportAkte(ordner))
            schreibProt(QStringLiteral("dachImport: Vermerk eines abgeschlossenen Imports entfernt: ") + ordner);
    }
    QStringList werkstaetten;
    for (const QString& name : namenIn(echt, true))
        if (platform::wildcardMatch(muster, name))
            werkstaetten << name;
    for (const QString& name : werkstaetten) {
        if (!platform::istSchreibRest(name))
            continue;
        const QString werkstatt = ordner + QLatin1Char('\\') + name;
        if (!eigeneWerkstatt(werkstatt, schonGesagt))
            continue;
        QStringList darin = namenIn(echt + QLatin1Char('/') + name, false);
        // The moves began only once every file was written whole, each roof folder before its
        // roof file: a roof folder in place without its file, whose file still waits here, is
        // finished by that file. With the record of its export the files were whole before any
        // move, so a roof folder still waiting here moves in first. Anything else never moved in
        // and is taken back.
        QString exportPfad;
        const bool mitAkte = darin.contains(kImportAkte) && liesImportAkte(werkstatt + QLatin1Char('\\') + kImportAkte, exportPfad);
        QStringList abgeschlossen;
        if (mitAkte) {
            static const QRegularExpression dachOrdnerName(QStringLiteral("^dach([0-9]+)$"),
                                                           QRegularExpression::CaseInsensitiveOption);
            for (const QString& e : darin) {
                const QRegularExpressionMatch m = dachOrdnerName.match(e);
                if (!m.hasMatch() || platform::eintragDa(ordner + QLatin1Char('\\') + e))
                    continue;
                QString grund;
                if (platform::benenneUm(werkstatt + QLatin1Char('\\') + e, ordner + QLatin1Char('\\') + e, false, &grund))
                    schreibProt(QStringLiteral("dachImport: abgebrochener Import fortgesetzt: ") + ordner +
                                QLatin1Char('\\') + e);
                else
                    schreibProt(QStringLiteral("F:dachImport:") + ordner + QLatin1Char('\\') + e + QStringLiteral(": ") + grund);
            }
            darin = namenIn(echt + QLatin1Char('/') + name, false);
        }
        for (const QString& e : darin) {
            const QRegularExpressionMatch m = dachDatei.match(e);
            if (!m.hasMatch())
                continue;
            const QString nr = m.captured(1);
            const QString dachOrdnerPfad = ordner + QStringLiteral("\\dach") + nr;
            if (darin.contains(QStringLiteral("dach") + nr, Qt::CaseInsensitive) || !platform::dirExists(dachOrdnerPfad) ||
                !platform::eigenerEintrag(dachOrdnerPfad) || platform::eintragDa(ordner + QLatin1Char('\\') + e))
                continue;
            QString grund;
            if (platform::benenneUm(werkstatt + QLatin1Char('\\') + e, ordner + QLatin1Char('\\') + e, false, &grund)) {
                abgeschlossen << QStringLiteral("Dach ") + nr + QStringLiteral(": Der Import wurde abgeschlossen.");
                schreibProt(QStringLiteral("dachImport: abgebrochener Import abgeschlossen: ") + ordner +
                            QLatin1Char('\\') + e);
            } else {
                schreibProt(QStringLiteral("F:dachImport:") + ordner + QLatin1Char('\\') + e + QStringLiteral(": ") + grund);
            }
        }
        QStringList zurueck;
        for (const QString& e : namenIn(echt + QLatin1Char('/') + name, false)) {
            if (mitAkte && e == kImportAkte)
                continue;
            const QRegularExpressionMatch m = dachEintrag.match(e);
            const QString nr = m.hasMatch() ? m.captured(1) : QString();
            if (!zurueck.contains(nr))
                zurueck << nr;
        }
        // The export is named for what came of it: imported where nothing was taken back.
        if (mitAkte)
            benenneExportNachAkte(exportPfad, zurueck.isEmpty());
        gesagt << abgeschlossen;
        if (!entferneWerkstatt(werkstatt, schonGesagt, gesagt, bleibt))
            continue;
        for (const QString& nr : zurueck)
            gesagt << (nr.isEmpty() ? QStringLiteral("Die Reste eines abgebrochenen Imports wurden entfernt.")
                                    : QStringLiteral("Dach ") + nr +
                                          QStringLiteral(": Der Import wurde zurückgenommen; nichts davon wurde übernommen."));
    }
    return gesagt;
}

QStringList raeumeAbgebrochenenProjektImportAuf(bool* bleibt)
{
    QStringList gesagt;
    if (bleibt)
        *bleibt = false;
    if (importImGange)
        return gesagt;
    const QString projekte = core::einstellungen().NetzWerkPfad + QStringLiteral("projekte");
    static const QRegularExpression werkstattName(QStringLiteral("^\\.pro([0-9]+)\\.tegrion-"),
                                                  QRegularExpression::CaseInsensitiveOption);
    static QSet<QString> schonGesagt;
    std::vector<platform::Ordnereintrag> liste;
    platform::listeOrdner(platform::resolvePath(projekte), liste);
    for (const platform::Ordnereintrag& e : liste) {
        const QRegularExpressionMatch m = werkstattName.match(e.name);
        if (!e.ordner || e.verweis || !m.hasMatch() || !platform::istSchreibRest(e.name))
            continue;
        const QString werkstatt = projekte + QLatin1Char('\\') + e.name;
        if (!eigeneWerkstatt(werkstatt, schonGesagt))
            continue;
        // The import that makes it holds its lock: one under way elsewhere is left alone.
        const int32_t sperre = sperreProjektDatei(werkstatt + QStringLiteral("\\projekt.pro"));
        if (sperre == 0)
            continue;
        // With the record of its export every file stood whole: the project moves in, under its
        // number or, where that has been given meanwhile, the lowest free one. Without it, or
        // where it cannot move, it is taken back.
        QString exportPfad;
        const bool mitAkte = liesImportAkte(werkstatt + QLatin1Char('\\') + kImportAkte, exportPfad);
        int32_t nr = m.captured(1).toInt();
        if (nr < 1 || platform::eintragDa(projektOrdner(nr)) || projektnummerBelegt(nr) != -1)
            nr = freierProjektordner({});
        QString grund;
        if (mitAkte && nr >= 1 && platform::benenneUm(werkstatt, projektOrdner(nr), false, &grund)) {
            benenneExportNachAkte(exportPfad, true);
            entferneImportAkte(projektOrdner(nr));
            gebeSperreFrei(sperre);
            schreibProt(QStringLiteral("dachImport: abgebrochener Import abgeschlossen: ") + projektOrdner(nr));
            gesagt << QStringLiteral("Projekt ") + QString::number(nr) + QStringLiteral(": Der Import wurde abgeschlossen.");
            continue;
        }
        if (mitAkte) {
            schreibProt(QStringLiteral("F:dachImport:") + werkstatt + QStringLiteral(": ") +
                        (nr < 1 ? QStringLiteral("Es gibt keine freie Projektnummer.") : grund));
            benenneExportNachAkte(exportPfad, false);
        }
        // Removed while the lock still holds, its file with the rest.
        const bool weg = entferneWerkstatt(werkstatt, schonGesagt, gesagt, bleibt);
        gebeSperreFrei(sperre);
        if (!weg)
            continue;
        gesagt << QStringLiteral("Projekt ") + m.captured(1) +
                      QStringLiteral(": Der Import wurde zurückgenommen; nichts davon wurde übernommen.");
    }
    return gesagt;
}

void m_dach_dachimportierenClick()
{
    const QStringList dateien = dachVerwaltungDienste().dateiDialog(
        QStringLiteral("Dach Import"), QDir::currentPath(),
        QStringLiteral("Exportdateien|*.exp|Bereits importierte Exportdateien|*._xp"));
    for (const QString& datei : dateien) {
        // Imported files are listed under "Bereits importierte Exportdateien": the import gives
        // the name with its own steps.
        dachImport(datei, nullptr, true);
        if (dateien.size() > 1)
            machDoEvents();
    }
}

} // namespace project
