// The windows of the component library on the sample library: the toolbox editor, the
// power-class window with its list builder, and the clone dialog with its clone field.
// With TEGRION_BILDER set to a folder, each window is also saved there as a picture.
#include "AppTestSupport.h"
#include "library/ui/KlonFenster.h"
#include "library/ui/LeistungFenster.h"
#include "library/ui/ToolEditorFenster.h"
#include "common/TestSupport.h"
#include "core/Benutzer.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/ZiehDaten.h"
#include "library/Bibliothek.h"
#include "library/Klonen.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include "Quellordner.h"

namespace {

// Without the variable the function returns before it touches the window, so an ordinary run never
// changes whether a window is visible.
void bild(QWidget* w, const char* name)
{
    const QString ordner = qEnvironmentVariable("TEGRION_BILDER");
    if (ordner.isEmpty())
        return;
    // A grab is only worth saving once the window is exposed. If that does not happen in time the
    // picture is skipped and the test goes on. The window is not hidden again afterwards.
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return;
    w->grab().save(ordner + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Each test starts from a reset application with the sample components loaded and one module on
// the toolbox map. The field modul is that module's position in ToolBauteile, counted from 1.
class BibliotheksFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        // The sample library is read from the source tree and written nowhere: files that a
        // test saves go into a scratch copy.
        QDir().mkpath(scratch.file(QStringLiteral("bauteile")));
        for (const QString& f : QDir(testsupport::quellPfad("/data/bauteile")).entryList(QDir::Files))
            QFile::copy(testsupport::quellPfad("/data/bauteile/") + f, scratch.file("bauteile/" + f));
        // The data folder has to point at the scratch copy before the library is loaded, and its
        // path carries the closing slash.
        core::einstellungen().NetzWerkPfad = scratch.path() + QStringLiteral("/");
        ASSERT_EQ(ladeBauteileTool(), 1);
        // The search gives the position of the Id and 0 when there is none, so a missing module
        // stops the test here instead of indexing the placeholder entry later.
        modul = sucheToolNachId(QStringLiteral("Modul330"));
        ASSERT_GT(modul, 0);
        auto& lib = library::state();
        // Entry 0 is only a placeholder: cell 1 holds the module, and AnzahlToolMap counts 1
        // although the list has two entries. A clone is therefore expected in entry 2.
        lib.ToolMap = {ToolRef{}, ToolRef{"Modul330", modul}};
        lib.AnzahlToolMap = 1;
        lib.ToolBreite = 80;
        lib.ToolHoehe = 80;
    }
    void TearDown() override { apptest::frisch(); }

    testsupport::ScratchDir scratch;
    platform::ScopedScriptedUi ui;
    int32_t modul = 0;
};

TEST_F(BibliotheksFensterTest, ToolboxEditorShowsTheCellsComponentAndClosesAsItsButtonsSay)
{
    // ToolEditNr works in both directions: it tells the editor what to open on, and after closing
    // it holds the chosen component or 0.
    panels::state().toolbox.ToolEditNr = 1;
    {
        app::ToolEditorFenster f;
        EXPECT_EQ(f.windowTitle(), "Toolbox Editor");
        ASSERT_EQ(f.List1->count(), core::state().AnzahlToolBauteile);
        // List rows count from 0 and components from 1, so component modul sits in row modul - 1.
        EXPECT_EQ(f.List1->currentRow(), modul - 1);
        // The name begins 21 characters after the start of the Id: the eight characters of
        // Modul330 and 13 spaces.
        EXPECT_TRUE(f.List1->item(modul - 1)->text().endsWith(" Modul330" + QString(13, QLatin1Char(' ')) + "Modul TG-330 Mono silber"));
        EXPECT_TRUE(f.Text1->toPlainText().startsWith("'Bibliotheksbauteil Modul330\nAnzahl; 1"));
        EXPECT_EQ(f.Label1->text(), "Modul330.bau");
        EXPECT_FALSE(f.Command3->isHidden());
        bild(&f, "tooleditor");

        // Ticked by hand, then taken into the toolbox: the flags stay as they were.
        f.List1->item(2)->setCheckState(Qt::Checked);
        // Row 3 is component 4, hence the 4 expected in ToolEditNr. The tick in row 2 belongs to
        // component 3, whose Blendaus must still be 0.
        f.List1->setCurrentRow(3);
        f.Command1->click();
        EXPECT_EQ(panels::state().toolbox.ToolEditNr, 4);
        EXPECT_EQ(core::state().ToolBauteile[3].Blendaus, 0);
        EXPECT_EQ(testsupport::readBytes(scratch.file("Blendaus.dat")), "");
    }
    {
        // "Alle einblenden" answered no: the marks are taken over and the window closes.
        app::ToolEditorFenster f;
        f.List1->item(2)->setCheckState(Qt::Checked);
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        ui->answers = {platform::No};
        f.show();
        f.Command4->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(panels::state().toolbox.ToolEditNr, 0);
        EXPECT_EQ(core::state().ToolBauteile[3].Blendaus, 1);
        // The file lists the marked component by its Id in Latin-1, closed by a carriage return
        // and line feed.
        EXPECT_EQ(testsupport::readBytes(scratch.file("Blendaus.dat")), core::state().ToolBauteile[3].Id.toLatin1() + "\r\n");
    }
    {
        // Closed by its frame: nothing changes.
        panels::state().toolbox.ToolEditNr = 1;
        app::ToolEditorFenster f;
        // Component 3 still carries the mark from the block before, so an untick that was taken
        // over on closing would turn the 1 into 0.
        f.List1->item(2)->setCheckState(Qt::Unchecked);
        f.reject();
        EXPECT_EQ(panels::state().toolbox.ToolEditNr, 0);
        EXPECT_EQ(core::state().ToolBauteile[3].Blendaus, 1);
    }
}

TEST_F(BibliotheksFensterTest, ToolboxEditorKeepsTheWindowWhenTheNameIsRefused)
{
    panels::state().toolbox.ToolEditNr = 1;
    app::ToolEditorFenster f;
    f.show();
    // A name that leads out of the folder must give exactly one message and leave the window open,
    // so that the user can correct the entry.
    f.Text2->setText(QStringLiteral("../Modul330.bau"));
    f.Command3->click();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(ui->texts().size(), 1);
    EXPECT_TRUE(ui->texts()[0].startsWith("Dateiname"));

    f.Text2->setText(QStringLiteral("Modul330neu.bau"));
    f.Command3->click();
    EXPECT_FALSE(f.isVisible());
    // The list is compared after the save because the saved component raises the count, and the
    // list has to follow it. The new Id is the file name without its extension.
    EXPECT_EQ(f.List1->count(), core::state().AnzahlToolBauteile);
    EXPECT_GT(sucheToolNachId(QStringLiteral("Modul330neu")), 0);
}

TEST_F(BibliotheksFensterTest, PowerClassWindowPreselectsAndApplies)
{
    app::LeistungFenster f;
    f.SetBauteil(1, modul);
    EXPECT_EQ(f.windowTitle(), "Leistungsklasse Auswahl");
    ASSERT_EQ(f.Option1.size(), 3u);
    EXPECT_EQ(f.OLabel[2]->text(), "330");
    // The module's own power of 330 is the third of its classes, so the option with index 2 is the
    // one ticked beforehand.
    EXPECT_TRUE(f.Option1[2]->isChecked());
    EXPECT_TRUE(f.Command1[1]->isHidden());
    EXPECT_EQ(f.Label2->text(), QStringLiteral("Nr: %1 Leistung:330").arg(modul));
    bild(&f, "leistung");
    // The two clicks together take the module from 330 to 320 watts and report one changed module.
    f.Option1[0]->click();
    f.Command1[0]->click();
    EXPECT_FLOAT_EQ(core::state().ToolBauteile[static_cast<size_t>(modul)].Leistung, 320);
    EXPECT_EQ(ui->texts(), QStringList{"Es wurde  1 Module geändert auf die Leistung:  320 Watt\r\n"});

    app::LeistungenFenster l;
    // The list starts with nine values in steps of 5. With a step of 10 the same range from 200 to
    // 240 leaves five.
    EXPECT_EQ(l.Text2->text(), "200;205;210;215;220;225;230;235;240");
    l.Command3[2]->click();   // "Schritt" 10
    // The handler is called directly, since a window that has not been shown gets no focus
    // changes.
    l.Text1_LostFocus(2);
    EXPECT_EQ(l.Text2->text(), "200;210;220;230;240");
    bild(&l, "leistungen");
    l.Command1->click();
    EXPECT_EQ(library::state().LeistungenErgebnis, "200;210;220;230;240");
}

TEST_F(BibliotheksFensterTest, CloneDialogFillsTheFieldsAndTheIdNamesTheClone)
{
    app::KlonFenster f;
    ASSERT_TRUE(f.SetKlonBauteil(modul, 1));
    EXPECT_EQ(f.windowTitle(), "Bauteil klonen");
    // A clone is proposed with "[1]" added to both Id and name, which keeps it apart from its
    // original.
    EXPECT_EQ(f.Text1[9]->text(), "Modul330[1]");
    EXPECT_EQ(f.Text1[0]->text(), "Modul TG-330 Mono silber[1]");
    EXPECT_EQ(f.Text1[6]->text(), "330");
    EXPECT_EQ(f.Text1[7]->text(), "320;325;330");
    // The first tick after opening shows the gallery buttons and the module pictures.
    EXPECT_TRUE(testsupport::warteBis([&] { return !f.Command1[0]->isHidden(); }));
    f.Command1_Click(0);
    ASSERT_GT(f.Galerie->count(), 10);
    // The picture is looked up by its text because its row depends on the other pictures in the
    // gallery. Setting the row runs the selection handler, which writes the name into Text1[8].
    for (int i = 0; i < f.Galerie->count(); ++i)
        if (f.Galerie->item(i)->text() == QLatin1String("modul_blau"))
            f.Galerie->setCurrentRow(i);
    EXPECT_EQ(f.Text1[8]->text(), "modul_blau");
    bild(&f, "klonen");

    // Typing an Id names the clone; a class list without the power takes its first entry.
    f.Text1[9]->setText(QStringLiteral("Modul340"));
    EXPECT_EQ(f.Text1[0]->text(), "Modul340");
    EXPECT_EQ(f.Text1[1]->text(), "Modul340");
    f.Text1[7]->setText(QStringLiteral("340;345"));
    EXPECT_EQ(f.Text1[6]->text(), "340");
    // The window is shown first, as the check that it is no longer visible would otherwise pass
    // without any click.
    f.show();
    f.Command2[0]->click();
    EXPECT_FALSE(f.isVisible());
    const int32_t neu = sucheToolNachId(QStringLiteral("Modul340"));
    // The clone is appended, so its position equals the new component count. It also gets a
    // toolbox cell of its own behind the first one.
    ASSERT_EQ(neu, core::state().AnzahlToolBauteile);
    EXPECT_FLOAT_EQ(core::state().ToolBauteile[static_cast<size_t>(neu)].Leistung, 340);
    EXPECT_EQ(library::state().AnzahlToolMap, 2);
    EXPECT_EQ(library::state().ToolMap[2].Id, "Modul340");
}

TEST_F(BibliotheksFensterTest, CloneFieldTakesToolboxCellsAndPlacedComponents)
{
    QStringList geoeffnet;
    // The service only records its arguments, so the test sees which dialog would open without
    // opening one.
    library::state().dienste.zeigKlonDialog = [&](int32_t n, int typ) { geoeffnet << QStringLiteral("%1 %2").arg(n).arg(typ); };
    core::benutzer().Benutzerstatus = 1;
    auto& st = core::state();
    // Placed components count from 1 as well: two entries stand for one component, with index 0
    // left empty.
    st.Bauteile.assign(2, Bauteil());
    st.Bauteile[1] = st.ToolBauteile[static_cast<size_t>(modul)];
    st.AnzahlBauteile = 1;

    QWidget fenster;
    auto* feld = new app::KlonFeld(&fenster);
    EXPECT_EQ(feld->text(), "BAUTEIL KLONEN");
    // No drag object owns the data here, so the helper deletes it after the drop has been handled.
    auto fallen = [&](QMimeData* daten) {
        feld->ablegen(daten, nullptr);
        delete daten;
    };
    auto* zelle = new QMimeData;
    core::Toolzelle z;
    z.dragToolNr = modul;
    zelle->setData(core::MimeToolzelle, core::toolzellenDaten(z));
    fallen(zelle);
    auto* bauteil = new QMimeData;
    bauteil->setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtBauteilBild, 1}));
    fallen(bauteil);
    auto* region = new QMimeData;
    region->setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtRegionPic, 1}));
    fallen(region);
    // The second number tells the source: 1 for a toolbox cell, 0 for a placed component. The
    // region leaves no entry, only a message with its kind.
    EXPECT_EQ(geoeffnet, QStringList({QStringLiteral("%1 1").arg(modul), "1 0"}));
    EXPECT_EQ(ui->texts(), QStringList{"nicht verwendbar:regionPic"});
    QLabel quelle;
    quelle.setObjectName(QStringLiteral("Quicktoolbar"));
    // Data without a known format cannot name its kind, so the message falls back on the object
    // name of the source widget.
    QMimeData fremd;
    feld->ablegen(&fremd, &quelle);
    EXPECT_EQ(ui->texts().last(), "nicht verwendbar:Quicktoolbar");
}

} // namespace

