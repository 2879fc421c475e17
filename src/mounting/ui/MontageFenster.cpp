#include "MontageFenster.h"
#include "app/basis/Dienste.h"
#include "app/basis/Styler.h"
#include "controls/CoolCommand.h"
#include "core/CoreHooks.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "drawing/Uebersicht.h"
#include "editing/EditingState.h"
#include "mounting/Gruppenstatistik.h"
#include "mounting/Montageinfo.h"
#include "mounting/MountingState.h"
#include <QCloseEvent>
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
constexpr int px(int twips) { return twips / 15; }

int bildschirmBreite(const QWidget* w)
{
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1280;
}

} // namespace

QPoint infoGruppenPlatz(const QRect& hauptfenster, int breite, int bildschirmBreite)
{
    int links = hauptfenster.left() + hauptfenster.width();
    if (links >= bildschirmBreite)
        links = bildschirmBreite - breite;
    return {links, 0};
}

InfoGruppen::InfoGruppen(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Window | Qt::Tool), hauptfenster_(hauptfenster)
{
    setObjectName(QStringLiteral("InfoGruppen"));
    setWindowTitle(QStringLiteral("Informationen Montagegruppen"));
    resize(px(2790), px(7845));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(rect());
    setzeFormFarben(this, 0);
}

void InfoGruppen::zeige(const QStringList& zeilen)
{
    List1->clear();
    List1->addItems(zeilen);
    if (!platziert_) {
        const QRect h = hauptfenster_ ? hauptfenster_->frameGeometry() : QRect();
        move(infoGruppenPlatz(h, frameGeometry().width(), bildschirmBreite(this)));
        platziert_ = true;
    }
    show();
}

void InfoGruppen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    List1->setGeometry(rect());
    if (x() >= bildschirmBreite(this))
        move(bildschirmBreite(this) - frameGeometry().width(), y());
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
    List1->setModel(&core::warnungen());
    List1->setGeometry(0, px(360), px(9735), px(2985));
    Label1 = new QLabel(QStringLiteral("Die Warnungen können teilweise schon während der Montage durch Kürzen der "
                                       "Schienen korrigiert worden sein ! "),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(0, px(3420), px(9735), 2 * fontMetrics().height() + 6);
    Label1->lower();
    connect(&core::warnungen(), &QAbstractItemModel::rowsInserted, List1, [this] { List1->scrollToBottom(); });
    connect(Command1, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        core::warnungen().leeren();
        close();
    });
    setzeFormFarben(this, 0);
    zentriereFormMDI(this);
}

void Warnungsfenster::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (isMinimized())
        return;
    List1->setGeometry(0, List1->y(), width(), std::max(0, height() - List1->y()));
}

void Warnungsfenster::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        core::warnungen().setzeFensterZustand(true, isMinimized());
}

void Warnungsfenster::closeEvent(QCloseEvent* e)
{
    core::warnungen().setzeFensterZustand(false, false);
    QWidget::closeEvent(e);
    emit geschlossen();
}

} // namespace app
