// The rows of the price list, the info list and the statics list, as the template interpreter
// gets them.
#include "DruckFixture.h"
#include "common/PdfDateiDrucker.h"
#include "core/Einstellungen.h"
#include "core/CoreState.h"
#include "mounting/MountingState.h"
#include "platform/TextFile.h"
#include "project/ProjectState.h"
#include "reports/Druckauftrag.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Artikelliste.h"
#include "reports/Leitzahl.h"
#include "reports/Listenzeilen.h"
#include "reports/Vorlage.h"
#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include "Quellordner.h"

using namespace reports;

namespace {

QStringList spalten(const Druckliste& l, int32_t r, int bis)
{
    QStringList s;
    for (int k = 1; k <= bis; ++k)
        s << l.Zeilen.at(static_cast<size_t>(r)).Spalte[static_cast<size_t>(k)];
    return s;
}

} // namespace

TEST(PreisListe, RowsSumsAndMarks)
{
    struct Fall {
        const char* name;
        std::vector<PreisTeil> teile;
        QStringList zeile3;      // the first part's row
        QStringList summe;       // the sum row
        bool legende = false;    // a row after the sum explains "?"
        QString ohneArtikel = {};   // the row after the sum that says why the total has no figure
    };
    const Fall faelle[] = {
        {"19,99 dreimal: der Zehntelcent hält den Cent", {{"3", "", "A-1", "Modul", 19.99f}},
         {"3", "Modul", "A-1", "19,99", "59,97"}, {" 3", "Summe", "-", "-", "59,97"}},
        {"12,345 zählt 12,34, 12,3499 zählt 12,35", {{"1", "", "B", "x", 12.345f}, {"1", "", "C", "y", 12.3499f}},
         {"1", "x", "B", "12,345", "12,34"}, {" 2", "Summe", "-", "-", "24,69"}},
        {"Dezimalmenge", {{"2.5", "", "S", "Schiene", 10.0f}}, {"2.5", "Schiene", "S", "10", "25"},
         {" 2", "Summe", "-", "-", "25"}},
        {"Stückzahl über 2^31", {{"10000000000", "", "K", "Klemme", 0.5f}, {"5", "", "H", "Haken", 1.0f}},
         {"10000000000", "Klemme", "K", "0,5", "5000000000"}, {" 10000000005", "Summe", "-", "-", "5000000005"}},
        {"Preisliste ohne Preise", {{"4", "", "X-9", "Haken", 0.0f, {}, true}, {"3", "", "K", "Klemme", 0.0f, {}, true}},
         {"4", "Haken", "X-9", "", ""}, {" 7", "Summe", "-", "-", ""}},
        // A quantity counts as it prints, with the decimal comma as with the point.
        {"Dezimalkomma zählt wie gedruckt", {{"2,5", "", "S", "Schiene", 10.0f}}, {"2,5", "Schiene", "S", "10", "25"},
         {" 2", "Summe", "-", "-", "25"}},
        {"Meter mit Dezimalkomma", {{"84,5 m", "korrigiert", "2101", "Montageschiene", 7.8f, "7.80"}, {"12,5", "", "4101", "Endklemme", 1.95f, "1.95"}},
         {"84,5 m *", "Montageschiene", "2101", "7,8", "659,1"},
         {" 97", "Summe      * = manuelle Änderungen gegenüber der berechneten Stückliste !", "-", "-", "683,475"}},
        // A row without its article prints its quantity and no price: no 0, and no total.
        {"Zeile ohne Artikel", {{"65", "fehlt", "3103", "Artikel fehlt: HBIB AB", 0.0f, {}, false, true}, {"1", "", "K", "Klemme", 1.0f}},
         {"65", "Artikel fehlt: HBIB AB", "3103", "", ""}, {" 66", "Summe", "-", "-", ""}, false, PreisListeOhneArtikel},
        {"Bestellnummer in keiner Liste", {{"4", "", "X-9", "", 0.0f}}, {"4", "", "X-9", "0", "0"},
         {" 4", "Summe", "-", "-", "0"}},
        {"markierte Zeile", {{"5", "korrigiert", "H", "Haken", 2.5f}, {"1", "", "K", "Klemme", 1.0f}},
         {"5 *", "Haken", "H", "2,5", "12,5"},
         {" 6", "Summe      * = manuelle Änderungen gegenüber der berechneten Stückliste !", "-", "-", "13,5"}},
        {"vermuteter Artikel", {{"4", "vermutet", "H", "Haken", 2.0f}, {"1", "", "K", "Klemme", 1.0f}},
         {"4 ?", "Haken", "H", "2", "8"}, {" 5", "Summe", "-", "-", "9"}, true},
        {"korrigiert und vermutet", {{"4", "korrigiert vermutet", "H", "Haken", 2.0f}},
         {"4 * ?", "Haken", "H", "2", "8"},
         {" 4", "Summe      * = manuelle Änderungen gegenüber der berechneten Stückliste !", "-", "-", "8"}, true},
        {"Tausender ohne Trennpunkt", {{"100", "", "M", "Modul", 123.45f}}, {"100", "Modul", "M", "123,45", "12345"},
         {" 100", "Summe", "-", "-", "12345"}},
        // The total is the sum of the rows as printed (30,1 + 8568 + 79,55), not of singles.
        {"Summe der gedruckten Zeilen",
         {{"14", "", "K", "Klemme", 2.15f}, {"68", "", "M", "Modul", 126.0f}, {"37", "", "K", "Klemme", 2.15f}},
         {"14", "Klemme", "K", "2,15", "30,1"}, {" 119", "Summe", "-", "-", "8677,65"}},
        {"ein halbes Tausendstel rundet auf", {{"12.25", "", "S", "Schiene", 2.15f}},
         {"12.25", "Schiene", "S", "2,15", "26,3375"}, {" 12", "Summe", "-", "-", "26,338"}},
        {"Zeilensumme ohne Exponent", {{"100000", "", "M", "Modul", 126.0f}, {"1", "", "K", "Klemme", 2.15f}},
         {"100000", "Modul", "M", "126", "12600000"}, {" 100001", "Summe", "-", "-", "12600002,15"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Druckliste l;
        l.AnzahlSpalten = 5;
        machPreisListe(l, f.teile);
        const auto n = static_cast<int32_t>(f.teile.size());
        EXPECT_EQ(l.AnzahlZeilen, n + 4 + (f.legende ? 1 : 0) + (f.ohneArtikel.isEmpty() ? 0 : 1));
        if (!f.ohneArtikel.isEmpty()) {
            EXPECT_EQ(spalten(l, l.AnzahlZeilen, 5), (QStringList{"", f.ohneArtikel, "", "", ""}));
        }
        if (f.legende) {
            EXPECT_EQ(spalten(l, n + 5, 5),
                      (QStringList{"", "? = Artikel vermutet (keine passende Artikelnummer des Bauteils), bitte prüfen !", "", "", ""}));
        }
        EXPECT_EQ(l.AnzahlSpalten, 5);   // the template's
        EXPECT_EQ(spalten(l, 1, 5), (QStringList{"Stück", "Text", "ID", "Preis", "Summe"}));
        EXPECT_EQ(spalten(l, 2, 5), QStringList(5));
        EXPECT_EQ(spalten(l, 3, 5), f.zeile3);
        EXPECT_EQ(spalten(l, n + 3, 5), QStringList(5));
        EXPECT_EQ(spalten(l, n + 4, 5), f.summe);
    }
}

// Money of 100 000 and more keeps its cents: each row's price and line sum and the total print
// the decimals a smaller figure prints, and the total is the sum of the printed rows.
TEST(PreisListe, MoneyKeepsItsCentsAtAnySize)
{
    struct Fall {
        const char* name;
        std::vector<PreisTeil> teile;
        QStringList preise;   // column 4 of each row
        QStringList summen;   // column 5 of each row
        QString gesamt;
    };
    const Fall faelle[] = {
        {"Zeilensumme über 100 000", {{"1234", "", "M", "Modul", 81.23f}}, {"81,23"}, {"100237,82"}, "100237,82"},
        {"Summe über 100 000", {{"1", "", "A", "a", 60000.37f}, {"1", "", "B", "b", 50000.25f}}, {"60000,37", "50000,25"},
         {"60000,37", "50000,25"}, "110000,62"},
        {"Summe über die Grenze", {{"1", "", "A", "a", 99999.99f}, {"1", "", "B", "b", 0.02f}}, {"99999,99", "0,02"},
         {"99999,99", "0,02"}, "100000,01"},
        {"Preis über 100 000", {{"1", "", "W", "Wechselrichter", 123456.78f}}, {"123456,78"}, {"123456,78"}, "123456,78"},
        {"darunter wie immer",
         {{"14", "", "K", "Klemme", 2.15f}, {"68", "", "M", "Modul", 126.0f}, {"37", "", "K", "Klemme", 2.15f}},
         {"2,15", "126", "2,15"}, {"30,1", "8568", "79,55"}, "8677,65"},
        {"Zeilen über und unter 100 000",
         {{"1", "", "W", "w", 100800.0f}, {"14", "", "K", "k", 2.15f}, {"37", "", "K", "k", 2.15f},
          {"1", "", "M", "m", 44999.1f}},
         {"100800", "2,15", "2,15", "44999,1"}, {"100800", "30,1", "79,55", "44999,1"}, "145908,75"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Druckliste l;
        machPreisListe(l, f.teile);
        const auto n = static_cast<int32_t>(f.teile.size());
        QStringList preise, summen;
        for (int32_t i = 1; i <= n; ++i) {
            preise << l.Zeilen.at(static_cast<size_t>(i) + 2).Spalte[4];
            summen << l.Zeilen.at(static_cast<size_t>(i) + 2).Spalte[5];
        }
        EXPECT_EQ(preise, f.preise);
        EXPECT_EQ(summen, f.summen);
        EXPECT_EQ(l.Zeilen.at(static_cast<size_t>(n) + 4).Spalte[5], f.gesamt);
    }
}

namespace {

// A number text of the list ("32768,06", "229376,42") in ten-thousandths, from its digits with
// integers; nothing for a text of another form or with more decimals.
std::optional<int64_t> zehntausendstel(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(','));
    const auto ziffern = [](const QString& t) {
        return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (teile.size() > 2 || !ziffern(teile[0]) || teile[0].size() > 12
        || (teile.size() == 2 && (!ziffern(teile[1]) || teile[1].size() > 4)))
        return std::nullopt;
    return teile[0].toLongLong() * 10000 + teile.value(1).leftJustified(4, QLatin1Char('0')).toLongLong();
}

// Whole cents as the price file writes them ("32768.06") and as the list prints them ("32768,06",
// "32768,1", "32768").
QString dateiPreis(int64_t cent)
{
    return QStringLiteral("%1.%2").arg(cent / 100).arg(cent % 100, 2, 10, QLatin1Char('0'));
}
QString gedruckterPreis(int64_t cent)
{
    QString t = QString::number(cent / 100);
    if (cent % 100 != 0)
        t += QLatin1Char(',') + QString::number(cent % 100 / 10) + (cent % 10 != 0 ? QString::number(cent % 10) : QString());
    return t;
}

} // namespace

// Every cent price of a few ranges, as the price file writes it, times a whole and a fractional
// count: each row prints the price as written and is the count times that printed price, and
// the total is the sum of the rows. The singles behind these prices are no cents: from 32 768
// on their tenth of a cent did not always mend them, from 131 072 on they hold none.
TEST(PreisListe, EveryRowIsItsCountTimesItsPrintedPrice)
{
    const struct {
        const char* menge;
        int64_t zehntausendstel;   // the count in ten-thousandths
    } mengen[] = {{"1", 10000}, {"7", 70000}, {"2.5", 25000}};
    for (const int64_t vonEuro : {1000, 32768, 100000, 150000}) {
        std::vector<PreisTeil> teile;
        teile.reserve(10001);
        for (int64_t c = vonEuro * 100; c <= (vonEuro + 100) * 100; ++c) {
            const QString text = dateiPreis(c);
            // As the price file's road gives them: the single and the digits as written.
            teile.push_back({"", "", QStringLiteral("P%1").arg(c), "Artikel", static_cast<float>(leitZahl(text)), text});
        }
        for (const auto& menge : mengen) {
            SCOPED_TRACE(QStringLiteral("%1 € an, Menge %2").arg(vonEuro).arg(QLatin1String(menge.menge)).toStdString());
            for (PreisTeil& t : teile)
                t.Stueck = QLatin1String(menge.menge);
            Druckliste l;
            machPreisListe(l, teile);
            QStringList falsch;
            int64_t summe = 0;
            for (size_t i = 0; i < teile.size(); ++i) {
                const DruckZeile& z = l.Zeilen.at(i + 3);
                const int64_t cent = vonEuro * 100 + static_cast<int64_t>(i);
                // The row from the printed price's digits, in integers.
                const auto preis = zehntausendstel(z.Spalte[4]);
                const auto zeile = zehntausendstel(z.Spalte[5]);
                // Whole cents after a tenth of a cent added, times the count.
                const int64_t erwartet = preis ? (*preis + 10) / 100 * menge.zehntausendstel / 100 : -1;
                summe += erwartet;
                if (z.Spalte[4] != gedruckterPreis(cent) || !zeile || *zeile != erwartet)
                    falsch << z.Spalte[4] + QStringLiteral(" × ") + z.Spalte[1] + QStringLiteral(" = ") + z.Spalte[5];
            }
            EXPECT_EQ(falsch.size(), 0) << falsch.mid(0, 5).join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(zehntausendstel(l.Zeilen.at(teile.size() + 4).Spalte[5]), summe);
        }
    }
}

// The price file's road: each row carries its price's digits as the file writes them.
TEST(PreisListe, PricesPrintAsThePriceFileWritesThem)
{
    resetListen();
    Listen& l = listen();
    const struct {
        const char* bestellNr;
        const char* dateiPreis;   // empty: not in the price list
        const char* menge;
        const char* preis;        // printed
        const char* summe;
    } faelle[] = {
        {"A", "199999.99", "1", "199999,99", "199999,99"},
        {"B", "100000.01", "1", "100000,01", "100000,01"},
        {"C", "40000.06", "1", "40000,06", "40000,06"},
        {"D", "150000.02", "7", "150000,02", "1050000,14"},
        {"E", "139.00", "3", "139", "417"},
        {"F", " 12,50 EUR", "2", "12", "24"},
        {"G", "12.3499", "1", "12,3499", "12,35"},
        {"H", "", "4", "0", "0"},
        // From 10^12 on as below it: the row from the printed digits (from the single,
        // 1 x 1000000000000 printed "1E+12" and summed 999999995904).
        {"I", "1000000000000", "1", "1000000000000", "1000000000000"},
        {"J", "123456789012345.67", "3", "123456789012345,67", "370370367037037,01"},
        {"K", "0099999999999999999999.995", "2", "99999999999999999999,995", "199999999999999999999,98"},
    };
    for (const auto& f : faelle) {
        if (*f.dateiPreis) {
            l.PreisListe.push_back({QLatin1String(f.bestellNr), QString::fromUtf8(f.dateiPreis)});
            ++l.AnzahlPreise;
        }
        l.TeileListe.push_back({QLatin1String(f.bestellNr), "K", "", QLatin1String(f.menge), ""});
        ++l.AnzahlTeile;
    }
    Druckliste d;
    machPreisListe(d, preisTeileDerTeileListe());
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].bestellNr);
        EXPECT_EQ(spalten(d, static_cast<int32_t>(i) + 3, 5).mid(2),
                  (QStringList{faelle[i].bestellNr, faelle[i].preis, faelle[i].summe}));
    }
    EXPECT_EQ(d.Zeilen.at(std::size(faelle) + 4).Spalte[5], QStringLiteral("200000371370368427490,54"));
    resetListen();
}

