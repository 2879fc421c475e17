/*
 * Lets the user check a folder and read the findings. The constructor builds the window and
 * proposes the current directory; the button passes the entered path to pruefung_, whose two
 * result lists are copied into List4 and the hidden List3. The check's message then appears in a
 * box, and the window closes itself.
 */
#include "SFehler.h"
#include "uibase/Styler.h"
#include "core/Hilfen.h"
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace net {

namespace {
// Places and sizes in pixels (the design's twips / 15).
constexpr int Breite = 600, Hoehe = 420;
} // namespace

SFehler::SFehler(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SFehler"));
    setWindowTitle(QStringLiteral("Tegrion Fehler Test"));
    resize(Breite, Hoehe);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(8, 8, 420, 24);
    Command1 = new QPushButton(QStringLiteral("Prüfe Tegrion Ordner"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(436, 6, 156, 28);
    Label2 = new QLabel(QStringLiteral("Untersuche Dateien ..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    Label2->setFont(f);
    Label2->setGeometry(8, 40, 420, 24);
    Label2->hide();
    Label1[1] = new QLabel(QStringLiteral("evtl Fehler"), this);
    Label1[1]->setObjectName(QStringLiteral("Label1(1)"));
    Label1[1]->setGeometry(8, 70, 200, 18);
    List4 = new QListWidget(this);
    List4->setObjectName(QStringLiteral("List4"));
    // Leaves a margin of 8 pixels: 584 wide from x = 8, and 90 + 322 = 412 of 420 in height.
    List4->setGeometry(8, 90, Breite - 16, Hoehe - 98);
    // The list of roofs in order and its heading stay hidden.
    Label1[0] = new QLabel(QStringLiteral("in Ordnung"), this);
    Label1[0]->setObjectName(QStringLiteral("Label1(0)"));
    Label1[0]->hide();
    List3 = new QListWidget(this);
    List3->setObjectName(QStringLiteral("List3"));
    List3->hide();

    connect(Command1, &QPushButton::clicked, this, &SFehler::Command1_Click);
    uibase::setzeFormFarben(this, 0);
    Text1->setText(QDir::toNativeSeparators(QDir::currentPath()));
}

void SFehler::Command1_Click()
{
    List4->clear();
    List3->clear();
    Label2->show();
    // The pointer and Label2 are reset by hand below, so an early return added in between would
    // leave both in the busy state.
    setzeSanduhr();
    // The report's path is resolved against the current directory, not against the folder being
    // checked.
    const FehlerPruefung::Ergebnis e =
        pruefung_.pruefe(Text1->text(), QDir::current().filePath(fehlertext::Berichtsdatei));
    List4->addItems(pruefung_.List4);
    List3->addItems(pruefung_.List3);
    Label2->hide();
    setzeNormalZeiger();
    // Shown before close(), so the filled list is still on screen behind the message.
    zeigMsgBoxCode(e.meldung, msgCode::OkOnly, programmTitel());
    close();
}

} // namespace net
