#pragma once
#include "common/TestSupport.h"
#include "core/BauteilDienste.h"
#include "core/Benutzer.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "library/LibraryState.h"
#include "platform/Ui.h"
#include "project/DachBau.h"
#include "project/DachDienste.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include "project/ProjektDienste.h"
#include <QDateTime>
#include <gtest/gtest.h>

namespace dachbautest {

// Library indices of the small component library below.
enum Tool : int32_t {
    TDesk = 1, TSparren = 2, TPfette = 3, TSperr = 4, TWalm = 5, TLinieQuer = 6, TLinieSenkrecht = 7,
    TSparrenDick = 8, TAnzahl = 8,
};

inline Bauteil toolTeil(const QString& id, int layer, const QString& kategorie, int32_t breite, int32_t hoehe)
{
    Bauteil b;
    b.Id = id;
    b.Name = id + QStringLiteral(" aus Bibliothek");
    b.Layer = static_cast<int16_t>(layer);
    b.Kategorie = kategorie;
    b.Breite = b.Istbreite = breite;
    b.Hoehe = b.Isthoehe = hoehe;
    b.Bildname = id.toLower();
    return b;
}

// A library with rafters (80 mm), purlins (120 mm), a plain blocking area, a hip triangle
// area ("BG") and two mounting lines, one running across (offset 10) and one from top to
// bottom ("R1", offset 15).
inline void legeBibliothekAn()
{
    core::State& cs = core::state();
    cs.ToolBauteile.assign(1, Bauteil());
    cs.ToolBauteile.push_back(toolTeil("desk", layer::L_DESK, "", 1000, 1000));
    cs.ToolBauteile.push_back(toolTeil("Sparren", layer::L_SPARREN, "R1SPARREN", 80, 1000));
    cs.ToolBauteile.push_back(toolTeil("Pfette", layer::L_SPARREN, "R2PFETTE", 1000, 120));
    cs.ToolBauteile.push_back(toolTeil("Sperr", layer::L_SPERR, "SPERR", 500, 500));
    cs.ToolBauteile.push_back(toolTeil("Walm", layer::L_SPERR, "bgWalm", 1000, 1000));
    Bauteil quer = toolTeil("LinieQuer", layer::L_MONTAGELINIE, "LINIE", 1000, 20);
    quer.XOffset = 3;
    quer.YOffset = 10;
    cs.ToolBauteile.push_back(quer);
    Bauteil senkrecht = toolTeil("LinieSenkrecht", layer::L_MONTAGELINIE, "R1LINIE", 30, 1000);
    senkrecht.XOffset = 15;
    senkrecht.YOffset = 7;
    cs.ToolBauteile.push_back(senkrecht);
    cs.ToolBauteile.push_back(toolTeil("SparrenDick", layer::L_SPARREN, "R1BALKEN", 300, 1000));
    cs.AnzahlToolBauteile = TAnzahl;
}

// Appends a placed component to the roof in view.
inline int32_t platziere(int layer, const QString& kategorie, int32_t x = 0, int32_t y = 0)
{
    core::State& cs = core::state();
    Bauteil b = toolTeil(QStringLiteral("Teil"), layer, kategorie, 100, 100);
    b.PosX = x;
    b.PosY = y;
    cs.Bauteile.push_back(b);
    cs.AnzahlBauteile = static_cast<int32_t>(cs.Bauteile.size()) - 1;
    cs.pBauteilMax = cs.AnzahlBauteile;
    cs.Bauteile.back().Nummer = cs.AnzahlBauteile;
    return cs.AnzahlBauteile;
}

// Live placed components of a layer, in index order.
inline std::vector<Bauteil> lebendAufLayer(int layer)
{
    std::vector<Bauteil> r;
    const core::State& cs = core::state();
    for (int32_t i = 1; i <= cs.AnzahlBauteile; ++i) {
        if (cs.Bauteile[static_cast<size_t>(i)].Loeschflag == 0 && cs.Bauteile[static_cast<size_t>(i)].Layer == layer)
            r.push_back(cs.Bauteile[static_cast<size_t>(i)]);
    }
    return r;
}

// Fresh state in a scratch data folder with the library above, a fixed date and user, and
// scripted message boxes.
class DachBauFixture : public ::testing::Test {
protected:
    void SetUp() override { zuruecksetzen(); legeBibliothekAn(); }
    void TearDown() override { zuruecksetzen(); }

    static void zuruecksetzen()
    {
        project::resetState();
        project::resetDienste();
        project::resetDachDienste();
        project::resetDachBauDienste();
        project::resetDachWechselDienste();
        library::resetState();
        core::resetState();
        core::resetHooks();
        core::resetBauteilDienste();
        core::resetEinstellungen();
        core::resetProtokoll();
        core::setzeProtUhr([] { return QDateTime(QDate(2024, 3, 7), QTime(10, 0)); });
        core::benutzer().BenutzerName = QStringLiteral("anna");
        // A roof chosen in the roof list is loaded.
        project::installiereDachWechsel();
    }

    // Project 1 with roof files for the given numbers (name "Dach <n>").
    void legeProjektAn(std::initializer_list<int> daecher)
    {
        ASSERT_TRUE(testsupport::writeBytes(dir.file("projekte/pro1/projekt.pro"),
                                            "'PROJEKT START\r\nProjektnummer; 1\r\nName;\"Test\"\r\n'PROJEKT ENDE\r\n"));
        for (int n : daecher) {
            const QByteArray b = "'START DACH\r\nName;\"Dach " + QByteArray::number(n) +
                                 "\"\r\nDachXmm; 8000\r\nDachYmm; 5000\r\n'ENDE DACH\r\n";
            ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("projekte/pro1/dach%1.dac").arg(n)), b));
        }
        project::state().projekt.Projektnummer = 1;
    }

    bool dachDateiDa(int n) const { return QFile::exists(dir.file(QStringLiteral("projekte/pro1/dach%1.dac").arg(n))); }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

} // namespace dachbautest
