/*
 * Paints the toolbox grid and translates mouse, key and drag events into the toolbox's calls.
 * Every pointer position first goes through triff, which gives the cell, the point inside it and
 * whether that lies on the caption. Cell places, pictures and drag values live in the shared
 * library and toolbox state, not in the widget. The way back runs through services that the
 * constructor installs there and the destructor takes out again.
 */
#include "ToolboxZellen.h"
#include "PanelsState.h"
#include "PopToolBox.h"
#include "Toolbox.h"
#include "controls/Ereigniscodes.h"
#include "core/Hilfen.h"
#include "core/ZiehDaten.h"
#include "drawing/Texturkacheln.h"
#include "library/LibraryState.h"
#include "library/ToolboxGitter.h"
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace panels {

namespace {

const QString TippZelle = QStringLiteral("Mit gedrückter Maustaste aufs Dach ziehen ...");
const QString TippBeschriftung = QStringLiteral("Rechtsclick:Editor Linksclick:Auswahlliste");

// What lies under a point of the grid; zelle 0 means no cell, and beschriftung is then false.
struct Treffer {
    int32_t zelle = 0;
    QPoint imZelle;
    bool beschriftung = false;
};

Treffer triff(QPoint p)
{
    Treffer t;
    int32_t x = 0;
    int32_t y = 0;
    t.zelle = library::toolZelleBei(p.x(), p.y(), &x, &y);
    t.imZelle = QPoint(x, y);
    t.beschriftung = t.zelle > 0 && library::toolBeschriftungRechteck().contains(t.imZelle);
    return t;
}

} // namespace

ToolboxZellen::ToolboxZellen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PToolBack"));
    setAcceptDrops(true);
    // Without tracking, moves arrive only while a button is down, and the cursor over a caption
    // would not change on hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed area before
    // it draws cells.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ziehen = [](QDrag* drag) { drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction); };

    ToolboxDienste& d = state().toolbox.dienste;
    d.zelleNeu = [this](int32_t k) {
        // A negative number stands for a new layout: the signal lets the area fit the grid's size,
        // and update repaints even where that size stays the same.
        if (k < 0) {
            emit kanvasGeaendert();
            update();
        } else {
            // A number without a cell gives an empty rectangle, for which update does nothing.
            update(zellenRechteck(k));
        }
    };
    d.zelleAufBildschirm = [this](int32_t k) {
        const QRect r = zellenRechteck(k);
        return r.isEmpty() ? QRect() : QRect(mapToGlobal(r.topLeft()), r.size());
    };
    d.zeigKomponentenliste = [this](const QRect& zelle) { PopToolBox::zeige(zelle, this); };
}

ToolboxZellen::~ToolboxZellen()
{
    // The three installed services hold this widget's pointer and would outlive it in the toolbox
    // state, so the standard ones go back. Whatever the constructor installs there must be put
    // back here too.
    const ToolboxDienste standard = ToolboxZustand::standardDienste();
    ToolboxDienste& d = state().toolbox.dienste;
    d.zelleNeu = standard.zelleNeu;
    d.zelleAufBildschirm = standard.zelleAufBildschirm;
    d.zeigKomponentenliste = standard.zeigKomponentenliste;
}

int ToolboxZellen::kanvasHoehe() const { return state().toolbox.kanvasHoehe; }

QRect ToolboxZellen::zellenRechteck(int32_t k) const
{
    const library::State& lib = library::state();
    // Both bounds count: the number of cells and the real length of ToolMap, whose entry 0 is no
    // cell.
    if (k < 1 || k > lib.AnzahlToolMap || k >= static_cast<int32_t>(lib.ToolMap.size()))
        return {};
    const ToolRef& r = lib.ToolMap[static_cast<size_t>(k)];
    return QRect(r.X, r.Y, library::toolZellenBreite(), library::toolZellenHoehe());
}

