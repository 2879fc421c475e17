// The shipped short bill of materials printed for a mounted sample roof: the PDF shows each part
// with its count as the roof holds it.
#include "common/NamenStueckliste.h"
#include "common/PdfPruefung.h"
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "mounting/Schrittfolge.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "reports/Druckauftrag.h"
#include "reports/DruckerFlaeche.h"
#include "reports/PrinterPort.h"
#include "reports/ReportsState.h"
#include "reports/Stueckliste.h"
#include "reports/Vorlage.h"
#include "reports/Artikelliste.h"
#include "reports/Listenansicht.h"
#include "reports/Listenzeilen.h"
#include "reports/Teileformular.h"
#include "drawing/DrawingState.h"
#include "drawing/Uebersicht.h"
#include "core/Protokoll.h"
#include "reports/ui/FormPreise.h"
#include "reports/ui/ListenFenster.h"
#include "core/Einstellungen.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include "common/PdfDateiDrucker.h"
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include "Quellordner.h"

namespace {

// Prints the template on an A4 portrait print job to a PDF file in ordner, on the printer
// "PDF-Datei" in a print run as a print command would; the file and the documents printed.
std::pair<QString, int> druckeAlsPdf(const QString& vorlage, const QString& ordner)
{
    testsupport::PdfDateiDrucker pdf(ordner);
    reports::state().aktPrintJob = reports::printJobVorgabe();
    reports::state().aktPrintJob.papersize = 9;
    reports::state().aktPrintJob.orientation = 1;
    reports::applyPrintJob();
    const QString datei = pdf.drucke(QStringLiteral("liste"), [&] {
        reports::DruckerFlaeche flaeche;
        reports::druckeVorlage(vorlage, reports::DruckZiel{&flaeche, nullptr}, 0);
    });
    return {datei, pdf.port().lauf().dokumente};
}

// The sample roof: 5 x 2 modules of group 1 on a tiled rafter roof, mounted with the sample
// library's default request of type 1.
void montiereMusterdach(montagetest::DachFixture& f)
{
    f.sparrendach().eindeckung(0).sparren(400, 800, 12).modulFeld(1000, 1000, 5, 2).gruppe(1).selektiert().bibliothek();
    ASSERT_TRUE(f.montiereGruppe(1));
    mounting::state().aktMontageNummer = 0;
    mounting::state().aktMontageTyp = 0;
}

} // namespace

TEST(StuecklistePdf, MountedSampleRoofPrintsItsPartsWithCounts)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext fehlt (poppler-utils, scripts/install-deps.sh)";
    montagetest::DachFixture f(10000, 6000);
    montiereMusterdach(f);

    // What the roof holds, by library Id: pieces, and for rails their number and length.
    QMap<QString, int> stueck;
    QMap<QString, int> schienenLaenge;
    int haken = 0;
    for (int32_t i = 1; i <= f.anzahl(); ++i) {
        const Bauteil& b = f.bauteil(i);
        if (b.Loeschflag != 0 || !layer::LayerMitTeilen(b.Layer))
            continue;
        const QString id = b.Id.section(QLatin1Char('@'), 0, 0);
        stueck[id] += b.Anzahl;
        if (b.Layer == layer::L_MONT1 || b.Layer == layer::L_MONT2)
            schienenLaenge[id] += std::max(b.Istbreite, b.Isthoehe);
        haken += b.Layer == layer::L_MONT0 && !b.Variante.contains(QLatin1Char('B'));
    }
    ASSERT_EQ(stueck.value(QStringLiteral("Modul370")), 10);
    ASSERT_FALSE(schienenLaenge.isEmpty());

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    reports::resetState();
    reports::installiereStueckliste();
    const auto [pdf, dokumente] = druckeAlsPdf(testsupport::quellPfad("/data/bauteile/stueckliste1.dat"), f.datenOrdner());
    QLocale::setDefault(QLocale::c());
    ASSERT_EQ(dokumente, 1);
    const QString text = testsupport::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Stückliste"))) << text.toStdString();

    auto zeile = [&text](const QString& muster) {
        return QRegularExpression(QStringLiteral("(^|\\n)\\s*") + muster).match(text).hasMatch();
    };
    for (auto it = stueck.cbegin(); it != stueck.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (schienenLaenge.contains(it.key())) {
            const int l = schienenLaenge.value(it.key());
            const QString meter = QLocale(QLocale::German).toString(l / 1000.0, 'f', QLocale::FloatingPointShortest);
            EXPECT_TRUE(zeile(QString::number(it.value()) + QStringLiteral(" Teile\\s+") + it.key() + QStringLiteral("\\s+")
                              + QRegularExpression::escape(meter) + QStringLiteral(" m = ") + QString::number((l + 5990) / 6000)
                              + QStringLiteral(" Schienen")))
                << text.toStdString();
        } else {
            EXPECT_TRUE(zeile(QString::number(it.value()) + QStringLiteral("\\s+") + it.key() + QStringLiteral("\\s+-")))
                << text.toStdString();
        }
    }
    // Hooks of a "B" variant need no hammer-head screw.
    EXPECT_EQ(zeile(QString::number(haken) + QStringLiteral("\\s+Hammerkopfschrauben")), haken > 0) << text.toStdString();
    EXPECT_TRUE(zeile(QStringLiteral("\\d+\\s+Verbinder"))) << text.toStdString();
    const reports::State& s = reports::state();
    EXPECT_EQ(s.AnzahlModule, 10);
    EXPECT_EQ(s.ModulDicke, 35);
    reports::resetState();
}

