/*
 * Shows the printer dialog with its page preview and leaves the values to the member logik. Input
 * runs in a circle: a control's handler calls logik, then zeigeWerte writes the resulting state
 * back into the controls, so what is seen is what logik accepted. The preview holds no geometry of
 * its own; it asks logik for the page units and the green box at each paint. The printer search
 * waits for a single-shot timer started by the constructor. Closing by event or by done ends in
 * schliessen, which acts once. The free functions at the end open the dialog and hook it into the
 * application's services.
 */
#include "Druckerauswahl.h"
#include "uibase/AppState.h"
#include "core/Benutzer.h"
#include "uibase/Dienste.h"
#include "uibase/Styler.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include "reports/Dachdruck.h"
#include <QButtonGroup>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace reports {

namespace {

// Twips of the form's design to pixels.
int tw(int twips)
{
    // Whole pixels, cut off and not rounded: 4335 twips give 289 pixels, 14 twips give 0.
    return twips / 15;
}

// Position and size are cut off separately: (240, 405, 2775, 390) becomes x 16, y 27, 185 wide, 26
// high.
QRect twRect(int x, int y, int w, int h)
{
    return QRect(tw(x), tw(y), tw(w), tw(h));
}

} // namespace

DruckVorschau::DruckVorschau(Druckerauswahl& fenster, QWidget* parent) : QWidget(parent), fenster_(fenster)
{
    setObjectName(QStringLiteral("Picture1"));
    setCursor(Qt::CrossCursor);
}

// Scales by the widget's present size, so it stays right after zeigeWerte resizes the preview.
// With 100 units across and 200 pixels of width, x = 50 gives 25 units. A widget without area
// gives the origin instead of a division by zero.
QPointF DruckVorschau::einheiten(QPointF p) const
{
    const QSizeF e = fenster_.logik.vorschauEinheiten();
    if (width() <= 0 || height() <= 0)
        return {};
    return QPointF(p.x() * e.width() / width(), p.y() * e.height() / height());
}

// The inverse of einheiten, with the guard on the unit size because that is the divisor here.
QPointF DruckVorschau::pixel(QPointF e) const
{
    const QSizeF u = fenster_.logik.vorschauEinheiten();
    if (u.width() <= 0 || u.height() <= 0)
        return {};
    return QPointF(e.x() * width() / u.width(), e.y() * height() / u.height());
}

void DruckVorschau::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The box's own grey: only the green box starts a move of the area.
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(QPen(Qt::black, 0));
    // An outline is drawn one pixel beyond its rectangle at the right and bottom; without the -1
    // those two edges would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QSizeF u = fenster_.logik.vorschauEinheiten();
    if (u.height() <= 0)
        return;
    // The centre lines first, the green box over them.
    p.drawLine(pixel(QPointF(u.width() / 2, 0)), pixel(QPointF(u.width() / 2, u.height())));
    p.drawLine(pixel(QPointF(0, u.height() / 2)), pixel(QPointF(u.width(), u.height() / 2)));
    // The corners are converted one by one; normalized() turns a box with swapped corners, as from
    // a drag up or to the left, into one of positive size before it is filled.
    const QRectF gruen(pixel(fenster_.logik.gruenesRechteck().topLeft()), pixel(fenster_.logik.gruenesRechteck().bottomRight()));
    p.fillRect(gruen.normalized(), QColor(0, 255, 0));
}

void DruckVorschau::mousePressEvent(QMouseEvent* e)
{
    fenster_.logik.mausDruck(einheiten(e->position()), e->button() == Qt::LeftButton);
    update();
}

void DruckVorschau::mouseMoveEvent(QMouseEvent* e)
{
    // A move event has no button of its own, so the held ones are asked through buttons();
    // button() would be Qt::NoButton here.
    if (e->buttons() & Qt::LeftButton) {
        fenster_.logik.mausZug(einheiten(e->position()));
        update();
    }
}

void DruckVorschau::mouseReleaseEvent(QMouseEvent* e)
{
    fenster_.logik.mausLos(e->button() == Qt::RightButton);
    update();
}

