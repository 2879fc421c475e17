// The one check of a mounting request and whole runs of the real steps on requests from
// damaged or odd group and default files: each either mounts exactly as the clean file does
// or stops with a message naming the file and the reason, and then the roof's files are byte
// for byte what they were.
#include "DachFixture.h"
#include "common/TestSupport.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "mounting/Gruppenbildung.h"
#include "mounting/Montage.h"
#include "mounting/Montageauftrag.h"
#include "mounting/MontageNeuLogik.h"
#include "mounting/Montagegruppen.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>
#include "Quellordner.h"

using montagetest::DachFixture;
using namespace mounting;

namespace {

// A request of type 1 on the sample library that the check takes.
Montagerecord guterAuftrag()
{
    Montagerecord r;
    DachFixture::gueltigerAuftrag(r, 1);
    return r;
}

} // namespace

TEST(Montageauftrag, TheCheckNamesTheFieldAndItsRange)
{
    DachFixture f(10000, 6000);
    f.sparrendach().bibliothek();
    struct Fall {
        const char* name;
        std::function<void(Montagerecord&)> aendere;
        QString grund;   // empty: taken
    };
    const int32_t haken = DachFixture::tool("Ziegelhaken");
    const Fall faelle[] = {
        {"the sample request", [](Montagerecord&) {}, ""},
        {"type 0", [](Montagerecord& r) { r.Montagetyp = 0; }, "Ungültiger Montagetyp: 0"},
        {"type 12", [](Montagerecord& r) { r.Montagetyp = 12; }, "Ungültiger Montagetyp: 12"},
        {"no upper rail", [](Montagerecord& r) { r.SchienenOben = 0; }, auftragtext::SchieneOben},
        {"a hook as upper rail", [&](Montagerecord& r) { r.SchienenOben = haken; }, auftragtext::SchieneOben},
        {"an index beyond the library", [](Montagerecord& r) { r.SchienenOben = 100000; }, auftragtext::SchieneOben},
        {"no lower rail for cross mounting", [](Montagerecord& r) { r.SchienenUnten = 0; }, auftragtext::SchieneUnten},
        {"no lower rail for single-layer type 5",
         [](Montagerecord& r) {
             r.Montagetyp = 5;
             r.SchienenUnten = 0;
         },
         ""},
        {"a rail as hook", [](Montagerecord& r) { r.Dachhaken = r.SchienenOben; }, auftragtext::Haken},
        {"hook spacing 0", [](Montagerecord& r) { r.Hakenabstand = 0; },
         "Maximaler Hakenabstand: erlaubt sind 100 bis 200000 mm, nicht 0"},
        {"hook spacing -5", [](Montagerecord& r) { r.Hakenabstand = -5; },
         "Maximaler Hakenabstand: erlaubt sind 100 bis 200000 mm, nicht -5"},
        {"hook spacing 1", [](Montagerecord& r) { r.Hakenabstand = 1; },
         "Maximaler Hakenabstand: erlaubt sind 100 bis 200000 mm, nicht 1"},
        {"hook spacing at its bounds", [](Montagerecord& r) { r.Hakenabstand = 100; r.SchienenDistanz = 200000; }, ""},
        {"rail spacing 0 for cross mounting", [](Montagerecord& r) { r.SchienenDistanz = 0; },
         "Soll Abstand: erlaubt sind 100 bis 200000 mm, nicht 0"},
        {"rail spacing 0 for type 5, which has none",
         [](Montagerecord& r) {
             r.Montagetyp = 5;
             r.SchienenDistanz = 0;
             r.UntenSchieneMax = -1;
         },
         ""},
        {"an overhang of 0", [](Montagerecord& r) { r.ObenKragMax = 0; }, ""},
        {"a negative cantilever", [](Montagerecord& r) { r.UntenKragMax = -1; },
         "Krag max: erlaubt sind 0 bis 200000 mm, nicht -1"},
        {"a module gap of 2 m", [](Montagerecord& r) { r.justx = 2000; },
         "X-Richtung: erlaubt sind 0 bis 1000 mm, nicht 2000"},
        {"the carried upper rail length is not looked at", [](Montagerecord& r) { r.ObenSchieneMax = -7; }, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Montagerecord r = guterAuftrag();
        fall.aendere(r);
        EXPECT_EQ(pruefeMontageauftrag(r), fall.grund);
    }
    Leseergebnis gelesen;
    gelesen.unbekannt = QStringList{"Schienen Oben;0:GibtEsNicht"};
    EXPECT_EQ(pruefeMontageauftrag(guterAuftrag(), gelesen), "Schienen Oben;0:GibtEsNicht steht nicht in der Bibliothek");
}

namespace {

// Every file under the project folder with its bytes.
std::map<QString, QByteArray> projektDateien(const DachFixture& f)
{
    std::map<QString, QByteArray> d;
    QDirIterator it(f.datenOrdner() + "projekte", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        d[pfad] = testsupport::readBytes(pfad);
    }
    return d;
}

// The mounting parts of group g: layer, library Id and rectangle, sorted.
std::vector<std::tuple<int, QString, int32_t, int32_t, int32_t, int32_t>> teileDerGruppe(DachFixture& f, int32_t g)
{
    std::vector<std::tuple<int, QString, int32_t, int32_t, int32_t, int32_t>> t;
    for (int32_t i = 1; i <= f.anzahl(); ++i) {
        const Bauteil& b = f.bauteil(i);
        if (b.Loeschflag == 0 && istMontageLayer(b.Layer) && b.MontageNummer == g)
            t.emplace_back(b.Layer, b.Id.section('@', 0, 0), b.Rechteck.Left, b.Rechteck.Top, b.Rechteck.Right,
                           b.Rechteck.Bottom);
    }
    std::sort(t.begin(), t.end());
    return t;
}

// The self-confirming dialog of an automatic run, without its window; a user who finds it
// still open leaves it with "Abbruch".
void kopflosDialog()
{
    state().dienste.MontageNeu = [] {
        MontageNeuLogik l;
        l.oeffnen();
        if (l.autoTimerAn)
            l.autoTimerTick();
        if (!l.geschlossen)
            l.abbruch();
    };
}

// A tiled rafter roof: group 1, 20 upright modules (5 x 4), and group 2, two landscape modules
// far right, with the run's services installed.
void feldMitZweiterGruppe(DachFixture& f)
{
    f.sparrendach().eindeckung(0).sparren(0, 800, 17).modulFeld(1000, 1000, 5, 4).gruppe(1);
    f.modulFeld(9000, 1000, 2, 1, "Modul370quer").gruppe(2).bibliothek();
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    installiereMontageDienste();
    kopflosDialog();
}

QByteArray musterDatei(int typ) { return testsupport::readBytes(testsupport::quellPfad("/data/bauteile/default%1.mko").arg(typ)); }

// The clean group file with one line replaced (or cut off from that line on).
QByteArray mitZeile(const QByteArray& datei, const QByteArray& schluessel, const QByteArray& zeile, bool abschneiden = false)
{
    QList<QByteArray> zeilen = datei.split('\n');
    QByteArray r;
    for (const QByteArray& z : zeilen) {
        if (z.isEmpty())
            continue;
        if (z.startsWith(schluessel)) {
            if (abschneiden)
                return r;
            r += zeile + "\r\n";
        } else {
            r += z + "\n";
        }
    }
    return r;
}

} // namespace

TEST(Montageauftrag, DamagedOrOddFilesMountAsTheCleanFileOrStopWithTheRoofUnchanged)
{
    const QByteArray sauber = musterDatei(1);
    struct Fall {
        const char* name;
        QByteArray gruppenDatei;    // empty: group 1 has no file, the default file counts
        QByteArray defaultDatei;    // empty: the shipped one
        QString grund;              // empty: mounts as the clean file
        QString datei = "1.mko";
    };
    const Fall faelle[] = {
        {"the clean group file", sauber, {}, {}},
        {"junk after another group was mounted", "\x01\x02 Montage\r\n;;;\r\nxyz=\r\n", {}, "Ungültiger Montagetyp: 0"},
        {"cut off after the hook", mitZeile(sauber, "Text", {}, true), {}, "Soll Abstand: erlaubt sind 100 bis 200000 mm, nicht 0"},
        {"cut off after the hook spacing", mitZeile(sauber, "SparrenAnAus", {}, true), {}, {}},
        {"hook spacing 0", mitZeile(sauber, "Hakenabstand", "Hakenabstand; 0 "), {},
         "Maximaler Hakenabstand: erlaubt sind 100 bis 200000 mm, nicht 0"},
        {"hook spacing -5", mitZeile(sauber, "Hakenabstand", "Hakenabstand;-5 "), {},
         "Maximaler Hakenabstand: erlaubt sind 100 bis 200000 mm, nicht -5"},
        {"an unknown rail Id", mitZeile(sauber, "Schienen Oben", "Schienen Oben;0:Schiene99"), {},
         "Schienen Oben;0:Schiene99 steht nicht in der Bibliothek"},
        {"variant Z", mitZeile(sauber, "Variante", "Variante;Z"), {}, {}},
        {"no group file, the default file is clean", {}, {}, {}},
        {"no group file, a default file of junk", {}, "Montagetyp; 1 \r\n\xff\xfe junk\r\n", "Schienen Obere Lage: keine Schiene der oberen Lage gewählt",
         "default1.mko"},
    };
    // The clean mounting of group 1, to compare with.
    std::vector<std::tuple<int, QString, int32_t, int32_t, int32_t, int32_t>> sauberTeile;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(16000, 9000);
        feldMitZweiterGruppe(f);
        // Group 2 first: its record of type 2 is what the run holds when group 1's file is read.
        state().AutoMontage = 1;
        montiereGruppeAutomatisch(2, 1);
        ASSERT_EQ(state().aktMontagerecord.Montagetyp, 2);
        ASSERT_FALSE(teileDerGruppe(f, 2).empty());
        if (!fall.gruppenDatei.isEmpty()) {
            ASSERT_TRUE(testsupport::writeBytes(f.dachOrdner() + "1.mko", fall.gruppenDatei));
        }
        if (!fall.defaultDatei.isEmpty()) {
            ASSERT_TRUE(testsupport::writeBytes(f.datenOrdner() + "bauteile/default1.mko", fall.defaultDatei));
        }
        // The reload keeps group 2 selected, as the mounting of all groups finds it.
        for (int32_t i = 1; i <= f.anzahl(); ++i)
            f.bauteil(i).Selektiert = 0;
        const auto vorher = projektDateien(f);
        f.ui().messages.clear();
        core::resetProtokoll();

        montiereGruppeAutomatisch(1, 1);
        state().AutoMontage = 0;

        for (int32_t i = 1; i <= f.anzahl(); ++i)
            ASSERT_NE(f.bauteil(i).Loeschflag, 2) << i;
        EXPECT_EQ(state().BlockAutoSave, 0);
        if (fall.grund.isEmpty()) {
            EXPECT_TRUE(f.ui().messages.isEmpty()) << f.ui().texts().join('|').toStdString();
            const auto teile = teileDerGruppe(f, 1);
            EXPECT_EQ(teile.size(), 8u + 8u + 48u + 48u + 64u);
            if (sauberTeile.empty())
                sauberTeile = teile;
            EXPECT_EQ(teile, sauberTeile);
            EXPECT_NE(projektDateien(f), vorher);
            continue;
        }
        ASSERT_FALSE(f.ui().messages.isEmpty());
        const QString meldung = f.ui().texts().first();
        EXPECT_TRUE(meldung.contains(fall.datei)) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(fall.grund)) << meldung.toStdString();
        EXPECT_TRUE(teileDerGruppe(f, 1).empty());
        for (int32_t i = 1; i <= f.anzahl(); ++i) {
            if (f.bauteil(i).Layer == layer::L_MODUL && f.bauteil(i).MontageNummer == 1) {
                EXPECT_EQ(f.bauteil(i).DontMount, 0) << i;
            }
        }
        EXPECT_FALSE(core::protokoll().zeilen().join('\n').contains("Save in Montage"));
        EXPECT_EQ(projektDateien(f), vorher);
    }
}