// A price, line sum or total the list cannot hold exactly (more than 36 digits, beyond 10^29)
// gets no figure from the single: the row prints its price's digits and no line sum, the total
// no figure, and a row after the sum names the article.
TEST(PreisListe, APriceBeyondTheListIsNamedNotSummed)
{
    const QString vierzig = QStringLiteral("1234567890123456789012345678901234567890");
    const QString e29 = QStringLiteral("1") + QString(29, QLatin1Char('0'));
    const struct {
        const char* name;
        std::vector<PreisTeil> teile;
        QStringList preise;
        QStringList summen;
        QStringList danach;   // the rows after the sum
    } faelle[] = {
        {"Preis mit 40 Ziffern", {{"1", "", "Z", "Zentrale", 1e30f, vierzig}, {"2", "", "K", "Klemme", 2.5f}},
         {vierzig, "2,5"}, {"", "5"}, {ZuGrossFuerDieListe + "Zentrale (Z)"}},
        {"Summe über 10^29", {{"1", "", "A", "a", 1e29f, e29}, {"1", "", "B", "b", 1e29f, e29}}, {e29, e29}, {e29, e29},
         {ZuGrossFuerDieListe + "b (B)"}},
        {"mit vermutetem Artikel", {{"1", "vermutet", "Z", "Zentrale", 1e30f, vierzig}}, {vierzig}, {""},
         {PreisListeVermutet, ZuGrossFuerDieListe + "Zentrale (Z)"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Druckliste l;
        machPreisListe(l, f.teile);
        const auto n = static_cast<int32_t>(f.teile.size());
        QStringList preise, summen, danach;
        for (int32_t i = 1; i <= n; ++i) {
            preise << l.Zeilen.at(static_cast<size_t>(i) + 2).Spalte[4];
            summen << l.Zeilen.at(static_cast<size_t>(i) + 2).Spalte[5];
        }
        for (int32_t r = n + 5; r <= l.AnzahlZeilen; ++r)
            danach << l.Zeilen.at(static_cast<size_t>(r)).Spalte[2];
        EXPECT_EQ(preise, f.preise);
        EXPECT_EQ(summen, f.summen);
        EXPECT_EQ(l.Zeilen.at(static_cast<size_t>(n) + 4).Spalte[5], QString());
        EXPECT_EQ(danach, f.danach);
    }
}

TEST(PreisListe, EmptyPartsListGivesHeaderAndSum)
{
    Druckliste l;
    listenQuellen() = {};
    machPreisListe(l);   // no parts list installed: no rows
    EXPECT_EQ(l.AnzahlZeilen, 4);
    EXPECT_EQ(spalten(l, 4, 5), (QStringList{" 0", "Summe", "-", "-", "0"}));
    EXPECT_EQ(spalten(l, 3, 5), QStringList(5));
}

TEST(InfoListe, SplitsAtTheFirstColon)
{
    Druckliste l;
    MachInfoListe(l, {QStringLiteral("Dachübersicht"), QStringLiteral("Module: 20"), QStringLiteral("Zeit: 10:30 Uhr"),
                      QStringLiteral("-----")});
    EXPECT_EQ(l.AnzahlZeilen, 4);
    EXPECT_EQ(l.AnzahlSpalten, 2);
    EXPECT_EQ(spalten(l, 1, 3), (QStringList{"Dachübersicht", "", ""}));
    EXPECT_EQ(spalten(l, 2, 3), (QStringList{"Module", " 20", ""}));
    EXPECT_EQ(spalten(l, 3, 3), (QStringList{"Zeit", " 10:30 Uhr", ""}));
    EXPECT_EQ(spalten(l, 4, 3), (QStringList{"-----", "", ""}));

    // An empty list: no rows, the rows the caller gave stay.
    Druckliste leer;
    leer.neu(2);
    leer.Zeilen[1].Spalte[1] = QStringLiteral("alt");
    MachInfoListe(leer, QStringList{});
    EXPECT_EQ(leer.AnzahlZeilen, 0);
    EXPECT_EQ(leer.AnzahlSpalten, 2);
    EXPECT_EQ(leer.Zeilen[1].Spalte[1], QStringLiteral("alt"));
}

class StatikListe : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        mounting::resetState();
        project::resetState();
        core::resetState();
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
        project::state().projekt.Projektnummer = 1;
        project::state().dach.DachNummer = 1;
        QDir().mkpath(dir.file(QStringLiteral("projekte/pro1/dach1")));
    }
    void TearDown() override
    {
        mounting::resetState();
        project::resetState();
        core::resetState();
        core::resetEinstellungen();
        DruckFixture::TearDown();
    }
    void datei(int G, const QByteArray& inhalt) const
    {
        ASSERT_TRUE(platform::writeFileAtomic(dir.file(QStringLiteral("projekte/pro1/dach1/stat%1.txt").arg(G)), inhalt));
    }
    // One live module of each group on the roof (the list finds the groups on the roof, not in
    // the last group search), and one deleted module of each group in `geloescht`.
    static void gruppen(const std::vector<int32_t>& g, const std::vector<int32_t>& geloescht = {})
    {
        core::State& cs = core::state();
        cs.Bauteile.assign(1, Bauteil());
        for (const auto& [liste, flag] : {std::pair{&g, int16_t{0}}, std::pair{&geloescht, int16_t{1}}}) {
            for (int32_t n : *liste) {
                Bauteil b;
                b.Layer = 8;
                b.MontageNummer = n;
                b.Loeschflag = flag;
                cs.Bauteile.push_back(b);
            }
        }
        cs.AnzahlBauteile = static_cast<int32_t>(cs.Bauteile.size()) - 1;
    }
    static QList<QStringList> zeilen(const Druckliste& l)
    {
        QList<QStringList> z;
        for (int32_t r = 1; r <= l.AnzahlZeilen; ++r)
            z << spalten(l, r, 3);
        return z;
    }
    static QList<QStringList> kopf(int i)
    {
        const QString n = QStringLiteral(" %1").arg(i);
        return {{"", " ", " "}, {"@hline", "5", "95"}, {"@pfont3", "", ""}, {"Montagegruppe " + n, n, " "}, {"", " ", " "}};
    }
};