Druckerauswahl::Druckerauswahl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Druckerauswahl"));
    setWindowTitle(QStringLiteral("Druckerauswahl"));
    // The dialog deletes itself when closed, so it must be created with new and no plain pointer
    // to it may be kept past the closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window holds the frame on the right whole (it reaches to 8535 x 8070 twips).
    setFixedSize(tw(4200 + 4335 + 90), tw(45 + 8025 + 90));

    druckerGruppe = new QButtonGroup(this);
    auto* keiner = new QRadioButton(QStringLiteral("kein Drucker"), this);
    keiner->setObjectName(QStringLiteral("Option1(0)"));
    keiner->setGeometry(twRect(240, 405, 2775, 390));
    // The printer options keep their own captions: a list drawn anew renames them.
    keiner->setProperty("tegrionCaptionLabel", true);
    // The button's id is its index in Option1 and in logik.druckerOptionen; optionGeklickt
    // receives this number.
    druckerGruppe->addButton(keiner, 0);
    Option1.push_back(keiner);
    connect(druckerGruppe, &QButtonGroup::idClicked, this, [this](int i) {
        logik.optionGeklickt(i);
        zeigeWerte();
    });

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->move(tw(3120), tw(495));
    Command1->resize(tw(960), tw(375));
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);

    Label1 = new QLabel(QStringLiteral("Drucker werden gesucht ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont gross(QStringLiteral("Arial"));
    gross.setPointSizeF(14.25);
    gross.setBold(true);
    Label1->setFont(gross);
    Label1->setStyleSheet(QStringLiteral("color: blue"));
    Label1->move(tw(120), tw(6570));
    // Has to follow the font, since the size is taken from the text as it is then set.
    Label1->adjustSize();
    Label1->hide();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twRect(4200, 45, 4335, 8025));
    const auto label = [this](const QString& text, int x, int y, bool fettgedruckt = false) {
        auto* l = new QLabel(text, Frame1);
        if (fettgedruckt) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        l->move(tw(x), tw(y));
        l->adjustSize();
        return l;
    };
    // A control beside a label starts where the design puts it, or after the label's text when
    // the font is wider than the design's.
    const auto neben = [](QWidget* w, const QLabel* l, int x) { w->move(std::max(tw(x), l->geometry().right() + 6), w->y()); };
    const auto feld = [this](const char* name, int x, int y, int breite = 735) {
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QString::fromLatin1(name));
        t->setGeometry(twRect(x, y, breite, 315));
        return t;
    };
    label(QStringLiteral("Auto-Format"), 600, 360, true);
    label(QStringLiteral("Anzahl Ausdrucke"), 240, 630);
    Text1 = feld("Text1", 2160, 585);
    label(QStringLiteral("Papierquelle"), 240, 1125);
    Text2 = feld("Text2", 2160, 1080);
    label(QStringLiteral("Druckqualität"), 240, 1575);
    Text4 = feld("Text4", 2160, 1530);
    Option2 = new QRadioButton(QStringLiteral("Hochformat"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(twRect(600, 1890, 1455, 300));
    Option3 = new QRadioButton(QStringLiteral("Querformat"), Frame1);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option3->setGeometry(twRect(2160, 1890, 1455, 300));
    QLabel* papier = label(QStringLiteral("Papiergröße"), 240, 2250);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twRect(1320, 2205, 2775, 315));
    neben(Combo1, papier, 1320);
    // Gives the box the rest of the frame, wherever neben put it: at the design's place 289 - 88 -
    // 8 = 193 pixels, less when a wide label pushed it right.
    Combo1->resize(Frame1->width() - Combo1->x() - tw(120), Combo1->height());
    QLabel* standard = label(QStringLiteral("A) Default Druckfläche:"), 240, 2655);
    Command3 = new QPushButton(QStringLiteral("Reset"), Frame1);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(twRect(2280, 2610, 660, 330));
    Text3 = feld("Text3", 3000, 2610, 600);
    Text3->setToolTip(QStringLiteral("Anteil maximaler Höhe bzw Breite in %"));
    QLabel* prozent = label(QStringLiteral("%"), 3660, 2655);
    // The button moves first; the percentage box and then its sign are placed from the right edge
    // of the control before them, so this order must stay.
    neben(Command3, standard, 2280);
    Text3->move(Command3->geometry().right() + tw(60), Text3->y());
    prozent->move(Text3->geometry().right() + tw(60), prozent->y());
    QLabel* einmalig = label(QStringLiteral("B) Einmalige Druckfläche:"), 240, 3150);
    Command2 = new QPushButton(QStringLiteral("jetzt Ausdrucken"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twRect(2280, 3105, 1800, 375));
    neben(Command2, einmalig, 2280);
    // Keeps the button inside the frame: at x = 152 its 120 pixels fit (133 are free), but beyond
    // x = 165 it is narrowed.
    Command2->resize(std::min(Command2->width(), Frame1->width() - Command2->x() - tw(60)), Command2->height());
    label(QStringLiteral("mit Maus grünen Bereich aufziehen"), 135, 3555);
    // Below the printer list, on the window's free side: the preview fills the frame's foot.
    Hinweis = new QLabel(this);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setStyleSheet(QStringLiteral("color: #b00000"));
    Hinweis->setWordWrap(true);
    Hinweis->setGeometry(twRect(120, 7050, 3960, 900));
    // Gets only its place here; the size comes from zeigeWerte, as it depends on logik.
    Picture1 = new DruckVorschau(*this, Frame1);
    Picture1->move(tw(240), tw(4005));

    // textEdited reports typing only, so the setText in zeigeWerte does not come back here. A
    // refused entry does not reach logik, and zeigeWerte then restores the old text while Hinweis
    // keeps the reason.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (pruefe(Text1, QStringLiteral("Anzahl Ausdrucke"), 1, 9999))
            logik.text1Geaendert(t);
        zeigeWerte();
    });
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (pruefe(Text2, QStringLiteral("Papierquelle"), 1, 15))
            logik.text2Geaendert(t);
        zeigeWerte();
    });
    connect(Text4, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (pruefe(Text4, QStringLiteral("Druckqualität"), -4, 2400, true))
            logik.text4Geaendert(t);
        zeigeWerte();
    });
    // The percentage is held to 1..100 as it is typed.
    connect(Text3, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Goes to logik without pruefe, so no message appears; zeigeWerte shows what logik made of
        // the entry.
        logik.text3Geaendert(t);
        zeigeWerte();
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        logik.option2Geklickt();
        zeigeWerte();
    });
    connect(Option3, &QRadioButton::clicked, this, [this] {
        logik.option3Geklickt();
        zeigeWerte();
    });
    // activated comes from the user's choice only; currentIndexChanged would also fire while
    // zeigeWerte refills the list.
    connect(Combo1, &QComboBox::activated, this, [this](int i) {
        logik.comboGeklickt(i);
        zeigeWerte();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        logik.reset();
        zeigeWerte();
    });
    connect(Command2, &QPushButton::clicked, this, &Druckerauswahl::Command2_Click);
    logik.geaendert = [this] {
        if (Picture1)
            Picture1->update();
    };

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once per start, after control is back in the event loop, so the constructor can finish
    // before the search begins. A click on the free area starts it again.
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &Druckerauswahl::initDrucker);

    uibase::setzeFormFarben(this);
    // A changed roof is saved before its picture is printed from here.
    if (project::state().dach.Dirty != 0)
        project::savedach(QString(), false);
    logik.bereit = 0;
    // Touches nearly all controls without a null check, so it may run only after they have been
    // created.
    zeigeWerte();
    Timer1->start();
}

