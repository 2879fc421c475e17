/*
 * Builds the main window, plugs it into the services of the other folders and computes its layout
 * by hand. The constructor makes frame, panels, quick tool bar and menus, then registers commands
 * and services, and the destructor takes the services back. Menu items and some buttons run
 * through menuBefehl, which looks first among the window's own commands and then in the shared
 * command table; aktualisiereFreigaben enables controls by the same lookup and by the menus that
 * the project state locks. A resize of the frame or a finished slide of a bar holder leads to
 * Form_Resize, which places the parts from the outside in and passes the desk's size on to the
 * drawing code.
 */
#include "MDIForm1.h"
#include "controls/ControlsState.h"
#include "controls/Picholder.h"
#include "controls/ctlFlip.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/MausInfo.h"
#include "project/DachDatei.h"
#include "project/DachDienste.h"
#include "core/BauteilDienste.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "Menues.h"
#include "PanelInhaltAnbindung.h"
#include "PanelKnoepfe.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreHooks.h"
#include "platform/Ui.h"
#include "SeitenleistenAnbindung.h"
#include "Splash.h"
#include "controls/ctlToolBox.h"
#include "panels/Infolisten.h"
#include "panels/SeitenpanelWidgets.h"
#include "uibase/Styler.h"
#include "Symbole.h"
#include "controls/PropertyStore.h"
#include "controls/Schriften.h"
#include "core/EinstellungsDienste.h"
#include "core/FarbeUndTasten.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "drawing/BgrFarbe.h"
#include "drawing/DrawingState.h"
#include "project/ProjektDienste.h"
#include "project/ProjektListe.h"
#include "core/Syntax.h"
#include "core/ui/NetzwerkDialog.h"
#include "uibase/Projektzustand.h"
#include "project/ProjectState.h"
#include "platform/Clock.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>
#include <tuple>
#include <utility>

namespace app {

namespace {

// The project list: when the planner opens it, the projects it marks as held by another
// instance are looked at again, so that a holder that has ended meanwhile no longer keeps the
// mark until the next scan.
class ProjektListenBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        // Has to run before the base class opens the list, because the popup is laid out from the
        // entries as they stand at that moment.
        project::erneuereSperrmarken();
        QComboBox::showPopup();
    }
};

// Design sizes in pixels: the open bar holders and the fixed parts of the centre.
constexpr int HalterLinksBreite = 272;
// The size the right holder is built with. Form_Resize afterwards gives both side holders one
// common thickness, which it derives from HalterLinksBreite, so a change here alone does not last
// beyond the first layout.
constexpr int HalterRechtsBreite = 272;
constexpr int HalterObenHoehe = 112;
constexpr int HalterUntenHoehe = 118;
// The strip stays reserved even though Picture3 is hidden: Form_Resize reads its width as the left
// offset of desk frame and header.
constexpr int Picture3Breite = 8;
// Holds the three information lines of 16 pixels each, which start at y = 1 and so end at 49.
constexpr int FlipObenHoehe = 51;
// The quick tool bar's place after a reset.
constexpr int SchnellLeisteLinks = 4;
constexpr int SchnellLeisteOben = 4;

// A panel of the status bar: it asks for its set width but gives way in a narrow window.
class StatusPanelLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Width in pixels that sizeHint reports. The layout reads it again only after
    // updateGeometry(), so it is set through setzeStatusPanelBreite. The minimum width of 0 below
    // is what allows the panel to shrink in a narrow window.
    int breite = 0;
    QSize sizeHint() const override { return QSize(breite, QLabel::sizeHint().height()); }
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }
};

QString name(const char* basis, int index) { return steuerName(QString::fromLatin1(basis), index); }

// One step of the layout: whatever fails in it is logged and the next step runs.
template <typename F>
void layoutSchritt(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        schreibProt(QStringLiteral("F:Form_Resize:") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        schreibProt(QStringLiteral("F:Form_Resize:unbekannter Fehler"));
    }
}

// Sizes the window system would refuse leave the control as it was.
void setzeX(QWidget* w, int x) { w->move(x, w->y()); }
void setzeY(QWidget* w, int y) { w->move(w->x(), y); }
void setzeB(QWidget* w, int b)
{
    // Zero is a valid size and is applied; a negative one is dropped and the old width stays.
    if (b >= 0)
        w->resize(b, w->height());
}
void setzeH(QWidget* w, int h)
{
    // Happens in a low window: with the lower bar open at 118 and the header at 51, a central
    // frame of 150 pixels would leave the desk frame 150 - 51 - 118 = -19, so it keeps its former
    // height.
    if (h >= 0)
        w->resize(w->width(), h);
}

QPushButton* knopf(const QString& text, const QString& objekt, QWidget* eltern,
                   const QString& tipp = {})
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(objekt);
    if (!tipp.isEmpty())
        k->setToolTip(tipp);
    return k;
}

// A button with the back colour of its design (a colour value &H00BBGGRR or a system colour).
void knopfFarbe(QPushButton* k, int32_t farbe)
{
    // Changes a copy of the button's own palette, so the other colour roles stay as they were.
    QPalette p = k->palette();
    p.setColor(QPalette::Button, drawing::farbeAusBgr(farbe));
    k->setPalette(p);
}

// The compact buttons of the panels: the side panels are small.
QPushButton* kleinerKnopf(const QString& text, const QString& objekt, QWidget* eltern, const QString& tipp = {})
{
    QPushButton* k = knopf(text, objekt, eltern, tipp);
    k->setFixedHeight(20);
    return k;
}

} // namespace

// ---- Construction -----------------------------------------------------------------------

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    // The design caption; the start-up gives the real one once no other instance is found.
    setWindowTitle(QStringLiteral("_TeGrIoN"));
    setWindowIcon(QIcon(programmBild(64)));
    uibase::state().Hauptfenster = this;
    m_cTT = controls::tooltipsVon(this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The panels count from 1, as schreibeStatusPanel and setzeStatusPanelBreite expect; no label
    // is made for index 0.
    for (int i = 1; i <= 2; ++i) {
        StatusPanel[i] = new StatusPanelLabel(StatusBar1);
        StatusPanel[i]->setObjectName(name("StatusPanel", i));
        StatusPanel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addWidget(StatusPanel[i]);
    }
    // Both calls dereference the labels, so they have to follow the loop that creates them.
    setzeStatusPanelBreite(1, 667);
    setzeStatusPanelBreite(2, 267);
    setStatusBar(StatusBar1);

    // The order matters. The panels are parked in a child of Rahmen and the quick tool bar lies on
    // PDesk, so the frame comes first. The window services fill Combo1 and Combo2 and refer to
    // Label16 and quickInfo, so they need frame and panels. aktualisiereFreigaben comes last
    // because it walks the menu actions, asks the window's own commands and dereferences the
    // buttons of the panels and the quick tool bar.
    baueRahmen();
    bauePanels();
    baueSchnellLeiste();
    baueMenues();
    registriereEigeneBefehle();
    installiereFensterDienste();
    aktualisiereFreigaben();
}

MDIForm1::~MDIForm1()
{
    // The installed functions hold this window and use its widgets, so they are withdrawn first,
    // while the members still exist.
    entferneFensterDienste();
    // Cleared only if it still names this window; a window that registered itself later keeps its
    // entry.
    if (uibase::state().Hauptfenster == this)
        uibase::state().Hauptfenster = nullptr;
}

void MDIForm1::installiereFensterDienste()
{
    // Most functions set below capture this window. Each service entry set here therefore has its
    // counterpart in entferneFensterDienste; a new one needs a line there as well, or it would be
    // called on a deleted window.
    project::ProjektDienste& p = project::dienste();
    p.setzeKeinprojekt = [this] { setzeKeinprojekt(); };
    p.setzeEinprojekt = [this] { setzeEinprojekt(); };
    p.leereListenZeigeDesk = [this] {
        panels::leereInfolisten();
        PictureBack->show();
    };
    // No roof on the desk (a project without roofs): the panels name nothing, whatever
    // components stay in memory.
    p.versteckeDesk = [this] {
        PictureBack->hide();
        pruefeAnzeigen();
    };
    p.leftBarFokus = [this] { PLeftBarSetFocus(); };
    p.projektListeGeaendert = [this] { zeigeProjektListe(); };
    p.dachListeGeaendert = [this] { zeigeDachListe(); };
    // activated comes from a choice by the user, not from setCurrentIndex in code, so refilling a
    // list in zeigeProjektListe or zeigeDachListe does not load a project or a roof.
    connect(Combo1, &QComboBox::activated, this, [](int k) { project::waehleProjekt(k); });
    connect(Combo2, &QComboBox::activated, this, [](int k) { project::waehleDach(k); });
    // The change notices were hooked up just now, so lists that were filled earlier are fetched
    // once by hand.
    zeigeProjektListe();
    zeigeDachListe();

    drawing::Dienste& z = drawing::state().dienste;
    z.zeigePDesk = [this] { PDesk->show(); };
    // Project number and roof number together identify the roof; setzeKeinprojekt sets both to 0.
    z.dachSchluessel = [] {
        const project::State& ps = project::state();
        return std::pair<int32_t, int32_t>{ps.projekt.Projektnummer, ps.dach.DachNummer};
    };
    z.setzeDeskBauteil = [] { project::setzeDeskBauteil(); };
    drawing::state().komposition.trapez = [] {
        const project::Dach& d = project::state().dach;
        return std::pair<int32_t, int32_t>{d.TrapezDistanz, d.TrapezStart};
    };
    project::DachDienste& dd = project::dachDienste();
    // The roof's components go (another roof or project, a new roof, a reload): the header,
    // the lists and the panels name none of them.
    dd.loescheBauteile = [] {
        // The components go first, then what names them: header, information lists and panels are
        // refreshed against the emptied state. In the reverse order they could pick up a component
        // that is about to disappear.
        drawing::loescheBauteile();
        editing::zeigeKopfBauteil(0);
        panels::leereInfolisten();
        pruefeAnzeigen();
    };
    // Every delete ends in core's list check: the panels follow it.
    core::hooks().anzeigenPruefen = [] { pruefeAnzeigen(); };
    // Asks for the hidden flag of PictureBack itself, which setzeKeinprojekt and versteckeDesk
    // set. Unlike isVisible(), used for deskSichtbar below, the answer does not depend on whether
    // the window around it is already shown.
    core::hooks().dachAufDemDesk = [this] { return !PictureBack->isHidden(); };
    // The highest index, not the number: three pictures give 2, and an empty list gives -1.
    dd.hoechstesBild = [] { return static_cast<int32_t>(drawing::state().deskBilder.pBauteil.size()) - 1; };
    dd.deskSichtbar = [this] { return PDesk->isVisible(); };
    dd.deskBild = [] { return uibase::state().DeskBild; };
    core::bauteilDienste().loadpbauteil = [](int32_t n) { drawing::loadpbauteil(n); };
    z.dachComboText = [] {
        const project::State& ps = project::state();
        const int32_t k = ps.Combo2ListIndex;
        return k >= 0 && k < ps.Combo2.size() ? ps.Combo2.at(k) : QString();
    };
    // Shows or hides the load-area buttons R, 0, 90, 180 and 270 of the layer panel together;
    // bauePanels creates them hidden.
    z.windrichtungsKnoepfe = [this](bool an) {
        for (QPushButton* k : Command24)
            k->setVisible(an);
    };

    core::EinstellungsDienste& e = core::einstellungsDienste();
    e.quickInfo = [this](bool sichtbar, int links, int oben) {
        quickInfo->setVisible(sichtbar);
        quickInfo->move(links, oben);
    };
    e.netzwerkDialog = [this] { return zeigeNetzwerkDialog(this); };
    // "keine Dreiecke" and "keine Kommentare" run the "Reset" button.
    e.command13Click = [this] { Command13_Click(); };
    // The status label of "Rasterung" shows what the commands report ("Teilweise nicht
    // möglich !", "Auto-Ausrichten ok", ...), at once, until the heartbeat clears it.
    core::hooks().statusText = [this](const QString& text) {
        Label16->setText(text);
        // repaint() draws before it returns, while setText alone waits for the event loop. A text
        // reported in the middle of a long command would otherwise appear only after the command
        // has ended.
        Label16->repaint();
    };
    e.zeigDateiDialog = [this](const QString& titel, const QString& ordner, const QString& filter, int flags) {
        QString name;
        uibase::zeigDateiDialog(titel, ordner, filter, name, flags, this);
        return name;
    };
}

