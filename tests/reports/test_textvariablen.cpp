// Placeholders in free texts: "#" and a name up to the next blank become the variable's value.
#include "DruckFixture.h"
#include "reports/Textvariablen.h"

using namespace reports;

class TextvariablenTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        dienste().holeTextVariable = [this](const QString& name, const project::Dach&, const project::Projekt&) -> QString {
            ++anfragen;
            const QString n = name.startsWith(QLatin1Char('#')) ? name.mid(1).toUpper() : name.toUpper();
            if (n == u"PROJEKT.NAME")
                return QStringLiteral("Muster");
            if (n == u"DACH.NAME")
                return QStringLiteral("Süd");
            if (n == u"DACH.SELBST")
                return QStringLiteral("a #DACH.SELBST b");
            return {};
        };
    }
    int anfragen = 0;
};

TEST_F(TextvariablenTest, PlaceholderCases)
{
    struct Fall {
        const char* text;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"ohne Platzhalter", "ohne Platzhalter"},
        {"Kunde #PROJEKT.NAME", "Kunde Muster"},
        {"#projekt.name und #Dach.Name", "Muster und Süd"},
        {"#PROJEKT.NAME #DACH.NAME", "Muster Süd"},
        {"a # b", "a  b"},
        {"#PROJEKT.NAME, Ulm", " Ulm"},
        {"#", ""},
        {"#unbekannt!", ""},
        {"##PROJEKT.NAME", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        QString t = QString::fromUtf8(f.text);
        parseText(t);
        EXPECT_EQ(t, QString::fromUtf8(f.ergebnis));
    }
}

// A value that holds its own placeholder used to be replaced again and again without end.
TEST_F(TextvariablenTest, ValueHoldingItsOwnPlaceholderIsNotSearchedAgain)
{
    QString t = QStringLiteral("x #DACH.SELBST y");
    parseText(t);
    EXPECT_EQ(t, QStringLiteral("x a #DACH.SELBST b y"));
    EXPECT_EQ(anfragen, 1);
}

TEST_F(TextvariablenTest, After1000PlaceholdersTheRestStays)
{
    QStringList teile;
    for (int i = 0; i < 1001; ++i)
        teile.append(QStringLiteral("#DACH.NAME"));
    QString t = teile.join(QLatin1Char(' '));
    parseText(t);
    EXPECT_EQ(anfragen, 1000);
    EXPECT_TRUE(t.endsWith(QStringLiteral("Süd #DACH.NAME")));
    EXPECT_TRUE(protHat(QStringLiteral("parseText: mehr als 1000 Platzhalter, der Rest bleibt stehen")));
    // Exactly 1000 are all replaced, without a protocol line.
    core::resetProtokoll();
    teile.removeLast();
    t = teile.join(QLatin1Char(' '));
    parseText(t);
    EXPECT_FALSE(t.contains(QLatin1Char('#')));
    EXPECT_EQ(core::protokoll().anzahl(), 0);
}
