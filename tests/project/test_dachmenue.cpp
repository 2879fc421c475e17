#include "DachWechselFixture.h"
#include "common/AlsAndererBenutzer.h"
#include <QRegularExpression>
#include <QScopeGuard>
#include "platform/DataPath.h"
#include "project/ProjektLoeschen.h"
#include "project/DachBauteile.h"
#include "project/Umnummerierung.h"
#include "platform/Eigenakte.h"
#include "core/LangeArbeit.h"
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <thread>

using namespace project;
using dachtest::DachWechselFixture;
using testsupport::readBytes;
using testsupport::writeBytes;

// Roof 2 "Nord" with three modules is open and listed beside roof 1 "Eins".
class DachMenueTest : public DachWechselFixture {
protected:
    void SetUp() override
    {
        DachWechselFixture::SetUp();
        legeDachAn(1, "Eins", 8000, 4000, 1);
        legeDachAn(2, "Nord", 12000, 6000, 3);
        waehle(1);
        ASSERT_EQ(dach().DachNummer, 2);
        ablauf.clear();
        ui->messages.clear();
    }
    QStringList texte() { return ui->texts(); }
};

TEST_F(DachMenueTest, OpenBackupWithoutCopiesOnlySaysSo)
{
    m_dach_dachoeffnenClick();
    EXPECT_EQ(texte(), (QStringList{"Es ist keine Sicherung vorhanden !"}));
    EXPECT_TRUE(ui->prompts.isEmpty());
    EXPECT_EQ(dach().DachNummer, 2);
    EXPECT_FALSE(ablauf.contains("listen"));
}

