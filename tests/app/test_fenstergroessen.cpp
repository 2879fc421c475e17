// The plan window, the statics window, the list viewer, the mounting dialog and the clone dialog
// on the screens
// planners use, 1024 x 700 and 1280 x 800, beside the main window that fills the screen: each
// opens by its menu's road, lies with its frame inside the screen and below the main window's
// menu bar, and every control it shows lies inside its parent, or on the page of a scroll area
// that brings it into view; no caption is cut off.
#include "Bildschirm.h"
#include "DeskFensterFixture.h"
#include "app/ListenAnbindung.h"
#include "app/PlanAnbindung.h"
#include "app/StatikAnbindung.h"
#include "uibase/Dienste.h"
#include "library/ui/KlonFenster.h"
#include "mounting/MountingState.h"
#include "mounting/ui/MontageNeu.h"
#include "project/DachMenue.h"
#include "reports/ui/BlueForm.h"
#include "reports/ui/ListenFenster.h"
#include "statics/ui/FStatik.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>

namespace {

QString beschreibe(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            name = QStringLiteral("\"%1\"").arg(b->text());
    if (name.isEmpty())
        if (const auto* l = qobject_cast<const QLabel*>(w))
            name = QStringLiteral("\"%1\"").arg(l->text().left(30));
    const QRect g = w->geometry();
    return QStringLiteral("%1 %2 at %3,%4 %5x%6")
        .arg(QString::fromLatin1(w->metaObject()->className()), name)
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// A label whose caption needs more room than it has shows it cut off.
bool textPasst(const QLabel* l)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return true;
    if (l->wordWrap())
        return l->heightForWidth(l->width()) <= l->height();
    return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width() || l->textFormat() == Qt::RichText;
}

// A button whose caption is wider than the room inside its frame shows it cut off at both ends.
bool knopfTextPasst(const QPushButton* b)
{
    if (b->text().isEmpty())
        return true;
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    if (b->autoDefault() || b->isDefault())
        o.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect innen = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    QString text = b->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return b->fontMetrics().horizontalAdvance(text) <= innen.width();
}

// Every control the window shows lies inside its parent, so nothing is cut off; a scroll
// area's page may be larger than what the area shows, since scrolling reaches all of it.
void pruefeSteuerelemente(QWidget* eltern, QWidget* fenster, QStringList& fehler)
{
    for (QWidget* k : eltern->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (k->isWindow() || !k->isVisibleTo(fenster) || k->width() <= 0 || k->height() <= 0)
            continue;
        const auto* rolle = qobject_cast<QScrollArea*>(eltern->parentWidget());
        const bool seite = rolle && rolle->widget() == k;
        if (!seite && !eltern->rect().contains(k->geometry()))
            fehler << beschreibe(k) + QStringLiteral(" outside ") + beschreibe(eltern);
        if (const auto* l = qobject_cast<QLabel*>(k); l && !textPasst(l))
            fehler << beschreibe(k) + QStringLiteral(" cuts its caption off");
        if (const auto* b = qobject_cast<QPushButton*>(k); b && !knopfTextPasst(b))
            fehler << beschreibe(k) + QStringLiteral(" cuts its caption off");
        // Lists, combo boxes, tab bars and boxes look after their own parts.
        if ((qobject_cast<QAbstractScrollArea*>(k) && !qobject_cast<QScrollArea*>(k)) || qobject_cast<QComboBox*>(k) ||
            qobject_cast<QTabBar*>(k) || qobject_cast<QAbstractSpinBox*>(k) || qobject_cast<QLineEdit*>(k) ||
            qobject_cast<QAbstractButton*>(k))
            continue;
        pruefeSteuerelemente(k, fenster, fehler);
    }
}

class FensterAufKleinemBildschirm : public DeskFensterTest {
protected:
    void SetUp() override
    {
        DeskFensterTest::SetUp();
        ASSERT_TRUE(apptest::setzeBildschirm(QSize(1280, 800))) << "the offscreen platform sets no screen";
        dachImFenster(10000, 6000, 1.1f);
        app::installierePlanFenster(*w);
        app::installiereStatikAnbindung(*w);
        app::installiereListenFenster(*w);
    }
    apptest::BildschirmWaechter waechter;   // the platform's screen again after the test

    // The screen b x h with the main window filling it, as a maximised one does.
    void bildschirm(QSize groesse)
    {
        ASSERT_TRUE(apptest::setzeBildschirm(groesse));
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        const QMargins rand(w->geometry().left() - w->frameGeometry().left(), w->geometry().top() - w->frameGeometry().top(),
                            w->frameGeometry().right() - w->geometry().right(),
                            w->frameGeometry().bottom() - w->geometry().bottom());
        w->move(frei.topLeft());
        w->resize(frei.size().shrunkBy(rand));
        QApplication::processEvents();
        ASSERT_TRUE(frei.contains(w->frameGeometry()));
    }

