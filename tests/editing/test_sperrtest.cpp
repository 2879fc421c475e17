#include "EditingFixture.h"
#include "core/BauteilAbfragen.h"
#include "editing/Sperrtest.h"
#include "project/DachWechsel.h"

// The overlap test of the whole roof: covered components counted by layer, exact duplicates
// deleted, the messages, and the selection as it was.

namespace {

struct Teil {
    RECTL r;
    int layerNr;
    int stoertyp = 0;
    int16_t loesch = 0;
    int16_t selektiert = 0;
};

} // namespace

class SperrtestTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        herzschlaege = 0;
        neuGeladen = 0;
        editing::state().dienste.herzschlag = [this] { ++herzschlaege; };
        project::dachWechselDienste().zeigPictureBack = [this] { ++neuGeladen; };
    }

    void lege(const std::vector<Teil>& teile)
    {
        for (const Teil& t : teile) {
            const int32_t k = bauteil(t.r.Left, t.r.Top, t.r.Right - t.r.Left, t.r.Bottom - t.r.Top, t.layerNr);
            bt(k).Stoertyp = static_cast<Int16>(t.stoertyp);
            bt(k).Loeschflag = t.loesch;
            bt(k).Selektiert = t.selektiert;
            ::machBauteilRect(k);
        }
    }
    std::vector<int16_t> flags()
    {
        std::vector<int16_t> v;
        for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
            v.push_back(bt(i).Loeschflag);
        return v;
    }

    int herzschlaege = 0;
    int neuGeladen = 0;
};

TEST_F(SperrtestTest, MessagesAndCountsByLayer)
{
    const QString allesOk = QStringLiteral("Alles ok - keine Sperrflächen bedeckt und keine Modulüberschneidungen");
    struct Fall {
        const char* name;
        std::vector<Teil> teile;
        int16_t nurModule;
        int32_t ergebnis;
        QStringList meldungen;
        std::vector<int16_t> flags;
    };
    const Fall faelle[] = {
        {"no overlap", {{{0, 0, 100, 100}, layer::L_MODUL}, {{100, 0, 200, 100}, layer::L_MODUL}}, 0, 0, {allesOk},
         {0, 0}},
        // Each covers the other; the later is deleted as a duplicate.
        {"two identical modules",
         {{{0, 0, 100, 100}, layer::L_MODUL}, {{0, 0, 100, 100}, layer::L_MODUL}},
         0,
         2,
         {QStringLiteral("Es gab 2 Bauteile die sich gegenseitig überdecken !\r\n 2 Module(kritisch)\r\n 1-> 2/ 2-> 1"),
          QStringLiteral("Es gab  1 doppelte Bauteile die gelöscht wurden !")},
         {0, 1}},
        // Rafters do not block each other: only the duplicate goes.
        {"two identical rafters", {{{0, 0, 80, 5000}, layer::L_SPARREN}, {{0, 0, 80, 5000}, layer::L_SPARREN}}, 0, 0,
         {allesOk}, {0, 1}},
        {"a module on a blocking area and a hook on a blocking area",
         {{{0, 0, 1000, 1000}, layer::L_SPERR, 2},
          {{500, 500, 1500, 1500}, layer::L_MODUL},
          {{100, 100, 140, 280}, layer::L_MONT0}},
         0,
         2,
         {QStringLiteral("Es gibt 2 Bauteile die sich gegenseitig überdecken !\r\n 1 Module(kritisch)/ Halter: 1\r\n 2-> 1/ 3-> 1")},
         {0, 0, 0}},
        {"only modules", {{{0, 0, 1000, 1000}, layer::L_SPERR, 2}, {{100, 100, 140, 280}, layer::L_MONT0}}, 1, 0,
         {allesOk}, {0, 0}},
        // Load areas are never reported.
        {"load areas", {{{0, 0, 1000, 1000}, layer::L_SPERR, 2}, {{100, 100, 500, 500}, layer::L_AREA}}, 0, 0, {allesOk},
         {0, 0}},
        // A deleted component equal to a live one is neither counted nor deleted again.
        {"a deleted duplicate", {{{0, 0, 100, 100}, layer::L_MODUL, 0, 1}, {{0, 0, 100, 100}, layer::L_MODUL}}, 0, 0,
         {allesOk}, {1, 0}},
        // A blocked component takes part in the duplicate search.
        {"a blocked duplicate", {{{0, 0, 100, 100}, layer::L_SPARREN, 0, 2}, {{0, 0, 100, 100}, layer::L_SPARREN}}, 0,
         0, {allesOk}, {2, 1}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        SetUp();
        lege(fall.teile);
        EXPECT_EQ(editing::Sperrtest(0, fall.nurModule, 1), fall.ergebnis);
        EXPECT_EQ(meldungen(), fall.meldungen);
        EXPECT_EQ(flags(), fall.flags);
        EXPECT_TRUE(core::protokoll().zeilen().join(QLatin1Char('\n')).contains(QStringLiteral("Sperrtest:T:")));
        EXPECT_EQ(herzschlaege, 1);
        EXPECT_EQ(neuGeladen, 0);
        TearDown();
    }
}

TEST_F(SperrtestTest, QuietRunSelectionAndReload)
{
    lege({{{0, 0, 100, 100}, layer::L_MODUL, 0, 0, 1},
          {{0, 0, 100, 100}, layer::L_MODUL},
          {{500, 0, 600, 100}, layer::L_MODUL, 0, 0, 1}});
    // Quiet: no message, no reload.
    EXPECT_EQ(editing::Sperrtest(1, 1, 1), 2);
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(neuGeladen, 0);
    EXPECT_EQ(bt(1).Selektiert, 1);
    EXPECT_EQ(bt(2).Selektiert, 0);
    EXPECT_EQ(bt(3).Selektiert, 1);
    EXPECT_EQ(project::state().dach.Dirty, 1);

    // Duplicates deleted with saving allowed: the roof is saved and loaded again.
    bt(2).Loeschflag = 0;
    lege({{{500, 0, 600, 100}, layer::L_MODUL}});
    editing::Sperrtest(1, 1, 0);
    EXPECT_EQ(neuGeladen, 1);
}

// More blockers than the fixed room of 20 000 entries the list once had.
TEST_F(SperrtestTest, ListsBeyondTwentyThousandEntries)
{
    std::vector<Teil> teile;
    for (int32_t k = 0; k < 20001; ++k)
        teile.push_back({{k * 10, 0, k * 10 + 10, 10}, layer::L_SPERR, 2});
    teile.push_back({{200005, 0, 200100, 100}, layer::L_MODUL});
    lege(teile);
    EXPECT_EQ(editing::Sperrtest(1, 1, 1), 1);
}
