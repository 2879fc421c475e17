#include "ListenFenster.h"
#include "uibase/Dienste.h"
#include "uibase/Styler.h"
#include "project/DachMenue.h"
#include "core/CoreState.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "mounting/MountingState.h"
#include "platform/Clock.h"
#include "project/ProjectState.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Druckvorgang.h"
#include "reports/Listenansicht.h"
#include "reports/ReportsState.h"
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <limits>
#include <utility>

namespace reports {

namespace {
ListenFenster* einziges = nullptr;
// The design's places in pixels (15 twips each).
constexpr int KnopfHoehe = 17;   // "Ausdruck"
constexpr int SeitenY = 15;
constexpr int SeitenKnopfBreite = 81, SeitenKnopfAbstand = 80, SeitenKnopfHoehe = 16;
constexpr int LeisteX = 150;     // the bar of page buttons, after "<"
constexpr int PfeilBreite = 24;
// How often a rebuild that has to wait looks again.
constexpr int WarteMs = 100;
// The rebuild's long run: what its progress says.
const QString AufbauTitel = QStringLiteral("Liste aufbauen");

// How soon a list the planner chose is built.
constexpr int WahlMs = 50;

// Something runs that a rendering must not cut into: a mounting run, a long run that lets the
// event loop turn (a roof half loaded), a message box, a modal window (the parts form of a
// rendering among them) or an open menu.
bool listeMussWarten()
{
    const mounting::State& m = mounting::state();
    return m.BlockAutoSave != 0 || m.laufAktiv || core::langeArbeitLaeuft() || core::state().MsgBoxOffen == 1
           || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}
} // namespace

ListenFenster::ListenFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fListe"));
    setWindowTitle(QStringLiteral("Liste"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1042, 788);
    Command1 = new QPushButton(QStringLiteral("Ausdruck"), this);
    Command1->setGeometry(0, 0, 81, KnopfHoehe);
    Command3 = new QPushButton(QStringLiteral("Neu"), this);
    Command3->setGeometry(78, 0, 43, KnopfHoehe);
    zurueck = new QPushButton(QStringLiteral("<"), this);
    zurueck->setObjectName(QStringLiteral("zurueck"));
    zurueck->setToolTip(QStringLiteral("Vorige Seite"));
    vor = new QPushButton(QStringLiteral(">"), this);
    vor->setObjectName(QStringLiteral("vor"));
    vor->setToolTip(QStringLiteral("Nächste Seite"));
    seitenLeiste = new QScrollArea(this);
    seitenLeiste->setObjectName(QStringLiteral("seitenLeiste"));
    seitenLeiste->setFrameShape(QFrame::NoFrame);
    seitenLeiste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    seitenLeiste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    knopfStreifen_ = new QWidget;
    seitenLeiste->setWidget(knopfStreifen_);
    seitenLeiste->viewport()->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &ListenFenster::ausdruck);
    connect(Command3, &QPushButton::clicked, this, &ListenFenster::neu);
    connect(zurueck, &QPushButton::clicked, this, [this] { zeigeSeite(aktuelleSeite - 1); });
    connect(vor, &QPushButton::clicked, this, [this] { zeigeSeite(aktuelleSeite + 1); });
    knoepfe(10);
    ordneKopfzeile();
    Command2[0]->setText(QStringLiteral("Seite 1"));
    nachAenderung_.setSingleShot(true);
    connect(&nachAenderung_, &QTimer::timeout, this, &ListenFenster::baueWennRuhig);
    abbauTakt_.setSingleShot(true);
    connect(&abbauTakt_, &QTimer::timeout, this, &ListenFenster::baueAb);
    // A new window's first list is the one the planner chose: it comes after the first resize
    // as soon as nothing runs, with no rest to wait for.
    gewaehlt_ = true;
    uibase::setzeFormFarben(this);
    einziges = this;
    listenAnsicht().fListeOffen = 1;
}

ListenFenster::~ListenFenster()
{
    if (einziges == this) {
        einziges = nullptr;
        listenAnsicht().fListeOffen = 0;
    }
}

ListenFenster* ListenFenster::offen() { return einziges; }