// Steps that place no hook leave modules on rails that hold on nothing: the run fails as a
// failure, with no module stamped mounted and nothing saved.
TEST(Montageauftrag, ARunThatPlacesNoHookIsAFailure)
{
    DachFixture f(16000, 9000);
    // Every rafter lies under the field and is switched off in the group's file: no lower rail
    // along a rafter, so no hook along a lower rail.
    f.sparrendach().eindeckung(0).sparren(1200, 800, 6).modulFeld(1000, 1000, 5, 4).gruppe(1).bibliothek();
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    installiereMontageDienste();
    kopflosDialog();
    ASSERT_TRUE(testsupport::writeBytes(f.dachOrdner() + "1.mko", musterDatei(1) + "SparrenAnAus;000000\r\n"));
    ASSERT_TRUE(project::savedach());
    // The group file is written anew from the confirmed request; the roof's files must not be.
    auto ohneGruppendatei = [&] {
        auto d = projektDateien(f);
        d.erase(f.dachOrdner() + "1.mko");
        return d;
    };
    const auto vorher = ohneGruppendatei();
    const int32_t anzahlVorher = f.anzahl();
    state().AutoMontage = 1;
    montiereGruppeAutomatisch(1, 1);
    state().AutoMontage = 0;
    EXPECT_EQ(state().Montageparameter.SparrenAnAus, "000000");
    ASSERT_EQ(f.ui().messages.size(), 1);
    EXPECT_EQ(f.ui().texts().first(), montagetext::Fehlgeschlagen +
                                          "Die Montageschritte haben keine Dachhaken oder Verbinder gesetzt, die Module "
                                          "der Gruppe 1 wären nicht befestigt.");
    EXPECT_TRUE(teileDerGruppe(f, 1).empty());
    for (int32_t i = 1; i <= f.anzahl(); ++i) {
        // What the steps appended is deleted again, everything else live as before.
        EXPECT_EQ(f.bauteil(i).Loeschflag, i <= anzahlVorher ? 0 : 1) << i;
        if (f.bauteil(i).Layer == layer::L_MODUL) {
            EXPECT_EQ(f.bauteil(i).DontMount, 0) << i;
        }
    }
    EXPECT_EQ(ohneGruppendatei(), vorher);
    EXPECT_FALSE(vorher.empty());
}