void MDIForm1::entferneFensterDienste()
{
    // What pointed at this window goes back to the stand-ins of the owning folders.
    const project::ProjektDienste leer;
    project::ProjektDienste& p = project::dienste();
    p.setzeKeinprojekt = leer.setzeKeinprojekt;
    p.setzeEinprojekt = leer.setzeEinprojekt;
    p.leereListenZeigeDesk = leer.leereListenZeigeDesk;
    p.versteckeDesk = leer.versteckeDesk;
    p.leftBarFokus = leer.leftBarFokus;
    p.projektListeGeaendert = leer.projektListeGeaendert;
    p.dachListeGeaendert = leer.dachListeGeaendert;
    const drawing::Dienste standard = drawing::State::standardDienste();
    drawing::state().dienste.zeigePDesk = standard.zeigePDesk;
    drawing::state().dienste.dachSchluessel = standard.dachSchluessel;
    drawing::state().dienste.setzeDeskBauteil = standard.setzeDeskBauteil;
    drawing::state().komposition.trapez = drawing::KompositionsDienste::standard().trapez;
    drawing::state().dienste.dachComboText = standard.dachComboText;
    project::DachDienste& dd = project::dachDienste();
    dd.loescheBauteile = nullptr;
    core::hooks().anzeigenPruefen = nullptr;
    core::hooks().dachAufDemDesk = nullptr;
    dd.hoechstesBild = nullptr;
    dd.deskSichtbar = nullptr;
    dd.deskBild = nullptr;
    // An empty function instead of nullptr, so that a call after the window's end simply does
    // nothing.
    core::bauteilDienste().loadpbauteil = [](int32_t) {};
    drawing::state().dienste.windrichtungsKnoepfe = standard.windrichtungsKnoepfe;
    core::einstellungsDienste().quickInfo = nullptr;
    core::einstellungsDienste().zeigDateiDialog = nullptr;
    core::einstellungsDienste().netzwerkDialog = nullptr;
    core::einstellungsDienste().command13Click = nullptr;
    core::hooks().statusText = nullptr;
}

void MDIForm1::zeigeProjektListe()
{
    // The state holds the list and the chosen index, and the combo box displays them. The blocker
    // keeps the refill silent, since clear() and setCurrentIndex() would report index changes that
    // nobody chose. The index is set after the entries because an empty box does not accept one.
    const project::State& s = project::state();
    const QSignalBlocker still(Combo1);
    Combo1->clear();
    Combo1->addItems(s.Combo1);
    Combo1->setCurrentIndex(s.Combo1ListIndex);
}

void MDIForm1::zeigeDachListe()
{
    // Works like zeigeProjektListe. An index of -1 leaves the box without a chosen roof;
    // dachComboText, which reads the same state, then gives an empty text.
    const project::State& s = project::state();
    const QSignalBlocker still(Combo2);
    Combo2->clear();
    Combo2->addItems(s.Combo2);
    Combo2->setCurrentIndex(s.Combo2ListIndex);
}

void MDIForm1::zeigeHintergrundWerte()
{
    // The scroll bars write to the options model when they change, and the model's signals lead
    // back here, so both bars are blocked while they are set. It also matters at the limits: a
    // brightness of 40 is clamped by HScroll2 to its minimum of 50, and unblocked the bar would
    // write that 50 back into the model, while the label shows the model's 40.
    const core::OptionenModell& o = core::optionen();
    const QSignalBlocker still2(HScroll2);
    const QSignalBlocker still3(HScroll3);
    HScroll2->setValue(o.helligkeit());
    HScroll3->setValue(o.kontrast());
    Label21[0]->setText(QString::number(o.helligkeit()));
    Label21[1]->setText(QString::number(o.kontrast()));
}

