// The zone finder's logic on a small database: the searches, the selection with state and
// district, the radius list, the distance, the warnings, opening for a new and an existing
// project, and the transfer into ProjektEingabe with the correction dialog's choices.
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "statics/Zonenfinder.h"
#include <QDir>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <limits>
#include "Quellordner.h"

using namespace statics;

namespace {

// Length of one degree of latitude in km, about 111.35, on a sphere of radius 6380. The short
// 3.14159 matters: with the full π a degree is about 0.0001 km longer, more than the 1e-6 the
// distance test allows. Dividing km by it gives the degrees that set a place a chosen distance
// north.
constexpr double KmProGrad = 6380.0 * 3.14159 / 180.0;

// Makes a place record with complete zones and altitude by default; a case leaves something out by
// passing 0 or blanks. slz must have at least two characters, since exactly two bytes are copied
// and no terminator is added.
Ort machOrt(const char* key, const char* name, const char* plz, double lat, double lon, int hoehe = 100, int wz = 2,
            const char* slz = "2 ")
{
    Ort o{};
    setzeFeld(o.Schluessel, QString::fromLatin1(key));
    setzeFeld(o.Name, QString::fromUtf8(name));
    setzeFeld(o.PLZ, QString::fromLatin1(plz));
    o.GeoBreite = lat;
    o.GeoLaenge = lon;
    o.Hoehe = static_cast<int16_t>(hoehe);
    o.WindZone = static_cast<int16_t>(wz);
    std::memcpy(o.SchneelastZone, slz, 2);
    o.Einwohner = 5000;
    o.Flaeche = 1200;
    setzeFeld(o.Status, QStringLiteral("OK"));
    return o;
}

// The callers pad a key with blanks to eight characters; a place belongs to a district by the
// first five digits of its key and to a state by the first two.
Gebiet machGebiet(const char* key, const char* name)
{
    Gebiet g{};
    setzeFeld(g.Schluessel, QString::fromLatin1(key));
    setzeFeld(g.Name, QString::fromUtf8(name));
    return g;
}

// The small database is put together in f.db and written to the scratch folder as the three files
// a finder reads when it opens. Slot 0 of each list is empty, so the place number in aktOrtNr is
// the index into Orte, from 1 for Auebach to 6 for Fernbach.
class ZonenfinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project::resetState();
        core::resetEinstellungen();
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
        QDir().mkpath(dir.file(QStringLiteral("settings")));
        Ortsdatenbank& db = f.db;
        // Auebach is the centre; Überbach, Nahe and Fernbach lie 4.87, 0.35 and 2.0 km north of
        // it. Nahe lacks the altitude, Bachhausen both zones, and Fernbach altitude and snow zone
        // as well as a district and a state for its key.
        db.Orte = {Ort{},
                   machOrt("01001001", "Auebach", "15345", 50.0, 10.0),
                   machOrt("01001002", "Überbach", "01558", 50.0 + 4.87 / KmProGrad, 10.0),
                   machOrt("01001003", "Nahe", "01067", 50.0 + 0.35 / KmProGrad, 10.0, 0, 3, "1 "),
                   machOrt("01002001", "Ohnegeo", "20000", 0, 0),
                   machOrt("01002002", "Bachhausen", "20010", 50.5, 10.5, 410, 0, "  "),
                   machOrt("07001001", "Fernbach", "30000", 50.0 + 2.0 / KmProGrad, 10.0, 0, 1, "  ")};
        db.Kreise = {Gebiet{}, machGebiet("01001   ", "Kreis Eins"), machGebiet("01002   ", "Kreis Zwei")};
        db.Laender = {Gebiet{}, machGebiet("01      ", "Nordland")};
        schreibeDatenbank();
    }
    void TearDown() override
    {
        project::resetState();
        core::resetEinstellungen();
    }
    void schreibeDatenbank()
    {
        const Ortsdatenbank& db = f.db;
        // The count handed over leaves out the empty slot 0, hence size() - 1.
        ASSERT_TRUE(platform::writeFileAtomic(dir.file(QStringLiteral("settings/wsx.dat")),
                                              ortsBytes(db.Orte, static_cast<int32_t>(db.Orte.size() - 1))));
        ASSERT_TRUE(platform::writeFileAtomic(dir.file(QStringLiteral("settings/wsy.dat")),
                                              gebietBytes(db.Kreise, static_cast<int32_t>(db.Kreise.size() - 1))));
        ASSERT_TRUE(platform::writeFileAtomic(dir.file(QStringLiteral("settings/wsz.dat")),
                                              gebietBytes(db.Laender, static_cast<int32_t>(db.Laender.size() - 1))));
    }
    // Opens the finder on ProjektEingabe as the project dialog does.
    void oeffne(int32_t plz, const QString& ort, int32_t hoehe = 0)
    {
        project::Projekt& pe = project::state().ProjektEingabe;
        pe.KPlz = plz;
        pe.KOrt = ort;
        pe.KMHoehe = hoehe;
        // Set before opening, so that the redraws of the opening are counted too.
        f.karteNeu = [this] { ++neuGezeichnet; };
        f.oeffnen();
    }
    static QStringList texte(const std::vector<ListenZeile>& l)
    {
        QStringList t;
        for (const ListenZeile& z : l)
            t.append(z.text);
        return t;
    }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    Zonenfinder f;
    int neuGezeichnet = 0;
};

