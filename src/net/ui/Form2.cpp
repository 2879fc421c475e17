/*
 * Shows one picture in three stages next to a set of sample controls, with a Bildtest holding the
 * images and doing the arithmetic. The constructor places the widgets, has the logic load the
 * picture and calls zeige once. After that, each scroll bar passes its new value to the logic and
 * calls zeige, which copies the caption and the three images into the window.
 */
#include "Form2.h"
#include "Platzierung.h"
#include "uibase/Styler.h"
#include "controls/CoolCommand.h"
#include "controls/bText.h"
#include "controls/ctlFlip.h"
#include "controls/ctlToolBox.h"
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace net {

namespace {

// The label draws its pixmap unscaled from the top left corner, so a picture larger than the box
// is cut off at the right and the bottom.
QLabel* bildbox(QWidget* eltern, const char* name, const QRect& r)
{
    auto* l = platziere(new QLabel(eltern), name, r);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

Form2::Form2(const QString& bildPfad, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(logik_.caption);
    resize(tw(0, 0, 18900, 6510).size());

    Label1 = platziere(new QLabel(QStringLiteral("Label1"), this), "Label1", tw(120, 135, 1455, 285));
    Label2 = platziere(new QLabel(QStringLiteral("Label2"), this), "Label2", tw(2040, 135, 1455, 240));
    const auto schieber = [&](const char* name, const QRect& r) {
        auto* s = platziere(new QScrollBar(Qt::Horizontal, this), name, r);
        // This range is what limits the values reaching HScroll1_Change and HScroll2_Change to 0
        // to 127.
        s->setRange(0, 127);
        s->setValue(0);
        return s;
    };
    HScroll1 = schieber("HScroll1", tw(120, 585, 1575, 195));
    HScroll2 = schieber("HScroll2", tw(1920, 585, 1695, 195));
    Picture1 = bildbox(this, "Picture1", tw(315, 1260, 3015, 3120));
    Picture2 = bildbox(this, "Picture2", tw(3510, 1215, 3135, 3120));
    Picture3 = bildbox(this, "Picture3", tw(6705, 1260, 3135, 3120));
    Picture4 = bildbox(this, "Picture4", tw(10395, 270, 3930, 5505));

    // Samples of the own controls with their design values only.
    Picture5 = platziere(new QFrame(this), "Picture5", tw(14670, 225, 4065, 5550));
    // Picture5 is declared as a plain QWidget; the cast holds only because the line above creates
    // a QFrame.
    static_cast<QFrame*>(Picture5)->setFrameShape(QFrame::Box);
    for (int i = 0; i < 3; ++i) {
        auto* p = new controls::ctlToolBox(Picture5);
        p->setObjectName(QStringLiteral("cx(%1)").arg(i));
        p->setHasFixedSize(1);
        // The panels are stacked without gaps: their tops are 0, 1635 and 3270, and the last ends
        // at 4905, inside the 5550 of Picture5.
        p->setGeometry(tw(0, i * 1635, 3030, 1635));
        cx[static_cast<size_t>(i)] = p;
    }
    // Each panel becomes the parent of one sample, so the loop above must have filled cx first.
    // These rectangles count from the panel's corner and are not converted by tw.
    auto* rahmen = platziere(new QGroupBox(QStringLiteral("Frame1"), cx[0]), "Frame1", QRect(8, 24, 120, 60));
    rahmen->show();
    platziere(new QPushButton(QStringLiteral("Command1"), cx[1]), "Command1", QRect(8, 28, 100, 24));
    platziere(new QScrollBar(Qt::Vertical, cx[2]), "WLVScroll1", QRect(8, 24, 16, 76));
    ctlFlip1 = platziere(new controls::ctlFlip(this), "ctlFlip1", tw(6705, 4500, 3390, 1815));
    bText1 = platziere(new controls::bText(this), "bText1", tw(3780, 4590, 2355, 375));
    CoolCommand1 = platziere(new controls::CoolCommand(this), "CoolCommand1", tw(3780, 5085, 2355, 285));
    ListView1 = platziere(new QTreeWidget(this), "ListView1", tw(360, 4560, 2775, 1575));

    uibase::setzeFormFarben(this, 0);
    logik_.lade(bildPfad);
    // The first display has to be made by hand: both scroll bars already stand at 0, and
    // valueChanged comes only when a value changes.
    zeige();
    // Scroll bars track by default, so this also runs at each step while the thumb is dragged. All
    // the pictures are refreshed because brightness goes into Picture3 as well as Picture2.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        logik_.HScroll1_Change(v);
        zeige();
    });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this](int v) {
        logik_.HScroll2_Change(v);
        zeige();
    });
}

void Form2::zeige()
{
    setWindowTitle(logik_.caption);
    const auto setze = [](QLabel* box, const QImage& bild) {
        // A null image empties the box, so no earlier picture stays behind when the logic has
        // none.
        if (bild.isNull())
            box->clear();
        else
            box->setPixmap(QPixmap::fromImage(bild));
    };
    setze(Picture1, logik_.bild1);
    setze(Picture2, logik_.bild2);
    setze(Picture3, logik_.bild3);
}

} // namespace net
