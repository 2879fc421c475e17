#include "AusrichtungFixture.h"
#include "core/Syntax.h"
#include "editing/Luftausrichtung.h"

// Snapping a module to the standard gap of its nearest neighbour module (catch distance
// 200 mm), and giving a mounting part the group of its nearest module.

using namespace editing;

class LuftTest : public AusrichtungTest {};

TEST_F(LuftTest, SchnapptAnDenNachbarn)
{
    // The neighbour is module 1: 1700 x 1000 at (0, 0); the gaps are 20 / 30.
    struct Fall {
        const char* was;
        int32_t x, y, w, h;
        int32_t x2, y2;
        bool ok;
    };
    const Fall faelle[] = {
        {"150 mm rechts daneben", 1850, 0, 1700, 1000, 1720, 0, true},
        {"250 mm rechts daneben", 1950, 0, 1700, 1000, 1950, 0, false},
        {"199 mm daneben", 1899, 0, 1700, 1000, 1720, 0, true},
        {"200 mm daneben", 1900, 0, 1700, 1000, 1900, 0, false},
        {"links daneben", -1850, 200, 1700, 1000, -1720, 200, true},
        {"darunter", 300, 1100, 1700, 1000, 300, 1030, true},
        {"darüber, andere Höhe", 0, -1000, 1700, 900, 0, -930, true},
        {"weit weg", 5000, 5000, 1700, 1000, 5000, 5000, false},
        {"darunter, 50 eingerückt", 50, 1050, 1700, 1000, 50, 1030, true},
        // Lying partly on the neighbour: out of it the short way; the same overlap both
        // ways snaps in both directions.
        {"überlappt rechts um 100", 1600, 0, 1700, 1000, 1720, 0, true},
        {"überlappt von unten um 100", 0, 900, 1700, 1000, 0, 1030, true},
        {"überlappt unten rechts gleich viel", 1600, 900, 1700, 1000, 1720, 1030, true},
    };
    for (const auto& f : faelle) {
        neu();
        modul(0, 0);
        const int32_t k = modul(f.x, f.y, f.w, f.h);
        adjustLuft(k);
        EXPECT_EQ(bt(k).PosX, f.x2) << f.was;
        EXPECT_EQ(bt(k).PosY, f.y2) << f.was;
        EXPECT_EQ(bt(k).Rechteck.Left, f.x2) << f.was;
        EXPECT_EQ(bt(k).Rechteck.Bottom, f.y2 + f.h) << f.was;
        EXPECT_EQ(status, f.ok ? QStringList{AutoAusrichtenOk} : QStringList{}) << f.was;
        EXPECT_EQ(gezeigt, QList<int32_t>{k}) << f.was;
        // Snapping is not an edit of its own for Undo.
        EXPECT_EQ(editing::state().UndoAnzahl, 0) << f.was;
    }
}

TEST_F(LuftTest, BeideRichtungenZugleich)
{
    // A neighbour to the left in the same row and one above in the same column.
    modul(0, 0);
    modul(1720, -1030);
    const int32_t k = modul(1800, 100);
    adjustLuft(k);
    EXPECT_EQ(bt(k).PosX, 1720);
    EXPECT_EQ(bt(k).PosY, 0);
    EXPECT_EQ(status, QStringList{AutoAusrichtenOk});
}

TEST_F(LuftTest, StrengeUndEinschliessendeVergleiche)
{
    // Two modules of exactly the same height in one row: their vertical extents only touch
    // the ends, which counts as side by side only while both gaps are above 0.
    struct Fall {
        int32_t luftX, luftY;
        int32_t x2;
    };
    const Fall faelle[] = {
        {20, 30, 1720},
        {20, 0, 1850},
        {0, 30, 1850},
        {0, 0, 1850},
    };
    for (const auto& f : faelle) {
        neu();
        core::einstellungen().ModulLuftX = f.luftX;
        core::einstellungen().ModulLuftY = f.luftY;
        modul(0, 0);
        const int32_t k = modul(1850, 0);
        adjustLuft(k);
        EXPECT_EQ(bt(k).PosX, f.x2) << f.luftX << "/" << f.luftY;
    }
    // Strict comparisons still see a neighbour whose extent overlaps properly.
    neu();
    core::einstellungen().ModulLuftY = 0;
    modul(0, 0);
    const int32_t k = modul(1850, 10);
    adjustLuft(k);
    EXPECT_EQ(bt(k).PosX, 1720);
}

TEST_F(LuftTest, GleichstandBehaeltDenFrueherenKandidaten)
{
    // The module lies 100 mm right of one neighbour and 100 mm left of another: the one with
    // the lower index wins.
    struct Fall {
        bool linkerZuerst;
        int32_t x2;
    };
    for (const Fall& f : {Fall{true, 1720}, Fall{false, 3800 - 1900 - 20}}) {
        neu();
        const auto links = [&] { modul(0, 0); };
        const auto rechts = [&] { modul(3800, 0); };
        if (f.linkerZuerst) {
            links();
            rechts();
        } else {
            rechts();
            links();
        }
        const int32_t k = modul(1800, 0, 1900, 1000);
        adjustLuft(k);
        EXPECT_EQ(bt(k).PosX, f.x2) << f.linkerZuerst;
    }
}

