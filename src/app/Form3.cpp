/*
 * Builds a non-modal dialog for editing a colour set as seven rows of three text fields, and
 * registers the service that opens it. The fields hold the working state: they are filled from the
 * shared panel colours or from a test set, and read back as one flat list of 21 texts. Typing
 * alone changes nothing outside the dialog; the values are taken over when the apply handler runs,
 * which then calls two optional refresh hooks. A separate button fills lists with developer
 * information.
 */
#include "Form3.h"
#include "Dienste.h"
#include "controls/CoolCommand.h"
#include "controls/PropertyStore.h"
#include "controls/UserControl1.h"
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

namespace app {

namespace {

// The form's design places in twips, as pixels.
QRect platz(int x, int y, int breite, int hoehe) { return QRect(x / 15, y / 15, breite / 15, hoehe / 15); }

} // namespace

Form3::Form3(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Form3"));
    setModal(false);
    // Closing destroys the dialog, so an outside pointer to it must notice that, as the QPointer
    // in installiereFarbsetEditor does.
    setAttribute(Qt::WA_DeleteOnClose);
    // The design size, within the screen.
    QSize groesse(16605 / 15, 14220 / 15);
    // Without a parent the primary screen sets the limit; with no screen at all the design size of
    // 1107 x 948 pixels stays.
    if (const QScreen* schirm = parent ? parent->screen() : QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(schirm->availableSize());
    resize(groesse);

    const char* namen[7] = {"Start", "Ende", "Start2", "Ende2", "Start3", "Ende3", "Schrift"};
    const char* objekte[7] = {"Label1", "Label2", "Label3_0", "Label4_0", "Label3_1", "Label4_1", "Label5"};
    for (int z = 0; z < 7; ++z) {
        // Rows are 360 twips apart, which platz turns into 24 pixels: row 0 starts at 18, row 6 at
        // (270 + 2160) / 15 = 162.
        const int y = 270 + 360 * z;
        Zeilennamen[z] = new QLabel(QString::fromLatin1(namen[z]), this);
        Zeilennamen[z]->setObjectName(QString::fromLatin1(objekte[z]));
        Zeilennamen[z]->setGeometry(platz(180, y, 1500, 285));
        for (int f = 0; f < 3; ++f) {
            QLineEdit* e = new QLineEdit(this);
            // The row counts from 1 in the object name and the column from 0, so Text[2][1] is
            // named "Text3_1".
            e->setObjectName(QStringLiteral("Text%1_%2").arg(z + 1).arg(f));
            e->setGeometry(platz(1845 + 765 * f, y, 645, 285));
            Text[z][f] = e;
        }
    }
    Command2 = new QPushButton(QStringLiteral("Test"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(platz(405, 2970, 960, 240));
    Command1 = new QPushButton(QStringLiteral("übernehmen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(platz(1845, 2970, 2145, 240));
    Command3 = new QPushButton(QStringLiteral("Command3"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(platz(4410, 225, 825, 375));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(platz(5670, 225, 3480, 4935));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(platz(9270, 225, 3300, 4935));
    // List2 has the same rectangle as List3; hidden, it leaves List3 visible there.
    List2->hide();
    List3 = new QListWidget(this);
    List3->setObjectName(QStringLiteral("List3"));
    List3->setGeometry(platz(9270, 225, 3300, 4935));
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(platz(5670, 5310, 1095, 465));

    // The test controls, which nothing handles.
    UserControl13 = new controls::UserControl1(this);
    UserControl13->setObjectName(QStringLiteral("UserControl13"));
    UserControl13->setGeometry(platz(405, 3600, 2895, 735));
    {
        controls::PropertyStore bag;
        bag.write(QStringLiteral("BackColor"), 0);
        bag.write(QStringLiteral("ForeColor"), 255);
        QFont schrift(QStringLiteral("MS Sans Serif"));
        schrift.setPointSizeF(8.25);
        bag.write(QStringLiteral("Font"), schrift);
        UserControl13->readProperties(bag);
    }
    CoolCommand1 = new controls::CoolCommand(this);
    CoolCommand1->setObjectName(QStringLiteral("CoolCommand1"));
    CoolCommand1->InitProperties();
    CoolCommand1->setCaption(QStringLiteral("CommandX"));
    CoolCommand1->setGeometry(platz(405, 4560, 1215, 375));
    Command5 = new QPushButton(QStringLiteral("Command5"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setGeometry(platz(1845, 4560, 1215, 375));
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Picture2->setGeometry(platz(405, 5100, 3555, 1215));
    const char* rahmen[4] = {"GroupBox1", "Frame1", "Frame2", "WLFrame1"};
    for (int i = 0; i < 4; ++i) {
        auto* g = new QGroupBox(QString::fromLatin1(rahmen[i]), this);
        g->setObjectName(QString::fromLatin1(rahmen[i]));
        g->setGeometry(platz(405 + 3300 * i, 6600, 3000, 1800));
    }

    // A caption wider than its design place in this font widens its button.
    for (QPushButton* k : {Command1, Command2, Command3})
        k->resize(std::max(k->width(), k->sizeHint().width()), k->height());

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form3::Command3_Click);
    // Must come last, since init() writes into the fields created above.
    init();
}

panels::FarbsetTexte Form3::texte() const
{
    panels::FarbsetTexte t;
    // Row by row, three texts each: row 2, column 1 lands at index 7. setzeTexte uses the same
    // formula, and the two must stay in step.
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
    // The fields are filled first because machFarbset2() reads its input back from them.
    setzeTexte(panels::farbsetTexte(core::panelfarben()));
    machFarbset2();
}

void Form3::machFarbset2() { panels::machFarbset2(texte()); }

void Form3::test()
{
    setzeTexte(panels::testFarbset());
    machFarbset();
}

void Form3::Command1_Click()
{
    // The texts are read from the fields at this moment, so edits made since the dialog opened are
    // included. The hooks below run afterwards, each only if it has been set.
    panels::uebernimmFarbset(texte(), core::panelfarben());
    if (const auto& f = dienste().init_cxyfarben)
        f();
    if (const auto& f = core::einstellungsDienste().init_labels)
        f();
}

void Form3::Command2_Click()
{
    test();
    // Takes the test set out of the fields, so test() has to run before it.
    Command1_Click();
    close();
}

void Form3::Command3_Click()
{
    // addItems appends, so without clearing a second click would show each entry twice.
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
    // Becomes null if the main window is destroyed before the service is called; the editor is
    // then created without a parent.
    QPointer<QWidget> eltern = &hauptfenster;
    // One editor at a time; a second click brings the open one to the front.
    auto offen = std::make_shared<QPointer<Form3>>();
    // The shared pointer gives copies of this function the same editor slot. The QPointer in it
    // turns null once a closed editor is deleted, so the next call builds a new one with freshly
    // loaded colours; while one exists, its unsaved field texts are kept.
    dienste().zeigFarbsetEditor = [eltern, offen] {
        if (!*offen)
            *offen = new Form3(eltern);
        (*offen)->show();
        (*offen)->raise();
        (*offen)->activateWindow();
    };
}

} // namespace app
