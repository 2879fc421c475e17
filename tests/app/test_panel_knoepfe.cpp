#include "AppTestSupport.h"
#include "app/PanelKnoepfe.h"
#include "core/CoreHooks.h"
#include "editing/EditingState.h"
#include "project/ProjektListe.h"
#include <QStringList>

namespace {

using apptest::frisch;

// A roof of components in code: layer, selected; every layer shown unless a test turns one
// off. Deleting records "loesche <i>" and sets the deleted mark, as the real one does.
class PanelKnoepfeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        editing::resetState();
        core::resetHooks();
        drawing::state().layer.LayerStatus.fill(drawing::LayerAn);
        core::hooks().loescheBauteilMitUndo = [this](int32_t i) {
            log << QStringLiteral("loesche %1").arg(i);
            core::state().Bauteile[static_cast<size_t>(i)].Loeschflag = 1;
        };
        drawing::state().dienste.zeigbauteil = [this](int32_t i, int a, int b) {
            log << QStringLiteral("zeig %1 %2 %3").arg(i).arg(a).arg(b);
        };
        drawing::state().dienste.bufferREIN = [this] { log << "rein"; };
        drawing::state().dienste.bufferRAUS = [this] { log << "raus"; };
        drawing::state().dienste.allesneu = [this](int i) { log << QStringLiteral("allesneu %1").arg(i); };
    }
    void TearDown() override
    {
        core::resetHooks();
        editing::resetState();
        frisch();
    }
    struct Teil {
        int layer;
        int selektiert;
    };
    void dach(std::initializer_list<Teil> teile)
    {
        auto& b = core::state().Bauteile;
        b.assign(teile.size() + 1, Bauteil{});
        drawing::state().deskBilder.pBauteil.assign(teile.size() + 1, drawing::BauteilBild{});
        int i = 1;
        for (const Teil& t : teile) {
            b[static_cast<size_t>(i)].Layer = static_cast<int16_t>(t.layer);
            b[static_cast<size_t>(i)].Selektiert = static_cast<int16_t>(t.selektiert);
            b[static_cast<size_t>(i)].Extra = 5;
            ++i;
        }
        core::state().AnzahlBauteile = static_cast<int32_t>(teile.size());
    }
    static Bauteil& bt(int i) { return core::state().Bauteile[static_cast<size_t>(i)]; }
    static project::Dach& dachRecord() { return project::state().dach; }

    platform::ScopedScriptedUi ui;
    QStringList log;
};