// Groups 1, 3 and 7 of the roof, headed with their own numbers in ascending order, whatever
// order the components stand in; a group without a file (9) and a file whose group is gone
// (5, only deleted modules) are not listed. The files' module counts are the roof's, so the
// list has no change to warn of.
TEST_F(StatikListe, GroupsWithFilesInTheirOrderAndTheVariantsFilter)
{
    datei(1, "1 Statik der Gruppe 1\r\n2 Anzahl Module: 1\r\n3 Last: 1: 2: 3\r\n4 Modul 1: 0.5\r\n"
             "\xa7 Kommentar: weg\r\n0 Fl\xe4" "che: 3\r\n5 Vergleich: 1\r\n2 \r\n");
    datei(3, "");
    datei(7, "2 Anzahl Module: 2\r\n4 Modul 2: 0.7\r\n");
    datei(5, "2 Anzahl Module: 99\r\n");
    gruppen({7, 1, 9, 3, 7}, {5});   // 9 has no file, 5 no live component
    const Zeilenfilter mitModulen{0, 0, 1, 1, 1, 0};
    Druckliste l;
    MachStatikListe(l, mitModulen);
    QList<QStringList> erwartet = kopf(1);
    erwartet << QStringList{"Anzahl Module", " 1", " "} << QStringList{"Last", " 1", " 2: 3"}
             << QStringList{"Modul 1", " 0.5", " "} << QStringList{"", " ", " "};
    erwartet << kopf(3) << kopf(7) << QStringList{"Anzahl Module", " 2", " "} << QStringList{"Modul 2", " 0.7", " "};
    EXPECT_EQ(zeilen(l), erwartet);

    // The short variant drops the module lines only.
    const Zeilenfilter kurz{0, 0, 1, 1, 0, 0};
    Druckliste k;
    MachStatikListe(k, kurz);
    erwartet.removeAll(QStringList{"Modul 1", " 0.5", " "});
    erwartet.removeAll(QStringList{"Modul 2", " 0.7", " "});
    EXPECT_EQ(zeilen(k), erwartet);
}

