#pragma once
#include "app/DachVerwaltungApp.h"
#include "app/LangeArbeitAnbindung.h"
#include "app/MDIForm1.h"
#include "core/ui/FortschrittFenster.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace apptest {

// The shown top-level window of the class, or null.
template <class Fenster>
Fenster* offenesFenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Fenster*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// A click on the button as the window system hands it to its window: Qt keeps it from a window
// that a modal one blocks.
inline void klickeWieDerNutzer(QPushButton* knopf)
{
    QWidget* fenster = knopf->window();
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, knopf->mapTo(fenster, knopf->rect().center()));
}

// The main window as the started program shows it for a long run: the roof management and the
// long run's services installed, the panel of its STOP shown above the others. Its progress
// window.
inline app::FortschrittFenster* zeigeMitStop(app::MDIForm1& w)
{
    app::installiereDachVerwaltung(&w);
    app::installiereLangeArbeit(w);
    w.resize(1000, 700);
    w.show();
    for (QWidget* p = w.Command2->parentWidget(); p && p != &w; p = p->parentWidget()) {
        p->show();
        p->raise();
    }
    return w.findChild<app::FortschrittFenster*>();
}

} // namespace apptest
