/*
 * Checks the properties of ctlToolBox: the values of a new panel, which setters raise
 * PropertyChanged, and how readProperties and writeProperties carry the members through a
 * PropertyStore. The fixture gives each test a fresh panel and collects in fehler the failure
 * texts reported through the global controls state. Creation values and store defaults differ, so
 * it matters which way a panel got its values: Ravik is 127 on a new panel but 255 after reading
 * an empty store. Sizes are set in pixels but read and stored in twips, at 15 per pixel.
 */
#include "common/TestSupport.h"
#include "controls/ControlsState.h"
#include "controls/Farben.h"
#include "controls/Picholder.h"
#include "controls/ctlToolBox.h"
#include "platform/Ui.h"
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using controls::ctlToolBox;
using controls::PropertyStore;
using controls::farbeRGB;

namespace {

// A panel and the failure texts it hands to its sink.
class PanelEigenschaften : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The panel is a member and so is built before SetUp runs; failure texts from its
        // construction would not land in fehler.
        controls::state().fehlerAufzeichner = [this](const QString& t) { fehler << t; };
    }
    // The recorder holds this, so it has to be dropped before the fixture is destroyed.
    void TearDown() override { controls::resetState(); }
    platform::ScopedScriptedUi ui;
    QStringList fehler;
    ctlToolBox panel;
};

// The stored values of the right-bar panel "Montageinfo" as the designer left them.
PropertyStore montageinfo()
{
    // Holds no Picholder key, because an object reference cannot be given as a fixed value; the
    // test that needs one adds it.
    PropertyStore s;
    s.write("Title", QString("Montageinfo"));
    s.write("TitleAlign", 1);
    s.write("TitleBarBackColor", -2147483643);
    s.write("TitleBorderBackColor", 8421504);
    s.write("ContainerBackColor", 8421504);
    s.write("LabelColor", 0);
    s.write("Icon", QString());
    s.write("Ravik", 127);
    s.write("Nogradient", false);
    s.write("NoSmooth", false);
    s.write("Autosize", false);
    // 6579300 is 0x646464, a grey of 100 in each channel, and 13158600 is 0xC8C8C8, a grey of 200.
    s.write("GradientStartColor", 6579300);
    s.write("GradientEndColor", 13158600);
    s.write("GradientStartColor2", 6579300);
    s.write("GradientEndColor2", 13158600);
    s.write("GradientStartColor3", 123);
    s.write("GradientEndColor3", 123123);
    s.write("Style", 0);
    // In twips: 2400 ÷ 15 gives 160 pixels of height and 3900 ÷ 15 gives 260 of width.
    s.write("Height", 2400);
    s.write("Width", 3900);
    s.write("HasFixedSize", 1);
    return s;
}

// The exact order in which writeProperties must put its keys. The list is complete only for a
// panel with a title and a picture holder, since those two keys are left out otherwise.
const QStringList SchluesselFolge = {"Title", "TitleAlign", "TitleBarBackColor", "TitleBorderBackColor",
                                     "ContainerBackColor", "LabelColor", "Icon", "Ravik", "Nogradient",
                                     "NoSmooth", "Autosize", "GradientStartColor", "GradientEndColor",
                                     "GradientStartColor2", "GradientEndColor2", "GradientStartColor3",
                                     "GradientEndColor3", "Style", "Picholder", "Height", "Width",
                                     "HasFixedSize"};

// Takes the list by value, so the shared constant stays unchanged.
QStringList ohne(QStringList liste, const QStringList& weg)
{
    for (const QString& w : weg)
        liste.removeAll(w);
    return liste;
}

} // namespace

