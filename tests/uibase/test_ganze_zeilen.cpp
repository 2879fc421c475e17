#include "uibase/Dialoghilfen.h"
#include <QCoreApplication>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QStringListModel>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A list with whole lines keeps the widest line's width for all of its lines: every line fits
// its row and the list scrolls sideways to the widest, after lines were added, changed, removed,
// replaced or moved, also when a wider line comes after the others were measured. A long list
// is measured in steps of the event loop, never all in the call that added its lines.
namespace {

QString kurz(int i) { return QStringLiteral("kurz %1").arg(i); }
QString breit(int zeichen) { return QStringLiteral("breit ") + QString(zeichen, QLatin1Char('W')); }

// Turns the event loop until every line is measured; false when it does not end.
bool gemessen(QListView* l)
{
    for (int runde = 0; runde < 10000; ++runde) {
        QCoreApplication::processEvents();
        if (uibase::ganzeZeilenOffen(l) == 0) {
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

int textBreite(const QListView* l, int zeile)
{
    return l->fontMetrics().horizontalAdvance(l->model()->index(zeile, 0).data().toString());
}

// The widest line of the model fits every row; the rows are no wider than it and a margin, or
// the list's width (a wider line that went is not kept); the list scrolls sideways to it.
void erwarteGanz(const QListView* l)
{
    const int n = l->model()->rowCount();
    int breiteste = 0;
    for (int z = 0; z < n; ++z)
        breiteste = std::max(breiteste, textBreite(l, z));
    for (int z : {0, n / 2, n - 1}) {
        const int zeile = l->visualRect(l->model()->index(z, 0)).width();
        EXPECT_GE(zeile, breiteste) << "Zeile " << z;
        EXPECT_LE(zeile, std::max(breiteste + 40, l->viewport()->width())) << "Zeile " << z;
    }
    EXPECT_GE(l->horizontalScrollBar()->maximum() + l->viewport()->width(), breiteste);
}

struct Fall {
    const char* name;
    std::function<void(QStringListModel&)> schritt;
};

class GanzeZeilen : public ::testing::TestWithParam<Fall> {};

// A shown list of 20 short lines and one wide line at row 10, measured, then the step.
TEST_P(GanzeZeilen, TheWidestLineFitsEveryRowAfterTheStep)
{
    QStringList zeilen;
    for (int i = 0; i < 20; ++i)
        zeilen << (i == 10 ? breit(40) : kurz(i));
    QStringListModel modell(zeilen);
    QListView l;
    l.resize(200, 150);
    l.setModel(&modell);
    uibase::zeigeGanzeZeilen(&l);
    l.show();
    ASSERT_TRUE(gemessen(&l));
    erwarteGanz(&l);

    GetParam().schritt(modell);
    ASSERT_TRUE(gemessen(&l));
    erwarteGanz(&l);
}

void setze(QStringListModel& m, int zeile, const QString& text) { m.setData(m.index(zeile), text); }

const Fall faelle[] = {
    {"EineBreitereZeileAmEnde", [](QStringListModel& m) {
         m.insertRows(m.rowCount(), 1);
         setze(m, m.rowCount() - 1, breit(120));
     }},
    {"EineBreitereZeileVorn", [](QStringListModel& m) {
         m.insertRows(0, 1);
         setze(m, 0, breit(120));
     }},
    {"EineZeileWirdBreiter", [](QStringListModel& m) { setze(m, 3, breit(120)); }},
    {"DieBreitesteWirdKuerzer", [](QStringListModel& m) { setze(m, 10, kurz(10)); }},
    {"DieBreitesteGeht", [](QStringListModel& m) { m.removeRows(9, 2); }},
    {"AlleGehen", [](QStringListModel& m) { m.removeRows(0, m.rowCount()); }},
    {"AlleNeu", [](QStringListModel& m) { m.setStringList({kurz(1), breit(200), kurz(2)}); }},
    {"DieBreitesteWandert", [](QStringListModel& m) { m.moveRows({}, 10, 1, {}, 0); }},
    {"VieleZeilenDieBreitesteWeitUnten", [](QStringListModel& m) {
         QStringList viele;
         for (int i = 0; i < 30000; ++i)
             viele << (i == 29000 ? breit(150) : kurz(i) + QString(i % 50, QLatin1Char('x')));
         m.setStringList(viele);
     }},
};

INSTANTIATE_TEST_SUITE_P(Schritte, GanzeZeilen, ::testing::ValuesIn(faelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// Lines added to a long list: a step of the event loop measures only part of them, the others
// wait for the next, so no one call holds the window; the lines the list shows come first. A
// wider line that comes while they are measured, and lines removed meanwhile, count as well.
TEST(GanzeZeilenLang, ManyNewLinesAreMeasuredInStepsAndAWiderLateLineWidens)
{
    QListWidget l;
    l.resize(300, 200);
    uibase::zeigeGanzeZeilen(&l);
    l.show();
    QStringList viele;
    for (int i = 0; i < 30000; ++i)
        viele << kurz(i) + QString(i % 80, QLatin1Char('x'));
    viele << breit(100) << kurz(0);   // the list takes its one size from the last line
    l.addItems(viele);
    const int nachDemHinzufuegen = uibase::ganzeZeilenOffen(&l);
    EXPECT_GT(nachDemHinzufuegen, 0);
    l.scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_GT(uibase::ganzeZeilenOffen(&l), 0);
    EXPECT_LT(uibase::ganzeZeilenOffen(&l), nachDemHinzufuegen);
    const QModelIndex gezeigt = l.model()->index(l.count() - 2, 0);
    EXPECT_GE(l.visualRect(gezeigt).width(), textBreite(&l, l.count() - 2));

    l.addItem(breit(200));
    delete l.takeItem(5);
    ASSERT_TRUE(gemessen(&l));
    erwarteGanz(&l);

    // The pool editor refills its log so: emptied, then all lines anew.
    l.clear();
    l.addItems({kurz(1), breit(30)});
    ASSERT_TRUE(gemessen(&l));
    erwarteGanz(&l);
    l.addItem(breit(90));
    ASSERT_TRUE(gemessen(&l));
    erwarteGanz(&l);
}

// A list that goes while its lines are measured (a window closed on a long log) leaves nothing
// behind that would run on it: what measures it goes with it, and no step runs after.
TEST(GanzeZeilenLang, AListDestroyedWhileMeasuringLeavesNoStep)
{
    QPointer<QAbstractItemDelegate> messer;
    {
        QListWidget l;
        uibase::zeigeGanzeZeilen(&l);
        QStringList viele;
        for (int i = 0; i < 40000; ++i)
            viele << kurz(i);
        l.addItems(viele);
        messer = l.itemDelegate();
        // While the list is there, its steps run from the event loop; lines are still open.
        const int vorher = uibase::ganzeZeilenSchritte();
        QCoreApplication::processEvents();
        ASSERT_GT(uibase::ganzeZeilenSchritte(), vorher);
        ASSERT_GT(uibase::ganzeZeilenOffen(&l), 0);
    }
    const int schritte = uibase::ganzeZeilenSchritte();
    EXPECT_TRUE(messer.isNull()) << "what measures the list outlives it";
    // Should it be left, it goes now: its step must not run on the list that is gone.
    delete messer.data();
    for (int runde = 0; runde < 20; ++runde)
        QCoreApplication::processEvents();
    EXPECT_EQ(uibase::ganzeZeilenSchritte(), schritte) << "a step ran after its list was gone";
}

} // namespace
