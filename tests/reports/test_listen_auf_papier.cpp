// The shipped list templates as the planner prints them: through the list viewer's "Ausdruck" on
// the printer "PDF-Datei", the file chosen in the save dialog. The statics list carries every
// column of a result line (the hook check's kilograms, the module counts); the bills of
// materials head their columns in German words, not with the template's keywords; no text lies
// on another; and the viewer, told to show another list while it is open, shows the list that
// "Ausdruck" then prints. With TEGRION_BILDSCHIRMFOTO naming a folder, the PDFs are kept there.
#include "common/NamenStueckliste.h"
#include "common/PdfPruefung.h"
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "mounting/MountingState.h"
#include "platform/Dateiwahl.h"
#include "platform/TextFile.h"
#include "project/DachMenue.h"
#include "reports/Artikelliste.h"
#include "reports/Druckauftrag.h"
#include "reports/Listenansicht.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "reports/Stueckliste.h"
#include "reports/Teileformular.h"
#include "reports/ui/ListenFenster.h"
#include "reports/ui/QtPrinterPort.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRectF>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include "Quellordner.h"

namespace {

// Every word of the file with its box in points, as pdftotext -bbox gives them.
struct Wort {
    int seite = 0;
    QRectF box;
    QString text;
};
std::vector<Wort> woerter(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression seite(QStringLiteral("<page "));
    static const QRegularExpression wort(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Wort> w;
    int s = 0;
    qsizetype ab = 0;
    for (;;) {
        const auto mw = wort.match(html, ab);
        if (!mw.hasMatch())
            break;
        // Pages begun before this word.
        for (auto ms = seite.match(html, ab); ms.hasMatch() && ms.capturedStart() < mw.capturedStart();
             ms = seite.match(html, ms.capturedEnd()))
            ++s;
        const double x0 = mw.captured(1).toDouble(), y0 = mw.captured(2).toDouble();
        w.push_back({s, QRectF(QPointF(x0, y0), QPointF(mw.captured(3).toDouble(), mw.captured(4).toDouble())), mw.captured(5)});
        ab = mw.capturedEnd();
    }
    return w;
}

// Pairs of words that lie on one another (more than a hair: glyph boxes of neighbours touch).
QStringList ueberlappungen(const QString& datei)
{
    const std::vector<Wort> w = woerter(datei);
    QStringList paare;
    for (size_t i = 0; i < w.size(); ++i)
        for (size_t j = i + 1; j < w.size(); ++j) {
            if (w[i].seite != w[j].seite)
                continue;
            const QRectF schnitt = w[i].box.intersected(w[j].box);
            if (schnitt.width() > 0.5 && schnitt.height() > 0.5)
                paare << w[i].text + QStringLiteral(" / ") + w[j].text;
        }
    return paare;
}

// The lines of the text that contain the label.
QStringList zeilenMit(const QString& text, const QString& label)
{
    return text.split(QLatin1Char('\n')).filter(label);
}

} // namespace

class ListenAufPapierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            << "pdftotext fehlt (poppler-utils, scripts/install-deps.sh)";
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        reports::resetState();
        reports::resetListen();
        reports::listenAnsicht() = {};
        qt = std::make_unique<reports::QtPrinterPort>(qdrucker);
        // The file printer, chosen as the user chooses it: the last of the list.
        ASSERT_TRUE(qt->waehleDrucker(static_cast<int>(qt->druckerNamen().size()) - 1, nullptr));
        ASSERT_EQ(qt->geraeteName(), reports::PdfDateiName);
        reports::setzeDruckerPort(qt.get());
        reports::state().aktPrintJob = reports::printJobVorgabe();
        reports::state().aktPrintJob.papersize = 9;
        reports::state().aktPrintJob.orientation = 1;
        reports::applyPrintJob();
        reports::installiereListenzeilen();
        reports::installiereStueckliste();
        // The program's sources of the price list and the roof overview.
        reports::listenQuellen().preisTeile = reports::preisTeileDerTeileListe;
        reports::listenQuellen().infoZeilen = [] {
            return QStringList{QStringLiteral("Module: 10"), QStringLiteral("Leistung: 3,7 kW"),
                               QStringLiteral("Fläche: 17,9 m²")};
        };
    }
    void TearDown() override
    {
        delete reports::ListenFenster::offen();
        project::resetDachMenueDienste();
        reports::setzeDruckerPort(nullptr);
        reports::listenQuellen() = {};
        reports::listenAnsicht() = {};
        reports::resetListen();
        reports::resetState();
        QLocale::setDefault(QLocale::c());
    }

    // "Ausdruck" in the viewer, the file chosen as name in the roof's folder; the file's path,
    // empty when none was written. Every message but the one that says where it went fails.
    QString drucke(reports::ListenFenster& fenster, const QString& name)
    {
        const QString pfad = f.dachOrdner() + name;
        wahl->antworten << pfad;
        fenster.Command1->click();
        for (const auto& m : f.ui().messages)
            if (!m.text.contains(pfad))
                ADD_FAILURE() << m.text.toStdString();
        f.ui().messages.clear();
        if (const QString ablage = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO"); !ablage.isEmpty())
            QFile::copy(pfad, ablage + QLatin1Char('/') + name);
        return QFile::exists(pfad) ? pfad : QString();
    }
    // The shipped templates in the data folder, without the rest of the sample library.
    void vorlagen()
    {
        QDir().mkpath(f.datenOrdner() + QStringLiteral("bauteile"));
        for (const char* n : {"stueckliste1.dat", "stueckliste2.dat", "stueckliste3.dat", "statikliste1.dat"})
            ASSERT_TRUE(QFile::copy(testsupport::quellPfad("/data/bauteile/") + QLatin1String(n),
                                    f.datenOrdner() + QStringLiteral("bauteile/") + QLatin1String(n)));
    }
    // The mounted sample roof: 5 x 2 modules of group 1 on a tiled rafter roof.
    void montiereMusterdach()
    {
        f.sparrendach().eindeckung(0).sparren(400, 800, 12).modulFeld(1000, 1000, 5, 2).gruppe(1).selektiert().bibliothek();
        ASSERT_TRUE(f.montiereGruppe(1));
        mounting::state().aktMontageNummer = 0;
        mounting::state().aktMontageTyp = 0;
    }

    montagetest::DachFixture f{10000, 6000};
    platform::ScopedScriptedDateiwahl wahl;
    QPrinter qdrucker{QPrinter::HighResolution};
    std::unique_ptr<reports::QtPrinterPort> qt;
};

