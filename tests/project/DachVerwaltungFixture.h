#pragma once
#include "ProjektTestSupport.h"
#include "core/CoreState.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "project/DachDienste.h"
#include "project/DachMenue.h"
#include "project/DachVerwaltungDienste.h"
#include "project/DachWechsel.h"
#include "project/ProjektListe.h"
#include "project/ProjektSperre.h"
#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <ostream>

namespace dachverwtest {

// A scratch data folder with projects and roofs on disk. Loading a roof through the roof list
// is recorded and only sets the roof number (as a load of that roof would); the trash is a
// folder "papierkorb" of the scratch folder.
class DachVerwaltungFixture : public projekttest::ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        core::resetState();
        core::optionen().reset();
        project::resetDachDienste();
        project::resetDachVerwaltungDienste();
        project::resetDachMenueDienste();
        project::resetDachWechselDienste();
        project::ProjektDienste& d = project::dienste();
        d.dachGeaendert = [] { return project::state().dach.Dirty != 0; };
        d.savedach = [this] {
            ablauf << QStringLiteral("save:%1").arg(project::state().dach.DachNummer);
            if (!speichernScheitert)
                project::state().dach.Dirty = 0;
            return !speichernScheitert;
        };
        d.setzeKeinprojekt = [this] { ablauf << QStringLiteral("kein"); };
        d.versteckeDesk = [this] { ablauf << QStringLiteral("verstecke"); };
        d.dachGewaehlt = [this](int32_t k) { ladeAusListe(k); };
        project::dachVerwaltungDienste().papierkorb = [this](const QString& pfad, QString* fehler) {
            if (!papierkorbDa) {
                *fehler = QStringLiteral("kein Papierkorb");
                return false;
            }
            sperreBeimPapierkorb = project::pruefeSperre(pfad + QStringLiteral("/projekt.pro"));
            QDir().mkpath(dir.file(QStringLiteral("papierkorb")));
            return QDir().rename(pfad, dir.file(QStringLiteral("papierkorb/") + QFileInfo(pfad).fileName()));
        };
    }
    void TearDown() override
    {
        project::resetDachVerwaltungDienste();
        project::resetDachMenueDienste();
        project::resetDachWechselDienste();
        project::resetDachDienste();
        ProjektFixture::TearDown();
    }

    // What the roof list's choice does: save a changed roof, then "load" the chosen one. A roof
    // whose save failed stays unless the planner drops its changes.
    void ladeAusListe(int32_t k)
    {
        project::State& s = project::state();
        if (s.dach.Dirty != 0 && !project::dienste().savedach() && !project::aenderungenVerwerfen()) {
            ablauf << QStringLiteral("bleibt:%1").arg(s.dach.DachNummer);
            return;
        }
        const int32_t nr = fuehrendeZahlLong(s.Combo2.value(k));
        ablauf << QStringLiteral("lade:%1:%2").arg(s.projekt.Projektnummer).arg(nr);
        s.dach.DachNummer = nr;
        s.dach.Dirty = 0;
    }

    // Roof d of project p: its roof file, a folder with a component file (unless leer) and a
    // thumbnail (when bild).
    void legeDachAn(int p, int d, bool leer = false, bool bild = true)
    {
        const QString basis = QStringLiteral("projekte/pro%1/dach%2").arg(p).arg(d);
        ASSERT_TRUE(testsupport::writeBytes(dir.file(basis + ".dac"),
                                            "'START DACH\r\nName;\"D" + QByteArray::number(d) + "\"\r\n'ENDE DACH\r\n"));
        ASSERT_TRUE(QDir().mkpath(dir.file(basis)));
        if (!leer) {
            ASSERT_TRUE(testsupport::writeBytes(dir.file(basis + "/bauteile.bau"), "roof " + QByteArray::number(d)));
        }
        if (bild) {
            ASSERT_TRUE(testsupport::writeBytes(dir.file(basis + ".jpg"), "jpg " + QByteArray::number(d)));
        }
    }

    // Opens project p from the list sorted by number.
    void oeffne(int p)
    {
        project::fuelleProjektListe(1);
        const QStringList& l = project::state().Combo1;
        for (qsizetype i = 0; i < l.size(); ++i)
            if (fuehrendeZahlLong(l[i]) == p)
                project::waehleProjekt(static_cast<int32_t>(i));
        ASSERT_EQ(project::state().projekt.Projektnummer, p);
        ablauf.clear();
    }

    // Every file below a folder of the scratch folder with its content.
    QMap<QString, QByteArray> dateien(const QString& wurzel = QStringLiteral("projekte")) const
    {
        QMap<QString, QByteArray> out;
        QDir d(dir.file(wurzel));
        for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QString rel = wurzel + QLatin1Char('/') + fi.fileName();
            if (fi.isDir()) {
                out.insert(rel + QLatin1Char('/'), QByteArray());
                out.insert(dateien(rel));
            } else {
                out.insert(rel, testsupport::readBytes(fi.filePath()));
            }
        }
        return out;
    }

    // Makes the disk hold exactly bild again (what a kill left), jetzt being what it holds now; a
    // file that is as shown, such as a held lock file, is left where it is.
    void stelleHerAus(const QMap<QString, QByteArray>& bild, const QMap<QString, QByteArray>& jetzt)
    {
        for (auto it = jetzt.begin(); it != jetzt.end(); ++it)
            if (!bild.contains(it.key()))
                it.key().endsWith('/') ? QDir(dir.file(it.key())).removeRecursively() : QFile::remove(dir.file(it.key()));
        for (auto it = bild.begin(); it != bild.end(); ++it) {
            if (it.key().endsWith('/'))
                QDir().mkpath(dir.file(it.key()));
            else if (!jetzt.contains(it.key()) || jetzt.value(it.key()) != it.value())
                testsupport::writeBytes(dir.file(it.key()), it.value());
        }
    }

    bool da(const QString& rel) const { return QFileInfo::exists(dir.file(rel)); }

    QStringList ablauf;
    bool papierkorbDa = true;
    bool speichernScheitert = false;
    project::SperrZustand sperreBeimPapierkorb = project::SperrZustand::Fremd;
};

} // namespace dachverwtest
