/*
 * Builds the pool editor window as a view over a logic object. Clicks are passed to the logic's
 * handlers, and the logic calls back to have the widgets refilled, the window closed or its
 * modality switched. zeigeLogik copies the logic's state into the widgets; check marks and the
 * stamp text travel the other way, and fuellt_ keeps a refill from being taken for user input. The
 * work starts from a one-shot timer after the first showing. Closing during an action becomes a
 * request to the logic, and zeigPoolEditor waits in an event loop of its own until the dialog
 * reports finished.
 */
#include "PoolEditor.h"
#include "Platzierung.h"
#include "core/LangeArbeit.h"
#include "uibase/AppState.h"
#include "uibase/Dialoghilfen.h"
#include "uibase/Styler.h"
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace net {

namespace {

// Red sits in bits 16 to 23, green in 8 to 15, blue in the lowest eight: 0xFFFF80 gives 255, 255,
// 128. Higher bits are ignored.
QColor farbe(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Shows a log: a log that grew by lines at its end gets only those (its list measures only the
// new lines for their width and keeps the widest), any other is filled anew.
void ergaenzeLog(QListWidget* w, const QStringList& zeilen)
{
    // With A, B in the list and A, B, C in the log, kopf stays true and just C is appended. With
    // A, X in the list the comparison fails and the list is rebuilt.
    int n = w->count();
    // Checked first, because the loop indexes zeilen by the list's row numbers and would run past
    // the end of a shorter log.
    bool kopf = n <= zeilen.size();
    for (int i = n - 1; kopf && i >= 0; --i)
        kopf = w->item(i)->text() == zeilen[i];
    if (!kopf) {
        w->clear();
        n = 0;
    }
    // After a clear n is 0, so mid(0) yields the whole log; with equal lengths nothing is added.
    if (n < zeilen.size())
        w->addItems(zeilen.mid(n));
}

// A progress bar over a Fortschritt of the logic.
class FortschrittsBalken : public QWidget {
public:
    // Keeps a reference, so a plain update() is enough to paint the logic's current numbers.
    FortschrittsBalken(const Fortschritt& f, QWidget* parent) : QWidget(parent), f_(f) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // A total of 0 would divide by zero, so the bar then stays white. The value is capped at
        // the total to keep the fill inside the widget. At 406 pixels wide, 50 of 200 fills 406 *
        // 50 / 200 = 101 pixels; multiplying first keeps the fraction from being cut to 0.
        if (f_.von > 0 && f_.bis > 0) {
            const qint64 bis = std::min(f_.bis, f_.von);
            p.fillRect(0, 0, static_cast<int>(width() * bis / f_.von), height(), farbe(f_.farbe));
        }
    }

private:
    const Fortschritt& f_;
};

QPushButton* knopf(const QString& text, QWidget* parent, const QRect& r)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(r);
    return b;
}

QLabel* label(const QString& text, QWidget* parent, const QRect& r)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

QFrame* rahmen(QWidget* parent, const QRect& r, const QColor& hintergrund)
{
    auto* f = new QFrame(parent);
    f->setGeometry(r);
    // A plain child frame doesn't paint its palette's Window colour by itself; without this the
    // background set below would not show.
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, hintergrund);
    f->setPalette(pal);
    return f;
}

} // namespace