void MDIForm1::baueRahmen()
{
    Rahmen = new QWidget(this);
    Rahmen->setObjectName(QStringLiteral("Rahmen"));
    setCentralWidget(Rahmen);

    auto bild = [](QWidget* eltern, const char* objekt) {
        auto* b = new Bildfeld(eltern);
        b->setObjectName(QString::fromLatin1(objekt));
        return b;
    };

    // A bar holder of a Style, open at its design thickness in pixels.
    const auto halter = [this](QWidget* eltern, const char* objekt, int16_t stil, int offen) {
        auto* h = new controls::ctlFlip(eltern);
        h->setObjectName(QString::fromLatin1(objekt));
        h->setStyle(stil);
        h->setTitle(QString());
        h->setPicholder(cx_ph);
        // For styles 1 and 2, the side holders, the thickness is the width; for 0 and 3, top and
        // bottom, it is the height. The other dimension comes from Form_Resize.
        if (stil == 1 || stil == 2)
            h->resize(offen, h->height());
        else
            h->resize(h->width(), offen);
        // savedSize is the thickness the holder slides open to, kept in twips, hence the
        // conversion from pixels.
        h->savedSize = static_cast<float>(offen * controls::TwipsProPixel);
        return h;
    };
    // Must exist before the first call of halter, which passes it to the holder; the lambda above
    // reads the member when it is called, not when it is defined.
    cx_ph = new controls::Picholder(this);
    cx_ph->setObjectName(QStringLiteral("cx_ph"));
    PTopBarHolder = halter(Rahmen, "PTopBarHolder", 0, HalterObenHoehe);
    PLeftbarHolder = halter(Rahmen, "PLeftbarHolder", 1, HalterLinksBreite);
    PRightbarHolder = halter(Rahmen, "PRightbarHolder", 2, HalterRechtsBreite);
    PBottombar = new QWidget(Rahmen);
    PBottombar->setObjectName(QStringLiteral("PBottombar"));

    // Each bar lies in a scroll area in its holder; the panels take their cross size from the
    // bars before the first layout runs.
    const auto leiste = [&bild](controls::ctlFlip* halter, const char* objekt, bool spalte, QSize groesse) {
        Bildfeld* b = bild(nullptr, objekt);
        b->resize(groesse);
        auto* f = new panels::LeistenFlaeche(b, spalte, halter);
        f->setObjectName(QString::fromLatin1(objekt) + QStringLiteral("Flaeche"));
        f->resize(groesse);
        return std::pair{b, f};
    };
    // A bar is thinner than its open holder by ZuPixel, the strip that Form_Resize leaves free
    // beside the scroll area. The lengths 640 and 480 are starting values for the areas until the
    // first layout.
    std::tie(PTopbar, PTopbarFlaeche) =
        leiste(PTopBarHolder, "PTopbar", false, QSize(640, HalterObenHoehe - controls::ctlFlip::ZuPixel));
    std::tie(PLeftbar, PLeftbarFlaeche) =
        leiste(PLeftbarHolder, "PLeftbar", true, QSize(HalterLinksBreite - controls::ctlFlip::ZuPixel, 480));
    std::tie(PRightbar, PRightbarFlaeche) =
        leiste(PRightbarHolder, "PRightbar", true, QSize(HalterRechtsBreite - controls::ctlFlip::ZuPixel, 480));

    PictureBack1 = bild(Rahmen, "PictureBack1");
    Picture3 = bild(PictureBack1, "Picture3");
    Picture3->resize(Picture3Breite, Picture3->height());
    Picture3->hide();
    FlipOben = bild(PictureBack1, "FlipOben");
    FlipOben->resize(FlipOben->width(), FlipObenHoehe);
    // The three information lines, top to bottom: li(1), li(2), li(0).
    const int reihe[3] = {2, 0, 1};
    // reihe gives the line in which each label stands: li[1] lies at y = 1, li[2] at 17 and li[0]
    // at 33.
    for (int i = 0; i < 3; ++i) {
        li[i] = new KlickLabel(FlipOben);
        li[i]->setObjectName(name("li", i));
        li[i]->setAlignment(Qt::AlignCenter);
        li[i]->setGeometry(0, 1 + reihe[i] * 16, FlipOben->width(), 16);
    }
    QFont fett = li[1]->font();
    fett.setBold(true);
    li[1]->setFont(fett);
    // The third line refreshes the load information with its caption.
    connect(static_cast<KlickLabel*>(li[2]), &KlickLabel::geklickt, this, [this] {
        QString text = li[2]->text();
        if (uibase::dienste().SpecialInfo)
            uibase::dienste().SpecialInfo(text);
    });

    PictureBack = bild(PictureBack1, "PictureBack");
    PDesk = bild(PictureBack, "PDesk");
    // With ClickFocus a click into the desk takes the keyboard focus away from an input field, so
    // that the following keys go to the desk.
    PDesk->setFocusPolicy(Qt::ClickFocus);
    // The component images live in one scene on the desk, below the desk's other children.
    DeskSicht = new drawing::DeskView(PDesk);
    DeskSicht->setObjectName(QStringLiteral("DeskSicht"));
    PBlue = bild(PictureBack, "PBlue");
    pDownbarHolder = halter(PictureBack1, "pDownbarHolder", 3, HalterUntenHoehe);
    std::tie(PDownBar, PDownBarFlaeche) =
        leiste(pDownbarHolder, "PDownBar", false, QSize(640, HalterUntenHoehe - controls::ctlFlip::ZuPixel));

    for (Bildfeld* b : {PDownBar, PDesk, FlipOben})
        b->setzeRahmenLinie(true);
    for (Bildfeld* leiste : {PLeftbar, PRightbar, PTopbar}) {
        leiste->setFocusPolicy(Qt::ClickFocus);
        leiste->setzeRahmenLinie(true);
        connect(leiste, &Bildfeld::mausBewegt, this, [] { setzePfeilZeiger(); });
        connect(leiste, &Bildfeld::tasteGedrueckt, this, [](int taste, int shift) {
            // Looked up at each key press instead of being captured here, because the service may
            // be installed after the window is built; until then the key has no effect in this
            // handler.
            if (uibase::dienste().checkkey)
                uibase::dienste().checkkey(static_cast<int16_t>(tastenCode(taste)),
                                   static_cast<int16_t>(shift));
        });
    }
    PictureBack1->setzeRahmenLinie(true);
    connect(PictureBack, &Bildfeld::geklickt, this, &MDIForm1::PictureBack_Click);
    connect(PictureBack, &Bildfeld::mausBewegt, this, [] { setzeNormalZeiger(); });
    connect(PictureBack, &Bildfeld::groesseGeaendert, this, [] {
        if (uibase::dienste().sizePicture2)
            uibase::dienste().sizePicture2();
    });
    // A holder that has finished sliding has another thickness, and the parts beside it have to
    // move up or make room.
    for (controls::ctlFlip* h : {PTopBarHolder, PLeftbarHolder, PRightbarHolder, pDownbarHolder})
        connect(h, &controls::ctlFlip::flipDone, this, &MDIForm1::Form_Resize);
    // A row bar that came to scroll (or ceased to) gets its holder's height after the layout
    // that found it out.
    for (panels::LeistenFlaeche* f : {PTopbarFlaeche, PDownBarFlaeche})
        connect(f, &panels::LeistenFlaeche::rolltGeaendert, this, &MDIForm1::Form_Resize, Qt::QueuedConnection);
    // Rahmen has no layout manager. Its resize events, caught in eventFilter, are what makes
    // Form_Resize place its children. The tool box and the quick tool bar do not exist yet at this
    // point; Form_Resize returns early as long as LayoutErlaubt is not set.
    Rahmen->installEventFilter(this);

    // The quick-info box on the desk, hidden until option "QuickInfo" shows it.
    quickInfo = bild(PDesk, "quickInfo");
    // Five lines (name, width, height, position) above the two buttons.
    quickInfo->setGeometry(-200, -200, 200, 110);
    quickInfo->setFrameStyle(QFrame::Box | QFrame::Plain);
    quickInfoText = new QLabel(quickInfo);
    quickInfoText->setObjectName(QStringLiteral("quickInfoText"));
    // The text takes the rows from 4 to 77; the buttons start at 82 and end at 103, inside the box
    // height of 110.
    quickInfoText->setGeometry(6, 4, 188, 74);
    quickInfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    quickInfoText->setWordWrap(true);
    Command21 = knopf(QStringLiteral("&X"), QStringLiteral("Command21"), quickInfo,
                      QStringLiteral("Quickinfo ausschalten"));
    Command21->setGeometry(168, 82, 26, 22);
    Command22 = knopf(QStringLiteral("Edit"), QStringLiteral("Command22"), quickInfo,
                      QStringLiteral("Bauteil im Editor bearbeiten"));
    Command22->setGeometry(118, 82, 46, 22);
    quickInfo->hide();
    connect(Command21, &QPushButton::clicked, this, &MDIForm1::Command21_Click);
    connect(Command22, &QPushButton::clicked, this, &MDIForm1::Command22_Click);
    connect(quickInfo, &Bildfeld::geklickt, this, &MDIForm1::quickInfo_Click);
}

void MDIForm1::baueSchnellLeiste()
{
    // A child of the desk created after DeskSicht, so it lies above the scene. It is not part of a
    // layout there: it keeps its place, and Form_Resize pulls it back when the desk becomes too
    // small for it.
    Quicktoolbar = new SchnellLeiste(PDesk);
    Quicktoolbar->setObjectName(QStringLiteral("Quicktoolbar"));
    Quicktoolbar->setProperty("tegrionTyp", QStringLiteral("SCHNELLLEISTE"));
    Quicktoolbar->setzeHintergrund(drawing::farbeAusBgr(0x404040));
    auto* spalte = new QVBoxLayout(Quicktoolbar);
    spalte->setContentsMargins(3, 3, 3, 3);
    spalte->setSpacing(2);

    PushButton2 = knopf(QStringLiteral("X"), QStringLiteral("PushButton2"), Quicktoolbar,
                        QStringLiteral("Alle Seitenleisten auf- oder zuklappen"));
    PushButton2->setFixedSize(40, 40);
    QFont f = PushButton2->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    PushButton2->setFont(f);
    spalte->addWidget(PushButton2);
    connect(PushButton2, &QPushButton::clicked, this, &MDIForm1::PushButton2_Click);

    // The position in this array is the button's number: 0 trash, 1 undo, 2 groups, 3 mount, 4
    // distribute. IX_Click, IX_DragDrop and the enabling in aktualisiereFreigaben use the same
    // numbers, so they must be changed together; the order on screen is set separately below.
    const QIcon bilder[5] = {symbolPapierkorb(), symbolUndo(), symbolGruppen(), symbolMontieren(),
                             symbolVerteilen()};
    const QString tipps[5] = {QStringLiteral("Bauteil löschen"), QStringLiteral("Rückgängig"),
                              QStringLiteral("Automatisch Montagegruppen bilden"),
                              QStringLiteral("Alle Montagegruppen montieren"),
                              QStringLiteral("Maximal auf Dach/Zielfläche verteilen")};
    for (int i = 0; i < 5; ++i) {
        IX[i] = new IXKnopf(Quicktoolbar);
        IX[i]->setObjectName(name("IX", i));
        IX[i]->setIcon(bilder[i]);
        IX[i]->setToolTip(tipps[i]);
        connect(IX[i], &QToolButton::clicked, this, [this, i] { IX_Click(i); });
        connect(IX[i], &IXKnopf::abgelegt, this, [this, i](int quelle) { IX_DragDrop(i, quelle); });
    }
    // Top to bottom: the panel toggle, trash, undo, distribute, groups, mount.
    for (int i : {0, 1, 4, 2, 3})
        spalte->addWidget(IX[i]);
    // No layout above sizes the bar, so it has to take the size of its buttons itself; the edge
    // check in Form_Resize relies on that width and height.
    Quicktoolbar->adjustSize();
    Quicktoolbar->move(SchnellLeisteLinks, SchnellLeisteOben);
}

