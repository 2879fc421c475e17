/*
 * Shows the parts form's rows as widgets and passes each edit on to logik, which holds the row
 * data and decides what a choice, a quantity or a copy means. The constructor makes the frame and
 * one empty row; the first show event queues baue(), which computes the rows and fills the
 * widgets. widgets[k] and logik.zeilen[k] describe the same row, so both are reached with one
 * index. fertig_ stays false until the rows stand, which keeps "OK", "Drucken" and the typing
 * handler idle before then.
 */
#include "FormPreise.h"
#include "uibase/Styler.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include "project/ProjectState.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Druckvorgang.h"
#include "reports/ReportsState.h"
#include "reports/Teileformulardruck.h"

namespace reports {

QString ohneArtikelHinweis(const FormZeile& z)
{
    return QStringLiteral("Kein Artikel: ") + z.ohneArtikel + QStringLiteral(". Bitte einen Artikel wählen.");
}

namespace {
// The design's places in pixels (15 twips each).
constexpr int LabelX = 6, ComboX = 90, MengeX = 720, PlusX = 789, ZeileY = 6;
constexpr int LabelB = 73, ComboB = 625, MengeB = 58, PlusB = 22;
} // namespace

FormPreise::FormPreise(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Bauteile Formular"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(915, 485);
    scroll = new QScrollArea(this);
    // Picture1's 817 pixels plus 16 for the vertical bar, which is always on. The area ends at x =
    // 3 + 833 = 836, left of the buttons at 843.
    scroll->setGeometry(3, 3, 817 + 16, 479);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Picture1 = new QWidget;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->resize(817, 40);
    scroll->setWidget(Picture1);
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setGeometry(843, 3, 67, 25);
    connect(Command2, &QPushButton::clicked, this, &FormPreise::bestaetige);
    Command4 = new QPushButton(QStringLiteral("Drucken"), this);
    Command4->setGeometry(843, 33, 67, 25);
    connect(Command4, &QPushButton::clicked, this, &FormPreise::drucke);
    // Row 0 has its widgets before logik has computed any row, so the handlers of a row cannot
    // take for granted that logik.zeilen[k] exists.
    legeZeileAn(0);
    uibase::setzeFormFarben(this);
}

// Makes the widgets of row k and connects them. A row that already has them is left alone, so
// baue() may ask for row 0 again without connecting its signals twice.
void FormPreise::legeZeileAn(int k)
{
    while (static_cast<int>(widgets.size()) <= k)
        widgets.emplace_back();
    // Taken only after the vector has grown: emplace_back can move the elements and would leave an
    // earlier reference dangling. The handlers below capture k for the same reason.
    ZeilenWidgets& w = widgets[static_cast<size_t>(k)];
    if (w.combo)
        return;
    w.label = new QLabel(Picture1);
    w.combo = new QComboBox(Picture1);
    w.combo->setEditable(true);
    w.combo->setInsertPolicy(QComboBox::NoInsert);
    w.menge = new QLineEdit(Picture1);
    w.plus = new QPushButton(QStringLiteral("+"), Picture1);
    // Algorithm A: one pitch (the combo box's height and 10 pixels) below the row before.
    const int hoehe = w.combo->sizeHint().height();
    // With a pitch of 32, row 2 starts at 6 + 2 * 32 = 70.
    const int y = ZeileY + k * Teileformular::zeilenAbstand(hoehe);
    w.label->setGeometry(LabelX, y, LabelB, hoehe);
    w.combo->setGeometry(ComboX, y, ComboB, hoehe);
    w.menge->setGeometry(MengeX, y, MengeB, hoehe);
    w.plus->setGeometry(PlusX, y, PlusB, hoehe);
    // The scroll area scrolls over Picture1's own size, so the panel grows with its lowest row; it
    // never shrinks here.
    if (Picture1->height() < y + hoehe + 10)
        Picture1->resize(Picture1->width(), y + hoehe + 10);
    // activated comes only from the user's choice, not from setCurrentIndex, so zeigeZeile() can
    // be called from here without a loop.
    connect(w.combo, &QComboBox::activated, this, [this, k](int i) {
        logik.gewaehlt(k, i);
        zeigeZeile(k);
    });
    // Unlike activated, editTextChanged also fires when code fills the box; fertig_ tells typing
    // from filling.
    connect(w.combo, &QComboBox::editTextChanged, this, [this, k](const QString& t) {
        if (fertig_) {
            logik.getippt(k, t);
            zeigeHinweis(k);
        }
    });
    connect(w.menge, &QLineEdit::textEdited, this, [this, k](const QString& t) {
        if (k < static_cast<int>(logik.zeilen.size()))
            logik.zeilen[static_cast<size_t>(k)].menge = t;
    });
    // A decimal comma becomes the point the lists read as soon as the box is left.
    connect(w.menge, &QLineEdit::editingFinished, this, [this, k] {
        if (k < static_cast<int>(logik.zeilen.size())) {
            ZeilenWidgets& z = widgets[static_cast<size_t>(k)];
            logik.mengeGetippt(k, z.menge->text());
            if (z.menge->text() != logik.zeilen[static_cast<size_t>(k)].menge)
                z.menge->setText(logik.zeilen[static_cast<size_t>(k)].menge);
        }
    });
    connect(w.plus, &QPushButton::clicked, this, [this, k] {
        // A negative result means no row was copied, and the form stays as it is.
        const int n = logik.kopiere(k);
        if (n >= 0) {
            legeZeileAn(n);
            zeigeZeile(n);
            scroll->ensureWidgetVisible(widgets[static_cast<size_t>(n)].combo);
        }
    });
    // Children added to a parent that is already visible stay hidden until shown, as the rows made
    // by baue() or "+" would.
    for (QWidget* x : {static_cast<QWidget*>(w.label), static_cast<QWidget*>(w.combo), static_cast<QWidget*>(w.menge),
                       static_cast<QWidget*>(w.plus)})
        x->show();
}

// Copies row k from logik into its widgets. Both must exist, since neither index is checked.
void FormPreise::zeigeZeile(int k)
{
    const FormZeile& z = logik.zeilen[static_cast<size_t>(k)];
    ZeilenWidgets& w = widgets[static_cast<size_t>(k)];
    // Restored rather than set to true at the end: during baue() it is still false and must stay
    // so until the last row is filled.
    const bool war = fertig_;
    fertig_ = false;   // filling the box is no typing
    if (w.combo->count() != z.items.size()) {
        w.combo->clear();
        w.combo->addItems(z.items);
    }
    w.combo->setCurrentIndex(z.gewaehlt);
    // No article chosen: the editable box must not keep text from before.
    if (z.gewaehlt < 0)
        w.combo->setEditText(QString());
    w.menge->setText(z.menge);
    zeigeHinweis(k);
    fertig_ = war;
}

// A computed row without its article asks for one: "?" before the label, both in red, and a
// tooltip that says why; the mark goes as soon as the planner picks an article.
void FormPreise::zeigeHinweis(int k)
{
    const FormZeile& z = logik.zeilen[static_cast<size_t>(k)];
    ZeilenWidgets& w = widgets[static_cast<size_t>(k)];
    const bool fehlt = z.fehltArtikel();
    w.label->setText(fehlt ? QStringLiteral("? ") + z.label : z.label);
    w.label->setToolTip(fehlt ? z.label + QStringLiteral("\n") + ohneArtikelHinweis(z) : z.label);
    w.combo->setToolTip(fehlt ? ohneArtikelHinweis(z) : QString());
    w.combo->setProperty("ohneArtikel", fehlt);
    const QString rot = fehlt ? QStringLiteral("color: #b00000;") : QString();
    w.label->setStyleSheet(rot);
    w.combo->setStyleSheet(rot);
}

// Runs once; a second call returns at the flag, so copied rows and typed quantities are not
// computed away.
void FormPreise::baue()
{
    if (fertig_)
        return;
    logik.baueZeilen();
    for (int k = 0; k < static_cast<int>(logik.zeilen.size()); ++k) {
        legeZeileAn(k);
        zeigeZeile(k);
    }
    fertig_ = true;
    // Over the rows it speaks of.
    logik.meldeAbweichungen();
    emit aufgebaut();
}

void FormPreise::bestaetige()
{
    if (!fertig_)
        return;
    // An empty text from ok() means success and closes the form; any other keeps it open for
    // correction.
    if (logik.ok().isEmpty()) {
        accept();
        return;
    }
    // The quantities as "OK" read them (a decimal comma as a point), beside its message.
    for (int k = 0; k < static_cast<int>(widgets.size()) && k < static_cast<int>(logik.zeilen.size()); ++k)
        widgets[static_cast<size_t>(k)].menge->setText(logik.zeilen[static_cast<size_t>(k)].menge);
}

// Prints the rows as they stand in logik, without closing the form.
void FormPreise::drucke()
{
    if (!fertig_)
        return;
    Druckvorgang lauf(QStringLiteral("Bauteile"), windowTitle());
    if (!lauf.bereit())
        return;
    const project::State& p = project::state();
    // simplified() closes the gaps that an empty name would leave in the heading.
    const QString projektDach = QStringLiteral("Projekt %1 %2, Dach %3 %4")
                                    .arg(p.projekt.Projektnummer)
                                    .arg(p.projekt.Name)
                                    .arg(p.dach.DachNummer)
                                    .arg(p.dach.Name)
                                    .simplified();
    DruckerFlaeche papier;
    druckeTeileformular(logik.zeilen, projektDach, papier);
}

void FormPreise::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!gestartet_) {
        gestartet_ = true;
        // The zero delay lets the show event finish first, so baue() runs from the event loop;
        // gestartet_ keeps a later show from queuing it again.
        QTimer::singleShot(0, this, &FormPreise::baue);
    }
}

// The result is Rejected until accept() sets it, so other close requests are ignored.
void FormPreise::closeEvent(QCloseEvent* e)
{
    // Only "OK" closes the form (through accept()).
    if (result() != QDialog::Accepted)
        e->ignore();
}

void installiereFormPreise()
{
    // Each call makes a fresh form, and exec() holds the caller until "OK" is accepted.
    dienste().FormPreise = [] {
        FormPreise f(QApplication::activeWindow());
        f.exec();
    };
}

} // namespace reports