TEST_F(PanelEigenschaften, ANewInstanceHasItsCreationValues)
{
    EXPECT_EQ(panel.Ravik(), 127);
    EXPECT_EQ(panel.tHeight(), 18);
    EXPECT_EQ(panel.FBold(), -1);
    EXPECT_EQ(panel.TitleAlign(), 1);
    EXPECT_EQ(panel.TitleBarBackColor(), static_cast<int32_t>(0x80000005u));
    EXPECT_EQ(panel.TitleBorderBackColor(), 8421504);
    EXPECT_EQ(panel.ContainerBackColor(), 8421504);
    EXPECT_EQ(panel.LabelColor(), 0);
    EXPECT_TRUE(panel.Icon().isEmpty());
    EXPECT_FALSE(panel.noGradient() || panel.noSmooth() || panel.AutoSize());
    EXPECT_EQ(panel.GradientStartColor3(), farbeRGB(100, 100, 100));
    EXPECT_EQ(panel.GradientEndColor(), farbeRGB(200, 200, 200));
    EXPECT_EQ(panel.Style(), 0);
    EXPECT_EQ(panel.Status(), 0);
    // A new panel has Style 0, which measures along the height; the value is held in twips.
    EXPECT_EQ(panel.expandedSize, panel.height() * 15.0);
    EXPECT_EQ(panel.Timer1->interval(), 100);
    EXPECT_TRUE(panel.Timer1->isActive());
    EXPECT_EQ(panel.ImgToggle[0]->size(), QSize(16, 16));
    EXPECT_FALSE(panel.imgIcon->pixmap().isNull());
    EXPECT_EQ(panel.picholder(), nullptr);
}

TEST_F(PanelEigenschaften, ANewInstanceWithoutStoredPropertiesTakesItsHostsFont)
{
    QWidget host;
    host.setFont(QFont("DejaVu Serif", 12));
    auto* neu = new ctlToolBox(&host);
    // The constructor does not take over the host's font; that happens only in InitProperties.
    // QFont::family returns the requested name, so the check does not need the font to be
    // installed.
    EXPECT_NE(neu->Font().family(), "DejaVu Serif");
    neu->InitProperties();
    EXPECT_EQ(neu->Font().family(), "DejaVu Serif");
    EXPECT_EQ(neu->FontSize(), 12.0f);
}

TEST_F(PanelEigenschaften, SettersThatNotifyTheHostAndSettersThatDoNot)
{
    QSignalSpy spy(&panel, &ctlToolBox::PropertyChanged);
    // The rows run in order on one panel, so later rows see what earlier ones set. The notice does
    // not depend on a change: the Font row sets the font the panel already has and still expects
    // one.
    const struct {
        const char* name;   // nullptr: no notice
        std::function<void()> setze;
    } faelle[] = {
        {"Status", [&] { panel.setStatus(1); }},
        {"Title", [&] { panel.setTitle("Layer"); }},
        {"TitleAlign", [&] { panel.setTitleAlign(2); }},
        {"ContainerBackColor", [&] { panel.setContainerBackColor(255); }},
        {"TitleBarBackColor", [&] { panel.setTitleBarBackColor(1); }},
        {"TitleBorderBackColor", [&] { panel.setTitleBorderBackColor(2); }},
        {"LabelColor", [&] { panel.setLabelColor(3); }},
        {"Icon", [&] { panel.setIcon(QString()); }},
        {"Picholder", [&] { panel.setPicholder(nullptr); }},
        {"Top", [&] { panel.setTop(5); }},
        {"Left", [&] { panel.setLeft(6); }},
        {"Height", [&] { panel.setHeight(20); }},
        {"Width", [&] { panel.setWidth(30); }},
        {"Font", [&] { panel.setFont(panel.Font()); }},
        {"FontSize", [&] { panel.setFontSize(9); }},
        {nullptr, [&] { panel.setRavik(3); }},
        {nullptr, [&] { panel.setTHeight(20); }},
        {nullptr, [&] { panel.setFBold(0); }},
        {nullptr, [&] { panel.setZiel(2); }},
        {nullptr, [&] { panel.setReihe(4); }},
        {nullptr, [&] { panel.setNoGradient(1); }},
        {nullptr, [&] { panel.setNoSmooth(1); }},
        {nullptr, [&] { panel.setAutoSize(0); }},
        {nullptr, [&] { panel.setHasFixedSize(1); }},
        {nullptr, [&] { panel.setGradientStartColor(99); }},
    };
    for (const auto& f : faelle) {
        // Cleared per row so that each count belongs to one setter.
        spy.clear();
        f.setze();
        if (f.name) {
            // ASSERT guards the access to the first entry in the next check.
            ASSERT_EQ(spy.count(), 1) << f.name;
            EXPECT_EQ(spy.at(0).at(0).toString(), f.name);
        } else {
            EXPECT_EQ(spy.count(), 0);
        }
    }
}

