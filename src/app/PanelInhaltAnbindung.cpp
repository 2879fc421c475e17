/*
 * Connects the lists, input boxes and clone counters of the main window with the models that hold
 * their contents. Widget signals call the model, and the model's hooks and signals write back to
 * the widgets, with list and input signals blocked so that the update does not return as new
 * input. Hooks that touch widgets are kept in global state and hold a QPointer, since they can
 * outlive the window. Lists and input boxes are filled from their models during installation.
 */
#include "PanelInhaltAnbindung.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "Klonzaehler.h"
#include "MDIForm1.h"
#include "core/OptionenModell.h"
#include "drawing/DrawingState.h"
#include "editing/MausInfo.h"
#include "mounting/Montageinfo.h"
#include "panels/Infolisten.h"
#include "panels/PanelsState.h"
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>

namespace app {

namespace {

// Shows a text in a box without running its change handling a second time.
void zeigText(QLineEdit* e, const QString& text)
{
    // While the user types, the model reports back the text that is already there. Skipping it
    // leaves the cursor in place, where setText would move it to the end.
    if (e && e->text() != text) {
        const QSignalBlocker still(e);
        e->setText(text);
    }
}

} // namespace

void pruefeAnzeigen()
{
    panels::pruefeInfolisten();
    mounting::pruefeMontageinfo();
    editing::pruefeMausInfo();
    // Set only once the group overview window is installed, hence the test.
    if (const auto& info = drawing::state().dienste.erneuereInfoGruppen)
        info();
}

void installiereInfolisten(MDIForm1& w)
{
    panels::InfolistenDienste& d = panels::state().infolisten.dienste;
    QPointer<QListWidget> l1 = w.List1;
    QPointer<QListWidget> l2 = w.List2;
    // The model changes the widgets with their signals blocked: a refill or a selection by
    // code runs the click handling once, in the model.
    d.list1Neu = [l1] {
        // The pointer turns null when the list is destroyed; the hook stays installed and then
        // does nothing.
        if (!l1)
            return;
        const QSignalBlocker still(l1);
        l1->clear();
        l1->addItems(panels::state().infolisten.List1);
    };
    d.list1Zeile = [l1](const QString& zeile) {
        if (l1) {
            const QSignalBlocker still(l1);
            l1->addItem(zeile);
        }
    };
    d.list1Weg = [l1](int32_t zeile) {
        if (l1) {
            const QSignalBlocker still(l1);
            // takeItem gives up ownership, so the item has to be deleted here. For a row out of
            // range it returns nullptr, and deleting that has no effect.
            delete l1->takeItem(zeile);
        }
    };
    d.list1Auswahl = [l1](int32_t zeile) {
        if (!l1)
            return;
        const QSignalBlocker still(l1);
        // No line: none current and none highlighted (a removed line hands both to its neighbour).
        if (zeile < 0)
            l1->clearSelection();
        // With -1 this also removes the current row, which clearSelection leaves as it was.
        if (l1->currentRow() != zeile)
            l1->setCurrentRow(zeile);
    };
    d.list2Neu = [l2] {
        if (!l2)
            return;
        const QSignalBlocker still(l2);
        l2->clear();
        l2->addItems(panels::state().infolisten.List2);
    };
    d.zeigEditor = [](int32_t nr) {
        if (uibase::dienste().zeigEditor)
            uibase::dienste().zeigEditor(nr);
    };
    QPointer<MDIForm1> fenster = &w;
    d.PLeftBarSetFocus = [fenster] {
        if (fenster)
            fenster->PLeftBarSetFocus();
    };
    // Reacts to the keyboard as well as the mouse, and passes -1 when no row is current any more.
    QObject::connect(w.List1, &QListWidget::currentRowChanged, w.List1, [](int zeile) { panels::waehleList1(zeile); });
    QObject::connect(w.List2, &QListWidget::itemClicked, w.List2, [](QListWidgetItem*) { panels::List2_Click(); });
    uibase::dienste().zeigElement = [](int32_t e) { panels::zeigElement(e); };
    uibase::dienste().List2_Click = [] { panels::List2_Click(); };
    panels::installiereInfolisten();
    // Run once by hand to show what the models already hold. The blocked signals keep this first
    // fill from counting as a choice in List1.
    d.list1Neu();
    d.list2Neu();
}

void installierePanelEingaben(MDIForm1& w)
{
    core::OptionenModell& o = core::optionen();
    for (int i = 0; i < 4; ++i) {
        QLineEdit* e = w.TMass[static_cast<size_t>(i)];
        zeigText(e, o.tmass(i));
        QObject::connect(e, &QLineEdit::textChanged, e, [i](const QString& t) { core::optionen().setzeTMass(i, t); });
    }
    // One connection serves all four boxes; i picks the box, and the connection ends with
    // TMass[0], its context object.
    QObject::connect(&o, &core::OptionenModell::tmassGeaendert, w.TMass[0],
                     [&w](int i, const QString& t) { zeigText(w.TMass[static_cast<size_t>(i)], t); });

    const auto zeigRaster = [&w] {
        zeigText(w.Text7, core::optionen().rasterX());
        zeigText(w.Text8, core::optionen().rasterY());
    };
    zeigRaster();
    QObject::connect(w.Text7, &QLineEdit::textChanged, w.Text7, [](const QString& t) { core::optionen().setzeRasterX(t); });
    QObject::connect(w.Text8, &QLineEdit::textChanged, w.Text8, [](const QString& t) { core::optionen().setzeRasterY(t); });
    QObject::connect(&o, &core::OptionenModell::rasterGeaendert, w.Text7, zeigRaster);
    // After a wholesale change all six boxes are read anew, the two raster boxes and the four
    // TMass boxes.
    QObject::connect(&o, &core::OptionenModell::allesGeaendert, w.Text7, [&w, zeigRaster] {
        zeigRaster();
        for (int i = 0; i < 4; ++i)
            zeigText(w.TMass[static_cast<size_t>(i)], core::optionen().tmass(i));
    });

    zeigText(w.Text9, drawing::state().layer.Text9);
    QObject::connect(w.Text9, &QLineEdit::textChanged, w.Text9, [](const QString& t) { drawing::setzeText9(t); });
    QPointer<QLineEdit> text9 = w.Text9;
    // This value lives in the drawing state, which reports a change through a hook instead of a
    // signal.
    drawing::state().dienste.text9Geaendert = [text9] {
        if (text9)
            zeigText(text9, drawing::state().layer.Text9);
    };

    QPointer<MDIForm1> fenster = &w;
    // Labels and menu title are renewed in the same call, so the two change together.
    const auto zeigZaehler = [fenster] {
        if (!fenster)
            return;
        for (int i = 0; i < 2; ++i)
            fenster->text2[static_cast<size_t>(i)]->setText(uibase::state().text2[static_cast<size_t>(i)]);
        if (QMenu* m = fenster->menue(QStringLiteral("m_bauteil_anzahl")))
            m->setTitle(anzahlMenueText());
    };
    for (int i = 0; i < 2; ++i)
        QObject::connect(w.text2[static_cast<size_t>(i)], &KlickLabel::gedrueckt, w.text2[static_cast<size_t>(i)],
                         [i](int knopf, int shift) { text2_MouseDown(i, knopf, shift); });
    uibase::state().klonzaehlerGeaendert = [zeigZaehler] { zeigZaehler(); };
}

} // namespace app
