// The mounting run from the call to the verdict, with the step pipeline replaced by a spy:
// how the group and its request are chosen, every way the run stops, and what the finishing
// carries over the reload of the roof. Whatever ends a run, the heartbeat runs again, nothing
// stays blocked and the group's previous mounting parts are not lost.
#include "DachFixture.h"
#include "Montagearten.h"
#include "core/LangeArbeit.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "editing/EditingState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "mounting/Gruppenbildung.h"
#include "mounting/Montage.h"
#include "mounting/MontageNeuLogik.h"
#include "mounting/Montagerecord.h"
#include "mounting/Schrittfolge.h"
#include "mounting/MountingState.h"
#include "platform/TextFile.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include "common/TestSupport.h"
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using montagetest::DachFixture;
namespace lauftxt = mounting::montagetext;

namespace {

// What the steps saw of the run.
struct Schritte {
    int aufrufe = 0;
    mounting::Montagelauf lauf;
    mounting::Montagerecord auftrag;
    int32_t stempelNummer = 0;
    int32_t blockiert = 0;
};

// Installs the step spy (optionally doing more inside the steps) and the roof list, so
// the finishing can save and reload the roof.
Schritte& spioniereSchritte(std::function<void()> inDenSchritten = {})
{
    static Schritte s;
    s = Schritte();
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    mounting::installiereMontageDienste();
    mounting::state().dienste.Montageschritte = [inDenSchritten](const mounting::Montagelauf& l) {
        ++s.aufrufe;
        s.lauf = l;
        s.auftrag = mounting::state().Montageparameter;
        s.stempelNummer = mounting::state().aktMontageNummer;
        for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
            s.blockiert += core::state().Bauteile[static_cast<size_t>(i)].Loeschflag == 2;
        if (inDenSchritten)
            inDenSchritten();
    };
    return s;
}

int lauf(int autoModus = 1)
{
    int noShow = 1;
    mounting::Montage(autoModus, noShow);
    return autoModus;
}

QStringList meldungen(DachFixture& f) { return f.ui().texts(); }

bool imProtokoll(const QString& text)
{
    for (const QString& z : core::protokoll().zeilen())
        if (z.contains(text))
            return true;
    return false;
}

// Nothing of the run is left in force.
void erwarteRuhe(DachFixture& f)
{
    const auto& s = mounting::state();
    EXPECT_EQ(s.BlockAutoSave, 0);
    EXPECT_EQ(s.aktMontageNummer, 0);
    EXPECT_EQ(s.aktMontageTyp, 0);
    EXPECT_FALSE(s.laufAktiv);
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        EXPECT_NE(f.bauteil(i).Loeschflag, 2) << "component " << i;
}

// A tiled rafter roof with a 3 x 2 field of upright modules.
void sparrendachMitModulen(DachFixture& f)
{
    f.sparrendach().eindeckung(0).sparren(400, 800, 8).modulFeld(1000, 1000, 3, 2).bibliothek();
}

} // namespace

