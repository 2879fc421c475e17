/*
 * Shows the progress text of a long run and passes a press of STOP on to it. The run drives the
 * window through zeig: a text shows or updates it, an empty text hides it. Placement and the
 * enabled STOP button are set up only when it goes from hidden to visible, so later texts leave
 * both alone.
 */
#include "FortschrittFenster.h"
#include "core/LangeArbeit.h"
#include "uibase/AppState.h"
#include "uibase/Styler.h"
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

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
        // Centring comes first, because weicheAus starts from the window's current position.
        uibase::zentriereFormMDI(this);
        weicheAus();
    }
}

void FortschrittFenster::weicheAus()
{
    // Without a window manager the window shown last lies on top, and this one stays on top.
    constexpr int abstand = 8;
    const QRect frei = screen() ? screen()->availableGeometry() : QRect();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->windowType() != Qt::Dialog)
            continue;
        const QRect dialog = w->frameGeometry();
        // Read anew for each dialog, since an earlier pass may have moved the window.
        const QRect meins = frameGeometry();
        if (!meins.intersects(dialog))
            continue;
        // bottom() is the last row inside: a dialog at top 300, height 200 ends at 499, giving
        // 508. If 120 rows no longer fit on a 600-row screen, the window goes to 300 - 8 - 120 =
        // 172.
        int oben = dialog.bottom() + 1 + abstand;
        if (!frei.isEmpty() && oben + meins.height() > frei.bottom() + 1)
            oben = std::max(frei.top(), dialog.top() - abstand - meins.height());
        move(meins.left(), oben);
    }
}

void FortschrittFenster::Command1_Click()
{
    uibase::state().StopGedrueckt = 1;
    core::meldeStop();
    // Stays disabled until the window has been hidden and shown again.
    Command1->setEnabled(false);
    Label1->setText(Label1->text() + QStringLiteral("\nwird angehalten ..."));
}

} // namespace app
