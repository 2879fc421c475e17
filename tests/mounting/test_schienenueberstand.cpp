// The overhang rules of the rail splitter: a rail reaching far past the last support next to a
// module edge is cut just past the edge when the module may cantilever, else warned about.
#include "DachFixture.h"
#include "Schnittmarken.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "mounting/SchienenSplitter.h"
#include <gtest/gtest.h>
#include <vector>

using montagetest::DachFixture;
using montagetest::M0;
using montagetest::M1;
using montagetest::S;
using montagetest::Stueck;
using mounting::Schnittmarke;

namespace {

struct Ergebnis {
    std::vector<Stueck> stuecke;
    QStringList meldungen;   // the warnings window without its time stamps
};

// The rail is component 3 of group 7, split with UeberstandMax 600, kragmax 250, off 30.
Ergebnis split(bool achseX, std::vector<Schnittmarke> m)
{
    DachFixture f(20000, 20000);
    f.modul(15000, 15000).modul(17000, 15000);
    if (achseX)
        f.teil(QStringLiteral("Schiene40"), 0, 1000, 20000, 40).gruppe(7, 3);
    else
        f.teil(QStringLiteral("Schiene40L"), 1000, 0, 40, 20000).gruppe(7, 3);
    m.insert(m.begin(), Schnittmarke{});
    const auto n = static_cast<int32_t>(m.size()) - 1;
    if (achseX)
        mounting::SplitBauteilX(3, m, n, 600, 250, 30);
    else
        mounting::SplitBauteilY(3, m, n, 600, 250, 30);
    Ergebnis e;
    for (int32_t i = 3; i <= f.anzahl(); ++i) {
        const Bauteil& b = f.bauteil(i);
        e.stuecke.push_back(achseX ? Stueck{b.PosX, b.Istbreite} : Stueck{b.PosY, b.Isthoehe});
    }
    for (const QString& z : core::warnungen().zeilen())
        e.meldungen.append(z.mid(9));
    EXPECT_TRUE(core::protokoll().zeilen().isEmpty()) << core::protokoll().zeilen().join(QLatin1Char('\n')).toStdString();
    return e;
}

const QString nameX = QStringLiteral("Montageschiene 40x40 Alu waagrecht");

struct UeberstandFall {
    const char* name;
    std::vector<Schnittmarke> marken;
    Ergebnis x;
    Ergebnis y;
};

} // namespace

