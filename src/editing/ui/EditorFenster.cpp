/*
 * Builds the component editor dialog and keeps it in step with logik_, which holds the edited
 * values. User input goes from a widget into logik_, and spiegeln() then writes the state of
 * logik_ back into the widgets, with signals blocked where writing would otherwise count as input.
 * Closing runs through done(), which tells logik_ once. zeigEditor() sets the component number,
 * runs the dialog modally and calls the drawing service for that component afterwards.
 */
#include "EditorFenster.h"
#include "RegionEditorFenster.h"
#include "uibase/Styler.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace app {

// The widgets must all exist before spiegeln() runs at the end, since it writes to them without
// checking.
EditorFenster::EditorFenster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Editor"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto* links = new QVBoxLayout;
    auto* boxen = new QGridLayout;
    const char* namen[4] = {"Start X", "Start Y", "Ist-Breite mm", "Ist-Höhe mm"};
    for (int i = 0; i < 4; ++i) {
        Text1[static_cast<size_t>(i)] = new QLineEdit(this);
        // Two boxes per line, each label above its box: i / 2 * 2 rounds down to an even row. For
        // i = 3 the label lands in row 2, column 1 and the box in row 3, column 1.
        boxen->addWidget(new QLabel(QString::fromUtf8(namen[i]), this), i / 2 * 2, i % 2);
        boxen->addWidget(Text1[static_cast<size_t>(i)], i / 2 * 2 + 1, i % 2);
        // Normalised when the user leaves the box: while typing "2," is no length yet.
        connect(Text1[static_cast<size_t>(i)], &QLineEdit::editingFinished, this, [this, i] {
            QLineEdit* t = Text1[static_cast<size_t>(i)];
            const QString neu = logik_.setzeBox(i, t->text());
            spiegeln();
            // Comes after spiegeln(), so the text returned by setzeBox is what stays in this box.
            // setText does not emit editingFinished, so this does not call itself.
            t->setText(neu);
        });
    }
    links->addLayout(boxen);
    Check1 = new QCheckBox(QStringLiteral("Größe des Bauteils fixieren"), this);
    links->addWidget(Check1);
    links->addWidget(new QLabel(QStringLiteral("Wert in der Liste oben anklicken und hier ändern !"), this));
    List2 = new QListWidget(this);
    List2->setMinimumSize(300, 320);
    // Position 2 puts the list between the check box and the hint label added before it, so the
    // hint's "oben" is true. Its stretch of 1 gives it the spare height.
    links->insertWidget(2, List2, 1);
    Label1 = new QLabel(this);
    Text2 = new QLineEdit(this);
    Aendern = new QPushButton(QStringLiteral("ändern"), this);
    Rueckgaengig = new QPushButton(QStringLiteral("rückgängig"), this);
    auto* wertZeile = new QHBoxLayout;
    wertZeile->addWidget(Label1);
    wertZeile->addWidget(Text2, 1);
    links->addLayout(wertZeile);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Aendern);
    knoepfe->addWidget(Rueckgaengig);
    links->addLayout(knoepfe);

    auto* rechts = new QVBoxLayout;
    auto* region = new QGroupBox(QStringLiteral("Region"), this);
    auto* rl = new QVBoxLayout(region);
    Label6 = new QLabel(region);
    RegionEntfernen = new QPushButton(QStringLiteral("Region entfernen"), region);
    RegionEditieren = new QPushButton(QStringLiteral("Region editieren"), region);
    rl->addWidget(Label6);
    rl->addWidget(RegionEntfernen);
    rl->addWidget(RegionEditieren);
    rechts->addWidget(region);
    auto* vergleich = new QGroupBox(QStringLiteral("Vergleich"), this);
    auto* vl = new QVBoxLayout(vergleich);
    Vergleich = new QPushButton(QStringLiteral("Mit Bauteil Nr ..."), vergleich);
    List1 = new QListWidget(vergleich);
    List1->setMinimumWidth(260);
    vl->addWidget(Vergleich);
    vl->addWidget(List1, 1);
    rechts->addWidget(vergleich, 1);
    auto* allein = new QGroupBox(QStringLiteral("Anzeige"), this);
    auto* al = new QHBoxLayout(allein);
    Text3 = new QLineEdit(allein);
    Text3->setMaximumWidth(70);
    Command7 = new QPushButton(QStringLiteral("Bauteil alleine auf Dach anzeigen"), allein);
    al->addWidget(new QLabel(QStringLiteral("Nr:"), allein));
    al->addWidget(Text3);
    al->addWidget(Command7, 1);
    rechts->addWidget(allein);
    OK = new QPushButton(QStringLiteral("&OK"), this);
    // Enter pressed in one of the line edits therefore triggers OK as well.
    OK->setDefault(true);
    Abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(OK);
    unten->addWidget(Abbrechen);
    rechts->addLayout(unten);

    // Takes over links and rechts, which were created without a parent; from here the dialog owns
    // both.
    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(links, 1);
    haupt->addLayout(rechts, 1);

    // Only a user's click emits itemClicked, so the refill in spiegeln() cannot come back here.
    // The row must be read first, because spiegeln() clears the list and deletes z.
    connect(List2, &QListWidget::itemClicked, this, [this](QListWidgetItem* z) {
        logik_.waehleZeile(List2->row(z));
        spiegeln();
    });
    // Hands over each keystroke without spiegeln(), which would rewrite the box and move the
    // cursor during typing.
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) { logik_.setzeWert(t); });
    connect(Aendern, &QPushButton::clicked, this, [this] {
        logik_.aendern();
        spiegeln();
    });
    connect(Check1, &QCheckBox::clicked, this, [this](bool an) {
        logik_.fixieren(an);
        spiegeln();
    });
    connect(Rueckgaengig, &QPushButton::clicked, this, [this] {
        logik_.rueckgaengig();
        spiegeln();
    });
    connect(RegionEntfernen, &QPushButton::clicked, this, [this] {
        logik_.regionEntfernen();
        spiegeln();
    });
    connect(RegionEditieren, &QPushButton::clicked, this, [this] {
        // Opening the region editor is passed as a callback, which leaves the moment of the call
        // to logik_.
        logik_.regionEditieren([this] { zeigRegionEditor(true, this); });
        spiegeln();
    });
    connect(Vergleich, &QPushButton::clicked, this, [this] {
        // Replaces the previous comparison. spiegeln() does not touch this list, so the result
        // stays while other values are edited.
        List1->clear();
        List1->addItems(logik_.vergleiche());
    });
    connect(Text3, &QLineEdit::textChanged, this, [this](const QString& t) { logik_.setzeNummerText(t); });
    connect(Command7, &QPushButton::clicked, this, [this] {
        logik_.alleinUmschalten();
        // The caption follows the toggle and has to be fetched after it; spiegeln() does not
        // refresh it.
        Command7->setText(logik_.alleinText());
    });
    connect(OK, &QPushButton::clicked, this, [this] {
        // A box still being typed in has not been handed over yet.
        for (int i = 0; i < 4; ++i)
            logik_.setzeBox(i, Text1[static_cast<size_t>(i)]->text());
        // When ok() returns false the dialog stays open and shows what logik_ now holds.
        if (logik_.ok())
            accept();
        else
            spiegeln();
    });
    connect(Abbrechen, &QPushButton::clicked, this, [this] {
        // Must precede reject(), which leads through done() to schliessen().
        logik_.abbrechen();
        reject();
    });

    uibase::setzeFormFarben(this);
    uibase::machCheckboxLabels(this);
    // Filled before the size is fixed, so that the size hint takes in the actual texts; centring
    // comes last, when the size is final.
    spiegeln();
    adjustSize();
    setFixedSize(sizeHint());
    uibase::zentriereFormMDI(this);
}

