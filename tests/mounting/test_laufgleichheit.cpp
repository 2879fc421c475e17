// The crossing searches of a mounting run (hooks, screws, clamps, the cuts at supports and
// at crossing rails, the blocking cut) find their partners through an index instead of
// scanning the whole roof for every rail. What a run places must not change by that: the
// parts, their order and numbers, and so the roof's component file. The expected digests in
// data/montagelaeufe.txt were written by the runs as they scanned the whole roof, for every
// type, covering and structure a run accepts, both screw variants, on a plain field and on a
// ragged one (gaps, a lone module, a blocking area across rails, a second group with a rail of
// its own, rafters at two spacings). TEGRION_GOLDEN_NEU=1 rewrites them: only after a
// deliberate change of what a run places.
#include "DachFixture.h"
#include "Montagearten.h"
#include "Quellordner.h"
#include "core/BauteilText.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "mounting/MountingState.h"
#include "mounting/Montagerecord.h"
#include "mounting/Schrittfolge.h"
#include "platform/TextFile.h"
#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

using montagetest::DachFixture;

using montagetest::abgelehnt;
using montagetest::istQuerPipeline;

struct Lauf {
    int32_t typ, eindeckung, pfetten;
    const char* variante;
    bool zerklueftet;
    QString schluessel() const
    {
        return QStringLiteral("Typ %1 Eindeckung %2 Pfetten %3 Variante %4 %5")
            .arg(typ)
            .arg(eindeckung)
            .arg(pfetten)
            .arg(QLatin1String(variante), zerklueftet ? QStringLiteral("zerklueftet") : QStringLiteral("Feld"));
    }
};

// A 14 x 8 m roof of the structure and covering, group 1 selected, the request a dialog would
// give; the ragged form adds what makes a search miss or find too much.
void legeGleichheitsLauf(DachFixture& f, const Lauf& l)
{
    const bool quer = istQuerPipeline(l.typ);
    if (l.pfetten == 1)
        f.pfettendach().pfetten(600, 1000, 8);
    else if (l.zerklueftet)
        f.sparrendach().sparren(300, 700, 10).sparren(7300, 900, 7);
    else
        f.sparrendach().sparren(400, 800, 17);
    f.eindeckung(l.eindeckung);
    if (l.eindeckung != 0)
        f.montagelinien(300, 600, 23);
    const QString modul = quer ? QStringLiteral("Modul370") : QStringLiteral("Modul370quer");
    const int32_t luftY = l.typ >= 7 && l.typ <= 10 ? core::einstellungen().ModulLuftY : 20;
    if (!l.zerklueftet) {
        f.modulFeld(1000, 1000, 6, 3, modul, 20, luftY).gruppe(1).selektiert();
    } else {
        f.modulFeld(800, 900, 7, 2, modul, 20, luftY).gruppe(1).selektiert();
        const QList<int32_t> feld = f.letzte();
        // Gaps: two modules taken away.
        f.bauteil(feld.at(2)).Loeschflag = 1;
        f.bauteil(feld.at(9)).Loeschflag = 1;
        // A lone module below the field, shifted by half a module.
        f.modul(1300, 5200, modul).gruppe(1).selektiert();
        // A blocking area across the rails of the field.
        f.sperrflaeche(3100, 1200, 700, 2600);
        // A second group with a rail of its own, not selected.
        f.modulFeld(10200, 5000, 2, 1, modul).gruppe(2);
        f.teil(quer ? QStringLiteral("Schiene40") : QStringLiteral("Schiene40OL"), 10000, 5300, quer ? 3500 : 0,
               quer ? 0 : 2500)
            .gruppe(2, l.typ);
    }
    f.bibliothek({"Modul370", "Modul370quer", "Sparren", "Pfette", "MontagelinieSenkrecht", "Schiene40", "Schiene40OL",
                  "Schiene40L", "Schiene40UQ", "Ziegelhaken", "HutKlemmGS", "HutKlemmS", "HutKlemmGW", "HutKlemmW",
                  "FlachKlemmGW", "FlachKlemmW", "UKlemm", "KreuzVerbinder_L"});
    f.dach().TrapezDistanz = 350;
    f.dach().MontageLinieBauteilnr = DachFixture::tool(QStringLiteral("MontagelinieSenkrecht"));
    mounting::installiereMontageDienste();
    mounting::Montagerecord& m = mounting::state().Montageparameter;
    m.Montagetyp = static_cast<int16_t>(l.typ);
    m.SchienenOben = DachFixture::tool(quer ? QStringLiteral("Schiene40") : QStringLiteral("Schiene40OL"));
    m.SchienenUnten = DachFixture::tool(quer ? QStringLiteral("Schiene40L") : QStringLiteral("Schiene40UQ"));
    m.Dachhaken = DachFixture::tool(QStringLiteral("Ziegelhaken"));
    m.ObenKragMax = 600;
    m.UntenKragMax = 250;
    m.Randabstand = 250;
    m.SchienenDistanz = 800;
    m.Hakenabstand = 1500;
    m.Variante = QString::fromLatin1(l.variante);
    mounting::state().aktMontageNummer = 1;
    mounting::state().aktMontageTyp = l.typ;
}