// The parts form over the mounted sample roof's bill of materials with the sample article list,
// and the list viewer on its first page; screenshots when TEGRION_BILDSCHIRMFOTO names a folder.
TEST(StuecklistePdf, SampleRoofPartsFormAndListViewer)
{
    montagetest::DachFixture f(10000, 6000);
    montiereMusterdach(f);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    reports::resetState();
    reports::resetListen();
    reports::installiereStueckliste();
    reports::initKategorien();
    reports::LadeArtikelListe();
    ASSERT_GT(reports::listen().AnzahlArtikel, 20);
    testsupport::namenStueckliste();
    const QString foto = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO");

    reports::FormPreise form;
    QSignalSpy aufgebaut(&form, &reports::FormPreise::aufgebaut);
    form.show();
    ASSERT_TRUE(aufgebaut.wait(10000));
    // Rails in metres of whole pieces, hooks, clamps as the set for ten modules, screws, connectors.
    QStringList labels;
    for (const auto& w : form.widgets)
        labels << w.label->text();
    EXPECT_TRUE(labels.filter(QStringLiteral("M4SCHIENE")).size() >= 1) << labels.join('|').toStdString();
    for (const auto& w : form.widgets)
        if (w.label->text().contains(QLatin1String("M4SCHIENE"))) {
            EXPECT_TRUE(w.menge->text().endsWith(QLatin1String(" m"))) << w.menge->text().toStdString();
            EXPECT_TRUE(w.combo->currentText().contains(QLatin1String("l=6000")));   // the rails' own article
        }
    if (!foto.isEmpty()) {
        EXPECT_TRUE(form.grab().save(foto + QStringLiteral("/teileformular.png")));
    }
    form.Command2->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_GT(reports::listen().AnzahlTeile, 3);

    reports::dienste().FormPreise = {};
    reports::listenAnsicht().ListenArt = 0;
    auto* fenster = new reports::ListenFenster;
    QSignalSpy gerendert(fenster, &reports::ListenFenster::gerendert);
    fenster->resize(900, 1100);
    fenster->show();
    ASSERT_TRUE(gerendert.wait(10000));
    ASSERT_GE(fenster->vorschau->seiten.size(), 1u);
    if (!foto.isEmpty()) {
        EXPECT_TRUE(fenster->grab().save(foto + QStringLiteral("/listenansicht.png")));
    }
    delete fenster;
    QLocale::setDefault(QLocale::c());
    reports::resetListen();
    reports::resetState();
}

