// The wind tables: the reader's line rules case by case, rows refused for a number that cannot
// be read, the row limit, the missing file, a second file, the sample mark of the first line,
// and the four sample tables, which must answer every zone, direction key and parameter type
// the builders and the roof dialog use.
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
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

// Gives each test its own scratch folder as data folder, a scripted user interface that collects
// messages, and freshly reset settings and statics state. A test writes a table with schreibe,
// loads it with statics::ladeDachParameter and reads the result back through zeile or
// statics::state().
class DachParameterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loaded table and the settings are global, so they are reset before and after each
        // test; otherwise rows, refusals or the data path of one test would show up in the next.
        statics::resetState();
        core::resetEinstellungen();
        // The path ends in a slash here as it does in the sample table test, and the reader looks
        // for its file in the settings folder below it.
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
    }
    void TearDown() override
    {
        statics::resetState();
        core::resetEinstellungen();
    }
    // Writes the text as Cp1252 bytes, the encoding in which the sample tables are read as well.
    // The ASSERT ends only this helper, not the calling test; after a failed write the test goes
    // on to its own checks.
    void schreibe(const QString& name, const QString& text)
    {
        ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("settings/") + name), platform::toCp1252(text)));
    }
    // Rows count from 1, because element 0 of DachParameter is a placeholder: n rows make a vector
    // of n + 1. An index past the end throws from at(), so tests check the row count first where a
    // wrong one would matter.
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
        // What the row must hold after loading, which differs from the text where a suction is
        // filled in from the other one.
        float druck, sog10, sog1;
    };
    // The two suctions stand in for each other: "-1.5" without a seventh field gives -1.5 for
    // both, an empty sixth field with "-2" after it gives -2 for both, and a seventh of 0 counts
    // as not given. Directions round half to even, so 90.5 becomes 90 while 1.5 becomes 2.
    const Fall faelle[] = {
        {"full row", "0;Grad;30;F;0.7;-1.5;-2.0", 0, "Grad", 30, "F", 0.7f, -1.5f, -2.0f},
        {"no seventh field", "0;Grad;30;F;0.7;-1.5", 0, "Grad", 30, "F", 0.7f, -1.5f, -1.5f},
        {"empty 10 m2 suction", "0;Grad;30;F;0.7;;-2", 0, "Grad", 30, "F", 0.7f, -2.0f, -2.0f},
        {"a 1 m2 suction of 0 takes the 10 m2 one", "0;Grad;30;F;0.7;-1.5;0", 0, "Grad", 30, "F", 0.7f, -1.5f, -1.5f},
        {"exponent", "0;Grad;1.5e1;G;7E-1;-1.5;-2", 0, "Grad", 15, "G", 0.7f, -1.5f, -2.0f},
        {"blanks around fields", " 180 ; Grad ; 45 ; FH ; .5 ; -1 ; -2 ", 180, "Grad", 45, "FH", 0.5f, -1.0f, -2.0f},
        {"direction halves to even", "90.5;Grad;5;I;0;-0.3;", 90, "Grad", 5, "I", 0.0f, -0.3f, -0.3f},
        {"direction 1.5 becomes 2", "1.5;Grad;5;I;0;-0.3;", 2, "Grad", 5, "I", 0.0f, -0.3f, -0.3f},
        {"quoted field keeps its separator", "0;\"Gr;ad\";5;J;0;-0.3;-0.4", 0, "Gr;ad", 5, "J", 0.0f, -0.3f, -0.4f},
        {"fields after the seventh ignored", "0;Grad;5;K;0.1;-0.3;-0.4;9;9", 0, "Grad", 5, "K", 0.1f, -0.3f, -0.4f},
    };
    for (const Fall& f : faelle) {
        schreibe(QStringLiteral("dach_test.par"), QString::fromUtf8(f.zeile) + QStringLiteral("\r\n"));
        // Each case overwrites the same file, so a result of 1 also shows that the row of the case
        // before was dropped and not added to.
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
    // None of these lines may become a row. The last two have valid numbers after the first field;
    // what rules them out is an empty direction and a quoted first field that starts with an
    // apostrophe.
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

// A number that cannot be read, or is not finite as a Single, must not pass as 0: the row is
// refused with a protocol line naming file, line and column, and is kept as refused with what
// names its zone. The rows around it stay.
TEST_F(DachParameterTest, ARowWithANumberThatCannotBeReadIsRefused)
{
    struct Fall {
        const char* name;
        const char* zeile;
        // Start of what the protocol line must say after the line number: the column name and the
        // refused text in quotes.
        const char* spalte;
        // False where the direction itself could not be read, so that the refused row cannot be
        // tied to one direction key.
        bool mitRichtung;
    };
    // 1e39 is a valid Double but exceeds the largest Single, about 3.4e38. With both suctions
    // empty there is nothing to fill in from, so the message names both columns. A row cut short
    // after the zone is reported at its first missing number, the pressure.
    const Fall faelle[] = {
        {"nan pressure", "0;Grad;30;G;nan;-1.5;-2", "Druck \"nan\"", true},
        {"text pressure", "0;Grad;30;G;abc;-1.5;-2", "Druck \"abc\"", true},
        {"pressure beyond a Single", "0;Grad;30;G;1e39;-1.5;-2", "Druck \"1e39\"", true},
        {"empty pressure", "0;Grad;30;G;;-1.5;-2", "Druck \"\"", true},
        {"decimal comma", "0;Grad;30;G;0,85;-1.5;-2", "Druck \"0,85\"", true},
        {"infinite pitch", "0;Grad;inf;G;0.2;-1.5;-2", "Winkel \"inf\"", true},
        {"empty pitch", "0;Grad;;G;0.2;-1.5;-2", "Winkel \"\"", true},
        {"text direction", "x;Grad;30;G;0.2;-1.5;-2", "Richtung \"x\"", false},
        {"nan 10 m2 suction", "0;Grad;30;G;0.2;nan;-2", "Sog10 \"nan\"", true},
        {"text 1 m2 suction", "0;Grad;30;G;0.2;-1.5;-2x", "Sog1 \"-2x\"", true},
        {"both suctions empty", "0;Grad;30;G;0.2;;", "Sog10/Sog1 \"\"", true},
        {"a row cut short", "0;Grad;30;G", "Druck \"\"", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The protocol keeps growing across the loop; without clearing it the check for exactly
        // one line below would also count the refusals of earlier cases.
        core::protokoll().zuruecksetzen();
        schreibe(QStringLiteral("dach_test.par"), QStringLiteral("' Kopf\r\n0;Grad;15;G;0.1;-1;-2\r\n") +
                                                      QString::fromUtf8(f.zeile) +
                                                      QStringLiteral("\r\n0;Grad;45;G;0.3;-1;-2\r\n"));
        ASSERT_EQ(statics::ladeDachParameter(QStringLiteral("dach_test.par")), 2);
        EXPECT_FLOAT_EQ(zeile(1).Winkel, 15.0f);
        // The 45° row moves up to index 2; a refused row leaves no empty place among the good
        // ones.
        EXPECT_FLOAT_EQ(zeile(2).Winkel, 45.0f);
        const auto& v = statics::state().DachParameterVerworfen;
        // Exactly one entry in every pass means that loading also clears the refusals of the load
        // before.
        ASSERT_EQ(v.size(), 1u);
        // Line numbers count from 1 and include comment lines, so that the number matches what an
        // editor shows: comment 1, good row 2, refused row 3.
        EXPECT_EQ(v[0].Zeile, 3);
        EXPECT_EQ(v[0].Zone, QStringLiteral("G"));
        EXPECT_EQ(v[0].Parametertyp, QStringLiteral("Grad"));
        EXPECT_EQ(v[0].mitRichtung, f.mitRichtung);
        const QStringList prot = core::protokoll().zeilen().filter(QStringLiteral("F:ladeDachParameter"));
        ASSERT_EQ(prot.size(), 1);
        EXPECT_TRUE(prot[0].contains(QStringLiteral("F:ladeDachParameter dach_test.par Zeile 3: ") +
                                     QString::fromUtf8(f.spalte)))
            << prot[0].toStdString();
        // A refused row goes to the protocol only; no message box appears while other rows can be
        // used.
        EXPECT_TRUE(ui->messages.isEmpty());
    }
}

TEST_F(DachParameterTest, ATableOfOnlyRefusedRowsGivesNoRowsAndSaysWhy)
{
    schreibe(QStringLiteral("dach_test.par"), QStringLiteral("0;Grad;30;F;nan;-1;-2\r\n0;Grad;30;G;abc;-1;-2\r\n"));
    EXPECT_EQ(statics::ladeDachParameter(QStringLiteral("dach_test.par")), 0);
    // The refused rows stay on record although the table is empty, so zones can still be traced to
    // them.
    EXPECT_EQ(statics::state().DachParameterVerworfen.size(), 2u);
    EXPECT_EQ(statics::state().DachParameterFehler, QStringLiteral("Die Tabelle dach_test.par hat keine lesbare Zeile"));
}

// A table of coefficients never needs more than ten thousand rows; a larger one is refused
// unread with a message, and the one before it is gone too.
TEST_F(DachParameterTest, MoreThanTenThousandRowsAreRefused)
{
    // Builds a comment line and the given number of valid rows, each with its own pitch. The text
    // is plain ASCII, so the bytes need no Cp1252 conversion.
    const auto tabelle = [](int zeilen) {
        QByteArray b = "' Kopf\r\n";
        for (int i = 0; i < zeilen; ++i)
            b += "0;Grad;" + QByteArray::number(i) + ";F;0.5;-1;-2\r\n";
        return b;
    };
    ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("settings/dach_test.par")),
                                        tabelle(statics::MaxDachParameterZeilen)));
    // The limit itself is still allowed, and the comment line does not count towards it: this file
    // has one line more than the limit and loads completely.
    EXPECT_EQ(statics::ladeDachParameter(QStringLiteral("dach_test.par")), statics::MaxDachParameterZeilen);
    EXPECT_TRUE(ui->messages.isEmpty());

    ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("settings/dach_test.par")),
                                        tabelle(statics::MaxDachParameterZeilen + 1)));
    EXPECT_EQ(statics::ladeDachParameter(QStringLiteral("dach_test.par")), 0);
    EXPECT_EQ(statics::state().AnzahlDachParameter, 0);
    // Only the placeholder is left, so the full table loaded just before is gone and cannot be
    // used by mistake.
    EXPECT_EQ(statics::state().DachParameter.size(), 1u);
    const QString text = QStringLiteral("Die Tabelle dach_test.par hat mehr als 10000 Zeilen und wird nicht gelesen.");
    EXPECT_EQ(ui->texts(), QStringList{text});
    EXPECT_EQ(statics::state().DachParameterFehler, text);
}