TEST(Entfernung, ArcCosAndDistanceAtTheirEdges)
{
    EXPECT_EQ(arcCos(1.0), 0.0);
    EXPECT_EQ(arcCos(-1.0), 0.0);
    // Rounding can lift the cosine between two equal points just above 1, where acos would give
    // NaN; the result must be 0.
    EXPECT_EQ(arcCos(1.0000001), 0.0);
    EXPECT_NEAR(arcCos(0.0), 3.14159265 / 2, 1e-8);
    EXPECT_EQ(berechneEntfernung(10.3, 51.7, 10.3, 51.7), 0.0);
    // The arguments are longitude and latitude of one point, then of the other; here the latitude
    // alone goes from 50 to 51.
    EXPECT_NEAR(berechneEntfernung(10, 50, 10, 51), KmProGrad, 1e-6);
}

// The cases search by name or by postcode on a finder opened once. Hits count anywhere in the
// text, upper and lower case alike, also for umlauts, and blanks around the search are ignored: "
// überB " finds Überbach. The postcode 01558 is found by its inner 15.
TEST_F(ZonenfinderTest, SearchesFindAnyPartSortedByKeyAndSelectTheFirst)
{
    oeffne(0, QString());
    struct Fall {
        bool name;
        QString text;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {true, QStringLiteral("bach"),
         {QStringLiteral("01001001 15345 Auebach"), QStringLiteral("01001002 01558 Überbach"),
          QStringLiteral("01002002 20010 Bachhausen"), QStringLiteral("07001001 30000 Fernbach")}},
        {true, QStringLiteral(" überB "), {QStringLiteral("01001002 01558 Überbach")}},
        {false, QStringLiteral("15"), {QStringLiteral("01001001 15345 Auebach"), QStringLiteral("01001002 01558 Überbach")}},
        {false, QStringLiteral("99"), {}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.text.toStdString());
        c.name ? f.text5Change(c.text) : f.text6Change(c.text);
        EXPECT_EQ(texte(f.List2), c.erwartet);
        if (c.erwartet.isEmpty()) {
            // Without a hit the row is −1 and the detail label is emptied, so no earlier place
            // stays on show.
            EXPECT_EQ(f.List2Index, -1);
            EXPECT_TRUE(f.Label6.isEmpty());
        } else {
            EXPECT_EQ(f.List2Index, 0);
            EXPECT_EQ(f.aktOrtNr, f.List2[0].ortNr);
        }
    }
    // An empty search leaves the lists as they are.
    f.text5Change(QStringLiteral("bach"));
    const QStringList vorher = texte(f.List2);
    f.text5Change(QStringLiteral("  "));
    EXPECT_EQ(texte(f.List2), vorher);
}

