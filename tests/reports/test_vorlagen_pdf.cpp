// The shipped templates run onto the printer port pointed at a folder: each gives a PDF whose
// text shows the heading, the roof and project rows and the list's columns in order.
#include "common/PdfPruefung.h"
#include "DruckFixture.h"
#include "common/PdfDateiDrucker.h"
#include "project/ProjectState.h"
#include "reports/Druckauftrag.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Listenzeilen.h"
#include "reports/Vorlage.h"
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include "Quellordner.h"

using namespace reports;

namespace {

// Whether the texts stand in the text in this order.
::testing::AssertionResult inFolge(const QString& text, const QStringList& teile)
{
    qsizetype ab = 0;
    for (const QString& t : teile) {
        const qsizetype p = text.indexOf(t, ab);
        if (p < 0)
            return ::testing::AssertionFailure() << "nicht (in Folge) gefunden: " << t.toStdString() << "\n" << text.toStdString();
        ab = p + t.size();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

class VorlagenPdfTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        project::resetState();
        project::Dach& d = project::state().dach;
        d.Name = QStringLiteral("Hauptdach Süd");
        d.DachArt = QStringLiteral("Sattel");
        d.DachXmm = 10000;
        d.DachYmm = 6000;
        d.Dachwinkel = 35;
        d.Pfetten = 0;
        d.PfettenDistanz = 800;
        project::Projekt& p = project::state().projekt;
        p.Projektnummer = 17;
        p.KName = QStringLiteral("Familie Muster");
        p.KOrt = QStringLiteral("Ulm");
        p.KWZ = QStringLiteral("2");
        p.KSLZ = QStringLiteral("2a");
        // The bill of materials and statics builders of a mounted roof, as rows.
        dienste().machStueckliste = [](Druckliste& l, const TextIdListe& ids) {
            const QMap<QString, QStringList> werte = {
                {QStringLiteral("STUECK"), {QStringLiteral("24"), QStringLiteral("48")}},
                {QStringLiteral("NAME"), {QStringLiteral("Modul 400 W"), QStringLiteral("Dachhaken Biber")}},
                {QStringLiteral("LAENGE"), {QStringLiteral("1722 mm"), QStringLiteral("-")}},
                {QStringLiteral("BREITE X HOEHE"), {QStringLiteral("1134 x 1722"), QStringLiteral("-")}},
                {QStringLiteral("GEWICHT"), {QStringLiteral("21,5 kg"), QStringLiteral("0,9 kg")}},
            };
            // The header row is the keywords as the template writes them, as the real one.
            l.neu(3);
            for (int k = 1; k <= l.AnzahlSpalten && k <= 10; ++k) {
                l.Zeilen[1].Spalte[k] = ids[k];
                for (int r = 2; r <= 3; ++r)
                    l.Zeilen[r].Spalte[k] = werte.value(ids[k].toUpper()).value(r - 2);
            }
        };
        dienste().MachStatikListe = [](Druckliste& l, const Zeilenfilter&) {
            l.neu(2);
            l.Zeilen[1].Spalte = {QString(), QStringLiteral("Gruppe 1"), QStringLiteral("Last je Haken 0,41 kN")};
            l.Zeilen[2].Spalte = {QString(), QStringLiteral("Gruppe 2"), QStringLiteral("Last je Haken 0,38 kN")};
        };
    }
    void TearDown() override
    {
        project::resetState();
        DruckFixture::TearDown();
    }
};

TEST_F(VorlagenPdfTest, EachShippedTemplatePrintsHeadingRoofRowsAndColumns)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext fehlt (poppler-utils, scripts/install-deps.sh)";
    struct Fall {
        const char* datei;
        int16_t variante;
        QStringList folge;
    };
    const QStringList kopf = {"Projekt", "17", "Kunde", "Familie Muster", "Dach", "Hauptdach Süd", "Dachart", "Sattel",
                              "Breite", "10000 mm", "Höhe", "6000 mm", "Neigung", "35 °", "Sparren Distanz", "800 mm"};
    const Fall faelle[] = {
        {"stueckliste1.dat", 0, QStringList{"Stückliste"} + kopf + QStringList{"Stueck", "Name", "Laenge", "24", "Modul 400 W", "1722 mm", "48", "Dachhaken Biber"}},
        {"stueckliste2.dat", 0, QStringList{"Stückliste lang"} + kopf + QStringList{"Stueck", "Name", "Breite x Hoehe", "Gewicht", "Laenge", "24", "Modul 400 W", "1134 x 1722", "21,5 kg", "1722 mm"}},
        {"stueckliste3.dat", 0, QStringList{"Stückliste rechtsbündig"} + kopf + QStringList{"Stueck", "Name", "Laenge", "24", "Modul 400 W", "1722 mm"}},
        {"statikliste1.dat", 0, QStringList{"Statikliste"} + kopf + QStringList{"Windzone", "2", "Schneelastzone", "2a", "Bauteil", "Wert", "Gruppe 1", "Last je Haken 0,41 kN", "Gruppe 2"}},
    };
    testsupport::PdfDateiDrucker pdf(dir.path());
    state().aktPrintJob = printJobVorgabe();
    state().aktPrintJob.papersize = 9;
    state().aktPrintJob.orientation = 1;
    applyPrintJob();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        state().aktPrintJob = printJobVorgabe();
        const QString datei = pdf.drucke(QString::fromLatin1(f.datei), [&] {
            DruckerFlaeche flaeche;
            druckeVorlage(testsupport::quellPfad("/data/bauteile/") + QString::fromLatin1(f.datei),
                          DruckZiel{&flaeche, nullptr}, f.variante);
        });
        ASSERT_EQ(pdf.port().lauf().dokumente, 1);
        EXPECT_TRUE(inFolge(testsupport::pdfText(datei), f.folge));
    }
    setzeDruckerPort(&port);
}