// The component count and the digest of every component's block of the roof file, in order,
// deleted ones included.
QString digest()
{
    const core::State& cs = core::state();
    QByteArray bytes;
    for (int32_t i = 1; i <= cs.AnzahlBauteile; ++i)
        bauteilBlockBytes(bytes, cs.Bauteile[static_cast<size_t>(i)]);
    return QString::number(cs.AnzahlBauteile) + QLatin1Char(' ') +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

std::vector<Lauf> alleLaeufe()
{
    std::vector<Lauf> l;
    for (const bool zerklueftet : {false, true})
        for (int32_t eindeckung = 0; eindeckung <= 2; ++eindeckung)
            for (int32_t pfetten = 0; pfetten <= 1; ++pfetten)
                for (int32_t typ = 1; typ <= 11; ++typ)
                    if (!abgelehnt(typ, eindeckung, pfetten))
                        l.push_back({typ, eindeckung, pfetten, (typ + pfetten) % 2 == 0 ? "A" : "B", zerklueftet});
    return l;
}

} // namespace

TEST(Laufgleichheit, EveryRunPlacesWhatTheWholeRoofScanPlaced)
{
    const QString pfad = testsupport::quellPfad("/tests/mounting/data/montagelaeufe.txt");
    std::map<QString, QString> erwartet;
    QByteArray gelesen;
    platform::readFileBytes(pfad, gelesen);
    for (const QString& zeile : platform::splitDataLines(gelesen)) {
        const qsizetype trenner = zeile.indexOf(QStringLiteral(": "));
        if (trenner > 0)
            erwartet[zeile.left(trenner)] = zeile.mid(trenner + 2);
    }

    platform::TextFileWriter neu;
    int32_t teile = 0;
    for (const Lauf& l : alleLaeufe()) {
        SCOPED_TRACE(l.schluessel().toStdString());
        DachFixture f(14000, 8000);
        legeGleichheitsLauf(f, l);
        const int32_t vorher = f.anzahl();
        ASSERT_NO_THROW(mounting::montageSchritte(mounting::Montagelauf{1, 1, 0}));
        teile += f.anzahl() - vorher;
        const QString d = digest();
        neu.line(l.schluessel() + QStringLiteral(": ") + d);
        EXPECT_EQ(d, erwartet[l.schluessel()]);
    }
    // The runs place parts at all: a digest of empty runs would hold nothing.
    EXPECT_GT(teile, 1000);
    if (qEnvironmentVariableIsSet("TEGRION_GOLDEN_NEU")) {
        ASSERT_TRUE(neu.save(pfad)) << neu.errorString().toStdString();
    }
}
