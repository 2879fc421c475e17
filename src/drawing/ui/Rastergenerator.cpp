/*
 * Builds the input form for the raster tiles and runs one series per button click. Both buttons
 * end in serie, which passes the seven field texts unparsed to drawing::leseRasterWerte and the
 * resulting values to drawing::schreibeRasterSerie. While the series runs, a callback shows its
 * progress in the combo boxes and the picture. zeigRastergenerator keeps track of the one window,
 * which destroys itself on closing.
 */
#include "Rastergenerator.h"
#include "uibase/Styler.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/Rastergenerator.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace app {

Rastergenerator::Rastergenerator(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Rastergenerator"));
    setWindowTitle(QStringLiteral("Rastergenerator"));
    // Closing deletes the window together with the texts typed into it; the next opening starts
    // from the defaults below.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    const auto feld = [this](const char* name, const char* text) {
        auto* t = new QLineEdit(QString::fromUtf8(text), this);
        t->setObjectName(QString::fromLatin1(name));
        return t;
    };
    // Captions are decoded as UTF-8 because of the ß in "Raster groß".
    const auto beschriftung = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    Text1 = feld("Text1", "back1");
    Text2 = feld("Text2", "100");
    Text3 = feld("Text3", "20");
    Text4 = feld("Text4", "10");
    Text5 = feld("Text5", "&HFFE97F");
    Text6 = feld("Text6", "&HA0A0A0");
    Text7 = feld("Text7", "&HA0A0A0");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    // Number i sits at index i - 1, so the start indexes 0 and 3 below show 1 and 4.
    for (int i = 1; i <= 10; ++i) {
        Combo1->addItem(zahlTextL(i));
        Combo2->addItem(zahlTextL(i));
    }
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(3);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setMinimumSize(110, 110);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Command1 = new QPushButton(QStringLiteral("JPG erzeugen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Command2"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    g->addWidget(Text1, 0, 0, 1, 2);
    g->addWidget(beschriftung("Pixel Breite/Hoch"), 1, 0);
    g->addWidget(Text2, 1, 1);
    g->addWidget(beschriftung("Raster groß"), 2, 0);
    g->addWidget(Text3, 2, 1);
    g->addWidget(Combo1, 2, 2);
    g->addWidget(beschriftung("Raster klein"), 3, 0);
    g->addWidget(Text4, 3, 1);
    g->addWidget(Combo2, 3, 2);
    g->addWidget(beschriftung("Farben"), 4, 0);
    // Created without a parent; addLayout hands it to the grid. The three colour fields share
    // columns 1 and 2, which leaves column 3 to the picture.
    auto* farben = new QHBoxLayout;
    farben->addWidget(Text5);
    farben->addWidget(Text6);
    farben->addWidget(Text7);
    g->addLayout(farben, 4, 1, 1, 2);
    g->addWidget(Picture1, 0, 3, 5, 1);
    g->addWidget(Command1, 5, 0, 1, 2);
    g->addWidget(Command2, 5, 2, 1, 2);
    connect(Command1, &QPushButton::clicked, this, &Rastergenerator::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Rastergenerator::Command2_Click);
    uibase::setzeFormFarben(this);
}

void Rastergenerator::Command1_Click() { serie(false); }
void Rastergenerator::Command2_Click() { serie(true); }

// Reads the line edits anew on each click. The combo boxes are no input here: their selection is
// not passed on, and the callback overwrites it.
void Rastergenerator::serie(bool diagonal)
{
    const drawing::RasterTexte texte{Text1->text(), Text2->text(), Text3->text(), Text4->text(),
                                     Text5->text(), Text6->text(), Text7->text()};
    QString meldung;
    const auto werte = drawing::leseRasterWerte(texte, &meldung);
    // Texts that give no values end the run here, before the writing starts.
    if (!werte) {
        zeigMsgBoxCode(meldung, msgCode::OkOnly | msgCode::Exclamation, QStringLiteral("Rastergenerator"));
        return;
    }
    QString fehler;
    const QStringList namen = drawing::schreibeRasterSerie(
        *werte, diagonal, ordner, &fehler, [this](const QImage& bild, int p, int q) {
            // p and q serve as combo box indexes, counted from 0: p = 1 and q = 4 show the entries
            // 2 and 5.
            Combo1->setCurrentIndex(p);
            Combo2->setCurrentIndex(q);
            Picture1->setPixmap(QPixmap::fromImage(bild));
        });
    if (namen.size() < 40) {
        schreibProt(QStringLiteral("F:Rastergenerator ") + fehler);
        zeigMsgBoxCode(QStringLiteral("Die Kacheln konnten nicht geschrieben werden: ") + fehler,
                       msgCode::OkOnly | msgCode::Critical, QStringLiteral("Rastergenerator"));
    }
}

void zeigRastergenerator(QWidget* eltern)
{
    // The QPointer turns null once the closed window is deleted, so the next call builds a new one
    // where a plain pointer would dangle. While the window exists, eltern is ignored and the call
    // only brings it to the front.
    static QPointer<Rastergenerator> fenster;
    if (!fenster)
        fenster = new Rastergenerator(eltern);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

} // namespace app
