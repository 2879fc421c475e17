#include "VerteilenFixture.h"
#include "editing/Auswahl.h"
#include "editing/Doppeln.h"
#include "editing/Undo.h"

// Duplicating the current component: the places of every direction, copies removed where
// their place is covered or outside the roof and the report of the covered ones, the layers
// that are never blocked, the counts and the current component afterwards.

using namespace editing;

class DoppelnTest : public VerteilTest {
protected:
    void SetUp() override
    {
        VerteilTest::SetUp();
        dach(20000, 20000);
        luft(20, 30);
    }
    static void anzahl(int16_t x, int16_t y) { editing::state().DoppelAnzahl = {x, y}; }
    QString bericht(int angelegt, int entfernt) const
    {
        return QStringLiteral("Es wurden  %1 Bauteile angelegt aber sofort  %2 wegen Überdeckung wieder entfernt")
            .arg(angelegt)
            .arg(entfernt);
    }
    QStringList berichte() const { return prot.filter(QStringLiteral("Es wurden ")); }
};

TEST_F(DoppelnTest, RechtsMitSperrflaecheAufDemZweitenPlatz)
{
    dach(7000, 2000);
    const int32_t modul = teil(2000, 0, 1000, 1000);
    sperre(4100, 100, 200, 200);   // over the second place (4040 .. 5040)
    clickBauteil(modul);
    anzahl(3, 1);
    doDoppeln(3);
    EXPECT_EQ(lebende(3), (QStringList{"3020 0", "5060 0"}));
    EXPECT_EQ(core::state().AnzahlBauteile, 5);
    EXPECT_EQ(bt(4).Loeschflag, 1);
    EXPECT_EQ(berichte(), QStringList{bericht(3, 1)});
    EXPECT_EQ(status.value(status.size() - 1), QStringLiteral("Teilweise nicht möglich !"));
    EXPECT_EQ(editing::state().AktBauteilNr, 5);
    EXPECT_EQ(editing::state().AktBauteil.Nummer, 5);
    EXPECT_TRUE(log.contains(QStringLiteral("zeig 5 0 0")));

    // One Undo takes the whole call back.
    doUndo();
    EXPECT_TRUE(lebende(3).isEmpty());
    EXPECT_EQ(lebende(1).size(), 2);
}

TEST_F(DoppelnTest, RichtungenUndBloecke)
{
    struct Fall {
        int16_t typ;
        int16_t x, y;
        QStringList erwartet;   // the kept copies
        int entfernt;
        int dontMount;          // DontMount of the kept copies (the source has 1)
    };
    // The source: a module at (5000, 5000), 1000 x 500; gaps 20 and 30.
    const Fall faelle[] = {
        {0, 1, 1, {}, 1, 0},   // on the source itself
        {1, 2, 1, {"3980 5000", "2960 5000"}, 0, 0},
        {2, 1, 2, {"5000 4470", "5000 3940"}, 0, 0},
        {3, 2, 1, {"6020 5000", "7040 5000"}, 0, 0},
        {4, 1, 2, {"5000 5530", "5000 6060"}, 0, 0},
        {5, 1, 1, {"5000 4470", "3980 5000", "3980 4470"}, 1, 1},
        {6, 1, 1, {"5000 4470", "6020 5000", "6020 4470"}, 1, 1},
        {7, 1, 1, {"5000 5530", "3980 5000", "3980 5530"}, 1, 1},
        {8, 1, 2, {"5000 5530", "5000 6060", "6020 5000", "6020 5530", "6020 6060"}, 1, 1},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        const int32_t modul = teil(5000, 5000, 1000, 500);
        bt(modul).DontMount = 1;
        clickBauteil(modul);
        anzahl(f.x, f.y);
        doDoppeln(f.typ);
        EXPECT_EQ(lebende(2), f.erwartet) << f.typ;
        EXPECT_EQ(berichte(), f.entfernt ? QStringList{bericht(core::state().AnzahlBauteile - 1, f.entfernt)} : QStringList())
            << f.typ;
        for (int32_t i = 2; i <= core::state().AnzahlBauteile; ++i) {
            if (bt(i).Loeschflag == 0) {
                EXPECT_EQ(bt(i).DontMount, f.dontMount) << f.typ;
                EXPECT_EQ(bt(i).Extra, -1) << f.typ;
                EXPECT_EQ(bt(i).Rechteck.Right, bt(i).PosX + 1000) << f.typ;
            }
        }
        // The last kept copy, or the source, is current.
        int32_t letzte = modul;
        for (int32_t i = 2; i <= core::state().AnzahlBauteile; ++i)
            if (bt(i).Loeschflag == 0)
                letzte = i;
        EXPECT_EQ(editing::state().AktBauteilNr, letzte) << f.typ;
    }
}

TEST_F(DoppelnTest, LayerOhneSperreBehaltenJedeKopie)
{
    struct Fall {
        int layerNr;
        QStringList erwartet;
    };
    // typ 8 with counts 1 and 1 on a component at (1000, 1000), 1000 x 500: the cell (0, 0)
    // lies on the source; candidates on these layers are never blocked.
    const Fall faelle[] = {
        {layer::L_SPERR, {"1000 1000", "1000 1530", "2020 1000", "2020 1530"}},
        {layer::L_SPARREN, {"1000 1000", "1000 1530", "2020 1000", "2020 1530"}},
        {layer::L_MONTAGELINIE, {"1000 1000", "1000 1530", "2020 1000", "2020 1530"}},
        {layer::L_MODUL, {"1000 1530", "2020 1000", "2020 1530"}},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        clickBauteil(teil(1000, 1000, 1000, 500, f.layerNr));
        anzahl(1, 1);
        doDoppeln(8);
        EXPECT_EQ(lebende(2), f.erwartet) << f.layerNr;
    }
}

