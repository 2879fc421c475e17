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
#include "platform/Eigenakte.h"
#include "platform/Eigenbestand.h"
#include "platform/Ordnerliste.h"
#include "platform/Systemfehler.h"
#include "platform/Ui.h"
#include "platform/TextFile.h"
#include "platform/Werkstatt.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

// The register's purposes (platform/Eigenbestand.h) for an import's workshop: one in a project's
// folder, and a new project's hidden folder in the projects folder (which becomes the project).
const QString kArtDachImport = QStringLiteral("dachimport");
const QString kArtProjektImport = QStringLiteral("projektimport");

// What the register keeps of an import's workshop besides its identity, for a start that finds it
// after a kill: where it was made, the export file the import gives its done name (its path and
// its identity, both taken when the import began) and the identity of the record once it is
// written. A start obeys nothing else: the record's bytes steer no rename.
struct ImportVermerk {
    QString ordner;     // the folder the workshop was made in
    QByteArray name;    // its name there
    QString exportPfad; // empty: no export file gets a name
    platform::Kennung exportKennung;
    platform::Kennung akte;

    QByteArray alsDaten() const
    {
        return "ordner\t" + QFile::encodeName(ordner).toHex() + "\nname\t" + name.toHex() + "\nexport\t" +
               exportPfad.toUtf8().toHex() + "\nexportkennung\t" + exportKennung.alsText() + "\nakte\t" +
               akte.alsText() + '\n';
    }
    static ImportVermerk aus(const QByteArray& daten)
    {
        ImportVermerk v;
        for (const QByteArray& zeile : daten.split('\n')) {
            const qsizetype tab = zeile.indexOf('\t');
            if (tab < 0)
                continue;
            const QByteArray schluessel = zeile.left(tab);
            const QByteArray wert = zeile.mid(tab + 1);
            if (schluessel == "ordner")
                v.ordner = QFile::decodeName(QByteArray::fromHex(wert));
            else if (schluessel == "name")
                v.name = QByteArray::fromHex(wert);
            else if (schluessel == "export")
                v.exportPfad = QString::fromUtf8(QByteArray::fromHex(wert));
            else if (schluessel == "exportkennung")
                v.exportKennung = platform::Kennung::ausText(wert);
            else if (schluessel == "akte")
                v.akte = platform::Kennung::ausText(wert);
        }
        return v;
    }
};

// The record an import that gives its export file the done name writes into each workshop
// before its first move (the export's path, for whoever looks): from then on every file stood
// whole, so a start that finds the record finishes the import, moves and done name, instead of
// taking it back. Only the file the import made counts (its identity is in the register), made
// 0600 in the workshop nobody else may write.
const QString kImportAkte = QStringLiteral(".exportdatei");
const QByteArray kImportAkteName = QByteArrayLiteral(".exportdatei");

// Whether the folder held (a workshop, or the project folder a new project's workshop became)
// holds the record of the import v: the very file made then, judged and read through one
// descriptor, naming the export the register names.
bool hatImportAkte(const platform::GehaltenerOrdner& ordner, const ImportVermerk& v)
{
    if (v.exportPfad.isEmpty())
        return false;
    const platform::EigeneAkte akte = platform::liesEigeneDatei(ordner, kImportAkteName, v.akte);
    return akte.eigen && akte.bytes == v.exportPfad.toUtf8();
}

// Removes the record of the import v from the folder held; one that stays is named in the
// protocol. True where the record made then is gone (also where it never was: anything else at
// the name is not the program's and stays).
bool entferneImportAkte(const platform::GehaltenerOrdner& ordner, const ImportVermerk& v)
{
    QString grund;
    if (platform::entferneEigeneDatei(ordner, kImportAkteName, v.akte, &grund))
        return true;
    schreibProt(QStringLiteral("F:dachImport:Vermerk nicht entfernt: ") + grund);
    return false;
}

void vergissImport(const QString& art, const platform::Kennung& k)
{
    QString grund;
    if (!platform::vergissEigenes(art, k, &grund))
        schreibProt(QStringLiteral("F:dachImport:") + grund);
}

// The name an imported export file carries ("Bereits importierte Exportdateien"); the same
// path for one that carries it already.
QString importierterName(const QString& exportPfad) { return ersetzeEndung(exportPfad, QStringLiteral("_xp")); }

