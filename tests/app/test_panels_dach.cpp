// The side panels name only the roof on the desk, on a small roof and on one of thousands of
// modules, with the crosshair on. The planner clicked a module of group 1 on the desk and moved
// the pointer a pixel, and every panel shows it: "Bauteilinfo", the "Bauteile" list,
// "Montageinfo" with "Montagetyp", the window "Informationen Montagegruppen", status-bar panel
// 2, "LastInfo", the header, the crosshair's corner and the quick-info box. After each change of
// the table (the three delete roads, another roof, a new roof, another project, one without
// roofs, none, the only roof deleted, a data-folder change and a project-wide refresh that end in
// a project without roofs, a reload that renumbers the roof, the heartbeat's clean-up that reloads
// and renumbers a large roof) and the pointer's next move, each of them names a component or group
// of the roof on the desk, as that roof has it now, or nothing; the desk shows only a roof, and
// the power panel counts only its modules; what follows the click and the pointer names the
// component under the pointer, whatever number it has now; the heartbeat does not open the quick
// info again for a component that went; UNDO brings nothing of a roof that left back.
#include "AppTestSupport.h"
#include "app/BauteilMenueAnbindung.h"
#include "app/DachAnsichtAnbindung.h"
#include "app/EditingAnbindung.h"
#include "app/Herzschlag.h"
#include "app/MontageAnbindung.h"
#include "app/PanelInhaltAnbindung.h"
#include "app/PanelKnoepfe.h"
#include "app/ProjektAnbindung.h"
#include "app/StartDienste.h"
#include "app/StartUp.h"
#include "common/TestSupport.h"
#include "app/StatikAnbindung.h"
#include "core/Datenordner.h"
#include "core/BauteilAbfragen.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/Uebersicht.h"
#include "editing/Auswahl.h"
#include "editing/EditingState.h"
#include "editing/Fadenkreuz.h"
#include "editing/MausInfo.h"
#include "editing/Undo.h"
#include "editing/ui/FadenkreuzMarken.h"
#include "drawing/ui/DeskSzene.h"
#include "mounting/DachFixture.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "mounting/ui/MontageFenster.h"
#include "panels/Infolisten.h"
#include "project/DachBau.h"
#include "project/DachDatei.h"
#include "project/DachDialogLogik.h"
#include "project/ProjektDatei.h"
#include "project/DachMenue.h"
#include "project/ProjektListe.h"
#include "project/ProjektLoeschen.h"
#include "statics/Statikbefehle.h"
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <tuple>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <memory>
#include <ostream>