TEST_F(ZonenfinderTest, SelectionShowsStateDistrictAndDetails)
{
    oeffne(0, QString());
    f.text5Change(QStringLiteral("Nahe"));
    EXPECT_EQ(f.aktOrtNr, 3);
    // The district name is filled with blanks to 50 characters; so is the place name in Label6.
    EXPECT_EQ(f.Label5, QStringLiteral("Land:Nordland    Kreis:") + QStringLiteral("Kreis Eins").leftJustified(50));
    EXPECT_EQ(f.Label6, QStringLiteral("01067 ") + QStringLiteral("Nahe").leftJustified(50));
    EXPECT_EQ(f.Label7[0], QStringLiteral("Höhe:0m"));
    EXPECT_EQ(f.Label7[1], QStringLiteral("SchneelastZone:1 "));
    EXPECT_EQ(f.Label7[2], QStringLiteral("WindZone:3"));
    EXPECT_EQ(f.Label7[3], QStringLiteral("Fläche:1200"));
    EXPECT_EQ(f.Label7[4], QStringLiteral("Einwohner:5000"));
    EXPECT_EQ(f.Label7[5], QStringLiteral("Schlüssel:01001003"));
    // As a number the postcode 01067 loses its leading zero, whereas the label keeps the text of
    // the record.
    EXPECT_EQ(f.aktPLZ, 1067);
    EXPECT_EQ(f.aktSLZ, QStringLiteral("1 "));
    EXPECT_EQ(f.aktWZ, QStringLiteral("3"));
    EXPECT_EQ(f.aktOrtsname, QStringLiteral("Nahe"));
    EXPECT_EQ(f.Label1[0], QStringLiteral("SLZ 1 "));
    EXPECT_EQ(f.Label1[1], QStringLiteral("WZ 3"));
    EXPECT_EQ(f.Text1, QStringLiteral(" 10"));
    // More than one redraw: the opening selects a place, and the search selects again.
    EXPECT_GT(neuGezeichnet, 1);

    // A key whose state and district are missing shows empty names.
    f.text5Change(QStringLiteral("Fernbach"));
    // The key 07001001 matches neither a state nor a district; with no name the filling to 50
    // characters is absent as well.
    EXPECT_EQ(f.Label5, QStringLiteral("Land:    Kreis:"));
}

// The distances tell cutting from rounding: 4.87 km shows as 4.8, where rounding would give 4.9.
// The rows are ordered by key, not by distance, and Bachhausen, more than 55 km away, is outside
// the starting radius.
TEST_F(ZonenfinderTest, RadiusListCutsToOneDecimalAndSkipsSelfAndPlacesWithoutCoordinates)
{
    oeffne(0, QString());
    f.text5Change(QStringLiteral("Auebach"));
    EXPECT_EQ(texte(f.List4), (QStringList{QStringLiteral("01001002 01558 Überbach 4.8 km"),
                                           QStringLiteral("01001003 01067 Nahe .3 km"),
                                           QStringLiteral("07001001 30000 Fernbach 2 km")}));
    f.text9Change(QStringLiteral("3"));
    EXPECT_EQ(texte(f.List4), (QStringList{QStringLiteral("01001003 01067 Nahe .3 km"),
                                           QStringLiteral("07001001 30000 Fernbach 2 km")}));
    f.text9Change(QStringLiteral("0"));
    EXPECT_TRUE(f.List4.empty());
    // Taken as a point at 0 / 0, place 4 lies some 5650 km from Auebach, so even this radius does
    // not reach it.
    f.text9Change(QStringLiteral("5000"));
    EXPECT_EQ(f.List4.size(), 4u);   // the place without coordinates lies thousands of km away
    for (const ListenZeile& z : f.List4)
        EXPECT_NE(z.ortNr, 4);

    // Choosing a place of the radius list keeps the list.
    f.text9Change(QStringLiteral("10"));
    // Rows count from 0, so this is Nahe, place 3.
    f.list4Click(1);
    EXPECT_EQ(f.aktOrtNr, 3);
    EXPECT_EQ(f.List4.size(), 3u);
}

TEST_F(ZonenfinderTest, WarningsForMissingAltitudeOrZones)
{
    struct Fall {
        int32_t nr;
        QString warnung;
        int16_t fehlen;
    };
    // A blank snow zone alone is enough for the zone warning: Fernbach has wind zone 1 and is
    // still reported as lacking zones besides the altitude.
    const Fall faelle[] = {
        {1, QString(), 0},
        {3, zonenfindertexte::KeineHoehe, 1},
        {5, zonenfindertexte::KeineZonen, 1},          // snow zone two blanks, altitude there
        {6, zonenfindertexte::KeineHoeheUndZonen, 1},
    };
    for (const Fall& c : faelle) {
        // No finder is opened here: zeig works on the records in memory, and the number of places
        // is given by hand.
        f.db.AnzahlOrte = 6;
        f.zeig(c.nr, QString(), QString());
        EXPECT_EQ(f.Label10, c.warnung) << c.nr;
        EXPECT_EQ(f.datenFehlen, c.fehlen) << c.nr;
    }
    f.zeig(0, QString(), QString());
    EXPECT_TRUE(f.Label7[0].isEmpty());
    EXPECT_EQ(f.datenFehlen, 1);   // place 0 keeps the warning's state
}