bool ToolboxZellen::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* hilfe = static_cast<QHelpEvent*>(event);
        const Treffer t = triff(hilfe->pos());
        if (t.zelle > 0) {
            // Qt takes the tip down once the pointer leaves the given rectangle, here the whole
            // cell.
            QToolTip::showText(hilfe->globalPos(), t.beschriftung ? TippBeschriftung : TippZelle, this,
                               zellenRechteck(t.zelle));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void ToolboxZellen::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), QColor(drawing::LeinwandFarbe));
    // Only the cells in the painted area are drawn, the first time they show.
    const library::State& lib = library::state();
    // The last index that is both a cell and an entry: with AnzahlToolMap 12 and 10 entries, n is
    // 9. An empty map gives -1 and the loop does not run.
    const int32_t n = std::min<int32_t>(lib.AnzahlToolMap, static_cast<int32_t>(lib.ToolMap.size()) - 1);
    const QSize zelle(library::toolZellenBreite(), library::toolZellenHoehe());
    for (int32_t i = 1; i <= n; ++i) {
        const ToolRef& r = lib.ToolMap[static_cast<size_t>(i)];
        if (!event->rect().intersects(QRect(QPoint(r.X, r.Y), zelle)))
            continue;
        const QImage& bild = toolZellenBild(i);
        if (!bild.isNull())
            p.drawImage(QPoint(r.X, r.Y), bild);
    }
}

void ToolboxZellen::mousePressEvent(QMouseEvent* event)
{
    const Treffer t = triff(event->position().toPoint());
    if (t.zelle == 0)
        return;
    const int knopf = controls::knopfNummer(event->button());
    // A caption press ends here, so pToolbox_MouseDown gets only presses on the rest of the cell,
    // and no drag starts from a caption.
    if (t.beschriftung) {
        Label1_MouseDown(t.zelle, knopf);
        return;
    }
    if (pToolbox_MouseDown(t.zelle, knopf, t.imZelle.x(), t.imZelle.y()))
        starteZiehen(t.zelle, event->globalPosition().toPoint());
}

void ToolboxZellen::mouseMoveEvent(QMouseEvent* event)
{
    const Treffer t = triff(event->position().toPoint());
    if (t.beschriftung) {
        setCursor(Qt::WhatsThisCursor);
    } else {
        unsetCursor();
        if (t.zelle > 0)
            setzeNormalZeiger();
    }
}

void ToolboxZellen::keyPressEvent(QKeyEvent* event)
{
    state().toolbox.dienste.taste(controls::tastenCodeVon(event), controls::umschaltMaske(event->modifiers()));
}

void ToolboxZellen::dragEnterEvent(QDragEnterEvent* event)
{
    // Whatever comes: a drop of anything but a toolbox cell is refused with a message.
    event->acceptProposedAction();
}

void ToolboxZellen::dragMoveEvent(QDragMoveEvent* event)
{
    if (triff(event->position().toPoint()).zelle > 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ToolboxZellen::dropEvent(QDropEvent* event)
{
    const int32_t zelle = triff(event->position().toPoint()).zelle;
    // Qt names a source only for drags begun in this application, so cell data from another
    // running instance does not count as a toolbox drag.
    const bool vomProxy = event->source() != nullptr && core::leseToolzelle(event->mimeData()).has_value();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const QPoint p = mapToGlobal(event->position().toPoint());
    event->acceptProposedAction();
    // Handled once the drag has ended: a message box must not open inside the drag.
    QMetaObject::invokeMethod(
        this, [zelle, vomProxy, ctrl, p] { pToolbox_DragDrop(zelle, vomProxy, ctrl, p); }, Qt::QueuedConnection);
}

void ToolboxZellen::starteZiehen(int32_t zelle, QPoint bildschirm)
{
    // This comes first because it sets the drag values in the toolbox state that are packed into
    // the mime data below.
    const std::optional<ToolProxy> proxy = setupPTool(zelle, bildschirm);
    if (!proxy)
        return;
    const ToolboxZustand& t = state().toolbox;
    auto* daten = new QMimeData;
    daten->setData(core::MimeToolzelle,
                   core::toolzellenDaten({t.dragToolNr, t.dragToolZelle, t.dragToolHotX, t.dragToolHotY,
                                          t.dragToolBreite, t.dragToolHoehe}));
    auto* drag = new QDrag(this);
    drag->setMimeData(daten);
    // Without a proxy picture the drag still runs, with the look Qt gives it.
    if (!proxy->bild.isNull()) {
        drag->setPixmap(QPixmap::fromImage(proxy->bild));
        drag->setHotSpot(proxy->hotSpot);
    }
    ziehen(drag);
}

} // namespace panels