    // The window with its frame on the screen, its top not above the main window's client
    // area, and every control it shows within reach.
    void pruefe(QWidget* fenster)
    {
        ASSERT_NE(fenster, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        QApplication::processEvents();
        SCOPED_TRACE(fenster->objectName().toStdString());
        const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect aussen = fenster->frameGeometry();
        const int arbeitOben = w->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
        EXPECT_TRUE(schirm.contains(aussen)) << beschreibe(fenster).toStdString() << " frame " << aussen.x() << ","
                                             << aussen.y() << " " << aussen.width() << "x" << aussen.height();
        EXPECT_GE(aussen.top(), arbeitOben) << "over the main window's menu bar";
        QStringList fehler;
        pruefeSteuerelemente(fenster, fenster, fehler);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QStringLiteral("\n")).toStdString();
        // With TEGRION_FENSTERFOTOS naming a folder, the screen as the user sees it goes there.
        const QString ordner = qEnvironmentVariable("TEGRION_FENSTERFOTOS");
        if (!ordner.isEmpty()) {
            QPixmap bild(schirm.size());
            bild.fill(Qt::darkGray);
            QPainter p(&bild);
            p.drawPixmap(w->geometry().topLeft(), w->grab());
            p.drawPixmap(fenster->geometry().topLeft(), fenster->grab());
            p.end();
            bild.save(QStringLiteral("%1/%2_%3x%4_%5.png")
                          .arg(ordner, fenster->objectName())
                          .arg(schirm.width())
                          .arg(schirm.height())
                          .arg(++fotos));
        }
    }
    int fotos = 0;
};

const QSize groessen[] = {{1024, 700}, {1280, 800}};

TEST_F(FensterAufKleinemBildschirm, PlanWindowReachesItsSetupsAndPrinting)
{
    for (const QSize& g : groessen) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(g.width()).arg(g.height()).toStdString());
        bildschirm(g);
        uibase::dienste().zeigBauteilplan();
        auto* plan = static_cast<reports::BlueForm*>(w->findChild<QWidget*>(QStringLiteral("BlueForm")));
        pruefe(plan);
        ASSERT_NE(plan, nullptr);
        // The foot of the panel is reached by scrolling it.
        for (QWidget* k : {static_cast<QWidget*>(plan->Command3[5]), static_cast<QWidget*>(plan->Command2),
                           static_cast<QWidget*>(plan->Command8), static_cast<QWidget*>(plan->Option3)}) {
            plan->f1Rolle->ensureWidgetVisible(k);
            const QRect sicht(k->mapTo(plan, QPoint(0, 0)), k->size());
            EXPECT_TRUE(plan->rect().contains(sicht)) << beschreibe(k).toStdString();
        }
        EXPECT_GT(plan->PBlue->width(), 200);
        plan->close();
        QApplication::processEvents();
    }
}

TEST_F(FensterAufKleinemBildschirm, StaticsWindowOnBothPages)
{
    for (const QSize& g : groessen) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(g.width()).arg(g.height()).toStdString());
        bildschirm(g);
        uibase::dienste().befehle.value(QStringLiteral("m_statikfensterzeigen"))(0);
        auto* statik = static_cast<statics::FStatik*>(w->findChild<QWidget*>(QStringLiteral("FStatik")));
        pruefe(statik);
        ASSERT_NE(statik, nullptr);
        statik->Command2->click();   // the summary page
        pruefe(statik);
        statik->Command2->click();
        delete statik;
    }
}

TEST_F(FensterAufKleinemBildschirm, ListViewerReachesEveryPageButton)
{
    for (const QSize& g : groessen) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(g.width()).arg(g.height()).toStdString());
        bildschirm(g);
        project::dachMenueDienste().zeigListe(3);
        reports::ListenFenster* liste = reports::ListenFenster::offen();
        pruefe(liste);
        ASSERT_NE(liste, nullptr);
        delete liste;
    }
}

TEST_F(FensterAufKleinemBildschirm, MountingDialogWideAndNarrow)
{
    for (const QSize& g : groessen) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(g.width()).arg(g.height()).toStdString());
        bildschirm(g);
        // The service's dialog, shown as its exec() shows it.
        app::MontageNeu dialog(w.get());
        dialog.show();
        pruefe(&dialog);
        dialog.Command9->click();   // "Details": only the left and middle areas
        pruefe(&dialog);
        dialog.Command9->click();
        pruefe(&dialog);
    }
}

TEST_F(FensterAufKleinemBildschirm, CloneDialogReachesItsButtons)
{
    const int32_t modul = sucheToolNachId(QStringLiteral("Modul400"));
    ASSERT_GT(modul, 0);
    for (const QSize& g : groessen) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(g.width()).arg(g.height()).toStdString());
        bildschirm(g);
        app::KlonFenster dialog(w.get());
        ASSERT_TRUE(dialog.SetKlonBauteil(modul, 1));
        dialog.show();
        pruefe(&dialog);
        // After its first tick the gallery's buttons show too.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Command1[1]->isVisible(); }, 2000));
        QApplication::processEvents();
        pruefe(&dialog);
        for (QPushButton* knopf : dialog.Command2) {
            const QRect sicht(knopf->mapTo(&dialog, QPoint(0, 0)), knopf->size());
            EXPECT_TRUE(dialog.rect().contains(sicht)) << knopf->text().toStdString();
        }
    }
}

} // namespace
