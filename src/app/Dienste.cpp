/*
 * Keeps one shared Dienste object, built on first use; resetDienste overwrites it in place, so
 * references to it stay valid.
 */
#include "Dienste.h"
#include "drawing/DeskAnsicht.h"

namespace app {

namespace {

Dienste standardDienste()
{
    Dienste d;
    d.befehle.insert(QStringLiteral("m_bauteil_zoomin"), [](int i) { drawing::m_bauteil_zoomin_Click(i); });
    return d;
}

} // namespace

Dienste& dienste()
{
    static Dienste d = standardDienste();
    return d;
}

void resetDienste() { dienste() = standardDienste(); }

} // namespace app
