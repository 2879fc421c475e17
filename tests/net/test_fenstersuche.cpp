// The window search as a matcher over window lists, and the end of an update that is never
// another program.
#include "NetFixture.h"
#include "net/Fenstersuche.h"
#include <QCoreApplication>
#include <QProcess>

using nettest::NetTest;
using nettest::protTexte;

namespace {

std::vector<net::FensterEintrag> liste()
{
    return {
        {11, "Tegrion 4.0.12", "MDIForm1", 1, 100},
        {12, " Tegrion 4.0.12", "QDialog", 1, 100},
        {13, "tegrion 4 alt", "Splash", 1, 100},
        {14, "Teg", "QWidget", 1, 100},
        {15, "*Sternchen", "QMainWindow", 1, 100},
        {16, "Browser - tegrion4update.html", "QMainWindow", 1, 100},
        {17, "", "QMenu", 1, 100},
    };
}

} // namespace

TEST(Fenstersuche, ModiUndRegeln)
{
    struct Fall {
        const char* name;
        int16_t modus;
        const char* text;
        const char* filter;
        std::vector<quintptr> treffer;
    };
    const Fall faelle[] = {
        {"Modus 0 gross/klein, Blank vorn zaehlt", 0, "Tegrion 4", "", {11, 13}},
        {"Titel kuerzer als Suchtext", 0, "Tegrion 4.0.12 und mehr", "", {}},
        {"Modus 0 Stern wird Teiltext", 0, "*GRION4UP", "", {16}},
        {"Modus 2 Teiltext beliebige Schreibung", 2, "TEGRION4UPDATE", "", {16}},
        {"Modus 2 Stern wird entfernt", 2, "*tegrion 4", "", {11, 12, 13}},
        {"Modus 1 Stern ist ein Zeichen", 1, "*Stern", "", {15}},
        {"Modus 1 genau", 1, "Tegrion 4", "", {11}},
        {"Modus 1 Stern anders geschrieben", 1, "*stern", "", {}},
        {"Modus -3 wie 1", -3, "Teg", "", {11, 14}},
        {"Klassenfilter", 0, "*tegrion", "qdia", {12}},
        {"Modus 128 Klasse gross/klein", 128, "qmain", "", {15, 16}},
        {"Modus 129 Klasse genau", 129, "QMain", "", {15, 16}},
        {"Modus 129 Klasse falsch geschrieben", 129, "qmain", "", {}},
        {"Modus 128 mit Filter nimmt keins", 128, "Q", "Q", {}},
        {"leerer Suchtext nimmt alle", 0, "", "", {11, 12, 13, 14, 15, 16, 17}},
        {"keiner", 0, "Nichts", "", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<quintptr> tabelle(3, 0);   // grows when more match
        int16_t anzahl = 99;
        const quintptr h = net::sucheFensterIn(liste(), f.modus, QString::fromUtf8(f.text), anzahl, tabelle,
                                               QString::fromUtf8(f.filter));
        ASSERT_EQ(anzahl, static_cast<int16_t>(f.treffer.size()));
        EXPECT_EQ(tabelle[0], 0u);
        for (size_t i = 0; i < f.treffer.size(); ++i)
            EXPECT_EQ(tabelle[i + 1], f.treffer[i]);
        EXPECT_EQ(h, f.treffer.empty() ? 0 : f.treffer.back());
    }
}

TEST_F(NetTest, HolFensterUndDieFensterliste)
{
    EXPECT_EQ(net::holFenster("Tegrion"), 0u);   // no list installed: no window
    net::dienste().fensterListe = liste;
    EXPECT_EQ(net::holFenster("tegrion 4"), 13u);
    EXPECT_EQ(net::holFenster("winzip self-extractor [plus.exe]"), 0u);
}

TEST_F(NetTest, UpdateSucheOhneTrefferBeendetNichts)
{
    net::dienste().fensterListe = [] {
        auto l = liste();
        l.erase(l.begin() + 5);
        return l;
    };
    net::sucheUndBeendeUpdate();
    EXPECT_EQ(protTexte(), QStringList({"Suche und beende Update hc: 0"}));
}

TEST_F(NetTest, UpdateSucheBeendetNieDasEigeneProgramm)
{
    const qint64 eigen = QCoreApplication::applicationPid();
    net::dienste().fensterListe = [eigen] {
        auto l = liste();
        l[5].prozess = eigen;
        l.push_back({18, "tegrion4update", "QWidget", 1, 4242});
        return l;
    };
    net::sucheUndBeendeUpdate();
    EXPECT_EQ(protTexte(), QStringList({"Suche und beende Update hc: 2",
                                        "Result/Task 1 " + QString::number(eigen),
                                        "Beende ein laufendes Update mit Gewalt !",
                                        "BeendeTask h: 0 h2: 0 r: 0 r3 0 r2 0"}));
}

TEST_F(NetTest, BeendeTaskNurFuerEigeneGestarteteProzesse)
{
    QProcess kind;
    kind.start("sleep", {"600"});
    ASSERT_TRUE(kind.waitForStarted());
    const qint64 pid = kind.processId();
    // Not registered: another program's process stays.
    net::BeendeTask(pid);
    EXPECT_EQ(kind.state(), QProcess::Running);
    net::merkeGestartetenProzess(&kind);
    net::BeendeTask(pid);
    EXPECT_EQ(kind.state(), QProcess::NotRunning);
    const QString p = QString::number(pid);
    EXPECT_EQ(protTexte(), QStringList({"BeendeTask h: 0 h2: 0 r: 0 r3 0 r2 0",
                                        "BeendeTask h: " + p + " h2: " + p + " r: 1 r3 1 r2 1"}));
}