void MDIForm1::bauePanels()
{
    // Every panel starts hidden in the parking box; the start-up puts them into their bars.
    Picture8 = new Bildfeld(Rahmen);
    Picture8->setObjectName(QStringLiteral("Picture8"));
    Picture8->hide();
    auto mache = [this](auto& feld, int f) {
        for (size_t i = 0; i < feld.size(); ++i)
            feld[i] = panels::baueSeitenPanel(f, static_cast<int>(i), Picture8);
    };
    // The four families are filled before the blocks below, since these build their contents into
    // the panels made here.
    mache(cx, panels::Cx);
    mache(cy, panels::Cy);
    mache(cz, panels::Cz);
    mache(cw, panels::Cw);
    const auto inhalt = [](controls::ctlToolBox* panel) { return panels::panelInhalt(panel); };

    // Zoom buttons of "Minimap"; the navigator's binding places them below the overview.
    {
        const char* texte[4] = {"x", "+", "-", "G"};
        const char* tipps[4] = {"", "Hiermit zommt man sich in die Dachansicht weiter hinein",
                                "Hiermit zommt man sich aus der Dachansicht weiter heraus", ""};
        for (int i = 0; i < 4; ++i) {
            Command5[i] = kleinerKnopf(QString::fromLatin1(texte[i]), name("Command5", i), inhalt(cx[0]),
                                       QString::fromUtf8(tipps[i]));
            Command5[i]->setFixedWidth(28);
            connect(Command5[i], &QPushButton::clicked, this, [i] { zoomKnopf(i); });
        }
    }

    // Toolbox: the grid of cells in its scroll area.
    PToolContainer = new panels::ToolboxFlaeche(inhalt(cx[1]));
    (new QVBoxLayout(inhalt(cx[1])))->setContentsMargins(0, 0, 0, 0);
    inhalt(cx[1])->layout()->addWidget(PToolContainer);
    // Grid and scroll bar are parts of PToolContainer; the window keeps pointers to them for
    // direct access.
    PToolBack = PToolContainer->gitter();
    TScroll = PToolContainer->leiste();

    // Layer panel: the load-area buttons, shown while the load areas are.
    {
        auto* zeilen = new QVBoxLayout(inhalt(cx[2]));
        zeilen->setContentsMargins(4, 2, 4, 2);
        zeilen->setSpacing(2);
        auto* schalter = new QHBoxLayout;
        schalter->setSpacing(2);
        const char* texte16[3] = {"AN", "AUS", "SPERR"};
        const char* tipps16[3] = {"Hiermit schalten Sie die Sichtbarkeit einer Lage/Layer ein",
                                  "Hiermit schalten Sie die Sichtbarkeit einer Lage/Layer aus", ""};
        for (int i = 0; i < 3; ++i) {
            Command16[i] = kleinerKnopf(QString::fromLatin1(texte16[i]), name("Command16", i), inhalt(cx[2]),
                                        QString::fromUtf8(tipps16[i]));
            Command16[i]->setFixedWidth(44);
            schalter->addWidget(Command16[i]);
            connect(Command16[i], &QPushButton::clicked, this, [i] { drawing::Command16_Click(i); });
        }
        schalter->addStretch();
        zeilen->addLayout(schalter);
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(2);
        zeilen->addLayout(reihe);
        zeilen->addStretch();
        const char* texte[5] = {"R", "0", "90", "180", "270"};
        for (int i = 0; i < 5; ++i) {
            Command24[i] = knopf(QString::fromLatin1(texte[i]), name("Command24", i), inhalt(cx[2]));
            Command24[i]->setFixedSize(34, 20);
            // Stays hidden until the service windrichtungsKnoepfe, set in
            // installiereFensterDienste, shows the whole row.
            Command24[i]->hide();
            reihe->addWidget(Command24[i]);
            connect(Command24[i], &QPushButton::clicked, this, [this, i] { Command24_Click(i); });
        }
        reihe->addStretch();
        // "Superlayer" above the top layer's box.
        auto* superlayer = new QLabel(QStringLiteral("Superlayer"), inhalt(cx[2]));
        superlayer->setObjectName(QStringLiteral("LabelSuperlayer"));
        // Label and box are each added behind the stretch of their row, so both move to the right
        // edge and stand one above the other.
        schalter->addWidget(superlayer);
        Text9 = new QLineEdit(inhalt(cx[2]));
        Text9->setObjectName(QStringLiteral("Text9"));
        Text9->setToolTip(QStringLiteral("Eine Layer die über allen anderen angezeigt wird"));
        Text9->setFixedSize(44, 18);
        reihe->addWidget(Text9);
    }

    // Clone counters in the middle of the clone buttons' square; they count with the mouse.
    {
        QWidget* in = inhalt(cx[3]);
        auto* gitter = new QGridLayout(in);
        gitter->setObjectName(QStringLiteral("KlonenGitter"));
        gitter->setContentsMargins(4, 4, 4, 4);
        gitter->setSpacing(2);
        auto* zaehler = new QHBoxLayout;
        zaehler->setSpacing(2);
        const char* tipps[2] = {"", "Hier stellt man die Anzahl Bauteile ein die in der gewählten Richtung geklont werden"};
        for (int i = 0; i < 2; ++i) {
            text2[i] = new KlickLabel(in);
            text2[i]->setObjectName(name("text2", i));
            text2[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
            text2[i]->setAlignment(Qt::AlignCenter);
            text2[i]->setFixedSize(28, 20);
            text2[i]->setToolTip(QString::fromUtf8(tipps[i]));
            // The caption lives in the state and may have been set before the window existed; the
            // label takes it over here.
            text2[i]->setText(uibase::state().text2[i]);
            zaehler->addWidget(text2[i]);
        }
        gitter->addLayout(zaehler, 1, 1);
        // Row and column for each button. Entry 0 is a filler, because the buttons count from 1.
        // Numbers 1 to 4 stand left, top, right and bottom, 5 to 8 in the corners, and cell (1, 1)
        // is left to the counters.
        const int platz[9][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 2}, {2, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}};
        for (int i = 1; i <= 8; ++i) {
            Command20[i] = kleinerKnopf(QStringLiteral("+"), name("Command20", i), in, QStringLiteral("Klonen"));
            Command20[i]->setFixedWidth(24);
            knopfFarbe(Command20[i], static_cast<int32_t>(platform::standardSystemColor(12)));
            gitter->addWidget(Command20[i], platz[i][0], platz[i][1], Qt::AlignCenter);
            connect(Command20[i], &QPushButton::clicked, this, [i] { klonen(i); });
        }
        // Column 3 and row 3 hold nothing and absorb the spare space, so the square of buttons
        // stays together at the top left.
        gitter->setColumnStretch(3, 1);
        gitter->setRowStretch(3, 1);
    }

    // Colours, tiles, toolbox columns, background brightness and contrast.
    {
        QWidget* in = inhalt(cx[4]);
        auto* gitter = new QGridLayout(in);
        gitter->setContentsMargins(4, 3, 4, 3);
        gitter->setHorizontalSpacing(3);
        gitter->setVerticalSpacing(3);
        // Narrow spacing and tiles keep the rows inside the panel when a small screen makes
        // the bar thinner and its scroll bar takes a strip of it.
        auto* farben = new QHBoxLayout;
        farben->setSpacing(1);
        // Swatches 0 to 9 show colours of the palette, 10 to 13 stand for the four background
        // pictures and are enabled with the service Kacheln. With number 9 hidden, the visible
        // ones need 9 * 14 + 4 * 18 = 198 pixels before the gaps.
        for (int i = 0; i < 14; ++i) {
            Picture7[i] = new Bildfeld(in);
            Picture7[i]->setObjectName(name("Picture7", i));
            Picture7[i]->setFixedSize(i < 10 ? 14 : 18, 14);
            Picture7[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
            Picture7[i]->setzeHintergrund(drawing::farbeAusBgr(uibase::state().Farbpalette[i]));
            Picture7[i]->setToolTip(i < 10 ? QStringLiteral("Hintergrundfarbe der Fenster")
                                           : QStringLiteral("Hintergrundbild"));
            if (i == 10)
                farben->addSpacing(6);
            farben->addWidget(Picture7[i]);
            connect(Picture7[i], &Bildfeld::geklickt, this, [this, i] { Picture7_Click(i); });
        }
        // A hidden widget takes no room in the layout, so the row closes up, while the index still
        // matches its entry in Farbpalette.
        Picture7[9]->hide();
        farben->addStretch();
        gitter->addLayout(farben, 0, 0, 1, 3);

        auto* spalten = new QHBoxLayout;
        spalten->setSpacing(1);
        auto* spaltenText = new QLabel(QStringLiteral("Spalten Toolbox"), in);
        spaltenText->setObjectName(QStringLiteral("LabelSpalten"));
        spalten->addWidget(spaltenText);
        // The caption is the number of columns, the handler receives the index: the button "1"
        // calls Command25_Click(0).
        for (int i = 0; i < 6; ++i) {
            Command25[i] = knopf(QString::number(i + 1), name("Command25", i), in);
            Command25[i]->setFixedSize(18, 18);
            spalten->addWidget(Command25[i]);
            connect(Command25[i], &QPushButton::clicked, this, [this, i] { Command25_Click(i); });
        }
        Command23 = knopf(QStringLiteral("FLIP"), QStringLiteral("Command23"), in);
        Command23->hide();
        connect(Command23, &QPushButton::clicked, this, &MDIForm1::Command23_Click);
        Command26 = knopf(QStringLiteral("Gradienten"), QStringLiteral("Command26"), in);
        Command26->hide();
        connect(Command26, &QPushButton::clicked, this, &MDIForm1::Command26_Click);
        Command27 = knopf(QStringLiteral("HG"), QStringLiteral("Command27"), in);
        Command27->hide();
        connect(Command27, &QPushButton::clicked, this, &MDIForm1::Command27_Click);
        spalten->addStretch();
        gitter->addLayout(spalten, 1, 0, 1, 3);

        auto* hellText = new QLabel(QStringLiteral("&Helligkeit"), in);
        hellText->setObjectName(QStringLiteral("LabelHelligkeit"));
        HScroll2 = new QScrollBar(Qt::Horizontal, in);
        HScroll2->setObjectName(QStringLiteral("HScroll2"));
        // Range and starting value are set before valueChanged is connected further down. A fresh
        // bar stands at 0, so setRange already moves it to 50, and a connected handler would write
        // that into the options model.
        HScroll2->setRange(50, 150);
        HScroll2->setValue(50);
        hellText->setBuddy(HScroll2);
        auto* kontrastText = new QLabel(QStringLiteral("Kontrast"), in);
        kontrastText->setObjectName(QStringLiteral("LabelKontrast"));
        HScroll3 = new QScrollBar(Qt::Horizontal, in);
        HScroll3->setObjectName(QStringLiteral("HScroll3"));
        HScroll3->setRange(1, 200);
        HScroll3->setValue(1);
        for (int i = 0; i < 2; ++i) {
            Label21[i] = new QLabel(in);
            Label21[i]->setObjectName(name("Label21", i));
            Label21[i]->setMinimumWidth(28);
        }
        gitter->addWidget(hellText, 2, 0);
        gitter->addWidget(HScroll2, 2, 1);
        gitter->addWidget(Label21[0], 2, 2);
        gitter->addWidget(kontrastText, 3, 0);
        gitter->addWidget(HScroll3, 3, 1);
        gitter->addWidget(Label21[1], 3, 2);
        gitter->setRowStretch(4, 1);
        // The bars show the options model; a change runs the background rebuild there.
        connect(HScroll2, &QScrollBar::valueChanged, this, [](int v) { core::optionen().setzeHelligkeit(v); });
        connect(HScroll3, &QScrollBar::valueChanged, this, [](int v) { core::optionen().setzeKontrast(v); });
        // Whichever way the model changes, by one of these bars or by a complete reload of the
        // options, the display is taken from the model again.
        connect(&core::optionen(), &core::OptionenModell::hintergrundGeaendert, this,
                &MDIForm1::zeigeHintergrundWerte);
        connect(&core::optionen(), &core::OptionenModell::allesGeaendert, this,
                &MDIForm1::zeigeHintergrundWerte);
        // Replaces the starting values 50 and 1 by those of the model.
        zeigeHintergrundWerte();
    }

    // Mouse actions: the layer choice and the brush.
    {
        auto* spalte = new QVBoxLayout(inhalt(cx[6]));
        spalte->setContentsMargins(4, 4, 4, 4);
        Combo4 = new QComboBox(inhalt(cx[6]));
        Combo4->setObjectName(QStringLiteral("Combo4"));
        Combo3 = new QComboBox(inhalt(cx[6]));
        Combo3->setObjectName(QStringLiteral("Combo3"));
        spalte->addWidget(Combo4);
        spalte->addWidget(Combo3);
        spalte->addStretch();
        // currentIndexChanged also fires when code changes the index, for example when the first
        // entry is added to the empty box. Whoever fills Combo4 has to block its signals if
        // Combo4_Click is not meant to run; Combo1 and Combo2 use activated and differ in this.
        connect(Combo4, &QComboBox::currentIndexChanged, this, &MDIForm1::Combo4_Click);
    }

    // Project and roof choice.
    {
        QWidget* in = inhalt(cy[1]);
        auto* gitter = new QGridLayout(in);
        gitter->setContentsMargins(4, 4, 4, 4);
        gitter->setHorizontalSpacing(3);
        gitter->setVerticalSpacing(3);
        auto* projektText = new QLabel(QStringLiteral("Projekt"), in);
        projektText->setObjectName(QStringLiteral("LabelProjekt"));
        Combo1 = new ProjektListenBox(in);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Command3[0] = knopf(QStringLiteral("+"), name("Command3", 0), in, QStringLiteral("Neues Projekt erstellen"));
        Command3[1] = knopf(QStringLiteral("Edit"), name("Command3", 1), in,
                            QStringLiteral("Das aktuelle Projekt bearbeiten"));
        Command12[0] = knopf(QStringLiteral("Sort abc"), name("Command12", 0), in);
        Command12[1] = knopf(QStringLiteral("Sort Nr"), name("Command12", 1), in);
        for (int i = 0; i < 2; ++i)
            connect(Command12[i], &QPushButton::clicked, this, [this, i] { Command12_Click(i); });
        // From here on, the label, the box and the two buttons of the roof row are hidden by
        // setzeKeinprojekt and shown again by setzeEinprojekt. The project row above stays
        // visible, so that a project can still be chosen or created.
        Label8 = new QLabel(QStringLiteral("Dach"), in);
        Label8->setObjectName(QStringLiteral("Label8"));
        Combo2 = new QComboBox(in);
        Combo2->setObjectName(QStringLiteral("Combo2"));
        Command4 = knopf(QStringLiteral("+"), QStringLiteral("Command4"), in, QStringLiteral("Neues Dach erstellen"));
        Command6 = knopf(QStringLiteral("Edit"), QStringLiteral("Command6"), in,
                         QStringLiteral("Das aktuelle Dach bearbeiten"));
        for (QPushButton* k : {Command3[0], Command4})
            k->setFixedWidth(24);
        for (QPushButton* k : {Command3[1], Command6})
            k->setFixedWidth(36);
        gitter->addWidget(projektText, 0, 0);
        gitter->addWidget(Combo1, 0, 1);
        gitter->addWidget(Command3[0], 0, 2);
        gitter->addWidget(Command3[1], 0, 3);
        gitter->addWidget(Label8, 1, 0);
        gitter->addWidget(Combo2, 1, 1);
        gitter->addWidget(Command4, 1, 2);
        gitter->addWidget(Command6, 1, 3);
        auto* sortieren = new QHBoxLayout;
        sortieren->addWidget(Command12[0]);
        sortieren->addWidget(Command12[1]);
        sortieren->addStretch();
        gitter->addLayout(sortieren, 2, 1, 1, 3);
        gitter->setColumnStretch(1, 1);
        gitter->setRowStretch(3, 1);
        connect(Command4, &QPushButton::clicked, this, &MDIForm1::Command4_Click);
        connect(Command6, &QPushButton::clicked, this, &MDIForm1::Command6_Click);
    }

    // Control buttons.
    {
        auto* gitter = new QGridLayout(inhalt(cy[2]));
        gitter->setContentsMargins(2, 4, 2, 4);
        com[0] = knopf(QStringLiteral("UNDO"), name("com", 0), inhalt(cy[2]),
                       QStringLiteral("Hiermit wird ein Bearbeitungsschritt rückgängig gemacht"));
        Command15 = knopf(QStringLiteral("BEISPIEL"), QStringLiteral("Command15"), inhalt(cy[2]),
                          QStringLiteral("Hiermit wird ein Montagebeispiel durchgespielt"));
        Command10[1] = knopf(QStringLiteral("Alle auswählen"), name("Command10", 1), inhalt(cy[2]),
                             QStringLiteral("Alle Bauteile auswählen"));
        Command10[0] = knopf(QStringLiteral("Alle abwählen"), name("Command10", 0), inhalt(cy[2]),
                             QStringLiteral("Alle Bauteile wieder abwählen"));
        QWidget* in = inhalt(cy[2]);
        Command14 = knopf(QStringLiteral("Sperrtest"), QStringLiteral("Command14"), in,
                          QStringLiteral("Hiermit kann geprüft werden, ob sich Bauteile unzulässig überdecken"));
        Command8 = knopf(QStringLiteral("Selektion löschen"), QStringLiteral("Command8"), in,
                         QStringLiteral("Hiermit werden alle selektierten Bauteile gelöscht"));
        Command11[1] = knopf(QStringLiteral("Alle sperren"), name("Command11", 1), in,
                             QStringLiteral("Alle Bauteile sperren "));
        Command11[0] = knopf(QStringLiteral("Alle entsperren"), name("Command11", 0), in);
        Command7 = knopf(QStringLiteral("Alle löschen"), QStringLiteral("Command7"), in,
                         QStringLiteral("Hiermit werden alle Bauteile gelöscht"));
        knopfFarbe(Command7, 0xC0C0C0);
        // The first index is the column, the second the row, so each line of the table is read as
        // a column from top to bottom: UNDO, BEISPIEL and Sperrtest stand one below the other at
        // the left.
        QPushButton* const spalten[3][3] = {{com[0], Command15, Command14},
                                            {Command10[1], Command10[0], Command8},
                                            {Command11[1], Command11[0], Command7}};
        // Three columns of long captions in a panel of the top bar: a smaller face and
        // narrow padding keep the third column inside the panel.
        QFont schmal = in->font();
        schmal.setPointSizeF(schmal.pointSizeF() * 0.85);
        for (int s = 0; s < 3; ++s)
            for (int z = 0; z < 3; ++z) {
                QPushButton* k = spalten[s][z];
                k->setFixedHeight(20);
                k->setFont(schmal);
                k->setStyleSheet(QStringLiteral("padding: 0px 3px;"));
                gitter->addWidget(k, z, s);
            }
        gitter->setVerticalSpacing(2);
        gitter->setHorizontalSpacing(2);
        gitter->setColumnStretch(3, 1);
        gitter->setRowStretch(3, 1);
        for (int i = 0; i < 2; ++i)
            connect(Command11[i], &QPushButton::clicked, this, [i] { alleSperren(i); });
        connect(Command7, &QPushButton::clicked, this, [] { alleLoeschen(); });
        connect(Command8, &QPushButton::clicked, this, [] {
            int16_t region = 0;
            selektierteBauteileLoeschen(0, region);
            // Runs after the deletion so that the lists and, through the hook anzeigenPruefen, the
            // panels are checked against what is left.
            checkBauteileinListe();
        });
        connect(Command14, &QPushButton::clicked, this, [] { sperrtestKnopf(); });
        connect(com[0], &QPushButton::clicked, this, [this] { com_Click(0); });
        // These two go through menuBefehl with their index, like a menu item: a command of the
        // window has precedence, otherwise the one registered in the shared table runs.
        for (int i = 0; i < 2; ++i)
            connect(Command10[i], &QPushButton::clicked, this, [this, i] { menuBefehl(QStringLiteral("Command10"), i); });
        connect(Command15, &QPushButton::clicked, this, &MDIForm1::Command15_Click);
    }

    // The crosshair panel: STOP of the long runs and "Reset" of the view, both hidden.
    {
        QWidget* in = inhalt(cy[4]);
        auto* reihe = new QHBoxLayout(in);
        reihe->setContentsMargins(4, 4, 4, 4);
        Command2 = knopf(QStringLiteral("STOP"), QStringLiteral("Command2"), in);
        Command2->setMinimumSize(80, 40);
        // The value is written as blue, green, red from the high byte down, so 0x0000FF is pure
        // red.
        knopfFarbe(Command2, 0x0000FF);
        // The button appears while a long run lasts, by way of zeigStopKnopf. The input guard of
        // the long runs lets clicks on this very widget through, so STOP has to remain this
        // button.
        Command2->hide();
        Command13 = knopf(QStringLiteral("Reset"), QStringLiteral("Command13"), in,
                          QStringLiteral("Größenänderungen übernehmen und anzeigen"));
        knopfFarbe(Command13, 0xE0E0E0);
        Command13->hide();
        reihe->addWidget(Command2);
        reihe->addWidget(Command13);
        reihe->addStretch();
        connect(Command2, &QPushButton::clicked, this, &MDIForm1::Command2_Click);
        connect(Command13, &QPushButton::clicked, this, &MDIForm1::Command13_Click);
    }

    // Raster and gaps: "x/y" Text7 Text8, "Luft" TMass(0) TMass(1), "Gruppenabstände"
    // TMass(2) TMass(3), x left and y right; the status line below opens the protocol.
    const auto eingabe = [](QWidget* in, const QString& objekt, const QString& tipp) {
        auto* e = new QLineEdit(in);
        e->setObjectName(objekt);
        e->setToolTip(tipp);
        e->setFixedSize(44, 20);
        return e;
    };
    {
        QWidget* in = inhalt(cy[3]);
        auto* spalte = new QVBoxLayout(in);
        spalte->setContentsMargins(4, 4, 4, 4);
        spalte->setSpacing(2);
        auto* gitter = new QGridLayout;
        gitter->setHorizontalSpacing(3);
        gitter->setVerticalSpacing(2);
        const char* texte[3] = {"x/y", "Luft", "Gruppenabstände"};
        const char* objekte[3] = {"LabelRaster", "LabelLuft", "LabelGruppenabstand"};
        for (int z = 0; z < 3; ++z) {
            auto* l = new QLabel(QString::fromUtf8(texte[z]), in);
            l->setObjectName(QString::fromLatin1(objekte[z]));
            gitter->addWidget(l, z, 0);
        }
        Text7 = eingabe(in, QStringLiteral("Text7"), QStringLiteral("Rastermaß X"));
        Text8 = eingabe(in, QStringLiteral("Text8"), QStringLiteral("Rastermaß Y"));
        const char* tipps[4] = {"Luft zwischen Modulen X", "Luft zwischen Modulen Y", "", ""};
        for (int i = 0; i < 4; ++i)
            TMass[i] = eingabe(in, name("TMass", i), QString::fromUtf8(tipps[i]));
        gitter->addWidget(Text7, 0, 1);
        gitter->addWidget(Text8, 0, 2);
        // i / 2 gives the row and i % 2 the column: TMass[0] and TMass[1] stand in row 1 for
        // "Luft", TMass[2] and TMass[3] in row 2 for "Gruppenabstände".
        for (int i = 0; i < 4; ++i)
            gitter->addWidget(TMass[i], 1 + i / 2, 1 + i % 2);
        gitter->setColumnStretch(3, 1);
        spalte->addLayout(gitter);
        spalte->addStretch();
        auto* unten = new QHBoxLayout;
        Command9 = kleinerKnopf(QStringLiteral("Masse Rastern"), QStringLiteral("Command9"), in,
                                QStringLiteral("Sollen die Masse gerastert werden (alle x und y Werte an das "
                                               "einstellbare mm-Raster anpassen und die 'Luft' zwischen den "
                                               "Modulen an die erforderlichen Abstände anpassen"));
        connect(Command9, &QPushButton::clicked, this, [] { masseRasternKnopf(); });
        unten->addWidget(Command9);
        spalte->addLayout(unten);
        Label16 = new KlickLabel(inhalt(cy[3]));
        Label16->setObjectName(QStringLiteral("Label16"));
        Label16->setMinimumHeight(16);
        Label16->setToolTip(QStringLiteral("Protokoll anzeigen"));
        unten->addWidget(Label16, 1);
        connect(Label16, &KlickLabel::geklickt, this, &MDIForm1::Label16_Click);
    }

    // The lists of the right bar.
    // Each list stands right below its panel's title, as wide as the panel; its height comes
    // from the side panels' check_czlisten.
    auto liste = [&](controls::ctlToolBox* panel, const char* objekt) {
        // To be called once per panel, because it gives the panel's content its layout and Qt does
        // not accept a second layout on the same widget. The same holds for labels and bild below.
        auto* l = new QListWidget(inhalt(panel));
        l->setObjectName(QString::fromLatin1(objekt));
        auto* spalte = new QVBoxLayout(inhalt(panel));
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->addWidget(l, 0, Qt::AlignTop);
        return l;
    };
    List3 = liste(cz[0], "List3");
    List1 = liste(cz[1], "List1");
    List2 = liste(cz[2], "List2");
    List4 = liste(cz[3], "List4");
    LastInfoList = liste(cz[5], "LastInfoList");
    const auto labels = [&](controls::ctlToolBox* panel, std::initializer_list<int> indizes, bool gross) {
        auto* spalte = new QVBoxLayout(inhalt(panel));
        spalte->setContentsMargins(6, 6, 6, 6);
        // The given numbers are both the object's index and its place in Label11, so code
        // elsewhere finds a label by number whatever panel it lies in.
        for (int i : indizes) {
            auto* l = new QLabel(inhalt(panel));
            l->setObjectName(name("Label11", i));
            l->setWordWrap(true);
            if (gross) {
                QFont f = l->font();
                f.setPointSizeF(f.pointSizeF() * 1.6);
                f.setBold(true);
                l->setFont(f);
            }
            spalte->addWidget(l);
            Label11[static_cast<size_t>(i)] = l;
        }
        spalte->addStretch();
    };
    // Together the three calls create the labels 0, 1, 2, 3 and 5; none of them creates number 4.
    labels(cw[1], {0, 1}, true);
    labels(cw[3], {5}, false);
    // The resource line of the panel "Resourcen" (app/DiagnoseAnbindung.h).
    labels(cy[5], {2, 3}, false);
    for (int i : {2, 3}) {
        QLabel* l = Label11[static_cast<size_t>(i)];
        l->setFont(controls::windowsSchrift(QStringLiteral("MS Sans Serif"), 9.75));
        l->setAttribute(Qt::WA_TranslucentBackground);
    }

    // The windows of the statics and the warnings.
    {
        auto* spalte = new QVBoxLayout(inhalt(cw[0]));
        spalte->setContentsMargins(6, 6, 6, 6);
        // The drawn buttons with the values the window stores for them.
        const auto knopf = [&](int i, const QString& text) {
            auto* k = new controls::CoolCommand(inhalt(cw[0]));
            k->setObjectName(name("CoolCommand1", i));
            // The button is set up through readProperties, the same way it takes over stored
            // values. They therefore have to be written under exactly these names before that
            // call.
            controls::PropertyStore gespeichert;
            gespeichert.write(QStringLiteral("Font"), controls::windowsSchrift(QStringLiteral("MS Sans Serif"), 8.25));
            gespeichert.write(QStringLiteral("BackStyle"), 1);
            gespeichert.write(QStringLiteral("checkcaption"), text);
            gespeichert.write(QStringLiteral("Caption"), text);
            gespeichert.write(QStringLiteral("BlinkColor1"), 12640511);
            gespeichert.write(QStringLiteral("BlinkColor2"), 8421631);
            k->readProperties(gespeichert);
            spalte->addWidget(k);
            connect(k, &controls::CoolCommand::Click, this, [this, i] { CoolCommand1_Click(i); });
            return k;
        };
        // Only the numbers 0 and 2 are created, and aktualisiereFreigaben addresses just these
        // two; the number is also what CoolCommand1_Click receives.
        CoolCommand1[0] = knopf(0, QStringLiteral("Statik"));
        CoolCommand1[2] = knopf(2, QStringLiteral("Warnungen"));
        spalte->addStretch();
    }

    // The company and title pictures: the splash picture, fitted.
    const auto bild = [&](controls::ctlToolBox* panel, const char* objekt) {
        auto* b = new Passbild(inhalt(panel));
        b->setObjectName(QString::fromLatin1(objekt));
        b->setAlignment(Qt::AlignCenter);
        // An explicit minimum overrides the one the label would derive from its picture, so the
        // panel can become smaller than the 640 x 480 of the splash picture.
        b->setMinimumSize(1, 1);
        b->setzeBild(splashBild(QSize(640, 480)));
        auto* spalte = new QVBoxLayout(inhalt(panel));
        spalte->setContentsMargins(2, 2, 2, 2);
        spalte->addWidget(b);
        return b;
    };
    Image1 = bild(cy[0], "Image1");
    Image2 = bild(cz[4], "Image2");

    // Made last, because it receives the whole window and finds the panels and their contents
    // complete.
    seitenleisten_ = std::make_unique<SeitenleistenAnbindung>(*this);
}

// ---- Menus ------------------------------------------------------------------------------

void MDIForm1::baueMenues()
{
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("MenuBar"));
    // Tells fuelle whether the top-level menu being filled is hidden. The loop below sets it
    // before each call, and the lambda reads it by reference.
    bool versteckt = false;
    std::function<void(QMenu*, const MenuEintrag&, QStringList)> fuelle;
    fuelle = [&](QMenu* menue, const MenuEintrag& e, QStringList kette) {
        // kette is passed by value, so each level extends its own copy. An entry in a submenu ends
        // up with the names of the top menu and of the submenu, and aktualisiereFreigaben disables
        // it when one of them is locked.
        kette.append(e.name);
        for (const MenuEintrag& u : e.unter) {
            if (u.istTrenner()) {
                // Separators are entered among the actions too, so they can be found by name, but
                // they get no ancestors; aktualisiereFreigaben skips them.
                QAction* t = menue->addSeparator();
                t->setObjectName(u.steuerName());
                aktionen_.insert(u.steuerName(), t);
                continue;
            }
            if (u.istMenue()) {
                QMenu* unter = menue->addMenu(u.text);
                unter->setObjectName(u.name);
                unter->menuAction()->setObjectName(u.name);
                unter->menuAction()->setVisible(u.sichtbar);
                menues_.insert(u.name, unter);
                // A submenu is entered twice, as a menu and by its action. The entry in menues_ is
                // what later tells aktualisiereFreigaben that the name is a menu and not a
                // command. Its chain contains the menus above it, not itself.
                aktionen_.insert(u.name, unter->menuAction());
                vorfahren_.insert(unter->menuAction(), kette);
                fuelle(unter, u, kette);
                continue;
            }
            auto* a = new QAction(u.text, menue);
            a->setObjectName(u.steuerName());
            a->setShortcut(u.taste);
            a->setVisible(u.sichtbar);
            menue->addAction(a);
            aktionen_.insert(u.steuerName(), a);
            vorfahren_.insert(a, kette);
            // Name and index are copied for the handler, which runs long after this loop and must
            // not refer to the entry. An entry without an index counts as 0, and
            // aktualisiereFreigaben uses the same rule, so enabling and running ask for the same
            // command.
            const QString n = u.name;
            const int index = u.index < 0 ? 0 : u.index;
            connect(a, &QAction::triggered, this, [this, n, index] { menuBefehl(n, index); });
            // The shortcuts of a hidden menu's items stay active (the function keys): the
            // window itself carries them, since a hidden menu does not.
            if (!u.taste.isEmpty() && u.sichtbar && versteckt)
                addAction(a);
        }
    };
    for (const MenuEintrag& e : menuBaum()) {
        QMenu* m = leiste->addMenu(e.text);
        m->setObjectName(e.name);
        m->menuAction()->setObjectName(e.name);
        m->menuAction()->setVisible(e.sichtbar);
        menues_.insert(e.name, m);
        aktionen_.insert(e.name, m->menuAction());
        // Has to be set before fuelle runs, which decides by it whether an item's shortcut is also
        // attached to the window.
        versteckt = !e.sichtbar;
        fuelle(m, e, {});
    }
}