TEST_F(StatikListe, NoGroupsOrNoFilesGiveNoRows)
{
    const Zeilenfilter filter{0, 0, 1, 1, 1, 0};
    for (const std::vector<int32_t>& g : {std::vector<int32_t>{}, std::vector<int32_t>{4, 5}}) {
        gruppen(g);
        Druckliste l;
        l.neu(1);
        l.Zeilen[1].Spalte[1] = QStringLiteral("alt");
        MachStatikListe(l, filter);
        EXPECT_EQ(l.AnzahlZeilen, 0);
        EXPECT_EQ(l.Zeilen[1].Spalte[1], QStringLiteral("alt"));
    }
}

// The shipped statics template on a roof with two groups' result files prints each group's
// heading and lines to PDF; the module lines only in the variant with single modules.
TEST_F(StatikListe, ShippedTemplatePrintsBothVariantsToPdf)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "pdftotext fehlt";
    const QByteArray kopfZeilen = "1 Datum:15.12.2026\r\n1 Uhrzeit:10:30:00\r\n";
    datei(2, kopfZeilen + "2 Anzahl Module: 8\r\n2 Gesamtfl\xe4" "che Module: 15.6 m2\r\n3 Last je Haken: .41 kN\r\n"
                          "4 Modul 1\r\n4 Fl\xe4" "che: 1.95m2\r\n0 LF1: 1\r\n");
    datei(5, kopfZeilen + "2 Anzahl Module: 6\r\n3 Last je Haken: .38 kN\r\n4 Modul 9\r\n");
    gruppen({2, 5});
    installiereListenzeilen();
    testsupport::PdfDateiDrucker pdf(dir.path());
    state().aktPrintJob = printJobVorgabe();
    state().aktPrintJob.papersize = 9;
    applyPrintJob();
    QStringList texte;
    for (int16_t variante : {0, 1}) {
        const QString datei = pdf.drucke(QStringLiteral("variante%1").arg(variante), [&] {
            DruckerFlaeche flaeche;
            druckeVorlage(testsupport::quellPfad("/data/bauteile/statikliste1.dat"), DruckZiel{&flaeche, nullptr}, variante);
        });
        texte << testsupport::pdfText(datei);
        ASSERT_FALSE(texte.last().isEmpty());
    }
    setzeDruckerPort(&port);
    for (const QString& t : texte) {
        qsizetype ab = 0;
        for (const char* teil : {"Montagegruppe 2", "Anzahl Module", "8", "Gesamtfläche Module", "15.6 m2", "Last je Haken", ".41 kN",
                                 "Montagegruppe 5", "Anzahl Module", "6", "Last je Haken", ".38 kN"}) {
            const qsizetype p = t.indexOf(QString::fromUtf8(teil), ab);
            EXPECT_GE(p, 0) << teil << "\n" << t.toStdString();
            ab = p < 0 ? ab : p + 1;
        }
        EXPECT_FALSE(t.contains(QStringLiteral("Datum")));   // the header section stays out
        EXPECT_FALSE(t.contains(QStringLiteral("LF1")));
    }
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Modul 1")));
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Modul 9")));
    EXPECT_FALSE(texte[1].contains(QStringLiteral("Modul 1")));
    EXPECT_FALSE(texte[1].contains(QStringLiteral("Modul 9")));
}
