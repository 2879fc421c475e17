#include "core/Einstellungen.h"
#include "platform/TextFile.h"
#include "statics/Ortsdatenbank.h"
#include "statics/Zonenfinder.h"
#include <QPainter>
#include "Ortsbeispiel.h"
#include "Vergleich.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Loading a location database of 12 000 places (wsx.dat, wsy.dat, wsz.dat) next to its floor
// in the same run: plainly reading the same three files' bytes. Aim: within 5 times.
namespace {

void BM_LadeOrtsdatenbank(benchmark::State& st)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/settings"));
    statics::Ortsdatenbank db;
    bench::fuelleOrte(db, 12000);
    std::vector<statics::Gebiet> gebiete(1, statics::Gebiet{});
    for (int i = 1; i <= 400; ++i) {
        statics::Gebiet g{};
        statics::setzeFeld(g.Schluessel, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
        statics::setzeFeld(g.Name, QStringLiteral("Kreis %1").arg(i));
        gebiete.push_back(g);
    }
    const QString s = dir.path() + QStringLiteral("/settings/");
    platform::writeFileAtomic(s + QStringLiteral("wsx.dat"), statics::ortsBytes(db.Orte, 12000));
    platform::writeFileAtomic(s + QStringLiteral("wsy.dat"), statics::gebietBytes(gebiete, 400));
    platform::writeFileAtomic(s + QStringLiteral("wsz.dat"), statics::gebietBytes(gebiete, 16));
    core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");

    statics::Ortsdatenbank geladen;
    bench::vergleiche(
        st, [&] { statics::ladeOrtsdatenbank(geladen); },
        [&] {
            for (const char* n : {"wsx.dat", "wsy.dat", "wsz.dat"}) {
                QByteArray b;
                platform::readFileBytes(s + QString::fromLatin1(n), b);
                benchmark::DoNotOptimize(b.data());
            }
        },
        [] {});
    if (geladen.AnzahlOrte != 12000)
        st.SkipWithError("not all places loaded");
}
BENCHMARK(BM_LadeOrtsdatenbank)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

// The name search of the zone finder over 12 000 places (one whole keystroke: the substring
// test of every name, the result lines sorted, the first selected with its radius list and the
// map redrawn) next to a plain scan of the same names in the same run, without the program's
// search: each name, upper-cased once beforehand as the finder keeps them, tested for the
// search text, and the hits counted. Aim: within 3 times.
namespace {

void BM_Namenssuche(benchmark::State& st)
{
    statics::Zonenfinder f;
    bench::fuelleOrte(f.db, 12000);
    f.text5Change(QStringLiteral("x"));   // the upper-cased names are made once per load
    std::vector<QString> namen;
    namen.reserve(static_cast<size_t>(f.db.AnzahlOrte));
    for (int i = 1; i <= f.db.AnzahlOrte; ++i)
        namen.push_back(statics::feldText(f.db.Orte[static_cast<size_t>(i)].Name).toUpper());
    const QString such = QStringLiteral("BACH 1");
    int treffer = 0;
    bench::vergleiche(
        st, [&] { f.text5Change(QStringLiteral("bach 1")); },
        [&] {
            treffer = 0;
            for (const QString& name : namen)
                treffer += QStringView(name).contains(such) ? 1 : 0;
            benchmark::DoNotOptimize(treffer);
        },
        [] {});
    st.counters["Treffer"] = static_cast<double>(f.List2.size());
    st.counters["Treffer_Boden"] = treffer;
}
BENCHMARK(BM_Namenssuche)->Unit(benchmark::kMillisecond)->UseManualTime();

// The place map redrawn for 12 000 places (viewport, two passes, dot size and colour, the
// selected place) next to a plain pass clearing the same picture and writing a square of
// pixels of each dot's width and colour. Aim: within 3 times.
void BM_Kartenzeichnung(benchmark::State& st)
{
    statics::Zonenfinder f;
    bench::fuelleOrte(f.db, 12000);
    f.Text1 = QStringLiteral("10.45");
    f.Text2 = QStringLiteral("51.2");
    f.Text3 = QStringLiteral("12");
    f.aktOrtNr = 5;
    f.command3Click();
    std::vector<std::pair<QPoint, std::pair<QColor, int>>> punkte;
    for (int i = 1; i <= f.db.AnzahlOrte; ++i) {
        const statics::Ort& o = f.db.Orte[static_cast<size_t>(i)];
        punkte.push_back({f.transform.map(QPointF(o.GeoLaenge, o.GeoBreite)).toPoint(),
                          {statics::zonenFarbe(0, o, Qt::black),
                           std::max(1, static_cast<int>(statics::punktBreiteRoh(0, o, 10.0f / 12.0f, 5520, 600) + 0.5))}});
    }
    // The least a redraw must do: clear the picture and write each dot's square of pixels.
    QImage bild(f.Picture11.size(), QImage::Format_RGB32);
    bench::vergleiche(
        st, [&] { f.command3Click(); },
        [&] {
            bild.fill(Qt::white);
            uchar* bits = bild.bits();
            const qsizetype bpl = bild.bytesPerLine();
            for (const auto& [q, cw] : punkte) {
                const QRgb c = cw.first.rgb();
                const int r = cw.second / 2;
                for (int y = std::max(0, q.y() - r); y <= std::min(bild.height() - 1, q.y() - r + cw.second - 1); ++y) {
                    auto* z = reinterpret_cast<QRgb*>(bits + y * bpl);
                    for (int x = std::max(0, q.x() - r); x <= std::min(bild.width() - 1, q.x() - r + cw.second - 1); ++x)
                        z[x] = c;
                }
            }
            benchmark::DoNotOptimize(bits);
        },
        [] {});
}
BENCHMARK(BM_Kartenzeichnung)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