TEST_F(PanelKnoepfeTest, SelektionLoeschen)
{
    struct Fall {
        const char* was;
        std::vector<Teil> teile;
        int dontAsk;
        int32_t akt;
        QList<int> antworten;
        QStringList geloescht;
        QStringList meldungen;
        bool dirty;
    };
    const QString frage = "Sollen wirklich die ganzen selektierten Bauteile gelöscht werden ?";
    const Fall faelle[] = {
        {"nichts selektiert: das aktuelle Bauteil", {{8, 0}, {8, 0}}, 0, 2, {}, {"loesche 2"}, {}, true},
        {"nichts selektiert, aktuelles auf ausgeschalteter Layer", {{8, 0}, {9, 0}}, 0, 2, {}, {}, {}, false},
        {"eines selektiert: keine Frage", {{8, 1}, {8, 0}}, 0, 2, {}, {"loesche 1"}, {}, true},
        {"zwei selektiert, Ja", {{8, 1}, {4, 1}, {8, 0}}, 0, 0, {platform::Yes}, {"loesche 1", "loesche 2"}, {frage}, true},
        {"zwei selektiert, Nein", {{8, 1}, {4, 1}}, 0, 0, {platform::No}, {}, {frage}, true},
        {"zwei selektiert, eines versteckt", {{8, 1}, {9, 1}}, 0, 0, {platform::Yes}, {"loesche 1"},
         {frage, "Es sind noch  1 Bauteile in einer nicht sichtbaren Layer!"}, true},
        {"Menue fragt nicht", {{8, 1}, {4, 1}}, 1, 0, {}, {"loesche 1", "loesche 2"}, {}, true},
        {"geloeschte zaehlen nicht", {{8, 1}, {8, 1}}, 0, 0, {}, {"loesche 2"}, {}, true},
    };
    for (const Fall& f : faelle) {
        SetUp();
        log.clear();
        ui->messages.clear();
        dach({});
        auto& b = core::state().Bauteile;
        b.assign(f.teile.size() + 1, Bauteil{});
        for (size_t i = 0; i < f.teile.size(); ++i) {
            b[i + 1].Layer = static_cast<int16_t>(f.teile[i].layer);
            b[i + 1].Selektiert = static_cast<int16_t>(f.teile[i].selektiert);
            b[i + 1].Extra = 5;
        }
        core::state().AnzahlBauteile = static_cast<int32_t>(f.teile.size());
        drawing::state().layer.LayerStatus[9] = drawing::LayerAus;
        if (QString(f.was) == "geloeschte zaehlen nicht")
            b[1].Loeschflag = 1;
        editing::state().AktBauteilNr = f.akt;
        ui->answers = f.antworten;
        int16_t region = 0;
        app::selektierteBauteileLoeschen(f.dontAsk, region);
        EXPECT_EQ(log, f.geloescht) << f.was;
        EXPECT_EQ(ui->texts(), f.meldungen) << f.was;
        EXPECT_EQ(dachRecord().Dirty == 1 && dachRecord().DirtyStatistik == 1, f.dirty) << f.was;
        for (const QString& z : f.geloescht) {
            const int i = z.mid(8).toInt();
            EXPECT_EQ(bt(i).Selektiert, 0) << f.was;
            EXPECT_EQ(bt(i).Extra, 0) << f.was;
        }
        if (f.akt != 0 && !f.geloescht.isEmpty() && f.teile[0].selektiert == 0) {
            EXPECT_EQ(editing::state().AktBauteilNr, 0) << f.was;
        }
    }
}

TEST_F(PanelKnoepfeTest, SelektionLoeschenMeldetFormen)
{
    dach({{8, 1}, {8, 0}});
    bt(1).HasRegion = 1;
    int16_t region = 0;
    app::selektierteBauteileLoeschen(0, region);
    EXPECT_EQ(region, 1);
    dach({{8, 1}, {8, 0}});
    region = 0;
    app::selektierteBauteileLoeschen(0, region);
    EXPECT_EQ(region, 0);
}

TEST_F(PanelKnoepfeTest, AlleLoeschen)
{
    int refill = 0;
    core::hooks().bauteilListeZeilen = [] { return 0; };
    core::hooks().alleBauteileInListe = [&refill] { ++refill; };
    dach({{8, 0}, {9, 0}, {4, 1}});
    drawing::state().layer.LayerStatus[9] = drawing::LayerAus;
    ui->answers = {platform::No};
    app::alleLoeschen();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(refill, 1);
    EXPECT_EQ(dachRecord().Dirty, 0);
    EXPECT_EQ(ui->texts(), QStringList{"Soll wirklich die ganzen Bauteile gelöscht werden ?"});
    ui->answers = {platform::Yes};
    app::alleLoeschen();
    EXPECT_EQ(log, QStringList({"loesche 1", "loesche 3"}));
    EXPECT_EQ(refill, 2);
    EXPECT_EQ(dachRecord().Dirty, 1);
    EXPECT_EQ(dachRecord().DirtyStatistik, 1);
}

TEST_F(PanelKnoepfeTest, AlleSperrenUndEntsperren)
{
    dach({{8, 0}, {9, 0}, {4, 0}, {4, 0}});
    drawing::state().layer.LayerStatus[9] = drawing::LayerAus;
    drawing::state().layer.LayerStatus[4] = drawing::LayerGesperrt;
    bt(3).Loeschflag = 1;
    bt(4).Gesperrt = 1;
    app::alleSperren(1);
    EXPECT_EQ(log, QStringList({"rein", "zeig 1 1 0", "raus"}));
    EXPECT_EQ(bt(1).Gesperrt, 1);
    EXPECT_EQ(bt(2).Gesperrt, 0);   // layer off
    EXPECT_EQ(bt(3).Gesperrt, 0);   // deleted
    EXPECT_EQ(ui->busyDepth, 0);
    log.clear();
    app::alleSperren(0);
    EXPECT_EQ(log, QStringList({"rein", "zeig 1 1 0", "zeig 4 1 0", "raus"}));
    EXPECT_EQ(bt(4).Gesperrt, 0);
}