void ListenFenster::knoepfe(int anzahl)
{
    while (static_cast<int>(Command2.size()) < anzahl) {
        const int i = static_cast<int>(Command2.size());
        auto* k = new QPushButton(QStringLiteral("-"), knopfStreifen_);
        k->setObjectName(QStringLiteral("Command2(%1)").arg(i));
        k->setGeometry(SeitenKnopfAbstand * i, 0, SeitenKnopfBreite, SeitenKnopfHoehe);
        connect(k, &QPushButton::clicked, this, [this, i] { zeigeSeite(i); });
        k->show();
        Command2.push_back(k);
        // Thousands of pages make thousands of buttons: within the rendering's run it pauses.
        core::arbeitsTakt();
    }
    const int n = static_cast<int>(Command2.size());
    knopfStreifen_->resize(SeitenKnopfAbstand * (n - 1) + SeitenKnopfBreite, SeitenKnopfHoehe);
}

// "Ausdruck", "Neu", "<", the bar and ">" across the window's top.
void ListenFenster::ordneKopfzeile()
{
    zurueck->setGeometry(124, 0, PfeilBreite, KnopfHoehe);
    const int rechts = std::max(LeisteX + SeitenKnopfBreite, width() - PfeilBreite - 2);
    vor->setGeometry(rechts, 0, PfeilBreite, KnopfHoehe);
    seitenLeiste->setGeometry(LeisteX, 0, rechts - 2 - LeisteX, KnopfHoehe);
}

// The page shown: its button in bold and within the bar; "<" and ">" only where they lead.
void ListenFenster::markiereSeite()
{
    for (int i = 0; i < static_cast<int>(Command2.size()); ++i) {
        QPushButton* k = Command2[static_cast<size_t>(i)];
        QFont f = k->font();
        if (f.bold() != (i == aktuelleSeite)) {
            f.setBold(i == aktuelleSeite);
            k->setFont(f);
        }
    }
    if (aktuelleSeite >= 0 && aktuelleSeite < static_cast<int>(Command2.size()))
        seitenLeiste->ensureWidgetVisible(Command2[static_cast<size_t>(aktuelleSeite)], 0, 0);
    zurueck->setEnabled(aktuelleSeite > 0);
    vor->setEnabled(aktuelleSeite + 1 < seitenzahl());
}

int ListenFenster::seitenzahl() const
{
    return vorschau ? static_cast<int>(vorschau->seiten.size()) : 0;
}

void ListenFenster::reset() { baue(core::LaufArt::Befehl); }

void ListenFenster::baue(core::LaufArt art)
{
    // A call while a rendering is under way (its parts form open, or one of its pauses: the
    // palette, a timer) comes back once that rendering is done.
    if (rendert_) {
        veraltet_ = true;
        nachAenderung_.start(WarteMs);
        return;
    }
    rendert_ = true;
    auto fertig = qScopeGuard([this] { rendert_ = false; });
    // Pages as wide as the window and as high as it less the button row; whole pixels.
    const QSize seite(std::max(width(), 1), std::max(height() - KnopfHoehe, 1));
    auto neu = std::make_unique<BildVorschau>(seite, std::numeric_limits<int>::max());
    const int liste = listenAnsicht().ListenArt;
    const int32_t projekt = project::state().projekt.Projektnummer;
    const int32_t dach = project::state().dach.DachNummer;
    // A change told while the rendering pauses marks the list stale again.
    veraltet_ = false;
    schliessen_ = false;
    gewaehlt_ = false;
    neueGroesse_ = false;
    nachAenderung_.stop();
    const int32_t formulareVorher = state().TeileformularGezeigt;
    // The pages that go (the half-built ones of a run that ended early, or the ones replaced)
    // are freed after the run: a click that ended a refresh is handed on at once, not after
    // thousands of pages.
    std::unique_ptr<BildVorschau> weg;
    bool abgebrochen = false;
    {
        // Fifty pages of a statics list took 100 to 200 ms in one piece: the rendering pauses
        // like every long run, and the pages shown stay until the new ones are complete.
        core::LangeArbeit arbeit(AufbauTitel, art);
        if (const auto eintrag = listenArtEintrag(liste)) {
            Vorschau ziel = neu->ziel();
            druckeVorlage(eintrag->vorlage, DruckZiel{nullptr, &ziel}, eintrag->variante);
            if (!arbeit.gestoppt())
                schreibProt(eintrag->protokoll);
        }
        if (arbeit.gestoppt()) {
            if (arbeit.unterbrochen()) {
                // The planner's click or key ended a refresh: it is handled now, and the list is
                // built once he rests again.
                letzteAenderung_ = platform::tickCount();
                nachAenderung_.start(WarteMs);
            } else {
                // The pages shown are of the roof as it was; "Ausdruck" and the next change
                // build anew.
                schreibProt(QStringLiteral("Liste: Aufbau mit STOP abgebrochen"));
            }
            veraltet_ = true;
            abgebrochen = true;
            weg = std::move(neu);
        } else {
            weg = std::exchange(vorschau, std::move(neu));
            aktuelleSeite = 0;
            gezeigteArt_ = liste;
            gezeigtProjekt_ = projekt;
            gezeigtDach_ = dach;
            mitFormular_ = state().TeileformularGezeigt != formulareVorher;
            const int seiten = static_cast<int>(vorschau->seiten.size());
            knoepfe(std::max(10, seiten));
            for (int i = 0; i < static_cast<int>(Command2.size()); ++i)
                Command2[static_cast<size_t>(i)]->setText(i < vorschau->beschriftungen.size() ? vorschau->beschriftungen[i]
                                                          : i == 0 ? QStringLiteral("Seite 1")
                                                                   : QStringLiteral("-"));
            markiereSeite();
            ++renderungen;
            update();
        }
    }
    gibSpaeterFrei(std::move(weg));
    if (abgebrochen)
        return;
    fertig.dismiss();
    rendert_ = false;
    emit gerendert();
}