TEST(Montagelauf, SupportsAreCheckedFirst)
{
    struct Fall {
        const char* name;
        int32_t eindeckung, sparren;
        QStringList meldungen;
        bool montiert;
    };
    const Fall faelle[] = {
        // The default file's tile hook gives way to the sheet's connector.
        {"one rafter, trapezoid sheet", 2, 1,
         {lauftxt::TrapezOk, lauftxt::HakenErsetzt.arg("Ziegelhaken", "aus default1.mko", "Blechschrauben an Trapezdach",
                                                      "Trapezverbinder")},
         true},
        {"one rafter, tiles", 0, 1, {lauftxt::SparrenFehlen}, false},
        {"no rafter, sheet on purlins", 1, 0, {lauftxt::SparrenFehlen}, false},
        {"two rafters, tiles", 0, 2, {}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparrendach().eindeckung(fall.eindeckung);
        if (fall.sparren > 0)
            f.sparren(400, 800, fall.sparren);
        f.modulFeld(1000, 1000, 2, 1).selektiert().bibliothek();
        Schritte& s = spioniereSchritte();
        lauf();
        EXPECT_EQ(meldungen(f), fall.meldungen);
        EXPECT_EQ(s.aufrufe, fall.montiert ? 1 : 0);
        EXPECT_TRUE(imProtokoll("BlockAutoSave->1"));
        erwarteRuhe(f);
    }
}

// Which group is mounted and which modules form it.
TEST(Montagelauf, GroupAndModulesFromSelectionCurrentComponentOrUngroupedModules)
{
    struct Fall {
        const char* name;
        std::function<void(DachFixture&)> dach;
        QList<int> antworten;
        QStringList meldungen;
        int32_t gruppe;
        QList<int32_t> module;   // the modules stamped with the group, all selected
    };
    // Rafters 1..8; modules from 9 on.
    const Fall faelle[] = {
        {"selection over two groups: the highest index decides",
         [](DachFixture& f) {
             f.modul(1000, 1000).gruppe(2).selektiert().modul(3000, 1000).gruppe(6).selektiert();
             f.modul(5000, 1000);
         },
         {}, {}, 6, {9, 10}},
        {"part of group 3 selected, Yes completes it",
         [](DachFixture& f) { f.modulFeld(1000, 1000, 3, 1).gruppe(3).modul(1000, 3000).gruppe(3).selektiert(); },
         {platform::Yes}, {lauftxt::NichtAlleSelektiert}, 3, {9, 10, 11, 12}},
        {"part of group 3 selected, No keeps the selection",
         [](DachFixture& f) { f.modulFeld(1000, 1000, 3, 1).gruppe(3).modul(1000, 3000).gruppe(3).selektiert(); },
         {platform::No}, {lauftxt::NichtAlleSelektiert}, 3, {12}},
        {"nothing selected, no groups: every module",
         [](DachFixture& f) { f.modulFeld(1000, 1000, 2, 1); }, {}, {lauftxt::KeineSelektiert}, 1, {9, 10}},
        {"nothing selected, current component of group 5",
         [](DachFixture& f) {
             f.modulFeld(1000, 1000, 2, 1).gruppe(5).modul(1000, 3000).gruppe(2).modul(5000, 3000);
             editing::state().AktBauteilNr = 9;
         },
         {}, {}, 5, {9, 10}},
        {"nothing selected, groups but no current one: the ungrouped modules",
         [](DachFixture& f) { f.modul(1000, 1000).gruppe(1).modulFeld(3000, 3000, 2, 1); },
         {}, {lauftxt::MehrereGruppen}, 2, {10, 11}},
        {"nothing selected, only grouped modules", [](DachFixture& f) { f.modul(1000, 1000).gruppe(1); }, {},
         {lauftxt::BitteSelektieren}, 0, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparrendach().eindeckung(0).sparren(400, 800, 8);
        fall.dach(f);
        f.bibliothek();
        Schritte& s = spioniereSchritte();
        f.ui().answers = fall.antworten;
        lauf();
        EXPECT_EQ(meldungen(f), fall.meldungen);
        EXPECT_EQ(s.lauf.G, fall.gruppe);
        EXPECT_EQ(s.stempelNummer, fall.gruppe);
        QList<int32_t> gestempelt;
        for (int32_t i = 9; i <= f.anzahl(); ++i)
            if (f.bauteil(i).MontageNummer == fall.gruppe && f.bauteil(i).DontMount == 1)
                gestempelt << i;
        EXPECT_EQ(gestempelt, fall.module);
        erwarteRuhe(f);
    }
}

// The request without the dialog: the group's file, a default file, or what is left over.
TEST(Montagelauf, AutomaticRunTakesGroupFileDefaultFileOrLeftOverRecord)
{
    struct Fall {
        const char* name;
        bool gruppenDatei, defaultDatei;
        int dialoge, autoNachher;
        int32_t typ, hakenabstand;
    };
    const Fall faelle[] = {
        {"group file: the dialog is shown", true, true, 1, 0, 4, 1234},
        {"default file of type 3", false, true, 0, 1, 3, 1500},
        {"no default file: the left-over record with type 3", false, false, 0, 1, 3, 777},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.pfettendach().eindeckung(0).pfetten(400, 800, 6).modulFeld(1000, 1000, 2, 1).gruppe(7).selektiert();
        f.bibliothek();
        Schritte& s = spioniereSchritte();
        int dialoge = 0;
        mounting::state().dienste.MontageNeu = [&] { ++dialoge; };
        // What an earlier run left: a whole request of type 1.
        DachFixture::gueltigerAuftrag(mounting::state().aktMontagerecord, 1);
        mounting::state().aktMontagerecord.Hakenabstand = 777;
        if (fall.gruppenDatei) {
            mounting::Montagerecord r;
            DachFixture::gueltigerAuftrag(r, 4);
            r.Hakenabstand = 1234;
            mounting::state().aktMontagerecord = r;
            ASSERT_TRUE(mounting::saveMontagerecord(mounting::montageDateiPfad(7)));
            mounting::state().aktMontagerecord.Hakenabstand = 777;
        }
        if (!fall.defaultDatei)
            QFile::remove(f.datenOrdner() + "bauteile/default3.mko");
        EXPECT_EQ(lauf(1), fall.autoNachher);
        EXPECT_EQ(dialoge, fall.dialoge);
        ASSERT_EQ(s.aufrufe, 1);
        EXPECT_EQ(s.auftrag.Montagetyp, fall.typ);
        EXPECT_EQ(s.auftrag.Hakenabstand, fall.hakenabstand);
        EXPECT_EQ(s.auftrag.MontageNummer, 7);
        // The request is the group's file now.
        mounting::Montagerecord gespeichert;
        mounting::leseMontagerecord(mounting::montageDateiPfad(7), gespeichert);
        EXPECT_EQ(gespeichert.Hakenabstand, fall.hakenabstand);
        erwarteRuhe(f);
    }
}

// The dialog gets the supports under the group by roof structure and covering, and hands
// back only the check marks; switched-off supports are blocked during the steps.
TEST(Montagelauf, DialogListsSupportsAndSwitchedOffOnesAreBlocked)
{
    DachFixture f(10000, 6000);
    f.sparrendach().eindeckung(0).sparren(400, 800, 8).modulFeld(1000, 1000, 3, 2).selektiert().bibliothek();
    Schritte& s = spioniereSchritte();
    QString gezeigt;
    mounting::state().dienste.MontageNeu = [&] {
        auto& p = mounting::state().Montageparameter;
        gezeigt = p.SparrenListe;
        DachFixture::gueltigerAuftrag(p, 1);
        p.SparrenListe = QStringLiteral("verdorben");
        p.SparrenAnAus = QStringLiteral("1011");
    };
    lauf(0);
    EXPECT_EQ(gezeigt, " 1; 2; 3; 4; 5; 6");
    ASSERT_EQ(s.aufrufe, 1);
    EXPECT_EQ(s.auftrag.SparrenListe, " 1; 2; 3; 4; 5; 6");
    EXPECT_EQ(s.blockiert, 1);   // rafter 2
    EXPECT_EQ(f.bauteil(2).Loeschflag, 0);   // back after the reload
    EXPECT_EQ(s.lauf.G, 1);
    erwarteRuhe(f);
}

// Every stop of the run, before and after the group's previous parts are taken away: the
// heartbeat runs again, nothing stays blocked, the old parts are back and no new part stays.
TEST(Montagelauf, EveryStopRestoresTheRoof)
{
    struct Fall {
        const char* name;
        int16_t pfetten;
        int32_t eindeckung;
        int16_t typ;          // the dialog's answer
        int16_t abbruch;
        QList<int> antworten;
        std::function<void()> inDenSchritten;
        QString meldung;      // the last message
        bool abwaehlen = false;   // the selection is gone when the dialog closes
    };
    const auto wirf = [] {
        core::State& cs = core::state();
        cs.Bauteile.push_back(cs.Bauteile[1]);
        ++cs.AnzahlBauteile;
        throw std::runtime_error("Schritt kaputt");
    };
    const auto stop = [] {
        core::State& cs = core::state();
        cs.Bauteile.push_back(cs.Bauteile[1]);
        ++cs.AnzahlBauteile;
        // STOP pressed while the steps run: the next pause between them sees it.
        core::langeArbeitDienste().stopGedrueckt = [] { return true; };
        platform::setTickSource([] { return int64_t{1} << 40; });
        EXPECT_FALSE(core::arbeitsTakt());
    };
    // A refused type: the refusal, then the types the dialog offers on that roof.
    const auto zurWahl = [](const QString& text, int32_t eindeckung, const char* typen) {
        return text + lauftxt::TypenZurWahl.arg(mounting::eindeckungText(eindeckung), QLatin1String(typen));
    };
    const Fall faelle[] = {
        {"dialog cancelled", 0, 0, 1, 1, {}, {}, {}},
        {"type 11 on a tiled purlin roof", 1, 0, 11, 0, {}, {}, zurWahl(lauftxt::NurSparrendach, 0, "3, 4, 6, 7, 9")},
        {"type 5 on sheet over purlins", 1, 1, 5, 0, {}, {}, zurWahl(lauftxt::GibtEsNicht, 1, "3, 4, 6, 7, 9")},
        {"type 2 on sheet over purlins", 1, 1, 2, 0, {}, {}, zurWahl(lauftxt::GibtEsNicht, 1, "3, 4, 6, 7, 9")},
        {"type 1 on sheet over purlins", 1, 1, 1, 0, {}, {}, zurWahl(lauftxt::GibtEsNicht, 1, "3, 4, 6, 7, 9")},
        {"type 3 on trapezoid sheet", 0, 2, 3, 0, {}, {}, zurWahl(lauftxt::GibtEsNicht, 2, "1, 2, 5, 7, 8, 9, 10")},
        {"type 4 on trapezoid sheet", 0, 2, 4, 0, {}, {}, zurWahl(lauftxt::GibtEsNicht, 2, "1, 2, 5, 7, 8, 9, 10")},
        {"type 6 on trapezoid sheet", 0, 2, 6, 0, {}, {}, zurWahl(lauftxt::GibtEsNicht, 2, "1, 2, 5, 7, 8, 9, 10")},
        {"type 11 on trapezoid sheet", 0, 2, 11, 0, {}, {}, zurWahl(lauftxt::GibtEsNicht, 2, "1, 2, 5, 7, 8, 9, 10")},
        {"type 0", 0, 0, 0, 0, {}, {}, lauftxt::AuftragUnbrauchbar.arg("Ungültiger Montagetyp: 0") + lauftxt::NichtMontiert},
        {"type 12", 0, 0, 12, 0, {}, {}, lauftxt::AuftragUnbrauchbar.arg("Ungültiger Montagetyp: 12") + lauftxt::NichtMontiert},
        {"insertion system, nothing selected, No to selecting all", 0, 0, 7, 0,
         {platform::Yes, platform::Ok, platform::No}, {}, lauftxt::AlleSelektieren, true},
        {"insertion system, nothing selected, Yes finds still nothing to align", 0, 0, 7, 0,
         {platform::Yes, platform::Ok, platform::Yes}, {}, {}, true},
        {"a step fails", 0, 0, 1, 0, {}, wirf, lauftxt::Fehlgeschlagen + "Schritt kaputt"},
        {"STOP during the steps", 0, 0, 1, 0, {}, stop, lauftxt::Gestoppt},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        fall.pfetten ? f.pfettendach().pfetten(400, 800, 6) : f.sparrendach().sparren(400, 800, 6);
        f.eindeckung(fall.eindeckung);
        // 7, 8: group 4 with its rail; 9: a module of group 4, deselected; 10: another group's
        // rail; 11: an ungrouped module.
        f.modul(1000, 1000).gruppe(4).selektiert().modul(3000, 1000, "Modul330").gruppe(4).selektiert();
        f.teil("Schiene40", 0, 1500, 5000).gruppe(4).modul(5000, 1000).gruppe(4);
        f.teil("Schiene40", 0, 4000, 5000).gruppe(2).modul(1000, 4000).bibliothek();
        const int32_t vorher = f.anzahl();
        spioniereSchritte(fall.inDenSchritten);
        f.ui().answers = QList<int>{platform::No} + fall.antworten;   // keep the selection
        mounting::state().dienste.MontageNeu = [&] {
            auto& p = mounting::state().Montageparameter;
            DachFixture::gueltigerAuftrag(p, fall.typ);
            p.Abbruch = fall.abbruch;
            if (fall.abwaehlen)
                for (int32_t i = 1; i <= f.anzahl(); ++i)
                    f.bauteil(i).Selektiert = 0;
        };
        lauf(0);
        core::resetLangeArbeitDienste();
        EXPECT_FALSE(core::langeArbeitLaeuft());
        if (!fall.meldung.isEmpty()) {
            ASSERT_FALSE(meldungen(f).isEmpty());
            EXPECT_EQ(meldungen(f).last(), fall.meldung);
        }
        erwarteRuhe(f);
        for (int32_t i = 1; i <= vorher; ++i)
            EXPECT_EQ(f.bauteil(i).Loeschflag, 0) << "component " << i;
        for (int32_t i = vorher + 1; i <= f.anzahl(); ++i)
            EXPECT_EQ(f.bauteil(i).Loeschflag, 1) << "component " << i;
    }
}

TEST(Montagelauf, AFailingStepIsLoggedWithItsReason)
{
    DachFixture f(10000, 6000);
    sparrendachMitModulen(f);
    spioniereSchritte([] { throw std::runtime_error("Schritt kaputt"); });
    mounting::state().aktMontagerecord.Montagetyp = 1;
    lauf();
    EXPECT_TRUE(imProtokoll("F:Montage Schritt kaputt"));
    EXPECT_FALSE(imProtokoll("Save in Montage"));
    erwarteRuhe(f);
}

// Insertion systems need the module gaps to fit.
TEST(Montagelauf, InsertionSystemsAlignTheirModules)
{
    struct Fall {
        const char* name;
        int16_t typ, autojustage;
        bool andereGroesse, schonJustiert;
        QList<int> antworten;
        QStringList meldungen;
        bool justiert;
    };
    const Fall faelle[] = {
        {"type 7, equal modules: aligned without a question", 7, 0, false, false, {}, {}, true},
        {"type 9, different modules, Yes", 9, 0, true, false, {platform::Yes}, {lauftxt::JustierFrage}, true},
        {"type 7, already aligned: nothing asked", 7, 0, true, true, {}, {}, true},
        {"type 1 with Autojustage", 1, 1, true, false, {}, {}, true},
        {"type 1 without: nothing", 1, 0, true, false, {}, {}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparrendach().eindeckung(0).sparren(400, 800, 8).modul(1000, 1000).selektiert();
        f.modul(2800, 1000, fall.andereGroesse ? "Modul330" : "Modul370").selektiert().bibliothek();
        Schritte& s = spioniereSchritte();
        editing::state().bauteileJustiert = fall.schonJustiert;
        f.ui().answers = fall.antworten;
        // The gaps of an alignment without Autojustage: the standard ones.
        f.ui().inputs = QStringList{QString::number(core::einstellungen().ModulLuftX),
                                    QString::number(core::einstellungen().ModulLuftY)};
        mounting::state().dienste.MontageNeu = [&] {
            auto& p = mounting::state().Montageparameter;
            DachFixture::gueltigerAuftrag(p, fall.typ);
            p.Autojustage = fall.autojustage;
            p.justx = p.justy = 20;
        };
        lauf(0);
        EXPECT_EQ(meldungen(f), fall.meldungen);
        EXPECT_EQ(s.aufrufe, 1);
        EXPECT_EQ(editing::state().bauteileJustiert, fall.justiert);
        erwarteRuhe(f);
    }
}

// The finishing: modules marked mounted, timings, the carried values over the reload.
TEST(Montagelauf, FinishingStampsModulesWritesTimingsAndKeepsValuesOverTheReload)
{
    DachFixture f(10000, 6000);
    sparrendachMitModulen(f);
    f.modul(6000, 4000);   // 15: not part of the group
    Schritte& s = spioniereSchritte([&] { f.uhr().advance(1234); });
    QFile teile(f.dachOrdner() + "teile.txt");
    ASSERT_TRUE(teile.open(QIODevice::WriteOnly));
    teile.close();
    for (int32_t i = 9; i <= 14; ++i)
        f.bauteil(i).Selektiert = 1;
    auto& ms = mounting::state();
    int32_t statikGruppe = -1;
    int verdikte = 0;
    QDateTime stueckliste = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    ms.dienste.machStatik = [&](int32_t g) {
        statikGruppe = g;
        f.uhr().advance(50);
    };
    ms.dienste.FMeldung = [&] {
        ++verdikte;
        EXPECT_EQ(ms.BlockAutoSave, 0);
    };
    ms.dienste.holDatumStueckliste = [&] { return stueckliste; };
    ms.dienste.setzeDatumStueckliste = [&](const QDateTime& d) { stueckliste = d; };
    project::dachWechselDienste().datumStuecklisteLeeren = [&] { stueckliste = QDateTime(); };
    const QDateTime datumMontage(QDate(2026, 1, 2), QTime(3, 4));
    ms.DatumMontage = datumMontage;
    editing::state().bauteileJustiert = true;
    ms.aktMontagerecord.Montagetyp = 1;

    lauf();
    ASSERT_EQ(s.aufrufe, 1);
    EXPECT_EQ(statikGruppe, 1);
    EXPECT_EQ(verdikte, 1);
    EXPECT_TRUE(imProtokoll("Montage  T: 1234"));
    EXPECT_TRUE(imProtokoll("Machstatik  T: 50"));
    EXPECT_TRUE(imProtokoll("Save in Montage"));
    EXPECT_TRUE(imProtokoll("BlockAutoSave->0"));
    EXPECT_FALSE(QFile::exists(teile.fileName()));
    // The roof came back from its files.
    ASSERT_EQ(f.anzahl(), 15);
    for (int32_t i = 9; i <= 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.bauteil(i).DontMount, 1);
        EXPECT_EQ(f.bauteil(i).MontageNummer, 1);
        EXPECT_EQ(f.bauteil(i).MontageTyp, 1);
    }
    EXPECT_EQ(f.bauteil(15).MontageNummer, 0);
    EXPECT_EQ(f.bauteil(15).Loeschflag, 0);
    EXPECT_TRUE(editing::state().bauteileJustiert);
    EXPECT_EQ(project::state().dach.Lastok, 1);
    EXPECT_EQ(ms.DatumMontage, datumMontage);
    EXPECT_EQ(stueckliste, QDateTime(QDate(2026, 3, 4), QTime(5, 6)));
    erwarteRuhe(f);
}

// The statics of the run mark the roof's loads computed, but the run's finishing reloads the
// roof and then takes the mark from the alignment: after "&Montage" an unaligned roof holds 0,
// whatever the statics set (the statics command alone leaves 1).
TEST(Montagelauf, LoadsMarkAfterTheRunFollowsTheAlignment)
{
    DachFixture f(10000, 6000);
    sparrendachMitModulen(f);
    spioniereSchritte();
    for (int32_t i = 9; i <= 14; ++i)
        f.bauteil(i).Selektiert = 1;
    int32_t statikGruppe = -1;
    mounting::state().dienste.machStatik = [&](int32_t g) {
        statikGruppe = g;
        project::state().dach.Lastok = 1;
    };
    editing::state().bauteileJustiert = false;
    mounting::state().aktMontagerecord.Montagetyp = 1;
    lauf();
    EXPECT_EQ(statikGruppe, 1);
    EXPECT_EQ(project::state().dach.Lastok, 0);
    erwarteRuhe(f);
}

// A group file that cannot be written costs a warning, not the run.
TEST(Montagelauf, UnwritableGroupFileIsReportedAndTheRunGoesOn)
{
    DachFixture f(10000, 6000);
    sparrendachMitModulen(f);
    Schritte& s = spioniereSchritte();
    mounting::state().aktMontagerecord.Montagetyp = 1;
    platform::setAtomicWriteFault([](const QString& pfad) {
        return pfad.endsWith(QLatin1String("1.mko")) ? QStringLiteral("Kein Speicherplatz auf dem Gerät") : QString();
    });
    lauf();
    platform::setAtomicWriteFault({});
    EXPECT_EQ(s.aufrufe, 1);
    EXPECT_TRUE(imProtokoll("F:saveMontagerecord Kein Speicherplatz auf dem Gerät"));
    ASSERT_EQ(core::warnungen().anzahl(), 1);
    EXPECT_TRUE(core::warnungen().zeilen().first().contains("Kein Speicherplatz"));
    EXPECT_TRUE(imProtokoll("Save in Montage"));
    erwarteRuhe(f);
}

// A run reached again through the event loop of its own dialog returns at once.
TEST(Montagelauf, SecondCallDuringARunReturnsAtOnce)
{
    DachFixture f(10000, 6000);
    sparrendachMitModulen(f);
    int blockiertImDialog = -1;
    Schritte& s = spioniereSchritte();
    mounting::state().dienste.MontageNeu = [&] {
        lauf(0);
        blockiertImDialog = mounting::state().BlockAutoSave;
        DachFixture::gueltigerAuftrag(mounting::state().Montageparameter, 1);
    };
    lauf(0);
    EXPECT_EQ(blockiertImDialog, 1);
    EXPECT_EQ(s.aufrufe, 1);
    erwarteRuhe(f);
}

namespace {

// The hooks a run placed, by library Id, counted over the roof as the steps left it.
std::map<QString, int> gesetzteHaken()
{
    std::map<QString, int> haken;
    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i) {
        const Bauteil& b = core::state().Bauteile[static_cast<size_t>(i)];
        if (b.Loeschflag == 0 && b.Layer == layer::L_MONT0)
            ++haken[b.Id.section(QLatin1Char('@'), 0, 0)];
    }
    return haken;
}

// A roof of the structure and covering with a 2 x 2 field of upright modules, selected, the
// sample library; the steps run for real and the spy counts the hooks they placed.
struct HakenLauf {
    HakenLauf(int32_t eindeckung, int16_t pfetten)
    {
        pfetten ? f.pfettendach().pfetten(400, 800, 7) : f.sparrendach().sparren(400, 800, 11);
        f.eindeckung(eindeckung);
        if (eindeckung != 0)
            f.montagelinien(300, 600, 15);
        f.modulFeld(1000, 1000, 2, 2).selektiert().bibliothek();
        f.dach().TrapezDistanz = 350;
        f.dach().MontageLinieBauteilnr = DachFixture::tool(QStringLiteral("MontagelinieSenkrecht"));
        spioniereSchritte();
        mounting::state().dienste.Montageschritte = [this](const mounting::Montagelauf& l) {
            auftrag = mounting::state().Montageparameter;
            mounting::montageSchritte(l);
            haken = gesetzteHaken();
        };
    }
    DachFixture f{10000, 6000};
    mounting::Montagerecord auftrag;
    std::map<QString, int> haken;
};

} // namespace

// The run without the dialog reads the default file of its type, and all shipped default files
// name the tile hook: on a roof of another covering it takes the covering's first hook, as the
// dialog confirming the same default file does, and says so; both roads place the same hooks.
// Where the default type does not fit the covering, the refusal names the types to choose.
TEST(Montagelauf, AutomaticRequestTakesAHookOfTheRoofsCovering)
{
    struct Fall {
        const char* name;
        int32_t eindeckung;
        int16_t pfetten;
        const char* haken;      // the hook's Id; empty: the type is refused
        QStringList klassen;    // the covering's hook categories
        QString typen;          // refused: the types named to choose from
    };
    const Fall faelle[] = {
        {"tiles on rafters", 0, 0, "Ziegelhaken", {"HHAK", "HBIB"}, {}},
        {"tiles on purlins", 0, 1, "Ziegelhaken", {"HHAK", "HBIB"}, {}},
        {"hanger bolts on purlins", 1, 1, "Stockschraube", {"HSTO"}, {}},
        {"hanger bolts on rafters", 1, 0, "", {}, "3, 4, 6, 7, 9"},
        {"sheet screws on rafters", 2, 0, "Trapezverbinder", {"HTRA"}, {}},
        {"sheet screws on purlins", 2, 1, "", {}, "1, 2, 5, 7, 8, 9, 10"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int16_t typ = static_cast<int16_t>(1 + 2 * fall.pfetten);
        HakenLauf automatisch(fall.eindeckung, fall.pfetten);
        lauf(1);
        const QStringList gesagt = meldungen(automatisch.f);
        erwarteRuhe(automatisch.f);
        if (!*fall.haken) {
            EXPECT_TRUE(automatisch.haken.empty());
            ASSERT_EQ(gesagt.size(), 1);
            EXPECT_TRUE(gesagt[0].startsWith(lauftxt::GibtEsNicht)) << gesagt[0].toStdString();
            EXPECT_TRUE(gesagt[0].endsWith("Montagetypen wählen: " + fall.typen)) << gesagt[0].toStdString();
            continue;
        }
        const auto& tool = core::state().ToolBauteile;
        ASSERT_GT(automatisch.auftrag.Dachhaken, 0);
        const Bauteil& haken = tool[static_cast<size_t>(automatisch.auftrag.Dachhaken)];
        EXPECT_EQ(haken.Id, fall.haken);
        EXPECT_TRUE(std::any_of(fall.klassen.begin(), fall.klassen.end(),
                                [&](const QString& k) { return haken.Kategorie.contains(k); }));
        // Told once, only where the file's hook gave way.
        const QStringList erwartet =
            fall.eindeckung == 0 ? QStringList()
                                 : QStringList{lauftxt::HakenErsetzt.arg(
                                       "Ziegelhaken", "aus default" + QString::number(typ) + ".mko",
                                       mounting::eindeckungText(fall.eindeckung), fall.haken)};
        EXPECT_EQ(gesagt, erwartet);
        ASSERT_EQ(automatisch.haken.size(), 1U);
        EXPECT_EQ(automatisch.haken.begin()->first, fall.haken);

        // The same roof through the dialog, its default for the type applied with "!".
        HakenLauf dialog(fall.eindeckung, fall.pfetten);
        mounting::state().dienste.MontageNeu = [typ] {
            mounting::MontageNeuLogik l;
            l.oeffnen();
            for (int32_t i = 0; i < l.Combo1.anzahl(); ++i)
                if (fuehrendeZahlLong(l.Combo1.eintrag(i)) == typ)
                    l.Combo1.waehle(i);
            l.ladeStandardKonfiguration();
            EXPECT_TRUE(l.montage());
        };
        lauf(0);
        EXPECT_TRUE(meldungen(dialog.f).isEmpty());
        EXPECT_EQ(dialog.auftrag.Dachhaken, automatisch.auftrag.Dachhaken);
        EXPECT_EQ(dialog.haken, automatisch.haken);
        erwarteRuhe(dialog.f);
    }
}

// Mounting all groups in turn tells a note that holds for every group once.
TEST(Montagelauf, MountingAllGroupsTellsTheHookNoteOnce)
{
    DachFixture f(10000, 6000);
    f.pfettendach().pfetten(400, 800, 7).eindeckung(1).montagelinien(300, 600, 15);
    f.modulFeld(1000, 1000, 2, 1).gruppe(1).modulFeld(1000, 4000, 2, 1).gruppe(2).bibliothek();
    Schritte& s = spioniereSchritte();
    mounting::montiereAlleGruppen();
    EXPECT_EQ(s.aufrufe, 2);
    EXPECT_EQ(core::state().ToolBauteile[static_cast<size_t>(s.auftrag.Dachhaken)].Id, "Stockschraube");
    EXPECT_EQ(meldungen(f).size(), 1);
    EXPECT_FALSE(mounting::state().hinweiseSammeln);
}

// Modules that overlap are mounted as they lie, whatever the type, but the run names them
// first: here one module dropped half over two of a row.
TEST(Montagelauf, EveryTypeWarnsOfOverlappingModulesAndMountsThem)
{
    for (int16_t typ = 1; typ <= 11; ++typ) {
        SCOPED_TRACE(typ);
        // A roof that takes the type: tiles on purlins for 3, 4 and 6, trapezoid sheet for 8
        // and 10, tiles on rafters for the rest.
        const int16_t pfetten = typ == 3 || typ == 4 || typ == 6 ? 1 : 0;
        const int32_t eindeckung = typ == 8 || typ == 10 ? 2 : 0;
        ASSERT_FALSE(montagetest::abgelehnt(typ, eindeckung, pfetten));
        DachFixture f(10000, 6000);
        pfetten ? f.pfettendach().pfetten(400, 800, 7) : f.sparrendach().sparren(400, 800, 11);
        f.eindeckung(eindeckung);
        const QString modul = typ == 2 || typ == 4 || typ == 6 || typ == 11 ? "Modul370quer" : "Modul370";
        f.modulFeld(1000, 1000, 3, 1, modul).selektiert();
        const QList<int32_t> reihe = f.letzte();
        const int32_t breite = f.bauteil(reihe[0]).Istbreite;
        f.modul(1000 + breite / 2, 1000, modul).selektiert().bibliothek();
        const int32_t oben = f.letzte().first();
        Schritte& s = spioniereSchritte();
        editing::state().bauteileJustiert = true;   // insertion systems: nothing to align
        mounting::state().dienste.MontageNeu = [typ] {
            DachFixture::gueltigerAuftrag(mounting::state().Montageparameter, typ);
        };
        lauf(0);
        EXPECT_EQ(s.aufrufe, 1);
        const auto name = [&](int32_t i) { return QString::number(i) + " " + f.bauteil(i).Name; };
        EXPECT_EQ(meldungen(f),
                  QStringList{lauftxt::UeberdeckungVor + " 3" + lauftxt::UeberdeckungNach + "\r\n" +
                              lauftxt::UeberdecktVon.arg(name(reihe[0]), name(oben)) + "\r\n" +
                              lauftxt::UeberdecktVon.arg(name(reihe[1]), name(oben)) + "\r\n" +
                              lauftxt::UeberdecktVon.arg(name(oben), name(reihe[0])) + "\r\n" +
                              lauftxt::UeberdeckungTrotzdem});
        erwarteRuhe(f);
    }
}