TEST_F(PanelKnoepfeTest, Klonen)
{
    QStringList geklont;
    app::dienste().doDoppeln = [&geklont](int richtung) {
        auto& cs = core::state();
        geklont << QStringLiteral("%1:%2").arg(richtung).arg(editing::state().AktBauteil.Nummer);
        cs.Bauteile.push_back(editing::state().AktBauteil);
        cs.Bauteile.back().Selektiert = 0;
        ++cs.AnzahlBauteile;
    };
    int refill = 0;
    core::hooks().bauteilListeZeilen = [] { return 0; };
    core::hooks().alleBauteileInListe = [&refill] { ++refill; };
    const auto nummern = [this] {
        for (int i = 1; i <= core::state().AnzahlBauteile; ++i)
            bt(i).Nummer = i;
    };

    // Several selected and the last touched among them: each selected one, then deselected.
    dach({{8, 1}, {8, 0}, {8, 1}});
    nummern();
    editing::state().LetztesBauteilNr = 3;
    app::klonen(3);
    EXPECT_EQ(geklont, QStringList({"3:1", "3:3"}));
    EXPECT_EQ(log, QStringList({"zeig 1 0 0", "zeig 3 0 0"}));
    EXPECT_EQ(bt(1).Selektiert, 0);
    EXPECT_EQ(dachRecord().Dirty, 1);
    EXPECT_EQ(refill, 1);

    // The last touched one not among the selected: only that one.
    geklont.clear();
    dach({{8, 1}, {8, 0}, {8, 1}});
    nummern();
    editing::state().LetztesBauteilNr = 2;
    app::klonen(5);
    EXPECT_EQ(geklont, QStringList({"5:2"}));

    // Nothing touched yet.
    geklont.clear();
    project::state().dach.Dirty = 0;
    editing::state().LetztesBauteilNr = 0;
    app::klonen(1);
    EXPECT_TRUE(geklont.isEmpty());
    EXPECT_EQ(ui->texts(), QStringList{"Bitte zuerst ein Bauteil anklicken !"});
    EXPECT_EQ(project::state().dach.Dirty, 0);
}

TEST_F(PanelKnoepfeTest, ZoomKnopfUndUndo)
{
    int16_t aktivImBefehl = -1;
    app::dienste().befehle.insert("m_bauteil_zoomin", [&](int i) {
        aktivImBefehl = app::state().zoomAktiv;
        log << QStringLiteral("zoom %1").arg(i);
    });
    app::dienste().zeiglabel32 = [this] { log << "label32"; };
    app::zoomKnopf(3);
    EXPECT_EQ(log, QStringList({"zoom 3", "label32"}));
    EXPECT_EQ(aktivImBefehl, 1);
    EXPECT_EQ(app::state().zoomAktiv, 0);

    // Undo all: as long as entries are left, and never round and round.
    editing::state().UndoAnzahl = 3;
    editing::state().UndoPos = 3;
    int rufe = 0;
    app::dienste().doUndo = [&rufe](int32_t) {
        ++rufe;
        editing::state().UndoPos = std::max(0, editing::state().UndoPos - 2);
    };
    app::allesUndo();
    EXPECT_EQ(rufe, 2);
    editing::state().UndoPos = 2;
    app::dienste().doUndo = [&rufe](int32_t) { ++rufe; };
    app::allesUndo();
    EXPECT_EQ(rufe, 3);

    ui->answers = {platform::No, platform::Yes};
    app::undoListeLoeschen();
    EXPECT_EQ(editing::state().UndoAnzahl, 3);
    app::undoListeLoeschen();
    EXPECT_EQ(editing::state().UndoAnzahl, 0);
    EXPECT_EQ(editing::state().UndoPos, 0);
    EXPECT_EQ(ui->texts().first(), "Soll wirklich die ganze Undo-Liste glöscht werden ?");
}

} // namespace