// Tells whether the box holds an allowed whole number and sets or clears Hinweis accordingly. With
// qualitaet set, von is not used and bis limits the dots per inch: -4, -1, 72 and 2400 pass, while
// 0 and 71 are refused.
bool Druckerauswahl::pruefe(QLineEdit* feld, const QString& name, int von, int bis, bool qualitaet)
{
    bool ok = false;
    // ok becomes false for empty text, for anything but a whole number and for a value beyond int,
    // so these are refused like a number out of range.
    const int v = feld->text().trimmed().toInt(&ok);
    // A quality is -4 (high) to -1 (draft) or dots per inch.
    const bool gueltig = ok && (qualitaet ? (v >= -4 && v <= -1) || (v >= 72 && v <= bis) : v >= von && v <= bis);
    if (gueltig) {
        Hinweis->clear();
        return true;
    }
    // The quality limits are written out in this text; a change of the limits in the check or in
    // the caller's bis has to be made here too.
    Hinweis->setText(qualitaet ? name + QStringLiteral(": bitte -4 bis -1 oder 72 bis 2400 (Punkte je Zoll) eingeben")
                               : name + QStringLiteral(": bitte eine ganze Zahl von %1 bis %2 eingeben").arg(von).arg(bis));
    return false;
}

void Druckerauswahl::initDrucker()
{
    Timer1->stop();
    uibase::setzeFormFarben(this);
    uibase::machCheckboxLabels(this);
    setzeSanduhr();
    Label1->show();
    // Paints at once; update() would wait for the event loop, which is not reached again before
    // the search below begins.
    Label1->repaint();
    logik.initDrucker();
    // Option buttons per printer, below one another; those made before are reused.
    for (int i = static_cast<int>(Option1.size()); i < logik.druckerOptionen.size(); ++i) {
        // There is a predecessor even on the first pass, because the constructor puts "kein
        // Drucker" into Option1.
        QRadioButton* vorher = Option1.back();
        auto* o = new QRadioButton(this);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        // The step is 1.3 button heights, cut off: 26 pixels give 33, so the buttons start at y =
        // 27, 60, 93 and so on.
        o->setGeometry(vorher->x(), vorher->y() + static_cast<int>(1.3 * vorher->height()), vorher->width(), vorher->height());
        o->setProperty("tegrionCaptionLabel", true);
        druckerGruppe->addButton(o, i);
        // A child added to a window already on the screen stays hidden until it is shown itself.
        o->show();
        Option1.push_back(o);
    }
    Label1->hide();
    setzeNormalZeiger();
    // Called again because the buttons made in the loop did not exist at the first call.
    uibase::machCheckboxLabels(this);
    zeigeWerte();
    repaint();
}

