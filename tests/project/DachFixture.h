#pragma once
#include "common/TestSupport.h"
#include "core/BauteilDienste.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/DachDienste.h"
#include "project/ProjectState.h"
#include "project/ProjektDienste.h"
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>
#include <vector>

namespace dachtest {

// Project 5 in a scratch working folder with the data folder there; roof folders are
// "projekte/pro5/dach<D>/".
class DachFixture : public ::testing::Test {
protected:
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    platform::ManualClock clock;
    QList<int32_t> bilder;       // picture controls made, in order
    QStringList infoTexte;       // texts of the info label

    void SetUp() override
    {
        core::resetState();
        core::resetHooks();
        core::resetBauteilDienste();
        core::resetEinstellungen();
        core::resetProtokoll();
        project::resetState();
        project::resetDienste();
        project::resetDachDienste();
        project::installiereDachHooks();
        core::bauteilDienste().loadpbauteil = [this](int32_t n) { bilder.append(n); };
        project::dachDienste().setzeInfoText = [this](const QString& t) { infoTexte.append(t); };
        project::state().projekt.Projektnummer = 5;
        QDir().mkpath(QStringLiteral("projekte/pro5"));
    }

    void TearDown() override
    {
        platform::setAtomicWriteFault({});
        project::resetDachDienste();
        project::resetDienste();
        core::resetBauteilDienste();
        core::resetHooks();
    }

    static project::Dach& dach() { return project::state().dach; }
    static core::State& cs() { return core::state(); }

    static QString ordner(int32_t d) { return QStringLiteral("projekte/pro5/dach%1/").arg(d); }

    static Bauteil modul(const QString& id, int32_t x, int16_t layer = 8)
    {
        Bauteil b;
        b.PVersion = 2;
        b.Id = id;
        b.Name = QStringLiteral("Modul ") + id;
        b.Kategorie = QStringLiteral("R1MODULE");
        b.Bildname = QStringLiteral("modul");
        b.Layer = layer;
        b.Anzahl = 1;
        b.Breite = 1000;
        b.Hoehe = 1700;
        b.Istbreite = 1000;
        b.Isthoehe = 1700;
        b.PosX = x;
        b.PosY = 100;
        return b;
    }

    // Puts the components into Bauteile(1..n) behind a fresh element 0.
    static void setzeBauteile(const std::vector<Bauteil>& teile)
    {
        cs().Bauteile.assign(1, Bauteil());
        for (const Bauteil& b : teile)
            cs().Bauteile.push_back(b);
        cs().AnzahlBauteile = static_cast<int32_t>(teile.size());
    }

    static QStringList ids()
    {
        QStringList out;
        for (int32_t i = 1; i <= cs().AnzahlBauteile; ++i)
            out.append(cs().Bauteile[static_cast<size_t>(i)].Id);
        return out;
    }

    // A current roof 2 of project 5 with three modules.
    static void aktuellesDach(int32_t nr = 2)
    {
        dach() = project::Dach();
        dach().DachNummer = nr;
        dach().Name = QStringLiteral("Nord");
        dach().DachXmm = 12000;
        dach().DachYmm = 6000;
        dach().GebaeudeHoehe = 10000;
        dach().GebaeudeTiefe = 8000;
        setzeBauteile({modul("R1MODULE@1", 0), modul("R1MODULE@2", 1020), modul("R1MODULE@3", 2040)});
    }

    static bool protEnthaelt(const QString& teil)
    {
        for (const QString& z : core::protokoll().zeilen())
            if (z.contains(teil))
                return true;
        return false;
    }

    // Every file below the roof folders with its content, to show that nothing changed.
    static QMap<QString, QByteArray> dateien(const QString& wurzel = QStringLiteral("projekte"))
    {
        return testsupport::dateien(wurzel);
    }
};

// What a reload shows of a roof: its name and the positions of its components.
struct Stand {
    QString name;
    QList<int32_t> x;
    bool operator==(const Stand&) const = default;
};

// Loads roof nr; empty when it cannot be loaded.
inline Stand geladenerStand(int32_t nr)
{
    Stand s;
    if (!project::ladeDach(nr))
        return s;
    s.name = project::state().dach.Name;
    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
        s.x.append(core::state().Bauteile[static_cast<size_t>(i)].PosX);
    return s;
}

} // namespace dachtest