// Ending a page's recording and freeing it cost a tenth of a millisecond, and the 3 200 pages of
// a statics list with single modules held the window half a second when they went at once. They
// go after the run, a share of at most one pause interval at each turn of the event loop, so
// that the input a run held back comes first and no turn holds the window longer.
void ListenFenster::gibSpaeterFrei(std::unique_ptr<BildVorschau> seiten)
{
    if (!seiten || seiten->seiten.empty())
        return;
    abbau_.push_back(std::move(seiten));
    if (!abbauTakt_.isActive())
        abbauTakt_.start(0);
}

void ListenFenster::baueAb()
{
    const int64_t beginn = platform::tickCount();
    do {
        std::vector<std::unique_ptr<SeitenAufnahme>>& seiten = abbau_.back()->seiten;
        seiten.pop_back();
        if (seiten.empty())
            abbau_.pop_back();
    } while (!abbau_.empty() && platform::tickCount() - beginn < core::LangeArbeit::kTaktMs);
    if (!abbau_.empty())
        abbauTakt_.start(0);
}

int ListenFenster::seitenImAbbau() const
{
    int n = 0;
    for (const auto& v : abbau_)
        n += static_cast<int>(v->seiten.size());
    return n;
}

bool ListenFenster::gleichesDach() const
{
    return gezeigtProjekt_ == project::state().projekt.Projektnummer && gezeigtDach_ == project::state().dach.DachNummer;
}

void ListenFenster::dachGeaendert(Anlass anlass)
{
    if (mitFormular_) {
        // A statics run leaves the bill of materials as it is.
        if (anlass == Anlass::Statik)
            return;
        // Built anew after each change, the parts form would stand in the planner's way at
        // every drop and move, and after a switch it would come up for a roof nobody asked a
        // bill of (for a new roof, an empty one). The bill is closed instead; chosen again it is
        // built with its form.
        schliessen_ = true;
    }
    veraltet_ = true;
    letzteAenderung_ = platform::tickCount();
    if (!nachAenderung_.isActive())
        nachAenderung_.start(WarteMs);
}

void ListenFenster::dachGeaendertWennOffen(Anlass anlass)
{
    if (ListenFenster* f = offen())
        f->dachGeaendert(anlass);
}

void ListenFenster::baueWennRuhig()
{
    if (!veraltet_ && !neueGroesse_ && !gewaehlt_)
        return;
    // A drag tells a change at every move, and a rebuild after each held the hand: the list
    // waits until the roof has rested and the mouse button is up. A list the planner chose
    // comes at once.
    const bool ruhig = gewaehlt_
                       || (platform::tickCount() - letzteAenderung_ >= RuheMs
                           && QGuiApplication::mouseButtons() == Qt::NoButton);
    if (!ruhig || listeMussWarten()) {
        nachAenderung_.start(WarteMs);
        return;
    }
    if (schliessen_ && !gewaehlt_) {
        close();
        return;
    }
    // The list the planner chose is his command; a list that follows the roof or the window's
    // size is a refresh, which gives way to his next click or key.
    baue(gewaehlt_ ? core::LaufArt::Befehl : core::LaufArt::Auffrischung);
}

