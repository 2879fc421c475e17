/*
 * Fills one list with diagnostic lines from two sources. Command1 shows what
 * drawing::zeigPufferListe returns; Command3 runs Flimmertest, where controlListe collects the
 * named widgets of the main window and flimmerZeilen turns them, together with the text in Text1,
 * into lines. Both empty List1 first, so results do not mix.
 */
#include "Form6.h"
#include "Platzierung.h"
#include "uibase/Styler.h"
#include "controls/ctlFlip.h"
#include "drawing/Bauteilbilder.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace net {

namespace {

// Qt names some of its inner widgets itself, such as "qt_scrollarea_viewport"; these count as
// unnamed here.
bool benannt(const QObject* o)
{
    return !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
}

QString typName(const QObject* o)
{
    QString n = QString::fromLatin1(o->metaObject()->className());
    // Drops the namespace: in "net::Form6" the last colon is at index 4, so the text from 5 on,
    // "Form6", remains. Without a colon the index is -1 and the whole name stays.
    return n.mid(n.lastIndexOf(QLatin1Char(':')) + 1);
}

} // namespace

// Gives name, type and container of each named widget at any depth below fenster; a null window
// gives an empty list.
QList<ControlEintrag> controlListe(const QWidget* fenster)
{
    QList<ControlEintrag> liste;
    if (!fenster)
        return liste;
    const QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    for (const QWidget* w : alle) {
        // A child window is left out itself, but findChildren also goes into it, so its named
        // widgets are still listed.
        if (!benannt(w) || w->isWindow())
            continue;
        const QWidget* c = w->parentWidget();
        // Climbs past unnamed and Qt-named parents to the nearest named one. It stops at fenster
        // even when that has no name; the container text is then empty.
        while (c && c != fenster && !benannt(c))
            c = c->parentWidget();
        liste.append({w->objectName(), typName(w), c ? c->objectName() : QString()});
    }
    return liste;
}

// hauptfenster is the window that Flimmertest lists, while parent is the owner of this form; the
// two may differ.
Form6::Form6(QWidget* hauptfenster, controls::Picholder* ph, QWidget* parent)
    : QWidget(parent, Qt::Window), haupt_(hauptfenster)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Form6"));
    resize(640, 420);
    List1 = platziere(new QListWidget(this), "List1", QRect(8, 8, 400, 404));
    Text1 = platziere(new QLineEdit(QStringLiteral("lip"), this), "Text1", QRect(416, 8, 216, 24));
    Command1 = platziere(new QPushButton(QStringLiteral("Command1"), this), "Command1", QRect(416, 40, 104, 26));
    Command3 = platziere(new QPushButton(QStringLiteral("Command3"), this), "Command3", QRect(528, 40, 104, 26));
    Command4 = platziere(new QPushButton(QStringLiteral("FTP Testfunktion"), this), "Command4",
                         QRect(416, 74, 216, 26));
    Text2 = platziere(new QLineEdit(QStringLiteral("1000"), this), "Text2", QRect(416, 106, 216, 24));
    Frame1 = platziere(new QGroupBox(QStringLiteral("Frame1"), this), "Frame1", QRect(416, 136, 216, 84));
    // Being a child of Frame1, the box is placed from the frame's corner: (8, 22) in a frame at
    // (416, 136) is (424, 158) on the form.
    Combo1 = platziere(new QComboBox(Frame1), "Combo1", QRect(8, 22, 200, 24));
    Command2 = platziere(new QPushButton(QStringLiteral("Command2"), Frame1), "Command2", QRect(8, 52, 200, 24));
    GroupBox1 = platziere(new QGroupBox(QStringLiteral("GroupBox1"), this), "GroupBox1", QRect(416, 226, 216, 56));
    ComboBox1 = platziere(new QComboBox(GroupBox1), "ComboBox1", QRect(8, 22, 200, 24));
    ctlFlip1 = platziere(new controls::ctlFlip(this), "ctlFlip1", QRect(416, 290, 216, 122));
    ctlFlip1->setPicholder(ph);

    connect(Command1, &QPushButton::clicked, this, &Form6::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form6::Flimmertest);
    uibase::setzeFormFarben(this, 0);
}

void Form6::Command1_Click()
{
    List1->clear();
    List1->addItems(drawing::zeigPufferListe());
}

void Form6::Flimmertest()
{
    List1->clear();
    // The widgets are collected anew at each click, so ones added or removed since the last run
    // are taken into account.
    List1->addItems(flimmerZeilen(controlListe(haupt_), Text1->text()));
}

} // namespace net
