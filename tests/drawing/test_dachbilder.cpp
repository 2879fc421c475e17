#include "DrawingFixture.h"
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/Dachbilder.h"
#include "drawing/LayerTabellen.h"
#include "drawing/Regionbilder.h"
#include "drawing/ui/DeskSzene.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <functional>

namespace {

// A roof of 16000 x 8000 mm on a desk of 800 x 400 pixels at 20 mm per pixel, zero point
// (-2000, -1000): the roof area is desk pixels (100, 50)-(900, 450), cut to the desk. One red
// component image stands at (200, 100), 100 x 50 pixels.
class Dachbilder : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ordner = std::make_unique<QTemporaryDir>();
        QDir(ordner->path()).mkpath(QStringLiteral("pictures"));
        QDir(ordner->path()).mkpath(QStringLiteral("projekte/pro12"));
        core::einstellungen().NetzWerkPfad = ordner->path() + QStringLiteral("/");
        auto& a = drawing::state().ansicht;
        a.PDeskBreite = 800;
        a.PDeskHoehe = 400;
        a.mmProPixel = 20;
        a.PixelProMm = 0.05f;
        a.NullpunktX = -2000;
        a.NullpunktY = -1000;
        sicht = std::make_unique<drawing::DeskView>();
        sicht->resize(800, 400);
        sicht->setBackgroundBrush(QColor(255, 255, 255));
        auto& bilder = drawing::state().deskBilder.pBauteil;
        bilder.resize(2);
        drawing::BauteilBild& b = bilder[1];
        b.geladen = b.sichtbar = true;
        b.left = 200;
        b.top = 100;
        b.width = 100;
        b.height = 50;
        b.z = 1;
        b.bild = QImage(100, 50, QImage::Format_RGB32);
        b.bild.fill(Qt::red);
        auto& d = drawing::state().dachbild;
        d.daten = [this] { return daten; };
        d.deskAufnahme = [this](const QRect& r) { return sicht->aufnahme(r); };
        daten = {12, 4, 12, 3, 16000, 8000};
    }
    void TearDown() override
    {
        platform::setAtomicWriteFault({});
        sicht.reset();
        DrawingTest::TearDown();
    }
    QString datei(const QString& rel) const { return ordner->path() + QLatin1Char('/') + rel; }
    static QImage lies(const QString& pfad) { return QImage(pfad, "BMP"); }

    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<drawing::DeskView> sicht;
    drawing::DachbildDaten daten;
};

TEST_F(Dachbilder, PreviewIsTheRoofAreaOfTheDeskAsBitmapUnderItsJpgName)
{
    drawing::state().deskBilder.PTempBild = QStringLiteral("modul");
    drawing::m_dach_autobildspeichern();
    const QString pfad = datei(QStringLiteral("pictures/pro12_dach3.jpg"));
    EXPECT_TRUE(testsupport::readBytes(pfad).startsWith("BM"));
    const QImage bild = lies(pfad);
    EXPECT_EQ(bild.size(), QSize(700, 350));             // (100, 50)-(800, 400): cut to the desk
    EXPECT_EQ(bild.pixel(100, 50), qRgb(255, 0, 0));      // the component at desk (200, 100)
    EXPECT_EQ(bild.pixel(99, 50), qRgb(255, 255, 255));
    ASSERT_FALSE(prot.isEmpty());
    EXPECT_TRUE(prot.last().startsWith(QStringLiteral("OK:SavePicturepro12_dach3  ")));
    // The capture is not left behind as a component's source picture.
    EXPECT_TRUE(drawing::state().deskBilder.PTempBild.isEmpty());
    EXPECT_FALSE(drawing::state().deskBilder.PTempGeladen);
}