namespace {

// The fields a mounting file carries (the others zeroed), to compare two records by them.
Montagerecord dateiFelder(Montagerecord r)
{
    r.MontageNummer = 0;
    r.Abbruch = 0;
    r.LangsamZeigen = 0;
    r.SparrenListe.clear();
    r.SparrenListe2.clear();
    return r;
}

} // namespace

// "!" in the dialog and the automatic run read one default file to one record, field by
// field, also when the file's variant line comes last and resets the dialog's lists.
TEST(Montageauftrag, DialogDefaultAndAutomaticRunReadOneRecord)
{
    for (int16_t typ = 1; typ <= 4; ++typ) {
        for (const bool umgedreht : {false, true}) {
            SCOPED_TRACE(testing::Message() << "default" << typ << (umgedreht ? " lines reversed" : " as shipped"));
            DachFixture f(10000, 6000);
            if (typ >= 3)
                f.pfettendach().pfetten(600, 1000, 5);
            else
                f.sparrendach().sparren(400, 800, 12);
            f.eindeckung(0).modulFeld(1000, 1000, 2, 1, typ % 2 == 1 ? "Modul370" : "Modul370quer").selektiert();
            f.bibliothek();
            if (umgedreht) {
                QList<QByteArray> zeilen = musterDatei(typ).split('\n');
                std::reverse(zeilen.begin(), zeilen.end());
                ASSERT_TRUE(testsupport::writeBytes(f.datenOrdner() + QStringLiteral("bauteile/default%1.mko").arg(typ),
                                                    zeilen.join('\n')));
            }
            project::state().Combo2 = {QStringLiteral("1 Süd")};
            project::state().Combo2ListIndex = 0;
            installiereMontageDienste();
            Montagerecord lauf;
            state().dienste.Montageschritte = [&](const Montagelauf&) { lauf = state().Montageparameter; };
            int autoModus = 1, noShow = 1;
            Montage(autoModus, noShow);
            ASSERT_EQ(lauf.Montagetyp, typ);

            // A new group in the dialog: the type chosen, then "!".
            state().aktMontagerecord = Montagerecord();
            state().Montageparameter = Montagerecord();
            MontageNeuLogik l;
            l.oeffnen();
            for (int32_t i = 0; i < l.Combo1.anzahl(); ++i)
                if (fuehrendeZahlLong(l.Combo1.eintrag(i)) == typ)
                    l.Combo1.waehle(i);
            l.ladeStandardKonfiguration();
            ASSERT_TRUE(l.montage()) << f.ui().texts().join('|').toStdString();
            const Montagerecord dialog = state().Montageparameter;

            EXPECT_EQ(dateiFelder(dialog), dateiFelder(lauf));
            EXPECT_EQ(core::state().ToolBauteile[static_cast<size_t>(dialog.Dachhaken)].Id, "Ziegelhaken");
            EXPECT_EQ(dialog.Text, lauf.Text);
        }
    }
}

