// The wind tables: the reader's line rules case by case, the missing file, a second file, and
// the four sample tables, which must answer every zone, direction key and parameter type the
// builders and the roof dialog use.
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "platform/Cp1252.h"
#include "platform/Ui.h"
#include "statics/DachParameter.h"
#include "statics/StaticsState.h"
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include "Quellordner.h"

using statics::DachParameterZeile;

namespace {

class DachParameterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        statics::resetState();
        core::resetEinstellungen();
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
    }
    void TearDown() override
    {
        statics::resetState();
        core::resetEinstellungen();
    }
    void schreibe(const QString& name, const QString& text)
    {
        ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("settings/") + name), platform::toCp1252(text)));
    }
    const DachParameterZeile& zeile(int i) const { return statics::state().DachParameter.at(static_cast<size_t>(i)); }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

} // namespace

TEST_F(DachParameterTest, LineRulesOfTheReader)
{
    struct Fall {
        const char* name;
        const char* zeile;
        int32_t richtung;
        const char* typ;
        float winkel;
        const char* zone;
        float druck, sog10, sog1;
    };
    const Fall faelle[] = {
        {"full row", "0;Grad;30;F;0.7;-1.5;-2.0", 0, "Grad", 30, "F", 0.7f, -1.5f, -2.0f},
        {"no seventh field", "0;Grad;30;F;0.7;-1.5", 0, "Grad", 30, "F", 0.7f, -1.5f, -1.5f},
        {"empty 10 m2 suction", "0;Grad;30;F;0.7;;-2", 0, "Grad", 30, "F", 0.7f, -2.0f, -2.0f},
        {"both suctions empty", "90;Grad;15;G;0.2;;", 90, "Grad", 15, "G", 0.2f, 0.0f, 0.0f},
        {"decimal comma ends the number", "0;Attika;0,05;H;0,85;-0.7;-1.2", 0, "Attika", 0, "H", 0.0f, -0.7f, -1.2f},
        {"blanks around fields", " 180 ; Grad ; 45 ; FH ; .5 ; -1 ; -2 ", 180, "Grad", 45, "FH", 0.5f, -1.0f, -2.0f},
        {"direction halves to even", "90.5;Grad;5;I;0;-0.3;", 90, "Grad", 5, "I", 0.0f, -0.3f, -0.3f},
        {"direction 1.5 becomes 2", "1.5;Grad;5;I;0;-0.3;", 2, "Grad", 5, "I", 0.0f, -0.3f, -0.3f},
        {"quoted field keeps its separator", "0;\"Gr;ad\";5;J;0;-0.3;-0.4", 0, "Gr;ad", 5, "J", 0.0f, -0.3f, -0.4f},
        {"fields after the seventh ignored", "0;Grad;5;K;0.1;-0.3;-0.4;9;9", 0, "Grad", 5, "K", 0.1f, -0.3f, -0.4f},
        {"text in a number column", "x;Grad;abc;L;y;z;-0.4", 0, "Grad", 0, "L", 0.0f, -0.4f, -0.4f},
    };
    for (const Fall& f : faelle) {
        schreibe(QStringLiteral("dach_test.par"), QString::fromUtf8(f.zeile) + QStringLiteral("\r\n"));
        ASSERT_EQ(statics::ladeDachParameter(QStringLiteral("dach_test.par")), 1) << f.name;
        const DachParameterZeile& z = zeile(1);
        EXPECT_EQ(z.Richtung, f.richtung) << f.name;
        EXPECT_EQ(z.Parametertyp, QString::fromUtf8(f.typ)) << f.name;
        EXPECT_FLOAT_EQ(z.Winkel, f.winkel) << f.name;
        EXPECT_EQ(z.Zone, QString::fromUtf8(f.zone)) << f.name;
        EXPECT_FLOAT_EQ(z.Druck, f.druck) << f.name;
        EXPECT_FLOAT_EQ(z.Sog10, f.sog10) << f.name;
        EXPECT_FLOAT_EQ(z.Sog1, f.sog1) << f.name;
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(DachParameterTest, CommentsAndEmptyLinesAnywhere)
{
    schreibe(QStringLiteral("dach_test.par"),
             QStringLiteral("' Beispielwerte\r\n"
                            "\r\n"
                            "   \r\n"
                            " ' a blank before the apostrophe\r\n"
                            ";Grad;30;F;0.7;-1.5;-2\r\n"
                            "\"'quoted\";Grad;30;F;0.7;-1.5;-2\r\n"));
    EXPECT_EQ(statics::ladeDachParameter(QStringLiteral("dach_test.par")), 0);
    EXPECT_EQ(statics::state().AnzahlDachParameter, 0);

    schreibe(QStringLiteral("dach_test.par"),
             QStringLiteral("' head\r\n0;Grad;15;F;0;-1;-2\r\n\r\n'between\r\n0;Grad;30;F;0.7;-0.5;-1.5\r\n' tail"));
    EXPECT_EQ(statics::ladeDachParameter(QStringLiteral("dach_test.par")), 2);
    EXPECT_FLOAT_EQ(zeile(1).Winkel, 15.0f);
    EXPECT_FLOAT_EQ(zeile(2).Winkel, 30.0f);
}

TEST_F(DachParameterTest, AShortRowAfterAFullOneReadsItsMissingColumnsAsEmpty)
{
    schreibe(QStringLiteral("dach_test.par"),
             QStringLiteral("0;Grad;30;F;0.7;-1.5;-2.0\r\n"
                            "90;Grad;15;G\r\n"
                            "90;Grad;45;H;0.3\r\n"));
    ASSERT_EQ(statics::ladeDachParameter(QStringLiteral("dach_test.par")), 3);
    EXPECT_EQ(zeile(2).Zone, QStringLiteral("G"));
    EXPECT_EQ(zeile(2).Druck, 0.0f);
    EXPECT_EQ(zeile(2).Sog10, 0.0f);
    EXPECT_EQ(zeile(2).Sog1, 0.0f);
    EXPECT_FLOAT_EQ(zeile(3).Druck, 0.3f);
    EXPECT_EQ(zeile(3).Sog10, 0.0f);
    EXPECT_EQ(zeile(3).Sog1, 0.0f);
}

TEST_F(DachParameterTest, ASecondFileReplacesTheFirstAndAMissingOneEmptiesIt)
{
    schreibe(QStringLiteral("dach_sattel.par"), QStringLiteral("0;Grad;15;F;0;-1;-2\r\n0;Grad;30;F;0.7;-0.5;-1.5\r\n"));
    schreibe(QStringLiteral("dach_pult.par"), QStringLiteral("180;Grad;5;H;0;-0.8;-1.2\r\n"));
    ASSERT_EQ(statics::ladeDachParameter(QStringLiteral("dach_sattel.par")), 2);
    ASSERT_EQ(statics::ladeDachParameter(QStringLiteral("dach_pult.par")), 1);
    EXPECT_EQ(statics::state().DachParameter.size(), 2u);
    EXPECT_EQ(zeile(1).Richtung, 180);
    EXPECT_EQ(zeile(1).Zone, QStringLiteral("H"));

    EXPECT_EQ(statics::ladeDachParameter(QStringLiteral("dach_walm.par")), 0);
    EXPECT_EQ(statics::state().AnzahlDachParameter, 0);
    EXPECT_EQ(statics::state().DachParameter.size(), 1u);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Es fehlen die Parameter dach_walm.par"));
    EXPECT_EQ(ui->messages[0].buttons, platform::MsgButtons::Ok);
}

TEST_F(DachParameterTest, TheFileNameIsFoundWhateverTheCaseAndBelowTheDataFolder)
{
    ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("Settings/DACH_FLACH.PAR")),
                                        QByteArray("0;Scharf;0;F;0;-1.8;-2.5\r\n")));
    EXPECT_EQ(statics::ladeDachParameter(QStringLiteral("dach_flach.par")), 1);
    EXPECT_TRUE(ui->messages.isEmpty());
}

