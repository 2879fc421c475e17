// The shipped sample roof planned end to end as a new user plans it, up to the order: one
// TG-400 module dropped from the toolbox, the distribution fills the roof with it, "&Montage"
// mounts the modules and computes their statics, and the parts form turns the bill of
// materials into the roof's parts list. Every row of that list names the article of the library
// component it stands for, with the pieces the roof holds, or says that it is a guess.
#include "AppTestSupport.h"
#include "app/DachAnsichtAnbindung.h"
#include "app/EditingAnbindung.h"
#include "app/MontageAnbindung.h"
#include "app/StatikAnbindung.h"
#include "common/NamenStueckliste.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "core/ZiehDaten.h"
#include "drawing/DeskAnsicht.h"
#include "editing/Ablegen.h"
#include "editing/EditingState.h"
#include "editing/Verteilen.h"
#include "library/Bibliothek.h"
#include "mounting/DachFixture.h"
#include "mounting/Montage.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include "project/DachDienste.h"
#include "project/DachWechsel.h"
#include "project/StatikGrundlage.h"
#include "reports/Artikelliste.h"
#include "reports/ReportsState.h"
#include "reports/Stueckliste.h"
#include "reports/Teileformular.h"
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <map>
#include "Quellordner.h"

using montagetest::DachFixture;

namespace {

class MusterdachBestellungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        statics::resetDienste();
        reports::resetState();
        reports::resetListen();
        f = std::make_unique<DachFixture>(12000, 7000);
        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
    }
    void TearDown() override
    {
        w.reset();
        f.reset();
        reports::resetListen();
        reports::resetState();
        statics::resetDienste();
        project::resetDachDienste();
        project::resetDachWechselDienste();
        apptest::frisch();
    }

    std::unique_ptr<DachFixture> f;
    std::unique_ptr<app::MDIForm1> w;
};

} // namespace