// An unknown name gives nullptr, here and in aktion below, so callers have to test the result.
QMenu* MDIForm1::menue(const QString& n) const { return menues_.value(n); }

QAction* MDIForm1::aktion(const QString& n) const { return aktionen_.value(n); }

bool MDIForm1::dienstBefehl(const QString& n) const
{
    // A name that is registered with an empty function counts as missing; calling it would throw.
    const auto it = uibase::dienste().befehle.constFind(n);
    return it != uibase::dienste().befehle.constEnd() && static_cast<bool>(*it);
}

bool MDIForm1::befehlVerfuegbar(const QString& n, int index) const
{
    // The window's own commands have precedence. One without a test of its own is available at any
    // time; if its test says no, the shared table is not asked, even when it holds the same name.
    const auto it = eigene_.constFind(n);
    if (it != eigene_.constEnd())
        return !it->verfuegbar || it->verfuegbar(index);
    return dienstBefehl(n);
}

void MDIForm1::menuBefehl(const QString& n, int index)
{
    // Availability is checked again at the moment of the call, because buttons and code come here
    // directly and the enabled state shown may date from before a change. The locks of the project
    // state act earlier: a disabled action does not trigger. A name known to neither table does
    // nothing.
    const auto it = eigene_.constFind(n);
    if (it != eigene_.constEnd()) {
        if (befehlVerfuegbar(n, index))
            it->ausfuehren(index);
        return;
    }
    if (dienstBefehl(n))
        uibase::dienste().befehle.value(n)(index);
}