namespace {

// What each sample table must answer: zone names by direction key for every parameter type
// of its roof kind.
struct Musterdatei {
    const char* datei;
    QStringList typen;
    QMap<int32_t, QStringList> zonen;
};

} // namespace

TEST_F(DachParameterTest, TheSampleTablesAnswerEveryZoneKeyAndType)
{
    core::einstellungen().NetzWerkPfad = QStringLiteral(TEGRION_SOURCE_DIR "/data/");
    const QStringList flachZonen = {"F", "G", "H", "I"};
    const Musterdatei dateien[] = {
        {"dach_flach.par", {"Scharf", "Attika", "Rund", "Schraeg"}, {{0, flachZonen}}},
        {"dach_pult.par",
         {"Grad"},
         {{0, {"F", "G", "H", "I", "FH", "FT"}}, {90, {"F", "G", "H", "I", "FH", "FT"}}, {180, {"F", "G", "H", "I", "FH", "FT"}}}},
        {"dach_sattel.par", {"Grad"}, {{0, {"F", "G", "H", "I", "J"}}, {90, {"F", "G", "H", "I", "J"}}}},
        {"dach_walm.par", {"Grad"}, {{0, {"F", "G", "H", "I", "J", "K", "L", "M", "N"}}}},
    };
    for (const Musterdatei& m : dateien) {
        const QString datei = QString::fromUtf8(m.datei);
        const QByteArray roh = testsupport::readBytes(QStringLiteral(TEGRION_SOURCE_DIR "/data/settings/") + datei);
        EXPECT_TRUE(platform::fromCp1252(roh).startsWith(QStringLiteral(
            "' Beispielwerte - vor einer echten Planung durch die Werte der gültigen Norm ersetzen\r\n")))
            << m.datei;
        EXPECT_EQ(roh.count("\n"), roh.count("\r\n")) << m.datei;

        const int32_t n = statics::ladeDachParameter(datei);
        ASSERT_GT(n, 0) << m.datei;
        // Winkel of every (key, type, zone) in file order.
        QMap<QString, QList<float>> winkel;
        for (int i = 1; i <= n; ++i) {
            const DachParameterZeile& z = zeile(i);
            winkel[QString::number(z.Richtung) + "/" + z.Parametertyp + "/" + z.Zone].append(z.Winkel);
            EXPECT_GE(z.Druck, 0.0f) << m.datei << " row " << i;
            EXPECT_LE(z.Druck, 1.0f) << m.datei << " row " << i;
            EXPECT_LE(z.Sog10, 0.0f) << m.datei << " row " << i;
            EXPECT_GE(z.Sog1, -3.0f) << m.datei << " row " << i;
            EXPECT_LE(z.Sog1, z.Sog10) << m.datei << " row " << i;   // the small area sucks harder
        }
        for (auto k = m.zonen.begin(); k != m.zonen.end(); ++k)
            for (const QString& typ : m.typen)
                for (const QString& zone : k.value()) {
                    const QString schluessel = QString::number(k.key()) + "/" + typ + "/" + zone;
                    const QList<float> w = winkel.value(schluessel);
                    EXPECT_FALSE(w.isEmpty()) << m.datei << " " << schluessel.toStdString();
                    EXPECT_TRUE(std::is_sorted(w.begin(), w.end()) && std::adjacent_find(w.begin(), w.end()) == w.end())
                        << m.datei << " " << schluessel.toStdString();
                }
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}