// The first line marks one of our sample tables; a mark further down, or none, does not.
TEST_F(DachParameterTest, TheFirstLineMarksASampleTable)
{
    struct Fall {
        const char* kopf;
        bool beispiel;
    };
    // Case and leading blanks do not matter, but the apostrophe does: the last case starts with
    // the word as a data field, which is no mark. The unmarked cases follow marked ones, so they
    // also show that loading resets the flag.
    const Fall faelle[] = {
        {"' Beispielwerte - vor einer echten Planung ersetzen\r\n", true},
        {"  ' beispielwerte\r\n", true},
        {"' Werte nach Norm\r\n' Beispielwerte\r\n", false},
        {"", false},
        {"Beispielwerte;Grad;1;F;0;-1;-2\r\n", false},
    };
    for (const Fall& f : faelle) {
        schreibe(QStringLiteral("dach_test.par"), QString::fromUtf8(f.kopf) + QStringLiteral("0;Grad;30;F;0.7;-1.5;-2\r\n"));
        statics::ladeDachParameter(QStringLiteral("dach_test.par"));
        EXPECT_EQ(statics::state().DachParameterBeispiel, f.beispiel) << f.kopf;
    }
}

TEST_F(DachParameterTest, ASecondFileReplacesTheFirstAndAMissingOneEmptiesIt)
{
    schreibe(QStringLiteral("dach_sattel.par"), QStringLiteral("0;Grad;15;F;0;-1;-2\r\n0;Grad;30;F;0.7;-0.5;-1.5\r\n"));
    schreibe(QStringLiteral("dach_pult.par"), QStringLiteral("180;Grad;5;H;0;-0.8;-1.2\r\n"));
    ASSERT_EQ(statics::ladeDachParameter(QStringLiteral("dach_sattel.par")), 2);
    ASSERT_EQ(statics::ladeDachParameter(QStringLiteral("dach_pult.par")), 1);
    // Placeholder plus the one row of the second file; appending would give 4.
    EXPECT_EQ(statics::state().DachParameter.size(), 2u);
    EXPECT_EQ(zeile(1).Richtung, 180);
    EXPECT_EQ(zeile(1).Zone, QStringLiteral("H"));

    // This file was never written. The load must empty the table rather than leave the rows of the
    // pult file in place for another roof kind.
    EXPECT_EQ(statics::ladeDachParameter(QStringLiteral("dach_walm.par")), 0);
    EXPECT_EQ(statics::state().AnzahlDachParameter, 0);
    EXPECT_EQ(statics::state().DachParameter.size(), 1u);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Es fehlen die Parameter dach_walm.par"));
    EXPECT_EQ(ui->messages[0].buttons, platform::MsgButtons::Ok);
}