// Gives the export file of a settled import the name that says what became of it: the done name
// where the import came in, its own where nothing of it did. Only the file the import was made for
// is renamed: the one whose identity the register kept, looked at in its held folder just before;
// whatever else wears either name stays. Nothing is replaced.
void benenneExportNachAkte(const ImportVermerk& v, bool importiert)
{
    if (v.exportPfad.isEmpty() || !v.exportKennung.gueltig())
        return;
    platform::Ordnerhalt ort;
    QByteArray name;
    if (const int e = platform::halteOrtVon(v.exportPfad, ort, name)) {
        schreibProt(QStringLiteral("F:dachImport:") + v.exportPfad + QStringLiteral(": ") + platform::systemFehlerText(e));
        return;
    }
    const QByteArray fertig = QFile::encodeName(importierterName(QFile::decodeName(name)));
    if (fertig == name)
        return;
    const QByteArray von = importiert ? name : fertig;
    const QByteArray nach = importiert ? fertig : name;
    if (platform::kennungVon(*ort, von) != v.exportKennung) {
        if (platform::kennungVon(*ort, nach) != v.exportKennung)
            schreibProt(QStringLiteral("F:dachImport:") + ort->datei(von) +
                        QStringLiteral(" ist nicht die Exportdatei des Imports und behält ihren Namen."));
        return;
    }
    QString grund;
    if (platform::benenneEigenesUm(*ort, von, *ort, nach, v.exportKennung, ort->datei(nach), &grund))
        schreibProt(QStringLiteral("dachImport: ") + ort->datei(von) + QStringLiteral(" umbenannt in ") + ort->datei(nach));
    else
        schreibProt(QStringLiteral("F:dachImport:") + ort->datei(von) + QStringLiteral(" nicht umbenannt in ") +
                    ort->datei(nach) + QStringLiteral(": ") + grund);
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

// The name of a project's folder in the projects folder ("pro7").
QByteArray projektOrdnerName(int32_t n)
{
    return QFile::encodeName(QFileInfo(platform::resolvePath(projektOrdner(n))).fileName());
}

// One import: the targets, the file being collected and the workshops it is written into. No
// file is written where a roof or a project is: every target gets a fresh workshop folder beside
// it (hidden, named as a writer's temporary file, so no list takes it for a roof or a project),
// and only when the whole export file was read and every file written are the workshops moved
// in, each entry by one rename from the held workshop that refuses a name that is taken
// meanwhile. A workshop is made 0700, held from then on and recorded in the register by its
// identity before anything is written into it. A failure before takes back what the import made,
// from the held workshops, so the data folder is as it was. Each target file is written whole
// when its block closes.
class Import {
public:
    // exportPfad: the export file that gets the done name with the import (empty: none).
    explicit Import(const QString& exportPfad)
    {
        projekt_ = state().projekt.Projektnummer;
        dach_ = sucheneueDachnummer();
        if (!exportPfad.isEmpty() && importierterName(exportPfad) != exportPfad) {
            // The file that gets the done name is the one that stands there now: its identity,
            // taken here, is what the rename and every later start look for.
            QByteArray name;
            if (platform::halteOrtVon(platform::resolvePath(exportPfad), exportOrt_, name) == 0) {
                exportKennung_ = platform::kennungVon(*exportOrt_, name);
                exportName_ = name;
                exportFertigName_ = QFile::encodeName(importierterName(QFile::decodeName(name)));
                if (exportKennung_.gueltig() && exportFertigName_ != name)
                    export_ = exportOrt_->datei(name);
            }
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
    // fresh folder that stands in for it (both as the data files spell them, for the messages),
    // halt that folder held since it was made. With ganz the workshop moves in as the new
    // project's folder, and this process holds its lock (sperre) until then, so that no start
    // elsewhere takes it for the leftover of a killed import; else each entry made in it moves
    // into basis. gemacht: every file and folder the import made in it, by its path there.
    struct Werkstatt {
        QString basis;
        QString werkstatt;
        bool ganz = false;
        bool angelegt = false;
        std::vector<QString> eintraege;
        int32_t sperre = 0;
        platform::GehaltenerEintrag halt;   // the workshop, its folder held
        QSet<QString> gemacht;
        ImportVermerk vermerk;
        const QString& art() const { return ganz ? kArtProjektImport : kArtDachImport; }
    };
    // A rename done (the entry k from one held folder to another), to be undone where a later
    // step fails; the paths name them in the messages.
    struct Umzug {
        platform::Ordnerhalt von;
        QByteArray vonName;
        platform::Ordnerhalt nach;
        QByteArray nachName;
        platform::Kennung kennung;
        QString vonPfad;
        QString nachPfad;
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
        Werkstatt w;
        w.basis = ordner;
        w.werkstatt = ordner.left(schnitt + 1) + platform::schreibRestName(ordner.mid(schnitt + 1));
        w.ganz = true;
        werkstaetten_.push_back(std::move(w));
        oeffne(projektDateiPfad(p));
    }

    // Makes the workshop w, 0700, and records it in the register before anything is written into
    // it: a step whose recovery could not know it does not begin.
    bool legeAn(Werkstatt& w)
    {
        platform::Ordnerhalt eltern;
        QByteArray name;
        QString grund;
        if (const int e = platform::halteOrtVon(platform::resolvePath(w.werkstatt), eltern, name))
            grund = platform::systemFehlerText(e);
        else if (!platform::legeWerkstattAn(eltern, name, eltern->datei(name), w.halt, &grund))
            grund = grund.isEmpty() ? platform::systemFehlerText(EIO) : grund;
        if (!w.halt.ordner)
            return scheitern(w.werkstatt + QStringLiteral(": Ordner konnte nicht angelegt werden. ") + grund);
        w.vermerk.ordner = eltern->pfad();
        w.vermerk.name = name;
        w.vermerk.exportPfad = export_;
        w.vermerk.exportKennung = exportKennung_;
        if (!platform::merkeEigenes(w.art(), w.halt.kennung, w.vermerk.alsDaten(), &grund)) {
            platform::entferneWerkstatt(w.halt);
            w.halt = platform::GehaltenerEintrag{};
            return scheitern(w.werkstatt + QStringLiteral(": ") + grund);
        }
        w.angelegt = true;
        if (w.ganz) {
            w.sperre = sperreProjektDatei(w.werkstatt + QStringLiteral("\\projekt.pro"), &grund);
            if (w.sperre == 0)
                return scheitern(w.werkstatt + QStringLiteral(": Sperre nicht gesetzt. ") + grund);
        }
        return true;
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
            Werkstatt neu;
            neu.basis = basis;
            neu.werkstatt = basis + QLatin1Char('\\') + importWerkstattName();
            werkstaetten_.push_back(std::move(neu));
            w = &werkstaetten_.back();
        }
        if (!w->angelegt && !legeAn(*w))
            return nullptr;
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
            const QString relativ = pfad.mid(w->basis.size() + 1);
            w->gemacht.insert(QString(relativ).replace(QLatin1Char('\\'), QLatin1Char('/')));
            const QString eintrag = relativ.section(QLatin1Char('\\'), 0, 0);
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

    // Moves the workshops in: a new project's as its folder (given the rights a new folder there
    // gets first), the open project's entries one by one, each roof folder before its roof file,
    // so that a roof is listed only once it is whole. Every move goes from the held folders and
    // takes only the entry the import made; nothing that stands at a target name is replaced. A
    // move that fails takes back the ones before. With an export to mark, each workshop first
    // gets the record of it (its identity into the register) and the export its done name, so
    // that whatever step a kill cuts off, the start finishes both.
    void ziehEin()
    {
        if (const QString gehalten = neueProjekte_.empty() ? dachnummerGehalten(projekt_, dach_) : QString(); !gehalten.isEmpty())
            return static_cast<void>(scheitern(gehalten));
        if (!export_.isEmpty()) {
            for (Werkstatt& w : werkstaetten_) {
                if (!w.angelegt)
                    continue;
                const QString akte = w.werkstatt + QLatin1Char('\\') + kImportAkte;
                QString grund;
                if (!platform::legeEigeneDateiAn(*w.halt.ordner, kImportAkteName, export_.toUtf8(), &w.vermerk.akte, &grund)) {
                    scheitern(grund);
                    return;
                }
                w.gemacht.insert(kImportAkte);
                if (!platform::merkeEigenes(w.art(), w.halt.kennung, w.vermerk.alsDaten(), &grund)) {
                    scheitern(akte + QStringLiteral(": ") + grund);
                    return;
                }
            }
            QString grund;
            const QString fertig = exportOrt_->datei(exportFertigName_);
            if (platform::benenneEigenesUm(*exportOrt_, exportName_, *exportOrt_, exportFertigName_, exportKennung_, fertig,
                                           &grund))
                umzuege_.push_back({exportOrt_, exportName_, exportOrt_, exportFertigName_, exportKennung_, export_, fertig});
            else
                schreibProt(QStringLiteral("F:dachimportieren:") + export_ + QStringLiteral(" nicht umbenannt in ") + fertig +
                            QStringLiteral(": ") + grund);
        }
        for (Werkstatt& w : werkstaetten_) {
            if (!w.angelegt)
                continue;
            std::vector<Umzug> schritte;
            if (w.ganz) {
                if (const int e = platform::gibWerkstattOrdnerrechte(w.halt)) {
                    scheitern(w.basis + QStringLiteral(": Die Rechte des Projektordners ließen sich nicht setzen: ") +
                              platform::systemFehlerText(e));
                    return;
                }
                schritte.push_back({w.halt.ort, w.halt.name, w.halt.ort, projektOrdnerName(projekt_), w.halt.kennung,
                                    w.werkstatt, w.basis});
            } else {
                std::stable_sort(w.eintraege.begin(), w.eintraege.end(), [](const QString& a, const QString& b) {
                    return !a.contains(QLatin1Char('.')) && b.contains(QLatin1Char('.'));
                });
                for (const QString& e : w.eintraege) {
                    const QByteArray n = QFile::encodeName(e);
                    schritte.push_back({w.halt.ordner, n, w.halt.ort, n, platform::kennungVon(*w.halt.ordner, n),
                                        w.werkstatt + QLatin1Char('\\') + e, w.basis + QLatin1Char('\\') + e});
                }
            }
            for (const Umzug& u : schritte) {
                QString grund;
                if (!platform::benenneEigenesUm(*u.von, u.vonName, *u.nach, u.nachName, u.kennung, u.nach->datei(u.nachName),
                                                &grund)) {
                    scheitern(u.nachPfad + QStringLiteral(": ") + grund);
                    return;
                }
                umzuege_.push_back(u);
            }
        }
        for (Werkstatt& w : werkstaetten_) {
            if (!w.angelegt)
                continue;
            bool fertig = export_.isEmpty() || entferneImportAkte(*w.halt.ordner, w.vermerk);
            if (fertig && !w.ganz) {
                QString grund;
                fertig = platform::entferneWerkstatt(w.halt, &grund);
                if (!fertig)
                    schreibProt(QStringLiteral("F:dachImport:") + w.werkstatt + QStringLiteral(" nicht entfernt: ") + grund);
            }
            // The lock's file moved in with the folder; it goes from the folder held.
            gebeSperreFrei(std::exchange(w.sperre, 0));
            // What stays is the next start's to settle, by its entry in the register.
            if (fertig)
                vergissImport(w.art(), w.halt.kennung);
        }
    }

    // Takes back what this import did: the moves undone, each only where its entry is the one
    // moved, and from each workshop it holds only the files and folders it made there; the
    // workshop goes where that leaves it empty.
    void zuruecknehmen()
    {
        for (auto it = umzuege_.rbegin(); it != umzuege_.rend(); ++it) {
            QString grund;
            if (!platform::benenneEigenesUm(*it->nach, it->nachName, *it->von, it->vonName, it->kennung,
                                            it->von->datei(it->vonName), &grund))
                schreibProt(QStringLiteral("F:dachImport:") + it->nachPfad + QStringLiteral(" nicht zurückgenommen: ") + grund);
        }
        umzuege_.clear();
        for (Werkstatt& w : werkstaetten_) {
            if (w.angelegt)
                platform::leereEintrag(w.halt, [&w](const QString& relativ, bool) { return w.gemacht.contains(relativ); });
            // The lock's file goes with the lock, from the folder held, before the folder.
            gebeSperreFrei(std::exchange(w.sperre, 0));
            if (!w.angelegt)
                continue;
            QString grund;
            if (platform::entferneWerkstatt(w.halt, &grund))
                vergissImport(w.art(), w.halt.kennung);
            else
                schreibProt(QStringLiteral("F:dachImport:") + w.werkstatt + QStringLiteral(" nicht entfernt: ") + grund);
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
    // The export file that gets the done name: its folder held, its name, its identity when the
    // import began, the done name, and its path (empty: no export is named).
    platform::Ordnerhalt exportOrt_;
    QByteArray exportName_;
    platform::Kennung exportKennung_;
    QByteArray exportFertigName_;
    QString export_;
    QString fehler_;
};

// Tells once a run what wears an import's name without being the program's own: it stays as it is.
// The end of every line that tells of something wearing an import's name without being the
// program's own.
const QString kUnberuehrt = QStringLiteral("bleibt unberührt.");

void sagFremdenRest(const QString& text, QSet<QString>& schonGesagt, QStringList& gesagt, bool* bleibt)
{
    if (schonGesagt.contains(text))
        return;
    schonGesagt.insert(text);
    schreibProt(QStringLiteral("F:dachImport:") + text);
    gesagt << text;
    if (bleibt)
        *bleibt = true;
}

// Holds the folder name of the held folder ordner (anzeige: its path as the data files spell it)
// where it is a killed import's workshop of art: only one the register knows by its identity is
// the program's (a folder renamed to the name stays as it is, whoever owns it, told once as what
// it looks like, rest: "eines Dachimports"), and only the user's own is taken up. Its register
// data into daten.
bool halteEigeneWerkstatt(const platform::Ordnerhalt& ordner, const QString& name, const QString& anzeige,
                          const QString& art, const QString& rest, platform::GehaltenerEintrag& w, QByteArray& daten,
                          QSet<QString>& schonGesagt, QStringList& gesagt, bool* bleibt)
{
    const QByteArray roh = QFile::encodeName(name);
    struct stat st {};
    if (::fstatat(ordner->fd(), roh.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
        return false;
    const platform::Kennung kennung = platform::kennungVon(*ordner, roh);
    if (!platform::istEigenes(art, kennung, &daten)) {
        sagFremdenRest(QStringLiteral("Das Verzeichnis ") + platform::toSlashes(anzeige) +
                           QStringLiteral(" sieht aus wie der Rest ") + rest +
                           QStringLiteral(", wurde aber nicht von diesem Programm angelegt; es ") + kUnberuehrt,
                       schonGesagt, gesagt, bleibt);
        return false;
    }
    if (st.st_uid != platform::dateiBenutzer()) {
        if (!schonGesagt.contains(anzeige))
            schreibProt(QStringLiteral("F:dachImport:") + anzeige + QStringLiteral(" gehört einem anderen Benutzer und bleibt unberührt."));
        schonGesagt.insert(anzeige);
        return false;
    }
    return platform::halteWerkstatt(ordner, roh, ordner->datei(roh), kennung, w);
}

// Whether relativ (below a killed import's workshop) is a name an import puts there: its record,
// a new project's file and lock, a roof's file and folder, in the roof folder its component and
// mounting files; also a writer's temporary file of one of them, or of the folder rights' test
// folder, where a kill cut it off.
bool importEintrag(const QString& relativ, bool ordner)
{
    static const QRegularExpression oben(QStringLiteral("^(dach[0-9]+\\.dac|projekt\\.pro|projekt\\.lck|\\.exportdatei)$"));
    static const QRegularExpression dachOrdner(QStringLiteral("^(dach[0-9]+|ordnerrechte)$"));
    static const QRegularExpression imDach(QStringLiteral("^dach[0-9]+/(bau[0-9]+\\.bau|-?[0-9]+\\.mko)$"));
    const qsizetype schnitt = relativ.lastIndexOf(QLatin1Char('/'));
    QString name = relativ.mid(schnitt + 1);
    if (platform::istSchreibRest(name))
        name = QFileInfo(platform::schreibRestZiel(name)).fileName();
    else if (name == QLatin1String("ordnerrechte"))
        return false;
    const QString pfad = relativ.left(schnitt + 1) + name;
    return ordner ? dachOrdner.match(pfad).hasMatch() : oben.match(pfad).hasMatch() || imDach.match(pfad).hasMatch();
}

// Takes back a killed import's workshop w (the import v): its record, where it is the one the
// import made, goes; what else it holds goes to the trash where there is one, as "Projekt löschen"
// takes a project, and is removed only where there is none, and then only what an import puts
// there, from the held workshop (importEintrag); the workshop goes where nothing else stayed in
// it. Never a folder that only wears its name: each step first finds it at its place by its
// identity. Where it stays, the protocol names it with the reason and the planner is told once a
// run (bleibt set). True where it is gone.
bool nimmWerkstattZurueck(const platform::GehaltenerEintrag& w, const ImportVermerk& v, const QString& anzeige,
                          QSet<QString>& schonGesagt, QStringList& gesagt, bool* bleibt)
{
    entferneImportAkte(*w.ordner, v);
    std::vector<QByteArray> namen;
    platform::namenImOrdner(w.ordner->fd(), namen);
    namen.erase(std::remove(namen.begin(), namen.end(), QByteArrayLiteral("projekt.lck")), namen.end());
    QString grund;
    bool weg = false;
    if (!namen.empty()) {
        const auto& papierkorb = dachVerwaltungDienste().papierkorb;
        if (!platform::stehtNoch(w))
            grund = platform::andererEintragGrund();
        else if (papierkorb && papierkorb(w.pfad, &grund))
            weg = true;
        if (weg)
            schreibProt(QStringLiteral("dachImport: Reste eines abgebrochenen Imports in den Papierkorb verschoben: ") + anzeige);
        else
            schreibProt(QStringLiteral("F:dachImport:") + anzeige + QStringLiteral(" nicht in den Papierkorb verschoben: ") +
                        (grund.isEmpty() ? QStringLiteral("kein Papierkorb") : grund));
    }
    if (!weg) {
        grund.clear();
        QStringList geblieben;
        platform::leereEintrag(w, importEintrag, &geblieben, &grund);
        QString warum;
        weg = platform::entferneWerkstatt(w, &warum);
        if (weg)
            schreibProt(QStringLiteral("dachImport: Reste eines abgebrochenen Imports entfernt: ") + anzeige);
        else if (grund.isEmpty())
            grund = warum;
    }
    if (weg)
        return true;
    schreibProt(QStringLiteral("F:dachImport:") + anzeige + QStringLiteral(" nicht entfernt: ") + grund);
    if (!schonGesagt.contains(anzeige)) {
        gesagt << QStringLiteral("Die Reste eines abgebrochenen Imports in ") + platform::toSlashes(anzeige) +
                      QStringLiteral(" ließen sich nicht entfernen: ") + grund;
        if (bleibt)
            *bleibt = true;
    }
    schonGesagt.insert(anzeige);
    return false;
}

// Forgets the register's entries of workshops that are no longer there: their folder is gone, or
// no entry of it has their identity (a rename keeps it: a new project that moved in is found under
// its number). An entry whose folder cannot be looked at stays.
void vergissVerwaisteImporte()
{
    for (const QString& art : {kArtDachImport, kArtProjektImport}) {
        for (const platform::EigenerEintrag& e : platform::eigeneEintraege(art)) {
            const ImportVermerk v = ImportVermerk::aus(e.daten);
            platform::Ordnerhalt ordner;
            const int r = v.ordner.isEmpty() ? ENOENT : platform::halteOrdner(v.ordner, ordner);
            if (r != 0 && r != ENOENT && r != ENOTDIR)
                continue;
            bool da = r == 0 && platform::kennungVon(*ordner, v.name) == e.kennung;
            if (r == 0 && !da) {
                std::vector<QByteArray> namen;
                platform::namenImOrdner(ordner->fd(), namen);
                da = std::any_of(namen.begin(), namen.end(),
                                 [&](const QByteArray& n) { return platform::kennungVon(*ordner, n) == e.kennung; });
            }
            if (!da)
                vergissImport(art, e.kennung);
        }
    }
}

// The names in the held folder, sorted.
QStringList importNamenIn(const platform::GehaltenerOrdner& ordner)
{
    std::vector<QByteArray> roh;
    platform::namenImOrdner(ordner.fd(), roh);
    QStringList namen;
    for (const QByteArray& n : roh)
        namen << QFile::decodeName(n);
    namen.sort();
    return namen;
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
    platform::Ordnerhalt projekt;
    if (platform::halteOrdner(platform::resolvePath(ordner), projekt) != 0)
        return gesagt;
    // What wears an import's name without being the program's own is told once a run, and so is a
    // workshop that cannot be taken away, not at every fill of the list.
    static QSet<QString> schonGesagt;
    // A new project killed after it moved in keeps its import's record: the export gets its done
    // name, the record goes. Only in the folder the register knows as that project's.
    {
        QByteArray daten;
        if (platform::istEigenes(kArtProjektImport, platform::kennungVon(projekt->fd()), &daten)) {
            const ImportVermerk v = ImportVermerk::aus(daten);
            const bool mitAkte = hatImportAkte(*projekt, v);
            if (mitAkte)
                benenneExportNachAkte(v, true);
            if (entferneImportAkte(*projekt, v)) {
                if (mitAkte)
                    schreibProt(QStringLiteral("dachImport: Vermerk eines abgeschlossenen Imports entfernt: ") + ordner);
                vergissImport(kArtProjektImport, platform::kennungVon(projekt->fd()));
            }
        } else if (platform::kennungVon(*projekt, kImportAkteName).gueltig()) {
            sagFremdenRest(QStringLiteral("Die Datei ") + platform::toSlashes(ordner + QLatin1Char('\\') + kImportAkte) +
                               QStringLiteral(" sieht aus wie der Vermerk eines Imports, wurde aber nicht von diesem "
                                              "Programm angelegt; sie ") + kUnberuehrt,
                           schonGesagt, gesagt, bleibt);
        }
    }
    QString muster = importWerkstattName();
    muster = muster.left(muster.lastIndexOf(QLatin1Char('-')) + 1) + QLatin1Char('*');
    static const QRegularExpression dachDatei(QStringLiteral("^dach([0-9]+)\\.dac$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dachEintrag(QStringLiteral("^dach([0-9]+)(\\.dac)?$"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dachOrdnerName(QStringLiteral("^dach([0-9]+)$"),
                                                   QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : importNamenIn(*projekt)) {
        if (!platform::wildcardMatch(muster, name) || !platform::istSchreibRest(name))
            continue;
        // A colleague may rename the planner's own roof folder to the name in a folder he may
        // write: only the workshop the register knows is taken up.
        const QString werkstatt = ordner + QLatin1Char('\\') + name;
        platform::GehaltenerEintrag w;
        QByteArray daten;
        if (!halteEigeneWerkstatt(projekt, name, werkstatt, kArtDachImport, QStringLiteral("eines Dachimports"), w, daten,
                                  schonGesagt, gesagt, bleibt))
            continue;
        const ImportVermerk v = ImportVermerk::aus(daten);
        QStringList darin = importNamenIn(*w.ordner);
        // The moves began only once every file was written whole, each roof folder before its
        // roof file: a roof folder in place without its file, whose file still waits here, is
        // finished by that file. With the record of its export the files were whole before any
        // move, so a roof folder still waiting here moves in first. Anything else never moved in
        // and is taken back. Each move takes the entry from the held workshop and replaces
        // nothing that stands at its name.
        const bool mitAkte = darin.contains(kImportAkte) && hatImportAkte(*w.ordner, v);
        const auto ziehe = [&](const QString& e) {
            const QByteArray n = QFile::encodeName(e);
            QString grund;
            const bool ok = platform::benenneEigenesUm(*w.ordner, n, *projekt, n, platform::kennungVon(*w.ordner, n),
                                                       projekt->datei(n), &grund);
            if (!ok)
                schreibProt(QStringLiteral("F:dachImport:") + ordner + QLatin1Char('\\') + e + QStringLiteral(": ") + grund);
            return ok;
        };
        QStringList abgeschlossen;
        if (mitAkte) {
            for (const QString& e : darin)
                if (dachOrdnerName.match(e).hasMatch() && !platform::kennungVon(*projekt, QFile::encodeName(e)).gueltig() &&
                    ziehe(e))
                    schreibProt(QStringLiteral("dachImport: abgebrochener Import fortgesetzt: ") + ordner + QLatin1Char('\\') + e);
            darin = importNamenIn(*w.ordner);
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
            if (ziehe(e)) {
                abgeschlossen << QStringLiteral("Dach ") + nr + QStringLiteral(": Der Import wurde abgeschlossen.");
                schreibProt(QStringLiteral("dachImport: abgebrochener Import abgeschlossen: ") + ordner +
                            QLatin1Char('\\') + e);
            }
        }
        QStringList zurueck;
        for (const QString& e : importNamenIn(*w.ordner)) {
            if (mitAkte && e == kImportAkte)
                continue;
            const QRegularExpressionMatch m = dachEintrag.match(e);
            const QString nr = m.hasMatch() ? m.captured(1) : QString();
            if (!zurueck.contains(nr))
                zurueck << nr;
        }
        // The export is named for what came of it: imported where nothing was taken back.
        if (mitAkte)
            benenneExportNachAkte(v, zurueck.isEmpty());
        gesagt << abgeschlossen;
        if (!nimmWerkstattZurueck(w, v, werkstatt, schonGesagt, gesagt, bleibt))
            continue;
        vergissImport(kArtDachImport, w.kennung);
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
    vergissVerwaisteImporte();
    const QString projekte = core::einstellungen().NetzWerkPfad + QStringLiteral("projekte");
    platform::Ordnerhalt halt;
    if (platform::halteOrdner(platform::resolvePath(projekte), halt) != 0)
        return gesagt;
    static const QRegularExpression werkstattName(QStringLiteral("^\\.pro([0-9]+)\\.tegrion-"),
                                                  QRegularExpression::CaseInsensitiveOption);
    static QSet<QString> schonGesagt;
    for (const QString& name : importNamenIn(*halt)) {
        const QRegularExpressionMatch m = werkstattName.match(name);
        if (!m.hasMatch() || !platform::istSchreibRest(name))
            continue;
        // Anyone who may write the projects folder may rename the planner's projects there to the
        // name: only the hidden folder the register knows is taken up.
        const QString werkstatt = projekte + QLatin1Char('\\') + name;
        platform::GehaltenerEintrag w;
        QByteArray daten;
        if (!halteEigeneWerkstatt(halt, name, werkstatt, kArtProjektImport, QStringLiteral("eines Imports in ein neues Projekt"),
                                  w, daten, schonGesagt, gesagt, bleibt))
            continue;
        // The import that makes it holds its lock: one under way elsewhere is left alone.
        const int32_t sperre = sperreProjektDatei(werkstatt + QStringLiteral("\\projekt.pro"));
        if (sperre == 0)
            continue;
        // With the record of its export every file stood whole: the project moves in, under its
        // number or, where that has been given meanwhile, the lowest free one, with the rights a
        // new folder there gets. Without it, or where it cannot move, it is taken back.
        const ImportVermerk v = ImportVermerk::aus(daten);
        const bool mitAkte = hatImportAkte(*w.ordner, v);
        int32_t nr = m.captured(1).toInt();
        if (nr < 1 || platform::eintragDa(projektOrdner(nr)) || projektnummerBelegt(nr) != -1)
            nr = freierProjektordner({});
        QString grund;
        if (mitAkte && nr >= 1) {
            const QByteArray ziel = projektOrdnerName(nr);
            if (const int e = platform::gibWerkstattOrdnerrechte(w)) {
                grund = platform::systemFehlerText(e);
            } else if (platform::benenneEigenesUm(*halt, w.name, *halt, ziel, w.kennung, halt->datei(ziel), &grund)) {
                benenneExportNachAkte(v, true);
                const bool akteWeg = entferneImportAkte(*w.ordner, v);
                gebeSperreFrei(sperre);
                if (akteWeg)
                    vergissImport(kArtProjektImport, w.kennung);
                schreibProt(QStringLiteral("dachImport: abgebrochener Import abgeschlossen: ") + projektOrdner(nr));
                gesagt << QStringLiteral("Projekt ") + QString::number(nr) + QStringLiteral(": Der Import wurde abgeschlossen.");
                continue;
            }
        }
        if (mitAkte) {
            schreibProt(QStringLiteral("F:dachImport:") + werkstatt + QStringLiteral(": ") +
                        (nr < 1 ? QStringLiteral("Es gibt keine freie Projektnummer.") : grund));
            benenneExportNachAkte(v, false);
        }
        // Taken back while the lock still holds, its file with the rest.
        const bool weg = nimmWerkstattZurueck(w, v, werkstatt, schonGesagt, gesagt, bleibt);
        gebeSperreFrei(sperre);
        if (!weg)
            continue;
        vergissImport(kArtProjektImport, w.kennung);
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

QString importMeldungKopf(const QStringList& zeilen)
{
    for (const QString& z : zeilen)
        if (!z.endsWith(kUnberuehrt))
            return QStringLiteral("Beim letzten Mal wurde ein Dachimport abgebrochen:");
    return QStringLiteral("Gefunden und unberührt gelassen:");
}

} // namespace project
