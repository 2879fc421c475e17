#include "ListenFenster.h"
#include "app/basis/Dienste.h"
#include "app/basis/Styler.h"
#include "project/DachMenue.h"
#include "core/Protokoll.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Druckvorgang.h"
#include "reports/Listenansicht.h"
#include "reports/ReportsState.h"
#include <QPainter>
#include <QPushButton>
#include <QCloseEvent>
#include <QResizeEvent>
#include <limits>

namespace reports {

namespace {
ListenFenster* einziges = nullptr;
// The design's places in pixels (15 twips each).
constexpr int KnopfHoehe = 17;   // "Ausdruck"
constexpr int SeitenY = 15;
} // namespace

ListenFenster::ListenFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Liste"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1042, 788);
    Command1 = new QPushButton(QStringLiteral("Ausdruck"), this);
    Command1->setGeometry(0, 0, 81, KnopfHoehe);
    Command3 = new QPushButton(QStringLiteral("Neu"), this);
    Command3->setGeometry(78, 0, 43, KnopfHoehe);
    connect(Command1, &QPushButton::clicked, this, &ListenFenster::ausdruck);
    connect(Command3, &QPushButton::clicked, this, &ListenFenster::neu);
    knoepfe(10);
    Command2[0]->setText(QStringLiteral("Seite 1"));
    // A resize renders once it has settled: the rendering may open the modal parts form.
    nachResize_.setSingleShot(true);
    nachResize_.setInterval(50);
    connect(&nachResize_, &QTimer::timeout, this, &ListenFenster::reset);
    app::setzeFormFarben(this);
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
        auto* k = new QPushButton(QStringLiteral("-"), this);
        k->setGeometry(120 + 80 * i, 0, 81, 16);
        connect(k, &QPushButton::clicked, this, [this, i] { zeigeSeite(i); });
        k->show();
        Command2.push_back(k);
    }
}

void ListenFenster::reset()
{
    // Pages as wide as the window and as high as it less the button row; whole pixels.
    const QSize seite(std::max(width(), 1), std::max(height() - KnopfHoehe, 1));
    vorschau = std::make_unique<BildVorschau>(seite, std::numeric_limits<int>::max());
    aktuelleSeite = 0;
    const auto art = listenArtEintrag(listenAnsicht().ListenArt);
    if (art) {
        Vorschau ziel = vorschau->ziel();
        druckeVorlage(art->vorlage, DruckZiel{nullptr, &ziel}, art->variante);
        schreibProt(art->protokoll);
    }
    const int seiten = static_cast<int>(vorschau->seiten.size());
    knoepfe(std::max(10, seiten));
    for (int i = 0; i < static_cast<int>(Command2.size()); ++i)
        Command2[static_cast<size_t>(i)]->setText(i < vorschau->beschriftungen.size() ? vorschau->beschriftungen[i]
                                                  : i == 0                            ? QStringLiteral("Seite 1")
                                                                                      : QStringLiteral("-"));
    ++renderungen;
    update();
    emit gerendert();
}

void ListenFenster::ausdruck()
{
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
    nachResize_.start();
}

void ListenFenster::zeigeSeite(int i)
{
    if (!vorschau || i < 0 || i >= static_cast<int>(vorschau->seiten.size()))
        return;
    aktuelleSeite = i;
    update();
}

void ListenFenster::resizeEvent(QResizeEvent* e)
{
    imResize = true;
    QWidget::resizeEvent(e);
    nachResize_.start();
    imResize = false;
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
    if (vorschau && aktuelleSeite < static_cast<int>(vorschau->seiten.size()))
        p.drawImage(0, SeitenY, vorschau->seiten[static_cast<size_t>(aktuelleSeite)]->bild());
}

void ListenFenster::zeige(int listenArt, QWidget* parent)
{
    listenAnsicht().ListenArt = static_cast<int16_t>(listenArt);
    ListenFenster* f = einziges ? einziges : new ListenFenster(parent);
    f->show();
    f->raise();
    f->activateWindow();
}

void installiereListenFenster(QWidget* hauptfenster)
{
    project::dachMenueDienste().zeigListe = [hauptfenster](int art) { ListenFenster::zeige(art, hauptfenster); };
    app::dienste().fListeReset = [] {
        if (ListenFenster* f = ListenFenster::offen())
            f->reset();
    };
}

} // namespace reports
