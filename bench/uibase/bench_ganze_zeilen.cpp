// Long logs shown with whole lines (uibase::zeigeGanzeZeilen), against the same list shown
// without them in the same run: one height for all lines (setUniformItemSizes), each line cut
// at the list's width, the fastest a list of these lines is laid out and painted. Our time runs
// until the list shows every line whole (the widest line, which lies far down, fits its row)
// and is painted. Counters besides ours, the floor and the ratio: "Erstes_Bild_ms", ours until
// the list first painted, and the longest stretch without a tick of a zero timer on the window's
// thread ("Luecke_ms", the floor's "Boden_Luecke_ms"), by the thread's processor time. Where
// the caller adds all lines in one call, that call is one stretch of its own ("Fuellaufruf_ms",
// the floor's "Boden_Fuellaufruf_ms"), and "Luecke_ms" counts the stretches after it. Aim: no
// stretch above 100 ms.
//   cmake -S . -B build-bench -DTEGRION_BENCH=ON -DTEGRION_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench -j3 --target bench_uibase && build-bench/bench/uibase/bench_uibase
#include "QtMain.h"
#include "Vergleich.h"
#include "core/Protokoll.h"
#include "core/ui/FProt.h"
#include "uibase/Dialoghilfen.h"
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QListView>
#include <QListWidget>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>

namespace {

double fadenMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Log lines of 30 to 130 characters, as a download log writes them; the line at breit is wider
// than all others.
QStringList logZeilen(int n, int breit, int ab = 0)
{
    QStringList z;
    z.reserve(n);
    for (int i = ab; i < ab + n; ++i) {
        QString s = QStringLiteral("%1 Lade Modul_TG-%2 ").arg(i % 86400).arg(i);
        s += QString(i * 7919 % 100, QLatin1Char('x'));
        s += QStringLiteral(" fertig");
        if (i == breit)
            s += QStringLiteral(" - der Server meldet: ") + QString(160, QLatin1Char('W'));
        z << s;
    }
    return z;
}

// The longest stretch between ticks of a zero timer, and the first paint of a list.
class Uhrwerk : public QObject {
public:
    Uhrwerk()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    void beginne(QWidget* bildflaeche)
    {
        luecke = 0;
        vorher = 0;
        erstesBild = -1;
        beginn_ = letzter_ = fadenMs();
        if (bildflaeche)
            bildflaeche->installEventFilter(this);
        timer_.start();
    }
    // From here on the stretches count anew (after the call that filled the list).
    void danach()
    {
        tick();
        vorher = luecke;
        luecke = 0;
    }
    void ende()
    {
        tick();
        timer_.stop();
    }
    double luecke = 0;
    double vorher = 0;
    double erstesBild = -1;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && erstesBild < 0)
            erstesBild = fadenMs() - beginn_;
        return false;
    }

private:
    void tick()
    {
        const double t = fadenMs();
        luecke = std::max(luecke, t - letzter_);
        letzter_ = t;
    }
    QTimer timer_;
    double beginn_ = 0;
    double letzter_ = 0;
};

// Turns the event loop until the row zeile shows its line whole (the floor's list: until it is
// laid out), then paints the list.
void bisGanz(QListView* l, int zeile, bool ganz)
{
    const QModelIndex i = l->model()->index(zeile, 0);
    const int noetig = l->fontMetrics().horizontalAdvance(i.data().toString());
    QCoreApplication::processEvents();
    while (ganz && (l->visualRect(i).width() < noetig || uibase::ganzeZeilenOffen(l) > 0))
        QCoreApplication::processEvents();
    l->viewport()->repaint();
}

// A list widget as the pool editor's log, shown; with whole lines or as the floor's list.
std::unique_ptr<QListWidget> zeigeListe(bool ganz)
{
    auto l = std::make_unique<QListWidget>();
    l->resize(600, 260);
    if (ganz)
        uibase::zeigeGanzeZeilen(l.get());
    else
        l->setUniformItemSizes(true);
    l->show();
    QCoreApplication::processEvents();
    return l;
}