// A group's result file as the statics run writes it, printed in both variants: each line with
// its second and third part, side by side, and nothing written over anything else. With the
// roof and the site changed after the run, the warning above the figures says so, within the
// page.
TEST_F(ListenAufPapierTest, StaticsListPrintsEveryColumnOfAResultLine)
{
    vorlagen();
    // The roof, site, modules and hooks the file's run judged.
    f.dachart(QStringLiteral("Flach"), 0.0f, 5000).standort("2", "2", "0", 300);
    f.dach().VariablenTyp = QStringLiteral("Scharf");
    f.modulFeld(100, 100, 4, 2).gruppe(1);
    for (int k = 0; k < 4; ++k) {
        f.teil(QStringLiteral("Ziegelhaken"), 1200 + 1000 * k, 1500).gruppe(1);
        f.bauteil(f.anzahl()).Maxlast = 600;
    }
    ASSERT_TRUE(QFile::copy(testsupport::quellPfad("/tests/statics/data/stat1.txt"), f.dachOrdner() + QStringLiteral("stat1.txt")));
    const struct {
        int art;
        bool module;   // the single modules' lines are listed
    } faelle[] = {{3, true}, {4, false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        reports::listenAnsicht().ListenArt = static_cast<int16_t>(fall.art);
        reports::ListenFenster fenster;
        const QString pdf = drucke(fenster, QStringLiteral("statik%1.pdf").arg(fall.art));
        ASSERT_FALSE(pdf.isEmpty());
        const QString text = testsupport::pdfText(pdf);
        const struct {
            const char* label;
            const char* rest;   // the line's second and third part, as a pattern
        } zeilen[] = {
            {"Maximale Hakenlast", "2400 kg Je Haken\\s+600 kg"},
            {"Last je Haken Druck", "4\\.82 kN\\s+491\\.26 kg"},
            {"Last je Haken Zug", "-4\\.09 kN\\s+-416\\.9 kg"},
            {"Module in Durchschnittslast", "D\\s+8 S: 6"},
            {"qz nach Regelfall", "0\\.585 kN/m2\\s+59\\.65 kg/m2"},
            {"Schneelast auf Dachfläche", "0\\.712 kN/m2\\s+72\\.618 kg/m2"},
            {"Gewicht Montagegruppe/GrFl.", "0\\.110 kN/m2\\s+11\\.270 kg/m2"},
            {"1.35 G + 1.5 (Winddruck + .5 Schnee)", "0\\.859 kN/m2"},
        };
        for (const auto& z : zeilen) {
            SCOPED_TRACE(z.label);
            const QStringList treffer = zeilenMit(text, QString::fromUtf8(z.label));
            ASSERT_EQ(treffer.size(), 1) << text.toStdString();
            EXPECT_TRUE(QRegularExpression(QString::fromUtf8(z.rest)).match(treffer[0]).hasMatch()) << treffer[0].toStdString();
        }
        EXPECT_EQ(text.contains(QStringLiteral("Druck/Fläche")), fall.module);
        EXPECT_FALSE(text.contains(QStringLiteral("Achtung")));
        EXPECT_EQ(ueberlappungen(pdf), QStringList{});
    }

    // Everything the verdict rests on changed: the longest warning, in rows within the page.
    f.bauteil(8).Loeschflag = 1;
    f.bauteil(9).Maxlast = 500;
    f.projekt().KWZ = QStringLiteral("3");
    f.dach().Dachwinkel = 5;
    reports::listenAnsicht().ListenArt = 3;
    reports::ListenFenster fenster;
    const QString pdf = drucke(fenster, QStringLiteral("statik_geaendert.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList zeilen = testsupport::pdfText(pdf).split(QLatin1Char('\n'));
    const qsizetype an = zeilen.indexOf(zeilen.filter(QStringLiteral("Achtung")).value(0));
    ASSERT_GE(an, 0) << zeilen.join('\n').toStdString();
    QString warnung;
    for (qsizetype i = an; i < zeilen.size() && !warnung.endsWith(QStringLiteral("neu berechnen.")); ++i)
        warnung += (warnung.isEmpty() ? QString() : QStringLiteral(" ")) + zeilen[i].simplified();
    EXPECT_EQ(warnung, QStringLiteral("Achtung: Die Belegung, die Haken, die Standortdaten und die Dachdaten wurden nach "
                                      "dieser Statikberechnung geändert – bitte die Statik neu berechnen."));
    EXPECT_LT(an, zeilen.indexOf(zeilenMit(zeilen.join('\n'), QStringLiteral("Gewicht 8 Module")).value(0)));
    EXPECT_LT(an, zeilen.indexOf(zeilenMit(zeilen.join('\n'), QStringLiteral("Dimensionierung")).value(0)));
    for (const Wort& w : woerter(pdf))
        EXPECT_LT(w.box.right(), 595.0 - 20.0) << w.text.toStdString();   // A4: 595 points across
    EXPECT_EQ(ueberlappungen(pdf), QStringList{});
}

// The three bills of materials of the mounted sample roof, with a hand-corrected row so that the
// price list's sum row carries its long note.
TEST_F(ListenAufPapierTest, BillsOfMaterialsHeadTheirColumnsInGermanWithoutOverlaps)
{
    montiereMusterdach();
    reports::initKategorien();
    reports::LadeArtikelListe();
    reports::LadePreisListe();
    {
        testsupport::namenStueckliste();
        reports::Teileformular form;
        form.baue();
        form.zeilen[0].menge = QStringLiteral("99");
        ASSERT_EQ(form.ok(), "");
        reports::Teileformular wieder;   // the next opening brings the correction back
        wieder.baue();
        ASSERT_EQ(wieder.ok(), "");
    }
    const struct {
        int art;
        QStringList kopf;   // the column headings, in order on one line
    } faelle[] = {
        {0, {"Stueck", "Name", "Laenge"}},
        {1, {"Stueck", "Name", "Breite x Hoehe", "Gewicht", "Laenge"}},
        {2, {"Stueck", "Name", "Laenge"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        reports::listenAnsicht().ListenArt = static_cast<int16_t>(fall.art);
        reports::ListenFenster fenster;
        const QString pdf = drucke(fenster, QStringLiteral("stueck%1.pdf").arg(fall.art));
        ASSERT_FALSE(pdf.isEmpty());
        const QString text = testsupport::pdfText(pdf);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s*") + fall.kopf.join(QStringLiteral("\\s+")) + QStringLiteral("\\n"))
                        .match(text)
                        .hasMatch())
            << text.toStdString();
        for (const char* schluessel : {"STUECK", "NAME", "LAENGE", "BREITE X HOEHE", "GEWICHT"})
            EXPECT_FALSE(text.contains(QString::fromLatin1(schluessel))) << schluessel << "\n" << text.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s*10\\s+Modul370")).match(text).hasMatch()) << text.toStdString();
        if (fall.art == 1) {
            EXPECT_TRUE(text.contains(QStringLiteral("manuelle Änderungen"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Dachinformationen")));
        }
        EXPECT_EQ(ueberlappungen(pdf), QStringList{});
    }
}

// A price list over 100 000 on paper: every row and the total with its cents, the total the sum
// of the printed rows.
TEST_F(ListenAufPapierTest, PriceListOverAHundredThousandKeepsItsCentsOnPaper)
{
    montiereMusterdach();
    reports::listenQuellen().preisTeile = [] {
        return std::vector<reports::PreisTeil>{{"1", "", "WR-1", "Wechselrichter", 100800.0f},
                                               {"14", "", "K-1", "Klemme", 2.15f},
                                               {"37", "", "K-2", "Endklemme", 2.15f},
                                               {"1", "", "MO-1", "Montage", 44999.1f},
                                               {"1234", "", "M-1", "Modul", 81.23f}};
    };
    reports::listenAnsicht().ListenArt = 1;   // "Stückliste lang": parts, then the price list
    reports::ListenFenster fenster;
    const QString pdf = drucke(fenster, QStringLiteral("preise_gross.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = testsupport::pdfText(pdf);
    for (const char* zeile : {"1\\s+Wechselrichter\\s+WR-1\\s+100800\\s+100800", "14\\s+Klemme\\s+K-1\\s+2,15\\s+30,1",
                              "1\\s+Montage\\s+MO-1\\s*44999,1\\s+44999,1",
                              "1234\\s+Modul\\s+M-1\\s+81,23\\s+100237,82",
                              // The price column's dash gives way to the total that comes near it.
                              "1287\\s+Summe\\s+-\\s+246146,57"})
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(zeile)).match(text).hasMatch()) << zeile << "\n" << text.toStdString();
    EXPECT_EQ(ueberlappungen(pdf), QStringList{});
}

// Prices of 7 to 12 characters beside order numbers of several lengths, as the long bill of
// materials prints them in 9 points (the order number left-aligned at 150 mm, the price
// right-aligned at 170 mm): each order number stands apart from its price and each price from its
// sum ("1101" and "60000,37" printed "110160000,37"), and nothing lies on anything else.
TEST_F(ListenAufPapierTest, NoPriceRunsIntoItsOrderNumber)
{
    montiereMusterdach();
    static const struct {
        const char* id;
        const char* preis;   // as the price file writes it, and so printed
    } zeilen[] = {{"1199", "9999.99"},           {"1101", "60000.37"},        {"1102", "99999.99"},
                  {"1103", "123456.78"},         {"WR-12", "1234567.89"},     {"4711-XL", "12345678.91"},
                  {"2101", "123456789.12"},      {"WECHSELRICHTER-1", "1234567.89"}};
    reports::listenQuellen().preisTeile = [] {
        std::vector<reports::PreisTeil> teile;
        for (const auto& z : zeilen)
            teile.push_back({"1", "", z.id, "Artikel", QString::fromLatin1(z.preis).toFloat(), z.preis});
        return teile;
    };
    reports::listenAnsicht().ListenArt = 1;   // "Stückliste lang": parts, then the price list
    reports::ListenFenster fenster;
    const QString pdf = drucke(fenster, QStringLiteral("preise_lang.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = testsupport::pdfText(pdf);
    for (const auto& z : zeilen) {
        const QString preis = QRegularExpression::escape(QString::fromLatin1(z.preis).replace(QLatin1Char('.'), QLatin1Char(',')));
        const QString muster = QStringLiteral("Artikel\\s+") + QRegularExpression::escape(QLatin1String(z.id)) + QStringLiteral("\\s+")
                               + preis + QStringLiteral("\\s+") + preis + QStringLiteral("\\s");
        EXPECT_TRUE(QRegularExpression(muster).match(text).hasMatch()) << z.id << "\n" << text.toStdString();
    }
    EXPECT_EQ(ueberlappungen(pdf), QStringList{});
}

// Chosen from the menu while the viewer is open, a list is rendered at once, the one shown too;
// "Ausdruck" right after a choice renders it before it prints. The protocol names each rendering and printout.
TEST_F(ListenAufPapierTest, ViewerShowsTheListItPrintsAfterAMenuChange)
{
    vorlagen();
    f.modulFeld(1000, 1000, 4, 2).gruppe(1);
    ASSERT_TRUE(QFile::copy(testsupport::quellPfad("/tests/statics/data/stat1.txt"), f.dachOrdner() + QStringLiteral("stat1.txt")));
    reports::installiereListenFenster(nullptr);
    const auto listenZeilen = [] {
        QStringList z;
        for (const QString& l : core::protokoll().zeilen())
            if (l.contains(QStringLiteral("Liste:")))
                z << l.mid(l.indexOf(QStringLiteral("Liste:")));
        return z;
    };
    project::dachMenueDienste().zeigListe(0);
    reports::ListenFenster* fenster = reports::ListenFenster::offen();
    ASSERT_NE(fenster, nullptr);
    {
        QSignalSpy gerendert(fenster, &reports::ListenFenster::gerendert);
        ASSERT_TRUE(gerendert.wait(10000));
    }
    EXPECT_EQ(listenZeilen(), QStringList{"Liste:stück1"});

    // Another list from the menu: shown without a resize.
    {
        QSignalSpy gerendert(fenster, &reports::ListenFenster::gerendert);
        project::dachMenueDienste().zeigListe(4);
        ASSERT_TRUE(gerendert.wait(10000));
    }
    EXPECT_EQ(reports::ListenFenster::offen(), fenster);
    const QString pdf = drucke(*fenster, QStringLiteral("kurz.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(testsupport::pdfText(pdf).contains(QStringLiteral("Maximale Hakenlast")));
    EXPECT_EQ(listenZeilen(), (QStringList{"Liste:stück1", "Liste:statik2", "Liste:statik2"}));

    // "Ausdruck" before the new choice has been rendered: the rendering comes first.
    const int vorher = fenster->renderungen;
    project::dachMenueDienste().zeigListe(3);
    ASSERT_FALSE(drucke(*fenster, QStringLiteral("lang.pdf")).isEmpty());
    EXPECT_EQ(fenster->renderungen, vorher + 1);
    EXPECT_EQ(listenZeilen().mid(3), (QStringList{"Liste:statik1", "Liste:statik1"}));

    // The same list chosen again is built anew: a choice is a list of the roof as it is now.
    QSignalSpy gerendert(fenster, &reports::ListenFenster::gerendert);
    project::dachMenueDienste().zeigListe(3);
    ASSERT_TRUE(gerendert.wait(10000));
    EXPECT_EQ(fenster->renderungen, vorher + 2);
    EXPECT_EQ(listenZeilen().mid(5), QStringList{"Liste:statik1"});
}