TEST_F(ZonenfinderTest, OpeningForANewAndForAnExistingProject)
{
    project::state().ProjektEingabe.KWZ = QStringLiteral("4");
    project::state().ProjektEingabe.GelaendeKategorie = QString();
    oeffne(0, QString());
    // A new project lists the postcodes holding a 0 and selects the first.
    EXPECT_EQ(f.List2.size(), 5u);   // not 15345
    // Auebach has no 0 in 15345, so the lowest key with one is 01001002, place 2.
    EXPECT_EQ(f.aktOrtNr, 2);
    EXPECT_EQ(f.aktLage, QStringLiteral("0"));
    EXPECT_EQ(f.Option1, 0);
    EXPECT_EQ(f.aktWZ, QStringLiteral("2"));   // the selected place's zone replaces the project's

    Zonenfinder g;
    f.karteNeu = nullptr;
    project::state().ProjektEingabe.KPlz = 15345;
    project::state().ProjektEingabe.KOrt = QStringLiteral("Bachhausen");
    // The postcode 15345 belongs to Auebach, yet the name search decides what is listed and
    // selected.
    g.oeffnen();
    EXPECT_EQ(texte(g.List2), QStringList{QStringLiteral("01002002 20010 Bachhausen")});
    EXPECT_EQ(g.aktOrtNr, 5);

    // A name that finds nothing keeps the place of the postcode search as the site.
    Zonenfinder h;
    // The postcode is still 15345, so the search before the failing name search has already chosen
    // Auebach.
    project::state().ProjektEingabe.KOrt = QStringLiteral("Nirgendwo");
    h.oeffnen();
    EXPECT_TRUE(h.List2.empty());
    EXPECT_TRUE(h.Label6.isEmpty());
    EXPECT_EQ(h.aktOrtNr, 1);
    EXPECT_EQ(h.aktOrtsname, QStringLiteral("Auebach"));
}