namespace {

// The level comes from the settings file alone: a user is refused, an administrator and a
// super-administrator clone a placed module into the library through the dialog.
TEST_F(BibliotheksFensterTest, TheSettingsLevelDecidesWhetherAPlacedModuleIsCloned)
{
    struct Fall {
        const char* zeile;
        bool geklont;
    };
    // The cases cover a missing line, the levels 0, 1 and 2, and 5 as a level above the known
    // ones. Level 5 is refused too, so a plain test for "at least 1" would fail here.
    const Fall faelle[] = {{"", false}, {"Benutzerstatus; 0\r\n", false}, {"Benutzerstatus; 1\r\n", true},
                           {"Benutzerstatus; 2\r\n", true}, {"Benutzerstatus; 5\r\n", false}};
    // The path is kept aside because the reset at the start of each case clears the settings. It
    // goes back in through the settings file.
    const QString datenordner = core::einstellungen().NetzWerkPfad;
    // The clone saves the toolbox beside the components, as in every data folder.
    ASSERT_TRUE(QDir().mkpath(scratch.file("settings")));
    int nummer = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        core::resetEinstellungen();
        const QByteArray ini = "NetzWerkPfad;\"" + datenordner.toUtf8() + "\"\r\n" + f.zeile;
        ASSERT_TRUE(testsupport::writeBytes(core::EinstellungsDatei, ini));
        ASSERT_TRUE(core::LadeEinstellungen());
        ui->messages.clear();
        auto& st = core::state();
        st.Bauteile.assign(2, Bauteil());
        st.Bauteile[1] = st.ToolBauteile[static_cast<size_t>(modul)];
        st.AnzahlBauteile = 1;

        // Each case gets its own Id, from Modul331 to Modul335, since clones of earlier cases stay
        // in the library and a repeated Id would no longer be new.
        const QString id = QStringLiteral("Modul33%1").arg(++nummer);
        int geoeffnet = 0;
        // The service captures variables of this pass by reference, so it is set anew before each
        // call. A failed ASSERT inside it leaves only the lambda, not the test; the checks below
        // then catch the missing clone.
        library::state().dienste.zeigKlonDialog = [&](int32_t n, int typ) {
            ++geoeffnet;
            app::KlonFenster fenster;
            ASSERT_TRUE(fenster.SetKlonBauteil(n, typ));
            fenster.Text1[9]->setText(id);
            fenster.show();
            fenster.Command2[0]->click();
        };
        library::klonBauteil(1);
        EXPECT_EQ(geoeffnet, f.geklont ? 1 : 0);
        if (f.geklont) {
            EXPECT_EQ(ui->texts(), QStringList{"OK diese ID gibt es noch nicht - das neue Bauteil wird nun erzeugt "
                                               "und ist in der Toolbox ganz unten verfügbar !"});
            EXPECT_GT(sucheToolNachId(id), 0);
            EXPECT_TRUE(QFile::exists(scratch.file("bauteile/" + id + ".bau")));
        } else {
            EXPECT_EQ(ui->texts(), QStringList{"Diese Funktion ist Administratoren vorbehalten!"});
            EXPECT_EQ(sucheToolNachId(id), 0);
        }
    }
}

} // namespace