TEST_F(DoppelnTest, DoppelnAufSperrflaecheVersetztUmEinFuenftel)
{
    const int32_t flaeche = teil(1000, 1000, 1003, 500, layer::L_SPERR, 2);
    clickBauteil(flaeche);
    anzahl(1, 2);
    doDoppeln(0);
    // 0.2 x 1003 = 200.6: whole mm.
    EXPECT_EQ(lebende(2), (QStringList{"1201 1100", "1201 1100"}));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(editing::state().AktBauteilNr, 3);
}

TEST_F(DoppelnTest, KopieAusserhalbDesDachesGehtOhneBericht)
{
    struct Fall {
        const char* was;
        bool autokorrektur;
    };
    const Fall faelle[] = {{"Autokorrektur: eingepasst, dann entfernt", true}, {"Frage abgebrochen", false}};
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        dach(1500, 2000);
        luft(0, 0);
        core::optionen().setzeXCheck(7, f.autokorrektur ? 1 : 0);
        const int32_t modul = teil(0, 0, 1000, 1000);
        clickBauteil(modul);
        anzahl(1, 1);
        doDoppeln(3);
        EXPECT_TRUE(lebende(2).isEmpty()) << f.was;
        EXPECT_TRUE(berichte().isEmpty()) << f.was;
        EXPECT_TRUE(status.isEmpty()) << f.was;
        EXPECT_EQ(editing::state().AktBauteilNr, modul) << f.was;
        EXPECT_EQ(bt(modul).PosX, 0) << f.was;
    }
}

TEST_F(DoppelnTest, AnzahlNullWirdEins)
{
    clickBauteil(teil(1000, 1000, 1000, 500));
    anzahl(0, 0);
    doDoppeln(3);
    EXPECT_EQ(lebende(2), QStringList{"2020 1000"});
    EXPECT_EQ(editing::state().DoppelAnzahl[0], 1);
    EXPECT_EQ(editing::state().DoppelAnzahl[1], 1);
}

// When no copy stays the command says why, once; a partly kept run has the status line.
TEST_F(DoppelnTest, DerBefehlSagtWarumNichtsGeklontWurde)
{
    const QString belegt = QStringLiteral(
        "Es wurde nichts geklont: Der Platz der Kopie ist schon belegt (Überdeckung mit einem anderen Bauteil).");
    const QString draussen = QStringLiteral("Es wurde nichts geklont: Die Kopie läge nicht ganz auf dem Dach.");
    struct Fall {
        const char* was;
        int16_t typ;
        int32_t x, y;   // the source module, 1000 x 1000, in a field of modules at 0 .. 3060
        QString meldung;
        int kopien, behalten;
    };
    // A distributed field: 3 x 3 modules of 1000 x 1000 at the gaps 20 / 30 on a roof of
    // 5000 x 3090, its lowest row at the roof's lower edge.
    const Fall faelle[] = {
        {"doppeln: the copy lies on the source", 0, 1020, 1030, belegt, 1, 0},
        {"+ unten inside the field", 4, 1020, 1030, belegt, 1, 0},
        {"+ rechts inside the field", 3, 1020, 1030, belegt, 1, 0},
        {"+ unten at the roof's lower edge", 4, 1020, 2060, draussen, 1, 0},
        {"+ rechts at the field's edge: room", 3, 2040, 1030, QString(), 1, 1},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        dach(5000, 3090);
        core::optionen().setzeXCheck(7, 1);   // Autokorrektur: no question window
        int32_t quelle = 0;
        for (int zeile = 0; zeile < 3; ++zeile)
            for (int spalte = 0; spalte < 3; ++spalte) {
                const int32_t k = teil(spalte * 1020, zeile * 1030, 1000, 1000);
                if (spalte * 1020 == f.x && zeile * 1030 == f.y)
                    quelle = k;
            }
        ASSERT_NE(quelle, 0) << f.was;
        clickBauteil(quelle);
        anzahl(1, 1);
        const DoppelErgebnis e = doDoppeln(f.typ);
        EXPECT_EQ(e.kopien, f.kopien) << f.was;
        EXPECT_EQ(e.behalten, f.behalten) << f.was;
        EXPECT_EQ(doppelMeldung(e), f.meldung) << f.was;
    }
    // Nothing current: the command asks for a click.
    DoppelErgebnis leer;
    leer.keinBauteil = true;
    EXPECT_EQ(doppelMeldung(leer), QStringLiteral("Bitte zuerst ein Bauteil anklicken !"));
    // The runs of a selection are summed: one kept copy anywhere means no message.
    DoppelErgebnis summe;
    summe += DoppelErgebnis{false, 1, 0, 1, 0};
    EXPECT_FALSE(doppelMeldung(summe).isEmpty());
    summe += DoppelErgebnis{false, 1, 1, 0, 0};
    EXPECT_TRUE(doppelMeldung(summe).isEmpty());
}

TEST_F(DoppelnTest, OhneAktuellesBauteilGeschiehtNichts)
{
    teil(1000, 1000, 1000, 500);
    doDoppeln(3);
    EXPECT_EQ(core::state().AnzahlBauteile, 1);
}