// Relies on the handlers being tied to user signals (idClicked, clicked, textEdited, activated),
// which setChecked, setText and setCurrentIndex do not send. A handler tied to toggled or
// textChanged would run from here and could call back in a circle.
void Druckerauswahl::zeigeWerte()
{
    for (int i = 0; i < static_cast<int>(Option1.size()); ++i) {
        // value() yields an empty caption for a button without an entry, where an index access
        // would read past the list.
        Option1[static_cast<size_t>(i)]->setText(logik.druckerOptionen.value(i));
        if (i == logik.gewaehlterDrucker)
            Option1[static_cast<size_t>(i)]->setChecked(true);
    }
    if (logik.gewaehlterDrucker < 0) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // while all are cleared.
        druckerGruppe->setExclusive(false);
        for (QRadioButton* o : Option1)
            o->setChecked(false);
        druckerGruppe->setExclusive(true);
    }
    Option2->setChecked(logik.hochformat);
    // Both calls are needed: with Option2 checked and landscape wanted, the call before is ignored
    // by the exclusive pair, and checking Option3 is what clears Option2.
    Option3->setChecked(!logik.hochformat);
    QStringList jetzt;
    for (int i = 0; i < Combo1->count(); ++i)
        jetzt.append(Combo1->itemText(i));
    // The list is rebuilt only when it differs, so an ordinary refresh leaves the box's entries
    // alone.
    if (jetzt != logik.papierListe) {
        Combo1->clear();
        Combo1->addItems(logik.papierListe);
    }
    // Comes after the filling, since clear and addItems change the current index themselves.
    Combo1->setCurrentIndex(logik.papierIndex);
    // Equal text is not set again: setText would move the cursor to the end while the user types
    // in the middle.
    for (auto [feld, text] : {std::pair{Text1, logik.text1}, {Text2, logik.text2}, {Text3, logik.text3}, {Text4, logik.text4}})
        if (feld->text() != text)
            feld->setText(text);
    // Twips to pixels again, but rounded to the nearest by toSize, unlike tw.
    Picture1->resize((logik.vorschauGroesse() / 15.0).toSize());
    Picture1->update();
}

void Druckerauswahl::Command2_Click()
{
    // Comes before the printing so that what it prepares is in place when druckeDach runs. The
    // window is only hidden meanwhile, so schliessen has not run by then.
    logik.vorAusdruck();
    hide();
    machDoEvents();
    druckeDach();
    show();
}

void Druckerauswahl::schliessen()
{
    // One closing can arrive twice: closeEvent calls this, then QDialog::closeEvent rejects the
    // dialog and so reaches done. The flag is set before logik is called, so a repeated call
    // returns at once.
    if (geschlossen_)
        return;
    geschlossen_ = true;
    logik.schliessen(core::benutzer().Benutzerkuerzel);
}

void Druckerauswahl::done(int r)
{
    // Escape ends the dialog without a close event: the job is taken and saved all the same.
    schliessen();
    QDialog::done(r);
}

void Druckerauswahl::closeEvent(QCloseEvent* e)
{
    schliessen();
    QDialog::closeEvent(e);
}

void Druckerauswahl::mousePressEvent(QMouseEvent* e)
{
    // A click on the free area lists the printers anew.
    uibase::setzeFormFarben(this);
    // The search runs after this handler has returned. Clicks on Picture1 do not get here, as its
    // own handler accepts them.
    Timer1->start();
    QDialog::mousePressEvent(e);
}

void zeigDruckerauswahl(QWidget* eltern)
{
    // Becomes null by itself when the closed dialog is deleted, so the next call builds a new one;
    // while one is open it is brought to the front and eltern is not used.
    static QPointer<Druckerauswahl> offen;
    if (!offen) {
        offen = new Druckerauswahl(eltern);
        uibase::zentriereFormMDI(offen);
    }
    offen->show();
    offen->raise();
    offen->activateWindow();
}

void zeigDruckerauswahlModal(QWidget* eltern)
{
    auto* d = new Druckerauswahl(eltern);
    uibase::zentriereFormMDI(d);
    // exec honours WA_DeleteOnClose and deletes the dialog before it returns, so d must not be
    // used afterwards.
    d->exec();
}

void installiereDruckerauswahl(QWidget* hauptfenster)
{
    // The stored function can outlive the main window; the guarded pointer is then null and the
    // dialog opens without a parent.
    QPointer<QWidget> h = hauptfenster;
    uibase::dienste().zeigDruckerauswahl = [h] { zeigDruckerauswahl(h); };
    uibase::dienste().befehle.insert(QStringLiteral("m_dach_dachdrucken"), [](int) { m_dach_dachdrucken(); });
}

} // namespace reports
