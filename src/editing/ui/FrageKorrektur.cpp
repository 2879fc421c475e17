/*
 * Asks the user how to correct a component and hands the answer back as a KorrekturAntwort. The
 * constructor fills the four boxes from the component, a button click writes antwort_ and closes
 * the dialog, and zeigFrageKorrektur reads antwort_ once exec has returned. Editing code reaches
 * the window through the frageKorrektur service, which installiereFrageKorrektur has to set
 * beforehand. The component itself is not changed here.
 */
#include "FrageKorrektur.h"
#include "uibase/Styler.h"
#include "core/CoreState.h"
#include "core/Syntax.h"
#include "editing/Dachgrenze.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

FrageKorrektur::FrageKorrektur(int32_t nr, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrageKorrektur"));
    setWindowTitle(editing::dachgrenze::Titel);

    Label1 = new QLabel(editing::dachgrenze::Frage, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(273);

    static const char* const knopfTexte[4] = {"Abbrechen", "Autokorrektur", "manuelle Korrektur", "löschen"};
    for (int i = 0; i < 4; ++i) {
        // The index is also the answer code: 0 cancel, 1 automatic, 2 typed values, 3 delete.
        // Reordering the captions changes what a click reports.
        Command1[static_cast<size_t>(i)] = new QPushButton(QString::fromUtf8(knopfTexte[i]), this);
        Command1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        // With no default button, Enter in a text box does not answer the question by accident.
        Command1[static_cast<size_t>(i)]->setAutoDefault(false);
        connect(Command1[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command2 = new QPushButton(QStringLiteral("Immer Autok."), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &FrageKorrektur::Command2_Click);

    static const char* const labelTexte[4] = {"Start X", "Start Y", "Breite mm", "Höhe mm"};
    // For an nr outside the list the boxes show the values of a default Bauteil; index 0 is
    // accepted.
    Bauteil b;
    const auto& c = core::state();
    if (nr >= 0 && nr < static_cast<int32_t>(c.Bauteile.size()))
        b = c.Bauteile[static_cast<size_t>(nr)];
    const int32_t werte[4] = {b.PosX, b.PosY, b.Istbreite, b.Isthoehe};
    auto* felder = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Label2[static_cast<size_t>(i)] = new QLabel(QString::fromUtf8(labelTexte[i]), this);
        Label2[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        Text1[static_cast<size_t>(i)] = new QLineEdit(QString::number(werte[i]), this);
        Text1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[static_cast<size_t>(i)]->setFixedWidth(81);
        felder->addWidget(Label2[static_cast<size_t>(i)], i, 0);
        felder->addWidget(Text1[static_cast<size_t>(i)], i, 1);
    }

    // As the form places them: the two corrections side by side under the question, the
    // typed values at the left, the other answers beside them at the right.
    auto* korrekturen = new QHBoxLayout;
    korrekturen->addStretch();
    korrekturen->addWidget(Command1[2]);
    korrekturen->addWidget(Command1[1]);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Command2);
    rechts->addWidget(Command1[0]);
    rechts->addWidget(Command1[3]);
    rechts->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addLayout(felder);
    unten->addStretch();
    unten->addLayout(rechts);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(korrekturen);
    layout->addLayout(unten);
    // The buttons of the right column are one width, as on the form.
    int breite = 89;
    // Command1[1] sits in the row above but shares the width. The widest size hint wins, with 89
    // as the least: hints of 70, 95, 80 and 60 make all four 95.
    for (QPushButton* k : {Command1[1], Command2, Command1[0], Command1[3]})
        breite = std::max(breite, k->sizeHint().width());
    for (QPushButton* k : {Command1[1], Command2, Command1[0], Command1[3]})
        k->setFixedWidth(breite);

    uibase::setzeFormFarben(this, 0);
    uibase::machCheckboxLabels(this);
    // The size is settled first, because centring depends on it.
    adjustSize();
    uibase::zentriereFormMDI(this);
}

void FrageKorrektur::Command1_Click(int i)
{
    // Starts from a fresh answer so that nothing from an earlier click stays in it.
    antwort_ = editing::KorrekturAntwort{};
    antwort_.antwort = i;
    // Just the manual correction reads the boxes; for the other answers the position and size keep
    // their defaults.
    if (i == 2) {
        antwort_.X = zahlLong(Text1[0]->text());
        antwort_.Y = zahlLong(Text1[1]->text());
        antwort_.Breite = zahlLong(Text1[2]->text());
        antwort_.Hoehe = zahlLong(Text1[3]->text());
    }
    // Cancel accepts too: the caller looks at antwort_, not at the dialog's result code.
    accept();
}

void FrageKorrektur::Command2_Click()
{
    antwort_ = editing::KorrekturAntwort{};
    // The same answer as the automatic button, plus the flag that asks for it from now on.
    antwort_.antwort = 1;
    antwort_.immerAutokorrektur = true;
    accept();
}

editing::KorrekturAntwort zeigFrageKorrektur(int32_t nr)
{
    FrageKorrektur f(nr, QApplication::activeWindow());
    // The result of exec is ignored. Closing by Escape or the title bar leaves antwort_ as
    // constructed.
    f.exec();
    return f.antwort();
}

void installiereFrageKorrektur()
{
    editing::state().dienste.frageKorrektur = [](int32_t nr) { return zeigFrageKorrektur(nr); };
}

} // namespace app
