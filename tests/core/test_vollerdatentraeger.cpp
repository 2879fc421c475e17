// On a full disk every writer of subsystem 1 refuses: the old file stays byte for byte, no
// temporary file is left, and the system's reason stands in the "F:" protocol line. The disk is
// full through the writers' fault seam (ENOSPC on every write), as a test may not mount a small
// file system everywhere.
#include "EinstellungsFixture.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilText.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include <cerrno>
#include <functional>

namespace {

// Puts a one-component roof into the core state on top of the settings fixture, so that the
// component writers have something to write.
class VollerDatentraeger : public EinstellungsTest {
protected:
    void SetUp() override
    {
        EinstellungsTest::SetUp();
        core::resetState();
        core::resetProtokoll();
        auto& st = core::state();
        Bauteil b;
        b.Id = QStringLiteral("R1MODULE@1");
        b.Bildname = QStringLiteral("modul");
        b.Layer = 8;
        // Slot 0 holds a default Bauteil and the real one sits at index 1. AnzahlBauteile is
        // therefore 1 with two entries in the list, and saveBauteil(1, ...) below writes
        // R1MODULE@1.
        st.Bauteile = {Bauteil(), b};
        st.AnzahlBauteile = 1;
    }
    void TearDown() override
    {
        // Cleared here too, because an exception in a writer would skip the clearing line in the
        // loop and leave the fault set for later tests.
        platform::setFileStepFault({});
        core::resetState();
        core::resetProtokoll();
        EinstellungsTest::TearDown();
    }
};

} // namespace

TEST_F(VollerDatentraeger, EveryWriterRefusesAndKeepsTheOldFile)
{
    struct Fall {
        const char* datei;
        const char* protokoll;   // the routine's "F:" line
        std::function<bool()> schreibe;
    };
    const Fall faelle[] = {
        {"tegrion4.ini", "F:SaveEinstellungen:", [] { return core::SaveEinstellungen(); }},
        {"einzel.bau", "", [] {
             // saveBauteil and saveDims hand their reason back through fehler, so the lambda
             // writes the "F:" line from it; the other three rows expect a line naming the
             // routine.
             QString fehler;
             const bool ok = saveBauteil(1, QStringLiteral("einzel.bau"), 0, &fehler);
             if (!ok)
                 schreibProt(QStringLiteral("F:saveBauteil:") + fehler);
             return ok;
         }},
        {"bauteile.dai", "", [] {
             QString fehler;
             const bool ok = saveDims(QStringLiteral("bauteile.dai"), 30, &fehler);
             if (!ok)
                 schreibProt(QStringLiteral("F:saveDims:") + fehler);
             return ok;
         }},
        {"bauteile.baz", "F:SaveBauteileQuick:", [] {
             int32_t n = 0;
             return SaveBauteileQuick(QStringLiteral("bauteile.baz"), n);
         }},
        {"bauteile.baz", "F:SaveBauteileQuickNeu:", [] {
             int32_t n = 0;
             return SaveBauteileQuickNeu(QStringLiteral("bauteile.baz"), n);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " " + f.protokoll);
        const QString datei = QString::fromLatin1(f.datei);
        const QByteArray alt = "alter Inhalt\r\n";
        ASSERT_TRUE(testsupport::writeBytes(datei, alt));
        // The .baz rows get a bauteile.dai as well. It is written before the snapshot, so it too
        // has to be there unchanged afterwards.
        if (datei.endsWith(".baz")) {
            ASSERT_TRUE(testsupport::writeBytes("bauteile.dai", "Bauteile; 7\r\n"));
        }
        // Taken after the preparing writes and before the fault, so a difference at the end comes
        // from the writer's run.
        const auto vorher = testsupport::dateien(QStringLiteral("."));
        // Emptied for each row, or the message of an earlier row could satisfy the check of a
        // later one.
        core::resetProtokoll();

        // Only the write step fails; the other file steps get 0 and go on as usual.
        platform::setFileStepFault([](platform::FileStep s, const QString&) {
            return s == platform::FileStep::Write ? ENOSPC : 0;
        });
        EXPECT_FALSE(f.schreibe());
        platform::setFileStepFault({});

        EXPECT_EQ(testsupport::dateien(QStringLiteral(".")), vorher);
        bool gemeldet = false;
        // The marker, the routine's name and the system's reason must stand in the same line;
        // spread over several lines they do not count.
        for (const QString& z : core::protokoll().zeilen())
            gemeldet = gemeldet || (z.contains(QStringLiteral("F:")) && z.contains(QString::fromLatin1(f.protokoll)) &&
                                    z.contains(QStringLiteral("Kein Speicherplatz auf dem Gerät")));
        EXPECT_TRUE(gemeldet) << core::protokoll().zeilen().join('\n').toStdString();
    }
}
