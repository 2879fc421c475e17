#include "DachExport.h"
#include "DachVerwaltungDienste.h"
#include "DachWechsel.h"
#include "ProjectState.h"
#include "ProjektDatei.h"
#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Ui.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// One import: the targets, the file being collected and what was created on the way, so that
// a failure takes everything back. Each target file is written whole when its block closes.
class Import {
public:
    Import()
    {
        projekt_ = state().projekt.Projektnummer;
        dach_ = sucheneueDachnummer();
    }

    bool lauf(const QString& pfad)
    {
        platform::TextLineReader r;
        if (!r.open(pfad))
            return scheitern(pfad + QStringLiteral(": ") + r.errorString());
        while (!r.atEnd() && fehler_.isEmpty()) {
            const QString z = r.readLine();
            switch (markeVon(z)) {
            case Marke::ProjektStart:
                schliesse();
                if (zeigMsgBoxCode(QStringLiteral("Soll ein neues Projekt gemäß der Importdatei angelegt werden (oder ins laufende Projekt importiert werden) ?"),
                                   msgCode::YesNo | msgCode::Question, programmTitel()) == platform::Yes)
                    neuesProjekt();
                break;
            case Marke::MontageStart:
                schliesse();
                if (!r.atEnd())
                    oeffne(zielOrdner() + QLatin1Char('\\') + zahlTextS(fuehrendeZahl(r.readLine())).trimmed() +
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
    QString zielOrdner() const { return projektOrdner(projekt_) + QStringLiteral("\\dach") + importZiffern(dach_); }
    QString zielDatei() const { return zielOrdner() + QStringLiteral(".dac"); }

    bool scheitern(const QString& grund)
    {
        if (fehler_.isEmpty())
            fehler_ = grund;
        return false;
    }

    void neuesProjekt()
    {
        const int32_t p = freieProjektnummer();
        if (p < 1) {
            scheitern(QStringLiteral("Es gibt keine freie Projektnummer."));
            return;
        }
        state().ProjektEingabe.Projektnummer = p;
        projekt_ = p;
        dach_ = 1;
        if (!legeOrdnerAn(projektOrdner(p)))
            return;
        neueProjekte_.push_back(p);
        oeffne(projektDateiPfad(p));
    }

    bool legeOrdnerAn(const QString& ordner)
    {
        const QString p = platform::resolvePath(ordner);
        if (QFileInfo(p).isDir())
            return true;
        if (!QDir().mkdir(p))
            return scheitern(ordner + QStringLiteral(": Ordner konnte nicht angelegt werden."));
        angelegteOrdner_.push_back(p);
        return true;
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

    void schliesse()
    {
        if (!offen_)
            return;
        offen_ = false;
        if (!fehler_.isEmpty())
            return;
        // Files inside the roof folder create it; the project folder must be there.
        if (ziel_.startsWith(zielOrdner() + QLatin1Char('\\')) && !legeOrdnerAn(zielOrdner()))
            return;
        const QString p = platform::resolvePath(ziel_);
        const bool neu = !QFileInfo::exists(p);
        if (!puffer_.save(ziel_)) {
            scheitern(ziel_ + QStringLiteral(": ") + puffer_.errorString());
            return;
        }
        if (neu)
            angelegteDateien_.push_back(platform::resolvePath(ziel_));
    }

    // Removes the files and folders this import created.
    void zuruecknehmen()
    {
        for (auto it = angelegteDateien_.rbegin(); it != angelegteDateien_.rend(); ++it)
            QFile::remove(*it);
        for (auto it = angelegteOrdner_.rbegin(); it != angelegteOrdner_.rend(); ++it)
            QDir().rmdir(*it);
    }

    int32_t projekt_ = 0;
    int32_t dach_ = 0;
    int32_t k_ = 0;
    bool dachBlock_ = false;
    bool offen_ = false;
    QString ziel_;
    platform::TextFileWriter puffer_;
    std::vector<int32_t> neueProjekte_;
    std::vector<QString> angelegteDateien_;
    std::vector<QString> angelegteOrdner_;
    QString fehler_;
};

} // namespace

bool dachImport(const QString& pfad, QString* fehler)
{
    Import imp;
    if (!imp.lauf(pfad)) {
        schreibProt(QStringLiteral("F:dachImport:") + imp.fehler());
        zeigMsgBoxCode(QStringLiteral("Import fehlgeschlagen") + CrLf + imp.fehler(), msgCode::OkOnly | msgCode::Exclamation,
                       programmTitel());
        if (fehler)
            *fehler = imp.fehler();
        return false;
    }
    imp.zeigErgebnis();
    return true;
}

void m_dach_dachimportierenClick()
{
    const QStringList dateien = dachVerwaltungDienste().dateiDialog(
        QStringLiteral("Dach Import"), QDir::currentPath(),
        QStringLiteral("Exportdateien|*.exp|Bereits importierte Exportdateien|*._xp"));
    for (const QString& datei : dateien) {
        if (dachImport(datei)) {
            // Imported files are listed under "Bereits importierte Exportdateien".
            const QString neu = ersetzeEndung(datei, QStringLiteral("_xp"));
            if (neu != datei && !QFile::rename(datei, neu))
                schreibProt(QStringLiteral("F:dachimportieren:") + datei + QStringLiteral(" nicht umbenannt in ") + neu);
        }
        if (dateien.size() > 1)
            machDoEvents();
    }
}

} // namespace project
