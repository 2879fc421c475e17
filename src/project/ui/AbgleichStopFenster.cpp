/*
 * Gives a long run a STOP button by placing three callbacks in the shared DachVerwaltungDienste
 * object, so that the run can show, poll and clear the button without knowing the window class.
 */
#include "AbgleichStopFenster.h"
#include "core/LangeArbeit.h"
#include "uibase/Styler.h"
#include "project/DachVerwaltungDienste.h"
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

AbgleichStopFenster::AbgleichStopFenster(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AbgleichStop"));
    setWindowTitle(QStringLiteral("Projektabgleich"));
    Command2 = new QPushButton(QStringLiteral("STOP"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setMinimumSize(120, 40);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Command2);
    connect(Command2, &QPushButton::clicked, this, &AbgleichStopFenster::Command2_Click);
    uibase::setzeFormFarben(this, 0);
}

void AbgleichStopFenster::Command2_Click()
{
    // Hiding the window leaves this flag at 1, so a later poll still sees the press until
    // stopZuruecksetzen clears it.
    StopGedrueckt = 1;
    core::meldeStop();
    hide();
}

void installiereAbgleichStop(QWidget* parent)
{
    static QPointer<AbgleichStopFenster> fenster;
    if (!fenster)
        fenster = new AbgleichStopFenster(parent);
    project::DachVerwaltungDienste& d = project::dachVerwaltungDienste();
    // If the window has been destroyed, the QPointer is null: showing does nothing and polling
    // answers false.
    d.zeigStopKnopf = [](bool sichtbar) {
        if (fenster)
            fenster->setVisible(sichtbar);
    };
    d.stopGedrueckt = [] { return fenster && fenster->StopGedrueckt != 0; };
    d.stopZuruecksetzen = [] {
        if (fenster)
            fenster->StopGedrueckt = 0;
    };
}

} // namespace app