// A shaped component (a hip roof's hip area) shows on the desk as its region picture over the
// images: the roof's pictures show it as the desk does, cut to its shape.
TEST_F(Dachbilder, PreviewShowsTheRegionPicturesAsTheDeskDoes)
{
    drawing::RegionBilder& r = drawing::state().regionBilder;
    r.regionPic.resize(2);
    r.RegionPicBauteil.resize(2);
    r.RegionPicZahl = 1;
    drawing::RegionBild& hip = r.regionPic[1];
    hip.sichtbar = true;
    hip.left = 400;
    hip.top = 100;
    hip.width = hip.height = 100;
    hip.bild = QImage(100, 100, QImage::Format_RGB32);
    hip.bild.fill(Qt::blue);
    // The left triangle below the diagonal.
    hip.mitRegion = true;
    hip.region = QRegion(QPolygon({QPoint(0, 0), QPoint(0, 100), QPoint(100, 100)}));
    drawing::m_dach_autobildspeichern();
    const QImage bild = lies(datei(QStringLiteral("pictures/pro12_dach3.jpg")));
    ASSERT_FALSE(bild.isNull());
    // Desk (400, 100) is (300, 50) in the picture.
    EXPECT_EQ(bild.pixel(300 + 10, 50 + 80), qRgb(0, 0, 255));
    EXPECT_EQ(bild.pixel(300 + 80, 50 + 10), qRgb(255, 255, 255));
    hip.sichtbar = false;
    drawing::m_dach_autobildspeichern();
    EXPECT_EQ(lies(datei(QStringLiteral("pictures/pro12_dach3.jpg"))).pixel(300 + 10, 50 + 80), qRgb(255, 255, 255));
}

// Right after a redraw the region pictures wait for the heartbeat (RegionsNeu), and the shaped
// component's own image stands whole on the desk. Every picture of the roof takes them as the
// heartbeat leaves them: the shape, or with "keine Dreiecke" the whole rectangle.
TEST_F(Dachbilder, PicturesTakenBeforeTheHeartbeatShowTheShapesAsItLeavesThem)
{
    drawing::fuelleLayerTabellen();
    drawing::state().dienste.versteckeBild = [](int32_t i) { drawing::versteckeBild(i); };
    // The red image at desk (200, 100) is a left upper triangle of 2000 x 1000 mm.
    auto& c = core::state();
    Bauteil b;
    b.Rechteck = RECTL{3000, 2000, 5000, 3000};
    b.Layer = layer::L_SPERR;
    b.HasRegion = 1;
    b.RegionType = QStringLiteral("DOL");
    b.ZeichenStatus = -1;
    c.Bauteile.assign(2, Bauteil());
    c.Bauteile[1] = b;
    c.AnzahlBauteile = 1;
    // Desk points against the roof's corner (100, 50): in the triangle, and in the image's
    // rectangle outside the triangle.
    const QPoint drinnen(210, 110), draussen(290, 140);
    const struct {
        const char* weg;
        std::function<QImage()> bild;
        double massstab;   // picture pixels per desk pixel
    } wege[] = {
        {"preview", [this] {
             drawing::m_dach_autobildspeichern();
             return lies(datei(QStringLiteral("pictures/pro12_dach3.jpg")));
         }, 1.0},
        {"thumbnail", [this] {
             drawing::savedachbild();
             return lies(datei(QStringLiteral("projekte/pro12/dach3.jpg")));
         }, 300.0 / 800.0},
        {"capture of the printout", [] {
             const QImage bild = drawing::nimmAuf(100, 50, 900, 450);
             drawing::vergissAufnahme();
             return bild;
         }, 1.0},
    };
    for (const bool keineDreiecke : {false, true}) {
        for (const auto& w : wege) {
            SCOPED_TRACE(std::string(w.weg) + (keineDreiecke ? " keine Dreiecke" : ""));
            core::optionen().setzeXCheck(4, keineDreiecke ? 1 : 0);
            drawing::releasePicnr();
            drawing::platziereBild(1, QRect(200, 100, 100, 50));   // the redraw shows the image whole
            drawing::state().RegionsNeu = 1;
            const QImage bild = w.bild().convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(bild.isNull());
            const auto bei = [&](QPoint desk) {
                return QColor(bild.pixel(((QPointF(desk) - QPointF(100, 50)) * w.massstab).toPoint()));
            };
            EXPECT_EQ(bei(drinnen), QColor(Qt::red));
            EXPECT_EQ(bei(draussen), keineDreiecke ? QColor(Qt::red) : QColor(Qt::white));
        }
    }
}