TEST_F(DachParameterTest, TheFileNameIsFoundWhateverTheCaseAndBelowTheDataFolder)
{
    // Folder and file name both differ in case from what is asked for, which matters on file
    // systems that tell upper from lower case.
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
    // Keyed by the direction as it stands in the first column of the table.
    QMap<int32_t, QStringList> zonen;
};

} // namespace

TEST_F(DachParameterTest, TheSampleTablesAnswerEveryZoneKeyAndType)
{
    // Reads the shipped tables from the source tree instead of the scratch folder; TearDown resets
    // the path.
    core::einstellungen().NetzWerkPfad = testsupport::quellPfad("/data/");
    const QStringList flachZonen = {"F", "G", "H", "I"};
    // The keys are those that beiwerteDerZonen looks up: a pult roof uses 90 for 270° too, a
    // sattel roof takes 0 for 180° and 90 for 270°, and flat and hip roofs use key 0 for all
    // directions.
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
        const QByteArray roh = testsupport::readBytes(testsupport::quellPfad("/data/settings/") + datei);
        EXPECT_TRUE(platform::fromCp1252(roh).startsWith(QStringLiteral(
            "' Beispielwerte - vor einer echten Planung durch die Werte der gültigen Norm ersetzen\r\n")))
            << m.datei;
        // Equal counts mean that each line feed belongs to a CR LF pair; a single bare LF makes
        // the first count larger.
        EXPECT_EQ(roh.count("\n"), roh.count("\r\n")) << m.datei;

        const int32_t n = statics::ladeDachParameter(datei);
        ASSERT_GT(n, 0) << m.datei;
        EXPECT_TRUE(statics::state().DachParameterBeispiel) << m.datei;
        EXPECT_TRUE(statics::state().DachParameterVerworfen.empty()) << m.datei;
        // Winkel of every (key, type, zone) in file order.
        QMap<QString, QList<float>> winkel;
        for (int i = 1; i <= n; ++i) {
            const DachParameterZeile& z = zeile(i);
            // Gives keys such as "90/Grad/FH", built the same way when they are looked up below.
            winkel[QString::number(z.Richtung) + "/" + z.Parametertyp + "/" + z.Zone].append(z.Winkel);
            EXPECT_GE(z.Druck, 0.0f) << m.datei << " row " << i;
            EXPECT_LE(z.Druck, 1.0f) << m.datei << " row " << i;
            EXPECT_LE(z.Sog10, 0.0f) << m.datei << " row " << i;
            EXPECT_GE(z.Sog1, -3.0f) << m.datei << " row " << i;
            // Together with the two checks above this also keeps Sog10 between -3 and 0.
            EXPECT_LE(z.Sog1, z.Sog10) << m.datei << " row " << i;   // the small area sucks harder
        }
        for (auto k = m.zonen.begin(); k != m.zonen.end(); ++k)
            for (const QString& typ : m.typen)
                for (const QString& zone : k.value()) {
                    const QString schluessel = QString::number(k.key()) + "/" + typ + "/" + zone;
                    // value() gives an empty list for an unknown key and adds nothing to the map,
                    // so a missing zone fails the next check; an empty list passes the order check
                    // after it.
                    const QList<float> w = winkel.value(schluessel);
                    EXPECT_FALSE(w.isEmpty()) << m.datei << " " << schluessel.toStdString();
                    // Pitches must rise strictly: 15, 30, 45 passes, while 15, 15, 30 is sorted
                    // but fails on the equal neighbours. Two rows of the same pitch would leave no
                    // span to interpolate over.
                    EXPECT_TRUE(std::is_sorted(w.begin(), w.end()) && std::adjacent_find(w.begin(), w.end()) == w.end())
                        << m.datei << " " << schluessel.toStdString();
                }
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}
