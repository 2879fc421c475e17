// A download replaces its file as every save does (platform::StreamWrite, whose cases of who may
// open the file and of folders swapped meanwhile are in tests/platform): a link another user
// planted in a folder everybody may write is not followed, and the download says why.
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

TEST_F(DownloadVerweis, LinkAnotherUserPlantedInASharedFolderIsRefusedWithItsReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur als root kann der Test als zwei Benutzer schreiben.";
    ASSERT_EQ(::chmod(".", 0777), 0);
    QDir().mkpath(QStringLiteral("tmp"));
    ASSERT_EQ(::chmod("tmp", 01777), 0);
    ASSERT_TRUE(testsupport::writeBytes("privat/plan.bau", "privat"));
    for (const char* pfad : {"privat", "privat/plan.bau"}) {
        ASSERT_EQ(::chown(pfad, kLaedt, kLaedt), 0);
        ASSERT_EQ(::chmod(pfad, 0700), 0);
    }
    ASSERT_EQ(::symlink("../privat/plan.bau", "tmp/plan.bau"), 0);
    ASSERT_EQ(::lchown("tmp/plan.bau", kPflanzt, kPflanzt), 0);
    server.setze("/plan.bau", "neu");
    net::DateiLadung l;
    {
        AlsLadender als;
        l = net::ladeInDatei(server.basis() + "/plan.bau", QStringLiteral("tmp/plan.bau"), net::ZugangSystem,
                             QStringLiteral("OpenURLSaveFile"));
    }
    EXPECT_FALSE(l.geladen);
    EXPECT_TRUE(l.fehler.endsWith(platform::fremderVerweisGrund())) << l.fehler.toStdString();
    EXPECT_EQ(nettest::protTexte().filter(platform::fremderVerweisGrund()).size(), 1) << nettest::protTexte().join('|').toStdString();
    EXPECT_EQ(testsupport::readBytes("privat/plan.bau"), "privat");
    EXPECT_EQ(QDir(QStringLiteral("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"plan.bau"});
}
