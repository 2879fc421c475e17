/*
 * Connects the component menu and the hover displays to the editing code through two shared
 * tables: the command map, keyed by menu item name, and the callbacks in the editing state.
 * installiereBauteilMenue registers the commands, builds the labels and the check box inside the
 * side panels and then sets the callbacks that write to them. Callbacks that touch the window or
 * its labels hold them as QPointer, so a call after their destruction does nothing.
 */
#include "BauteilMenueAnbindung.h"
#include "uibase/Dienste.h"
#include "Herzschlag.h"
#include "Klonzaehler.h"
#include "MDIForm1.h"
#include "core/OptionenModell.h"
#include "drawing/LayerTabellen.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Auswahl.h"
#include "editing/BauteilMenue.h"
#include "editing/EditingState.h"
#include "editing/Fadenkreuz.h"
#include "editing/ui/FadenkreuzMarken.h"
#include "panels/SeitenpanelWidgets.h"
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <array>

namespace app {

namespace {

// The parent owns the label; the index becomes part of the object name, so i = 3 gives
// "Label3(3)".
QLabel* label3(QWidget* eltern, int i)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(QStringLiteral("Label3(%1)").arg(i));
    return l;
}

// An entry already stored under the same name is replaced. The name is read as UTF-8 because one
// of the keys contains an "ö".
void registriere(const char* name, std::function<void(int)> tu)
{
    uibase::dienste().befehle.insert(QString::fromUtf8(name), std::move(tu));
}

void registriereBefehle()
{
    using namespace editing;
    registriere("m_bauteil_loeschen", [](int) { m_bauteil_loeschen_Click(); });
    registriere("m_bauteil_selektionaus", [](int) { Command10_Click(0); });
    registriere("m_bauteil_Allesdeselektieren", [](int) { Command10_Click(0); });
    registriere("m_bauteil_selektionan", [](int) { m_bauteil_selektionan_Click(); });
    registriere("m_bauteil_sperren", [](int) { m_bauteil_sperren_Click(); });
    registriere("m_bauteil_einziges", [](int) { m_bauteil_einzigesauflayer_Click(); });
    registriere("m_bauteil_einzigesauflayer", [](int) { m_bauteil_einzigesauflayer_Click(); });
    registriere("m_bauteil_Layerkomplettlöschen", [](int) { m_bauteil_Layerkomplettloeschen_Click(); });
    registriere("m_bauteil_Layerselektieren", [](int) { m_bauteil_Layerselektieren_Click(); });
    registriere("m_bauteil_nachvorne", [](int) { m_bauteil_nachvorne_Click(); });
    registriere("m_bauteil_nachhinten", [](int) { m_bauteil_nachhinten_Click(); });
    registriere("m_bauteil_neuordnen", [](int) { drawing::zordern(); });
    registriere("m_bauteil_Layernachoben", [](int) { m_bauteil_Layernachoben_Click(); });
    registriere("m_bauteil_Layerunsichtbar", [](int) { m_bauteil_Layerunsichtbar_Click(); });
    registriere("m_bauteil_Layernormal", [](int) { m_bauteil_Layernormal_Click(); });
    registriere("m_bauteil_anzahlen", [](int i) { m_bauteil_anzahlen_Click(i); });
    registriere("m_bauteiMontage", [](int) { m_bauteiMontage_Click(); });
    registriere("m_bauteiMontageGruppeZusammenfassen", [](int) { m_bauteiMontageGruppeZusammenfassen_Click(); });
    registriere("m_dach_bauteilabgleich", [](int) { m_dach_bauteilabgleich_Click(); });
    // Item 1 ("&Klonen") stays with whoever registered the command before, behind the same
    // guard for a live current component.
    const auto vorher = uibase::dienste().befehle.value(QStringLiteral("m_bauteil_bearbeiten"));
    // The earlier handler is fetched before this insert overwrites it and is kept by value in the
    // lambda. Whoever supplies it therefore has to register first; without one, every index other
    // than 0 does nothing.
    registriere("m_bauteil_bearbeiten", [vorher](int i) {
        if (i == 0)
            m_bauteil_bearbeiten_Click();
        else if (vorher && aktuellesBauteilFuerMenue() != 0)
            vorher(i);
    });
}

} // namespace

