/*
 * Supplies the table of callable services, already holding the few entries that exist from the
 * start.
 */
#include "Dienste.h"
#include "controls/cToolTip.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DeskAnsicht.h"

namespace uibase {

namespace {

Dienste standardDienste()
{
    Dienste d;
    d.befehle.insert(QStringLiteral("m_bauteil_zoomin"), [](int i) { drawing::m_bauteil_zoomin_Click(i); });
    d.loeschePuffer = [](int alles) { drawing::loeschePuffer(alles); };
    d.bauteilBilderLeeren = [] { drawing::bauteilBilderLeeren(); };
    d.InitToolTipsForm = [](QWidget* form) { controls::InitToolTipsForm(form); };
    return d;
}

} // namespace

Dienste& dienste()
{
    static Dienste d = standardDienste();
    return d;
}

// Assigns into the existing object, so references from dienste() stay valid while services
// installed later are dropped.
void resetDienste() { dienste() = standardDienste(); }

} // namespace uibase