// Each case opens a finder to choose a place, then sets the project values it is compared with and
// confirms. The correction dialog is due when a postcode, name or altitude already in the project
// differs from the place's, though a new altitude of 0 alone does not call for it. A place with
// missing data brings no zones, so KWZ stays "9", and FehlendeDaten is shown.
TEST_F(ZonenfinderTest, TransferRulesAndTheCorrectionDialog)
{
    struct Fall {
        const char* name;
        int32_t plz;
        QString ort;
        int32_t hoehe;
        QString suche;                  // the place chosen; empty: none
        std::optional<std::array<bool, 3>> wahl;   // the dialog's choice, nullopt: no dialog expected
        // What the dialog must find preselected, in the order postcode, name, altitude; true means
        // the new value.
        std::array<bool, 3> vorgewaehlt;
        int32_t plzDanach;
        QString ortDanach;
        int32_t hoeheDanach;
        QString wzDanach;
        bool meldung;
    };
    const Fall faelle[] = {
        {"neues Projekt", 0, QString(), 0, QStringLiteral("Auebach"), std::nullopt, {}, 15345,
         QStringLiteral("Auebach"), 100, QStringLiteral("2"), false},
        {"gleiche Werte", 15345, QStringLiteral("Auebach"), 100, QStringLiteral("Auebach"), std::nullopt, {}, 15345,
         QStringLiteral("Auebach"), 100, QStringLiteral("2"), false},
        {"Hoehe verschieden, alt gewaehlt", 20010, QStringLiteral("Bachhausen"), 400, QStringLiteral("Bachhausen"),
         std::array<bool, 3>{true, true, false}, {true, true, true}, 20010, QStringLiteral("Bachhausen"), 400,
         QStringLiteral("9"), true},
        {"Hoehe verschieden, neu gewaehlt", 20010, QStringLiteral("Bachhausen"), 400, QStringLiteral("Bachhausen"),
         std::array<bool, 3>{true, true, true}, {true, true, true}, 20010, QStringLiteral("Bachhausen"), 410,
         QStringLiteral("9"), true},
        {"Ort ohne Hoehe", 0, QString(), 250, QStringLiteral("Nahe"), std::nullopt, {}, 1067, QStringLiteral("Nahe"),
         250, QStringLiteral("9"), true},
        // Mended: no place selected never offers empty values and never clears the project.
        {"kein Ort gewaehlt", 12345, QStringLiteral("Altort"), 300, QString(), std::nullopt, {}, 12345,
         QStringLiteral("Altort"), 300, QStringLiteral("9"), false},
        // Mended: a new value of 0 starts on "alt".
        {"Ort ohne Hoehe, anderer Name", 1067, QStringLiteral("Anders"), 250, QStringLiteral("Nahe"),
         std::array<bool, 3>{true, true, false}, {true, true, false}, 1067, QStringLiteral("Nahe"), 250,
         QStringLiteral("9"), true},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        project::resetState();
        ui->messages.clear();
        project::Projekt& pe = project::state().ProjektEingabe;
        pe.KWZ = QStringLiteral("9");
        pe.KOrt = c.suche.isEmpty() ? QStringLiteral("nichts") : c.suche;
        // No place has 99999. Left at 0, the postcode search on opening would list the codes
        // holding a 0 and pick one, and the case without a place could not be set up.
        pe.KPlz = 99999;
        Zonenfinder z;
        z.oeffnen();
        if (c.suche.isEmpty()) {
            ASSERT_EQ(z.aktOrtNr, 0);
        }
        // Written after opening: the finder has chosen its place by suche, while the transfer
        // compares with what ProjektEingabe holds when the user confirms.
        pe.KPlz = c.plz;
        pe.KOrt = c.ort;
        pe.KMHoehe = c.hoehe;
        z.option1Click(2);
        int dialoge = 0;
        // Answers for the user: checks the preselection, then enters the choice of the case; true
        // means closed with OK.
        z.zeigEingabekorrektur = [&](Eingabekorrektur& k) {
            ++dialoge;
            EXPECT_EQ(k.neu, c.vorgewaehlt);
            if (c.wahl)
                k.neu = *c.wahl;
            return true;
        };
        z.command101Click();
        EXPECT_EQ(dialoge, c.wahl ? 1 : 0);
        EXPECT_EQ(pe.KPlz, c.plzDanach);
        EXPECT_EQ(pe.KOrt, c.ortDanach);
        EXPECT_EQ(pe.KMHoehe, c.hoeheDanach);
        EXPECT_EQ(pe.KWZ, c.wzDanach);
        EXPECT_EQ(pe.GelaendeKategorie, QStringLiteral("2"));   // written on every confirmation
        EXPECT_EQ(ui->texts().contains(zonenfindertexte::FehlendeDaten), c.meldung);
    }
}