// The long bill's price list on paper (9 points, the placeholders "-" of the sum row at 150 mm and
// right-aligned at 170 mm, the total right-aligned at 190 mm): a total of any length from 1 to 14
// characters stands apart from every dash, which would make it read as negative; a long one
// takes a dash's room, and the total stays where the template puts it.
TEST_F(VorlagenPdfTest, NoTotalOfTheLongBillStandsBesideADash)
{
    testsupport::PdfDateiDrucker pdf(dir.path());
    state().aktPrintJob = printJobVorgabe();
    state().aktPrintJob.papersize = 9;
    state().aktPrintJob.orientation = 1;
    applyPrintJob();
    for (int n = 1; n <= 14; ++n) {
        // n characters: 8, 88, 888, then with cents: 8,88 ... 88888888888,88.
        const QString gesamt = n <= 3 ? QString(n, QLatin1Char('8')) : QString(n - 3, QLatin1Char('8')) + QStringLiteral(",88");
        SCOPED_TRACE(gesamt.toStdString());
        const QString dateiPreis = QString(gesamt).replace(QLatin1Char(','), QLatin1Char('.'));
        dienste().machPreisListe = [&](Druckliste& l) {
            machPreisListe(l, {{"1", "", "P", "Artikel", dateiPreis.toFloat(), dateiPreis}});
        };
        state().aktPrintJob = printJobVorgabe();
        const QString datei = pdf.drucke(QStringLiteral("preise%1").arg(n), [&] {
            DruckerFlaeche flaeche;
            druckeVorlage(testsupport::quellPfad("/data/bauteile/stueckliste2.dat"), DruckZiel{&flaeche, nullptr}, 0);
        });
        // The sum row (the heading row names "Summe" too).
        const QStringList summe =
            testsupport::pdfText(datei).split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^\\s*1\\s+Summe")));
        ASSERT_EQ(summe.size(), 1);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Summe(.*\\S)?(\\s+)") + QRegularExpression::escape(gesamt) + QStringLiteral("\\s*$"))
                .match(summe[0]);
        ASSERT_TRUE(m.hasMatch()) << summe[0].toStdString();
        EXPECT_FALSE(m.captured(1).endsWith(QLatin1Char('-')) && m.captured(2).size() < 3) << summe[0].toStdString();
    }
    setzeDruckerPort(&port);
}
