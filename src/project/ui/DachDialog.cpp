/*
 * Builds the roof dialog's widgets and keeps them in step with logik_, which holds the state and
 * the rules. uebernimm copies the widgets into logik_, a step there changes the state, and
 * zeigeLogik writes the whole state back; handle keeps that order for choices that can affect
 * other fields. Leaving a length box takes a shorter path through eventFilter, which rewrites that
 * box alone. The flag zeigt_ keeps a redraw from being taken for user input. installiereDachDialog
 * makes the dialog and the roof commands reachable through shared service tables.
 */
#include "DachDialog.h"
#include "uibase/Dienste.h"
#include "uibase/Styler.h"
#include "project/DachBau.h"
#include "project/Nebendach.h"
#include "core/CoreState.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <memory>
#include <vector>

namespace app {

namespace {

using Logik = project::DachDialogLogik;

// Ids of the length boxes as the logic names them.
constexpr int Text2Box = 102, Text3Box = 103, Text4Box = 104, Text5Box = 105, Text6Box = 106;

// An unchanged list is left alone, because clearing it would also drop the selection and, in an
// editable box, the typed text. After a refill the old selection is gone, so zeigeLogik sets the
// index or text after each call.
void setzeListe(QComboBox* c, const QStringList& liste)
{
    if (c->count() == liste.size()) {
        bool gleich = true;
        for (int i = 0; i < liste.size() && gleich; ++i)
            gleich = c->itemText(i) == liste[i];
        if (gleich)
            return;
    }
    c->clear();
    c->addItems(liste);
}

void setzeText(QLineEdit* e, const QString& t)
{
    if (e->text() != t)
        e->setText(t);
}

} // namespace

DachDialog::DachDialog(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    auto* grid = new QGridLayout(this);
    int zeile = 0;
    // Slots of text1 for which no box is made here stay null, which is why the loops over text1
    // test each pointer.
    auto box = [this](int index) {
        auto* e = new QLineEdit(this);
        text1[static_cast<size_t>(index)] = e;
        return e;
    };
    auto zeileMit = [&](const QString& titel, QWidget* w, QWidget* zweites = nullptr) {
        auto* l = new QLabel(titel, this);
        grid->addWidget(l, zeile, 0);
        if (zweites) {
            auto* h = new QHBoxLayout;
            h->addWidget(w, 1);
            h->addWidget(zweites);
            grid->addLayout(h, zeile, 1);
        } else {
            grid->addWidget(w, zeile, 1);
        }
        ++zeile;
        return l;
    };

    zeileMit(QStringLiteral("Dach/Hauptdach Nummer"), box(Logik::FNummer));
    label1_13 = zeileMit(QStringLiteral("Hauptdach-Nr"), box(Logik::FHauptNr));
    zeileMit(QStringLiteral("Name"), box(Logik::FName));
    zeileMit(QStringLiteral("Bemerkung"), box(Logik::FBemerkung));
    zeileMit(QStringLiteral("Breite/Hoehe [mm]"), box(Logik::FBreite), box(Logik::FHoehe));
    zeileMit(QStringLiteral("Bild/Iconname"), box(Logik::FBild), box(Logik::FIcon));
    combo3 = new QComboBox(this);
    combo3->setEditable(true);
    zeileMit(QStringLiteral("Dachart"), combo3);
    zeileMit(QStringLiteral("Gebaeudehoehe [mm]"), box(Logik::FGebHoehe), box(Logik::FGebTiefe));
    text1[Logik::FGebTiefe]->setMaximumWidth(70);
    zeileMit(QStringLiteral("Süd-Abweichung[Grad]"), box(Logik::FSued));
    label1_10 = zeileMit(QStringLiteral("Dachwinkel"), box(Logik::FWinkel));

    // The flat-roof edge stands in the place of the parameter type box.
    auto* parameter = new QWidget(this);
    // Both widgets share one grid cell; zeigeLogik shows or hides each by its own flag, and the
    // row's caption stays.
    auto* ph = new QHBoxLayout(parameter);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(box(Logik::FParameterTyp));
    combo6 = new QComboBox(parameter);
    combo6->setEditable(true);
    ph->addWidget(combo6);
    zeileMit(QStringLiteral("Parameter-Typ"), parameter);

    check3 = new QCheckBox(QStringLiteral("Schneefanggitter o.Ä"), this);
    grid->addWidget(check3, zeile++, 1);
    combo1 = new QComboBox(this);
    zeileMit(QStringLiteral("Dachaufbau"), combo1);
    combo2 = new QComboBox(this);
    combo2->setPlaceholderText(project::dachdialogtext::Auswahl);
    label1_12 = zeileMit(QStringLiteral("Pfetten/Sparren"), combo2);
    check1 = new QCheckBox(this);
    check1->setToolTip(project::dachdialogtext::Check1Tooltip);
    text2 = new QLineEdit(this);
    grid->addWidget(check1, zeile, 0);
    grid->addWidget(text2, zeile++, 1);
    check2 = new QCheckBox(QStringLiteral("Pfetten/Sparren NICHT automatisch ausmitteln"), this);
    check2->setToolTip(project::dachdialogtext::Check2Tooltip);
    grid->addWidget(check2, zeile++, 1);
    text3 = new QLineEdit(this);
    label2 = zeileMit(QStringLiteral("Start 1.Sparren [mm]"), text3);
    text4 = new QLineEdit(this);
    label3 = zeileMit(QStringLiteral("Firstbreite (Walmdach)"), text4);
    combo4 = new QComboBox(this);
    zeileMit(QStringLiteral("Typ Eindeckung"), combo4);
    combo5 = new QComboBox(this);
    combo5->setPlaceholderText(project::dachdialogtext::Auswahl);
    label1_15 = zeileMit(QStringLiteral("Montageelement"), combo5);
    text5 = new QLineEdit(this);
    label1_16 = zeileMit(QStringLiteral("Trapez/Welle: Raster"), text5);
    text6 = new QLineEdit(this);
    label1_17 = zeileMit(QStringLiteral("Trapez/Welle: Start[mm]"), text6);

    label5 = new QLabel(this);
    label7 = new QLabel(this);
    label5->setEnabled(false);
    label7->setEnabled(false);
    auto* stempel = new QWidget(this);
    auto* sh = new QHBoxLayout(stempel);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->addWidget(label5);
    sh->addWidget(label7);
    zeileMit(QStringLiteral("Ersteller/Bearbeiter"), stempel);

    command1 = new QPushButton(QStringLiteral("&OK"), this);
    command1->setDefault(true);
    command2 = new QPushButton(QStringLiteral("&Abbruch"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(command1);
    knoepfe->addWidget(command2);
    grid->addLayout(knoepfe, zeile++, 0, 1, 2);

    // The state is loaded and shown once all widgets exist, since zeigeLogik writes to nearly all
    // of them without a null test.
    logik_.laden();
    zeigeLogik();

    // These four boxes and text2 to text6 are worked on when they are left. eventFilter tests for
    // the same set, so a further length box has to be added in both places.
    for (int i : {int(Logik::FBreite), int(Logik::FHoehe), int(Logik::FGebHoehe), int(Logik::FGebTiefe)})
        text1[static_cast<size_t>(i)]->installEventFilter(this);
    for (QLineEdit* e : {text2, text3, text4, text5, text6})
        e->installEventFilter(this);

    // activated fires on a user's choice and not on setCurrentIndex, so a redraw does not start
    // the step again.
    connect(combo1, &QComboBox::activated, this, [this](int i) { handle([&] { logik_.waehleCombo1(i); }); });
    // The index has to be stored here, because uebernimm does not read the indexes of combo1,
    // combo2, combo4 and combo5. No redraw follows.
    connect(combo2, &QComboBox::activated, this, [this](int i) { logik_.combo2 = i; });
    // An editable box is passed on by its text, not its index; text typed without choosing an
    // entry reaches logik_ through uebernimm.
    connect(combo3, &QComboBox::activated, this, [this](int i) {
        handle([&] { logik_.waehleCombo3(combo3->itemText(i)); });
    });
    connect(combo4, &QComboBox::activated, this, [this](int i) { handle([&] { logik_.waehleCombo4(i); }); });
    connect(combo5, &QComboBox::activated, this, [this](int i) { logik_.combo5 = i; });
    connect(combo6, &QComboBox::activated, this, [this](int i) {
        handle([&] { logik_.waehleCombo6(combo6->itemText(i)); });
    });
    connect(command1, &QPushButton::clicked, this, [this] {
        uebernimm();
        if (logik_.ok())
            accept();
        else
            zeigeLogik();
    });
    connect(command2, &QPushButton::clicked, this, &DachDialog::reject);

    // The check boxes keep their own captions (no separate caption labels): Check1's caption
    // follows the structure, and a Qt check box draws its caption in the form's colours.
    uibase::setzeFormFarben(this, 0);
    adjustSize();
    uibase::zentriereFormMDI(this);
}

// The typed text is taken over first; otherwise zeigeLogik would overwrite entries that logik_ has
// not yet seen.
void DachDialog::handle(const std::function<void()>& schritt)
{
    uebernimm();
    schritt();
    zeigeLogik();
}

void DachDialog::uebernimm()
{
    for (size_t i = 0; i < text1.size(); ++i) {
        if (text1[i])
            logik_.text1[i] = text1[i]->text();
    }
    logik_.text2 = text2->text();
    logik_.text3 = text3->text();
    logik_.text4 = text4->text();
    logik_.text5 = text5->text();
    logik_.text6 = text6->text();
    logik_.combo3Text = combo3->currentText();
    logik_.combo6Text = combo6->currentText();
    logik_.check1 = check1->isChecked() ? 1 : 0;
    logik_.check2 = check2->isChecked() ? 1 : 0;
    logik_.check3 = check3->isChecked() ? 1 : 0;
}

void DachDialog::zeigeLogik()
{
    // Hiding a box that has the focus sends FocusOut at once, and signal blockers do not stop
    // events. Without this flag eventFilter would call uebernimm in the middle of the redraw and
    // copy widgets not yet updated over the new state.
    zeigt_ = true;
    const QList<QObject*> alle = findChildren<QObject*>();
    // The blockers live until the function returns, so no child, nested ones included, emits a
    // signal while part of the widgets still shows the former state.
    std::vector<std::unique_ptr<QSignalBlocker>> blocker;
    for (QObject* o : alle)
        blocker.push_back(std::make_unique<QSignalBlocker>(o));

    setWindowTitle(logik_.titel);
    for (size_t i = 0; i < text1.size(); ++i) {
        if (text1[i])
            setzeText(text1[i], logik_.text1[i]);
    }
    text1[Logik::FNummer]->setReadOnly(logik_.nummerGesperrt);
    setzeText(text2, logik_.text2);
    setzeText(text3, logik_.text3);
    setzeText(text4, logik_.text4);
    setzeText(text5, logik_.text5);
    setzeText(text6, logik_.text6);

    // List first, then index: a refill would discard an index set earlier. An index of -1 leaves
    // nothing selected.
    setzeListe(combo1, logik_.combo1Liste);
    combo1->setCurrentIndex(logik_.combo1);
    setzeListe(combo2, logik_.combo2Liste);
    combo2->setCurrentIndex(logik_.combo2);
    setzeListe(combo3, logik_.combo3Liste);
    // In an editable box this sets the edit text, so a value that is not in the list is shown too.
    combo3->setCurrentText(logik_.combo3Text);
    setzeListe(combo4, logik_.combo4Liste);
    combo4->setCurrentIndex(logik_.combo4);
    setzeListe(combo5, logik_.combo5Liste);
    combo5->setCurrentIndex(logik_.combo5);
    setzeListe(combo6, logik_.combo6Liste);
    combo6->setCurrentText(logik_.combo6Text);

    check1->setText(logik_.check1Text);
    check1->setChecked(logik_.check1 != 0);
    check2->setChecked(logik_.check2 != 0);
    check3->setChecked(logik_.check3 != 0);
    label1_10->setText(logik_.label1_10);
    label1_12->setText(logik_.label1_12);
    label2->setText(logik_.label2);
    label5->setText(logik_.label5);
    label7->setText(logik_.label7);

    label1_13->setVisible(logik_.hauptNrSichtbar);
    text1[Logik::FHauptNr]->setVisible(logik_.hauptNrSichtbar);
    text1[Logik::FParameterTyp]->setVisible(logik_.parameterBoxSichtbar);
    combo6->setVisible(logik_.combo6Sichtbar);
    label3->setVisible(logik_.firstSichtbar);
    text4->setVisible(logik_.firstSichtbar);
    for (QWidget* w : std::initializer_list<QWidget*>{combo5, text5, text6, label1_15, label1_16, label1_17})
        w->setVisible(logik_.eindeckungSichtbar);
    zeigt_ = false;
}

bool DachDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !zeigt_) {
        int id = 0;
        for (int i : {int(Logik::FBreite), int(Logik::FHoehe), int(Logik::FGebHoehe), int(Logik::FGebTiefe)}) {
            if (watched == text1[static_cast<size_t>(i)])
                id = i;
        }
        if (watched == text2) id = Text2Box;
        if (watched == text3) id = Text3Box;
        if (watched == text4) id = Text4Box;
        if (watched == text5) id = Text5Box;
        if (watched == text6) id = Text6Box;
        if (id != 0) {
            auto* e = static_cast<QLineEdit*>(watched);
            uebernimm();
            logik_.laengeVerlassen(id);
            // text1 has 15 slots, so its indexes end at 14 and cannot meet the ids 102 to 106.
            // Leaving text4, for example, gives id 104, which fails the tests for 102 and 103 and
            // picks logik_.text4.
            const QString t = id < 100 ? logik_.text1[static_cast<size_t>(id)]
                              : id == Text2Box ? logik_.text2
                              : id == Text3Box ? logik_.text3
                              : id == Text4Box ? logik_.text4
                              : id == Text5Box ? logik_.text5
                                               : logik_.text6;
            setzeText(e, t);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DachDialog::reject()
{
    // abbruch is skipped when logik_ has already ended itself; the window closes either way.
    if (!logik_.geschlossen)
        logik_.abbruch();
    QDialog::reject();
}

void zeigeDachDialog(QWidget* parent)
{
    DachDialog d(parent);
    d.exec();
}

void installiereDachDialog()
{
    project::DachBauDienste& bau = project::dachBauDienste();
    // The parent is looked up at each call, so the dialog belongs to the window active then, not
    // to the one active at installation.
    bau.zeigDachDialog = [] { zeigeDachDialog(QApplication::activeWindow()); };
    // Prefers the registered menu command, which gets 0 rather than n; marking the component
    // directly is the fallback. The lookup is made per call, so the command may be registered
    // after this function has run.
    bau.bauteilLoeschen = [](int32_t n) {
        // The component menu's delete works on the current component, which is the area.
        const auto it = uibase::dienste().befehle.constFind(QStringLiteral("m_bauteil_loeschen"));
        if (it != uibase::dienste().befehle.constEnd() && *it) {
            (*it)(0);
            return;
        }
        core::State& cs = core::state();
        // Components count from 1, and n must fit both the count and the vector: with a count of 5
        // and 6 elements, n = 5 is accepted; with 5 elements it is ignored. The component is only
        // marked, so the numbers of the others do not shift.
        if (n >= 1 && n <= cs.AnzahlBauteile && n < static_cast<int32_t>(cs.Bauteile.size()))
            cs.Bauteile[static_cast<size_t>(n)].Loeschflag = 1;
    };

    // Read when a command runs, so it gives the number current at that time, or 0 when no number
    // is connected. The commands hold aktuell by value because they outlive this function.
    auto aktuell = [] { return uibase::dienste().AktBauteilNr ? *uibase::dienste().AktBauteilNr : 0; };
    auto& befehle = uibase::dienste().befehle;
    befehle.insert(QStringLiteral("m_dach_neuesdach"), [](int i) { project::m_dach_neuesdachClick(i); });
    befehle.insert(QStringLiteral("m_sperr_nebendachbearbeiten"),
                   [aktuell](int) { project::m_sperr_nebendachbearbeitenClick(aktuell()); });
    befehle.insert(QStringLiteral("m_sperr_loeschen"), [aktuell](int) { project::m_sperr_loeschenClick(aktuell()); });
    befehle.insert(QStringLiteral("m_sperr_vollesmenu"), [](int) { project::m_sperr_vollesmenuClick(); });
    befehle.insert(QStringLiteral("m_zurückzumHauptdach"), [](int) { project::m_zurueckzumHauptdachClick(); });
}

} // namespace app