namespace {

QStringList zeilen(const QListWidget* l)
{
    QStringList z;
    for (int i = 0; l && i < l->count(); ++i)
        z << l->item(i)->text();
    return z;
}

// The number after the text's leading label ("Bauteil Nr. 3" → 3); -1 without one.
int32_t nummerNach(const QString& text, const QString& vorn)
{
    if (!text.startsWith(vorn))
        return -1;
    bool ok = false;
    const int32_t n = text.mid(vorn.size()).trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The overview lines without the picture-buffer counters, which each redraw moves.
QStringList ohnePuffer(QStringList z)
{
    z.removeIf([](const QString& s) { return s.startsWith(QLatin1String("Puffer:")) || s.startsWith(QLatin1String("Ref.:")); });
    return z;
}

// The heartbeat's side of the main window that these checks read: the header's roof line.
class KopfzeilenFenster : public app::HerzschlagFenster {
public:
    void setzeInfoZeile0(const QString& text) override
    {
        if (zeile)
            zeile->setText(text);
    }
    QPointer<QLabel> zeile;
};

struct Aenderung {
    const char* name;
    std::function<void(class PanelsDachBasis&)> tue;
};

void PrintTo(const Aenderung& a, std::ostream* os) { *os << a.name; }

// A roof of the table: its size and its field of modules, all of group 1.
struct Dachgroesse {
    const char* name;
    int32_t breite, hoehe;
    int32_t spalten, zeilen;
};

const Dachgroesse KleinesDach{"klein", 10000, 6000, 3, 1};
// A "Bauteile" list of 1000 lines or more is not refilled after an operation.
const Dachgroesse GrossesDach{"gross", 120000, 40000, 110, 20};

void PrintTo(const Dachgroesse& d, std::ostream* os) { *os << d.name; }

class PanelsDachBasis : public ::testing::Test {
protected:
    virtual Dachgroesse groesse() const { return KleinesDach; }

    void SetUp() override
    {
        const Dachgroesse g = groesse();
        f = std::make_unique<montagetest::DachFixture>(g.breite, g.hoehe);
        // The modules of group 1, then a blocking area of no group.
        f->sparrendach().eindeckung(0).modulFeld(1000, 1000, g.spalten, g.zeilen).gruppe(1, 1).sperrflaeche(7000, 500, 1000, 800).bibliothek();
        ASSERT_TRUE(QFile::copy(f->datenOrdner() + QStringLiteral("bauteile/default1.mko"),
                                f->dachOrdner() + QStringLiteral("1.mko")));
        f->dach().Name = QStringLiteral("Süd");
        core::einstellungen().Fadenkreuz = 1;
        project::installiereDachHooks();

        // Roof 2 and the one roof of project 7: module 1 alone, saved; roof 1 on the desk.
        project::State& p = project::state();
        for (int32_t i = 2; i <= f->anzahl(); ++i)
            f->bauteil(i).Loeschflag = 1;
        for (const auto& [projekt, dach] : {std::pair{7, 1}, std::pair{1, 2}}) {
            p.projekt.Projektnummer = projekt;
            p.dach.DachNummer = dach;
            ASSERT_TRUE(QDir().mkpath(f->datenOrdner() + QStringLiteral("projekte/pro%1/dach%2").arg(projekt).arg(dach)));
            ASSERT_TRUE(project::savedach());
            p.ProjektEingabe = p.projekt;
            ASSERT_TRUE(project::saveProject(QString(), 0, 0));
        }
        // Project 8 without roofs.
        p.projekt.Projektnummer = 8;
        ASSERT_TRUE(QDir().mkpath(f->datenOrdner() + QStringLiteral("projekte/pro8")));
        p.ProjektEingabe = p.projekt;
        ASSERT_TRUE(project::saveProject(QString(), 0, 0));
        p.projekt.Projektnummer = 1;
        for (int32_t i = 2; i <= f->anzahl(); ++i)
            f->bauteil(i).Loeschflag = 0;
        p.dach.DachNummer = 1;
        p.dach.Dirty = 1;
        p.Combo2 = {QStringLiteral("1 Süd"), QStringLiteral("2 Nord")};
        p.Combo2ListIndex = 0;

        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        ohneFenster.zeile = w->li[0];
        // The roof views (the quick-info box among them) before the side panels, as the program.
        app::installiereDachAnsicht(*w);
        // The side panels into their bars, as the start-up puts them.
        app::startDienste().belegeContainerGrund();
        app::startDienste().fuelleLeistenContainer();
        core::einstellungsDienste().init_cxy();
        app::installiereEditingAnbindung(*w);
        app::installiereBauteilMenue(*w);
        app::installierePanelKnoepfe();
        app::installiereProjektAnbindung(*w);
        app::installiereInfolisten(*w);
        app::installiereMontageAnbindung();
        app::installiereMontageFenster(*w);
        app::installiereStatikAnbindung(*w);
        uibase::state().LayoutErlaubt = 1;
        w->resize(1280, 800);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->Form_Resize();
        drawing::allesneu(0);
        // The "Bauteile" list as a loaded roof fills it.
        panels::alleBauteileInList1();
        QApplication::processEvents();
        ASSERT_EQ(w->List1->count(), core::state().AnzahlBauteile);

        // The last module of the field that the desk shows whole.
        const QRect sicht = w->DeskSicht->viewport()->rect();
        const auto& bilder = drawing::state().deskBilder.pBauteil;
        for (int32_t i = 1; i <= g.spalten * g.zeilen; ++i) {
            const drawing::BauteilBild& b = bilder[static_cast<size_t>(i)];
            const QRect r = w->DeskSicht->mapFromScene(QRectF(b.left, b.top, b.width, b.height)).boundingRect();
            if (b.sichtbar && b.width > 4 && b.height > 4 && sicht.contains(r))
                modul = i;
        }
        ASSERT_GT(modul, 0);
        const drawing::BauteilBild& b = bilder[static_cast<size_t>(modul)];
        zeiger = w->DeskSicht->mapFromScene(QPointF(b.left + b.width / 3.0, b.top + b.height / 3.0));

        // The planner clicks the module and moves the pointer a pixel, the quick info on; the
        // overview is open.
        core::optionen().setzeXCheck(9, 1);
        QWidget* desk = w->DeskSicht->viewport();
        QTest::mouseMove(desk, zeiger);
        QTest::mouseClick(desk, Qt::LeftButton, {}, zeiger);
        zeiger += QPoint(1, 0);
        QTest::mouseMove(desk, zeiger);
        QApplication::processEvents();
        fadenkreuzTimer();
        herzschlagNachVerzoegerung();
        drawing::zeigbauteilegesamt();
        info = w->findChild<app::InfoGruppen*>();
        ASSERT_NE(info, nullptr);
    }
    void TearDown() override
    {
        w.reset();
        f.reset();
        apptest::frisch();
        editing::resetState();
        mounting::resetState();
        app::resetHerzschlagDienste();
    }

    QLabel* ecke() const { return w->findChild<QLabel*>(QStringLiteral("Label3(2)")); }

    // The crosshair's timer, when it runs, as if its 300 ms had passed.
    void fadenkreuzTimer()
    {
        const auto* marken = w->DeskSicht->szene()->findChild<editing::FadenkreuzMarken*>();
        if (marken && marken->FDKTimer->isActive()) {
            marken->FDKTimer->stop();
            editing::FDKTimer_Timer();
        }
    }
    // The pointer, resting where it was, moves a pixel on the desk (if the desk shows).
    void zeigerBewegt()
    {
        QWidget* desk = w->DeskSicht->viewport();
        if (!desk->isVisible())
            return;
        zeiger += QPoint(0, 1);
        QTest::mouseMove(desk, zeiger);
        QApplication::processEvents();
        fadenkreuzTimer();
    }

    // A roof is on the desk while the desk shows (a project without roofs hides it and keeps the
    // old roof's components in memory). A component of that roof that is not deleted; a group
    // such a component carries.
    bool dachAufDesk() const { return w->PDesk->isVisible(); }
    bool lebt(int32_t n) const
    {
        const core::State& c = core::state();
        return dachAufDesk() && n >= 1 && n <= c.AnzahlBauteile && n < static_cast<int32_t>(c.Bauteile.size()) &&
               c.Bauteile[static_cast<size_t>(n)].Loeschflag != 1;
    }
    // A component of the roof on the desk whose picture lies under the pointer: the one the
    // planner clicked and hovers, whatever number a reload gave it.
    bool unterZeiger(int32_t n) const
    {
        const auto& bilder = drawing::state().deskBilder.pBauteil;
        if (!lebt(n) || n >= static_cast<int32_t>(bilder.size()))
            return false;
        const drawing::BauteilBild& b = bilder[static_cast<size_t>(n)];
        return b.geladen && QRectF(b.left, b.top, b.width, b.height).contains(w->DeskSicht->mapToScene(zeiger));
    }
    bool gruppeLebt(int32_t g) const
    {
        for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
            if (lebt(i) && core::state().Bauteile[static_cast<size_t>(i)].MontageNummer == g)
                return true;
        return false;
    }
    // The quick-info box is open (not hidden by the program; the desk round it may be).
    bool quickInfoOffen() const { return !w->quickInfo->isHidden(); }
    // The heartbeat's turn once the hover delay is over: it opens the box of the component the
    // hover left.
    void herzschlagNachVerzoegerung()
    {
        f->uhr().advance(300);
        herz.tick();
    }

    // Every panel names a component or group of the roof on the desk, or nothing.
    void pruefeNurDasDach()
    {
        {
            SCOPED_TRACE("Bauteilinfo");
            const QStringList z = zeilen(w->List2);
            if (!z.isEmpty()) {
                const int32_t n = nummerNach(z.first(), QStringLiteral("Bauteil Nr."));
                EXPECT_TRUE(unterZeiger(n)) << n;
                EXPECT_EQ(z, panels::list2Zeilen(n).zeilen);
            }
        }
        {
            SCOPED_TRACE("Bauteile");
            const QStringList z = zeilen(w->List1);
            EXPECT_EQ(z, panels::state().infolisten.List1);
            int32_t tote = 0;
            for (const QString& zeile : z)
                tote += !lebt(fuehrendeZahlLong(zeile));
            EXPECT_EQ(tote, 0);
            for (const QListWidgetItem* i : w->List1->selectedItems()) {
                EXPECT_TRUE(lebt(fuehrendeZahlLong(i->text()))) << i->text().toStdString();
            }
            if (const QListWidgetItem* i = w->List1->currentItem()) {
                EXPECT_TRUE(unterZeiger(fuehrendeZahlLong(i->text()))) << i->text().toStdString();
            }
        }
        {
            SCOPED_TRACE("Kopfzeile");
            const QString t = w->li[1]->text();
            if (t.startsWith(QLatin1String("Nr."))) {
                const int32_t n = fuehrendeZahlLong(t.mid(3));
                EXPECT_TRUE((n == 0 && dachAufDesk()) || lebt(n)) << t.toStdString();
            }
        }
        {
            SCOPED_TRACE("Montageinfo");
            const QStringList z = zeilen(w->List4);
            if (z.isEmpty()) {
                EXPECT_EQ(w->Label11[5]->text(), QString());
            } else {
                const int32_t g = nummerNach(z.first(), QStringLiteral("Montageinfo Gruppe"));
                EXPECT_TRUE(gruppeLebt(g)) << g;
                // The file of that group of this roof, as the panel echoes it.
                QStringList datei{QStringLiteral("Montageinfo Gruppe") + zahlTextL(g)};
                mounting::Montagerecord r;
                mounting::leseMontagerecord(mounting::montageDateiPfad(g), r, &datei);
                EXPECT_EQ(z, datei);
            }
        }
        {
            SCOPED_TRACE("Informationen Montagegruppen");
            const QStringList z = zeilen(info->List1);
            if (!z.isEmpty()) {
                EXPECT_TRUE(dachAufDesk());
                EXPECT_EQ(ohnePuffer(z), ohnePuffer(drawing::uebersichtZeilen()));
            }
        }
        {
            SCOPED_TRACE("Statuszeile 2");
            const QString t = w->StatusPanel[2]->text();
            if (!t.isEmpty()) {
                const int32_t n = nummerNach(t, QStringLiteral("Bauteil"));
                EXPECT_TRUE(n == 0 || unterZeiger(n)) << t.toStdString();
            }
        }
        {
            SCOPED_TRACE("LastInfo");
            const QStringList z = zeilen(w->LastInfoList);
            if (!z.isEmpty()) {
                const int32_t n = nummerNach(z.first(), QStringLiteral("Modul Bauteil"));
                EXPECT_TRUE(lebt(n)) << n;
                EXPECT_EQ(z, statics::lastinfoZeilen(n));
            }
        }
        {
            SCOPED_TRACE("Fadenkreuz");
            const QString t = ecke()->text();
            if (!t.isEmpty()) {
                const int32_t e = editing::state().EckeBauteilNr;
                ASSERT_TRUE(unterZeiger(e)) << e;
                const Bauteil& b = core::state().Bauteile[static_cast<size_t>(e)];
                QStringList ecken;
                for (int64_t x : {int64_t{b.PosX}, int64_t{b.PosX} + b.Istbreite})
                    for (int64_t y : {int64_t{b.PosY}, int64_t{b.PosY} + b.Isthoehe})
                        ecken << QStringLiteral("x:") + zahlTextL(x) + QStringLiteral(" y:") + zahlTextL(y);
                EXPECT_TRUE(ecken.contains(t)) << t.toStdString();
            }
        }
        {
            SCOPED_TRACE("Dachzeile und Übersicht");
            // After the heartbeat's statistics step: the header's roof line and the roof
            // overview name the roof on the desk, or nothing without one.
            herz.tick();
            if (dachAufDesk()) {
                const QString t = w->li[0]->text();
                EXPECT_TRUE(t.isEmpty() || t.startsWith(QStringLiteral("Dach:") +
                                                        zahlTextL(project::state().dach.DachNummer) + QLatin1Char(' ')))
                    << t.toStdString();
            } else {
                EXPECT_EQ(w->li[0]->text(), QString());
                EXPECT_EQ(zeilen(w->List3), QStringList());
            }
        }
        {
            SCOPED_TRACE("Leistung und Schreibtisch");
            // After the heartbeat's statistics step (above): the power of the modules of the roof
            // on the desk, 0 without one; the desk shows only a roof that has a number.
            int64_t leistung = 0;
            for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
                if (lebt(i) && core::state().Bauteile[static_cast<size_t>(i)].Layer == layer::L_MODUL)
                    leistung += std::lround(core::state().Bauteile[static_cast<size_t>(i)].Leistung);
            EXPECT_EQ(w->Label11[0]->text(), QStringLiteral("P:") + zahlTextL(leistung) + QStringLiteral(" Watt"));
            if (dachAufDesk()) {
                EXPECT_GT(project::state().dach.DachNummer, 0);
            }
        }
        {
            SCOPED_TRACE("QuickInfo");
            herzschlagNachVerzoegerung();
            if (quickInfoOffen()) {
                const int32_t n = editing::state().QuickInfoNr;
                ASSERT_TRUE(unterZeiger(n)) << n;
                EXPECT_EQ(w->quickInfoText->text(),
                          drawing::quickInfoZeilen(core::state().Bauteile[static_cast<size_t>(n)]).join(QLatin1Char('\n')));
            }
        }
    }

public:
    // The delete roads act on the module clicked, the current component.
    void loescheUeberPapierkorb()
    {
        editing::clickBauteil(modul);
        w->IX_Click(0);
    }
    void loescheUeberMenue()
    {
        editing::clickBauteil(modul);
        w->menuBefehl(QStringLiteral("m_bauteil_loeschen"), 0);
    }
    // The Delete key on the desk, the pointer resting on the module clicked.
    void loescheUeberTaste()
    {
        editing::clickBauteil(modul);
        QTest::keyClick(w->PDesk, Qt::Key_Delete);
    }
    void loescheSelektion()
    {
        core::state().Bauteile[static_cast<size_t>(modul)].Selektiert = 1;
        w->Command8->click();
    }
    void anderesDach() { w->Combo2->activated(1); }
    void neuesDach()
    {
        project::dachBauDienste().zeigDachDialog = [] {
            project::DachDialogLogik d;
            d.laden();
            if (!d.ok())
                d.abbruch();
        };
        project::m_dach_neuesdachClick(1);
    }
    void anderesProjekt()
    {
        project::state().Combo1 = {QStringLiteral("0001 Alt"), QStringLiteral("0007 Neu")};
        project::waehleProjekt(1);
    }
    // Project 8 has no roof: the desk hides, and the old roof's components go with it.
    void projektOhneDaecher()
    {
        project::state().Combo1 = {QStringLiteral("0001 Alt"), QStringLiteral("0007 Neu"), QStringLiteral("0008 Leer")};
        project::waehleProjekt(2);
        ASSERT_EQ(project::state().projekt.Projektnummer, 8);
        ASSERT_TRUE(w->PictureBack->isHidden());
        ASSERT_EQ(core::state().AnzahlBauteile, 0);
    }
    // Roof 2 gone beforehand: "Dach löschen" deletes roof 1, the project's only roof.
    void einzigesDachLoeschen()
    {
        const QString pro1 = f->datenOrdner() + QStringLiteral("projekte/pro1/");
        ASSERT_TRUE(QDir(pro1 + QStringLiteral("dach2")).removeRecursively());
        QFile::remove(pro1 + QStringLiteral("dach2.dac"));
        QFile::remove(pro1 + QStringLiteral("dach2.jpg"));
        project::state().Combo2 = {QStringLiteral("1 Süd")};
        project::state().Combo2ListIndex = 0;
        f->ui().answers = {platform::Yes};
        project::m_dach_loeschenClick();
        ASSERT_TRUE(project::state().Combo2.isEmpty());
        ASSERT_FALSE(QFile::exists(f->dachOrdner()));
    }
    // The data folder changes to one whose only project, 8, has no roofs; the library and the
    // projects load from it as the program loads them.
    void datenordnerOhneDaecher()
    {
        const QString zweit = f->datenOrdner() + QStringLiteral("zweit/");
        QDirIterator bib(f->datenOrdner() + QStringLiteral("bauteile"), QDir::Files, QDirIterator::Subdirectories);
        while (bib.hasNext()) {
            const QString pfad = bib.next();
            ASSERT_TRUE(testsupport::writeBytes(QString(pfad).replace(f->datenOrdner(), zweit), testsupport::readBytes(pfad)));
        }
        ASSERT_TRUE(QDir().mkpath(zweit + QStringLiteral("projekte/pro8")));
        ASSERT_TRUE(QFile::copy(f->datenOrdner() + QStringLiteral("projekte/pro8/projekt.pro"),
                                zweit + QStringLiteral("projekte/pro8/projekt.pro")));
        core::einstellungsDienste().performLoading = [this] { app::performLoading(*w); };
        core::NetzwerkOptionen o;
        ASSERT_TRUE(o.laden());
        o.text1 = zweit;
        o.ok();
        ASSERT_EQ(core::einstellungen().NetzWerkPfad, zweit);
        ASSERT_EQ(project::state().projekt.Projektnummer, 8);
    }
    // The project-wide refresh of projects 1 to 8 ends in project 8, which has no roofs.
    void abgleichEndetOhneDaecher()
    {
        project::state().Combo1 = {QStringLiteral("0001 Alt"), QStringLiteral("0007 Neu"), QStringLiteral("0008 Leer")};
        project::state().Combo1ListIndex = 0;
        f->ui().inputs = {QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("9")};
        project::m_ProjektabgleichClick();
        ASSERT_EQ(project::state().projekt.Projektnummer, 8);
        ASSERT_TRUE(f->ui().texts().last().startsWith(QStringLiteral("Fertig !"))) << f->ui().texts().last().toStdString();
    }
    // The last project deleted: the window goes to the state without a project, the desk
    // hidden, the components in memory.
    void keinProjekt()
    {
        project::waehleProjekt(-1);
        ASSERT_EQ(project::state().projekt.Projektnummer, 0);
        ASSERT_TRUE(w->PictureBack->isHidden());
    }
    // Module 1 deleted, then the roof chosen again: its save drops module 1, so that the module
    // clicked comes back one number lower.
    void neuLaden()
    {
        editing::clickBauteil(1);
        w->menuBefehl(QStringLiteral("m_bauteil_loeschen"), 0);
        w->Combo2->activated(0);
    }

    // The module clicked and, on a large roof, more than a hundred modules of lower numbers
    // deleted at once; a minute later the heartbeat's clean-up saves and reloads the roof, which
    // renumbers it: the number of the module clicked names another module now.
    void bereinigen()
    {
        core::state().Bauteile[static_cast<size_t>(modul)].Selektiert = 1;
        for (int32_t i = 1; i < modul && i <= 120; ++i)
            core::state().Bauteile[static_cast<size_t>(i)].Selektiert = 1;
        w->Command8->click();
        QApplication::processEvents();
        // The clean-up's wait lets the events run while the program's clock goes on.
        app::herzschlagDienste().warteMitDoEvents = [this](float t) {
            QApplication::processEvents();
            f->uhr().advance(static_cast<int64_t>(t * 1000));
            fadenkreuzTimer();
        };
        const int32_t geloescht = zDelete();
        f->uhr().advance(61000);
        herz.tick();
        if (geloescht > 100) {
            ASSERT_EQ(zDelete(), 0) << "the clean-up reloads the roof without the deleted components";
        }
    }

    std::unique_ptr<montagetest::DachFixture> f;
    std::unique_ptr<app::MDIForm1> w;
    KopfzeilenFenster ohneFenster;
    app::Herzschlag herz{ohneFenster};
    app::InfoGruppen* info = nullptr;
    int32_t modul = 0;   // the module clicked, where the pointer rests
    QPoint zeiger;       // the pointer on the desk's viewport
};

using PanelFall = std::tuple<Dachgroesse, Aenderung>;

// The roads that end with no roof on the desk after the roof left it.
const Aenderung ProjektOhneDaecher{"Projekt ohne Daecher", [](PanelsDachBasis& t) { t.projektOhneDaecher(); }};
const Aenderung EinzigesDachLoeschen{"einziges Dach loeschen", [](PanelsDachBasis& t) { t.einzigesDachLoeschen(); }};
const Aenderung DatenordnerOhneDaecher{"Datenordner ohne Daecher", [](PanelsDachBasis& t) { t.datenordnerOhneDaecher(); }};
const Aenderung AbgleichEndetOhneDaecher{"Projektabgleich endet ohne Daecher",
                                         [](PanelsDachBasis& t) { t.abgleichEndetOhneDaecher(); }};

class PanelsDachTest : public PanelsDachBasis, public ::testing::WithParamInterface<PanelFall> {
protected:
    Dachgroesse groesse() const override { return std::get<0>(GetParam()); }
};

TEST_P(PanelsDachTest, EachPanelNamesOnlyTheRoofOnTheDesk)
{
    // Before the change every panel shows the module clicked and its group.
    const QString nr = QString::number(modul);
    ASSERT_EQ(w->StatusPanel[2]->text(), QStringLiteral("Bauteil") + nr);
    ASSERT_EQ(zeilen(w->List2).value(0), QStringLiteral("Bauteil Nr. ") + nr);
    ASSERT_EQ(fuehrendeZahlLong(w->List1->currentItem() ? w->List1->currentItem()->text() : QString()), modul);
    ASSERT_TRUE(w->li[1]->text().startsWith(QStringLiteral("Nr. ") + nr + QLatin1Char(' '))) << w->li[1]->text().toStdString();
    ASSERT_EQ(zeilen(w->List4).value(0), QStringLiteral("Montageinfo Gruppe 1"));
    ASSERT_FALSE(w->Label11[5]->text().isEmpty());
    ASSERT_EQ(zeilen(w->LastInfoList).value(0), QStringLiteral("Modul Bauteil ") + nr);
    ASSERT_FALSE(ecke()->text().isEmpty());
    ASSERT_TRUE(zeilen(info->List1).contains(QStringLiteral("Montagegruppe  1")));
    ASSERT_TRUE(quickInfoOffen());
    const Bauteil& geklickt = core::state().Bauteile[static_cast<size_t>(modul)];
    ASSERT_TRUE(w->quickInfoText->text().startsWith(geklickt.Name))
        << w->quickInfoText->text().toStdString() << " / " << geklickt.Name.toStdString();
    pruefeNurDasDach();

    const int32_t projekt = project::state().projekt.Projektnummer;
    const auto folge = project::state().DachFolge;
    const int32_t anzahl = core::state().AnzahlBauteile;
    std::get<1>(GetParam()).tue(*this);
    QApplication::processEvents();
    // The change happened: the module deleted, or another roof or project on the desk.
    ASSERT_TRUE(static_cast<int32_t>(core::state().Bauteile.size()) <= modul ||
                core::state().Bauteile[static_cast<size_t>(modul)].Loeschflag == 1 ||
                project::state().DachFolge != folge || project::state().projekt.Projektnummer != projekt ||
                core::state().AnzahlBauteile != anzahl);
    pruefeNurDasDach();
    // The pointer rests where it was and moves a pixel.
    zeigerBewegt();
    pruefeNurDasDach();

    if (const QString ablage = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO"); !ablage.isEmpty()) {
        QString name = QString::fromLatin1(std::get<0>(GetParam()).name) + QLatin1Char('_') +
                       QString::fromLatin1(std::get<1>(GetParam()).name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        w->grab().save(ablage + QStringLiteral("/panels_") + name + QStringLiteral(".png"));
        info->grab().save(ablage + QStringLiteral("/infogruppen_") + name + QStringLiteral(".png"));
    }
}

// A component whose quick info the check closed shows it again at its next hover (after an
// undo brings it back under its number and size).
using QuickInfoNachUndoTest = PanelsDachBasis;

TEST_F(QuickInfoNachUndoTest, TheNextHoverOfTheSameComponentShowsTheQuickInfoAgain)
{
    loescheUeberPapierkorb();
    QApplication::processEvents();
    ASSERT_FALSE(quickInfoOffen());
    editing::doUndo();
    ASSERT_EQ(core::state().Bauteile[static_cast<size_t>(modul)].Loeschflag, 0);
    editing::zeigMausInfo(modul, 0, QPointF(2, 2));
    herzschlagNachVerzoegerung();
    EXPECT_TRUE(quickInfoOffen());
    EXPECT_EQ(w->quickInfoText->text(),
              drawing::quickInfoZeilen(core::state().Bauteile[static_cast<size_t>(modul)]).join(QLatin1Char('\n')));
}

// A project without roofs keeps the old roof's components in memory, but no roof is current:
// a change marked afterwards and the next save write no roof into that project's folder.
using ProjektOhneDaecherTest = PanelsDachBasis;

TEST_F(ProjektOhneDaecherTest, NoRoofOfTheOldProjectIsSavedIntoIt)
{
    projektOhneDaecher();
    core::hooks().dachGeaendert();
    EXPECT_TRUE(project::savedach());
    const QStringList inPro8 = QDir(f->datenOrdner() + QStringLiteral("projekte/pro8")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    EXPECT_TRUE(std::none_of(inPro8.begin(), inPro8.end(), [](const QString& n) { return n.startsWith(QLatin1String("dach"), Qt::CaseInsensitive); }))
        << inPro8.join(QLatin1Char(',')).toStdString();
}

// The planner deleted a module, then the roof left the desk and no roof took it: UNDO brings
// nothing of that roof back, and the power panel counts none of it.
class UndoNachDemDachTest : public PanelsDachBasis, public ::testing::WithParamInterface<Aenderung> {};

TEST_P(UndoNachDemDachTest, NothingOfTheRoofThatLeftComesBack)
{
    loescheUeberMenue();
    QApplication::processEvents();
    ASSERT_EQ(core::state().Bauteile[static_cast<size_t>(modul)].Loeschflag, 1);
    GetParam().tue(*this);
    QApplication::processEvents();
    ASSERT_FALSE(dachAufDesk());

    editing::doUndo();
    herz.tick();
    int32_t lebend = 0;
    for (int32_t i = 1; i <= core::state().AnzahlBauteile && i < static_cast<int32_t>(core::state().Bauteile.size()); ++i)
        lebend += core::state().Bauteile[static_cast<size_t>(i)].Loeschflag == 0;
    EXPECT_EQ(lebend, 0);
    EXPECT_EQ(w->Label11[0]->text(), QStringLiteral("P:") + zahlTextL(0) + QStringLiteral(" Watt"));
    EXPECT_EQ(project::state().dach.Dirty, 0);
}

INSTANTIATE_TEST_SUITE_P(OhneDach, UndoNachDemDachTest,
                         ::testing::Values(ProjektOhneDaecher, EinzigesDachLoeschen, DatenordnerOhneDaecher,
                                           AbgleichEndetOhneDaecher),
                         [](const ::testing::TestParamInfo<Aenderung>& i) {
                             QString n = QString::fromLatin1(i.param.name);
                             n.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return n.toStdString();
                         });

INSTANTIATE_TEST_SUITE_P(
    Aenderungen, PanelsDachTest,
    ::testing::Combine(
        ::testing::Values(KleinesDach, GrossesDach),
        ::testing::Values(Aenderung{"Papierkorb", [](PanelsDachBasis& t) { t.loescheUeberPapierkorb(); }},
                          Aenderung{"Menue Loeschen", [](PanelsDachBasis& t) { t.loescheUeberMenue(); }},
                          Aenderung{"Taste Entf", [](PanelsDachBasis& t) { t.loescheUeberTaste(); }},
                          Aenderung{"Selektion loeschen", [](PanelsDachBasis& t) { t.loescheSelektion(); }},
                          Aenderung{"anderes Dach", [](PanelsDachBasis& t) { t.anderesDach(); }},
                          Aenderung{"neues Dach", [](PanelsDachBasis& t) { t.neuesDach(); }},
                          Aenderung{"anderes Projekt", [](PanelsDachBasis& t) { t.anderesProjekt(); }},
                          ProjektOhneDaecher,
                          Aenderung{"kein Projekt", [](PanelsDachBasis& t) { t.keinProjekt(); }},
                          EinzigesDachLoeschen, DatenordnerOhneDaecher, AbgleichEndetOhneDaecher,
                          Aenderung{"neu laden", [](PanelsDachBasis& t) { t.neuLaden(); }},
                          Aenderung{"bereinigen", [](PanelsDachBasis& t) { t.bereinigen(); }})),
    [](const ::testing::TestParamInfo<PanelFall>& i) {
        QString n = QString::fromLatin1(std::get<0>(i.param).name) + QLatin1Char('_') +
                    QString::fromLatin1(std::get<1>(i.param).name);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

} // namespace
