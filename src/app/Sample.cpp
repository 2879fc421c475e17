/*
 * Shows the instruction texts in a dialog and runs the planner's own commands when one of the step
 * buttons is clicked. The constructor decides once, from the commands and services registered at
 * that moment, which buttons are enabled, and a click disables its button before the work starts.
 * The blocking areas and the module go through the queue of component commands, the other steps
 * through the main window or a service. The module number found in step 3 is what step 4
 * distributes.
 */
#include "Sample.h"
#include "uibase/Dienste.h"
#include "MDIForm1.h"
#include "uibase/Styler.h"
#include "core/CoreState.h"
#include "library/Bibliothek.h"
#include "project/ProjectState.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace app {

namespace {

// Read with fromUtf8, since the texts contain umlauts. The sixth is advice without an action, so
// the constructor gives it no button.
const char* const Schritte[6] = {
    "1) Neues Dach mit + anlegen. Breite und Höhe einstellen. Sparren wählen",
    "2) Sperrflächen anbringen + ",
    "3) Das erste Modul setzen. Links ausrichten da immer nach rechts gefüllt wird !",
    "4) \"Maximal auf Dach verteilen\"  anklicken",
    "5) Nun ist alles für die Montage vorbereitet. Montage Automatik auswählen und dort den "
    "Montagetyp aussuchen",
    "6) Wenn die Verteilung nicht gefällt: die Solarmodule löschen indem man das links unten "
    "anklickt und 'Einziges auf Layer' wählt. Dann kann dieses einzelne  Modul verschoben werden "
    "und erneut die Verteilung wie 4) erfolgen ...",
};

} // namespace

Sample::Sample(MDIForm1* hauptfenster, QWidget* eltern) : QDialog(eltern), haupt_(hauptfenster)
{
    setObjectName(QStringLiteral("Sample"));
    setWindowTitle(QStringLiteral("Beispiel Dachaufbau"));
    resize(255, 527);
    auto* gitter = new QGridLayout(this);
    auto* kopf = new QLabel(
        QStringLiteral("Dieses Beispiel zeigt in 5 Schritten den Weg zu einem belegten Dach ..."), this);
    kopf->setObjectName(QStringLiteral("Label1"));
    kopf->setWordWrap(true);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    gitter->addWidget(kopf, 0, 0, 1, 2);
    for (int i = 0; i < 6; ++i) {
        auto* text = new QLabel(QString::fromUtf8(Schritte[i]), this);
        text->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        text->setWordWrap(true);
        gitter->addWidget(text, i + 1, 0);
        if (i < 5) {
            Command1[i] = new QPushButton(QStringLiteral("OK"), this);
            Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
            // Push buttons in a QDialog are auto-default; without this, Enter could click a step
            // button.
            Command1[i]->setAutoDefault(false);
            Command1[i]->setEnabled(schrittMoeglich(i));
            gitter->addWidget(Command1[i], i + 1, 1, Qt::AlignTop);
            connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        }
    }
    Command2 = new QPushButton(QStringLiteral("Ende"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    gitter->addWidget(Command2, 7, 0, 1, 2, Qt::AlignRight);
    gitter->setColumnStretch(0, 1);
    connect(Command2, &QPushButton::clicked, this, &Sample::Command2_Click);
    uibase::setzeFormFarben(this, 0);
}

// Asked only while the dialog is built. The enabled state of the button then carries the answer:
// Command1_Click dereferences AktBauteilNr and calls Montage without testing them again.
bool Sample::schrittMoeglich(int index) const
{
    const uibase::Dienste& d = uibase::dienste();
    switch (index) {
    case 0: return d.befehle.contains(QStringLiteral("m_dach_neuesdach"));
    case 1:
    case 2: return true;
    case 3: return d.AktBauteilNr && d.befehle.contains(QStringLiteral("m_bauteil_maxverteilen"));
    case 4: return static_cast<bool>(d.Montage);
    default: return false;
    }
}

void Sample::Command1_Click(int index)
{
    // The range is tested first, because the index is used to reach the button right after it.
    if (index < 0 || index > 4 || !Command1[index]->isEnabled())
        return;
    Command1[index]->setEnabled(false);
    uibase::Dienste& d = uibase::dienste();
    switch (index) {
    case 0: {
        // No new roof (the planner kept the changed roof after its save failed, or cancelled the
        // roof dialog): the step was not taken and can be taken again.
        const auto folge = project::state().DachFolge;
        haupt_->Command4_Click();
        if (project::state().DachFolge == folge)
            Command1[0]->setEnabled(true);
        break;
    }
    case 1:
        // Four blocking areas of 1 x 1 m in a row along the top of the roof.
        starteBauteilBefehle();
        // The first number is the distance from the left in mm: the area at 100 ends at 1100 and
        // the next starts at 2100, which leaves gaps of 1 m.
        for (const char* zeile : {"NEU;Sperrstretch;100;100;1000;1000", "NEU;Sperrstretch;2100;100;1000;1000",
                                  "NEU;Sperrstretch;4100;100;1000;1000", "NEU;Sperrstretch;6100;100;1000;1000"})
            merkeBauteilBefehl(QString::fromLatin1(zeile));
        fuehreBauteilBefehleAus();
        break;
    case 2: {
        // One module in its library size. Only a module that was placed is remembered: a
        // missing one has been told, and step 4 then looks for the roof's only module.
        const int32_t vorher = core::state().AnzahlBauteile;
        starteBauteilBefehle();
        merkeBauteilBefehl(QStringLiteral("NEU;Kelmom112;100;4100;0;0"));
        fuehreBauteilBefehleAus();
        // The newest component has the highest index, so the count is its number: 4 before and 5
        // after gives 5, still 4 gives 0.
        gesetztesModul = core::state().AnzahlBauteile > vorher ? core::state().AnzahlBauteile : 0;
        break;
    }
    // Set before the menu command runs, so that the distribution starts from the module of step 3.
    case 3:
        *d.AktBauteilNr = gesetztesModul;
        haupt_->menuBefehl(QStringLiteral("m_bauteil_maxverteilen"), 0);
        break;
    case 4:
        d.Montage(0, 0);
        break;
    }
}

void Sample::Command2_Click() { close(); }

} // namespace app