// The order matters: zeigeLogik dereferences the widgets without a null check, so they are all
// created before the logic gets its callbacks and before Form_Load runs.
PoolEditor::PoolEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PoolEditor"));
    setWindowTitle(QStringLiteral("BauteilPool Verwaltung"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // ---- User column ----
    Command7 = knopf(QStringLiteral("Bauteilabgleich durchführen"), this, tw(90, 765, 6045, 375));
    // Widgets created with Frame1 as parent are placed relative to its corner and disappear with
    // it when zeigeLogik hides the frame.
    Frame1 = rahmen(this, tw(90, 1215, 6090, 5460), QColor(255, 255, 128));
    List1 = new QListWidget(Frame1);
    List1->setGeometry(tw(90, 180, 5820, 3885));
    Command10 = knopf(QStringLiteral("alle an/aus"), Frame1, tw(4860, 4095, 1050, 240));
    Label8[0] = label(QString(), Frame1, tw(135, 4140, 5400, 240));
    Label8[1] = label(QString(), Frame1, tw(135, 4455, 5400, 240));
    Command2 = knopf(QStringLiteral("Angehakte Dateien herunterladen"), Frame1, tw(0, 4950, 6090, 510));
    LInfo = label(LInfoText, this, tw(180, 2655, 5910, 1320));
    LInfo->setAlignment(Qt::AlignCenter);
    LInfo->setWordWrap(true);
    QFont gross(QStringLiteral("Arial"));
    gross.setPointSize(18);
    LInfo->setFont(gross);
    Command8 = knopf(QStringLiteral("Komplett Download aller Serverdateien = 'Bauteile-Reset'"), this,
                     tw(90, 6750, 6105, 465));
    Picture1 = new FortschrittsBalken(logik_.Picture1, this);
    Picture1->setGeometry(tw(90, 7245, 6090, 150));
    List6 = new QListWidget(this);
    List6->setGeometry(tw(90, 7425, 6045, 2595));
    // A reason is often wider than the log: its lines are shown whole, scrolled sideways.
    uibase::zeigeGanzeZeilen(List6);
    Command11 = knopf(QStringLiteral("Ende"), this, tw(90, 10035, 6045, 285));
    // Has the same rectangle as Command8; zeigeLogik shows one of the two and hides the other.
    STOP = knopf(QStringLiteral("STOP"), this, tw(90, 6750, 6105, 465));
    STOP->hide();
    // The program's one STOP, which the downloads poll as long work.
    connect(STOP, &QPushButton::clicked, this, [this] {
        uibase::state().StopGedrueckt = 1;
        core::meldeStop();
        // Stays disabled after the click, so one press reports one stop. zeigeLogik enables it
        // again when the button's visibility next changes.
        STOP->setEnabled(false);
    });

    // ---- Admin column ----
    LStatus = label(QString(), this, tw(6435, 675, 6720, 420));
    LStatus->setAlignment(Qt::AlignCenter);
    Frame2 = rahmen(this, tw(6435, 1170, 6720, 6135), QColor(255, 255, 192));
    List5 = new QListWidget(Frame2);
    List5->setGeometry(tw(225, 180, 6315, 3435));
    Label8[2] = label(QStringLiteral("-"), Frame2, tw(225, 3645, 5595, 240));
    Label8[3] = label(QStringLiteral("-"), Frame2, tw(225, 3915, 6090, 240));
    Label8[4] = label(QStringLiteral("-"), Frame2, tw(225, 4185, 6090, 240));
    Command13 = knopf(QStringLiteral("alle an/aus"), Frame2, tw(5580, 3645, 960, 240));
    Picture2 = new FortschrittsBalken(logik_.Picture2, Frame2);
    Picture2->setGeometry(tw(270, 5472, 6090, 150));
    LInfo2 = label(LInfo2Text, this, tw(7065, 2610, 5100, 1320));
    LInfo2->setAlignment(Qt::AlignCenter);
    LInfo2->setWordWrap(true);
    List7 = new QListWidget(this);
    List7->setGeometry(tw(6660, 7785, 6360, 1815));
    uibase::zeigeGanzeZeilen(List7);
    List2 = new QListWidget(this);
    List2->setGeometry(tw(6660, 9720, 6045, 285));
    Label8[5] = label(QStringLiteral("-"), this, tw(6705, 10080, 6090, 240));

    label(QStringLiteral("Userbereich"), this, tw(90, 0, 1545, 285))->hide();
    Command5 = knopf(QStringLiteral("Serverliste einlesen"), this, tw(90, 315, 3000, 375));
    Command5->hide();
    Command9 = knopf(QStringLiteral("Userliste einlesen"), this, tw(3150, 315, 3000, 375));
    Command9->hide();
    label(QStringLiteral("Adminbereich"), this, tw(6660, 90, 1545, 285));
    Command4 = knopf(QStringLiteral("Neue Serverliste generieren"), this, tw(10755, 135, 2400, 375));
    Command1 = knopf(QStringLiteral("Angehakte Dateien auf Server kopieren und veröffentlichen"), Frame2,
                     tw(180, 4455, 6360, 510));
    Command14 = knopf(QStringLiteral("Nicht angehakte Dateien als privat merken"), Frame2, tw(180, 4950, 3210, 510));
    Command15 = knopf(QStringLiteral("Angehakte Dateien löschen !"), Frame2, tw(3375, 4950, 3165, 510));
    Command12 = knopf(QStringLiteral("'unsichere' Dateien auf Gleichheit prüfen"), Frame2, tw(180, 5625, 6360, 510));
    Command12->hide();
    Command3 = knopf(QStringLiteral(">>"), this, tw(12825, 9855, 375, 330));
    Command3->hide();

    label(QStringLiteral("Bereich Superadmin"), this, tw(13365, 90, 4245, 285));
    // Tops of the labels in twips: 495 becomes pixel 33, 765 becomes 51. The array needs an entry
    // for each label in Zaehler, whose size drives the loop.
    const int zeilen[] = {495, 765, 990, 1260};
    for (size_t i = 0; i < Zaehler.size(); ++i)
        Zaehler[i] = label(QString(), this, tw(13365, zeilen[i], i == 1 ? 3000 : 3705, 285));
    Command6 = knopf(QStringLiteral("Userliste erzeugen"), this, tw(15615, 1080, 2370, 375));
    Label5 = label(QString(), this, tw(13365, 1530, 2535, 240));
    label(QStringLiteral("ServerDatum"), this, tw(13365, 2070, 1860, 285));
    // Takes its text from the logic before textChanged is connected further down, so the initial
    // value doesn't come back as an edit.
    Text1 = new QLineEdit(logik_.Text1, this);
    Text1->setGeometry(tw(15570, 2025, 2535, 285));
    // A stamp is twelve digits.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), Text1));
    flx[0] = new QTableWidget(this);
    flx[0]->setGeometry(tw(13320, 2385, 9690, 2085));
    flx[1] = new QTableWidget(this);
    flx[1]->setGeometry(tw(13320, 4500, 9690, 1950));
    for (size_t i = 0; i < flx.size(); ++i) {
        // Gives the logic the table's width in pixels (9690 / 15 = 646), which is why it follows
        // setGeometry. The header's lambda captures i by value, as the loop variable is gone when
        // a click arrives.
        logik_.pool.flx[i].breite = flx[i]->width();
        connect(flx[i]->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, i](int spalte) {
            logik_.pool.sortiereNachSpalte(static_cast<int>(i), spalte, true);
            zeigeLogik();
        });
    }
    List3 = new QListWidget(this);
    List3->setGeometry(tw(13365, 6480, 4740, 3180));
    List4 = new QListWidget(this);
    List4->setGeometry(tw(18270, 6480, 4650, 3180));
    // Refreshes the widgets once a second even if the logic hasn't asked for it. The fill methods
    // therefore compare before they replace anything; otherwise selection and scroll position
    // would be lost with each tick.
    Timer1_ = new QTimer(this);
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        logik_.Timer1_Timer();
        zeigeLogik();
    });
    Timer1_->start();

    connect(Command1, &QPushButton::clicked, this, [this] { logik_.Command1_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { logik_.Command14_Click(); });
    connect(Command15, &QPushButton::clicked, this, [this] { logik_.Command15_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { logik_.Command12_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { logik_.Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { logik_.Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { logik_.Command5_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { logik_.Command9_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] {
        logik_.Command6_Click();
        zeigeLogik();
    });
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { logik_.Text1_Change(t); });
    // Qt also reports row -1 here when the list loses its current row, so the handler can be
    // called without a selected entry.
    connect(List3, &QListWidget::currentRowChanged, this, [this](int i) {
        logik_.List3_Click(i);
        setWindowTitle(logik_.Caption);
    });
    // Which row was clicked plays no part: the handler runs and the list is then emptied.
    connect(List4, &QListWidget::itemClicked, this, [this] {
        logik_.List4_Click();
        List4->clear();
    });

    logik_.neuZeichnen = [this] { zeigeLogik(); };
    // done() emits finished, which ends the wait in zeigPoolEditor.
    logik_.schliessen = [this] { done(QDialog::Accepted); };
    logik_.aktionGeaendert = [this](bool laeuft) { aktionGeaendert(laeuft); };

    connect(Command7, &QPushButton::clicked, this, [this] { logik_.Command7_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { logik_.Command2_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { logik_.Command8_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { logik_.Command10_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { logik_.Command13_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { logik_.Command11_Click(); });
    connect(List1, &QListWidget::itemChanged, this, [this] { uebernimmHaken(List1, logik_.pool.List1); });
    connect(List5, &QListWidget::itemChanged, this, [this] { uebernimmHaken(List5, logik_.pool.List5); });

    // Runs after the callbacks and connections are in place, so a redraw requested from inside it
    // already reaches the widgets. The window's width is read from the logic afterwards.
    logik_.Form_Load();
    setFixedSize(logik_.Breite / 15, 10425 / 15);
    zeigeLogik();
    uibase::setzeFormFarben(this);
}

// Leaves the list alone if texts and check marks already match, which keeps the user's selection
// and scroll position. The caller must have set fuellt_.
void PoolEditor::fuelleListe(QListWidget* w, const std::vector<ListenZeile>& zeilen)
{
    bool gleich = w->count() == static_cast<int>(zeilen.size());
    for (int i = 0; gleich && i < w->count(); ++i)
        gleich = w->item(i)->text() == zeilen[static_cast<size_t>(i)].text &&
                 (w->item(i)->checkState() == Qt::Checked) == zeilen[static_cast<size_t>(i)].haken;
    if (gleich)
        return;
    w->clear();
    for (const ListenZeile& z : zeilen) {
        // The item belongs to the list from here on, so setFlags and setCheckState both raise
        // itemChanged. Without fuellt_, setFlags on a new, still unchecked row would make
        // uebernimmHaken write false into the very z.haken that the next line reads, and a checked
        // row would lose its mark.
        auto* item = new QListWidgetItem(z.text, w);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(z.haken ? Qt::Checked : Qt::Unchecked);
    }
}

// Copies all check marks by row position, not just the changed one, so both sides must hold the
// same rows in the same order. The loop stops at the shorter of the two.
void PoolEditor::uebernimmHaken(QListWidget* w, std::vector<ListenZeile>& zeilen)
{
    if (fuellt_)
        return;
    for (int i = 0; i < w->count() && i < static_cast<int>(zeilen.size()); ++i)
        zeilen[static_cast<size_t>(i)].haken = w->item(i)->checkState() == Qt::Checked;
}

void PoolEditor::zeigeLogik()
{
    // Raised while the lists are filled, since itemChanged fires for changes made by code as well
    // as by the user.
    fuellt_ = true;
    const PoolEditorLogik& l = logik_;
    fuelleListe(List1, l.pool.List1);
    fuelleListe(List5, l.pool.List5);
    if (List2->count() != static_cast<int>(l.pool.List2.size())) {
        List2->clear();
        for (const ListenZeile& z : l.pool.List2)
            List2->addItem(z.text);
    }
    ergaenzeLog(List6, l.List6);
    // The log is extended first, so the index may point to a line added in this same pass. An
    // index outside the list, such as -1, leaves the current row as it is.
    if (l.List6Index >= 0 && l.List6Index < List6->count())
        List6->setCurrentRow(l.List6Index);
    ergaenzeLog(List7, l.List7);
    if (l.List7Index >= 0 && l.List7Index < List7->count())
        List7->setCurrentRow(l.List7Index);
    // Entries 0 and 1 lie in Frame1, 2 to 4 in Frame2 and 5 on the window itself; the logic's
    // texts use the same numbering.
    for (size_t i = 0; i < Label8.size(); ++i)
        Label8[i]->setText(l.pool.Label8[i]);
    LInfo->setText(l.LInfo);
    LInfo->setVisible(l.LInfoSichtbar);
    Frame1->setVisible(l.Frame1Sichtbar);
    List6->setVisible(l.List6Sichtbar);
    Picture1->setVisible(l.Picture1.sichtbar);
    LStatus->setText(l.LStatus);
    Frame2->setVisible(l.Frame2Sichtbar);
    List7->setVisible(l.List7Sichtbar);
    LInfo2->setVisible(l.LInfo2Sichtbar);
    Picture2->setVisible(l.Picture2.sichtbar);
    // While an action runs no second one can start.
    const bool frei = !l.aktionLaeuft();
    Command7->setEnabled(frei && l.Command7Aktiv);
    // Command11 and STOP are left out on purpose: they are the ways to end a running action from
    // this window.
    for (QPushButton* b : {Command2, Command8, Command10, Command13, Command1, Command14, Command15, Command12,
                           Command3, Command4, Command5, Command9, Command6})
        b->setEnabled(frei);
    // Acts just on a change of state. Enabling STOP on each refresh would undo the disabling done
    // by its click while the action is still running.
    if (l.stopSichtbar() != STOP->isVisible()) {
        STOP->setEnabled(true);
        STOP->setVisible(l.stopSichtbar());
        Command8->setVisible(!l.stopSichtbar());
    }
    Command12->setVisible(l.pool.Command12Sichtbar);
    Command3->setText(l.Command3Text);
    // The order must match Zaehler, whose labels are filled by position.
    const QString* zaehler[] = {&l.Labe1, &l.Label2, &l.Label3, &l.Label4};
    for (size_t i = 0; i < Zaehler.size(); ++i)
        Zaehler[i]->setText(*zaehler[i]);
    Label5->setText(l.Label5);
    for (size_t i = 0; i < flx.size(); ++i)
        zeigeRaster(flx[i], l.pool.flx[i]);
    // Breite is in twips and width() in pixels, hence the division before comparing. The height
    // stays at 10425 / 15 = 695.
    if (width() != l.Breite / 15)
        setFixedSize(l.Breite / 15, 10425 / 15);
    fuellt_ = false;
    // The bars and the green areas read the logic's fields directly while painting, so nothing
    // tells Qt that they changed; these calls request the repaint.
    Picture1->update();
    Picture2->update();
    update();
}

void PoolEditor::zeigeRaster(QTableWidget* w, const Raster& r)
{
    // An empty header still gives one column, so rows without headings show their first value.
    const int spalten = static_cast<int>(std::max<qsizetype>(r.kopf.size(), 1));
    if (w->columnCount() != spalten)
        w->setColumnCount(spalten);
    if (!r.kopf.isEmpty())
        w->setHorizontalHeaderLabels(r.kopf);
    // Surplus rows are removed together with their items; new rows start without items, which the
    // null check below fills in. Existing cells are changed just where the text differs.
    w->setRowCount(static_cast<int>(r.zeilen.size()));
    for (int z = 0; z < static_cast<int>(r.zeilen.size()); ++z)
        for (int s = 0; s < spalten; ++s) {
            // value() returns an empty string past the end, so a row shorter than the header
            // yields blank cells.
            const QString text = r.zeilen[static_cast<size_t>(z)].value(s);
            QTableWidgetItem* item = w->item(z, s);
            if (!item)
                w->setItem(z, s, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    // A width of 0 or less leaves the column as it is, and widths beyond the last column are
    // ignored.
    for (int s = 0; s < static_cast<int>(r.spaltenBreite.size()) && s < spalten; ++s)
        if (r.spaltenBreite[static_cast<size_t>(s)] > 0)
            w->setColumnWidth(s, r.spaltenBreite[static_cast<size_t>(s)]);
}

// Child widgets paint after their parent, so the green lies behind them. The left area covers 6240
// / 15 = 416 pixels; the right one starts at pixel 417 and is 465 wide.
void PoolEditor::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    const QColor gruen = farbe(GruenFlaeche);
    if (logik_.gruenLinks)
        p.fillRect(QRect(0, 0, 6240 / 15, height()), gruen);
    if (logik_.gruenRechts)
        p.fillRect(QRect(6265 / 15, 0, (13245 - 6265) / 15, height()), gruen);
}

void PoolEditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // aktionGeaendert hides and shows the window again, which brings further show events; the flag
    // keeps the start handler from running a second time. The timer lets this event finish before
    // the work begins.
    if (!gestartet_) {
        gestartet_ = true;
        QTimer::singleShot(1, this, [this] { logik_.StartTimer_Timer(); });
    }
}

void PoolEditor::closeEvent(QCloseEvent* e)
{
    // While an action runs the window closes once the file under way has ended.
    if (logik_.aktionLaeuft()) {
        logik_.Command11_Click();
        // Without ignoring the event Qt would close the window under the running action.
        e->ignore();
        return;
    }
    // For a visible dialog the base class calls reject(), so this path also ends in finished being
    // emitted.
    QDialog::closeEvent(e);
}

void PoolEditor::reject()
{
    // Esc and the close box: while an action runs, as "Ende".
    if (logik_.aktionLaeuft()) {
        logik_.Command11_Click();
        return;
    }
    QDialog::reject();
}

void PoolEditor::aktionGeaendert(bool laeuft)
{
    // An action's requests and reloads are long work: their STOP buttons (the progress window's,
    // the main window's) lie outside this window, and Qt keeps every click from them while a
    // modal window is open. So while an action runs the window is no modal one to Qt; it takes
    // input as a window of the run's own, and the run's input guard keeps the user's input from
    // everything else meanwhile. Qt takes a window's modality when it shows, hence the new showing.
    const Qt::WindowModality modalitaet = laeuft ? Qt::NonModal : modalitaetVorher_;
    // The calls must alternate between true and false: a second true in a row would store NonModal
    // as the earlier modality, and the window would not become modal again. Opened through
    // zeigPoolEditor, the stored value is ApplicationModal.
    if (laeuft) {
        modalitaetVorher_ = windowModality();
        eingabe_.emplace(this);
    }
    if (windowModality() != modalitaet) {
        // A window that was not visible must not be brought up by the switch. hide() doesn't emit
        // finished, so the loop in zeigPoolEditor keeps waiting through it.
        const bool sichtbar = isVisible();
        if (sichtbar)
            hide();
        setWindowModality(modalitaet);
        if (sichtbar)
            show();
    }
    // Released last, after the window has its earlier modality back.
    if (!laeuft)
        eingabe_.reset();
}

void zeigPoolEditor()
{
    PoolEditor d(uibase::state().Hauptfenster);
    // Centred after construction, because the constructor sets the size.
    uibase::zentriereForm(&d);
    // Modal: the caller goes on when it has closed. Not through exec(), whose wait would end when
    // an action shows the window anew without Qt's modality.
    d.setWindowModality(Qt::ApplicationModal);
    QEventLoop schleife;
    QObject::connect(&d, &QDialog::finished, &schleife, &QEventLoop::quit);
    d.show();
    // If the window has already closed during show(), finished has been emitted and quit() had no
    // running loop to end; exec() would then wait forever.
    if (d.isVisible())
        schleife.exec();
}

} // namespace net
