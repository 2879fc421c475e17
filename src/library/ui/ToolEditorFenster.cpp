/*
 * Shows the toolbox components as a list with check marks for hidden ones, previews the chosen
 * component and edits its text. Row k of the list stands for component k + 1, and the loading,
 * saving and check mark code relies on this. ToolEditNr links the window to the toolbox: it comes
 * in as a cell number and goes out as the number of the chosen component, or 0 for none. Most
 * buttons end in Command2_Click, which applies the check marks, saves them and closes.
 */
#include "ToolEditorFenster.h"
#include "uibase/Dialoghilfen.h"
#include "uibase/Styler.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include "drawing/BildLader.h"
#include "library/Bibliothek.h"
#include "library/LibraryState.h"
#include "library/ToolEditor.h"
#include "panels/PanelsState.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

// A reference into the shared panel state, so assigning to the call changes what the toolbox sees.
int32_t& ToolEditNr() { return panels::state().toolbox.ToolEditNr; }

// Appends a row; the list given as parent owns it. The check state has to be set even when it is
// off, since an entry without one shows no check box.
QListWidgetItem* neueZeile(QListWidget* liste, const QString& text, bool haken)
{
    auto* z = new QListWidgetItem(text, liste);
    z->setFlags(z->flags() | Qt::ItemIsUserCheckable);
    z->setCheckState(haken ? Qt::Checked : Qt::Unchecked);
    return z;
}

} // namespace

// Builds the window, fills the list and selects the component of the toolbox cell it was opened
// for. The handlers are connected before that selection, which relies on them to load the
// component.
ToolEditorFenster::ToolEditorFenster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ToolEdit"));
    setWindowTitle(QStringLiteral("Toolbox Editor"));
    setzeSanduhr();

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The families are tried in this order; the system's own fixed-width font is the last resort.
    schrift.setFamilies({QStringLiteral("Courier"), QStringLiteral("Courier New"), schrift.family()});
    schrift.setPointSizeF(9.75);
    List1->setFont(schrift);
    List1->setMinimumSize(420, 380);
    Label2 = new QLabel(QStringLiteral("Markierte Module sind im Programm ausgeblendet !"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(160, 160);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::Box);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(schrift);
    Text1->setMinimumWidth(340);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    // The file name and "Speichern" stay hidden until there is text to save.
    Text2->hide();
    Command3 = uibase::dialogKnopf(QStringLiteral("Speichern"), QStringLiteral("Command3"), this);
    Command3->hide();
    Command1 = uibase::dialogKnopf(QStringLiteral("Bauteil in Toolbox übernehmen"), QStringLiteral("Command1"), this);
    Command2 = uibase::dialogKnopf(QStringLiteral("abbrechen"), QStringLiteral("Command2"), this);
    Command4 = uibase::dialogKnopf(QStringLiteral("Alle einblenden"), QStringLiteral("Command4"), this);
    Command5 = uibase::dialogKnopf(QStringLiteral("Markierte ausblenden"), QStringLiteral("Command5"), this);
    Command6 = uibase::dialogKnopf(QStringLiteral("Alle Module aus"), QStringLiteral("Command6"), this);

    auto* links = new QVBoxLayout;
    links->addWidget(Label2);
    links->addWidget(List1, 1);
    auto* listenKnoepfe = new QHBoxLayout;
    listenKnoepfe->addWidget(Command4);
    listenKnoepfe->addWidget(Command6);
    listenKnoepfe->addWidget(Command5);
    links->addLayout(listenKnoepfe);
    auto* speichern = new QHBoxLayout;
    speichern->addWidget(Text2, 1);
    speichern->addWidget(Command3);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Label1);
    rechts->addWidget(Image1, 0, Qt::AlignHCenter);
    rechts->addWidget(Text1, 1);
    rechts->addLayout(speichern);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(Command1);
    unten->addWidget(Command2);
    rechts->addLayout(unten);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(links, 3);
    layout->addLayout(rechts, 2);

    connect(List1, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (zeile >= 0)
            List1_Click(zeile);
    });
    // Loading a component into the box fires this as well, so choosing a row is enough to bring up
    // the save line.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        Text2->show();
        Command3->show();
    });
    connect(Command1, &QPushButton::clicked, this, &ToolEditorFenster::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ToolEditorFenster::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ToolEditorFenster::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &ToolEditorFenster::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &ToolEditorFenster::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &ToolEditorFenster::Command6_Click);

    uibase::setzeFormFarben(this);
    uibase::machCheckboxLabels(this);

    // Both lists run in parallel, one entry per component; the marks must be at least as many as
    // the lines.
    const QStringList zeilen = library::toolEditorZeilen();
    const std::vector<bool> h = library::toolEditorHaken();
    for (int k = 0; k < zeilen.size(); ++k)
        neueZeile(List1, zeilen[k], h[static_cast<size_t>(k)]);

    const auto& lib = library::state();
    const int32_t zelle = ToolEditNr();
    // Cells count from 1, so 0 means no cell. The second bound keeps the index inside the vector
    // should the count and its size differ.
    if (zelle >= 1 && zelle <= lib.AnzahlToolMap && zelle < static_cast<int32_t>(lib.ToolMap.size())) {
        // From cell to component to row: if cell 4 holds component 7, row 6 is selected. A cell
        // without a component gives a negative row and selects nothing.
        const int32_t zeile = lib.ToolMap[static_cast<size_t>(zelle)].Nr - 1;
        if (zeile >= 0 && zeile < List1->count())
            List1->setCurrentRow(zeile);
    }
    setzeNormalZeiger();
}