void MDIForm1::aktualisiereFreigaben()
{
    // Nothing triggers this by itself. It has to be called after a change to the locked menus, the
    // window's own commands or the services, or the controls keep showing the former state.
    for (auto it = aktionen_.constBegin(); it != aktionen_.constEnd(); ++it) {
        QAction* a = it.value();
        if (a->isSeparator())
            continue;
        bool an = true;
        // One locked menu anywhere above the entry is enough to disable it. Top-level menus have
        // no ancestors, so the loop does not run for them and the test below decides.
        for (const QString& m : vorfahren_.value(a))
            if (gesperrteMenues_.contains(m))
                an = false;
        if (menues_.contains(it.key())) {
            // A whole menu: locked by the project state, otherwise open.
            a->setEnabled(an && !gesperrteMenues_.contains(it.key()));
            continue;
        }
        // Splits a key into command and index: for "name(3)" the bracket is found, mid() leaves
        // "3)", chopped(1) makes it "3", and the index is 3. A key without a bracket stands for
        // index 0.
        const QString n = uibase::basisName(it.key());
        const int k = it.key().indexOf(QLatin1Char('('));
        const int index = k < 0 ? 0 : it.key().mid(k + 1).chopped(1).toInt();
        a->setEnabled(an && befehlVerfuegbar(n, index));
    }

    const uibase::Dienste& d = uibase::dienste();
    for (int i = 0; i < 5; ++i)
        IX[i]->setEnabled(i == 0 ? dienstBefehl(QStringLiteral("m_bauteil_loeschen"))
                          : i == 1 ? static_cast<bool>(d.doUndo)
                          : i == 2 ? dienstBefehl(QStringLiteral("m_montageGruppenZaubern"))
                          : i == 3 ? dienstBefehl(QStringLiteral("m_montageAlleGruppenMontieren"))
                                   : dienstBefehl(QStringLiteral("m_bauteil_maxverteilen")));
    PushButton2->setEnabled(static_cast<bool>(d.closeAllFlips));
    com[0]->setEnabled(static_cast<bool>(d.doUndo));
    for (QPushButton* k : Command10)
        k->setEnabled(dienstBefehl(QStringLiteral("Command10")));
    Combo4->setEnabled(d.PinselModus != nullptr);
    Command22->setEnabled(dienstBefehl(QStringLiteral("m_bauteil_bearbeiten")));
    Command23->setEnabled(dienstBefehl(QStringLiteral("m_bauteil_zoomin")));
    for (QPushButton* k : Command24)
        k->setEnabled(dienstBefehl(QStringLiteral("m_zeiglast")));
    // Changing the number of columns needs all five services, so the buttons stay disabled if a
    // single one is missing.
    const bool spalten = d.ToolSpalten && d.ToolBreite && d.ToolHoehe && d.ToolAbstand && d.machToolbar;
    for (QPushButton* k : Command25)
        k->setEnabled(spalten);
    Command26->setEnabled(static_cast<bool>(d.zeigFarbsetEditor));
    for (QPushButton* k : Command5)
        k->setEnabled(dienstBefehl(QStringLiteral("m_bauteil_zoomin")));
    // Starts at 1, because bauePanels creates no Command20[0] and the pointer must not be used.
    for (size_t i = 1; i < Command20.size(); ++i)
        Command20[i]->setEnabled(static_cast<bool>(klonDienste().doDoppeln));
    Command14->setEnabled(static_cast<bool>(d.Sperrtest));
    Command27->setEnabled(static_cast<bool>(core::einstellungsDienste().machHintergruende));
    // The swatches with the background pictures; the colour swatches before them do not depend on
    // this service.
    for (int i = 10; i < 14; ++i)
        Picture7[i]->setEnabled(static_cast<bool>(d.Kacheln));
    CoolCommand1[0]->setEnabled(d.FStatik && d.generateTabs);
    CoolCommand1[2]->setEnabled(static_cast<bool>(d.f_warning));
    Command4->setEnabled(dienstBefehl(QStringLiteral("m_dach_neuesdach")));
    Command6->setEnabled(dienstBefehl(QStringLiteral("m_dach_neuesdach")));
}