// n lines put into a shown list at once (the pool editor refills its log so), until shown.
void BM_GanzeZeilenFuellen(benchmark::State& st)
{
    const int n = static_cast<int>(st.range(0));
    const int breit = n * 3 / 4;
    const QStringList zeilen = logZeilen(n, breit);
    Uhrwerk uhr;
    double lueckeBoden = 0;
    double luecke = 0;
    double erstesBild = 0;
    std::unique_ptr<QListWidget> unsere;
    std::unique_ptr<QListWidget> boden;
    double fuellen = 0;
    double fuellenBoden = 0;
    const auto lauf = [&](QListWidget* l, double& maxLuecke, double* bild) {
        uhr.beginne(l->viewport());
        l->addItems(zeilen);
        uhr.danach();
        bisGanz(l, breit, bild != nullptr);
        uhr.ende();
        maxLuecke = std::max(maxLuecke, uhr.luecke);
        (bild ? fuellen : fuellenBoden) = std::max(bild ? fuellen : fuellenBoden, uhr.vorher);
        if (bild)
            *bild += uhr.erstesBild;
    };
    bench::vergleiche(
        st, [&] { lauf(unsere.get(), luecke, &erstesBild); }, [&] { lauf(boden.get(), lueckeBoden, nullptr); },
        [&] {
            unsere.reset();
            boden.reset();
            unsere = zeigeListe(true);
            boden = zeigeListe(false);
        });
    st.counters["Erstes_Bild_ms"] = erstesBild / static_cast<double>(st.iterations());
    st.counters["Fuellaufruf_ms"] = fuellen;
    st.counters["Boden_Fuellaufruf_ms"] = fuellenBoden;
    st.counters["Luecke_ms"] = luecke;
    st.counters["Boden_Luecke_ms"] = lueckeBoden;
}
BENCHMARK(BM_GanzeZeilenFuellen)->Arg(100000)->Arg(1000000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// 20 000 lines added one by one to a shown list of 100 000 (a log that grows while it is shown),
// the event loop turning after every 100 lines; the wider line comes among them.
void BM_GanzeZeilenAnhaengen(benchmark::State& st)
{
    constexpr int Vorher = 100000;
    const int n = static_cast<int>(st.range(0));
    const int breit = Vorher + n / 2;
    const QStringList alt = logZeilen(Vorher, -1);
    const QStringList neu = logZeilen(n, breit, Vorher);
    Uhrwerk uhr;
    double lueckeBoden = 0;
    double luecke = 0;
    std::unique_ptr<QListWidget> unsere;
    std::unique_ptr<QListWidget> boden;
    const auto lauf = [&](QListWidget* l, double& maxLuecke, bool ganz) {
        uhr.beginne(l->viewport());
        for (int i = 0; i < n; ++i) {
            l->addItem(neu[i]);
            if (i % 100 == 99)
                QCoreApplication::processEvents();
        }
        bisGanz(l, breit, ganz);
        uhr.ende();
        maxLuecke = std::max(maxLuecke, uhr.luecke);
    };
    bench::vergleiche(
        st, [&] { lauf(unsere.get(), luecke, true); }, [&] { lauf(boden.get(), lueckeBoden, false); },
        [&] {
            unsere.reset();
            boden.reset();
            for (bool ganz : {true, false}) {
                auto l = zeigeListe(ganz);
                l->addItems(alt);
                bisGanz(l.get(), Vorher - 1, ganz);
                (ganz ? unsere : boden) = std::move(l);
            }
        });
    st.counters["Luecke_ms"] = luecke;
    st.counters["Boden_Luecke_ms"] = lueckeBoden;
}
BENCHMARK(BM_GanzeZeilenAnhaengen)->Arg(20000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The protocol window opened on a full protocol (32 767 lines), until every line is whole;
// the floor: a list of the same size on the same protocol, one height for all lines.
void BM_ProtokollFenster(benchmark::State& st)
{
    QTemporaryDir ordner;
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(ordner.path());
    core::resetProtokoll();
    const int n = core::Protokoll::MaxZeilen;
    const int breit = n * 3 / 4;
    for (const QString& z : logZeilen(n, breit))
        schreibProt(z);
    Uhrwerk uhr;
    double lueckeBoden = 0;
    double luecke = 0;
    bench::vergleiche(
        st,
        [&] {
            uhr.beginne(nullptr);
            FProt* fenster = FProt::zeige();
            bisGanz(fenster->liste(), breit, true);
            uhr.ende();
            luecke = std::max(luecke, uhr.luecke);
            // Closed without the flush, so that the next round opens on the same lines.
            fenster->hide();
            delete fenster;
        },
        [&] {
            QListView l;
            l.resize(620, 380);
            l.setUniformItemSizes(true);
            l.setModel(&core::protokoll());
            uhr.beginne(l.viewport());
            l.show();
            l.scrollTo(core::protokoll().index(n - 1));
            bisGanz(&l, n - 1, false);
            uhr.ende();
            lueckeBoden = std::max(lueckeBoden, uhr.luecke);
        });
    st.counters["Luecke_ms"] = luecke;
    st.counters["Boden_Luecke_ms"] = lueckeBoden;
    core::resetProtokoll();
    QDir::setCurrent(vorher);
}
BENCHMARK(BM_ProtokollFenster)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
