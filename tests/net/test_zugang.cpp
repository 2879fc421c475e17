// The access data: the file's free-format values, the dialog's buttons and close box, and the
// address rule. The dialog's logic and its window are driven the way the user would.
#include "NetFixture.h"
#include "net/Zugang.h"
#include "net/ui/Zugang.h"
#include "platform/TextFile.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using nettest::NetTest;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// Tests look at two separate stores: the file behind datei(), which saving writes, and
// net::state(), which holds the values of the run. Most check both, since each button is meant to
// touch only one of them.
class ZugangTest : public NetTest {
protected:
    // A test that wants stored values writes this file before calling fenster(), because the
    // fields are already filled when that returns.
    QString datei() const { return dir.file("szugang.txt"); }
    // A window of the dialog, shown without blocking.
    std::unique_ptr<net::Zugang> fenster()
    {
        auto d = std::make_unique<net::Zugang>();
        d->show();
        return d;
    }
};

} // namespace

TEST(ZugangFormat, FreiFormatWert)
{
    struct Fall {
        const char* zeile;
        const char* wert;
    };
    const Fall faelle[] = {
        {"http://server", "http://server"},
        {"   http://server", "http://server"},
        {"http://a,b", "http://a"},
        {"\"http://a,b\"", "http://a,b"},
        {"  \"ordner\"", "ordner"},
        {"", ""},
        {",rest", ""},
        {"\"offen", "offen"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(net::freiFormatWert(QString::fromUtf8(f.zeile)), QString::fromUtf8(f.wert)) << f.zeile;
}

TEST_F(ZugangTest, OhneDateiZeigtDieVorgabenUndOkBehaeltSie)
{
    // A value that differs from the default, so that the empty WebPfad checked after the click
    // shows that Command1 wrote the blank field into the state.
    net::state().WebPfad = "http://vorher";
    auto d = fenster();
    EXPECT_EQ(d->Text1[0]->text(), QString());
    EXPECT_EQ(d->Text1[2]->text(), "ruruzurarozi");
    // Command2, the button that saves, stays hidden while the fields still hold the defaults; the
    // next test sees it appear after typing.
    EXPECT_FALSE(d->Command2->isVisible());
    d->Command1->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(net::state().WebPfad, QString());
    EXPECT_EQ(net::state().WebFolder, "ruruzurarozi");
    // Command1 takes the values for this run only and creates no file.
    EXPECT_FALSE(QFileInfo::exists(datei()));
}

TEST_F(ZugangTest, SpeichernUndSchliessfeldAendertNurDieDatei)
{
    {
        auto d = fenster();
        QTest::keyClicks(d->Text1[0], "http://127.0.0.1:8080");
        EXPECT_TRUE(d->Command2->isVisible());
        // The folder field starts with its default, so it is selected first and the typed text
        // replaces it instead of being added to it.
        d->Text1[2]->selectAll();
        QTest::keyClicks(d->Text1[2], "produkt");
        d->Command2->click();
        // Saved, still open, the run keeps its values.
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->Command2->isVisible());
        // The file holds the address on its first line and the folder on its second, each ended by
        // CRLF. Neither value needs quotes here.
        EXPECT_EQ(readBytes(datei()), QByteArray("http://127.0.0.1:8080\r\nprodukt\r\n"));
        d->close();
        EXPECT_EQ(net::state().WebPfad, QString());
        EXPECT_EQ(net::state().WebFolder, "ruruzurarozi");
    }
    // The next start pre-fills the saved values and "&OK" takes them.
    auto d = fenster();
    EXPECT_EQ(d->Text1[0]->text(), "http://127.0.0.1:8080");
    EXPECT_EQ(d->Text1[2]->text(), "produkt");
    EXPECT_TRUE(d->Command2->isVisible());   // loading changed the fields
    d->Command1->click();
    EXPECT_EQ(net::state().WebPfad, "http://127.0.0.1:8080");
    EXPECT_EQ(net::state().WebFolder, "produkt");
}

TEST_F(ZugangTest, SchliessfeldBeimStartLaesstDieVorgaben)
{
    ASSERT_TRUE(writeBytes(datei(), "http://anders\r\nanders\r\n"));
    auto d = fenster();
    EXPECT_EQ(d->Text1[0]->text(), "http://anders");
    d->close();
    EXPECT_EQ(net::state().WebPfad, QString());
    EXPECT_EQ(net::state().WebFolder, "ruruzurarozi");
}

// Command3 puts the defaults back into the fields and Command1 takes them for the run. The file
// keeps its bytes, so a later start would load "anders" again.
TEST_F(ZugangTest, ResetUndOkOhneSpeichern)
{
    const QByteArray inhalt("http://anders\r\nanders\r\n");
    ASSERT_TRUE(writeBytes(datei(), inhalt));
    auto d = fenster();
    d->Command3->click();
    EXPECT_EQ(d->Text1[0]->text(), QString());
    EXPECT_EQ(d->Text1[2]->text(), "ruruzurarozi");
    d->Command1->click();
    EXPECT_EQ(net::state().WebPfad, QString());
    EXPECT_EQ(net::state().WebFolder, "ruruzurarozi");
    EXPECT_EQ(readBytes(datei()), inhalt);
}

TEST_F(ZugangTest, DateiinhaltWirdFreiFormatGelesen)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* pfad;
        const char* ordner;
    };
    // A line the file lacks leaves that field at its default: with one line the folder stays
    // "ruruzurarozi", and an empty file leaves both defaults. Bare LF separates lines as well as
    // CRLF does.
    const Fall faelle[] = {
        {"Komma und Anfuehrungszeichen", "http://a,b\r\n\"pro,dukt\"\r\n", "http://a", "pro,dukt"},
        {"nur LF", "http://a\nordner\n", "http://a", "ordner"},
        {"eine Zeile", "http://a\r\n", "http://a", "ruruzurarozi"},
        {"leer", "", "", "ruruzurarozi"},
        {"Blanks vorne", "  http://a\r\n  ordner\r\n", "http://a", "ordner"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(writeBytes(datei(), f.inhalt));
        net::ZugangLogik l;
        l.Form_Load();
        EXPECT_EQ(l.text(0), QString::fromUtf8(f.pfad));
        EXPECT_EQ(l.text(2), QString::fromUtf8(f.ordner));
    }
}

