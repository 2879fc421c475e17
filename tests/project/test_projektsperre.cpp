#include "ProjektTestSupport.h"
#include "platform/SystemInfo.h"
#include "project/ProjektDatei.h"
#include "project/ProjektListe.h"
#include "project/ProjektSperre.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace project;
using projekttest::ProjektFixture;
using projekttest::SperrKind;
using testsupport::readBytes;
using testsupport::writeBytes;

class ProjektSperreTest : public ProjektFixture {};

TEST_F(ProjektSperreTest, SecondProcessSeesTheProjectLockedUntilReleased)
{
    legeProjektAn(1, "Eins");
    legeProjektAn(5, "Fünf");
    int q = 0;
    QString text;
    ladeProjektHeader(1, 1, q, text);
    const int32_t eigene = state().ProjektSperreNr;
    ASSERT_NE(eigene, 0);

    SperrKind kind(projektDatei(5));
    ASSERT_TRUE(kind.haelt()) << kind.antwort().toStdString();

    SperrHalter h;
    EXPECT_EQ(pruefeSperre(projektDatei(5), &h), SperrZustand::Fremd);
    EXPECT_EQ(h.prozess, kind.pid());
    EXPECT_EQ(h.benutzer, platform::userName());
    EXPECT_EQ(h.rechner, platform::computerName());
    EXPECT_FALSE(h.seit.isEmpty());

    QString fehler;
    EXPECT_EQ(sperreProjektDatei(projektDatei(5), &fehler), 0);
    EXPECT_EQ(fehler, "Zugriff verweigert");

    ladeProjektHeader(5, 1, q, text);
    EXPECT_EQ(q, 1);
    EXPECT_TRUE(text.startsWith("F:Zugriff verweigert")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(" Vermtl.Datei gesperrt")) << text.toStdString();
    EXPECT_EQ(state().projekt.Projektnummer, 1);
    EXPECT_EQ(state().ProjektSperreNr, eigene);
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Eigen);

    int gesperrt = 0;
    QString name;
    ladeProjektHeaderNeu(5, gesperrt, name);
    EXPECT_EQ(gesperrt, 1);

    fuelleProjektListe(1);
    EXPECT_EQ(state().Combo1, (QStringList{"0005  Projekt gesperrt", "0001 Eins"}));

    kind.beende();
    EXPECT_EQ(pruefeSperre(projektDatei(5)), SperrZustand::Frei);
    EXPECT_FALSE(QFileInfo::exists(sperrDatei(5)));
    ladeProjektHeader(5, 1, q, text);
    EXPECT_EQ(q, 0);
    EXPECT_EQ(state().projekt.Name, "Fünf");
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Frei);
}

TEST_F(ProjektSperreTest, LockOfADeadProcessIsTakenOver)
{
    legeProjektAn(5, "Fünf");
    SperrKind kind(projektDatei(5));
    ASSERT_TRUE(kind.haelt()) << kind.antwort().toStdString();
    const qint64 totePid = kind.pid();
    kind.stirb();
    // The lock file is left behind, naming the dead holder.
    ASSERT_TRUE(QFileInfo::exists(sperrDatei(5)));
    SperrHalter h;
    EXPECT_EQ(pruefeSperre(projektDatei(5), &h), SperrZustand::Frei);

    int q = 0;
    QString text;
    ladeProjektHeader(5, 1, q, text);
    EXPECT_EQ(q, 0);
    ASSERT_NE(state().ProjektSperreNr, 0);
    EXPECT_TRUE(readBytes(sperrDatei(5)).contains("Prozess; " + QByteArray::number(QCoreApplication::applicationPid())));
    EXPECT_FALSE(readBytes(sperrDatei(5)).contains("Prozess; " + QByteArray::number(totePid) + "\r"));

    // ... and a second instance now sees this one as the holder.
    SperrKind zweites(projektDatei(5));
    EXPECT_TRUE(zweites.antwort().startsWith("FEHLER Zugriff verweigert")) << zweites.antwort().toStdString();
}

TEST_F(ProjektSperreTest, StaleLockFileWithoutProcessDoesNotBlock)
{
    legeProjektAn(5, "Fünf");
    ASSERT_TRUE(writeBytes(sperrDatei(5), "Benutzer;\"jemand\"\r\nRechner;\"anderswo\"\r\nProzess; 999999\r\n"));
    EXPECT_EQ(pruefeSperre(projektDatei(5)), SperrZustand::Frei);
    QString fehler;
    const int32_t nr = sperreProjektDatei(projektDatei(5), &fehler);
    ASSERT_NE(nr, 0) << fehler.toStdString();
    EXPECT_FALSE(readBytes(sperrDatei(5)).contains("anderswo"));
    gebeSperreFrei(nr);
    EXPECT_FALSE(QFileInfo::exists(sperrDatei(5)));
}

TEST_F(ProjektSperreTest, OwnLockCannotBeTakenTwice)
{
    legeProjektAn(5, "Fünf");
    const int32_t nr = sperreProjektDatei(projektDatei(5));
    ASSERT_NE(nr, 0);
    EXPECT_EQ(pruefeSperre(projektDatei(5)), SperrZustand::Eigen);
    EXPECT_EQ(eigeneSperre(projektDatei(5)), nr);
    QString fehler;
    EXPECT_EQ(sperreProjektDatei(projektDatei(5), &fehler), 0);
    EXPECT_EQ(fehler, "Zugriff verweigert");
    // Another process cannot take it either.
    SperrKind kind(projektDatei(5));
    EXPECT_FALSE(kind.haelt());
    gebeSperreFrei(nr);
    gebeSperreFrei(nr);   // a second release is ignored
    EXPECT_EQ(pruefeSperre(projektDatei(5)), SperrZustand::Frei);
    EXPECT_EQ(eigeneSperre(projektDatei(5)), 0);
}

TEST_F(ProjektSperreTest, LockFileIsFoundWhateverTheFolderCase)
{
    legeProjektAn(5, "Fünf");
    QDir().rename(dir.file("projekte/pro5"), dir.file("projekte/Pro5"));
    SperrKind kind(dir.file("projekte/PRO5/projekt.pro"));
    ASSERT_TRUE(kind.haelt()) << kind.antwort().toStdString();
    EXPECT_EQ(pruefeSperre("projekte\\pro5\\projekt.pro"), SperrZustand::Fremd);
    EXPECT_TRUE(QFileInfo::exists(dir.file("projekte/Pro5/projekt.lck")));
}