// The check marks in row order, in the form the library's functions work on.
std::vector<bool> ToolEditorFenster::haken() const
{
    std::vector<bool> h(static_cast<size_t>(List1->count()));
    for (int k = 0; k < List1->count(); ++k)
        h[static_cast<size_t>(k)] = List1->item(k)->checkState() == Qt::Checked;
    return h;
}

// Stops at the shorter of list and vector; rows beyond the vector keep their mark.
void ToolEditorFenster::setzeHaken(const std::vector<bool>& h)
{
    for (int k = 0; k < List1->count() && k < static_cast<int>(h.size()); ++k)
        List1->item(k)->setCheckState(h[static_cast<size_t>(k)] ? Qt::Checked : Qt::Unchecked);
}

// Reports a failed save but returns nothing, so the callers carry on and closing the window does
// not depend on it.
void ToolEditorFenster::speichereBlendaus()
{
    QString fehler;
    if (!library::saveBlendaus(&fehler))
        uibase::dialogMeldung(QStringLiteral("Die ausgeblendeten Bauteile konnten nicht gespeichert werden (Blendaus.dat): ") + fehler);
}

// Loads picture and text of the row's component; row 0 is component 1. A row outside the component
// table changes nothing.
void ToolEditorFenster::List1_Click(int zeile)
{
    const auto& tool = core::state().ToolBauteile;
    const int32_t i = zeile + 1;
    if (i < 1 || i >= static_cast<int32_t>(tool.size()))
        return;
    const Bauteil& b = tool[static_cast<size_t>(i)];
    const QString bildPfad = bauteilBildPfad(b.Bildname);
    // A component without a picture name keeps the preview it had.
    if (!bildPfad.endsWith(QStringLiteral("\\.jpg"))) {
        QImage bild;
        if (existiertDatei(bildPfad)) {
            // Read through the platform's walk, decoded from memory.
            if (QByteArray bytes; platform::readFileBytes(platform::resolvePath(bildPfad), bytes))
                bild.loadFromData(bytes);
        } else {
            // No file at that path: the loader gets a copy of the picture name to find the picture
            // its own way.
            QString name = b.Bildname;
            doLoadPicture(bild, name);
        }
        // Fits the picture into 158 by 158 pixels, inside the frame: 200 by 100 becomes 158 by 79.
        // If nothing could be loaded, the preview is emptied.
        Image1->setPixmap(QPixmap::fromImage(bild.scaled(Image1->size() - QSize(2, 2), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation)));
    }
    library::zeiglist2(i);
    Label1->setText(b.Id + QStringLiteral(".bau"));
    // Proposes the component's own file name for saving; the user may enter another.
    Text2->setText(b.Id + QStringLiteral(".bau"));
    const library::BauText t = library::leseBauText(i);
    if (!t.meldung.isEmpty())
        uibase::dialogMeldung(t.meldung);
    // The box breaks lines at LF; saving ends every line with CR LF again.
    Text1->setPlainText(QString(t.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void ToolEditorFenster::Command1_Click()
{
    // Back from row to component number. Without a current row this is -1 + 1 = 0, the value for
    // no component.
    ToolEditNr() = List1->currentRow() + 1;
    speichereBlendaus();
    done(QDialog::Accepted);
}

// Closes without a component for the toolbox, but not without effect: the check marks as they
// stand are applied and saved. The order matters, since saving follows what BLendMarkierteAus has
// set.
void ToolEditorFenster::Command2_Click()
{
    library::BLendMarkierteAus(haken());
    speichereBlendaus();
    ToolEditNr() = 0;
    done(QDialog::Rejected);
}

// Saves the text under the name in Text2 and then closes through Command2_Click.
void ToolEditorFenster::Command3_Click()
{
    if (Text2->text().isEmpty())
        return;
    const library::BauTextGespeichert e = library::speichereBauText(Text2->text(), Text1->toPlainText());
    if (!e.meldung.isEmpty())
        uibase::dialogMeldung(e.meldung);
    // Nothing was written: the window stays for another name or another try.
    if (!e.gespeichert)
        return;
    // A new component needs its row before Command2_Click reads the check marks; otherwise the
    // marks would be one short. The row starts with the component's own hidden state, so closing
    // does not change it.
    if (e.angehaengt)
        neueZeile(List1, library::toolEditorZeile(e.nr), core::state().ToolBauteile[static_cast<size_t>(e.nr)].Blendaus != 0);
    Command2_Click();
}

// After a yes all components are shown again; after a no the marks stay. Either way the window
// closes through Command2_Click.
void ToolEditorFenster::Command4_Click()
{
    if (zeigMsgBoxCode(QStringLiteral("Sollen wirklich alle Module wieder eingeblendet werden ?"), msgCode::YesNo,
                       programmTitel()) == platform::Yes) {
        std::vector<bool> h = haken();
        library::alleEinblenden(h);
        // The list must show the new marks, because Command2_Click reads them from there and would
        // otherwise apply the old ones.
        setzeHaken(h);
    }
    speichereBlendaus();
    Command2_Click();
}

void ToolEditorFenster::Command5_Click()
{
    library::BLendMarkierteAus(haken());
    Command2_Click();
}

// Changes the marks and saves, but leaves the window open: the user now unchecks the modules in
// use, and those marks take effect when Command5_Click or Command2_Click reads them.
void ToolEditorFenster::Command6_Click()
{
    std::vector<bool> h = haken();
    library::alleModuleAus(h);
    setzeHaken(h);
    speichereBlendaus();
    uibase::dialogMeldung(QStringLiteral("Die Häkchen bei den verwendeten Modulen jetzt wieder wegmachen!"));
}

// Reached by Escape or the close box, not by the buttons, which call done() directly. Nothing is
// applied or saved here; the number is reset so that the toolbox does not take the old cell number
// for a chosen component.
void ToolEditorFenster::reject()
{
    ToolEditNr() = 0;
    QDialog::reject();
}

// Returns once the window is closed; the choice is then in ToolEditNr.
void zeigToolEditor()
{
    ToolEditorFenster f(QApplication::activeWindow());
    f.exec();
}

} // namespace app