TEST(SchienenUeberstand, RulesAlongXAndY)
{
    const UeberstandFall faelle[] = {
        // Module end at 5000, first support after it at 5700, last support under it at 4800.
        {"right: overhang 700, cantilever 200: cut 30 past the module",
         {S(3900), M1(4000), S(4800), M0(5000), S(5700), S(6300), M1(6400), M0(7000), S(7100)},
         {{{3900, 1130}, {6300, 800}}, {"Zu viel X Überstand durch erlaubtes Unterkragen korrigiert # # 3"}},
         {{{3900, 1190}, {6300, 800}}, {}}},
        {"right: cantilever 300: warning A, the end at the support",
         {S(3900), M1(4000), S(4700), M0(5000), S(5700), S(6300), M1(6400), M0(7000), S(7100)},
         {{{3900, 1800}, {6300, 800}}, {"Gruppe 7 A) Zu großer Überstand Montage 2 " + nameX + " 700 statt 600 mm # # 3"}},
         {{{3900, 1860}, {6300, 800}}, {}}},
        {"right: a cantilever equal to kragmax is not allowed",
         {S(3900), M1(4000), S(4750), M0(5000), S(5700), S(6300), M1(6400), M0(7000), S(7100)},
         {{{3900, 1800}, {6300, 800}}, {"Gruppe 7 A) Zu großer Überstand Montage 2 " + nameX + " 700 statt 600 mm # # 3"}},
         {{{3900, 1860}, {6300, 800}}, {}}},
        {"right: an overhang equal to the limit is allowed",
         {S(3900), M1(4000), S(4800), M0(5000), S(5600), S(6300), M1(6400), M0(7000), S(7100)},
         {{{3900, 1700}, {6300, 800}}, {}},
         {{{3900, 1760}, {6300, 800}}, {}}},
        {"end: overhang 700, cantilever 200",
         {S(900), M1(1000), S(1800), M0(2000), S(2700)},
         {{{900, 1130}}, {"Zu viel Überstand durch erlaubtes Unterkragen korrigiert # 3"}},
         {{{900, 1160}}, {"Zu viel Y Überstand durch erlaubtes Unterkragen korrigiert # 3"}}},
        {"end: cantilever 300: warning D",
         {S(900), M1(1000), S(1700), M0(2000), S(2700)},
         {{{900, 1800}}, {"Gruppe 7 D) Zu großer Überstand rechts Montage 2 Bauteil " + nameX + " 700 statt 600 mm # 3"}},
         {{{900, 1830}}, {}}},
        {"end: an overhang equal to the limit is allowed",
         {S(900), M1(1000), S(1800), M0(2000), S(2600)},
         {{{900, 1700}}, {}},
         {{{900, 1730}}, {}}},
        // Warning C at the module start, the left correction at the support after it.
        {"left: warning C and the correction at one module start",
         {S(1000), M1(2000), S(2100), M0(3000), S(3100)},
         {{{1970, 1130}}, {"Gruppe 7 C) Zu großer Überstand links Montage 2 " + nameX + " 1000 statt 600 mm # 3"}},
         {{{1970, 1160}}, {}}},
        {"left: cantilever equal to kragmax: warning C only",
         {S(1000), M1(2000), S(2250), M0(3000), S(3100)},
         {{{1000, 2100}}, {"Gruppe 7 C) Zu großer Überstand links Montage 2 " + nameX + " 1000 statt 600 mm # 3"}},
         {{{1000, 2130}}, {}}},
        {"left: an overhang of exactly the limit",
         {S(1400), M1(2000), S(2100), M0(3000), S(3100)},
         {{{1400, 1700}}, {}},
         {{{1400, 1730}}, {}}},
        // Position 0 stands for "no support seen": no warning C, the overhang measured from 0.
        {"left: a support at 0 gives no warning C",
         {S(0), M1(1000), S(1500), M0(2000), S(2100)},
         {{{0, 2100}}, {}},
         {{{0, 2130}}, {}}},
        {"left: a list starting with a module start measures from 0",
         {M1(1000), S(1100), M0(2000), S(2100)},
         {{{970, 1130}}, {}},
         {{{970, 1160}}, {}}},
        // Along Y the correction is tried again at each support of the first module: at 2000
        // the previous support (1800) lies 700 behind the module start and 200 before it.
        {"left: Y tries again at later supports, X only at the first",
         {S(1000), M1(1100), S(1800), S(2000), M0(3000), S(3100)},
         {{{1000, 2100}}, {}},
         {{{1770, 1360}}, {}}},
        // After a cut warning C measures from the support the next piece starts at.
        {"warning C after a cut",
         {S(900), M1(1000), M0(2000), S(2100), S(2200), M1(3000), M0(4000), S(4100)},
         {{{900, 1200}, {2200, 1900}}, {"Gruppe 7 C) Zu großer Überstand links Montage 2 " + nameX + " 800 statt 600 mm # 3"}},
         {{{900, 1260}, {2200, 1900}}, {}}},
    };
    for (const UeberstandFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Ergebnis x = split(true, fall.marken);
        EXPECT_EQ(x.stuecke, fall.x.stuecke) << "along X";
        EXPECT_EQ(x.meldungen, fall.x.meldungen) << "along X";
        const Ergebnis y = split(false, fall.marken);
        EXPECT_EQ(y.stuecke, fall.y.stuecke) << "along Y";
        EXPECT_EQ(y.meldungen, fall.y.meldungen) << "along Y";
    }
}