// What the dialog saves reads back as it was saved, the file's own values (found by the fuzz
// target) as well as typed ones; a value no line can hold is refused and the old file stays.
TEST_F(ZugangTest, GespeicherteWerteLesenSichWieder)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;     // the file the dialog opens with
        const char* pfad;      // then typed into the fields, when not null
        const char* ordner;
        QByteArray gespeichert;
    };
    const Fall faelle[] = {
        {"Komma in Anfuehrungszeichen", "  \"http://127.0.0.1:8080/a,b\"\r\n\"produkt\"\r\n", nullptr, nullptr,
         "\"http://127.0.0.1:8080/a,b\"\r\nprodukt\r\n"},
        {"Blank am Anfang", "\" http://a\"\r\n\"\tordner\"\r\n", nullptr, nullptr, "\" http://a\"\r\n\"\tordner\"\r\n"},
        {"getippt", "", "http://a,b", " ordner", "\"http://a,b\"\r\n\" ordner\"\r\n"},
        {"Anfuehrungszeichen mitten", "", "http://a\"b", "ordner", "http://a\"b\r\nordner\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(writeBytes(datei(), f.inhalt));
        net::ZugangLogik l;
        l.Form_Load();
        // With null values the fields keep what Form_Load() read, so the row tests saving the
        // file's own values unchanged.
        if (f.pfad) {
            l.setzeText(0, QString::fromUtf8(f.pfad));
            l.setzeText(2, QString::fromUtf8(f.ordner));
        }
        ASSERT_TRUE(l.Command2_Click());
        EXPECT_EQ(readBytes(datei()), f.gespeichert);
        // A second object has nothing but the file to go by, so equal texts prove the round trip
        // and not just kept fields.
        net::ZugangLogik wieder;
        wieder.Form_Load();
        EXPECT_EQ(wieder.text(0), l.text(0));
        EXPECT_EQ(wieder.text(2), l.text(2));
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ZugangTest, UnhaltbarerWertWirdNichtGespeichert)
{
    const QByteArray alt("http://alt\r\nalt\r\n");
    // Each value fails for its own reason. The first begins with a quote, which reading would
    // strip; the second needs quotes for its comma but holds a quote that would end them early;
    // the third has a line break, which would spread it over two lines.
    for (const char* wert : {"\"http://a", "http://a,\"b", "http://a\nb"}) {
        SCOPED_TRACE(wert);
        // Messages and protocol pile up over the rounds. Clearing both makes the count of one and
        // the last protocol line belong to this value.
        ui->messages.clear();
        core::resetProtokoll();
        ASSERT_TRUE(writeBytes(datei(), alt));
        net::ZugangLogik l;
        l.Form_Load();
        l.setzeText(0, QString::fromUtf8(wert));
        EXPECT_FALSE(l.Command2_Click());
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].text, net::ZugangSpeicherFehler);
        EXPECT_EQ(readBytes(datei()), alt);
        // The protocol entry also names the field that was refused.
        EXPECT_TRUE(nettest::protTexte().last().startsWith("F:Zugang:WebPfad:"));
    }
}

TEST_F(ZugangTest, FehlgeschlagenesSpeichernMeldetUndBleibtOffen)
{
    const QByteArray alt("http://alt\r\nalt\r\n");
    ASSERT_TRUE(writeBytes(datei(), alt));
    // From here atomic writes fail with this text, which stands in for a full disk; the value
    // itself could be saved.
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Kein Speicherplatz auf dem Gerät"); });
    auto d = fenster();
    d->Text1[0]->selectAll();
    QTest::keyClicks(d->Text1[0], "http://neu");
    d->Command2->click();
    // The fault is removed before the checks, because a failing ASSERT leaves the test at once and
    // would otherwise carry the fault into later tests.
    platform::setAtomicWriteFault({});
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, net::ZugangSpeicherFehler);
    EXPECT_EQ(readBytes(datei()), alt);
    EXPECT_TRUE(nettest::protTexte().last().startsWith("F:Zugang:"));
}

TEST_F(ZugangTest, AdressregelNimmtDieTexteWieSieSind)
{
    net::state().WebPfad = "http://127.0.0.1:8080/";
    net::state().WebFolder = "produkt";
    // A trailing "/" of the address is not doubled.
    EXPECT_EQ(net::serverAdresse("sliste.txt"), "http://127.0.0.1:8080/produkt/sliste.txt");
    // Without a closing slash one is put in, so both spellings of the address give the same form.
    // A subfolder in the file name is kept as it stands.
    net::state().WebPfad = "http://127.0.0.1:8080";
    EXPECT_EQ(net::serverAdresse("bauteile/a.bau"), "http://127.0.0.1:8080/produkt/bauteile/a.bau");
}
