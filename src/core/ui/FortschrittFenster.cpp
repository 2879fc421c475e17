#include "FortschrittFenster.h"
#include "core/LangeArbeit.h"
#include "uibase/AppState.h"
#include "uibase/Styler.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

FortschrittFenster::FortschrittFenster(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Fortschritt"));
    setWindowTitle(QStringLiteral("Bitte warten"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(260);
    Command1 = new QPushButton(QStringLiteral("STOP"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMinimumSize(120, 40);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    connect(Command1, &QPushButton::clicked, this, &FortschrittFenster::Command1_Click);
    uibase::setzeFormFarben(this, 0);
}

void FortschrittFenster::zeig(const QString& text)
{
    if (text.isEmpty()) {
        hide();
        return;
    }
    Label1->setText(text);
    if (!isVisible()) {
        Command1->setEnabled(true);
        show();
        uibase::zentriereFormMDI(this);
    }
}

void FortschrittFenster::Command1_Click()
{
    uibase::state().StopGedrueckt = 1;
    core::meldeStop();
    Command1->setEnabled(false);
    Label1->setText(Label1->text() + QStringLiteral("\nwird angehalten ..."));
}

} // namespace app