TEST_F(Dachbilder, ThumbnailIs300PixelsWideAndSkippedForARoofWithoutSize)
{
    struct Fall {
        int32_t x, y;
        QSize erwartet;   // empty: no file
    };
    for (const Fall& f : {Fall{16000, 8000, QSize(300, 150)}, Fall{8000, 16000, QSize(300, 600)},
                          Fall{0, 8000, QSize()}, Fall{16000, 0, QSize()}}) {
        SCOPED_TRACE(f.x * 100000 + f.y);
        QFile::remove(datei(QStringLiteral("projekte/pro12/dach3.jpg")));
        prot.clear();
        daten.DachXmm = f.x;
        daten.DachYmm = f.y;
        drawing::savedachbild();
        const QString pfad = datei(QStringLiteral("projekte/pro12/dach3.jpg"));
        if (f.erwartet.isEmpty()) {
            EXPECT_FALSE(QFile::exists(pfad));
            ASSERT_EQ(prot.size(), 1);
            EXPECT_TRUE(prot.first().startsWith(QStringLiteral("F:savedachbild")));
            continue;
        }
        EXPECT_TRUE(testsupport::readBytes(pfad).startsWith("BM"));
        EXPECT_EQ(lies(pfad).size(), f.erwartet);
    }
}

// Once every image is hidden (a roof loaded without drawing it), the desk holds no roof: the
// preview and the thumbnail keep their last file until a drawing pass shows the roof again.
TEST_F(Dachbilder, PicturesOfAnUndrawnRoofKeepTheirLastFile)
{
    struct Fall {
        const char* datei;
        void (*nimm)();
        const char* marke;
    };
    const Fall faelle[] = {
        {"pictures/pro12_dach3.jpg", drawing::m_dach_autobildspeichern, "F:DoCaptureWindow"},
        {"projekte/pro12/dach3.jpg", drawing::savedachbild, "F:savedachbild"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const QString pfad = datei(QString::fromLatin1(f.datei));
        ASSERT_TRUE(platform::writeFileAtomic(pfad, QByteArray("alt")));
        prot.clear();
        drawing::hideBauteile();
        f.nimm();
        EXPECT_EQ(testsupport::readBytes(pfad), QByteArray("alt"));
        EXPECT_EQ(prot.filter(QString::fromLatin1(f.marke)).filter(QStringLiteral("nicht gezeichnet")).size(), 1)
            << prot.join(QLatin1Char('|')).toStdString();
        drawing::zeigBauteile();
        f.nimm();
        EXPECT_TRUE(testsupport::readBytes(pfad).startsWith("BM"));
    }
}

TEST_F(Dachbilder, SavingUnderATypedNameAcceptsPlainNamesAndReportsOnlyWhatWasWritten)
{
    struct Fall {
        const char* was;
        QStringList eingabe;     // empty: the box is cancelled
        bool fehler;             // the write fails
        const char* datei;       // written file, or nullptr
        const char* meldung;     // start of the one message, or nullptr
    };
    const Fall faelle[] = {
        {"a plain name", {"dach_sued"}, false, "pictures/dach_sued.jpg", "Das Bild wurde in "},
        {"cancelled", {}, false, nullptr, nullptr},
        {"empty answer", {""}, false, nullptr, nullptr},
        {"a folder", {"../projekte/x"}, false, nullptr, "Der Dateiname"},
        {"a backslash folder", {"a\\b"}, false, nullptr, "Der Dateiname"},
        {"an absolute path", {"/tmp/x"}, false, nullptr, "Der Dateiname"},
        {"a full disk", {"voll"}, true, nullptr, "Das Bild konnte nicht in "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ui->messages.clear();
        ui->inputDefaults.clear();
        ui->inputs = f.eingabe;
        prot.clear();
        const auto vorher = testsupport::dateien(ordner->path());
        platform::setAtomicWriteFault([&](const QString&) {
            return f.fehler ? QStringLiteral("Kein Speicherplatz auf dem Gerät") : QString();
        });
        drawing::m_dach_bildspeichern_Click();
        EXPECT_EQ(ui->inputDefaults, QStringList{QStringLiteral("pro12_dach4")});
        const auto nachher = testsupport::dateien(ordner->path());
        if (f.datei) {
            EXPECT_TRUE(testsupport::readBytes(datei(QString::fromLatin1(f.datei))).startsWith("BM"));
            EXPECT_EQ(nachher.size(), vorher.size() + 1);
        } else {
            EXPECT_EQ(nachher, vorher);
        }
        if (!f.meldung) {
            EXPECT_TRUE(ui->messages.isEmpty());
            continue;
        }
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages.first().text.startsWith(QString::fromUtf8(f.meldung))) << ui->messages.first().text.toStdString();
        const bool ok = f.datei != nullptr;
        EXPECT_EQ(prot.filter(QStringLiteral("OK:SavePicture")).size(), ok ? 1 : 0);
        EXPECT_EQ(prot.filter(QRegularExpression(QStringLiteral("^F:"))).isEmpty(), ok);
    }
}

// A caller without a protocol service still gets the file and the user's message.
TEST_F(Dachbilder, SavingWithoutAProtocolServiceStillWritesAndTells)
{
    drawing::state().dienste.prot = nullptr;
    for (const bool voll : {true, false}) {
        SCOPED_TRACE(voll ? "full disk" : "written");
        ui->messages.clear();
        ui->inputs = {QStringLiteral("ohne_prot")};
        platform::setAtomicWriteFault([voll](const QString&) {
            return voll ? QStringLiteral("Kein Speicherplatz auf dem Gerät") : QString();
        });
        drawing::m_dach_bildspeichern_Click();
        EXPECT_EQ(QFile::exists(datei(QStringLiteral("pictures/ohne_prot.jpg"))), !voll);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages.first().text.startsWith(voll ? QStringLiteral("Das Bild konnte nicht in ")
                                                              : QStringLiteral("Das Bild wurde in ")));
    }
    EXPECT_TRUE(prot.isEmpty());
}