TEST_F(PanelEigenschaften, TitleAlignTakesOnlyOneToThree)
{
    QSignalSpy spy(&panel, &ctlToolBox::PropertyChanged);
    // A refused value must leave the member as it was and raise no notice.
    for (int16_t falsch : {0, 4, -1, 7}) {
        panel.setTitleAlign(falsch);
        EXPECT_EQ(panel.TitleAlign(), 1) << falsch;
    }
    EXPECT_EQ(spy.count(), 0);
    panel.setTitleAlign(3);
    EXPECT_EQ(panel.TitleAlign(), 3);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(PanelEigenschaften, RavikRaisesItsChangeWithThePreviousValue)
{
    std::vector<int16_t> gesehen;
    QObject::connect(&panel, &ctlToolBox::RavikChanged, [&](int16_t& vorher) { gesehen.push_back(vorher); });
    panel.setRavik(5);
    panel.setRavik(9);
    // The first entry is the creation value 127, the second the 5 set just before 9: the signal
    // carries the old value, while the getter afterwards gives the new one.
    EXPECT_EQ(gesehen, (std::vector<int16_t>{127, 5}));
    EXPECT_EQ(panel.Ravik(), 9);
}

TEST_F(PanelEigenschaften, StatusStoresTheByteAndTheReApplicationFoldsIt)
{
    const struct {
        uint8_t gesetzt, gelesen;
    } faelle[] = {{5, 1}, {0, 0}, {1, 1}, {255, 1}};
    for (const auto& f : faelle) {
        panel.setStatus(f.gesetzt);
        // The cast makes a failure message print the number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(panel.Status(), f.gelesen) << int(f.gesetzt);
    }
}

TEST_F(PanelEigenschaften, FlagsTakeAnyNonZeroValueAsTrue)
{
    panel.setNoGradient(-1);
    panel.setNoSmooth(7);
    panel.setAutoSize(2);
    EXPECT_TRUE(panel.noGradient());
    EXPECT_TRUE(panel.noSmooth());
    EXPECT_TRUE(panel.AutoSize());
    panel.setNoGradient(0);
    EXPECT_FALSE(panel.noGradient());
}

TEST_F(PanelEigenschaften, SizesAreSetInPixelsAndReadInTwips)
{
    panel.setHeight(20);
    panel.setWidth(33);
    EXPECT_EQ(panel.height(), 20);
    // 20 pixels read back as 20·15 = 300 twips, and 33 as 495.
    EXPECT_EQ(panel.Height(), 300.0f);
    EXPECT_EQ(panel.Width(), 495.0f);
    panel.setTop(7);
    panel.setLeft(11);
    // Top and Left, unlike Height and Width, read back in the pixels they were set in.
    EXPECT_EQ(panel.Top(), 7.0f);
    EXPECT_EQ(panel.Left(), 11.0f);
    EXPECT_EQ(panel.hwnd(), &panel);
}

TEST_F(PanelEigenschaften, ContainerBackColorBecomesTheBackground)
{
    panel.setContainerBackColor(farbeRGB(10, 20, 30));
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(panel.ContainerBackColor(), farbeRGB(10, 20, 30));
}

TEST_F(PanelEigenschaften, IconTakesOnlyAnExistingFile)
{
    testsupport::ScratchDir dir;
    QImage rot(16, 16, QImage::Format_RGB32);
    rot.fill(Qt::red);
    ASSERT_TRUE(rot.save(dir.file("rot.png")));
    // This file exists but holds no image, so it passes the check for existence and fails only on
    // loading.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("kaputt.ico"), "kein Bild"));
    // The cache key identifies the pixmap's content, so an equal key later means the picture was
    // not replaced.
    const qint64 eingebaut = panel.imgIcon->pixmap().cacheKey();

    // A missing file is ignored: path and picture stay, and no failure text is recorded.
    panel.setIcon(dir.file("fehlt.ico"));
    EXPECT_TRUE(panel.Icon().isEmpty());
    EXPECT_EQ(panel.imgIcon->pixmap().cacheKey(), eingebaut);

    panel.setIcon(dir.file("rot.png"));
    EXPECT_EQ(panel.Icon(), dir.file("rot.png"));
    EXPECT_EQ(panel.imgIcon->pixmap().toImage().pixelColor(3, 3), QColor(Qt::red));
    // The path is matched without regard to case and with either separator.
    panel.setIcon(dir.path() + "\\ROT.PNG");
    // The path is kept as it was given, without changing case or separators.
    EXPECT_EQ(panel.Icon(), dir.path() + "\\ROT.PNG");

    EXPECT_TRUE(fehler.isEmpty());
    panel.setIcon(dir.file("kaputt.ico"));
    // The path is taken even though the picture cannot be loaded; only the failure text tells of
    // it.
    EXPECT_EQ(panel.Icon(), dir.file("kaputt.ico"));
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].startsWith("F:Let Icon ")) << fehler[0].toStdString();

    // An empty path is not treated like a missing file: it clears both the path and the picture.
    panel.setIcon(QString());
    EXPECT_TRUE(panel.Icon().isEmpty());
    EXPECT_TRUE(panel.imgIcon->pixmap().isNull());
}