// "Stückliste lang" of the mounted sample roof as a user gets it: the preview runs the parts
// form (here confirmed as it comes), then the list goes to the printer, a PDF. After the parts
// it prints the price list of the saved parts list, every row with its article, order number
// and price, no guess among them, and the total, then the roof's overview with the roof's name.
TEST(StuecklistePdf, LongListPrintsPriceListWithTotalAndRoofInfo)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext fehlt (poppler-utils, scripts/install-deps.sh)";
    montagetest::DachFixture f(10000, 6000);
    montiereMusterdach(f);
    f.dach().Name = QStringLiteral("Musterdach Süd");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    reports::resetState();
    reports::resetListen();
    core::resetProtokoll();
    reports::installiereStueckliste();
    reports::installiereListenzeilen();
    reports::initKategorien();
    reports::LadeArtikelListe();
    reports::LadePreisListe();
    reports::listenQuellen().preisTeile = reports::preisTeileDerTeileListe;
    drawing::state().dienste.dachComboText = [] { return QStringLiteral("1 Musterdach Süd"); };
    reports::listenQuellen().infoZeilen = [] { return drawing::uebersichtZeilen(); };
    reports::dienste().FormPreise = [] {
        reports::Teileformular form;
        form.baue();
        EXPECT_EQ(form.ok(), "");
    };
    const QString vorlage = testsupport::quellPfad("/data/bauteile/stueckliste2.dat");
    {
        reports::BildVorschau vorschau(QSize(595, 842), 10);
        reports::Vorschau ziel = vorschau.ziel();
        reports::druckeVorlage(vorlage, reports::DruckZiel{nullptr, &ziel}, 0);
    }
    const reports::Listen& l = reports::listen();
    ASSERT_GT(l.AnzahlTeile, 3);

    const QString text = testsupport::pdfText(druckeAlsPdf(vorlage, f.datenOrdner()).first);
    ASSERT_FALSE(text.isEmpty());

    // Every parts row: quantity, article name, order number, unit price and line sum; the
    // total as the rows add up, to the cent.
    double gesamt = 0;
    for (int32_t i = 1; i <= l.AnzahlTeile; ++i) {
        const reports::TeileZeile& t = l.TeileListe[static_cast<size_t>(i)];
        SCOPED_TRACE(t.BestellNr.toStdString());
        EXPECT_TRUE(t.Kommentar.isEmpty()) << t.Kommentar.toStdString();
        const QString name = reports::gibArtikelName(t);
        const double preis = std::floor((static_cast<double>(reports::gibPreis(t)) + 0.001) * 100.0) / 100.0;
        ASSERT_FALSE(name.isEmpty());
        ASSERT_GT(preis, 0.0);
        const double menge = t.Stueck.trimmed().section(QLatin1Char(' '), 0, 0).toDouble();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s*") + QRegularExpression::escape(t.Stueck.trimmed()) + QStringLiteral("\\s+")
                                       + QRegularExpression::escape(name) + QStringLiteral("\\s+") + t.BestellNr + QStringLiteral("\\s+[\\d,]+\\s+[\\d,]+\\s*\\n"))
                        .match(text)
                        .hasMatch())
            << text.toStdString();
        gesamt += preis * menge;
    }
    const QRegularExpressionMatch summe =
        QRegularExpression(QStringLiteral("\\n\\s*\\d+\\s+Summe\\s+-\\s+-\\s+([\\d,]+)\\s*\\n")).match(text);
    ASSERT_TRUE(summe.hasMatch()) << text.toStdString();
    EXPECT_NEAR(QLocale(QLocale::German).toDouble(summe.captured(1)), gesamt, 0.005) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Artikel vermutet")));
    // The price list comes after the parts, the roof's overview after the prices.
    const qsizetype preise = text.indexOf(QStringLiteral("Preisliste"));
    const qsizetype info = text.indexOf(QStringLiteral("Dachinformationen"));
    EXPECT_GT(preise, text.indexOf(QStringLiteral("Verbinder")));
    EXPECT_GT(info, summe.capturedStart()) << text.toStdString();
    EXPECT_GT(text.indexOf(QStringLiteral("Übersicht 1 Musterdach Süd")), info) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Leistung Module\\s+3700 W")).match(text).hasMatch()) << text.toStdString();

    QLocale::setDefault(QLocale::c());
    reports::listenQuellen() = {};
    reports::resetListen();
    reports::resetState();
}
