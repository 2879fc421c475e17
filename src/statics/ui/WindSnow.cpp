/*
 * Builds the window for finding a place and its wind and snow zones, and ties its controls to the
 * Zonenfinder logic, which holds the state they show. User input goes through the connected
 * lambdas into logik_; the logic's geaendert callback runs zeigeZustand, which copies its values
 * back into the controls. The flag zeige_ marks that copying, so that list and option changes made
 * by it are not taken for clicks. A second, modal dialog lets the user choose between new and old
 * values row by row, and installiereWindSnow makes the window reachable from the project dialog.
 */
#include "WindSnow.h"
#include "Karten.h"
#include "uibase/Styler.h"
#include "core/Syntax.h"
#include "project/ProjektDialogLogik.h"
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QUrl>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

namespace statics {

namespace {

// Names one control of an indexed row: "Label7" and 3 give "Label7(3)".
QString steuerName(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// The parent widget owns the label, so callers that need no later access drop the pointer.
QLabel* label(QWidget* eltern, const QString& text, const QRect& r, const QFont& f = QFont())
{
    auto* l = new QLabel(text, eltern);
    l->setGeometry(r);
    l->setFont(f);
    return l;
}

QLineEdit* feld(QWidget* eltern, const char* name, const QRect& r)
{
    auto* t = new QLineEdit(eltern);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(r);
    return t;
}

// The four terrain sketches beside the location class: open country, suburb, town, coast.
QPixmap skizze(int art)
{
    QPixmap bild(78, 52);
    bild.fill(QColor(225, 238, 250));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The coast has no green ground, so it is finished in this branch: water from y 34 down, with
    // a strip of sand directly above it.
    if (art == 3) {
        p.setBrush(QColor(80, 140, 200));
        p.drawRect(0, 34, 78, 18);
        p.setPen(QPen(Qt::white, 1.5));
        // Five wave crests, at x 4, 20, 36, 52 and 68. drawArc counts in sixteenths of a degree,
        // so 180 * 16 is a half circle.
        for (int x = 4; x < 78; x += 16)
            p.drawArc(x, 38, 10, 6, 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 200, 140));
        p.drawRect(0, 30, 78, 4);
        return bild;
    }
    p.setBrush(QColor(120, 170, 90));
    p.drawRect(0, 40, 78, 12);
    // The wall colour for the houses and the town; the trees replace it with green.
    p.setBrush(QColor(150, 120, 100));
    if (art == 0) {
        p.setBrush(QColor(60, 120, 60));
        p.drawEllipse(10, 30, 8, 10);
        p.drawEllipse(55, 32, 7, 8);
    } else if (art == 1) {
        // Four houses, at x 6, 26, 46 and 66, standing on the ground's upper edge at y 40. The
        // roof reaches two pixels past the walls on both sides, and the wall colour is set again
        // for the next house.
        for (int x = 6; x < 72; x += 20) {
            p.drawRect(x, 30, 12, 10);
            QPainterPath dach;
            dach.moveTo(x - 2, 30);
            dach.lineTo(x + 6, 23);
            dach.lineTo(x + 14, 30);
            p.setBrush(QColor(170, 70, 50));
            p.drawPath(dach);
            p.setBrush(QColor(150, 120, 100));
        }
    } else {
        // Heights are measured up from the ground at y 40, so 34 puts the second block's top at y
        // 6.
        const int hoehen[] = {26, 34, 20, 30, 24};
        for (int i = 0; i < 5; ++i)
            p.drawRect(4 + i * 15, 40 - hoehen[i], 12, hoehen[i]);
    }
    return bild;
}

} // namespace

// The order of the steps matters. Controls get their starting values before their signals are
// connected, so setting them calls no handler; the logic's callbacks are in place before oeffnen;
// and the first zeigeZustand fills the window before the connects.
WindSnow::WindSnow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WindSnow"));
    setWindowTitle(zonenfindertexte::Titel);
    // Both measures divide by 15: 15360 / 15 = 1024 and 9165 / 15 = 611. The fixed positions below
    // are laid out for this size.
    setFixedSize(1024, 611);   // 15360 x 9165 twips