TEST_F(PanelEigenschaften, RestoreFromAnEmptyStoreTakesTheStoreDefaults)
{
    // No key is present, so each value checked below comes from the defaults of readProperties,
    // which are not the creation values.
    panel.readProperties(PropertyStore());
    EXPECT_EQ(panel.Ravik(), 255);
    EXPECT_EQ(panel.GradientStartColor(), 123);
    EXPECT_EQ(panel.GradientEndColor2(), 123123);
    // 123 fits into the red byte. 123123 is 0x01E0F3, so its red is 0xF3 = 243 and its green 0xE0
    // = 224.
    EXPECT_EQ(panel.startRGB.rot, 123);
    EXPECT_EQ(panel.endRGB.rot, 123123 & 0xFF);
    EXPECT_EQ(panel.endRGB.gruen, (123123 >> 8) & 0xFF);
    // The default of 60 twips makes a panel of only 4 pixels.
    EXPECT_EQ(panel.Height(), 60.0f);
    EXPECT_EQ(panel.Width(), 60.0f);
    EXPECT_EQ(panel.designHeight, 60.0);
    EXPECT_EQ(panel.expandedSize, 60.0);
    EXPECT_EQ(panel.fixedSize, 60.0);
    EXPECT_EQ(panel.TitleAlign(), 1);
    EXPECT_EQ(panel.TitleBarBackColor(), static_cast<int32_t>(0x80000005u));
    // The default path is stored even when no such file exists.
    EXPECT_EQ(panel.Icon(), QCoreApplication::applicationDirPath() + "\\icon.ico");
    EXPECT_EQ(panel.HasFixedSize(), 0);
    EXPECT_EQ(panel.picholder(), nullptr);
    // A missing icon file leaves the built-in picture.
    EXPECT_FALSE(panel.imgIcon->pixmap().isNull());
}