// Meant for one call per window: a second one would add another set of labels and another check
// box to the panels.
void installiereBauteilMenue(MDIForm1& w)
{
    registriereBefehle();
    editing::Dienste& e = editing::state().dienste;
    QPointer<MDIForm1> fenster = &w;

    // The hover displays: Label3(0), Label3(1) under the navigator, Label3(2..4) and CheckFDK
    // in the panel "Fadenkreuz".
    std::array<QPointer<QLabel>, 5> l3;
    // Without this panel the first two entries of l3 stay null, and texts meant for them are
    // dropped.
    if (QWidget* mini = panels::panelInhalt(w.cx[0])) {
        auto* reihe = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            l3[static_cast<size_t>(i)] = label3(mini, i);
            reihe->addWidget(l3[static_cast<size_t>(i)]);
        }
        // A panel without a layout gets its own here. Qt keeps the first layout set on a widget,
        // so code that sets one on this panel has to run earlier.
        if (auto* spalte = qobject_cast<QBoxLayout*>(mini->layout()))
            spalte->addLayout(reihe);
        else
            (new QVBoxLayout(mini))->addLayout(reihe);
    }
    QPointer<QCheckBox> checkFDK;
    if (QWidget* fdk = panels::panelInhalt(w.cy[4])) {
        // The panel already lays out STOP and "Reset" in a row; the crosshair column goes first
        // in that row (a second layout on the same widget would be refused and lost).
        auto* spalte = new QVBoxLayout;
        if (auto* reihe = qobject_cast<QBoxLayout*>(fdk->layout()))
            reihe->insertLayout(0, spalte);
        else
            fdk->setLayout(spalte);
        spalte->setContentsMargins(4, 2, 4, 2);
        spalte->setSpacing(1);
        checkFDK = new QCheckBox(QStringLiteral("Fadenkreuz"), fdk);
        checkFDK->setObjectName(QStringLiteral("CheckFDK"));
        checkFDK->setChecked(core::optionen().checkFDK() != 0);
        spalte->addWidget(checkFDK);
        for (int i = 2; i < 5; ++i) {
            l3[static_cast<size_t>(i)] = label3(fdk, i);
            spalte->addWidget(l3[static_cast<size_t>(i)]);
        }
        // The loop above has just filled l3[3], so it needs no null check here.
        QFont gross = l3[3]->font();
        gross.setPointSize(12);
        gross.setBold(true);
        l3[3]->setFont(gross);
        // Stays hidden until zeigeEcke shows it.
        l3[2]->hide();
        spalte->addStretch();
        // clicked is not emitted by setChecked, so a change coming from the options below does not
        // run CheckFDK_Click again.
        QObject::connect(checkFDK, &QCheckBox::clicked, checkFDK,
                         [](bool an) { editing::CheckFDK_Click(an ? 1 : 0); });
        // With the box as context object the connection ends when the box is destroyed, so the
        // pointer is valid whenever the lambda runs.
        QObject::connect(&core::optionen(), &core::OptionenModell::checkFDKGeaendert, checkFDK, [checkFDK](int wert) {
            const QSignalBlocker still(checkFDK.data());
            checkFDK->setChecked(wert != 0);
        });
    }

    e.zeigeText = [fenster, l3](editing::Anzeige feld, const QString& text) {
        if (!fenster)
            return;
        using editing::Anzeige;
        switch (feld) {
        case Anzeige::StatusPanel2: fenster->schreibeStatusPanel(2, text); break;
        case Anzeige::Li0: fenster->li[0]->setText(text); break;
        case Anzeige::Li1: fenster->li[1]->setText(text); break;
        case Anzeige::Li2: fenster->li[2]->setText(text); break;
        // The distance from Label3_0 is the index into l3. A value before Label3_0 gives a
        // negative distance, for example -1, which turns into a huge size_t and fails the size
        // check.
        default: {
            const auto i = static_cast<size_t>(static_cast<int>(feld) - static_cast<int>(Anzeige::Label3_0));
            if (i < l3.size() && l3[i])
                l3[i]->setText(text);
        }
        }
    };
    e.zeigeEcke = [l3] {
        if (l3[2])
            l3[2]->show();
    };
    e.leereMontageinfo = [fenster] {
        if (fenster && fenster->List4)
            fenster->List4->clear();
    };
    // The service is looked up at each call, so it may be installed later than this callback;
    // until then the text is empty.
    e.zeigGruppenInfo = [](int32_t gruppe) {
        const auto& g = herzschlagDienste().zeigGruppenInfo;
        return g ? g(gruppe) : QString();
    };
    e.zeiglabel32 = [] {
        if (uibase::dienste().zeiglabel32)
            uibase::dienste().zeiglabel32();
    };
    HerzschlagDienste& hd = herzschlagDienste();
    // The heartbeat services get addresses, not copies, so they see every later change of the
    // reference point.
    hd.BezugspunktX = &editing::state().BezugspunktX;
    hd.BezugspunktY = &editing::state().BezugspunktY;

    // The component menu's window side.
    e.setzeMenueText = [fenster](const QString& name, const QString& text) {
        // With the window gone or no action found under the name, the text is dropped.
        if (QAction* a = fenster ? fenster->aktion(name) : nullptr)
            a->setText(text);
    };
    e.setzeText2 = [](int i, const QString& text) { setzeText2(i, text); };
    e.Montage = [](int autoFlag, int noShow) {
        if (uibase::dienste().Montage)
            uibase::dienste().Montage(autoFlag, noShow);
    };

    // The crosshair marks over the desk images.
    if (w.DeskSicht)
        new editing::FadenkreuzMarken(*w.DeskSicht->szene());

    w.aktualisiereFreigaben();
}

} // namespace app
