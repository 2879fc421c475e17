#pragma once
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

} // namespace apptest