TEST_F(PanelEigenschaften, RestoreOfTheDesignerValuesAndSaveInItsKeyOrder)
{
    controls::Picholder ph;
    PropertyStore gespeichert = montageinfo();
    // objektWert wraps the pointer so that a store value can carry it.
    gespeichert.write("Picholder", controls::objektWert(&ph));
    panel.readProperties(gespeichert);
    EXPECT_EQ(panel.Title(), "Montageinfo");
    EXPECT_EQ(panel.height(), 160);
    EXPECT_EQ(panel.width(), 260);
    EXPECT_EQ(panel.designWidth, 3900.0);
    EXPECT_EQ(panel.expandedSize, 2400.0);
    EXPECT_EQ(panel.fixedSize, 2400.0);
    EXPECT_EQ(panel.HasFixedSize(), 1);
    EXPECT_EQ(panel.Ravik(), 127);
    EXPECT_EQ(panel.picholder(), &ph);
    EXPECT_TRUE(panel.imgIcon->pixmap().isNull());
    // Row 159 is the last of 160 and shows the start colour, grey 100. The container colour is
    // grey 128, so the pixel also proves that the gradient was drawn.
    EXPECT_EQ(panel.buffer.pixelColor(200, 159), QColor(100, 100, 100));

    PropertyStore neu;
    panel.writeProperties(neu);
    EXPECT_EQ(neu.keys(), SchluesselFolge);
    // Values are compared with gleich, because a key may come back in another number type than the
    // plain int written in montageinfo.
    for (const QString& key : montageinfo().keys())
        EXPECT_TRUE(PropertyStore::gleich(neu.read(key), montageinfo().read(key))) << key.toStdString();
}

TEST_F(PanelEigenschaften, SaveLeavesOutAnEmptyTitleAndNoPictureHolder)
{
    panel.setTitle("");
    panel.setPicholder(nullptr);
    PropertyStore s;
    panel.writeProperties(s);
    // Leaving the two keys out must not disturb the order of the others.
    EXPECT_EQ(s.keys(), ohne(SchluesselFolge, {"Title", "Picholder"}));

    ctlToolBox zweiter;
    // The old title must not survive: a missing Title key reads as an empty title.
    zweiter.setTitle("alt");
    zweiter.readProperties(s);
    EXPECT_TRUE(zweiter.Title().isEmpty());
}

TEST_F(PanelEigenschaften, SaveThenRestoreGivesTheSameMembers)
{
    controls::Picholder ph;
    // The colours get different numbers, so a mix-up between two keys shows up as a wrong value.
    panel.setTitle("Layer");
    panel.setTitleAlign(3);
    panel.setTitleBarBackColor(11);
    panel.setTitleBorderBackColor(12);
    panel.setContainerBackColor(13);
    panel.setLabelColor(farbeRGB(255, 255, 255));
    panel.setRavik(-4);
    panel.setNoGradient(1);
    panel.setNoSmooth(1);
    panel.setGradientStartColor(1);
    panel.setGradientEndColor(2);
    panel.setGradientStartColor2(3);
    panel.setGradientEndColor2(4);
    panel.setGradientStartColor3(5);
    panel.setGradientEndColor3(6);
    panel.setStyle(1);
    panel.setPicholder(&ph);
    panel.setHeight(50);
    panel.setWidth(70);
    panel.setHasFixedSize(2);
    PropertyStore s;
    panel.writeProperties(s);
    EXPECT_EQ(s.keys(), SchluesselFolge);

    ctlToolBox b;
    b.readProperties(s);
    EXPECT_EQ(b.Title(), "Layer");
    EXPECT_EQ(b.TitleAlign(), 3);
    EXPECT_EQ(b.TitleBarBackColor(), 11);
    EXPECT_EQ(b.TitleBorderBackColor(), 12);
    EXPECT_EQ(b.ContainerBackColor(), 13);
    EXPECT_EQ(b.LabelColor(), farbeRGB(255, 255, 255));
    EXPECT_EQ(b.Ravik(), -4);
    EXPECT_TRUE(b.noGradient());   // written "Nogradient", read "noGradient"
    EXPECT_TRUE(b.noSmooth());     // written "NoSmooth", read "noSmooth"
    EXPECT_FALSE(b.AutoSize());
    EXPECT_EQ(b.GradientStartColor(), 1);
    EXPECT_EQ(b.GradientEndColor(), 2);
    EXPECT_EQ(b.GradientStartColor2(), 3);
    EXPECT_EQ(b.GradientEndColor2(), 4);
    EXPECT_EQ(b.GradientStartColor3(), 5);
    EXPECT_EQ(b.GradientEndColor3(), 6);
    // The split colour must be rebuilt on reading too, not just the packed number.
    EXPECT_EQ(b.startRGB3.rot, 5);
    EXPECT_EQ(b.Style(), 1);
    EXPECT_EQ(b.picholder(), &ph);
    // 50 pixels are 750 twips and 70 are 1050. Height and width differ so that the sizes taken
    // across for Style 1 can be told from those taken along the height.
    EXPECT_EQ(b.Height(), 750.0f);
    EXPECT_EQ(b.Width(), 1050.0f);
    EXPECT_EQ(b.HasFixedSize(), 2);
    EXPECT_EQ(b.Icon(), panel.Icon());
    // Style 1 takes its sizes across.
    EXPECT_EQ(b.expandedSize, 1050.0);
    EXPECT_EQ(b.fixedSize, 1050.0);
    EXPECT_EQ(b.designHeight, 750.0);

    // Saving the restored panel again must give the same keys and values, so a round trip neither
    // loses nor adds anything.
    PropertyStore wieder;
    b.writeProperties(wieder);
    EXPECT_EQ(wieder.keys(), s.keys());
    for (const QString& key : s.keys())
        EXPECT_TRUE(PropertyStore::gleich(wieder.read(key), s.read(key))) << key.toStdString();
}

