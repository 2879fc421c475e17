/*
 * Builds the colour-set dialog in code from fixed design places and moves its 21 numbers between
 * the text boxes and the program's colour set. The constructor fills the boxes from the set; typed
 * numbers stay in the boxes until Command1_Click takes them over and has the display renewed.
 * Command2_Click sends the built-in test values down the same path and closes the dialog. The
 * dialog is made on demand by a service that installiereFarbsetEditor registers.
 */
#include "FarbsetEditorFenster.h"
#include "uibase/Dienste.h"
#include "controls/CoolCommand.h"
#include "controls/PropertyStore.h"
#include "controls/Testlabel.h"
#include "core/EinstellungsDienste.h"
#include "core/Hilfen.h"
#include "core/Panelfarben.h"
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <utility>

namespace app {

namespace {

// The form's design places in twips, as pixels.
QRect platz(int x, int y, int breite, int hoehe) { return QRect(x / 15, y / 15, breite / 15, hoehe / 15); }

// A control of the form under its design name at its design place (twips).
template <class T, class... Args>
T* setze(QWidget* form, const char* name, const QRect& ort, Args&&... args)
{
    // The form goes in last, as the parent that owns and deletes the control; a caption in args
    // therefore comes before it, as the Qt constructors expect.
    T* c = new T(std::forward<Args>(args)..., form);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(ort);
    return c;
}

} // namespace

Form3::Form3(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Form3"));
    setModal(false);
    // Closing destroys the dialog, which turns the QPointer in installiereFarbsetEditor null, so
    // the next click builds a new one from the current colours.
    setAttribute(Qt::WA_DeleteOnClose);
    // The design size, within the screen.
    QSize groesse(16605 / 15, 14220 / 15);
    // The design size is 1107 x 948 pixels; each side is cut down separately, so a free screen
    // area of 1920 x 900 gives 1107 x 900.
    if (const QScreen* schirm = parent ? parent->screen() : QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(schirm->availableSize());
    resize(groesse);

    const char* namen[7] = {"Start", "Ende", "Start2", "Ende2", "Start3", "Ende3", "Schrift"};
    const char* objekte[7] = {"Label1", "Label2", "Label3_0", "Label4_0", "Label3_1", "Label4_1", "Label5"};
    for (int z = 0; z < 7; ++z) {
        // In pixels the rows start at 18 and follow every 24, the last (z = 6) at 162; the boxes
        // in a row start at 123, 174 and 225.
        const int y = 270 + 360 * z;
        Zeilennamen[z] = setze<QLabel>(this, objekte[z], platz(180, y, 1500, 285), QString::fromLatin1(namen[z]));
        for (int f = 0; f < 3; ++f) {
            // Names count rows from 1 but colours from 0: Text[0][0] is "Text1_0", Text[6][2] is
            // "Text7_2".
            const QByteArray name = QStringLiteral("Text%1_%2").arg(z + 1).arg(f).toLatin1();
            Text[z][f] = setze<QLineEdit>(this, name.constData(), platz(1845 + 765 * f, y, 645, 285));
        }
    }
    Command2 = setze<QPushButton>(this, "Command2", platz(405, 2970, 960, 240), QStringLiteral("Test"));
    Command1 = setze<QPushButton>(this, "Command1", platz(1845, 2970, 2145, 240), QStringLiteral("übernehmen"));
    Command3 = setze<QPushButton>(this, "Command3", platz(4410, 225, 825, 375), QStringLiteral("Command3"));
    List1 = setze<QListWidget>(this, "List1", platz(5670, 225, 3480, 4935));
    List2 = setze<QListWidget>(this, "List2", platz(9270, 225, 3300, 4935));
    // List2 and List3 have the same place, so only one may show; Command3_Click fills both.
    List2->hide();
    List3 = setze<QListWidget>(this, "List3", platz(9270, 225, 3300, 4935));
    Label6 = setze<QLabel>(this, "Label6", platz(5670, 5310, 1095, 465));

    // The test controls, which nothing handles.
    UserControl13 = setze<controls::Testlabel>(this, "UserControl13", platz(405, 3600, 2895, 735));
    {
        controls::PropertyStore bag;
        bag.write(QStringLiteral("BackColor"), 0);
        bag.write(QStringLiteral("ForeColor"), 255);
        QFont schrift(QStringLiteral("MS Sans Serif"));
        schrift.setPointSizeF(8.25);
        bag.write(QStringLiteral("Font"), schrift);
        UserControl13->readProperties(bag);
    }
    CoolCommand1 = setze<controls::CoolCommand>(this, "CoolCommand1", platz(405, 4560, 1215, 375));
    CoolCommand1->InitProperties();
    CoolCommand1->setCaption(QStringLiteral("CommandX"));
    Command5 = setze<QPushButton>(this, "Command5", platz(1845, 4560, 1215, 375), QStringLiteral("Command5"));
    Picture2 = setze<QLabel>(this, "Picture2", platz(405, 5100, 3555, 1215));
    Picture2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    const char* rahmen[4] = {"GroupBox1", "Frame1", "Frame2", "WLFrame1"};
    for (int i = 0; i < 4; ++i)
        setze<QGroupBox>(this, rahmen[i], platz(405 + 3300 * i, 6600, 3000, 1800), QString::fromLatin1(rahmen[i]));

    // A caption wider than its design place in this font widens its button.
    for (QPushButton* k : {Command1, Command2, Command3})
        k->resize(std::max(k->width(), k->sizeHint().width()), k->height());

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form3::Command3_Click);
    // Must stay behind the loop that makes the boxes, since it writes into all of them.
    init();
}

panels::FarbsetTexte Form3::texte() const
{
    panels::FarbsetTexte t;
    // Row by row, three values each: green (f = 1) of "Start2" (z = 2) is t[7], the last value
    // t[20]. setzeTexte uses the same order, and the two must change together.
    for (size_t z = 0; z < 7; ++z)
        for (size_t f = 0; f < 3; ++f)
            t[z * 3 + f] = Text[z][f]->text();
    return t;
}

void Form3::setzeTexte(const panels::FarbsetTexte& t)
{
    for (size_t z = 0; z < 7; ++z)
        for (size_t f = 0; f < 3; ++f)
            Text[z][f]->setText(t[z * 3 + f]);
}

void Form3::init()
{
    // The boxes are filled first because machFarbset2 reads its values back from them.
    setzeTexte(panels::farbsetTexte(core::panelfarben()));
    machFarbset2();
}

void Form3::machFarbset2() { panels::machFarbset2(texte()); }

void Form3::test()
{
    // The test values go into the boxes here; Command2_Click relies on Command1_Click to take them
    // into the colour set.
    setzeTexte(panels::testFarbset());
    machFarbset();
}

void Form3::Command1_Click()
{
    // The colour set changes before the two services run, so they find the new values there.
    // Either service may be unset and is then skipped.
    panels::uebernimmFarbset(texte(), core::panelfarben());
    if (const auto& f = uibase::dienste().init_cxyfarben)
        f();
    if (const auto& f = core::einstellungsDienste().init_labels)
        f();
}

void Form3::Command2_Click()
{
    test();
    Command1_Click();
    close();
}

void Form3::Command3_Click()
{
    // Emptied first, so that a repeated click replaces the listing and does not append to it.
    List1->clear();
    List2->clear();
    List3->clear();
    const panels::EntwicklerListe l = panels::entwicklerListe();
    List1->addItems(l.bilder);
    List2->addItems(l.zeilen);
    List3->addItems(l.bibliothek);
    Label6->setText(l.anzahlen);
}

void installiereFarbsetEditor(QWidget& hauptfenster)
{
    // The service can outlive the main window; the pointer is then null and a new editor opens
    // without a parent, sized by the primary screen.
    QPointer<QWidget> eltern = &hauptfenster;
    // One editor at a time; a second click brings the open one to the front.
    auto offen = std::make_shared<QPointer<Form3>>();
    // The shared pointer lets copies of this function see the same open editor, and lets the const
    // lambda store a new one.
    uibase::dienste().zeigFarbsetEditor = [eltern, offen] {
        if (!*offen)
            *offen = new Form3(eltern);
        (*offen)->show();
        (*offen)->raise();
        (*offen)->activateWindow();
    };
}

} // namespace app