// Isolated modules of both classes each form their own group, and mounting all groups mounts
// each with its own class's type: a portrait module is clamped on its long edges by rails
// across, a landscape module by rails up the roof.
TEST(Montageauftrag, IsolatedModulesAreGroupsOfTheirOwnAndMountWithTheirClass)
{
    DachFixture f(16000, 9000);
    f.sparrendach().eindeckung(0).sparren(0, 800, 20).modulFeld(1000, 1000, 3, 2);
    f.modul(8000, 1000, "Modul370quer").modul(8000, 6000).bibliothek();
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    installiereMontageDienste();
    kopflosDialog();
    ZaubereGruppenAusModulen();
    EXPECT_EQ(f.ui().texts(), QStringList{"Die Module wurden in 3 Montagegruppen eingeteilt !"});
    montiereAlleGruppen();
    for (const QString& zeile : core::protokoll().zeilen())
        EXPECT_FALSE(zeile.startsWith("F:")) << zeile.toStdString();

    // Group, type and the direction of the upper rails of each module.
    struct Erwartet {
        int32_t x, y, gruppe, typ;
        bool schienenQuer;
    };
    const Erwartet erwartet[] = {{1000, 1000, 1, 1, true}, {8000, 1000, 2, 2, false}, {8000, 6000, 3, 1, true}};
    for (const Erwartet& e : erwartet) {
        SCOPED_TRACE(testing::Message() << "module at " << e.x << ", " << e.y);
        const Bauteil* modul = nullptr;
        for (int32_t i = 1; i <= f.anzahl(); ++i)
            if (f.bauteil(i).Layer == layer::L_MODUL && f.bauteil(i).PosX == e.x && f.bauteil(i).PosY == e.y)
                modul = &f.bauteil(i);
        ASSERT_NE(modul, nullptr);
        EXPECT_EQ(modul->MontageNummer, e.gruppe);
        EXPECT_EQ(modul->MontageTyp, e.typ);
        EXPECT_EQ(modul->DontMount, 1);
        int32_t oben = 0;
        for (const auto& [lage, id, l, t, r, u] : teileDerGruppe(f, e.gruppe)) {
            if (lage != layer::L_MONT2)
                continue;
            ++oben;
            EXPECT_EQ(r - l > u - t, e.schienenQuer) << id.toStdString();
        }
        EXPECT_GT(oben, 0);
    }
}

