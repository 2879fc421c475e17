/*
 * Shows the component list as a modal dialog and leaves the choice in the shared toolbox state.
 * zeige fills and sizes the box with laden, then places it, since platziere needs the final size,
 * and waits in exec(). While the box is open popToolAuswahl still names the cell served, and both
 * buttons pass it to machM_Toolbox to rebuild the store before laden reads it again. Closing
 * replaces it with the line or -1.
 */
#include "PopToolBox.h"
#include "PanelsState.h"
#include "Toolbox.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>

namespace panels {

namespace {

// The least width of the list, and its height of buttons.
constexpr int ListenBreite = 300;
constexpr int KnopfHoehe = 24;

} // namespace

PopToolBox::PopToolBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("popToolBox"));
    setModal(true);
    Command1[0] = new QPushButton(QStringLiteral("Diese Layer"), this);
    Command1[1] = new QPushButton(QStringLiteral("Alle Elemente"), this);
    Command1[0]->setObjectName(QStringLiteral("Command1(0)"));
    Command1[1]->setObjectName(QStringLiteral("Command1(1)"));
    Command1[0]->setDefault(true);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));

    connect(Command1[0], &QPushButton::clicked, this, [this] {
        const ToolboxZustand& t = state().toolbox;
        machM_Toolbox(t.popToolLayer, t.popToolAuswahl);
        laden();
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        machM_Toolbox(-1, state().toolbox.popToolAuswahl);
        laden();
    });
    // The line is stored before accept(), which ends in done(); done() leaves the value alone for
    // Accepted.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        state().toolbox.popToolAuswahl = List1->row(item);
        accept();
    });
}

QRect PopToolBox::bildschirm() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1280, 800);
}

void PopToolBox::laden()
{
    const ToolboxZustand& t = state().toolbox;
    const auto& namen = layer::LayerNamenStandard();
    // A layer number outside the name table leaves the button's caption as it was.
    if (t.popToolLayer >= 0 && t.popToolLayer < static_cast<int32_t>(namen.size()))
        Command1[0]->setText(namen[static_cast<size_t>(t.popToolLayer)]);

    // On a screen 1080 pixels high this gives 324, of which 300 remain for the list under the
    // buttons.
    const int hoehe = rundeBegrenzt(0.3 * bildschirm().height());
    int listenHoehe = std::max(hoehe - KnopfHoehe, 0);
    {
        // Filling the list chooses nothing.
        const QSignalBlocker still(List1);
        List1->clear();
        int aktuell = -1;
        for (const ToolboxEintrag& e : t.m_toolbox_1) {
            List1->addItem(e.Caption);
            if (e.Checked)
                aktuell = List1->count() - 1;
        }
        // With no checked entry the row is -1 and no line is current.
        List1->setCurrentRow(aktuell);
    }
    // A few lines get a list just as high as they need.
    const int zeile = std::max(List1->sizeHintForRow(0), fontMetrics().height());
    // With lines of 18 pixels and 300 for the list the limit is 15 lines; 5 lines get 18 * 6 = 108
    // pixels, one line to spare.
    if (zeile > 0 && List1->count() < rundeBegrenzt((listenHoehe - 30) / static_cast<double>(zeile)))
        listenHoehe = zeile * (List1->count() + 1);
    // As wide as its longest line, up to half the screen.
    const int inhalt = List1->sizeHintForColumn(0) + 2 * List1->frameWidth() +
                       List1->verticalScrollBar()->sizeHint().width();
    // The upper bound is never below ListenBreite, because std::clamp needs its bounds in order,
    // also on a screen narrower than 600 pixels.
    const int breite = std::clamp(inhalt, ListenBreite, std::max(ListenBreite, bildschirm().width() / 2));
    List1->setGeometry(0, KnopfHoehe, breite, listenHoehe);
    Command1[0]->setGeometry(0, 0, breite / 2, KnopfHoehe);
    // Takes the odd pixel: a width of 301 splits into 150 and 151.
    Command1[1]->setGeometry(breite / 2, 0, breite - breite / 2, KnopfHoehe);
    setFixedSize(breite, listenHoehe + KnopfHoehe);
    if (List1->currentItem())
        List1->scrollToItem(List1->currentItem());
    List1->setFocus();
}

void PopToolBox::platziere(const QRect& zelle)
{
    const QScreen* beiZelle = QGuiApplication::screenAt(zelle.center());
    const QRect s = beiZelle ? beiZelle->geometry() : bildschirm();
    // The screen's bottom edge in desktop coordinates; a screen set below another does not start
    // at 0.
    move(popToolPosition(zelle, size(), s.y() + s.height()));
}

void PopToolBox::zeige(const QRect& zelle, QWidget* parent)
{
    PopToolBox box(parent);
    box.laden();
    box.platziere(zelle);
    box.exec();
}

// Escape arrives here through reject().
void PopToolBox::done(int r)
{
    // Closed without a click on a line: nothing is chosen.
    if (r != Accepted)
        state().toolbox.popToolAuswahl = -1;
    QDialog::done(r);
}

} // namespace panels