    const QFont arial12(QStringLiteral("Arial"), 12);
    QFont arial12fett = arial12;
    arial12fett.setBold(true);
    QFont warnung = arial12fett;
    warnung.setItalic(true);
    const QFont courier(QStringLiteral("Courier New"), 8);
    QFont sansFett(QStringLiteral("MS Sans Serif"), 12);
    sansFett.setBold(true);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("PLZ Suche"));
    TabStrip1->addTab(QStringLiteral("Maus-Suche"));
    TabStrip1->setGeometry(4, 2, 260, 24);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(4, 26, 840, 502);

    label(Frame1, QStringLiteral("Ortsname:"), QRect(8, 12, 66, 22));
    Text5 = feld(Frame1, "Text5", QRect(74, 12, 150, 22));
    Text5->setToolTip(QStringLiteral("Teile des Namens genügen"));
    label(Frame1, QStringLiteral("PLZ:"), QRect(232, 12, 30, 22));
    Text6 = feld(Frame1, "Text6", QRect(262, 12, 64, 22));
    Text6->setToolTip(QStringLiteral("Teile der Postleitzahl genügen"));
    label(Frame1, QStringLiteral("Umkreis km"), QRect(334, 12, 72, 22));
    Text9 = feld(Frame1, "Text9", QRect(406, 12, 40, 22));
    Text9Fehler = label(Frame1, QString(), QRect(8, 36, 440, 16));
    Text9Fehler->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));

    Label10 = label(Frame1, QString(), QRect(8, 52, 440, 22), warnung);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    Label6 = label(Frame1, QString(), QRect(8, 74, 440, 22), arial12fett);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label5 = label(Frame1, QString(), QRect(8, 96, 440, 22), arial12);
    Label5->setObjectName(QStringLiteral("Label5"));
    for (int i = 0; i < 6; ++i) {
        // Two columns and three rows: i = 3 is column 1, row 1, which gives x 228 and y 140.
        Label7[i] = label(Frame1, QString(), QRect(8 + (i % 2) * 220, 118 + (i / 2) * 22, 218, 22), arial12);
        Label7[i]->setObjectName(steuerName("Label7", i));
    }

    List2 = new QListWidget(Frame1);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setFont(courier);
    List2->setGeometry(8, 186, 440, 150);
    label(Frame1, QStringLiteral("Orte im Umkreis"), QRect(8, 338, 200, 18));
    List4 = new QListWidget(Frame1);
    List4->setObjectName(QStringLiteral("List4"));
    List4->setFont(courier);
    List4->setGeometry(8, 356, 440, 90);

    Check1 = new QCheckBox(QStringLiteral("Orte ab"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(8, 450, 80, 22);
    Text4 = feld(Frame1, "Text4", QRect(90, 450, 64, 22));
    Text4Fehler = label(Frame1, QString(), QRect(160, 474, 288, 22));
    Text4Fehler->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    Option2[0] = new QRadioButton(QStringLiteral("Einwohner"), Frame1);
    Option2[1] = new QRadioButton(QStringLiteral("Fläche"), Frame1);
    for (int i = 0; i < 2; ++i) {
        Option2[i]->setObjectName(steuerName("Option2", i));
        Option2[i]->setGeometry(170 + i * 100, 450, 96, 22);
    }
    Option2[0]->setChecked(true);
    // Radio buttons with the same parent exclude one another. Placed directly in Frame1, Wind and
    // Schnee would form one group with Einwohner and Fläche, so they get a parent of their own.
    auto* farbGruppe = new QWidget(Frame1);
    farbGruppe->setGeometry(8, 474, 150, 24);
    WLOption1 = new QRadioButton(QStringLiteral("Wind"), farbGruppe);
    WLOption1->setObjectName(QStringLiteral("WLOption1"));
    WLOption1->setGeometry(0, 0, 70, 22);
    WLOption2 = new QRadioButton(QStringLiteral("Schnee"), farbGruppe);
    WLOption2->setObjectName(QStringLiteral("WLOption2"));
    WLOption2->setGeometry(72, 0, 76, 22);
    WLOption1->setChecked(true);
    Slider1 = new QSlider(Qt::Horizontal, Frame1);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(1, 121);
    Slider1->setValue(120);
    Slider1->setSingleStep(5);
    Slider1->setPageStep(20);
    Slider1->setTickInterval(10);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setToolTip(QStringLiteral("links einzoomen rechts auszoomen"));
    Slider1->setGeometry(300, 474, 148, 26);
    Text4Fehler->move(160, 500);   // below the slider row when a message shows

    // The map fixes its size from logik_.Picture11 right here, before oeffnen runs, so the picture
    // must already have its size.
    Picture11 = new Ortskarte(logik_, Frame1);
    Picture11->move(460, 8);
    // This is the map's own label, not a second one; the map's zeigeZustand and the window's both
    // write its text.
    Label8 = Picture11->Label8;

    for (int k = 0; k < 2; ++k) {
        // Children of the window, not of Frame1, because tabWechsel hides Frame1 while the zone
        // maps show. They start hidden to match the first tab.
        Picture1[k] = new Zonenkarte(logik_, k, this);
        Picture1[k]->move(k == 0 ? 4 : 402, 28);
        Picture1[k]->hide();
    }
    Label1[0] = label(this, QString(), QRect(4, 532, 390, 24), sansFett);
    Label1[1] = label(this, QString(), QRect(402, 532, 440, 24), sansFett);
    for (int k = 0; k < 2; ++k)
        Label1[k]->setObjectName(steuerName("Label1", k));
    Label2 = label(this, QString(), QRect(402, 560, 440, 22));
    Label2->setObjectName(QStringLiteral("Label2"));

    const QStringList lagen = {QStringLiteral("Binnenland"), QStringLiteral("Küstenzone/Ostseeinseln"),
                               QStringLiteral("Nordseeinseln")};
    // The location class sits outside Frame1, so it stays in view on both tabs.
    auto* lageGruppe = new QWidget(this);
    lageGruppe->setGeometry(852, 28, 168, 76);
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(lagen[i], lageGruppe);
        Option1[i]->setObjectName(steuerName("Option1", i));
        Option1[i]->setGeometry(0, i * 24, 168, 22);
    }
    for (int i = 0; i < 4; ++i) {
        Picture2[i] = new QLabel(this);
        Picture2[i]->setObjectName(steuerName("Picture2", i));
        Picture2[i]->setPixmap(skizze(i));
        // A grid of two by two: i = 3 lands at x 936 and y 170.
        Picture2[i]->setGeometry(852 + (i % 2) * 84, 112 + (i / 2) * 58, 78, 52);
    }
    Command101 = new QPushButton(QStringLiteral("&OK"), this);
    Command101->setObjectName(QStringLiteral("Command101"));
    Command101->setGeometry(852, 490, 164, 32);
    Command102 = new QPushButton(QStringLiteral("Prot"), this);
    Command102->setObjectName(QStringLiteral("Command102"));
    Command102->setGeometry(852, 532, 164, 28);

    // The developer panel lies below the visible area and is never shown.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(4, 700, 800, 200);
    Frame2->hide();
    Text1 = feld(Frame2, "Text1", QRect(8, 8, 80, 22));
    Text2 = feld(Frame2, "Text2", QRect(96, 8, 80, 22));
    Text3 = feld(Frame2, "Text3", QRect(184, 8, 80, 22));
    // Reads Frame2 when called, so the frame must exist first. The x values step by 76, which is
    // 70 for the button and 6 for the gap.
    const auto knopf = [this](const char* name, const QString& text, int x) {
        auto* b = new QPushButton(text, Frame2);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 36, 70, 24);
        return b;
    };
    Command1 = knopf("Command1", QStringLiteral("INIT"), 8);
    Command2 = knopf("Command2", QStringLiteral("Laden"), 84);
    Command3 = knopf("Command3", QStringLiteral("Karte!"), 160);
    Command5 = knopf("Command5", QStringLiteral("P1"), 236);
    Command7 = knopf("Command7", QStringLiteral("P2"), 312);
    Command6 = knopf("Command6", QStringLiteral("km"), 388);
    List1 = new QListWidget(Frame2);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(8, 64, 780, 130);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    // Opening, in the window's order: colours and caption labels, the timer, then the logic.
    uibase::setzeFormFarben(this, 0);
    uibase::machCheckboxLabels(this);
    Timer1->start(200);

    // The callbacks are set before oeffnen so that the logic can use them while it opens. This one
    // repaints the place map alone, while geaendert refills the window.
    logik_.karteNeu = [this] { Picture11->update(); };
    // The result of openUrl goes back to the logic, which can tell from it whether the desktop
    // took the file.
    logik_.oeffneDatei = [](const QString& pfad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)); };
    logik_.geaendert = [this] { zeigeZustand(); };
    // Blocks until the dialog closes. The dialog writes into k on OK alone; closed in another way,
    // it leaves k as it was and the answer is false.
    logik_.zeigEingabekorrektur = [this](Eingabekorrektur& k) {
        EingabekorrekturFenster d(k, this);
        return d.exec() == QDialog::Accepted;
    };
    logik_.oeffnen();
    zeigeZustand();

    connect(TabStrip1, &QTabBar::currentChanged, this, &WindSnow::tabWechsel);
    // textEdited fires for typing but not for setText, so zeigeZustand can rewrite the field
    // without calling the logic again.
    connect(Text5, &QLineEdit::textEdited, this, [this](const QString& t) { logik_.text5Change(t); });
    connect(Text6, &QLineEdit::textEdited, this, [this](const QString& t) { logik_.text6Change(t); });
    connect(Text9, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The radius is typed with the German decimal comma; the logic reads the number text.
        bool gut = false;
        // In the German locale "12,5" reads as 12.5. Empty text cannot be read either, so clearing
        // the field shows the message and leaves the logic's radius as it was.
        const double km = QLocale(QLocale::German).toDouble(t.trimmed(), &gut);
        if (!gut || km < 0 || km > 1000) {
            Text9Fehler->setText(QStringLiteral("Umkreis km: bitte eine Zahl von 0 bis 1000 eingeben"));
            return;
        }
        Text9Fehler->clear();
        logik_.text9Change(zahlTextD(km));
    });
    // Clearing and refilling the list also moves its current row; zeige_ keeps those moves from
    // the logic.
    connect(List2, &QListWidget::currentRowChanged, this, [this](int i) {
        if (!zeige_)
            logik_.list2Click(i);
    });
    connect(List4, &QListWidget::currentRowChanged, this, [this](int i) {
        if (!zeige_)
            logik_.list4Click(i);
    });
    // A choice fires toggled for the button going off and for the one going on; the latter alone
    // counts, and not while zeigeZustand sets it.
    for (int i = 0; i < 3; ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an && !zeige_)
                logik_.option1Click(i);
        });
    connect(Command101, &QPushButton::clicked, this, [this] {
        // A refused place leaves the window open for another choice.
        if (logik_.command101Click())
            accept();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { logik_.command1Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { logik_.command2Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        logik_.command3Click();
        Picture11->update();
    });
    connect(Command102, &QPushButton::clicked, this, [this] { logik_.command102Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this](bool an) { logik_.check1Click(an); });
    connect(Text4, &QLineEdit::textEdited, this, [this](const QString& t) {
        bool gut = false;
        // The number goes on in its plain form, so "007" reaches the logic as "7". Empty, negative
        // or non-integer text leaves the logic's threshold unchanged.
        const int schwelle = t.trimmed().toInt(&gut);
        if (!gut || schwelle < 0) {
            Text4Fehler->setText(QStringLiteral("Orte ab: bitte eine ganze Zahl ab 0 eingeben"));
            return;
        }
        Text4Fehler->clear();
        logik_.text4Change(QString::number(schwelle));
    });
    for (int i = 0; i < 2; ++i)
        connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                logik_.option2Click(i);
        });
    // One connection covers the pair: choosing Schnee switches WLOption1 off, which arrives here
    // as false.
    connect(WLOption1, &QRadioButton::toggled, this, [this](bool an) { logik_.wlOptionChange(an); });
    connect(Slider1, &QSlider::valueChanged, this, [this](int pos) { logik_.slider1Change(pos); });
    connect(Timer1, &QTimer::timeout, this, [this] { logik_.timer1Timer(); });
    connect(Command5, &QPushButton::clicked, this, [this] { logik_.command5Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { logik_.command7Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { logik_.command6Click(); });
}

// Detaches the callbacks that capture this. The child widgets are deleted later, in the base
// class's destructor, and a callback arriving then would reach a window half taken down.
// oeffneDatei captures nothing and can stay.
WindSnow::~WindSnow()
{
    logik_.karteNeu = nullptr;
    logik_.geaendert = nullptr;
    logik_.zeigEingabekorrektur = nullptr;
}

// Index 1 is the mouse search; another index brings Frame1 back, and with it the place map, which
// is its child. The controls on the right and the captions below belong to the window and stay.
void WindSnow::tabWechsel(int index)
{
    const bool karten = index == 1;
    Frame1->setVisible(!karten);
    for (Zonenkarte* k : Picture1)
        k->setVisible(karten);
}

void WindSnow::zeigeZustand()
{
    // Stays set to the end of the method and holds back list2Click, list4Click and option1Click.
    // The line edits need no such guard, as they listen to textEdited.
    zeige_ = true;
    // The item's constructor appends it to the list, so no addItem follows. Each item carries its
    // ortNr under UserRole, and an index of -1 leaves no row current.
    const auto fuelle = [](QListWidget* liste, const std::vector<ListenZeile>& zeilen, int index) {
        liste->clear();
        for (const ListenZeile& z : zeilen) {
            auto* item = new QListWidgetItem(z.text, liste);
            item->setData(Qt::UserRole, z.ortNr);
        }
        liste->setCurrentRow(index);
    };
    fuelle(List2, logik_.List2, logik_.List2Index);
    fuelle(List4, logik_.List4, logik_.List4Index);
    List1->clear();
    List1->addItems(logik_.List1);
    // setText moves the cursor to the end, which would disturb typing in the middle of a name, so
    // equal text is left alone.
    if (Text5->text() != logik_.Text5)
        Text5->setText(logik_.Text5);
    if (Text6->text() != logik_.Text6)
        Text6->setText(logik_.Text6);
    // Values are compared, not texts, so another spelling of the same number stays as typed. An
    // empty field is refilled in any case, even where it would count as equal.
    if (zahlWert(Text9->text().replace(QLatin1Char(','), QLatin1Char('.'))) != zahlWert(logik_.Text9) || Text9->text().isEmpty())
        Text9->setText(QLocale(QLocale::German).toString(zahlWert(logik_.Text9)));
    Text1->setText(logik_.Text1);
    Text2->setText(logik_.Text2);
    Text3->setText(logik_.Text3);
    if (Text4->text() != logik_.Text4)
        Text4->setText(logik_.Text4);
    Label2->setText(logik_.Label2);
    Label2->adjustSize();
    Label8->setText(logik_.Label8);
    // The other pointers are set by the map on its mouse events; here just the return to Standard
    // is handled, which gives the map its parent's cursor again.
    if (logik_.zeiger == Zonenfinder::Zeiger::Standard)
        Picture11->unsetCursor();
    Picture11->update();
    Label10->setText(logik_.Label10);
    Label6->setText(logik_.Label6);
    Label5->setText(logik_.Label5);
    for (int i = 0; i < 6; ++i)
        Label7[i]->setText(logik_.Label7[i]);
    for (int k = 0; k < 2; ++k)
        Label1[k]->setText(logik_.Label1[k]);
    // Checking one button switches the other two off, since they share a parent.
    for (int i = 0; i < 3; ++i)
        Option1[i]->setChecked(logik_.Option1 == i);
    zeige_ = false;
}

// ---- Eingabekorrektur -----------------------------------------------------------------------

EingabekorrekturFenster::EingabekorrekturFenster(Eingabekorrektur& k, QWidget* parent) : QDialog(parent), k_(k)
{
    // The dialog works on the caller's k through a reference. Its three rows each offer the new
    // value on the left and the old one on the right.
    setObjectName(QStringLiteral("Eingabekorrektur"));
    setWindowTitle(zonenfindertexte::Korrektur);
    auto* hinweis = new QLabel(zonenfindertexte::KorrekturHinweis, this);
    hinweis->setObjectName(QStringLiteral("Label2"));
    // The hint wraps within the dialog's width: on one line of 372 pixels its end was cut
    // ("... durch Markiere"). What lies below moves down by the lines it takes.
    hinweis->setWordWrap(true);
    const int hinweisHoehe = std::max(20, hinweis->heightForWidth(372));
    // With one line of hint this is 0 and the window is 165 high; a hint 35 pixels high makes it
    // 15 and the window 180.
    const int unten = hinweisHoehe - 20;
    hinweis->setGeometry(8, 4, 372, hinweisHoehe);
    setFixedSize(387, 165 + unten);   // 5805 x 2475 twips with one line of hint
    auto* neu = new QLabel(QStringLiteral("neu"), this);
    neu->setObjectName(QStringLiteral("Label3"));
    neu->setGeometry(100, 26 + unten, 130, 18);
    auto* alt = new QLabel(QStringLiteral("alt"), this);
    alt->setObjectName(QStringLiteral("Label4"));
    alt->setGeometry(240, 26 + unten, 130, 18);
    const char* namen[] = {"Option1", "Option2", "Option3"};
    for (int z = 0; z < 3; ++z) {
        auto* kopf = new QLabel(Eingabekorrektur::zeilenKopf(z), this);
        kopf->setObjectName(steuerName("Label1", z));
        kopf->setGeometry(8, 46 + unten + z * 26, 90, 22);
        // Each row is its own option group.
        auto* gruppe = new QWidget(this);
        gruppe->setGeometry(100, 46 + unten + z * 26, 280, 22);
        for (int s = 0; s < 2; ++s) {
            // The buttons stand 140 pixels apart in a row that starts at x 100, so they come to
            // lie under the headings at 100 and 240.
            Option[z][s] = new QRadioButton(k.beschriftung(z, s == 0), gruppe);
            Option[z][s]->setObjectName(steuerName(namen[z], s));
            Option[z][s]->setGeometry(s * 140, 0, 136, 22);
        }
        // A true k.neu[z] selects the left button. One of the pair is checked from the start, so a
        // row cannot be left without a choice.
        Option[z][k.neu[z] ? 0 : 1]->setChecked(true);
    }
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(150, 128 + unten, 90, 28);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // The choices are read here and nowhere else, so before OK nothing in k changes.
        for (int z = 0; z < 3; ++z)
            k_.neu[z] = Option[z][0]->isChecked();
        accept();
    });
    // The helpers take just the window, so they come after its size is set and its controls exist.
    uibase::zentriereForm(this);
    uibase::setzeFormFarben(this, 0);
    uibase::machCheckboxLabels(this);
}

// Must run before the project dialog's zeigWindSnow is used; a repeated call just sets the same
// hook again.
void installiereWindSnow()
{
    project::projektDialogDienste().zeigWindSnow = [] {
        // The window lives for one call, and exec blocks until it closes, so each opening builds
        // it anew. With no active window it opens without a parent. Whether the user accepted is
        // not passed on.
        WindSnow fenster(QApplication::activeWindow());
        fenster.exec();
    };
}

} // namespace statics
