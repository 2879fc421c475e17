/*
 * Exercises the lock that keeps one project from being opened by two instances. A lock taken here
 * is known by a nonzero number, 0 meaning none, and leaves a file beside the project that names
 * its holder. SperrKind plays the other process, which can end cleanly or die while holding. The
 * tests compare three views of the same lock: the number, the state reported by pruefeSperre and
 * the file on disk. The last test interleaves two takes step by step through a hook in the file
 * layer.
 */
#include "ProjektTestSupport.h"
#include "common/AlsAndererBenutzer.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"
#include "project/ProjektDatei.h"
#include "project/ProjektListe.h"
#include "project/ProjektSperre.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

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
    // Project 1 is opened first so that the refused load of project 5 further down has an open
    // project and a held lock to leave untouched.
    ladeProjektHeader(1, 1, q, text);
    const int32_t eigene = state().ProjektSperreNr;
    ASSERT_NE(eigene, 0);

    SperrKind kind(projektDatei(5));
    ASSERT_TRUE(kind.haelt()) << kind.antwort().toStdString();

    SperrHalter h;
    EXPECT_EQ(pruefeSperre(projektDatei(5), &h), SperrZustand::Fremd);
    EXPECT_EQ(h.prozess, kind.pid());
    // User and computer match this process because the holder runs under the same account on the
    // same machine; only the process number tells the two apart.
    EXPECT_EQ(h.benutzer, platform::userName());
    EXPECT_EQ(h.rechner, platform::computerName());
    EXPECT_FALSE(h.seit.isEmpty());

    QString fehler;
    EXPECT_EQ(sperreProjektDatei(projektDatei(5), &fehler), 0);
    EXPECT_EQ(fehler, "Zugriff verweigert");

    // A refused load reports q = 1 and wraps the reason in the text. The lock on project 1 must
    // survive, so it may not be given up before the new one is won.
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
    // The locked project stands ahead of 0001 despite its higher number, and its name gives way to
    // the mark.
    EXPECT_EQ(state().Combo1, (QStringList{"0005  Projekt gesperrt", "0001 Eins"}));

    // A clean end removes the lock file as well as the lock, unlike stirb() in the next test.
    kind.beende();
    EXPECT_EQ(pruefeSperre(projektDatei(5)), SperrZustand::Frei);
    EXPECT_FALSE(QFileInfo::exists(sperrDatei(5)));
    // This load succeeds, and only now does project 1 lose its lock.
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
    // The state follows a living holder, not the presence of the file, so a leftover file counts
    // as free.
    EXPECT_EQ(pruefeSperre(projektDatei(5), &h), SperrZustand::Frei);

    int q = 0;
    QString text;
    ladeProjektHeader(5, 1, q, text);
    EXPECT_EQ(q, 0);
    ASSERT_NE(state().ProjektSperreNr, 0);
    EXPECT_TRUE(readBytes(sperrDatei(5)).contains("Prozess; " + QByteArray::number(QCoreApplication::applicationPid())));
    // The trailing "\r" ends the number. Without it a dead process 123 would seem to be found in
    // "Prozess; 1234" if this process were 1234.
    EXPECT_FALSE(readBytes(sperrDatei(5)).contains("Prozess; " + QByteArray::number(totePid) + "\r"));

    // ... and a second instance now sees this one as the holder.
    SperrKind zweites(projektDatei(5));
    EXPECT_TRUE(zweites.antwort().startsWith("FEHLER Zugriff verweigert")) << zweites.antwort().toStdString();
}

TEST_F(ProjektSperreTest, StaleLockFileWithoutProcessDoesNotBlock)
{
    legeProjektAn(5, "Fünf");
    // The file names another computer and user, yet nobody holds it; what it says must not block
    // the take, which then replaces the contents.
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
    // The lock is not reentrant: a second take in the same process fails with the same reason a
    // foreign holder would cause.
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
    // Three spellings meet here: Pro5 on disk, PRO5 in the holder's request and pro5 in the query.
    // All must lead to one lock file, or two instances could each hold their own.
    QDir().rename(dir.file("projekte/pro5"), dir.file("projekte/Pro5"));
    SperrKind kind(dir.file("projekte/PRO5/projekt.pro"));
    ASSERT_TRUE(kind.haelt()) << kind.antwort().toStdString();
    EXPECT_EQ(pruefeSperre("projekte\\pro5\\projekt.pro"), SperrZustand::Fremd);
    EXPECT_TRUE(QFileInfo::exists(dir.file("projekte/Pro5/projekt.lck")));
}