// Copies the state of logik_ into the widgets, apart from List1 and the caption of Command7, which
// their own handlers set. Call it after each change to logik_ that should become visible.
void EditorFenster::spiegeln()
{
    setWindowTitle(logik_.titel());
    // clear() drops the current row, so it is remembered and set again only if it still exists:
    // row 5 of a list shrunk to 4 rows leaves no row current.
    const int zeile = List2->currentRow();
    List2->clear();
    List2->addItems(logik_.zeilen());
    if (zeile >= 0 && zeile < List2->count())
        List2->setCurrentRow(zeile);
    for (size_t i = 0; i < 4; ++i) {
        const QSignalBlocker s(Text1[i]);
        Text1[i]->setText(logik_.boxen()[i]);
    }
    {
        const QSignalBlocker s(Check1);
        Check1->setChecked(logik_.fixiert());
    }
    Label1->setText(logik_.schluessel());
    {
        // Without the blocker, setText would emit textChanged and feed the shown value back into
        // logik_ as if it had been typed. The same holds for Text3 below.
        const QSignalBlocker s(Text2);
        Text2->setText(logik_.wert());
    }
    Label6->setText(logik_.regionText());
    RegionEntfernen->setVisible(logik_.regionEntfernenSichtbar());
    const QSignalBlocker s(Text3);
    Text3->setText(logik_.nummerText());
}

void EditorFenster::done(int r)
{
    // Every way of closing (OK, cancel, Escape, the close box) ends here once.
    if (!geschlossen_) {
        // Set before the call, so a nested done() cannot run schliessen() a second time.
        geschlossen_ = true;
        logik_.schliessen();
    }
    QDialog::done(r);
}

void zeigEditor(int32_t nr, QWidget* parent)
{
    // Must be set before the dialog is built, because its constructor already reads from logik_.
    editing::state().EditorBauteilNr = nr;
    {
        EditorFenster f(parent ? parent : QApplication::activeWindow());
        f.exec();
    }
    // The inner block has destroyed the dialog by now. The result of exec() is not looked at, so
    // this call follows OK and cancel alike.
    drawing::state().dienste.zeigbauteil(nr, 0, 0);
}

} // namespace app
