/*
 * Shows the crosshair on the desk scene and ties it to the editing logic. The constructor builds
 * the items hidden, then fills callbacks in editing's Dienste and one in the scene, so editing
 * code can show, hide or recolour the crosshair without knowing this class. Timer timeouts and
 * left presses on the label go the other way, into FDKTimer_Timer and FDKLabel_Click. The
 * callbacks hold a QPointer, and the destructor takes them out again.
 */
#include "FadenkreuzMarken.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/EditingState.h"
#include "editing/Fadenkreuz.h"
#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QTimer>
#include <algorithm>

namespace editing {

namespace {

constexpr qreal UeberAllem = 1e9;
const QColor Linienfarbe(0x80, 0xFF, 0x80);          // &H0080FF80&
const QColor LabelGrund(0xC0, 0xFF, 0xC0);           // &H00C0FFC0&
constexpr int LinienLaenge = 100;
constexpr int LabelBreite = 127;                      // 1905 x 240 twips
constexpr int LabelHoehe = 16;

} // namespace

FadenkreuzMarken::FadenkreuzMarken(drawing::DeskSzene& szene) : QObject(&szene), szene_(&szene)
{
    const QPen rand(Linienfarbe, 2);
    FDKx = szene.addRect(0, 0, 1, LinienLaenge, rand);
    FDKy = szene.addRect(0, 0, LinienLaenge, 1, rand);
    FDKLabel = szene.addRect(0, 0, LabelBreite, LabelHoehe, Qt::NoPen, QBrush(LabelGrund));
    // A child item of FDKLabel: it moves, stacks, shows and hides with the label, so the loops
    // below leave it out.
    FDKLabelText = new QGraphicsSimpleTextItem(QStringLiteral("-"), FDKLabel);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(true);
    FDKLabelText->setFont(f);
    for (QGraphicsItem* i : {static_cast<QGraphicsItem*>(FDKx), static_cast<QGraphicsItem*>(FDKy),
                             static_cast<QGraphicsItem*>(FDKLabel)}) {
        i->setZValue(UeberAllem);
        i->setVisible(false);
        i->setAcceptedMouseButtons(Qt::NoButton);
    }
    FDKTimer = new QTimer(this);
    FDKTimer->setSingleShot(true);
    FDKTimer->setInterval(300);
    connect(FDKTimer, &QTimer::timeout, this, [] { FDKTimer_Timer(); });

    Dienste& d = state().dienste;
    // The callbacks may be copied and outlive this object; the QPointer then turns null and the
    // call does nothing.
    QPointer<FadenkreuzMarken> selbst = this;
    d.fdkTimerStarten = [selbst] {
        // Starting a running QTimer restarts it, so the timeout comes 300 ms after the latest
        // start.
        if (selbst)
            selbst->FDKTimer->start();
    };
    d.fdkLabelBlau = [selbst] {
        if (selbst)
            selbst->FDKLabelText->setBrush(Qt::blue);
    };
    d.zeigeFadenkreuz = [selbst](int32_t x, int32_t y, const QString& text) {
        if (selbst)
            selbst->zeige(x, y, text);
    };
    d.versteckeFadenkreuz = [selbst] {
        if (selbst)
            selbst->verstecke();
    };
    szene.ueberlagerungDruck = [selbst](QPointF p, Qt::MouseButton knopf) {
        if (!selbst || !selbst->FDKLabel->isVisible() || !selbst->FDKLabel->sceneBoundingRect().contains(p))
            return false;
        // The entry opens its input boxes once the press has ended.
        if (knopf == Qt::LeftButton)
            QTimer::singleShot(0, selbst, [] { FDKLabel_Click(); });
        // Any button on the visible label counts as handled, though only the left one opens the
        // entry.
        return true;
    };
}

FadenkreuzMarken::~FadenkreuzMarken()
{
    Dienste& d = state().dienste;
    d.fdkTimerStarten = nullptr;
    d.fdkLabelBlau = nullptr;
    d.zeigeFadenkreuz = nullptr;
    d.versteckeFadenkreuz = nullptr;
    // szene_ is already null when the scene deletes this object as its child.
    if (szene_)
        szene_->ueberlagerungDruck = nullptr;
}

void FadenkreuzMarken::zeige(int x, int y, const QString& text)
{
    // The lines cross at x, y: for 200, 150 FDKx runs from y 100 to 200, FDKy from x 150 to 250,
    // and the label starts at 206, 156.
    FDKx->setPos(x, y - LinienLaenge / 2);
    FDKy->setPos(x - LinienLaenge / 2, y);
    FDKLabel->setPos(x + 6, y + 6);
    FDKLabelText->setText(text);
    // The label grows with its caption rather than cutting it off.
    const QRectF t = FDKLabelText->boundingRect();
    FDKLabel->setRect(0, 0, std::max<qreal>(LabelBreite, t.width() + 4), LabelHoehe);
    FDKLabelText->setPos(2, (LabelHoehe - t.height()) / 2);
    // White on each showing, which replaces the green the label was built with.
    FDKLabel->setBrush(Qt::white);
    for (QGraphicsItem* i : {static_cast<QGraphicsItem*>(FDKx), static_cast<QGraphicsItem*>(FDKy),
                             static_cast<QGraphicsItem*>(FDKLabel)})
        i->setVisible(true);
}

void FadenkreuzMarken::verstecke()
{
    FDKx->setVisible(false);
    FDKy->setVisible(false);
    FDKLabel->setVisible(false);
}

} // namespace editing
