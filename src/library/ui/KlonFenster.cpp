/*
 * Runs the dialog that clones a module and the drop field that starts it. A drop on the field is
 * sorted by its mime data and handed to the library's clone functions. The dialog fills its fields
 * from the editor's template, lets the user change them, and hands them back through felder() to
 * the editor, which decides whether the window may close. The numbers of Text1 tie labels, filling
 * and reading together. The gallery is filled shortly after construction by a timer, so
 * SetKlonBauteil has to run before the event loop does.
 */
#include "KlonFenster.h"
#include "LeistungFenster.h"
#include "uibase/Dialoghilfen.h"
#include "uibase/Styler.h"
#include "core/Hilfen.h"
#include "core/ZiehDaten.h"
#include "drawing/BildLader.h"
#include "library/LibraryState.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

namespace {

// The size of a picture cell: the toolbox's picture area, or the toolbox's usual one before
// the grid is laid out.
QSize zellenGroesse()
{
    // Both measures must be above 0; if either is missing, 96 by 72 stands in for the pair.
    const auto& lib = library::state();
    return lib.ToolBreite > 0 && lib.ToolHoehe > 0 ? QSize(lib.ToolBreite, lib.ToolHoehe) : QSize(96, 72);
}

} // namespace

// Builds the form with empty fields and an empty gallery. The signal handlers are connected here,
// so every later setText on a field with a handler runs it too, also when the code and not the
// user changes the text.
KlonFenster::KlonFenster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BauteilEditor"));
    setWindowTitle(QStringLiteral("Bauteil klonen"));

    static const char* const beschriftungen[10] = {"Name", "Toolbox Text", "Breite [mm]", "Höhe [mm]", "Dicke [mm]",
                                                   "Gewicht [g]", "Leistung", "Leistungen", "Bildname", "ID"};
    // The order on the form: the Id first, then what follows from it.
    static const int reihenfolge[10] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    auto* felder = new QGridLayout;
    // r is the row on the form, i the number of the field. Row 0 shows field 9 (ID), row 1 field 0
    // (Name), row 9 field 8 (Bildname). The object name carries the field number, not the row.
    for (int r = 0; r < 10; ++r) {
        const int i = reihenfolge[r];
        const auto u = static_cast<size_t>(i);
        Text1[u] = new QLineEdit(this);
        Text1[u]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        felder->addWidget(new QLabel(QString::fromUtf8(beschriftungen[i]), this), r, 0);
        felder->addWidget(Text1[u], r, 1);
    }
    // The picture name comes from the component or from a gallery cell, not from typing.
    Text1[8]->setReadOnly(true);
    uebertragen = uibase::dialogKnopf(QStringLiteral("übertragen"), QStringLiteral("Command3"), this);
    mehr = uibase::dialogKnopf(QStringLiteral("mehr"), QStringLiteral("Command4"), this);
    // The buttons stand beside the fields they serve: row 0 holds the ID, and row 8 holds field 7,
    // "Leistungen", since reihenfolge[8] is 7.
    felder->addWidget(uebertragen, 0, 2);
    felder->addWidget(mehr, 8, 2);
    Check1[0] = new QCheckBox(QStringLiteral("Fix X"), this);
    Check1[1] = new QCheckBox(QStringLiteral("Fix Y"), this);
    Check1[0]->setObjectName(QStringLiteral("Check1(0)"));
    Check1[1]->setObjectName(QStringLiteral("Check1(1)"));
    auto* fix = new QHBoxLayout;
    fix->addWidget(Check1[0]);
    fix->addWidget(Check1[1]);
    felder->addLayout(fix, 10, 1);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItem(QStringLiteral("R1Module"));
    // The type is shown for information: there is a single entry and the box is locked.
    Combo1->setEnabled(false);
    felder->addWidget(new QLabel(QStringLiteral("Bauteil Typ"), this), 11, 0);
    felder->addWidget(Combo1, 11, 1);

    Galerie = new QListWidget(this);
    Galerie->setObjectName(QStringLiteral("Picture1"));
    Galerie->setViewMode(QListView::IconMode);
    // Command1_Click draws its cells at this icon size, so the grid's measures are taken once here
    // and stay fixed for the life of the dialog.
    Galerie->setIconSize(zellenGroesse());
    Galerie->setResizeMode(QListView::Adjust);
    Galerie->setMovement(QListView::Static);
    // At least one row of cells: the gallery scrolls, so the dialog fits a small screen.
    Galerie->setMinimumSize(zellenGroesse().width() * 3 + 40, zellenGroesse().height() + 40);
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // Half as large again as a cell: 96 by 72 gives 144 by 108.
    Picture2->setFixedSize(zellenGroesse() * 1.5);
    Picture2->setAlignment(Qt::AlignCenter);
    Picture2->setFrameShape(QFrame::Box);
    Command1[0] = uibase::dialogKnopf(QStringLiteral("Alle Bilder laden"), QStringLiteral("Command1(0)"), this);
    Command1[1] = uibase::dialogKnopf(QStringLiteral("Nur Module laden"), QStringLiteral("Command1(1)"), this);
    Command2[0] = uibase::dialogKnopf(QStringLiteral("übernehmen"), QStringLiteral("Command2(0)"), this);
    Command2[1] = uibase::dialogKnopf(QStringLiteral("abbrechen"), QStringLiteral("Command2(1)"), this);
    for (int k = 0; k < 2; ++k) {
        // Both gallery buttons stay hidden until ersterTakt shows them and fills the gallery for
        // the first time.
        Command1[static_cast<size_t>(k)]->hide();
        connect(Command1[static_cast<size_t>(k)], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
        connect(Command2[static_cast<size_t>(k)], &QPushButton::clicked, this, [this, k] { Command2_Click(k); });
    }

    auto* links = new QVBoxLayout;
    auto* l5 = new QLabel(QStringLiteral("Tragen Sie hier die veränderten Daten des neuen Bauteils ein !"), this);
    l5->setObjectName(QStringLiteral("Label5"));
    links->addWidget(l5);
    links->addLayout(felder);
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Bildauswahl"), this));
    rechts->addWidget(Galerie, 1);
    auto* galerieKnoepfe = new QHBoxLayout;
    galerieKnoepfe->addWidget(Command1[0]);
    galerieKnoepfe->addWidget(Command1[1]);
    rechts->addLayout(galerieKnoepfe);
    auto* bild = new QHBoxLayout;
    bild->addWidget(new QLabel(QStringLiteral("Bild"), this));
    bild->addWidget(Picture2);
    bild->addStretch();
    rechts->addLayout(bild);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(rechts, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(Command2[0]);
    unten->addWidget(Command2[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(unten);

    // Every change of the Id becomes name and toolbox text; "übertragen" does it once more.
    connect(Text1[9], &QLineEdit::textChanged, this, [this](const QString& t) {
        Text1[0]->setText(t);
        Text1[1]->setText(t);
    });
    // Needed when name or toolbox text was edited by hand: the Id itself has not changed then, so
    // its textChanged does not fire.
    connect(uebertragen, &QPushButton::clicked, this, [this] {
        Text1[0]->setText(Text1[9]->text());
        Text1[1]->setText(Text1[9]->text());
    });
    // Runs on each change of the list, so the power field follows while the user types.
    connect(Text1[7], &QLineEdit::textChanged, this, [this] { leistungenGeaendert(); });
    // zeigLeistungen returns after its window has closed and leaves its list in
    // LeistungenErgebnis. An empty result keeps the field as it was; a differing one triggers
    // leistungenGeaendert through textChanged.
    connect(mehr, &QPushButton::clicked, this, [this] {
        zeigLeistungen();
        if (const QString& l = library::state().LeistungenErgebnis; !l.isEmpty())
            Text1[7]->setText(l);
    });
    // The row is -1 when the list has no current entry; there is no picture to choose then.
    connect(Galerie, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (zeile >= 0)
            waehleBild(zeile);
    });

    uibase::setzeFormFarben(this);
    uibase::machCheckboxLabels(this);
    // Loading the pictures waits for the event loop, which zeigKlonDialog starts after
    // SetKlonBauteil, so ersterTakt finds the template set. With this as context the call is
    // dropped if the dialog is destroyed first, as happens when the component is no module.
    QTimer::singleShot(1, this, [this] { ersterTakt(); });
}

void KlonFenster::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Placed once its size is known, like every larger window: inside the work area, centred
    // on the main window, so "übernehmen" and "abbrechen" stay within reach.
    if (!eingepasst_) {
        // Set once, so that a later show leaves the window where the user has moved it.
        eingepasst_ = true;
        uibase::passeInArbeitsflaeche(this);
    }
}

// Copies the editor's fields into the form. When the editor refuses the component, the form stays
// untouched and zeigKlonDialog does not show it.
bool KlonFenster::SetKlonBauteil(int32_t n, int typ)
{
    if (!editor.SetKlonBauteil(n, typ))
        return false;
    const library::KlonFelder f = editor.felder();
    // The Id goes first: its textChanged handler overwrites name and toolbox text, which the next
    // two lines then set to the component's own values. In another order both would end up equal
    // to the Id.
    Text1[9]->setText(f.id);
    Text1[0]->setText(f.name);
    Text1[1]->setText(f.icontext);
    Text1[2]->setText(f.breite);
    Text1[3]->setText(f.hoehe);
    Text1[4]->setText(f.dicke);
    Text1[5]->setText(f.gewicht);
    // Must be in place before the check below, which reads fields 6 and 7 together.
    Text1[6]->setText(f.leistung);
    {
        // The check runs once below, also for an empty list that changes nothing.
        const QSignalBlocker sperre(Text1[7]);
        Text1[7]->setText(f.leistungen);
    }
    leistungenGeaendert();
    Text1[8]->setText(f.bildname);
    Check1[0]->setChecked(f.fixX);
    Check1[1]->setChecked(f.fixY);
    return true;
}

// Checks power and power list as a pair and writes the resulting power back. Field 6 has no change
// handler, so writing it does not lead back here.
void KlonFenster::leistungenGeaendert()
{
    const library::LeistungsFeld f = library::pruefeLeistungsFeld(Text1[6]->text(), Text1[7]->text());
    Text1[6]->setText(f.leistung);
    if (f.meldung)
        uibase::dialogMeldung(QStringLiteral("Bitte sinnvolle Werte bei Leistung eintragen !"));
}

// The counterpart of SetKlonBauteil: the same field numbers, read as plain text without any
// conversion. A field moved in one of the two must move in the other.
library::KlonFelder KlonFenster::felder() const
{
    library::KlonFelder f;
    f.name = Text1[0]->text();
    f.icontext = Text1[1]->text();
    f.breite = Text1[2]->text();
    f.hoehe = Text1[3]->text();
    f.dicke = Text1[4]->text();
    f.gewicht = Text1[5]->text();
    f.leistung = Text1[6]->text();
    f.leistungen = Text1[7]->text();
    f.bildname = Text1[8]->text();
    f.id = Text1[9]->text();
    f.fixX = Check1[0]->isChecked();
    f.fixY = Check1[1]->isChecked();
    return f;
}

// Rebuilds the gallery from scratch. Each entry carries its picture name as text and the unscaled
// picture as user data, which waehleBild needs for a sharp preview.
void KlonFenster::Command1_Click(int k)
{
    setzeSanduhr();
    const QString bildname = Text1[8]->text();
    {
        // Clearing and refilling must not count as choosing a picture; otherwise waehleBild could
        // replace the picture name and the preview.
        const QSignalBlocker sperre(Galerie);
        Galerie->clear();
        for (const QString& name : library::klonBilder(k == 1)) {
            QImage bild;
            // The loader works on a copy, so the entry below keeps the name as listed.
            QString n = name;
            doLoadPicture(bild, n);
            QPixmap zelle(Galerie->iconSize());
            zelle.fill(Qt::white);
            // A picture that could not be loaded leaves a white cell that can still be chosen by
            // its name.
            if (!bild.isNull()) {
                const QImage b = bild.scaled(zelle.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                QPainter p(&zelle);
                // Centres the fitted picture: 200 by 100 in a cell of 96 by 72 becomes 96 by 48
                // and is drawn at (0, 12).
                p.drawImage((zelle.width() - b.width()) / 2, (zelle.height() - b.height()) / 2, b);
            }
            // Given the list as parent, the entry appends itself and belongs to the list, whose
            // clear() deletes it.
            auto* eintrag = new QListWidgetItem(QIcon(zelle), name, Galerie);
            eintrag->setData(Qt::UserRole, bild);
        }
    }
    Text1[8]->setText(bildname);
    setzeNormalZeiger();
}

void KlonFenster::waehleBild(int zeile)
{
    QListWidgetItem* e = Galerie->item(zeile);
    if (!e)
        return;
    Text1[8]->setText(e->text());
    const QImage bild = e->data(Qt::UserRole).value<QImage>();
    // Leaves a pixel for the frame on each side. An entry whose picture failed to load empties the
    // preview.
    Picture2->setPixmap(QPixmap::fromImage(
        bild.scaled(Picture2->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void KlonFenster::ersterTakt()
{
    Command1[0]->show();
    Command1[1]->show();
    Command1_Click(1);
    // The comparison ignores case. The first match becomes the current row, which runs waehleBild
    // and puts the gallery's spelling into the field. Without a match the component's picture name
    // stays and the preview remains empty.
    const QString gesucht = editor.KlonVorlage.Bildname.toUpper();
    for (int i = 0; i < Galerie->count(); ++i) {
        if (Galerie->item(i)->text().toUpper() == gesucht) {
            Galerie->setCurrentRow(i);
            break;
        }
    }
}

void KlonFenster::Command2_Click(int k)
{
    if (k == 1) {
        reject();
        return;
    }
    // If the editor does not take the fields over, the dialog stays open with the entries intact.
    if (editor.uebernehmen(felder()))
        accept();
}

void zeigKlonDialog(int32_t n, int typ)
{
    KlonFenster f(QApplication::activeWindow());
    if (f.SetKlonBauteil(n, typ))
        f.exec();
}

KlonFeld::KlonFeld(QWidget* parent) : QLabel(QStringLiteral("BAUTEIL KLONEN"), parent)
{
    setObjectName(QStringLiteral("Label12"));
    setAlignment(Qt::AlignCenter);
    // In a narrow panel the two words stand one above the other instead of being cut off.
    setWordWrap(true);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 255, 192));
    setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(18);
    setFont(f);
}

void KlonFeld::mousePressEvent(QMouseEvent*)
{
    uibase::dialogMeldung(QStringLiteral("Bitte das klonende Bauteil hier per Drag&Drop draufziehen !"));
}

// Takes every drag, whatever it carries, so that an unsuitable one also reaches ablegen and gets
// its message.
void KlonFeld::dragEnterEvent(QDragEnterEvent* e) { e->acceptProposedAction(); }

void KlonFeld::dropEvent(QDropEvent* e)
{
    e->acceptProposedAction();
    ablegen(e->mimeData(), e->source());
}

// Tries the toolbox cell first, then the image of a placed component. Anything else is reported by
// its kind or, lacking that, by the object name of the control it came from; a drag from another
// program has no such control, and the name stays empty.
void KlonFeld::ablegen(const QMimeData* daten, const QObject* quelle)
{
    if (const auto z = core::leseToolzelle(daten)) {
        library::klonPoolModul(z->dragToolNr);
        return;
    }
    const auto b = core::leseBauteilZiehen(daten);
    if (b && b->art == core::ArtBauteilBild) {
        library::klonBauteil(b->index);
        return;
    }
    QString name;
    if (b)
        name = b->art;
    else if (quelle)
        name = quelle->objectName();
    uibase::dialogMeldung(QStringLiteral("nicht verwendbar:") + name);
}

} // namespace app
