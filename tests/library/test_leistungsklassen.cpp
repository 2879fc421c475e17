// Power classes of modules: the options of one component, applying a class to the component,
// its group or the roof, and the list builder.
#include "LibraryFixture.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "library/Leistungsklassen.h"

namespace {

using namespace library;

TEST(Leistungsklasse, MembershipComparesTheNumbersOfTheEntries)
{
    struct Fall {
        const char* liste;
        float leistung;
        bool erwartet;
    } faelle[] = {
        {"240;250;260", 250, true}, {"1250;1300", 250, false}, {"2500", 250, false}, {"250", 250, true},
        {"", 250, false},           {"250.5;260", 250.5f, true}, {"; 250 ;", 250, true}, {"240;260", 250, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(hatLeistungsklasse(QString::fromLatin1(f.liste), f.leistung), f.erwartet) << f.liste;
}

class LeistungsWahlTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        core::hooks().dachGeaendert = [this] { ++geaendert; };
        // 1: the module the window is for (group 1); 2: group 1, classes without 250; 3: group
        // 1, 1250 but not 250; 4: group 2; 5: group 1, deleted; 6: group 1, no module;
        // 7: without group; 8: group 1, already 250 with an empty list.
        modul(1, "240;250;260", 240);
        modul(1, "200;210", 210);
        modul(1, "1250;1300", 1250);
        modul(2, "240;250", 240);
        modul(1, "250", 240).Loeschflag = 1;
        modul(1, "250", 240).Layer = layer::L_SPERR;
        modul(0, "250", 240);
        modul(1, "", 250);
    }
    void TearDown() override
    {
        core::resetHooks();
        LibraryTest::TearDown();
    }
    Bauteil& modul(int32_t gruppe, const char* liste, float leistung)
    {
        auto& st = core::state();
        Bauteil b;
        b.Layer = layer::L_MODUL;
        b.MontageNummer = gruppe;
        b.Leistungen = QString::fromLatin1(liste);
        b.Leistung = leistung;
        st.Bauteile.push_back(b);
        st.AnzahlBauteile = static_cast<int32_t>(st.Bauteile.size()) - 1;
        return st.Bauteile.back();
    }
    std::vector<float> leistungen() const
    {
        std::vector<float> l;
        for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
            l.push_back(core::state().Bauteile[static_cast<size_t>(i)].Leistung);
        return l;
    }
    int geaendert = 0;
};

TEST_F(LeistungsWahlTest, OptionsComeFromTheClassListAndTheCurrentClassIsPreselected)
{
    struct Fall {
        const char* liste;
        float leistung;
        QStringList klassen;
        int vorwahl;
    } faelle[] = {
        {"240;250;260", 250, {"240", "250", "260"}, 1},
        {"", 250, {"250"}, -1},        // a single class: nothing selected by the program
        {"240;260", 250, {"240", "260"}, -1},
        {"", 250.5f, {"250.5"}, -1},
    };
    for (const Fall& f : faelle) {
        auto& b = core::state().Bauteile[1];
        b.Leistungen = QString::fromLatin1(f.liste);
        b.Leistung = f.leistung;
        LeistungsWahl w;
        w.SetBauteil(0, 1);
        EXPECT_EQ(w.klassen(), f.klassen) << f.liste;
        EXPECT_EQ(w.vorwahl(), f.vorwahl) << f.liste;
    }
    LeistungsWahl w;
    w.SetBauteil(0, 1);
    EXPECT_EQ(w.infoZeile(), "Nr: 1 Leistung:250,5");
    EXPECT_TRUE(w.gruppeUndDach());
    w.SetBauteil(1, 0);
    EXPECT_FALSE(w.gruppeUndDach());
    // More than 100 classes: the first 100 are offered.
    core::state().Bauteile[1].Leistungen = QString("1;").repeated(150) + "1";
    w.SetBauteil(0, 1);
    EXPECT_EQ(w.klassen().size(), 100);
}

TEST_F(LeistungsWahlTest, ApplyingToTheModuleTheGroupOrTheRoofCountsWhatChanged)
{
    struct Fall {
        int32_t nummer;
        int k;
        std::vector<float> erwartet;
        const char* meldung;
    } faelle[] = {
        // Any chosen value for the module itself, even one outside its own list.
        {2, 0, {240, 250, 1250, 240, 240, 240, 240, 250}, "Es wurde  1 Module geändert auf die Leistung:  250 Watt\r\n"},
        {1, 1, {250, 210, 1250, 240, 240, 240, 240, 250},
         "Es wurde  2 Module geändert auf die Leistung:  250 Watt\r\nEs konnten  2 Module nicht auf  250 umgestellt werden"},
        {7, 1, {240, 210, 1250, 240, 240, 240, 250, 250}, "Es wurde  1 Module geändert auf die Leistung:  250 Watt\r\n"},
        {1, 2, {250, 210, 1250, 250, 240, 240, 250, 250},
         "Es wurde  4 Module geändert auf die Leistung:  250 Watt\r\nEs konnten  2 Module nicht auf  250 umgestellt werden"},
    };
    const auto vorher = core::state().Bauteile;
    for (const Fall& f : faelle) {
        core::state().Bauteile = vorher;
        geaendert = 0;
        LeistungsWahl w;
        w.SetBauteil(0, f.nummer);
        w.neueLeistung = 250;
        const LeistungsWahl::Ergebnis e = w.uebernehmen(f.k, false);
        EXPECT_EQ(leistungen(), f.erwartet) << f.nummer << " " << f.k;
        EXPECT_EQ(e.meldung, QString::fromUtf8(f.meldung)) << f.nummer << " " << f.k;
        EXPECT_TRUE(e.schliessen);
        EXPECT_EQ(geaendert, 1);
    }
}

TEST_F(LeistungsWahlTest, NoClassChosenOrALibraryComponentForTheGroup)
{
    auto& tool = core::state().ToolBauteile;
    tool.resize(2);
    tool[1].Leistungen = "300;310";
    tool[1].Leistung = 300;
    core::state().AnzahlToolBauteile = 1;
    const auto vorher = leistungen();

    LeistungsWahl w;
    w.SetBauteil(1, 1);
    LeistungsWahl::Ergebnis e = w.uebernehmen(0, false);
    EXPECT_EQ(e.meldung, "Kann nicht sein !");
    EXPECT_FALSE(e.schliessen);
    EXPECT_EQ(geaendert, 0);

    // A library component has no group: nothing changes, no message, the window closes.
    w.neueLeistung = 310;
    e = w.uebernehmen(1, false);
    EXPECT_TRUE(e.meldung.isEmpty());
    EXPECT_TRUE(e.schliessen);
    EXPECT_EQ(tool[1].Leistung, 300);
    EXPECT_EQ(leistungen(), vorher);

    // The first option selected without a click on it: its class is taken.
    w.neueLeistung = 0;
    e = w.uebernehmen(0, true);
    EXPECT_EQ(tool[1].Leistung, 300);
    EXPECT_EQ(e.meldung, "Es wurde  1 Module geändert auf die Leistung:  300 Watt\r\n");
    w.waehle(1);
    w.uebernehmen(0, false);
    EXPECT_EQ(tool[1].Leistung, 310);
}

TEST(Leistungsliste, BuildsTheValuesFromStartToEndByStep)
{
    struct Fall {
        const char* ab;
        const char* bis;
        const char* schritt;
        const char* erwartet;
        bool zuViele;
    } faelle[] = {
        {"200", "240", "5", "200;205;210;215;220;225;230;235;240", false},
        {"240", "240", "5", "240", false},
        {"240", "200", "-10", "240;230;220;210;200", false},
        {"200", "240", "0", "", false},
        {"200", "240", "0.4", "", false},     // rounds to 0: no copies of the start
        {"200", "240", "-5", "", false},      // leads away from "bis"
        {"240", "200", "5", "", false},
        {"200", "210", "2.5", "200;202;204;206;208;210", false},   // 2.5 rounds to 2
        {"", "", "1", "0", false},
    };
    for (const Fall& f : faelle) {
        const LeistungsListe l = baueLeistungsListe(f.ab, f.bis, f.schritt);
        EXPECT_EQ(l.text, QString::fromLatin1(f.erwartet)) << f.ab << " " << f.bis << " " << f.schritt;
        EXPECT_EQ(l.zuViele, f.zuViele) << f.ab << " " << f.bis << " " << f.schritt;
    }
    // 101 values from 0 to 100 with the message; beyond that the list stops after 101.
    for (const char* bis : {"100", "1000"}) {
        const LeistungsListe l = baueLeistungsListe("0", bis, "1");
        EXPECT_EQ(l.text.split(';').size(), 101);
        EXPECT_TRUE(l.text.endsWith(";100"));
        EXPECT_TRUE(l.zuViele);
    }
    // Values beyond the range of a Long are held at its end and neither wrap nor run on.
    EXPECT_EQ(baueLeistungsListe("99999999999", "99999999999", "1000").text, "2147483647");
    EXPECT_EQ(baueLeistungsListe("-99999999999", "-99999999999", "-1000").text, "-2147483648");
}

TEST(Leistungsliste, EndBelowStartAndTheStepButtons)
{
    EXPECT_EQ(korrigiertesBis("240", "200"), "240");
    EXPECT_EQ(korrigiertesBis("200", "240"), "240");
    EXPECT_EQ(schrittFeld("200", 5), "205");
    EXPECT_EQ(schrittFeld("2,5", -5), "-2,5");
    EXPECT_EQ(schrittFeld("abc", 5), "abc");
}

} // namespace