void ListenFenster::ausdruck()
{
    // A rendering still waiting (a list just chosen, a resize, a changed roof) comes first, so
    // the printout is the list on screen, of the roof as it is: the price rows of a bill of
    // materials are the parts list its form made, and a list of another state of the roof put
    // the old order beside the new weights.
    if (gewaehlt_ || neueGroesse_ || veraltet_ || !vorschau || gezeigteArt_ != listenAnsicht().ListenArt
        || !gleichesDach()) {
        reset();
        // STOP ended the rendering: the pages are not of the roof as it is, and neither would
        // the printout be.
        if (veraltet_)
            return;
    }
    const auto art = listenArtEintrag(listenAnsicht().ListenArt);
    if (!art)
        return;
    Druckvorgang lauf(art->dateiname, windowTitle());
    if (!lauf.bereit())
        return;
    DruckerFlaeche drucker;
    druckeVorlage(art->vorlage, DruckZiel{&drucker, nullptr}, art->variante);
    schreibProt(art->protokoll);
}

void ListenFenster::neu()
{
    state().DatumStueckliste = QDateTime();
    waehle();
}

void ListenFenster::waehle()
{
    gewaehlt_ = true;
    nachAenderung_.start(WahlMs);
}

void ListenFenster::zeigeSeite(int i)
{
    if (!vorschau || i < 0 || i >= static_cast<int>(vorschau->seiten.size()))
        return;
    aktuelleSeite = i;
    markiereSeite();
    update();
}

void ListenFenster::resizeEvent(QResizeEvent* e)
{
    imResize = true;
    QWidget::resizeEvent(e);
    ordneKopfzeile();
    // Rendered once the size has rested, as a list after a change of the roof: never inside the
    // resize event (a bill's rendering opens the modal parts form), nor inside another run.
    neueGroesse_ = true;
    letzteAenderung_ = platform::tickCount();
    if (!nachAenderung_.isActive())
        nachAenderung_.start(WarteMs);
    imResize = false;
}

// The wheel over the bar moves it sideways: the bar has no scroll bar of its own, the row is
// as high as its buttons.
bool ListenFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == seitenLeiste->viewport() && e->type() == QEvent::Wheel) {
        const QPoint d = static_cast<QWheelEvent*>(e)->angleDelta();
        QScrollBar* leiste = seitenLeiste->horizontalScrollBar();
        leiste->setValue(leiste->value() - (d.y() != 0 ? d.y() : d.x()) * SeitenKnopfAbstand / 120);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void ListenFenster::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!eingepasst_) {
        eingepasst_ = true;
        uibase::passeInArbeitsflaeche(this);
    }
}

void ListenFenster::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Unloaded: the palette no longer redraws it, the menu makes a new one.
    if (e->isAccepted() && einziges == this) {
        einziges = nullptr;
        listenAnsicht().fListeOffen = 0;
    }
}

void ListenFenster::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (aktuelleSeite >= 0 && aktuelleSeite < seitenzahl())
        vorschau->seiten[static_cast<size_t>(aktuelleSeite)]->zeichne(p, QPoint(0, SeitenY));
}

void ListenFenster::zeige(int listenArt, QWidget* parent)
{
    listenAnsicht().ListenArt = static_cast<int16_t>(listenArt);
    const bool neu = einziges == nullptr;
    ListenFenster* f = neu ? new ListenFenster(parent) : einziges;
    // A list chosen while the viewer is open is built anew at once, the one shown too: a choice
    // is a new list of the roof as it is now (with its parts form), and the pages must be the
    // list "Ausdruck" prints.
    f->waehle();
    f->show();
    f->raise();
    f->activateWindow();
}

void installiereListenFenster(QWidget* hauptfenster)
{
    project::dachMenueDienste().zeigListe = [hauptfenster](int art) { ListenFenster::zeige(art, hauptfenster); };
    uibase::dienste().fListeReset = [] {
        if (ListenFenster* f = ListenFenster::offen())
            f->reset();
    };
}

} // namespace reports