TEST_F(MusterdachBestellungTest, EveryPartsRowNamesItsComponentsOwnArticle)
{
    f->sparrendach().eindeckung(0).sparren(400, 800, 15).bibliothek();
    f->standort("2", "2", "0", 300);
    f->dach().VariablenTyp = QStringLiteral("Grad");
    f->dach().GebaeudeHoehe = 8000;
    QDir().mkpath(f->datenOrdner() + QStringLiteral("settings"));
    QFile::copy(testsupport::quellPfad("/data/settings/dach_sattel.par"),
                f->datenOrdner() + QStringLiteral("settings/dach_sattel.par"));
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    uibase::state().LayoutErlaubt = 1;
    w->resize(1280, 800);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->Form_Resize();
    app::installiereDachAnsicht(*w);
    app::installiereEditingAnbindung(*w);
    app::installiereMontageAnbindung();
    app::installiereStatikAnbindung(*w);
    drawing::machDeskGanzesDach(1.1F);
    drawing::state().dienste.allesneu(0);

    // The module from the toolbox, dropped near the roof's top left corner.
    const int32_t modul = sucheToolNachId(QStringLiteral("Modul400"));
    ASSERT_GT(modul, 0);
    const Bauteil& bibModul = core::state().ToolBauteile[static_cast<size_t>(modul)];
    const auto& a = drawing::state().ansicht;
    const int32_t bw = rundeBegrenzt(static_cast<float>(bibModul.Breite) / a.mmProPixel);
    const int32_t bh = rundeBegrenzt(static_cast<float>(bibModul.Hoehe) / a.mmProPixel);
    QMimeData zelle;
    zelle.setData(core::MimeToolzelle, core::toolzellenDaten({modul, 1, rundeBegrenzt(bw / 2.0), rundeBegrenzt(bh / 2.0), bw, bh}));
    const int32_t vorher = f->anzahl();
    editing::PDesk_DragDrop(&zelle, QPointF(a.PixelX(300 + bibModul.Breite / 2), a.PixelY(300 + bibModul.Hoehe / 2)));
    ASSERT_EQ(f->anzahl(), vorher + 1);
    ASSERT_TRUE(f->bauteil(f->anzahl()).Id.startsWith(QStringLiteral("Modul400")));

    // The distribution copies it over the roof, 20 mm apart.
    core::einstellungen().ModulLuftX = 20;
    core::einstellungen().ModulLuftY = 20;
    editing::state().AktBauteilNr = f->anzahl();
    editing::m_bauteil_maxverteilen_Click();
    QApplication::processEvents();
    int32_t module = 0;
    for (int32_t i = 1; i <= f->anzahl(); ++i) {
        Bauteil& b = f->bauteil(i);
        if (b.Loeschflag == 0 && b.Layer == layer::L_MODUL) {
            b.Selektiert = 1;
            ++module;
        }
    }
    ASSERT_GE(module, 12);

    // "&Montage" of the selected modules, with its statics.
    int autoModus = 1, noShow = 1;
    mounting::Montage(autoModus, noShow);
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(f->dachOrdner() + QStringLiteral("stat1.txt")));
    {
        // The run saved and reloaded the roof after its statics: the layout is the one judged.
        platform::TextLineReader r;
        ASSERT_TRUE(r.open(f->dachOrdner() + QStringLiteral("stat1.txt")));
        EXPECT_EQ(project::statikWarnung(1, r.lines()), QString());
    }

    // What the roof holds, by library component: pieces, part-set members included.
    std::map<QString, int32_t> stueck;
    for (int32_t i = 1; i <= f->anzahl(); ++i) {
        const Bauteil& b = f->bauteil(i);
        if (b.Loeschflag != 0 || !layer::LayerMitTeilen(b.Layer))
            continue;
        stueck[b.Id.section(QLatin1Char('@'), 0, 0)] += b.Anzahl;
        for (int j = 1; j <= b.Teilsetz && j < b.Teilsets.size(); ++j)
            if (sucheToolNachId(b.Teilsets[j].Id) > 0)
                stueck[b.Teilsets[j].Id] += b.Teilsets[j].Nr;
    }
    ASSERT_EQ(stueck[QStringLiteral("Modul400")], module);

    // The bill of materials and the parts form, confirmed as it comes.
    reports::initKategorien();
    reports::LadeArtikelListe();
    ASSERT_GT(reports::listen().AnzahlArtikel, 20);
    testsupport::namenStueckliste();
    reports::Teileformular form;
    form.baue();
    ASSERT_EQ(form.ok(), "");
    reports::LadeTeileListe();
    const reports::Listen& l = reports::listen();

    // The order list by article: pieces (rails, in metres, are not counted here).
    std::map<QString, int32_t> bestellt;
    std::map<QString, QString> kategorie;
    for (int32_t i = 1; i <= l.AnzahlTeile; ++i) {
        const reports::TeileZeile& t = l.TeileListe[static_cast<size_t>(i)];
        SCOPED_TRACE(t.BestellNr.toStdString() + " " + t.Kategorie.toStdString());
        EXPECT_FALSE(reports::istVermutet(t.Kommentar)) << "the sample library names every article";
        bestellt[t.BestellNr] += t.Stueck.endsWith(QLatin1Char('m')) ? 0 : t.Stueck.toInt();
        kategorie[t.BestellNr] = t.Kategorie;
    }
    // Each component's own article is ordered as often as the roof holds its component.
    std::map<QString, int32_t> erwartet;
    for (const auto& [id, n] : stueck) {
        const Bauteil& rec = core::state().ToolBauteile[static_cast<size_t>(sucheToolNachId(id))];
        SCOPED_TRACE(id.toStdString());
        ASSERT_GT(rec.ArtikelNr, 0);
        const bool schiene = rec.Layer == layer::L_MONT1 || rec.Layer == layer::L_MONT2;
        erwartet[QString::number(rec.ArtikelNr)] += schiene ? 0 : n;
    }
    // Rows of no component are the derived ones (connectors, hammer-head screws, metal tiles).
    for (const auto& [nr, n] : bestellt) {
        SCOPED_TRACE(nr.toStdString());
        if (erwartet.count(nr) == 0) {
            EXPECT_TRUE(QStringList({"VVER", "VHKO", "ZBLE"}).contains(kategorie[nr]));
        }
    }
    for (const auto& [nr, n] : erwartet) {
        SCOPED_TRACE(nr.toStdString());
        ASSERT_EQ(bestellt.count(nr), 1u);
        EXPECT_EQ(bestellt[nr], n);
    }
    reports::TeileZeile tg400;
    tg400.BestellNr = QString::number(bibModul.ArtikelNr);
    EXPECT_EQ(reports::gibArtikelName(tg400), QStringLiteral("Modul TG-400 Glas-Glas"));
    EXPECT_EQ(bestellt[tg400.BestellNr], module);
}