TEST_F(Dachbilder, PrintFitsThePictureIntoTheAreaKeepingItsProportions)
{
    struct Fall {
        const char* was;
        QSizeF bild;
        drawing::Druckbereich bereich;
        QRectF erwartet;
    };
    const QSizeF seite(1000, 1500);   // pageRatio 2/3
    const Fall faelle[] = {
        {"wider than the page: full width from the top", {200, 100}, {}, QRectF(0, 0, 1000, 500)},
        {"taller than the page: full height, centred", {100, 300}, {}, QRectF(250, 0, 500, 1500)},
        {"taller, narrower", {100, 600}, {}, QRectF(375, 0, 250, 1500)},
        {"inside an area", {200, 100}, {0.1f, 0.2f, 0.5f, 0.5f}, QRectF(100, 300, 500, 250)},
        {"no picture", {0, 100}, {}, QRectF()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QRectF r = drawing::druckRechteck(f.bild, seite, f.bereich);
        EXPECT_NEAR(r.x(), f.erwartet.x(), 1e-3);
        EXPECT_NEAR(r.y(), f.erwartet.y(), 1e-3);
        EXPECT_NEAR(r.width(), f.erwartet.width(), 1e-3);
        EXPECT_NEAR(r.height(), f.erwartet.height(), 1e-3);
    }

    // The capture for the printout prints the roof area on one page of a PDF.
    const QString pdf = datei(QStringLiteral("dach.pdf"));
    QSize gedruckt;
    drawing::state().dachbild.drucken = [&](const QImage& bild, const drawing::Druckbereich& b, QString*) {
        gedruckt = bild.size();
        QPdfWriter schreiber(pdf);
        QPainter p(&schreiber);
        const QRect flaeche = schreiber.pageLayout().paintRectPixels(schreiber.resolution());
        drawing::PrintPictureFitPage(p, flaeche.size(), bild, b);
        return p.end();
    };
    EXPECT_TRUE(drawing::DoCaptureWindow(drawing::PixelX(0), drawing::PixelY(0), drawing::PixelX(16000), drawing::PixelY(8000),
                             QStringLiteral("PRINT"), {}));
    EXPECT_EQ(gedruckt, QSize(700, 350));
    const QByteArray inhalt = testsupport::readBytes(pdf);
    EXPECT_TRUE(inhalt.startsWith("%PDF"));
    EXPECT_GT(inhalt.size(), 1000);   // the picture is in it
    EXPECT_TRUE(prot.filter(QStringLiteral("F:")).isEmpty());

    // Without a printer the failure is logged.
    drawing::state().dachbild.drucken = nullptr;
    EXPECT_FALSE(drawing::DoCaptureWindow(drawing::PixelX(0), drawing::PixelY(0), drawing::PixelX(16000), drawing::PixelY(8000),
                             QStringLiteral("PRINT"), {}));
    EXPECT_FALSE(prot.filter(QStringLiteral("F:DoCaptureWindow")).isEmpty());
}

} // namespace