TEST_F(DachMenueTest, OpenBackupLoadsOnlyAListedCopy)
{
    // Backup 1 holds one module, backup 2 two, the roof itself three.
    setzeBauteile({modul("A@1", 0)});
    m_dach_dachspeichernSikoClick();
    setzeBauteile({modul("B@1", 0), modul("B@2", 1020)});
    m_dach_dachspeichernSikoClick();
    setzeBauteile({modul("C@1", 0), modul("C@2", 1020), modul("C@3", 2040)});
    m_dach_dachspeichernClick();
    ui->messages.clear();

    struct Fall {
        QStringList eingabe;   // empty: cancelled
        QStringList erwartetIds;
        QString meldung;
    };
    const QStringList aktuell{"C@1", "C@2", "C@3"};
    const std::vector<Fall> faelle = {
        {{}, aktuell, {}},
        {{"0"}, aktuell, {}},
        {{""}, aktuell, {}},
        {{"3"}, aktuell, "Es ist keine Sicherung 3 vorhanden !"},
        {{"-1"}, aktuell, "Es ist keine Sicherung -1 vorhanden !"},
        {{"99999"}, aktuell, "Es ist keine Sicherung 99999 vorhanden !"},
        {{"1"}, {"A@1"}, {}},
        {{" 2 "}, {"B@1", "B@2"}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe.join('|').toStdString());
        ASSERT_TRUE(ladeDach(2));
        ui->messages.clear();
        ui->prompts.clear();
        ui->inputs = f.eingabe;
        m_dach_dachoeffnenClick();
        ASSERT_EQ(ui->prompts.size(), 1);
        EXPECT_EQ(ui->prompts[0], "Sicherung laden\nAuswahl aus: \n1 2 ");
        EXPECT_EQ(ids(), f.erwartetIds);
        EXPECT_EQ(texte(), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        EXPECT_EQ(dach().DachNummer, 2);
        EXPECT_EQ(dach().Dirty, 0);
    }
    // The roof's own components are still on disk until the next save.
    ASSERT_TRUE(ladeDach(2));
    EXPECT_EQ(ids(), aktuell);
}

TEST_F(DachMenueTest, SaveWithBackupNamesTheNumbersOneAfterAnother)
{
    m_dach_dachspeichernSikoClick();
    m_dach_dachspeichernSikoClick();
    EXPECT_EQ(texte(), (QStringList{"Es wurde die Sicherung Nummer  1 erstellt",
                                    "Es wurde die Sicherung Nummer  2 erstellt"}));
    EXPECT_TRUE(QFileInfo::exists("projekte/pro5/dach2/bauteile2.baz"));

    // No roof current: nothing is saved and nothing claimed.
    ui->messages.clear();
    dach().DachNummer = 0;
    m_dach_dachspeichernSikoClick();
    EXPECT_TRUE(texte().isEmpty());
}

TEST_F(DachMenueTest, SaveWritesTheRoofAndClearsItsMark)
{
    dach().Name = "Geändert";
    dach().Dirty = 1;
    m_dach_dachspeichernClick();
    EXPECT_EQ(dach().Dirty, 0);
    EXPECT_EQ(dachNameAusDatei("projekte/pro5/dach2.dac"), "Geändert");
}

TEST_F(DachMenueTest, SaveUnderAFreeNumberMakesASecondRoofAndShowsIt)
{
    ASSERT_TRUE(writeBytes("projekte/pro5/dach2/4.mko", "Typ;1\r\n"));
    dach().Name = "Kopie";
    dach().Dirty = 1;
    ui->inputs = {"3"};
    m_dach_dachspeichernunterClick();
    EXPECT_EQ(ui->prompts, (QStringList{"Geben Sie eine neue Dachnummer ein"}));
    EXPECT_TRUE(texte().isEmpty());
    EXPECT_EQ(dachNameAusDatei("projekte/pro5/dach2.dac"), "Kopie");
    EXPECT_EQ(dachNameAusDatei("projekte/pro5/dach3.dac"), "Kopie");
    EXPECT_EQ(readBytes("projekte/pro5/dach3/4.mko"), "Typ;1\r\n");
    EXPECT_EQ(state().Combo2, (QStringList{" 1 Eins", " 2 Kopie", " 3 Kopie"}));
    EXPECT_EQ(state().Combo2ListIndex, 2);
    EXPECT_EQ(dach().DachNummer, 3);
    EXPECT_EQ(ids(), (QStringList{"R1MODULE@1", "R1MODULE@2", "R1MODULE@3"}));
    EXPECT_TRUE(ablauf.contains("allesneu:0:3"));
}

// Roof 4 "Sued" left split by a renumbering cut off between its renames (its components in
// dach3\, its roof file still dach4.dac): with the program's own record whose renames are refused,
// another user's record, or none. Neither number is written: "Dach speichern unter" onto either is
// refused and told, a new roof's number skips both, and the roof does not open as an empty roof
// that "Dach speichern" then writes; every file of the split roof stays byte for byte.
TEST_F(DachMenueTest, NoRoadWritesANumberThatASplitRoofHolds)
{
    const auto nurGeteilt = [](const QMap<QString, QByteArray>& alle) {
        QMap<QString, QByteArray> teil;
        for (auto it = alle.begin(); it != alle.end(); ++it)
            if (it.key().contains("/dach3") || it.key().contains("/dach4") || it.key().contains("umnummerieren"))
                teil.insert(it.key(), it.value());
        return teil;
    };
    const struct {
        const char* name;
        bool satz;
        uid_t besitzer;
    } faelle[] = {{"own record, renames refused", true, 0}, {"another user's record", true, 4242}, {"no record", false, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QDir("projekte/pro5/dach3").removeRecursively();
        QFile::remove("projekte/pro5/umnummerieren.jrn");
        legeDachAn(4, "Sued", 9000, 5000, 4);
        if (f.satz) {
            platform::Ordnerhalt ordner;
            ASSERT_EQ(platform::halteOrdner(QStringLiteral("projekte/pro5"), ordner), 0);
            QByteArray text = "UMNUMMERIEREN\r\n4;3;" + platform::kennungVon(*ordner, "dach4").alsText() + ";" +
                              platform::kennungVon(*ordner, "dach4.dac").alsText() + ";\r\nENDE\r\n";
            ASSERT_TRUE(platform::legeEigeneAkteAn(*ordner, "umnummerieren.jrn", "umnummerieren", text,
                                                   platform::kennungVon(ordner->fd()).alsText(), nullptr));
            ASSERT_EQ(::chown("projekte/pro5/umnummerieren.jrn", f.besitzer, f.besitzer), 0);
        }
        ASSERT_TRUE(QDir().rename("projekte/pro5/dach4", "projekte/pro5/dach3"));
        // The split roof's parts cannot be renamed.
        platform::setFileStepFault([](platform::FileStep schritt, const QString& pfad) {
            static const QRegularExpression teil(QStringLiteral("/pro5/dach[34](\\.|$)"));
            return schritt == platform::FileStep::Rename && teil.match(pfad).hasMatch() ? EACCES : 0;
        });
        const auto vorher = nurGeteilt(dateien());
        fuelleDachListe();
        EXPECT_EQ(state().Combo2, (QStringList{" 1 Eins", " 2 Nord"}));
        waehleDach(1);
        ASSERT_EQ(dach().DachNummer, 2);

        for (const int neu : {3, 4}) {
            ui->messages.clear();
            ui->inputs = {QString::number(neu)};
            ui->answers = {platform::Yes};
            m_dach_dachspeichernunterClick();
            ASSERT_EQ(texte().size(), 1);
            EXPECT_TRUE(texte()[0].startsWith(QStringLiteral("Das Dach wurde nicht als Dach %1 gespeichert:\n").arg(neu)))
                << texte()[0].toStdString();
            EXPECT_EQ(dach().DachNummer, 2);
        }
        EXPECT_EQ(sucheneueDachnummer(), 5);

        // Opened by its number, the roof says where its parts stand and is not saved empty.
        ui->messages.clear();
        EXPECT_FALSE(ladeDach(4, 0));
        ASSERT_EQ(texte().size(), 1);
        EXPECT_TRUE(texte()[0].startsWith("Das Dach konnte nicht geladen werden:\n")) << texte()[0].toStdString();
        EXPECT_TRUE(texte()[0].contains(f.satz && f.besitzer == 0 ? "das Dach 4 nach Nummer 3 verschiebt"
                                                                   : "dach4.dac ohne Bauteilordner"))
            << texte()[0].toStdString();
        m_dach_dachspeichernClick();
        EXPECT_EQ(nurGeteilt(dateien()), vorher);
        platform::setFileStepFault({});
    }
}

// The mounting files a roof takes along to its new number let nobody read them whom the roof's
// own files did not let: a user outside the owner's group (the kernel judging him) reads the
// new copy only where he could read the old file through its folders. So do the roof's own
// file and components, written from memory: no wider than the roof's files and folder were.
TEST_F(DachMenueTest, SaveUnderLetsNobodyReadAMountingFileWhoCouldNotReadItBefore)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur als root kann der Test als ein anderer Benutzer öffnen.";
    const uid_t fremder = 4761;
    const auto liestFremder = [fremder](const char* pfad) {
        testsupport::AlsAndererBenutzer als(fremder, fremder);
        const int fd = ::open(pfad, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    };
    ASSERT_EQ(::chmod(".", 0755), 0);
    if (!liestFremder("."))
        GTEST_SKIP() << "Der Ordner der Tests ist für einen anderen Benutzer nicht erreichbar.";
    const struct {
        const char* fall;
        mode_t datei, ordner;   // dach2/4.mko and dach2
        const char* ziel;       // the number typed
        bool liest;             // the outsider reads the new 4.mko
        mode_t dach;            // dach2.dac and dach2/bauteile.*
        bool liestDach;         // the outsider reads the new roof file and components
    } faelle[] = {
        {"0600 zu einer freien Nummer", 0600, 0755, "3", false, 0600, false},
        {"0600 über ein Dach mit einer Montagedatei 0644", 0600, 0755, "1", false, 0600, false},
        {"0644 in einem Ordner 0700", 0644, 0700, "3", false, 0644, false},
        {"0644 in einem Ordner 0755", 0644, 0755, "3", true, 0644, true},
    };
    const auto umaskZurueck = qScopeGuard([vorher = ::umask(002)] { ::umask(vorher); });
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        ASSERT_TRUE(ladeDach(2));
        QDir(QStringLiteral("projekte/pro5/dach3")).removeRecursively();
        QFile::remove(QStringLiteral("projekte/pro5/dach3.dac"));
        ASSERT_TRUE(writeBytes("projekte/pro5/dach2/4.mko", "Typ;1\r\n"));
        ASSERT_EQ(::chmod("projekte/pro5/dach2/4.mko", f.datei), 0);
        for (const char* datei : {"projekte/pro5/dach2.dac", "projekte/pro5/dach2/bauteile.baz", "projekte/pro5/dach2/bauteile.bau"})
            if (QFileInfo::exists(QString::fromLatin1(datei))) {
                ASSERT_EQ(::chmod(datei, f.dach), 0);
            }
        ASSERT_EQ(::chmod("projekte/pro5/dach2", f.ordner), 0);
        ASSERT_TRUE(QDir().mkpath("projekte/pro5/dach1"));
        ASSERT_TRUE(writeBytes("projekte/pro5/dach1/4.mko", "alt\r\n"));
        ASSERT_EQ(::chmod("projekte/pro5/dach1/4.mko", 0644), 0);
        ui->inputs = {f.ziel};
        ui->answers = {platform::Yes};
        m_dach_dachspeichernunterClick();
        ::chmod("projekte/pro5/dach2", 0755);
        const QByteArray neu = QByteArray("projekte/pro5/dach") + f.ziel + "/4.mko";
        ASSERT_EQ(readBytes(QString::fromLatin1(neu)), "Typ;1\r\n");
        struct stat st {};
        ::stat(neu.constData(), &st);
        EXPECT_EQ(liestFremder(neu.constData()), f.liest) << "Modus " << std::oct << (st.st_mode & 07777);
        const QByteArray dachNeu = QByteArray("projekte/pro5/dach") + f.ziel;
        for (const QByteArray& datei : {dachNeu + ".dac", dachNeu + "/bauteile.baz"}) {
            ::stat(datei.constData(), &st);
            EXPECT_EQ(liestFremder(datei.constData()), f.liestDach) << datei.constData() << " Modus " << std::oct << (st.st_mode & 07777);
        }
        ::chmod("projekte/pro5/dach2.dac", 0644);
    }
}

TEST_F(DachMenueTest, SaveUnderOffersTheLowestFreeNumber)
{
    // An input box that remembers its default text.
    struct Box : platform::ScriptedUi {
        QString vorgabe;
        QString inputBox(const QString& p, const QString& t, const QString& d, bool* c) override
        {
            vorgabe = d;
            return ScriptedUi::inputBox(p, t, d, c);
        }
    } box;
    platform::setUi(&box);
    m_dach_dachspeichernunterClick();
    platform::setUi(&ui.get());
    EXPECT_EQ(box.vorgabe, " 3");
}

TEST_F(DachMenueTest, SaveUnderCancelledOrRefusedLeavesTheRoofSavedUnderItsNumber)
{
    struct Fall {
        QStringList eingabe;
        QString meldung;
    };
    for (const Fall& f : {Fall{{}, {}}, Fall{{"  "}, {}}, Fall{{"2"}, {}},
                          Fall{{"abc"}, "Die Dachnummer muß eine ganze Zahl größer Null sein !"},
                          Fall{{"0"}, "Die Dachnummer muß eine ganze Zahl größer Null sein !"},
                          Fall{{"-4"}, "Die Dachnummer muß eine ganze Zahl größer Null sein !"},
                          Fall{{"99999999999"}, "Die Dachnummer muß eine ganze Zahl größer Null sein !"}}) {
        SCOPED_TRACE(f.eingabe.join('|').toStdString());
        dach().Name = "Neu " + f.eingabe.join('|');
        dach().Dirty = 1;
        ui->messages.clear();
        ui->inputs = f.eingabe;
        m_dach_dachspeichernunterClick();
        EXPECT_EQ(dach().DachNummer, 2);
        EXPECT_EQ(dach().Dirty, 0);
        EXPECT_EQ(dachNameAusDatei("projekte/pro5/dach2.dac"), dach().Name);
        EXPECT_EQ(texte(), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        EXPECT_EQ(platform::matchingFiles("projekte/pro5/*.dac").size(), 2);
    }
}

// The typed number belongs to another roof: overwrite it only on the user's word.
TEST_F(DachMenueTest, SaveUnderAnExistingNumberAsksFirst)
{
    ASSERT_TRUE(writeBytes("projekte/pro5/dach1/7.mko", "fremd\r\n"));
    const auto vorher = dateien();
    ui->inputs = {"1"};
    m_dach_dachspeichernunterClick();   // no answer queued: the default is "Nein"
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, "Das Dach 1 gibt es schon. Soll es überschrieben werden?");
    EXPECT_EQ(ui->messages[0].buttons, platform::MsgButtons::YesNo);
    auto nachher = dateien();
    // Only the save of the roof under its own number has happened.
    for (auto it = vorher.begin(); it != vorher.end(); ++it)
        if (it.key().contains("dach1")) {
            EXPECT_EQ(nachher.value(it.key()), it.value()) << it.key().toStdString();
        }
    EXPECT_EQ(dach().DachNummer, 2);

    ui->messages.clear();
    ui->inputs = {"1"};
    ui->answers = {platform::Yes};
    m_dach_dachspeichernunterClick();
    EXPECT_EQ(dach().DachNummer, 1);
    EXPECT_EQ(dach().Name, "Nord");
    EXPECT_EQ(ids(), (QStringList{"R1MODULE@1", "R1MODULE@2", "R1MODULE@3"}));
    // The overwritten roof's mounting file went with it.
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach1/7.mko"));
    EXPECT_EQ(state().Combo2, (QStringList{" 1 Nord", " 2 Nord"}));
}

// An existing roof goes only in the step that puts the new one in its place: a save that fails
// or is stopped leaves every file of it as it was, and the roof on the desk under its number.
TEST_F(DachMenueTest, SaveUnderAnExistingNumberThatFailsKeepsBothRoofs)
{
    ASSERT_TRUE(writeBytes("projekte/pro5/dach1/7.mko", "fremd\r\n"));
    ASSERT_TRUE(writeBytes("projekte/pro5/dach1/stat1.txt", "Statik\r\n"));
    ASSERT_TRUE(writeBytes("projekte/pro5/dach1.jpg", "bild1"));
    ASSERT_TRUE(writeBytes("projekte/pro5/dach2/4.mko", "Typ;1\r\n"));
    const auto vonDach = [](const QMap<QString, QByteArray>& alle, const QString& nr) {
        QMap<QString, QByteArray> d;
        for (auto it = alle.begin(); it != alle.end(); ++it)
            if (it.key().contains("dach" + nr))
                d.insert(it.key(), it.value());
        return d;
    };
    struct Fall {
        const char* name;
        QString ziel;                 // the number typed
        platform::FileStep schritt;   // the step of that roof's files that fails
        int fehler;                   // its errno; 0: STOP is pressed there
        QString grund;
        QString wo;                   // the message's last line
        QString datei = {};           // the file whose step fails; empty: any of that roof
    };
    const QString beide = "\nDas Dach 1 ist unverändert. Das geöffnete Dach bleibt Dach 2 und ist dort gespeichert.";
    const QString stopGrund = "Das Speichern wurde mit STOP abgebrochen; die Dateien des Daches sind unverändert.";
    for (const Fall& f : {Fall{"refused", "1", platform::FileStep::Rename, EACCES, "Zugriff verweigert", beide},
                          Fall{"full disk", "1", platform::FileStep::Write, ENOSPC, "Kein Speicherplatz auf dem Gerät", beide},
                          // The old roof's picture goes with the step: its removal refused is told as one.
                          Fall{"removal refused", "1", platform::FileStep::Rename, EACCES,
                               "dach1.jpg konnte nicht entfernt werden (Zugriff verweigert)", beide, "/dach1.jpg"},
                          Fall{"STOP", "1", platform::FileStep::Write, 0, stopGrund, beide},
                          Fall{"free number, full disk", "3", platform::FileStep::Write, ENOSPC,
                               "Kein Speicherplatz auf dem Gerät", "\nDas geöffnete Dach bleibt Dach 2 und ist dort gespeichert."}}) {
        SCOPED_TRACE(f.name);
        const auto vorher = vonDach(dateien(), f.ziel);
        // STOP is pressed at the step and in effect before the step goes on (the run reads it at
        // its next pause, which the clock makes due).
        std::atomic<bool> stop = false;
        platform::setFileStepFault([&](platform::FileStep schritt, const QString& pfad) {
            if (schritt != f.schritt || !pfad.contains(f.datei.isEmpty() ? "/dach" + f.ziel : f.datei))
                return 0;
            if (f.fehler == 0 && !stop.exchange(true)) {
                clock.advance(core::LangeArbeit::kTaktMs);
                while (core::arbeitsTakt())
                    std::this_thread::yield();
            }
            return f.fehler;
        });
        core::langeArbeitDienste().stopGedrueckt = [&stop] { return stop.load(); };
        dach().Name = "Ersatz";
        dach().Dirty = 1;
        ui->messages.clear();
        ui->inputs = {f.ziel};
        ui->answers = {platform::Yes};
        m_dach_dachspeichernunterClick();
        platform::setFileStepFault({});
        core::resetLangeArbeitDienste();
        EXPECT_EQ(vonDach(dateien(), f.ziel), vorher);
        EXPECT_EQ(dach().DachNummer, 2);
        EXPECT_EQ(dach().Name, "Ersatz");
        EXPECT_EQ(ids(), (QStringList{"R1MODULE@1", "R1MODULE@2", "R1MODULE@3"}));
        EXPECT_EQ(dachNameAusDatei("projekte/pro5/dach2.dac"), "Ersatz");
        EXPECT_EQ(state().Combo2, (QStringList{" 1 Eins", " 2 Ersatz"}));
        EXPECT_EQ(state().Combo2ListIndex, 1);
        // The question about the existing roof, then the failure with where the roofs stand.
        ASSERT_EQ(ui->messages.size(), f.ziel == "1" ? 2 : 1);
        const QString gesagt = ui->messages.last().text;
        EXPECT_TRUE(gesagt.startsWith("Das Dach konnte nicht gespeichert werden:\n")) << gesagt.toStdString();
        EXPECT_TRUE(gesagt.contains(f.grund)) << gesagt.toStdString();
        EXPECT_TRUE(gesagt.endsWith(f.wo)) << gesagt.toStdString();
    }
}

// A full disk at the step that puts the roof under the typed number: the roof on the desk was
// saved under its own number first, so neither a switch nor closing asks about changes that
// would be lost, while the disk stays full. A changed roof whose save in place of another fails
// stays marked changed, and closing asks.
TEST_F(DachMenueTest, AFailedSaveUnderAsksNothingAboutChangesThatAreSaved)
{
    struct Fall {
        const char* name;
        QString ziel;        // the number typed
        bool geaendert;      // saved in place of roof ziel while changed (not through the menu)
    };
    for (const Fall& f : {Fall{"existing number", "1", false}, Fall{"free number", "3", false},
                          Fall{"changed roof", "1", true}}) {
        SCOPED_TRACE(f.name);
        waehle(1);
        ASSERT_EQ(dach().DachNummer, 2);
        dach().Name = "Ersatz";
        dach().Dirty = 1;
        // The disk is full from the first write of the roof under the typed number on.
        bool voll = false;
        platform::setFileStepFault([&](platform::FileStep schritt, const QString& pfad) {
            voll = voll || (schritt == platform::FileStep::Write && pfad.contains("/dach" + f.ziel));
            return voll && schritt == platform::FileStep::Write ? ENOSPC : 0;
        });
        ui->messages.clear();
        if (f.geaendert) {
            EXPECT_FALSE(savedachAnStelle(f.ziel.toInt(), {}));
        } else {
            ui->inputs = {f.ziel};
            ui->answers = {platform::Yes};
            m_dach_dachspeichernunterClick();
        }
        ASSERT_TRUE(voll);
        EXPECT_EQ(dach().DachNummer, 2);
        EXPECT_EQ(dach().Dirty != 0, f.geaendert);

        ui->messages.clear();
        ui->answers = {platform::Ok, platform::No};
        EXPECT_EQ(m_dach_dateibeendenClick(), !f.geaendert);
        EXPECT_EQ(texte().contains("Dach konnte nicht gespeichert werden. Trotzdem beenden?"), f.geaendert);
        if (!f.geaendert) {
            EXPECT_TRUE(texte().isEmpty()) << texte().join('|').toStdString();
            waehle(0);
            EXPECT_TRUE(texte().isEmpty()) << texte().join('|').toStdString();
            EXPECT_EQ(dach().DachNummer, 1);
        }
        platform::setFileStepFault({});
    }
}

TEST_F(DachMenueTest, ExitSavesAndQuitsOrAsksWhenTheSaveFails)
{
    dach().Name = "Zuletzt";
    dach().Dirty = 1;
    EXPECT_TRUE(m_dach_dateibeendenClick());
    EXPECT_EQ(dachNameAusDatei("projekte/pro5/dach2.dac"), "Zuletzt");
    EXPECT_TRUE(texte().isEmpty());

    // A full disk: a changed roof asks, an unchanged one is on the disk already and quits
    // without a word (its save could only fail).
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Datenträger voll"); });
    struct Fall {
        int16_t dirty;
        QList<int> antworten;
        bool beenden;
    };
    for (const Fall& f : {Fall{1, {platform::Ok}, false}, Fall{1, {platform::Ok, platform::No}, false},
                          Fall{1, {platform::Ok, platform::Yes}, true}, Fall{0, {}, true}}) {
        SCOPED_TRACE(f.antworten.size());
        dach().Dirty = f.dirty;
        const auto vorher = dateien();
        ui->messages.clear();
        ui->answers = f.antworten;
        EXPECT_EQ(m_dach_dateibeendenClick(), f.beenden);
        if (f.dirty) {
            ASSERT_EQ(ui->messages.size(), 2);
            EXPECT_EQ(ui->messages[1].text, "Dach konnte nicht gespeichert werden. Trotzdem beenden?");
        } else {
            EXPECT_TRUE(ui->messages.isEmpty());
        }
        EXPECT_EQ(dach().Dirty, f.dirty);
        EXPECT_EQ(dateien(), vorher);
    }
}

TEST_F(DachMenueTest, DeleteAsksThenLoadsTheFirstRoofLeft)
{
    const auto vorher = dateien();
    ui->answers = {platform::No};
    m_dach_loeschenClick();
    EXPECT_EQ(texte(), (QStringList{"Wollen Sie wirklich das komplette Dach löschen?"}));
    EXPECT_EQ(dateien(), vorher);
    EXPECT_EQ(dach().DachNummer, 2);

    ASSERT_TRUE(writeBytes("projekte/pro5/dach2.jpg", "bild"));
    dach().Dirty = 1;   // unsaved changes go with the roof
    ui->answers = {platform::Yes};
    m_dach_loeschenClick();
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach2.dac"));
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach2.jpg"));
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach2"));
    EXPECT_EQ(state().Combo2, (QStringList{" 1 Eins"}));
    EXPECT_EQ(dach().DachNummer, 1);
    EXPECT_EQ(ids(), (QStringList{"R1MODULE@1"}));

    // The last roof: the list is empty, no roof is current and the desk is hidden.
    ablauf.clear();
    ui->answers = {platform::Yes};
    m_dach_loeschenClick();
    EXPECT_TRUE(state().Combo2.isEmpty());
    EXPECT_EQ(dach().DachNummer, 0);
    EXPECT_EQ(cs().AnzahlBauteile, 0);
    EXPECT_EQ(ablauf, (QStringList{"versteckeDesk"}));
    EXPECT_TRUE(platform::matchingFiles("projekte/pro5/*.dac").isEmpty());
    // Nothing can save the deleted roof again.
    m_dach_dachspeichernClick();
    EXPECT_TRUE(platform::matchingFiles("projekte/pro5/*.dac").isEmpty());
}

TEST_F(DachMenueTest, DeleteThatFailsSaysSo)
{
    dachMenueDienste().loeschDach = [](int32_t) { return QStringLiteral("dach2.dac: Zugriff verweigert"); };
    ui->answers = {platform::Yes};
    m_dach_loeschenClick();
    EXPECT_EQ(texte(), (QStringList{"Wollen Sie wirklich das komplette Dach löschen?",
                                    "Das Dach konnte nicht vollständig gelöscht werden !\r\ndach2.dac: Zugriff verweigert"}));
    // The roof is still listed and loaded afresh from what is on disk.
    EXPECT_EQ(state().Combo2.size(), 2);
}

// The default deletion keeps what is not an ordinary file, and with it the folder.
TEST_F(DachMenueTest, DeletingKeepsSubfoldersAndStopsThere)
{
    QDir().mkpath("projekte/pro5/dach1/unter");
    EXPECT_NE(loeschDach(1), QString());
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach1/bauteile.baz"));
    EXPECT_TRUE(QFileInfo::exists("projekte/pro5/dach1/unter"));
    EXPECT_TRUE(QFileInfo::exists("projekte/pro5/dach1.dac"));
    // A roof without its folder still loses its roof file.
    ASSERT_TRUE(writeBytes("projekte/pro5/dach8.dac", "Name;\"x\"\r\n"));
    EXPECT_EQ(loeschDach(8), QString());
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach8.dac"));
}

TEST_F(DachMenueTest, CommandsThatForwardToOtherSubsystems)
{
    DachMenueDienste& d = dachMenueDienste();
    QStringList aufrufe;
    int32_t akt = 2;
    d.aktBauteilNr = [&] { return akt; };
    d.adjustSelection = [&](int32_t nr, int32_t v, int32_t x, int32_t y, int eng, int noSize, int nurGroesse) {
        aufrufe << QStringLiteral("adjust:%1:%2%3%4:%5%6%7").arg(nr).arg(v).arg(x).arg(y).arg(eng).arg(noSize).arg(nurGroesse);
    };
    d.adjustLuft = [&](int32_t nr) { aufrufe << QStringLiteral("luft:%1").arg(nr); };
    d.setzeBauteileJustiert = [&] { aufrufe << "justiert"; };
    d.zeigListe = [&](int art) { aufrufe << QStringLiteral("liste:%1").arg(art); };
    d.montageTeileLoeschen = [&](int32_t g) { aufrufe << QStringLiteral("montage:%1").arg(g); };
    d.dachexportieren = [&] { aufrufe << "export"; };
    d.zeigEMail = [&](int m) { aufrufe << QStringLiteral("email:%1").arg(m); };
    d.LeereDaecherLoeschen = [&] { aufrufe << "leere"; };

    for (int i = 0; i <= 5; ++i)
        m_dach_justierenClick(i);
    EXPECT_EQ(aufrufe, (QStringList{"adjust:2:000:000", "adjust:2:000:100", "adjust:2:000:010", "adjust:2:000:001",
                                    "luft:2", "justiert"}));
    EXPECT_EQ(texte(), QStringList{dachmenue::Justiert});

    aufrufe.clear();
    for (int i = 0; i <= 5; ++i)
        m_dach_StuecklisteClick(i);
    EXPECT_EQ(aufrufe, (QStringList{"liste:0", "liste:1", "liste:2", "liste:3", "liste:4"}));

    aufrufe.clear();
    ui->messages.clear();
    m_dach_montageteiledergruppeloeschenClick();
    EXPECT_EQ(texte(), (QStringList{"Dieses Bauteil gehört noch keiner Montagegruppe an !"}));
    cs().Bauteile[2].MontageNummer = 4;
    m_dach_montageteiledergruppeloeschenClick();
    akt = 0;
    m_dach_montageteiledergruppeloeschenClick();
    EXPECT_EQ(aufrufe, (QStringList{"montage:4"}));

    aufrufe.clear();
    ablauf.clear();
    m_dach_dachperemailsendenClick();
    m_dach_leereloeschenClick();
    EXPECT_EQ(aufrufe, (QStringList{"export", "email:1", "leere"}));
    EXPECT_EQ(ablauf, (QStringList{"fokus"}));

    ui->messages.clear();
    m_dach_projektoeffnenClick();
    EXPECT_EQ(texte(), (QStringList{"Bitte ein Projekt aus der Combobox Projekte anklicken !"}));
}
