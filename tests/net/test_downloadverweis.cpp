// A download replaces its file as every save does (platform::StreamWrite, whose cases of who may
// open the file and of folders swapped meanwhile are in tests/platform): a link another user
// planted in a folder everybody may write is not followed, and the download says why; so is a
// file marked read-only.
#include "NetFixture.h"
#include "common/HttpTestServer.h"
#include "net/Http.h"
#include "platform/StreamWrite.h"
#include <QDir>
#include <QFileInfo>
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

// This thread opens files as the user who downloads until it goes.
class AlsLadender {
public:
    AlsLadender()
    {
        ::setfsgid(kLaedt);
        ::setfsuid(kLaedt);
    }
    ~AlsLadender()
    {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    AlsLadender(const AlsLadender&) = delete;
    AlsLadender& operator=(const AlsLadender&) = delete;
};

} // namespace

// The link as the file itself and as a folder in the middle of the path. The checks look at the
// link as it stands (a listing with QDir::System): one that follows links leaves out a link the
// system will not follow, as with fs.protected_symlinks=1 even for root.
TEST_F(DownloadVerweis, LinkAnotherUserPlantedInASharedFolderIsRefusedWithItsReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur als root kann der Test als zwei Benutzer schreiben.";
    const struct {
        const char* fall;
        const char* verweis;
        const char* text;
        const char* ziel;
    } faelle[] = {
        {"die Datei selbst", "tmp/plan.bau", "../privat/plan.bau", "tmp/plan.bau"},
        {"ein Ordner mitten im Pfad", "tmp/proj", "../privat", "tmp/proj/plan.bau"},
    };
    ASSERT_EQ(::chmod(".", 0777), 0);
    server.setze("/plan.bau", "neu");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        QDir(QStringLiteral("tmp")).removeRecursively();
        QDir(QStringLiteral("privat")).removeRecursively();
        core::resetProtokoll();
        QDir().mkpath(QStringLiteral("tmp"));
        ASSERT_EQ(::chmod("tmp", 01777), 0);
        ASSERT_TRUE(testsupport::writeBytes("privat/plan.bau", "privat"));
        for (const char* pfad : {"privat", "privat/plan.bau"}) {
            ASSERT_EQ(::chown(pfad, kLaedt, kLaedt), 0);
            ASSERT_EQ(::chmod(pfad, 0700), 0);
        }
        ASSERT_EQ(::symlink(f.text, f.verweis), 0);
        ASSERT_EQ(::lchown(f.verweis, kPflanzt, kPflanzt), 0);
        net::DateiLadung l;
        {
            AlsLadender als;
            l = net::ladeInDatei(server.basis() + "/plan.bau", QString::fromLatin1(f.ziel), net::ZugangSystem,
                                 QStringLiteral("OpenURLSaveFile"));
        }
        EXPECT_FALSE(l.geladen);
        EXPECT_TRUE(l.fehler.endsWith(platform::fremderVerweisGrund())) << l.fehler.toStdString();
        EXPECT_EQ(nettest::protTexte().filter(platform::fremderVerweisGrund()).size(), 1)
            << nettest::protTexte().join('|').toStdString();
        EXPECT_EQ(testsupport::readBytes("privat/plan.bau"), "privat");
        const QDir::Filters wieEsSteht = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        EXPECT_EQ(QDir(QStringLiteral("tmp")).entryList(wieEsSteht), QStringList{QFileInfo(QString::fromLatin1(f.verweis)).fileName()});
        EXPECT_EQ(QDir(QStringLiteral("privat")).entryList(wieEsSteht), QStringList{"plan.bau"});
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