// A place whose record holds a value the project must not take (a damaged database) is
// refused as a whole: a message names the place and each bad field, ProjektEingabe stays as it
// was, and the window stays open. The same place with sound values goes through.
TEST_F(ZonenfinderTest, ABadPlaceRecordIsRefusedWithTheProjectUnchanged)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        const char* name;
        // Spoils at most one value of an otherwise sound record, so the message can be expected to
        // name a single field.
        std::function<void(Ort&)> ort;
        QString lage;      // the location class chosen; empty: "0"
        QString feld;      // the message's line; empty: taken
    };
    // The altitude limits themselves are allowed: −500 and 5000 pass, 5001 does not.
    const Fall faelle[] = {
        {"sound record", [](Ort&) {}, {}, {}},
        {"altitude 5000", [](Ort& o) { o.Hoehe = 5000; }, {}, {}},
        {"altitude -500", [](Ort& o) { o.Hoehe = -500; }, {}, {}},
        {"wind zone 99", [](Ort& o) { o.WindZone = 99; }, {}, QStringLiteral("Windzone \"99\": erlaubt sind 1 bis 4")},
        {"wind zone -5", [](Ort& o) { o.WindZone = -5; }, {}, QStringLiteral("Windzone \"-5\": erlaubt sind 1 bis 4")},
        {"snow zone 9x", [](Ort& o) { std::memcpy(o.SchneelastZone, "9x", 2); }, {},
         QStringLiteral("Schneelastzone \"9x\": erlaubt sind 1, 1a, 2, 2a, 3")},
        {"altitude 32767", [](Ort& o) { o.Hoehe = 32767; }, {}, QStringLiteral("Höhe 32767 m: erlaubt sind -500 bis 5000 m")},
        {"altitude -32768", [](Ort& o) { o.Hoehe = -32768; }, {},
         QStringLiteral("Höhe -32768 m: erlaubt sind -500 bis 5000 m")},
        {"altitude 5001", [](Ort& o) { o.Hoehe = 5001; }, {}, QStringLiteral("Höhe 5001 m: erlaubt sind -500 bis 5000 m")},
        {"latitude NaN", [nan](Ort& o) { o.GeoBreite = nan; }, {},
         QStringLiteral("Koordinaten nan / 10: keine geographische Breite und Länge")},
        {"longitude 190", [](Ort& o) { o.GeoLaenge = 190; }, {},
         QStringLiteral("Koordinaten 50 / 190: keine geographische Breite und Länge")},
        {"location class 5", [](Ort&) {}, QStringLiteral("5"), QStringLiteral("Geländekategorie \"5\": erlaubt sind 0, 1, 2")},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        // The record is made afresh, or the damage of the last case would remain in it; the files
        // must be written before the new finder opens, since it reads them then.
        f.db.Orte[1] = machOrt("01001001", "Auebach", "15345", 50.0, 10.0);
        c.ort(f.db.Orte[1]);
        schreibeDatenbank();
        ui->messages.clear();
        project::resetState();
        project::Projekt& pe = project::state().ProjektEingabe;
        // The zones and the location class start with permitted values that differ from those to
        // be transferred, so even a partial transfer shows.
        pe.KWZ = QStringLiteral("3");
        pe.KSLZ = QStringLiteral("1");
        pe.GelaendeKategorie = QStringLiteral("1");
        pe.KOrt = QStringLiteral("Auebach");
        Zonenfinder z;
        z.oeffnen();
        ASSERT_EQ(z.aktOrtNr, 1);
        z.option1Click(0);
        // A class of 5 is written straight into aktLage, past option1Click.
        if (!c.lage.isEmpty())
            z.aktLage = c.lage;
        const project::Projekt vorher = pe;
        const bool uebernommen = z.command101Click();
        if (c.feld.isEmpty()) {
            EXPECT_TRUE(uebernommen);
            EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
            EXPECT_EQ(pe.KWZ, QStringLiteral("2"));
            EXPECT_EQ(pe.KPlz, 15345);
            continue;
        }
        EXPECT_FALSE(uebernommen);
        ASSERT_EQ(ui->messages.size(), 1);
        // The whole text is compared, so a second field wrongly reported fails as well.
        EXPECT_EQ(ui->messages[0].text, zonenfindertexte::ungueltig(QStringLiteral("Auebach")) + QStringLiteral("\n") + c.feld);
        EXPECT_EQ(pe.KWZ, vorher.KWZ);
        EXPECT_EQ(pe.KSLZ, vorher.KSLZ);
        EXPECT_EQ(pe.GelaendeKategorie, vorher.GelaendeKategorie);
        EXPECT_EQ(pe.KMHoehe, vorher.KMHoehe);
        EXPECT_EQ(pe.KPlz, vorher.KPlz);
        EXPECT_EQ(pe.KOrt, vorher.KOrt);
    }
}

// The altitude is not up to the dialog here: a project without one takes 100 from the place
// beforehand, so both columns show 100 and it stays after the refusal. Closing without OK keeps
// postcode and name as they were, but the snow zone is still written.
TEST_F(ZonenfinderTest, CorrectionDialogClosedWithoutOkKeepsTheOldValues)
{
    project::Projekt& pe = project::state().ProjektEingabe;
    pe.KOrt = QStringLiteral("Auebach");
    f.oeffnen();
    // Changed after opening, so that the place remains Auebach while the project differs from it.
    pe.KPlz = 11111;
    pe.KOrt = QStringLiteral("Anderswo");
    pe.KMHoehe = 0;
    f.zeigEingabekorrektur = [](Eingabekorrektur& k) {
        EXPECT_EQ(k.werte[0], QStringLiteral(" 15345"));
        EXPECT_EQ(k.werte[1], QStringLiteral(" 11111"));
        EXPECT_EQ(k.werte[4], QStringLiteral(" 100"));
        EXPECT_EQ(k.werte[5], QStringLiteral(" 100"));   // taken automatically before the dialog
        return false;
    };
    f.command101Click();
    EXPECT_EQ(pe.KPlz, 11111);
    EXPECT_EQ(pe.KOrt, QStringLiteral("Anderswo"));
    EXPECT_EQ(pe.KMHoehe, 100);
    EXPECT_EQ(pe.KSLZ, QStringLiteral("2"));
}