// A realistic field mounted end to end on the shipped files: 20 upright modules in 5 x 4 with
// type 1 on a tiled roof, rafters every 800 mm. The count of each kind of part and the length of
// the rails of each layer are pinned, so that a change in any step shows; the estimate made
// before the steps covers them without being far off.
TEST(Montageauftrag, ARealisticFieldGetsItsPinnedParts)
{
    DachFixture f(16000, 9000);
    f.sparrendach().eindeckung(0).sparren(0, 800, 17).modulFeld(1000, 1000, 5, 4).selektiert().bibliothek();
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    installiereMontageDienste();
    Montagerecord auftrag;
    ASSERT_TRUE(leseMontagerecord(f.datenOrdner() + "bauteile/default1.mko", auftrag).gelesen);
    const int64_t geschaetzt = geschaetzteTeile(auftrag);
    int autoModus = 1, noShow = 1;
    Montage(autoModus, noShow);
    EXPECT_TRUE(f.ui().messages.isEmpty()) << f.ui().texts().join('|').toStdString();

    std::map<int, int> anzahl;
    std::map<int, int64_t> laenge;
    for (const auto& [lage, id, l, t, r, u] : teileDerGruppe(f, 1)) {
        ++anzahl[lage];
        laenge[lage] += std::max(r - l, u - t);
    }
    const std::map<int, int> erwartet = {{layer::L_MONT2, 8}, {layer::L_MONT1, 8}, {layer::L_MONT0, 48},
                                         {layer::L_MONT3, 48}, {layer::L_MONT4, 64}};
    EXPECT_EQ(anzahl, erwartet);
    // Upper rails across the 5 270 mm wide field with 350 mm of overhang together; lower rails up
    // the 7 080 mm high field from the top clamp line to the bottom one (250 mm "Randabstand"
    // inside each outer edge).
    EXPECT_EQ(laenge[layer::L_MONT2], 8 * (5270 + 350));
    EXPECT_EQ(laenge[layer::L_MONT1], 8 * (7080 - 2 * 250));
    // The run makes room for the estimate: never below what it makes, and not far above.
    EXPECT_GE(geschaetzt, 176);
    EXPECT_LE(geschaetzt, 176 * 3 / 2);
}

