// A module cloned from the sample TG-400 and placed on a roof is ordered as the TG-400's
// article: its row of the parts form takes the article by the clone's article number, not the
// first module article of the list as a guess.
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

TEST_F(KlonBestellungTest, TheClonesPartsRowNamesTheOriginalsArticle)
{
    // The library: the desk and the sample TG-400, cloned from its toolbox cell.
    ASSERT_TRUE(LadeBauteil(testsupport::quellPfad("/data/bauteile/Modul400.bau")));
    auto& st = core::state();
    st.ToolBauteile.assign(2, Bauteil());
    st.ToolBauteile[1].Id = QStringLiteral("desk");
    st.ToolBauteile.push_back(st.geladenesBauteil);
    st.AnzahlToolBauteile = 2;
    library::KlonEditor e;
    ASSERT_TRUE(e.SetKlonBauteil(2, 1));
    library::KlonFelder f = e.felder();
    f.id = QStringLiteral("Modul400B");
    ASSERT_TRUE(e.uebernehmen(f));
    ASSERT_EQ(st.AnzahlToolBauteile, 3);

    // Twelve of the clone on the roof.
    st.Bauteile.assign(1, Bauteil());
    for (int i = 1; i <= 12; ++i) {
        Bauteil b = st.ToolBauteile[3];
        b.Id = QStringLiteral("Modul400B@%1").arg(i);
        b.Nummer = i;
        st.Bauteile.push_back(b);
    }
    st.AnzahlBauteile = 12;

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
    ASSERT_GE(modulZeile->gewaehlt, 0);
    EXPECT_EQ(Teileformular::bestellNrVon(modulZeile->items[modulZeile->gewaehlt]), QStringLiteral("1103"));
    EXPECT_TRUE(modulZeile->items[modulZeile->gewaehlt].endsWith(QStringLiteral("Modul TG-400 Glas-Glas")));
    EXPECT_FALSE(modulZeile->fehltArtikel());
    EXPECT_EQ(modulZeile->menge, QStringLiteral("12"));
}

} // namespace