TEST_F(ZonenfinderTest, SampleDatabaseFindsUmlautNamesAndInnerPostcodeDigits)
{
    const QString quelle = testsupport::quellPfad("/data/settings/");
    // The sample files overwrite the small database of SetUp, which has to happen before the
    // finder opens.
    for (const char* n : {"wsx.dat", "wsy.dat", "wsz.dat"})
        ASSERT_TRUE(platform::writeFileAtomic(dir.file(QStringLiteral("settings/") + QString::fromLatin1(n)),
                                              testsupport::readBytes(quelle + QString::fromLatin1(n))));
    oeffne(0, QString());
    ASSERT_GT(f.db.AnzahlOrte, 250);
    f.text5Change(QStringLiteral("mühl"));
    ASSERT_FALSE(f.List2.empty());
    for (size_t i = 0; i < f.List2.size(); ++i) {
        EXPECT_TRUE(f.List2[i].text.toUpper().contains(QStringLiteral("MÜHL")));
        if (i > 0) {
            // The first eight characters are the key; strictly rising keys also rule out a place
            // listed twice.
            EXPECT_LT(f.List2[i - 1].text.left(8), f.List2[i].text.left(8));
        }
    }
    EXPECT_FALSE(f.Label5.isEmpty());
    EXPECT_TRUE(f.Label5.startsWith(QStringLiteral("Land:")));
    EXPECT_GT(f.Label5.size(), QStringLiteral("Land:    Kreis:").size());
    f.text6Change(QStringLiteral("14"));
    // The postcode stands at position 9, after eight key characters and a blank.
    for (const ListenZeile& z : f.List2)
        EXPECT_TRUE(z.text.mid(9, 5).contains(QStringLiteral("14")));
}

// The sample database has three places named Obersee (01119, 06728, 87470, in this order of
// their keys): the postcode the project or the user gave picks among them.
TEST_F(ZonenfinderTest, ANameSearchPrefersTheHitWithTheGivenPostcode)
{
    const QString quelle = testsupport::quellPfad("/data/settings/");
    for (const char* n : {"wsx.dat", "wsy.dat", "wsz.dat"})
        ASSERT_TRUE(platform::writeFileAtomic(dir.file(QStringLiteral("settings/") + QString::fromLatin1(n)),
                                              testsupport::readBytes(quelle + QString::fromLatin1(n))));
    struct Fall {
        int32_t plz;
        int32_t erwartet;
    } faelle[] = {
        {87470, 87470},   // the place of the postcode, not the first of the name
        {6728, 6728},     // a postcode without its leading zero
        {0, 1119},        // a name alone: the first hit, as ever
        {8747, 1119},     // part of a postcode is no postcode
        {12345, 1119},    // a postcode no Obersee has
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.plz);
        // A new finder on each pass, so no postcode from an earlier search is remembered.
        Zonenfinder g;
        project::state().ProjektEingabe.KPlz = fall.plz;
        project::state().ProjektEingabe.KOrt = QStringLiteral("Obersee");
        g.oeffnen();
        // The postcode moves the selection alone; the three places remain listed.
        ASSERT_EQ(g.List2.size(), 3u);
        EXPECT_EQ(g.aktPLZ, fall.erwartet);
        EXPECT_EQ(g.aktOrtsname, QStringLiteral("Obersee"));
        EXPECT_EQ(zahlWert(g.List2[static_cast<size_t>(g.List2Index)].text.mid(9, 5)), fall.erwartet);
    }

    // Typed into the window: the postcode first, then the name.
    Zonenfinder g;
    project::state().ProjektEingabe.KPlz = 0;
    project::state().ProjektEingabe.KOrt = QString();
    g.oeffnen();
    g.text6Change(QStringLiteral("87470"));
    // The postcode typed before is remembered and picks among the hits of the name.
    g.text5Change(QStringLiteral("obersee"));
    EXPECT_EQ(g.aktPLZ, 87470);
    // Clearing the postcode ends the preference, and the name falls back to its first hit, 01119.
    g.text6Change(QStringLiteral(""));
    g.text5Change(QStringLiteral("Obersee"));
    EXPECT_EQ(g.aktPLZ, 1119);
}

} // namespace
