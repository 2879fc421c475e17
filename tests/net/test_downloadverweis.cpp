// A download and the mail account's file replace their file as every save does
// (platform::StreamWrite, whose cases of who may open the file and of folders swapped meanwhile
// are in tests/platform): a link another user planted in a shared folder (sticky, the world or
// the team may write it) is not followed, and each says why; so is a file marked read-only.
#include "NetFixture.h"
#include "common/AlsAndererBenutzer.h"
#include "common/HttpTestServer.h"
#include "net/MailKonto.h"
#include "net/Http.h"
#include "platform/StreamWrite.h"
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DownloadVerweis : public nettest::NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        testsupport::ohneProxy();
    }
    testsupport::HttpTestServer server;
};

constexpr uid_t kLaedt = 4712;    // the user who downloads
constexpr uid_t kPflanzt = 4713;  // the user who planted the link

// This thread opens files as the user who downloads until it goes, in these groups.
class AlsLadender : public testsupport::AlsAndererBenutzer {
public:
    explicit AlsLadender(const std::vector<gid_t>& gruppen) : AlsAndererBenutzer(kLaedt, kLaedt, gruppen) {}
};

} // namespace

// The link as the file itself and as a folder in the middle of the path, in a folder the world
// may write and in a team's (sticky both), the download and the mail account's file. The checks
// look at the link as it stands (a listing with QDir::System): one that follows links leaves out
// a link the system will not follow, as with fs.protected_symlinks=1 even for root.
TEST_F(DownloadVerweis, LinkAnotherUserPlantedInASharedFolderIsRefusedWithItsReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur als root kann der Test als zwei Benutzer schreiben.";
    constexpr gid_t kTeam = 4720;   // the team of both users, the folder's group
    const struct {
        const char* fall;
        const char* verweis;
        const char* text;
        const char* ziel;
    } faelle[] = {
        {"die Datei selbst", "tmp/plan.bau", "../privat/plan.bau", "tmp/plan.bau"},
        {"ein Ordner mitten im Pfad", "tmp/proj", "../privat", "tmp/proj/plan.bau"},
    };
    const struct {
        const char* fall;
        mode_t modus;
    } ordner[] = {{"1777", 01777}, {"1770", 01770}, {"1730", 01730}};
    // The writer: its reason, and whether it told the protocol.
    const struct {
        const char* fall;
        std::function<QString(const QString& ziel)> schreibe;
        bool protokolliert;
    } schreiber[] = {
        {"Download",
         [this](const QString& ziel) {
             const net::DateiLadung l = net::ladeInDatei(server.basis() + "/plan.bau", ziel, net::ZugangSystem,
                                                         QStringLiteral("OpenURLSaveFile"));
             return l.geladen ? QString() : l.fehler;
         },
         true},
        {"Mailkonto",
         [](const QString& ziel) {
             QString fehler;
             return net::speichereMailKonto(net::MailKonto(), ziel, &fehler) ? QString() : fehler;
         },
         false},
    };
    ASSERT_EQ(::chmod(".", 0777), 0);
    server.setze("/plan.bau", "neu");
    for (const auto& w : schreiber) {
        for (const auto& o : ordner) {
            for (const auto& f : faelle) {
                SCOPED_TRACE(std::string(w.fall) + ", Ordner " + o.fall + ", " + f.fall);
                QDir(QStringLiteral("tmp")).removeRecursively();
                QDir(QStringLiteral("privat")).removeRecursively();
                core::resetProtokoll();
                QDir().mkpath(QStringLiteral("tmp"));
                ASSERT_EQ(::chown("tmp", 0, kTeam), 0);
                ASSERT_EQ(::chmod("tmp", o.modus), 0);
                ASSERT_TRUE(testsupport::writeBytes("privat/plan.bau", "privat"));
                for (const char* pfad : {"privat", "privat/plan.bau"}) {
                    ASSERT_EQ(::chown(pfad, kLaedt, kLaedt), 0);
                    ASSERT_EQ(::chmod(pfad, 0700), 0);
                }
                ASSERT_EQ(::symlink(f.text, f.verweis), 0);
                ASSERT_EQ(::lchown(f.verweis, kPflanzt, kPflanzt), 0);
                QString fehler;
                {
                    AlsLadender als({kLaedt, kTeam});
                    fehler = w.schreibe(QString::fromLatin1(f.ziel));
                }
                EXPECT_TRUE(fehler.endsWith(platform::fremderVerweisGrund())) << fehler.toStdString();
                EXPECT_EQ(nettest::protTexte().filter(platform::fremderVerweisGrund()).size(), w.protokolliert ? 1 : 0)
                    << nettest::protTexte().join('|').toStdString();
                EXPECT_EQ(testsupport::readBytes("privat/plan.bau"), "privat");
                const QDir::Filters wieEsSteht = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
                EXPECT_EQ(QDir(QStringLiteral("tmp")).entryList(wieEsSteht), QStringList{QFileInfo(QString::fromLatin1(f.verweis)).fileName()});
                EXPECT_EQ(QDir(QStringLiteral("privat")).entryList(wieEsSteht), QStringList{"plan.bau"});
            }
        }
    }
}

// A file marked read-only is told in the words every writer uses for it, not as a refused access.
TEST_F(DownloadVerweis, ReadOnlyFileIsToldAsEveryWriterTellsIt)
{
    ASSERT_TRUE(testsupport::writeBytes("plan.bau", "alt"));
    ASSERT_EQ(::chmod("plan.bau", 0444), 0);
    server.setze("/plan.bau", "neu");
    const net::DateiLadung l =
        net::ladeInDatei(server.basis() + "/plan.bau", QStringLiteral("plan.bau"), net::ZugangSystem, QStringLiteral("OpenURLSaveFile"));
    EXPECT_FALSE(l.geladen);
    EXPECT_EQ(l.fehler, QStringLiteral("die Datei „plan.bau“ ist schreibgeschützt"));
    EXPECT_EQ(nettest::protTexte().filter(QStringLiteral("F:")),
              QStringList{QStringLiteral("F:OpenURLSaveFile die Datei „plan.bau“ ist schreibgeschützt")});
    EXPECT_EQ(testsupport::readBytes("plan.bau"), "alt");
}
