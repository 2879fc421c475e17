// The tool-box panel in a chain: placing after the predecessor, stretching the last of a row,
// moving the contained controls with the title, sharing a width among sister panels.
#include "ToolBoxRegeln.h"
#include "ctlToolBox.h"
#include <QLabel>
#include <QSet>
#include <optional>

namespace controls {

namespace {

std::optional<int16_t> styleVon(const QWidget* w)
{
    if (auto* panel = qobject_cast<const ctlToolBox*>(w))
        return panel->Style();
    return std::nullopt;
}

} // namespace

int32_t ctlToolBox::getScalewidth(const QWidget* c)
{
    if (!c)
        return 0;
    // A panel has no border: its whole width is usable.
    if (qobject_cast<const ctlToolBox*>(c))
        return c->width();
    return c->contentsRect().width();
}

int32_t ctlToolBox::getScaleheight(const QWidget* c)
{
    if (!c)
        return 0;
    return c->contentsRect().height();
}

void ctlToolBox::doArrange()
{
    // Walks the chain instead of recursing, and stops at a panel already placed in this run:
    // a chain linked back on itself would otherwise never end.
    QSet<const ctlToolBox*> besucht;
    QPointer<ctlToolBox> panel(this);
    while (panel && !besucht.contains(panel.data())) {
        besucht.insert(panel.data());
        panel->ordneEin();
        if (!panel)
            return;
        QWidget* nachher = panel->Aftercontrol_.data();
        auto* folger = qobject_cast<ctlToolBox*>(nachher);
        // Any widget may follow, but only a panel arranges on; after a side panel the
        // missing arrangement is worth a note, after a stacked one it is the rule.
        if (nachher && !folger && panel->Style_ != 0)
            panel->prott(QStringLiteral("F:doArrange Nachfolger ist kein Panel"));
        panel = folger;
    }
}

void ctlToolBox::ordneEin()
{
    QWidget* P = Precontrol_.data();
    const std::optional<int16_t> pStyle = styleVon(P);
    if (Style_ == 0) {
        if (P) {
            move(x(), P->y() + P->height());
            if (!pStyle)
                prott(QStringLiteral("F:doArrange Vorgänger ist kein Panel"));
            else if (*pStyle == 0)
                resize(P->width(), height());
        }
        return;
    }
    QWidget* eltern = parentWidget();
    if (!P) {
        if (Style_ != 1) {
            if (eltern)
                move(getScalewidth(eltern) - width(), y());
            else
                prott(QStringLiteral("F:doArrange Kein Container"));
        }
        return;
    }
    if (!pStyle) {
        prott(QStringLiteral("F:doArrange Vorgänger ist kein Panel"));
    } else {
        switch (*pStyle) {
        case 1:
            if (Style_ == 1 || Style_ == 2)
                move(P->x() + P->width(), P->y());
            break;
        case 2:
            move(P->x() - width(), P->y());
            break;
        case 0:
            move(x(), P->y() + P->height());
            break;
        default:
            break;
        }
    }
    // The last panel of a row reaches to the end of the row.
    const std::optional<int16_t> aStyle = styleVon(Aftercontrol_.data());
    if (aStyle && *aStyle == Style_)
        return;
    if (Style_ == 1) {
        if (eltern)
            resize(std::max(0, getScalewidth(eltern) - x()), height());
        else
            prott(QStringLiteral("F:doArrange Kein Container"));
    } else if (Style_ == 2 && pStyle == 2) {
        const int bisVorgaenger = P->x();
        move(0, y());
        resize(std::max(0, bisVorgaenger), height());
    }
}

QList<QWidget*> ctlToolBox::enthalteneSteuerelemente() const
{
    QList<QWidget*> liste;
    for (QWidget* kind : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (kind != ImgToggle[0] && kind != imgIcon)
            liste.append(kind);
    return liste;
}

void ctlToolBox::switchrightup()
{
    for (QWidget* kind : enthalteneSteuerelemente())
        kind->move(kind->x() + tHeight_, kind->y() - tHeight_);
}

void ctlToolBox::switchleftdown()
{
    for (QWidget* kind : enthalteneSteuerelemente())
        kind->move(kind->x() - tHeight_, kind->y() + tHeight_);
}

void ctlToolBox::AdjustWidth(int16_t Children, int16_t mynr, int16_t sisters)
{
    QWidget* eltern = parentWidget();
    if (!eltern) {
        prott(QStringLiteral("F:AdjustWidth Kein Container"));
    } else if (Style_ == 0) {
        move(0, y());
        resize(getScalewidth(eltern), height());
    } else if (sisters != 0) {
        const double teil = static_cast<double>(getScalewidth(eltern)) / sisters;
        resize(std::max(0, ganzePixel(teil)), height());
        move(ganzePixel(teil * mynr), y());
    }
    if (Children != 1)
        return;
    // The contents measure in the panel's own pixels, so the panel's width is theirs.
    const QList<QWidget*> kinder = enthalteneSteuerelemente();
    if (kinder.size() == 1) {
        kinder[0]->resize(width(), kinder[0]->height());
    } else if (kinder.size() == 2) {
        const int haelfte = ganzePixel(width() / 2.0);
        kinder[0]->setGeometry(0, kinder[0]->y(), haelfte, kinder[0]->height());
        kinder[1]->setGeometry(haelfte, kinder[1]->y(), haelfte, kinder[1]->height());
    }
}

} // namespace controls