// A hook spacing the range takes can still ask for more parts than a roof holds when the group
// is large: the run refuses it before the first part, and the roof's files stay as they were.
TEST(Montageauftrag, ARequestPastTheComponentBoundIsRefusedBeforeAnyPart)
{
    DachFixture f(120000, 26000);
    f.sparrendach().eindeckung(0).sparren(0, 800, 150).modulFeld(1000, 1000, 100, 12).gruppe(1).bibliothek();
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    installiereMontageDienste();
    ASSERT_TRUE(testsupport::writeBytes(f.dachOrdner() + "1.mko",
                                        mitZeile(musterDatei(1), "Hakenabstand", "Hakenabstand; 100 ")));
    ASSERT_TRUE(project::savedach());
    const auto vorher = projektDateien(f);
    const int32_t anzahlVorher = f.anzahl();
    state().AutoMontage = 1;
    montiereGruppeAutomatisch(1, 1);
    state().AutoMontage = 0;
    ASSERT_EQ(f.ui().messages.size(), 1);
    EXPECT_TRUE(f.ui().texts().first().startsWith("Diese Montage würde etwa ")) << f.ui().texts().first().toStdString();
    EXPECT_EQ(f.anzahl(), anzahlVorher);
    EXPECT_EQ(projektDateien(f), vorher);
    EXPECT_FALSE(core::protokoll().zeilen().join('\n').contains("Zu viele"));
}
