/*
 * Provides two separate windows: a list of figures on the mounting groups and the list of
 * warnings. The first is filled from outside through zeige or refreshes itself through erneuere,
 * and is placed by infoGruppenPlatz, which works on plain rectangles and touches no window. The
 * second shows the shared model core::warnungen() directly and reports back to that model whether
 * it is open and whether it is minimised.
 */
#include "MontageFenster.h"
#include "uibase/Dienste.h"
#include "uibase/Styler.h"
#include "controls/CoolCommand.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "drawing/Uebersicht.h"
#include "editing/EditingState.h"
#include "mounting/Gruppenstatistik.h"
#include "mounting/Montageinfo.h"
#include "mounting/MountingState.h"
#include "uibase/Dialoghilfen.h"
#include <QCloseEvent>
#include <algorithm>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace app {

namespace {

// 15 twips are one pixel.
using uibase::px;

// Falls back to the primary screen, and to a fixed size when there is no screen, so callers get a
// usable rectangle.
QRect bildschirmFlaeche(const QWidget* w)
{
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
}

} // namespace

// QRect::right() is the last pixel inside. With a window 186 wide, a main window ending at 999 and
// a screen ending at 1279, 280 pixels are free and the place starts at 1000. With the main window
// starting at 300 and no room on the right, it takes 114 to 299.
QRect infoGruppenPlatz(const QRect& hauptfenster, const QRect& desk, const QSize& fenster, const QRect& bildschirm)
{
    const int b = fenster.width();
    const int hoehe = std::min(fenster.height(), bildschirm.height());
    if (bildschirm.right() - hauptfenster.right() >= b)
        return {hauptfenster.right() + 1, bildschirm.top(), b, hoehe};
    if (hauptfenster.left() - bildschirm.left() >= b)
        return {hauptfenster.left() - b, bildschirm.top(), b, hoehe};
    // No room beside it: the desk's upper right corner, as high as the desk.
    const QRect d = desk.isValid() ? desk : hauptfenster;
    // Narrower desks narrow the window too; its right edge is then computed back from the desk's.
    const int breite = std::min(b, d.width());
    return {d.right() + 1 - breite, d.top(), breite, std::min(fenster.height(), d.height())};
}

// The main window is the parent and destroys this window with itself, whereas the desk may go
// earlier and is held through a guarded pointer.
InfoGruppen::InfoGruppen(QWidget* hauptfenster, QWidget* desk)
    : QWidget(hauptfenster, Qt::Window | Qt::Tool), hauptfenster_(hauptfenster), desk_(desk)
{
    setObjectName(QStringLiteral("InfoGruppen"));
    setWindowTitle(QStringLiteral("Informationen Montagegruppen"));
    // It comes up after every roof load: the user's typing stays where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(px(2790), px(7845));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(rect());
    uibase::setzeFormFarben(this, 0);
}

void InfoGruppen::zeige(const QStringList& zeilen)
{
    List1->clear();
    List1->addItems(zeilen);
    if (!isVisible()) {
        // Without a desk, d stays invalid and infoGruppenPlatz uses the main window's rectangle in
        // its stead.
        const QRect h = hauptfenster_ ? hauptfenster_->frameGeometry() : QRect();
        QRect d;
        if (desk_)
            d = QRect(desk_->mapToGlobal(QPoint(0, 0)), desk_->size());
        // The frame round the client area: the place is the frame's, the size the client's.
        const QSize rand = frameGeometry().size() - size();
        const QRect platz = infoGruppenPlatz(h, d, QSize(px(2790), px(7845)) + rand, bildschirmFlaeche(this));
        // The place includes the frame, while resize sets the client area, so the frame's share is
        // taken off again; move, in contrast, positions the frame.
        resize(platz.size() - rand);
        move(platz.topLeft());
        show();
    } else {
        raise();
    }
}

void InfoGruppen::erneuere()
{
    if (!isVisible())
        return;
    // Emptied before the test, so the old figures do not remain when the roof is gone.
    List1->clear();
    if (core::state().AnzahlBauteile > 0 && dachAufDemDesk())
        List1->addItems(drawing::uebersichtZeilen());
}

void InfoGruppen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // There is no layout, so the list has to follow the window's size here.
    List1->setGeometry(rect());
}

Warnungsfenster::Warnungsfenster(QWidget* eltern) : QWidget(eltern, Qt::Window)
{
    setObjectName(QStringLiteral("f_warning"));
    setWindowTitle(QStringLiteral("Warnungen"));
    // Two lines more for the hint than designed: the text is wider in our font.
    resize(px(9780), px(3420) + 2 * fontMetrics().height() + 8);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(0, px(45), px(1095), px(285));
    Command2 = new QPushButton(QStringLiteral("Alle Warnungen löschen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(px(1200), px(45), px(2175), px(285));
    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    // The view does not own the model: warnings outlive this window, and a new window shows them
    // again.
    List1->setModel(&core::warnungen());
    List1->setGeometry(0, px(360), px(9735), px(2985));
    Label1 = new QLabel(QStringLiteral("Die Warnungen können teilweise schon während der Montage durch Kürzen der "
                                       "Schienen korrigiert worden sein ! "),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(0, px(3420), px(9735), 2 * fontMetrics().height() + 6);
    Label1->lower();
    // With List1 as context the connection ends together with the list, though the model lives on.
    connect(&core::warnungen(), &QAbstractItemModel::rowsInserted, List1, [this] { List1->scrollToBottom(); });
    connect(Command1, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        core::warnungen().leeren();
        close();
    });
    uibase::setzeFormFarben(this, 0);
    uibase::zentriereFormMDI(this);
}

void Warnungsfenster::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A minimised window may report a size that says nothing about its layout, so the list keeps
    // its last one.
    if (isMinimized())
        return;
    List1->setGeometry(0, List1->y(), width(), std::max(0, height() - List1->y()));
}

void Warnungsfenster::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Minimising and restoring both arrive as this event, so the model hears of either.
    if (e->type() == QEvent::WindowStateChange)
        core::warnungen().setzeFensterZustand(true, isMinimized());
}

void Warnungsfenster::closeEvent(QCloseEvent* e)
{
    // The model is told before geschlossen is emitted, so receivers already find the window
    // recorded as closed.
    core::warnungen().setzeFensterZustand(false, false);
    QWidget::closeEvent(e);
    emit geschlossen();
}

} // namespace app
