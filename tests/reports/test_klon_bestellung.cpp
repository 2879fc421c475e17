// A module cloned from the sample TG-400 and placed on a roof is billed as itself: its file
// carries no article number, so its row of the parts form never takes the TG-400's article as
// its own; it asks for its article as for any component without one (a guess, marked).
#include "common/NamenStueckliste.h"
#include "DruckFixture.h"
#include "core/BauteilText.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "library/Bibliothek.h"
#include "library/Klonen.h"
#include "library/LibraryState.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "reports/Artikelliste.h"
#include "reports/Stueckliste.h"
#include "reports/Teileformular.h"
#include <QDir>
#include "Quellordner.h"

using namespace reports;

namespace {

class KlonBestellungTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        core::resetState();
        library::resetState();
        resetListen();
        project::resetState();
        legeDachAn();
        QDir(dir.path()).mkpath(QStringLiteral("bauteile"));
        ASSERT_TRUE(platform::writeFileAtomic(dir.file(QStringLiteral("bauteile/artikelliste.asc")),
                                              testsupport::readBytes(testsupport::quellPfad("/data/bauteile/artikelliste.asc"))));
    }
    void TearDown() override
    {
        resetListen();
        project::resetState();
        library::resetState();
        core::resetState();
        DruckFixture::TearDown();
    }
    platform::ScopedScriptedUi ui;
};

TEST_F(KlonBestellungTest, TheClonesPartsRowAsksForItsArticle)
{
    // The library: the desk and the sample TG-400 (article 1103), cloned from its toolbox cell.
    ASSERT_TRUE(LadeBauteil(testsupport::quellPfad("/data/bauteile/Modul400.bau")));
    auto& st = core::state();
    ASSERT_EQ(st.geladenesBauteil.ArtikelNr, 1103);
    st.ToolBauteile.assign(2, Bauteil());
    st.ToolBauteile[1].Id = QStringLiteral("desk");
    st.ToolBauteile.push_back(st.geladenesBauteil);
    st.AnzahlToolBauteile = 2;
    library::KlonEditor e;
    ASSERT_TRUE(e.SetKlonBauteil(2, 1));
    library::KlonFelder f = e.felder();
    f.id = QStringLiteral("Modul410");
    f.leistung = QStringLiteral("410");
    ASSERT_TRUE(e.uebernehmen(f));
    ASSERT_EQ(st.AnzahlToolBauteile, 3);
    EXPECT_FALSE(testsupport::readBytes(dir.file(QStringLiteral("bauteile/Modul410.bau"))).contains("ArtikelNr"));
    EXPECT_EQ(st.ToolBauteile[3].ArtikelNr, 0);

    // Eight of the clone on the roof.
    st.Bauteile.assign(1, Bauteil());
    for (int i = 1; i <= 8; ++i) {
        Bauteil b = st.ToolBauteile[3];
        b.Id = QStringLiteral("Modul410@%1").arg(i);
        b.Nummer = i;
        st.Bauteile.push_back(b);
    }
    st.AnzahlBauteile = 8;

    initKategorien();
    LadeArtikelListe();
    ASSERT_GT(listen().AnzahlArtikel, 20);
    testsupport::namenStueckliste();
    Teileformular form;
    form.baue();

    const FormZeile* modulZeile = nullptr;
    for (const FormZeile& z : form.zeilen)
        if (z.label.startsWith(QStringLiteral("R1MODULE")))
            modulZeile = &z;
    ASSERT_NE(modulZeile, nullptr);
    EXPECT_EQ(modulZeile->menge, QStringLiteral("8"));
    // Not the TG-400's article as the clone's own, nor any other put in its place: the row has no
    // article until the planner chooses one, and asks for it.
    EXPECT_LT(modulZeile->eigener, 0);
    EXPECT_LT(modulZeile->gewaehlt, 0);
    EXPECT_TRUE(modulZeile->fehltArtikel());
}

} // namespace