// ---- Layout -----------------------------------------------------------------------------

bool MDIForm1::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Qt delivers the resize event after the new size has been applied, so Form_Resize already
    // reads the new width and height. The event is passed on and not consumed.
    if (objekt == Rahmen && ereignis->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(objekt, ereignis);
}

void MDIForm1::Form_Resize()
{
    // Places the parts in steps that build on each other: first the thickness of the holders, then
    // the bars round the central frame, then the inside of that frame, and at the end the panels,
    // the drawing and the quick tool bar, which need the finished desk size. A step moved forward
    // would work with the sizes of the previous run.
    uibase::State& s = uibase::state();
    // Until the start-up releases the layout, resize events have no effect; whoever sets
    // LayoutErlaubt has to make sure that a layout follows.
    if (!s.LayoutErlaubt)
        return;

    // The window-update lock, taken for the whole run and freed by the outermost one, also
    // when a step fails.
    struct Sperre {
        MDIForm1* f;
        explicit Sperre(MDIForm1* form) : f(form)
        {
            // Steps can lead back into Form_Resize. The depth counts the nested runs, and painting
            // is switched on again when the outermost one ends. A nested run also renews the start
            // time, so the five seconds of layoutWachhund count from the latest start.
            ++uibase::state().LayoutTiefe;
            uibase::state().LayoutStartTick = platform::tickCount();
            f->setUpdatesEnabled(false);
        }
        ~Sperre()
        {
            uibase::State& st = uibase::state();
            // layoutWachhund may have set the depth to 0 in the meantime; without the lower limit
            // it would fall to -1, and the next layout would start from a wrong count.
            st.LayoutTiefe = qMax(0, st.LayoutTiefe - 1);
            if (st.LayoutTiefe <= 0)
                f->setUpdatesEnabled(true);
        }
    } sperre(this);

    const int W = Rahmen->width();
    const int H = Rahmen->height();

    // The side bars' thickness: the design's, but together they leave the desk at least half
    // the window. A slid-in holder reopens to that thickness.
    layoutSchritt([&] {
        // With W = 1280 the share is (640 - 8) / 2 = 316, so the design width of 272 holds; the
        // full width needs at least 1104. With W = 1000 each side gets (500 - 8) / 2 = 246. The
        // lower limit keeps an open holder one pixel thicker than a closed one.
        const int seite = std::max(controls::ctlFlip::ZuPixel + 1, std::min(HalterLinksBreite, (W / 2 - Picture3Breite) / 2));
        for (controls::ctlFlip* h : {PLeftbarHolder, PRightbarHolder}) {
            // A sliding holder is left alone, since its size belongs to the animation. When it has
            // finished, flipDone calls Form_Resize again and it is treated then.
            if (h->animiert())
                continue;
            h->savedSize = static_cast<float>(seite * controls::TwipsProPixel);
            if (h->Status() == 0 && h->width() != seite)
                setzeB(h, seite);
        }
    });

    // The top and lower bars keep their panels' designed height: while a bar scrolls, its
    // holder is higher by the scroll bar. A slid-in holder reopens to that height.
    layoutSchritt([&] {
        // The design height plus the scroll bar's thickness while there is one: a scroll bar of 12
        // pixels turns the 112 of the top holder into 124. When scrolling starts or ends,
        // rolltGeaendert asks for another layout, which brings this up to date.
        const std::pair<controls::ctlFlip*, int> zeilen[] = {
            {PTopBarHolder, HalterObenHoehe + (PTopbarFlaeche->rollt() ? PTopbarFlaeche->rollDicke() : 0)},
            {pDownbarHolder, HalterUntenHoehe + (PDownBarFlaeche->rollt() ? PDownBarFlaeche->rollDicke() : 0)}};
        for (const auto& [h, hoehe] : zeilen) {
            if (h->animiert())
                continue;
            h->savedSize = static_cast<float>(hoehe * controls::TwipsProPixel);
            if (h->Status() == 0 && h->height() != hoehe)
                setzeH(h, hoehe);
        }
    });

    // The frame: bars round the central frame.
    layoutSchritt([&] {
        // The top bar spans the whole width and the side bars begin below it, so its height,
        // settled in the step before, determines the rest.
        const int oben = PTopBarHolder->height();
        // The strip of a closed holder stays free of the scroll area on the side facing the desk:
        // at the right edge of the left holder, the left edge of the right one and the bottom of
        // the top one.
        const int zu = controls::ctlFlip::ZuPixel;
        setzeX(PLeftbarHolder, 0);
        setzeH(PLeftbarHolder, H - oben);
        setzeY(PLeftbarHolder, oben);
        PLeftbarFlaeche->setGeometry(0, 0, std::max(0, PLeftbarHolder->width() - zu), PLeftbarHolder->height());
        setzeH(PRightbarHolder, H - oben);
        setzeY(PRightbarHolder, oben);
        setzeX(PRightbarHolder, W - PRightbarHolder->width());
        PRightbarFlaeche->setGeometry(zu, 0, std::max(0, PRightbarHolder->width() - zu), PRightbarHolder->height());
        setzeY(PTopBarHolder, 0);
        setzeB(PTopBarHolder, W);
        PTopbarFlaeche->setGeometry(0, 0, W, std::max(0, PTopBarHolder->height() - zu));
        // The bar at the very bottom is kept at height 0. Its height still enters the calculation
        // of PictureBack1, so it would get its room if it were given one.
        setzeH(PBottombar, 0);
        setzeB(PBottombar, W);
        setzeY(PBottombar, H - PBottombar->height());
        setzeY(PictureBack1, oben);
        setzeX(PictureBack1, PLeftbarHolder->width());
        // What the side holders leave: with W = 1280 and two open holders of 272 the central frame
        // is 736 wide.
        setzeB(PictureBack1, W - (PLeftbarHolder->width() + PRightbarHolder->width()));
        setzeH(PictureBack1, H - (oben + PBottombar->height()));
    });

    // The central frame: header, desk frame with desk and plan panel, bottom bar.
    layoutSchritt([&] {
        const int b1 = PictureBack1->width();
        const int h1 = PictureBack1->height();
        const int p3 = Picture3->width();
        // PictureBack is shifted by p3 but keeps the full width, so it reaches p3 beyond the frame
        // and is cut there. The desk is narrower by p3 to make up for it: with a frame of 736 and
        // p3 = 8 it is 728 wide and ends exactly at the edge.
        setzeX(PictureBack, p3);
        setzeB(PictureBack, b1);
        // The desk frame takes what header and lower bar leave: of 700 pixels, 700 - 51 - 118 =
        // 531 remain, from y = 51 to 582, where the lower holder starts. Its position below is
        // read from PictureBack, which therefore has to be placed first.
        setzeH(PictureBack, h1 - FlipOben->height() - pDownbarHolder->height());
        setzeY(PictureBack, FlipOben->height());
        setzeY(pDownbarHolder, PictureBack->y() + PictureBack->height());
        setzeB(pDownbarHolder, PictureBack->width());
        setzeX(pDownbarHolder, 1);
        PDownBarFlaeche->setGeometry(0, controls::ctlFlip::ZuPixel, pDownbarHolder->width(),
                                     std::max(0, pDownbarHolder->height() - controls::ctlFlip::ZuPixel));
        setzeB(PDesk, PictureBack->width() - p3);
        setzeX(FlipOben, p3);
        setzeY(FlipOben, 0);
        setzeB(FlipOben, PictureBack->width() + p3);
        for (QLabel* l : {li[1], li[2], li[0]})
            setzeB(l, FlipOben->width());
        // The desk takes the share of the frame's height given by DeskHoehenFaktor; PBlue is
        // attached below it with a height of 0.
        setzeH(PDesk, rundeBegrenzt(PictureBack->height() * s.DeskHoehenFaktor));
        PDesk->move(0, 0);
        DeskSicht->setGeometry(0, 0, PDesk->width(), PDesk->height());
        // The desk size is also kept in the state and in the drawing view, for code that does not
        // ask the widget. Both copies have to be renewed here, before allesneu draws.
        s.DeskRect = {0, 0, PDesk->width(), PDesk->height()};
        drawing::state().ansicht.PDeskBreite = PDesk->width();
        drawing::state().ansicht.PDeskHoehe = PDesk->height();
        PBlue->setGeometry(PDesk->x(), PDesk->y() + PDesk->height(), PDesk->width(), 0);
        setzeH(Picture3, PictureBack->height());
    });

    layoutSchritt([&] { platziereToolbox(); });

    layoutSchritt([&] {
        if (uibase::dienste().check_cx_alle)
            uibase::dienste().check_cx_alle();
    });
    // Draws the desk anew after its size has been passed on above; run earlier, it would use the
    // size of the previous layout.
    layoutSchritt([&] {
        drawing::state().dienste.allesneu(0);
    });

    // A quick tool bar dragged beyond the desk comes back 5 pixels inside its edge.
    layoutSchritt([&] {
        // Both directions are handled alike. On a desk 728 wide a bar of 46 at x = 700 would end
        // at 746, so it moves to 728 - 46 - 5 = 677. If the desk is smaller than the bar, the
        // result is negative and the bar goes to 0, so that its beginning stays visible.
        QWidget* q = Quicktoolbar;
        if (q->x() + q->width() > PDesk->width()) {
            const int x = PDesk->width() - q->width() - 5;
            q->move(x < 0 ? 0 : x, q->y());
        }
        if (q->y() + q->height() > PDesk->height()) {
            const int y = PDesk->height() - q->height() - 5;
            q->move(q->x(), y < 0 ? 0 : y);
        }
    });

    layoutSchritt([&] {
        if (uibase::dienste().zeiglabel32)
            uibase::dienste().zeiglabel32();
    });
}