TEST_F(PanelEigenschaften, ARestoreValueThatDoesNotFitSkipsItsStep)
{
    panel.resize(40, 50);
    // A value no default would give, so finding it afterwards shows that the step was skipped.
    panel.designHeight = 123;
    PropertyStore s;
    // Over 32767, the largest int16_t. The refused value does not fall back to the default either:
    // height and designHeight stay as set above.
    s.write("Height", 40000);
    s.write("TitleAlign", 7);
    s.write("Ravik", QString("viel"));
    s.write("HasFixedSize", 300);
    // Beyond the range of int32_t, so the creation colour of grey 100 stays in place.
    s.write("GradientStartColor", 5e12);
    // 12 is neither the creation value 127 nor the store default 255, so reading it back proves
    // that the member was left alone.
    panel.setRavik(12);
    panel.readProperties(s);
    EXPECT_EQ(panel.height(), 50);
    EXPECT_EQ(panel.designHeight, 123.0);
    EXPECT_EQ(panel.TitleAlign(), 7);   // taken without the setter's check
    EXPECT_EQ(panel.Ravik(), 12);
    EXPECT_EQ(panel.HasFixedSize(), 0);
    EXPECT_EQ(panel.GradientStartColor(), farbeRGB(100, 100, 100));
    // Five texts come from four refused values, so the count does not match the stored keys one to
    // one. TitleAlign = 7 is accepted and adds none.
    EXPECT_EQ(fehler.size(), 5);
    for (const QString& f : fehler)
        EXPECT_TRUE(f.startsWith("F:ReadProperties ")) << f.toStdString();
}

TEST_F(PanelEigenschaften, AStoredPictureHolderThatIsGoneReadsAsNone)
{
    auto ph = std::make_unique<controls::Picholder>();
    PropertyStore s;
    s.write("Picholder", controls::objektWert(ph.get()));
    // The holder dies while the store still refers to it. Reading must then give null and not the
    // old pointer.
    ph.reset();
    panel.readProperties(s);
    EXPECT_EQ(panel.picholder(), nullptr);
    PropertyStore neu;
    panel.writeProperties(neu);
    // With no holder left, the save drops the key instead of writing an empty reference.
    EXPECT_FALSE(neu.contains("Picholder"));
}