TEST_F(LuftTest, NurModuleZaehlen)
{
    struct Fall {
        const char* was;
        int layerK;          // of the component snapped
        int layerNachbar;
        int16_t loeschflagNachbar;
        int32_t x2;
    };
    const Fall faelle[] = {
        {"Modul an Modul", layer::L_MODUL, layer::L_MODUL, 0, 1720},
        {"Sperrfläche wird nicht ausgerichtet", layer::L_SPERR, layer::L_MODUL, 0, 1850},
        {"Nachbar ist kein Modul", layer::L_MODUL, layer::L_SPERR, 0, 1850},
        {"Nachbar gelöscht", layer::L_MODUL, layer::L_MODUL, 1, 1850},
        {"Nachbar verborgen", layer::L_MODUL, layer::L_MODUL, 2, 1850},
    };
    for (const auto& f : faelle) {
        neu();
        bt(bauteil(0, 0, 1700, 1000, f.layerNachbar)).Loeschflag = f.loeschflagNachbar;
        const int32_t k = bauteil(1850, 0, 1700, 1000, f.layerK);
        adjustLuft(k);
        EXPECT_EQ(bt(k).PosX, f.x2) << f.was;
    }
    // An index outside the roof's components does nothing.
    adjustLuft(0);
    adjustLuft(99);
}

TEST_F(LuftTest, MontagegruppeDesNaechstenModuls)
{
    // Two groups of modules: group 1 at x 0, group 2 at x 4000, both 1700 x 1000.
    struct Fall {
        const char* was;
        int layerNr;
        int32_t x, y, w, h;
        int32_t gruppe;   // afterwards; 0 unchanged
    };
    const Fall faelle[] = {
        {"Schiene über beiden Gruppen, näher an 1", 4, 100, 500, 5000, 40, 1},
        {"Schiene über beiden Gruppen, näher an 2", 5, 1000, 500, 4650, 40, 2},
        {"Haken unter Gruppe 2", 2, 4500, 500, 100, 100, 2},
        {"Klemme 6 m neben Gruppe 2", 11, 12000, 500, 50, 50, 2},
        {"Schraube", 12, 1690, 100, 20, 20, 1},
        {"Modul bleibt", layer::L_MODUL, 4100, 0, 1700, 1000, 0},
        {"Sparren bleibt", 1, 4100, 0, 50, 8000, 0},
    };
    for (const auto& f : faelle) {
        neu();
        bt(modul(0, 0, 1700, 1000, false)).MontageNummer = 1;
        bt(modul(4000, 0, 1700, 1000, false)).MontageNummer = 2;
        const int32_t k = bauteil(f.x, f.y, f.w, f.h, f.layerNr);
        adjustMontagegruppeNachNaechstemModul(k);
        EXPECT_EQ(bt(k).MontageNummer, f.gruppe) << f.was;
        const bool montageteil = f.gruppe != 0;
        EXPECT_EQ(status, montageteil ? QStringList{AutoMontagegruppe + zahlTextL(f.gruppe)} : QStringList{}) << f.was;
    }
    // Without any module only the status text and the drawing happen.
    neu();
    const int32_t k = bauteil(100, 100, 50, 50, 2);
    bt(k).MontageNummer = 7;
    adjustMontagegruppeNachNaechstemModul(k);
    EXPECT_EQ(bt(k).MontageNummer, 7);
    EXPECT_EQ(status, QStringList{AutoMontagegruppe + " 7"});
    EXPECT_EQ(gezeigt, QList<int32_t>{k});
}

// The menu command "Abstand an Nachbar ausrichten" says why it left the module where it was;
// run after a placement it stays silent.
TEST_F(LuftTest, MenuSaysWhyNothingMoved)
{
    struct Fall {
        const char* was;
        int layerNr;
        int32_t x, y;
        QString meldung;   // empty: no message box
        int32_t x2;
    };
    const Fall faelle[] = {
        {"neighbour within reach", layer::L_MODUL, 1850, 0, QString(), 1720},
        {"already at the gap", layer::L_MODUL, 1720, 0, QString(), 1720},
        {"alone at the roof's lower edge", layer::L_MODUL, 5000, 7000,
         QStringLiteral("Kein Nachbarmodul näher als 200 mm: Das Modul bleibt, wo es ist."), 5000},
        {"no module", layer::L_SPERR, 1850, 0,
         QStringLiteral("Bitte zuerst ein Modul anklicken: nur Module werden am Nachbarmodul ausgerichtet."), 1850},
    };
    for (const Fall& f : faelle) {
        neu();
        modul(0, 0);
        const int32_t k = teil(f.x, f.y, 1700, 1000, f.layerNr);
        abstandAnNachbarAusrichten(k);
        EXPECT_EQ(ui->texts(), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung}) << f.was;
        EXPECT_EQ(bt(k).PosX, f.x2) << f.was;
    }
    // Nothing current.
    neu();
    abstandAnNachbarAusrichten(0);
    EXPECT_EQ(ui->texts().size(), 1);
    // The automatic snapping after a placement says nothing.
    neu();
    modul(0, 0);
    EXPECT_EQ(adjustLuft(modul(5000, 7000)), LuftErgebnis::KeinNachbar);
    EXPECT_TRUE(ui->texts().isEmpty());
}