void MDIForm1::platziereToolbox()
{
    PToolContainer->passeAn();
    PToolBack->show();
}

void MDIForm1::layoutWachhund()
{
    uibase::State& s = uibase::state();
    // Releases the window if the lock has been held for more than 5000 ms, since painting would
    // otherwise stay switched off. Setting the depth to 0 makes the destructor of a run that ends
    // later settle at 0 as well.
    if (s.LayoutTiefe > 0 && platform::tickCount() - s.LayoutStartTick > 5000) {
        s.LayoutTiefe = 0;
        setUpdatesEnabled(true);
    }
}

void MDIForm1::checkWindowSize() { uibase::checkWindowSize(this); }

void MDIForm1::schreibeStatusPanel(int panel, const QString& text)
{
    // Other panel numbers are ignored, since labels exist for 1 and 2 only.
    if (panel >= 1 && panel <= 2)
        StatusPanel[panel]->setText(text);
}

void MDIForm1::setzeStatusPanelBreite(int panel, int pixel)
{
    if (panel >= 1 && panel <= 2 && pixel >= 0) {
        // The cast is valid because the constructor fills both places with StatusPanelLabel.
        // Without updateGeometry() the status bar would go on using the old size hint.
        static_cast<StatusPanelLabel*>(StatusPanel[panel])->breite = pixel;
        StatusPanel[panel]->updateGeometry();
    }
}

// ---- Project state ----------------------------------------------------------------------

namespace {
// These must be the names used in the menu tree. Locking them is enough to lock what lies below,
// because each entry carries the chain of its menus.
const QStringList ProjektMenues = {QStringLiteral("m_projekt"), QStringLiteral("m_dach"),
                                   QStringLiteral("m_bauteil"), QStringLiteral("m_montage")};
}

void MDIForm1::setzeKeinprojekt()
{
    // The state without a project: the desk and the roof controls disappear, the project menus are
    // locked and the numbers are set to 0. The project list stays usable, as it is the way out of
    // this state.
    ohneProjekt_ = true;
    PictureBack->hide();
    for (int i : {1, 2, 0})
        li[i]->clear();
    // Set before aktualisiereFreigaben, which reads the locks from here.
    gesperrteMenues_ = ProjektMenues;
    aktualisiereFreigaben();
    for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, List3, List4, Label8, Combo2,
                                                      Command4, Command6})
        w->hide();
    // The numbers and the Dirty marks are cleared together, so whatever still depends on them has
    // to be finished before the call. pruefeAnzeigen follows at the end, when the panels find the
    // cleared state.
    project::State& ps = project::state();
    ps.projekt.Projektnummer = 0;
    ps.projekt.Dirty = 0;
    ps.dach.DachNummer = 0;
    ps.dach.Dirty = 0;
    // No roof on the desk: the panels name nothing.
    pruefeAnzeigen();
}

void MDIForm1::setzeEinprojekt()
{
    // The counterpart of setzeKeinprojekt: it unlocks the menus and shows the same controls again,
    // so both lists have to name the same widgets. It does not set project or roof numbers; these
    // have to come from the code that loads the project.
    ohneProjekt_ = false;
    PictureBack->show();
    PDesk->show();
    gesperrteMenues_.clear();
    aktualisiereFreigaben();
    for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, List3, List4, Label8, Combo2,
                                                      Command4, Command6})
        w->show();
}

} // namespace app