// Two instances race for one project: the second takes the lock at every step of the first (the
// seam runs its whole take once, before the step the first is about to take). Whatever stood at
// the lock's name, held by nobody, exactly one of them holds the lock afterwards, and the file
// it holds is the one at the name: never two that both may save.
TEST_F(ProjektSperreTest, TwoInstancesRacingForALockNeverBothHoldIt)
{
    legeProjektAn(5, "Fünf");
    ASSERT_TRUE(writeBytes(dir.file("privat.txt"), "privat"));
    const QByteArray lck = QFile::encodeName(sperrDatei(5));
    const QByteArray privat = QFile::encodeName(dir.file("privat.txt"));
    // Some rows race as a planner who may only read a colleague's file (and remove it, the folder
    // being open to all): his judge cannot hold it the way a holder does.
    constexpr uid_t kPlaner = 4751;
    // Each row's lege puts something at the lock's name before a take. These are void functions
    // because the ASSERT macros return from the function they stand in.
    const struct {
        const char* fall;
        std::function<void()> lege;
        bool alsPlaner = false;
    } faelle[] = {
        {"nichts", [] {}},
        {"nur lesbare alte Sperre eines Kollegen, als Planer",
         [&] {
             ASSERT_TRUE(writeBytes(sperrDatei(5), "Benutzer;\"kollege\"\r\nProzess; 999999\r\n"));
             ASSERT_EQ(::chown(lck.constData(), 4242, 4242), 0);
             ASSERT_EQ(::chmod(lck.constData(), 0644), 0);
         },
         true},
        {"Verweis eines Kollegen, als Planer",
         [&] {
             ASSERT_EQ(::symlink(privat.constData(), lck.constData()), 0);
             ASSERT_EQ(::lchown(lck.constData(), 4242, 4242), 0);
         },
         true},
        {"eigene alte Sperre", [&] { ASSERT_TRUE(writeBytes(sperrDatei(5), "Prozess; 999999\r\n")); }},
        {"alte Sperre eines Kollegen",
         [&] {
             ASSERT_TRUE(writeBytes(sperrDatei(5), "Benutzer;\"kollege\"\r\nProzess; 999999\r\n"));
             ASSERT_EQ(::chown(lck.constData(), 4242, 4242), 0);
         }},
        {"Verweis", [&] { ASSERT_EQ(::symlink(privat.constData(), lck.constData()), 0); }},
        {"harter Verweis", [&] { ASSERT_EQ(::link(privat.constData(), lck.constData()), 0); }},
    };
    // Removing or creating a file needs write permission on its folder, so the planner, who does
    // not own these, gets it through 0777.
    for (const char* ordner : {".", "projekte", "projekte/pro5"})
        ASSERT_EQ(::chmod(QFile::encodeName(dir.file(QString::fromLatin1(ordner))).constData(), 0777), 0);
    for (const auto& f : faelle) {
        if (f.alsPlaner && ::geteuid() != 0)
            continue;   // only root may act as another user
        // Empty while lege runs, since its chown calls need root; filled only around the take
        // itself.
        std::optional<testsupport::AlsAndererBenutzer> als;
        // The steps the first asks for, alone.
        int schritte = 0;
        ::unlink(lck.constData());
        f.lege();
        // Counts the steps and returns 0 so that each one goes ahead. The count sets how many
        // interleavings the loop below tries.
        platform::setFileStepFault([&](platform::FileStep, const QString&) { return ++schritte, 0; });
        if (f.alsPlaner)
            als.emplace(kPlaner, kPlaner);
        const int32_t allein = sperreProjektDatei(projektDatei(5));
        als.reset();
        platform::setFileStepFault({});
        ASSERT_NE(allein, 0);
        gebeSperreFrei(allein);
        for (int k = 0; k < schritte; ++k) {
            SCOPED_TRACE(std::string(f.fall) + ", der zweite vor Schritt " + std::to_string(k));
            ::unlink(lck.constData());
            f.lege();
            int schritt = 0;
            bool gelaufen = false;
            int32_t zweiter = 0;
            platform::setFileStepFault([&](platform::FileStep, const QString&) {
                // The flag is set before the nested take because that take runs through this same
                // hook; otherwise it would start itself again. With k = 2 the first take's steps
                // see 0, 1 and 2, and the second take runs before the third step.
                if (!gelaufen && schritt++ == k) {
                    gelaufen = true;
                    zweiter = sperreProjektDatei(projektDatei(5));
                }
                return 0;
            });
            QString fehler;
            if (f.alsPlaner)
                als.emplace(kPlaner, kPlaner);
            const int32_t erster = sperreProjektDatei(projektDatei(5), &fehler);
            // Back to the original user before the checks and the cleanup, also for the next
            // round's lege.
            als.reset();
            platform::setFileStepFault({});
            // Guards against an empty pass: if the first take never reached step k, no race took
            // place.
            EXPECT_TRUE(gelaufen);
            // The sum is 2 if both hold the lock and 0 if neither does; both are failures.
            EXPECT_EQ((erster != 0) + (zweiter != 0), 1) << "erster " << erster << ", zweiter " << zweiter << ": "
                                                         << fehler.toStdString();
            const int32_t halter = erster != 0 ? erster : zweiter;
            EXPECT_EQ(eigeneSperre(projektDatei(5)), halter);
            // One of the two numbers is 0 here, so releasing both covers either winner.
            gebeSperreFrei(erster);
            gebeSperreFrei(zweiter);
            // In the link rows, writing through the lock's name would have overwritten this file.
            EXPECT_EQ(readBytes(dir.file("privat.txt")), "privat");
        }
    }
}
