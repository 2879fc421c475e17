// Mail of roofs and protocol against the SMTP sink on the loopback: the attachments, subject,
// text and copy rule, the refused send that keeps the protocol, and the account's secret.
#include "common/SmtpSenke.h"
#include "common/TestSupport.h"
#include "core/Protokoll.h"
#include "core/ui/FProt.h"
#include "net/EMailVersand.h"
#include "net/MailKonto.h"
#include "net/Schluesselspeicher.h"
#include "net/ui/EMail.h"
#include "platform/Ui.h"
#include "project/DachMenue.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include "platform/Clock.h"
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using net::EMailLogik;
using testsupport::SmtpSenke;

constexpr const char* Passwort = "geheim-7431";

// The file's permission bits.
unsigned modus(const QString& pfad)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return 07777;
    return st.st_mode & 0777;
}

class EMailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net::setzeSchluesselDatei(arbeit.file("keine-schluessel.ini"));
        core::protokoll().zuruecksetzen();
        konto.Server = senke.url();
        konto.Benutzer = "konto1";
        konto.Passwort = Passwort;
        konto.Absender = "produkt@tegrion.example";
        konto.Empfaenger = "support@tegrion.example";
        konto.Kopie = "kopie@tegrion.example";
        konto.KlartextErlaubt = true;
        konto.Zeitlimit = 20;
    }
    void TearDown() override
    {
        net::setzeSchluesselDatei({});
        core::protokoll().zuruecksetzen();
    }
    void exportDatei(const QString& name) { ASSERT_TRUE(testsupport::writeBytes(arbeit.file(name), "EXPORT " + name.toUtf8())); }
    // A short mail to the sink, in plain text, under the time limit.
    net::SMTP mailAnSenke(int zeitlimitSekunden)
    {
        net::SMTP m;
        m.server = senke.url();
        m.klartextErlaubt = true;
        m.zeitlimitSekunden = zeitlimitSekunden;
        m.mailfrom = "produkt@tegrion.example";
        m.sendto = "kunde@tegrion.example";
        m.messagesubject = "Dach";
        m.messagetext = "Text";
        return m;
    }
    EMailLogik geladen(int16_t modus, int32_t p = 3, int32_t d = 2)
    {
        EMailLogik l;
        l.konto = konto;
        l.Form_Load(modus, p, d);
        return l;
    }
    QStringList gehakt(const EMailLogik& l)
    {
        QStringList z;
        for (const auto& e : l.List3)
            if (e.gehakt)
                z << e.datei;
        return z;
    }
    // The names of the attachments in the recorded message, in order.
    static QStringList anhaenge(const QByteArray& daten)
    {
        QStringList namen;
        qsizetype i = 0;
        while ((i = daten.indexOf("filename=\"", i)) >= 0) {
            i += 10;
            namen << QString::fromUtf8(daten.mid(i, daten.indexOf('"', i) - i));
        }
        return namen;
    }
    static QString kopfzeile(const QByteArray& daten, const QByteArray& name)
    {
        for (const QByteArray& z : daten.split('\n'))
            if (z.startsWith(name + ":"))
                return QString::fromUtf8(z.mid(name.size() + 1).trimmed());
        return QString();
    }

    testsupport::ScratchDir arbeit;
    platform::ScopedScriptedUi ui;
    SmtpSenke senke;
    net::MailKonto konto;
};

TEST_F(EMailTest, RoofModeSendsTheCurrentRoofsExport)
{
    exportDatei("P3D2.exp");
    exportDatei("P3D1.exp");
    EMailLogik l = geladen(1);
    EXPECT_FALSE(l.Check1);
    EXPECT_EQ(gehakt(l), QStringList{"P3D2.exp"});
    EXPECT_EQ(l.Text1, konto.Empfaenger);
    EXPECT_EQ(l.Text2, konto.Absender);
    ASSERT_TRUE(l.Command2_Click());
    const auto n = senke.nachrichten();
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(kopfzeile(n[0].daten, "Subject"), "EXPORT");
    EXPECT_EQ(anhaenge(n[0].daten), QStringList{"P3D2.exp"});
    EXPECT_TRUE(n[0].daten.contains(QByteArray("EXPORT P3D2.exp").toBase64()));
    EXPECT_EQ(n[0].von, "<produkt@tegrion.example>");
    EXPECT_EQ(n[0].benutzer, "konto1");
    EXPECT_EQ(l.List2, (QStringList{"Event CONNECT", "Event SEND", "Event CLOSE", "FERTIG"}));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(EMailTest, SubjectAndAttachmentsFollowWhatIsTicked)
{
    exportDatei("P3D2.exp");
    exportDatei("P9D9.exp");
    struct Fall {
        const char* name;
        bool dach, andererDach, protokoll;
        QString betreff;
        QStringList anhaenge;
    };
    const Fall faelle[] = {
        {"nichts", false, false, false, "", {}},
        {"Protokoll", false, false, true, "PROT", {"prot.txt"}},
        {"beides", true, false, true, "EXPORT+PROT", {"P3D2.exp", "prot.txt"}},
        {"zwei Dächer", true, true, false, "EXPORT", {}},
    };
    int gesendet = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        prot("eine Zeile");
        EMailLogik l = geladen(2);
        for (auto& z : l.List3)
            z.gehakt = (z.datei == "P3D2.exp" && f.dach) || (z.datei == "P9D9.exp" && f.andererDach);
        l.Check1 = f.protokoll;
        ASSERT_TRUE(l.Command2_Click());
        const auto n = senke.nachrichten();
        ASSERT_EQ(n.size(), ++gesendet);
        EXPECT_EQ(kopfzeile(n.back().daten, "Subject"), f.betreff);
        QStringList erwartet = f.anhaenge;
        if (f.andererDach) {
            // Ticked export files go in list order.
            for (const auto& z : l.List3)
                erwartet << z.datei;
        }
        EXPECT_EQ(anhaenge(n.back().daten), erwartet);
        // A protocol that was sent is gone from the folder.
        if (f.protokoll) {
            EXPECT_FALSE(QFileInfo::exists(arbeit.file("prot.txt")));
        }
    }
}

TEST_F(EMailTest, ProtocolModeSendsProtTxtAndDeletesIt)
{
    prot("Zeile im Protokoll");
    EMailLogik l = geladen(2);
    EXPECT_TRUE(l.Check1);
    // No export file: the user is told, and may still send the protocol.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, net::emailtext::KeineDaecher);
    ASSERT_TRUE(l.Command2_Click());
    const auto n = senke.nachrichten();
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(kopfzeile(n[0].daten, "Subject"), "PROT");
    EXPECT_EQ(anhaenge(n[0].daten), QStringList{"prot.txt"});
    EXPECT_FALSE(QFileInfo::exists(arbeit.file("prot.txt")));
    EXPECT_EQ(core::protokoll().anzahl(), 0);
}

TEST_F(EMailTest, MailTextLinesSupportTextAndDefaultAddressAreExact)
{
    core::setzeProtUhr([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    EMailLogik l = geladen(1);
    l.Text3 = "Hallo Support";
    l.Text4 = "kunde@firma.example";
    ASSERT_TRUE(l.Command2_Click());
    const QString erwartet = "Email von kunde@firma.example\r\nHallo Support\r\n" + net::emailtext::Ablegen + "\r\n" +
                             machSupportInfo() + "Def.EMail:produkt@tegrion.example";
    core::setzeProtUhr({});
    EXPECT_EQ(l.letzterText, erwartet);
    const auto n = senke.nachrichten();
    ASSERT_EQ(n.size(), 1);
    // The text part, quoted-printable: its first line and the ending are there as they are.
    EXPECT_TRUE(n[0].daten.contains("Email von kunde@firma.example\r\nHallo Support\r\n"));
    EXPECT_TRUE(n[0].daten.contains("Def.EMail:produkt@tegrion.example"));

    // An empty sender box and no default account: the first line ends right after "von ".
    EMailLogik leer = geladen(1);
    leer.Text4.clear();
    ASSERT_TRUE(leer.Command2_Click());
    EXPECT_TRUE(leer.letzterText.startsWith("Email von \r\n"));
}

TEST_F(EMailTest, CopyGoesToEveryRecipientButTheProductsOwnAddress)
{
    struct Fall {
        QString an;
        QString kopie;
    };
    const Fall faelle[] = {
        {"produkt@tegrion.example", ""},
        {"Produkt@tegrion.example", "kopie@tegrion.example"},
        {"jemand@anders.example", "kopie@tegrion.example"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.an.toStdString());
        EMailLogik l = geladen(1);
        l.Text1 = f.an;
        ASSERT_TRUE(l.Command2_Click());
        EXPECT_EQ(l.letzteKopie, f.kopie);
        const auto n = senke.nachrichten().back();
        QStringList an = {"<" + f.an + ">"};
        if (!f.kopie.isEmpty())
            an << "<" + f.kopie + ">";
        EXPECT_EQ(n.an, an);
        EXPECT_EQ(kopfzeile(n.daten, "Cc"), f.kopie);
    }
}

TEST_F(EMailTest, RefusedSendKeepsTheProtocolAndTheDialogAndShowsTheError)
{
    const SmtpSenke::Schritt schritte[] = {SmtpSenke::Schritt::Auth, SmtpSenke::Schritt::Rcpt,
                                           SmtpSenke::Schritt::Data};
    for (SmtpSenke::Schritt s : schritte) {
        SCOPED_TRACE(static_cast<int>(s));
        senke.verweigere(s);
        prot("bleibt");
        ui->messages.clear();
        EMailLogik l = geladen(2);
        ui->messages.clear();
        EXPECT_FALSE(l.Command2_Click());
        EXPECT_TRUE(QFileInfo::exists(arbeit.file("prot.txt")));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.startsWith("Fehler "));
        ASSERT_FALSE(l.List2.isEmpty());
        EXPECT_EQ(l.List2.back(), ui->messages[0].text);
        EXPECT_EQ(l.List2.front(), "Event CONNECT");
        QFile::remove(arbeit.file("prot.txt"));
    }
    EXPECT_TRUE(senke.nachrichten().isEmpty());
}

// Every failure reaches the user in German, with the server's own reply where it gave one, and
// the windows' events keep running while the send waits.
TEST_F(EMailTest, FailuresAreToldInGermanWithTheServersReply)
{
    using S = SmtpSenke::Schritt;
    struct Fall {
        const char* name;
        QByteArray gruss;
        S schritt;
        QByteArray antwort;
        QString grund;
    };
    const Fall faelle[] = {
        {"schweigt", "", S::Keiner, "",
         "Der Mailserver hat nicht innerhalb von 1 s geantwortet (Zeitüberschreitung)."},
        {"Gruß abgelehnt", "554 5.3.2 Dienst nicht verfügbar", S::Keiner, "",
         "Der Mailserver nimmt keine Verbindung an: 554 5.3.2 Dienst nicht verfügbar"},
        {"keine Antwortzeile", "Hallo ohne Zahl", S::Keiner, "",
         "Der Mailserver hat unverständlich geantwortet: Hallo ohne Zahl"},
        {"Antwort ohne Sinn", "199 wer da?", S::Keiner, "", "Der Mailserver hat unverständlich geantwortet: 199 wer da?"},
        {"EHLO", {}, S::Ehlo, "521 5.3.2 geschlossen", "Der Mailserver hat die Verbindung abgelehnt: 521 5.3.2 geschlossen"},
        {"AUTH", {}, S::Auth, "535 5.7.8 Anmeldung falsch",
         "Der Mailserver hat die Anmeldung abgelehnt: 535 5.7.8 Anmeldung falsch"},
        {"MAIL", {}, S::Mail, "553 5.1.8 Absender unbekannt",
         "Der Mailserver hat den Absender abgelehnt: 553 5.1.8 Absender unbekannt"},
        {"RCPT", {}, S::Rcpt, "550 5.1.1 unbekannt", "Der Mailserver hat einen Empfänger abgelehnt: 550 5.1.1 unbekannt"},
        {"DATA", {}, S::Data, "554 5.7.1 nicht erlaubt", "Der Mailserver hat die E-Mail abgelehnt: 554 5.7.1 nicht erlaubt"},
        {"nach dem Punkt", {}, S::Ende, "554 5.6.0 Virus gefunden",
         "Der Mailserver hat die E-Mail abgelehnt: 554 5.6.0 Virus gefunden"},
    };
    konto.Zeitlimit = 1;
    int takte = 0;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] { ++takte; });
    uhr.start(10);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        senke.gruss(f.gruss.isNull() ? QByteArray("220 127.0.0.1 ESMTP Testsenke") : f.gruss);
        senke.verweigere(f.schritt, f.antwort);
        prot("bleibt");
        EMailLogik l = geladen(2);
        ui->messages.clear();
        takte = 0;
        EXPECT_FALSE(l.Command2_Click());
        ASSERT_EQ(ui->messages.size(), 1);
        const QString text = ui->messages[0].text;
        static const QRegularExpression form("^Fehler -?\\d+ (.*)$");
        const auto treffer = form.match(text);
        ASSERT_TRUE(treffer.hasMatch()) << text.toStdString();
        EXPECT_EQ(treffer.captured(1), f.grund);
        EXPECT_EQ(l.List2.back(), text);
        EXPECT_TRUE(QFileInfo::exists(arbeit.file("prot.txt")));
        QFile::remove(arbeit.file("prot.txt"));
        // A second of waiting for a silent server: the timer ticked on meanwhile.
        if (!f.gruss.isNull() && f.gruss.isEmpty()) {
            EXPECT_GT(takte, 3);
        }
    }
    EXPECT_TRUE(senke.nachrichten().isEmpty());
}

// The account's time limit is the wait for each reply, not the time of the whole send, on the
// program's clock: a server that answers each step 0.6 s later takes the mail though the send
// lasts longer than the limit of 1 s; one that answers 1.5 s later has let the limit pass. A server that takes the
// mail and never confirms its final dot ends the send at the limit once (not once for the dot and
// once more for the goodbye), and the message says that it may have the mail all the same. The
// sink and the test move the program's clock.
TEST_F(EMailTest, TimeLimitIsPerReplyAndTheFinalDotsSilenceEndsOnce)
{
    const auto mail = [&](int sekunden) {
        auto m = std::make_unique<net::SMTP>();
        m->server = senke.url();
        m->klartextErlaubt = true;
        m->zeitlimitSekunden = sekunden;
        m->mailfrom = "produkt@tegrion.example";
        m->sendto = "kunde@tegrion.example";
        m->messagesubject = "Dach";
        m->messagetext = "Text";
        return m;
    };
    platform::ManualClock uhr;
    struct Fall {
        int verzoegerungMs;
        QString fehler;
    };
    const Fall faelle[] = {
        {600, ""},
        {1500, "Zwischen Programm und Mailserver ging 1 s lang nichts hin und her (Zeitüberschreitung)."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.verzoegerungMs);
        senke.verzoegere(&uhr, f.verzoegerungMs);
        const int64_t start = uhr.now();
        auto langsam = mail(1);
        EXPECT_EQ(langsam->Send(), f.fehler.isEmpty());
        EXPECT_EQ(langsam->fehlerText(), f.fehler);
        if (f.fehler.isEmpty()) {
            EXPECT_GT(uhr.now() - start, 1000);
        }
    }
    EXPECT_EQ(senke.nachrichten().size(), 1);

    // From the moment the sink holds the message until the client gives up, the program's clock
    // goes on by 100 ms a step. curl waits for the reply to the final dot inside one call and
    // looks at the limit there at its progress call, once a second, so the steps keep the pace
    // of real time: the limit is 30 steps, a second one 30 more.
    senke.verzoegere(nullptr, 0);
    senke.schweige(SmtpSenke::Schritt::Ende);
    int schritte = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (senke.nachrichten().size() == 2 && senke.aufgegeben() == 0) {
            uhr.advance(100);
            ++schritte;
        }
    });
    takt.start(100);
    auto still = mail(3);
    EXPECT_FALSE(still->Send());
    takt.stop();
    EXPECT_EQ(still->fehlerText(),
              "Der Mailserver hat das Ende der E-Mail nicht innerhalb von 3 s bestätigt (Zeitüberschreitung). Er hat sie "
              "vielleicht doch angenommen: ein neuer Versuch kann sie ein zweites Mal senden.");
    // Once: the limit of 30 steps, never a second one.
    EXPECT_GE(schritte, 30);
    EXPECT_LT(schritte, 60);
    // The sink has it, unconfirmed.
    EXPECT_EQ(senke.nachrichten().size(), 2);
}

// The account's time limit is the wait for each reply, not a limit on silence: a greeting that
// trickles in a byte at a time, the program's clock moving 1 s a byte, is cut at the limit of
// 5 s though bytes came all the while, and the message says that the server did not answer in
// time; a greeting whose bytes all come within the limit is taken.
TEST_F(EMailTest, TrickledGreetingIsCutAtTheLimit)
{
    platform::ManualClock uhr;
    struct Fall {
        int msJeByte;
        QString fehler;
    };
    const Fall faelle[] = {
        {100, ""},   // the 31 bytes of the greeting in 3.1 s
        {1000, QString::fromUtf8("Der Mailserver hat nicht innerhalb von 5 s geantwortet (Zeitüberschreitung).")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.msJeByte);
        senke.tropfenderGruss(&uhr, f.msJeByte);
        net::SMTP m = mailAnSenke(5);
        EXPECT_EQ(m.Send(), f.fehler.isEmpty());
        EXPECT_EQ(m.fehlerText(), f.fehler);
    }
    senke.tropfenderGruss(nullptr, 0);
    EXPECT_EQ(senke.nachrichten().size(), 1);
}

// The time limit is the wait for each whole reply: an EHLO answered with 30 lines, one a second
// by the program's clock, under a limit of 20 s has not answered in time, and since lines came
// all the while the reason is no silence; so has a line of 38 bytes at one byte a second. Two
// lines a second, the reply is whole within the limit and the mail goes out. A server that says
// nothing for longer than the limit is told as silence.
TEST_F(EMailTest, ReplyStillComingAtTheLimitIsToldAsNoAnswerNotAsSilence)
{
    platform::ManualClock uhr;
    struct Fall {
        const char* name;
        int zeilen;          // of the reply to EHLO (0: the usual three at once)
        int msJeStueck;      // before each line, or each byte
        bool byteweise;
        int verzoegerungMs;  // before each reply
        QString fehler;
    };
    const Fall faelle[] = {
        {"30 Zeilen, eine je Sekunde", 30, 1000, false, 0,
         QString::fromUtf8("Der Mailserver hat nicht innerhalb von 20 s geantwortet (Zeitüberschreitung).")},
        {"eine Zeile, ein Byte je Sekunde", 1, 1000, true, 0,
         QString::fromUtf8("Der Mailserver hat nicht innerhalb von 20 s geantwortet (Zeitüberschreitung).")},
        {"30 Zeilen, zwei je Sekunde", 30, 500, false, 0, ""},
        {"21 s still", 0, 0, false, 21000,
         QString::fromUtf8("Zwischen Programm und Mailserver ging 20 s lang nichts hin und her (Zeitüberschreitung).")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        senke.verzoegere(&uhr, f.verzoegerungMs);
        senke.langeEhloAntwort(&uhr, f.zeilen, f.msJeStueck, f.byteweise);
        net::SMTP m = mailAnSenke(20);
        EXPECT_EQ(m.Send(), f.fehler.isEmpty());
        EXPECT_EQ(m.fehlerText(), f.fehler);
    }
    senke.verzoegere(nullptr, 0);
    senke.langeEhloAntwort(nullptr, 0, 0);
    EXPECT_EQ(senke.nachrichten().size(), 1);
}

// The dialog sends while its events run: the button turns into STOP, a line shows the send,
// Esc waits, and STOP ends a send to a server that never greets long before its time-out.
TEST_F(EMailTest, DialogStaysResponsiveAndStopEndsTheSend)
{
    senke.gruss("");
    konto.Zeitlimit = 60;
    ASSERT_TRUE(net::speichereMailKonto(konto, arbeit.file(net::mailKontoDatei())));
    prot("bleibt");
    net::EMail d(2, 3, 2);
    d.show();
    ui->messages.clear();
    int takte = 0;
    QString knopf, zeile;
    bool offenNachEsc = false;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        ++takte;
        if (takte == 5) {
            knopf = d.Command2->text();
            zeile = d.List2->count() > 0 ? d.List2->item(d.List2->count() - 1)->text() : QString();
            QTest::keyClick(&d, Qt::Key_Escape);
            offenNachEsc = d.isVisible();
        }
        if (takte == 8)
            d.Command2->click();
    });
    uhr.start(10);
    d.Command2->click();
    uhr.stop();
    EXPECT_GE(takte, 8);
    EXPECT_EQ(knopf, "STOP");
    EXPECT_TRUE(zeile.startsWith(net::emailtext::Sendet.arg(QString()))) << zeile.toStdString();
    EXPECT_TRUE(offenNachEsc);
    const QString stop = "Fehler 42 Das Senden wurde mit STOP abgebrochen.";
    EXPECT_EQ(ui->texts(), QStringList{stop});
    ASSERT_GE(d.List2->count(), 1);
    EXPECT_EQ(d.List2->item(d.List2->count() - 1)->text(), stop);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Command2->text(), "Send EMail");
    EXPECT_TRUE(d.Command2->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("prot.txt")));
    // Once the send has ended, Esc closes the dialog as before.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(EMailTest, NoServerNoValidRecipientSendsNothing)
{
    prot("bleibt in der Liste");
    struct Fall {
        QString server, an, meldung;
    };
    const Fall faelle[] = {
        {"", "support@tegrion.example", net::keinServerMeldung()},
        {"  ", "support@tegrion.example", net::keinServerMeldung()},
        {senke.url(), "", net::emailtext::KeinEmpfaenger},
        {senke.url(), "a@b.example\r\nBcc: c@d.example", net::emailtext::Zeilenumbruch.arg("An:")},
    };
    for (const Fall& f : faelle) {
        konto.Server = f.server;
        EMailLogik l = geladen(2);
        l.Text1 = f.an;
        ui->messages.clear();
        EXPECT_FALSE(l.Command2_Click());
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].text, f.meldung);
    }
    EXPECT_EQ(senke.verbindungen(), 0);
    EXPECT_EQ(core::protokoll().anzahl(), 1);
}

// The "no mail server" message says where the server is set: the account file of this login in
// the working folder, with its keys.
TEST_F(EMailTest, NoServerMessageNamesTheAccountFileAndItsKeys)
{
    const QString m = net::keinServerMeldung();
    EXPECT_TRUE(m.startsWith(net::emailtext::KeinServer));
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(QDir::current().absoluteFilePath(net::mailKontoDatei()))));
    EXPECT_TRUE(net::mailKontoDatei().startsWith("EMailKonto"));
    for (const char* key : {"Server=", "Benutzer=", "Passwort=", "Absender=", "Empfaenger=", "Kopie="})
        EXPECT_TRUE(m.contains(QString::fromLatin1(key))) << key;
}

// Every address and every attachment's name is checked before anything is sent or moved: a line
// break or NUL is refused with the field named, as is a sender or copy that is no address. The
// sink is never even connected to, so no command or header line of the text's choosing reaches it.
TEST_F(EMailTest, LineBreaksAreRefusedBeforeAnythingIsSent)
{
    const QString rcpt = "c@b.c>\r\nRCPT TO:<evil9@x.y>";
    const QString anhang = "P3\r\nBcc: evil@x.y.exp";
    struct Fall {
        const char* name;
        std::function<void(EMailLogik&)> setze;
        QString meldung;
    };
    using net::emailtext::KeineAdresse;
    using net::emailtext::NichtAscii;
    using net::emailtext::Zeilenumbruch;
    const Fall faelle[] = {
        {"Empfänger", [](EMailLogik& l) { l.Text1 = "a@b.example\nBcc: c@d.example"; }, Zeilenumbruch.arg("An:")},
        {"Absenderfeld", [](EMailLogik& l) { l.Text4 = "kunde@firma.example\r\nBcc: evil@x.y"; },
         Zeilenumbruch.arg("Absender:")},
        {"Absenderfeld mit NUL", [](EMailLogik& l) { l.Text4 = QString("kunde@firma.example") + QChar(0); },
         Zeilenumbruch.arg("Absender:")},
        {"Absenderadresse", [&](EMailLogik& l) { l.Text2 = "produkt@tegrion.example>\r\nRCPT TO:<evil9@x.y>"; },
         Zeilenumbruch.arg("Def.EMail")},
        {"Kopie", [&](EMailLogik& l) { l.konto.Kopie = rcpt; }, Zeilenumbruch.arg("Kopie")},
        {"Kopie mit CR", [](EMailLogik& l) { l.konto.Kopie = "k@t.example\rRCPT TO:<evil9@x.y>"; },
         Zeilenumbruch.arg("Kopie")},
        {"Anhang",
         [&](EMailLogik& l) {
             for (auto& z : l.List3)
                 z.gehakt = z.datei == anhang;
         },
         Zeilenumbruch.arg("Anhang P3\\r\\nBcc: evil@x.y.exp")},
        {"Absender ohne Adresse", [](EMailLogik& l) { l.Text4 = "Max Muster"; }, KeineAdresse.arg("Absender:")},
        {"Kopie ohne Adresse", [](EMailLogik& l) { l.konto.Kopie = "kopie, evil9@x.y"; }, KeineAdresse.arg("Kopie")},
        {"Empfänger mit Umlaut", [](EMailLogik& l) { l.Text1 = "jörg@müller.example"; }, NichtAscii.arg("An:")},
        {"Absenderadresse mit Umlaut", [](EMailLogik& l) { l.Text2 = "prödukt@tegrion.example"; },
         NichtAscii.arg("Def.EMail")},
        {"Kopie mit Umlaut", [](EMailLogik& l) { l.konto.Kopie = "köpie@tegrion.example"; }, NichtAscii.arg("Kopie")},
    };
    exportDatei("P3D2.exp");
    exportDatei(anhang);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        prot("bleibt");
        EMailLogik l = geladen(2);
        l.Text4 = "kunde@firma.example";
        f.setze(l);
        ui->messages.clear();
        EXPECT_FALSE(l.Command2_Click());
        EXPECT_EQ(ui->texts(), QStringList({f.meldung}));
        // Nothing moved: the protocol is still in its list, no prot.txt was written.
        EXPECT_FALSE(QFileInfo::exists(arbeit.file("prot.txt")));
    }
    EXPECT_EQ(senke.verbindungen(), 0);
    EXPECT_TRUE(senke.mitschnitt().isEmpty());
}

// The client itself refuses a line break in an address or an attachment's name before it
// connects, naming the field; a clean mail with a subject that has one, and attachments whose
// names are no plain ASCII, arrives with one line per header and the names encoded.
TEST_F(EMailTest, SmtpClientSendsNoLineOfTheTextsChoosing)
{
    const auto mail = [&] {
        auto m = std::make_unique<net::SMTP>();
        m->server = senke.url();
        m->klartextErlaubt = true;
        m->mailfrom = "produkt@tegrion.example";
        m->sendto = "support@tegrion.example";
        m->messagesubject = "EXPORT";
        m->messagetext = "Text";
        return m;
    };
    struct Fall {
        const char* name;
        std::function<void(net::SMTP&)> setze;
        QString fehler;
    };
    const QString umbruch = "Zeilenumbruch oder Nullzeichen im Feld „%1“";
    const QString ascii = "Adresse mit Zeichen außerhalb von ASCII im Feld „%1“";
    const Fall faelle[] = {
        {"Absender", [](net::SMTP& m) { m.mailfrom = "a@b.c>\r\nRCPT TO:<evil9@x.y>"; }, umbruch.arg("Absender")},
        {"An", [](net::SMTP& m) { m.sendto = "a@b.c\nRCPT TO:<evil9@x.y>"; }, umbruch.arg("An")},
        {"Kopie", [](net::SMTP& m) { m.cc = "c@b.c>\r\nRCPT TO:<evil9@x.y>"; }, umbruch.arg("Kopie")},
        {"Anhang", [&](net::SMTP& m) { m.Attachments << arbeit.file("P3\r\nBcc: evil@x.y.exp"); }, umbruch.arg("Anhang")},
        // An address is never encoded: one that is no plain ASCII does not go out at all.
        {"An mit Umlaut", [](net::SMTP& m) { m.sendto = "jörg@müller.example"; }, ascii.arg("An")},
        {"Kopie mit Umlaut hinter einem Namen", [](net::SMTP& m) { m.cc = "Kopie <köpie@tegrion.example>"; },
         ascii.arg("Kopie")},
        {"Absender mit Steuerzeichen", [](net::SMTP& m) { m.mailfrom = "pro\tdukt@tegrion.example"; },
         ascii.arg("Absender")},
        {"Absender zu lang", [](net::SMTP& m) { m.mailfrom = QString(250, 'a') + "@b.de"; },
         "Adresse zu lang im Feld „Absender“"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto m = mail();
        f.setze(*m);
        EXPECT_FALSE(m->Send());
        EXPECT_EQ(m->fehlerText(), f.fehler);
    }
    EXPECT_EQ(senke.verbindungen(), 0);

    exportDatei("Dach ä 1.exp");
    exportDatei("Dach \"2\".exp");
    exportDatei("P3D2.exp");
    auto m = mail();
    m->messagesubject = "EXPORT\r\nBcc: evil9@x.y";
    m->Attachments << arbeit.file("Dach ä 1.exp") << arbeit.file("Dach \"2\".exp") << arbeit.file("P3D2.exp");
    ASSERT_TRUE(m->Send());
    const auto n = senke.nachrichten();
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0].an, QStringList({"<support@tegrion.example>"}));
    EXPECT_EQ(kopfzeile(n[0].daten, "Subject"), "EXPORT  Bcc: evil9@x.y");
    EXPECT_FALSE(n[0].daten.contains("\nBcc:"));
    EXPECT_TRUE(n[0].daten.contains("filename*=UTF-8''Dach%20%C3%A4%201.exp"));
    EXPECT_TRUE(n[0].daten.contains("filename*=UTF-8''Dach%20%222%22.exp"));
    EXPECT_TRUE(n[0].daten.contains("Content-Disposition: attachment; filename=\"P3D2.exp\""));
    EXPECT_TRUE(n[0].daten.contains(QByteArray("EXPORT Dach ä 1.exp").toBase64()));
}

// An attachment leaves the machine: it is read through the platform's checked read before
// anything is sent, so a link another user planted in a shared working folder sends nothing of
// the file it leads to, and a pipe in a file's place does not hold the send. Either refuses the
// mail, told with the attachment and the reason; nothing reaches the server.
TEST_F(EMailTest, AttachmentsAreReadOnlyAsTheUsersPlainFiles)
{
    ASSERT_TRUE(testsupport::writeBytes(arbeit.file("geheim/Teile.txt"), "GEHEIM"));
    const struct {
        const char* fall;
        bool nurRoot;
        std::function<bool(const QByteArray& pfad)> lege;
    } faelle[] = {
        {"Verweis eines anderen im geteilten Ordner", true,
         [&](const QByteArray& pfad) {
             return ::chmod(".", 01777) == 0 &&
                    ::symlink(QFile::encodeName(arbeit.file("geheim/Teile.txt")).constData(), pfad.constData()) == 0 &&
                    ::lchown(pfad.constData(), 4781, 4781) == 0;
         }},
        {"Pipe", false, [](const QByteArray& pfad) { return ::mkfifo(pfad.constData(), 0600) == 0; }},
    };
    int nr = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        if (f.nurRoot && ::geteuid() != 0)
            continue;
        const QString name = QStringLiteral("anhang") + QString::number(++nr) + QStringLiteral(".exp");
        ASSERT_TRUE(f.lege(QFile::encodeName(arbeit.file(name))));
        net::SMTP m = mailAnSenke(20);
        m.Attachments << arbeit.file(name);
        EXPECT_FALSE(m.Send());
        EXPECT_TRUE(m.fehlerText().startsWith(QStringLiteral("Anhang nicht lesbar: ") + arbeit.file(name) + " ("))
            << m.fehlerText().toStdString();
        EXPECT_TRUE(senke.nachrichten().isEmpty());
        ::chmod(".", 0700);
    }
}

// Long non-ASCII texts in the header: every line of the mail stays within 998 bytes, and what
// a reader decodes is what was given. Only display names and the subject are encoded; the
// envelope carries the bare addresses.
TEST_F(EMailTest, HeaderLinesStayWithin998BytesAndDecodeToTheirText)
{
    // 254 bytes: the longest name a file system here takes, nearly all of it two-byte letters.
    const QString langerName = QString(125, QChar(0xE4)) + ".exp";
    ASSERT_EQ(langerName.toUtf8().size(), 254);
    exportDatei(langerName);
    net::SMTP m;
    m.server = senke.url();
    m.klartextErlaubt = true;
    m.mailfrom = "Tegrion Support <produkt@tegrion.example>";
    m.sendto = "Jörg Müller-Lüdenscheidt <joerg@kunde.example>";
    m.cc = "\"Büro, Zentrale\" <kopie@tegrion.example>";
    const QString betreff = QString("Dächer über Öhringen ").repeated(40).trimmed();
    m.messagesubject = betreff;
    m.messagetext = "Text";
    m.Attachments << arbeit.file(langerName);
    ASSERT_TRUE(m.Send()) << m.fehlerText().toStdString();
    const auto n = senke.nachrichten();
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0].von, "<produkt@tegrion.example>");
    EXPECT_EQ(n[0].an, QStringList({"<joerg@kunde.example>", "<kopie@tegrion.example>"}));
    const QList<QByteArray> zeilen = n[0].daten.split('\n');
    for (const QByteArray& z : zeilen)
        EXPECT_LE(z.size(), 998 + 1) << z.left(80).toStdString();   // + the CR

    // The header fields unfolded: a line that begins with a blank goes on the one before.
    QList<QByteArray> felder;
    for (QByteArray z : zeilen) {
        if (z.endsWith('\r'))
            z.chop(1);
        if ((z.startsWith(' ') || z.startsWith('\t')) && !felder.isEmpty())
            felder.last() += z;
        else
            felder.append(z);
    }
    const auto feld = [&](const QByteArray& name) {
        for (const QByteArray& f : felder)
            if (f.startsWith(name + ":"))
                return f.mid(name.size() + 1).trimmed();
        return QByteArray();
    };
    // RFC 2047 words, the blanks between two of them dropped.
    const auto entschluessle = [](QByteArray t) {
        static const QRegularExpression wort("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=(\\s+(?==\\?))?");
        QString aus;
        const QString text = QString::fromLatin1(t);
        qsizetype pos = 0;
        for (auto it = wort.globalMatch(text); it.hasNext();) {
            const auto w = it.next();
            aus += text.mid(pos, w.capturedStart() - pos);
            aus += QString::fromUtf8(QByteArray::fromBase64(w.captured(1).toLatin1()));
            pos = w.capturedEnd();
        }
        return aus + text.mid(pos);
    };
    EXPECT_EQ(entschluessle(feld("Subject")), betreff);
    EXPECT_EQ(entschluessle(feld("To")), "Jörg Müller-Lüdenscheidt <joerg@kunde.example>");
    EXPECT_EQ(entschluessle(feld("Cc")), "Büro, Zentrale <kopie@tegrion.example>");
    EXPECT_EQ(feld("From"), "Tegrion Support <produkt@tegrion.example>");

    // The attachment's name, both ways: the RFC 2231 sections and the encoded words.
    const QByteArray dispo = feld("Content-Disposition");
    ASSERT_FALSE(dispo.isEmpty());
    QByteArray abschnitte;
    static const QRegularExpression abschnitt("filename\\*(\\d+)\\*=([^;\\s]*)");
    int erwartet = 0;
    for (auto it = abschnitt.globalMatch(QString::fromLatin1(dispo)); it.hasNext(); ++erwartet) {
        const auto a = it.next();
        EXPECT_EQ(a.captured(1).toInt(), erwartet);
        abschnitte += a.captured(2).toLatin1();
    }
    EXPECT_GT(erwartet, 1);
    ASSERT_TRUE(abschnitte.startsWith("UTF-8''"));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(abschnitte.mid(7))), langerName);
    const qsizetype auf = dispo.indexOf("filename=\"") + 10;
    EXPECT_EQ(entschluessle(dispo.mid(auf, dispo.indexOf('"', auf) - auf)), langerName);
    // The content, its base64 lines joined.
    EXPECT_TRUE(QByteArray(n[0].daten).replace("\r\n", "").contains(QByteArray("EXPORT " + langerName.toUtf8()).toBase64()));
}

TEST_F(EMailTest, CredentialsGoOnlyOverTlsUnlessPlainIsAllowed)
{
    konto.KlartextErlaubt = false;
    EMailLogik l = geladen(1);
    ui->messages.clear();
    EXPECT_FALSE(l.Command2_Click());
    // The sink offers no STARTTLS: the client stops before it names the account.
    EXPECT_FALSE(senke.mitschnitt().contains("AUTH"));
    EXPECT_TRUE(senke.nachrichten().isEmpty());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Fehler 64 "));
}

TEST_F(EMailTest, PasswordAppearsInNoMailProtocolSupportTextOrWindow)
{
    prot("Zeile");
    EMailLogik l = geladen(2);
    l.Text3 = "Text";
    ASSERT_TRUE(l.Command2_Click());
    const auto n = senke.nachrichten();
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0].passwort, Passwort);   // the account went through AUTH
    EXPECT_FALSE(n[0].daten.contains(Passwort));
    EXPECT_FALSE(n[0].daten.contains(QByteArray(Passwort).toBase64()));
    EXPECT_FALSE(machSupportInfo().contains(Passwort));
    for (const QString& z : core::protokoll().zeilen())
        EXPECT_FALSE(z.contains(Passwort));
    for (const QString& z : l.List2)
        EXPECT_FALSE(z.contains(Passwort));
}

TEST_F(EMailTest, AccountFileIsOwnerOnlyAndKeepsTheBuiltInDefaults)
{
    const QString pfad = arbeit.file(net::mailKontoDatei());
    QString fehler;
    const net::MailKonto k = net::ladeMailKonto(&fehler);
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(k.Benutzer, "53190142");
    EXPECT_EQ(k.Passwort, "qp3926kt");
    EXPECT_TRUE(k.Server.isEmpty());
    EXPECT_TRUE(k.Absender.isEmpty());
    EXPECT_FALSE(k.KlartextErlaubt);
    ASSERT_TRUE(QFileInfo::exists(pfad));
    EXPECT_EQ(modus(pfad), 0600);
    net::MailKonto neu = k;
    neu.Server = "smtps://mail.example:465";
    neu.Passwort = "a=b";
    neu.KlartextErlaubt = true;
    neu.Zeitlimit = 30;
    ASSERT_TRUE(net::speichereMailKonto(neu, pfad));
    EXPECT_EQ(modus(pfad), 0600);
    const net::MailKonto wieder = net::ladeMailKonto();
    EXPECT_EQ(wieder.Server, neu.Server);
    EXPECT_EQ(wieder.Passwort, "a=b");
    EXPECT_TRUE(wieder.KlartextErlaubt);
    EXPECT_EQ(wieder.Zeitlimit, 30);
}

TEST_F(EMailTest, DialogInProtocolModeAndItsHooks)
{
    exportDatei("P3D2.exp");
    ASSERT_TRUE(net::speichereMailKonto(konto, arbeit.file(net::mailKontoDatei())));
    net::EMail d(2, 3, 2);
    EXPECT_EQ(d.windowTitle(), "EMail versenden");
    EXPECT_TRUE(d.Check1->isChecked());
    EXPECT_EQ(d.Text1->text(), konto.Empfaenger);
    ASSERT_EQ(d.List3->count(), 1);
    EXPECT_EQ(d.List3->item(0)->checkState(), Qt::Checked);
    // The password is in no box of the dialog.
    for (const QLineEdit* t : d.findChildren<QLineEdit*>())
        EXPECT_FALSE(t->text().contains(Passwort));
    d.show();
    prot("senden");
    d.Command2->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.List2->count(), 4);

    net::installiereEMail(nullptr);
    EXPECT_TRUE(FProt::perEMailSenden());
    EXPECT_TRUE(project::dachMenueDienste().zeigEMail);
    FProt::perEMailSenden() = nullptr;
    project::dachMenueDienste().zeigEMail = nullptr;
}

// ---- the key store ----------------------------------------------------------------------

class SchluesselTest : public ::testing::Test {
protected:
    void SetUp() override { net::setzeSchluesselDatei(arbeit.file("Schluessel.ini")); }
    void TearDown() override { net::setzeSchluesselDatei({}); }
    void schreibe(const QByteArray& text) { ASSERT_TRUE(testsupport::writeBytes(arbeit.file("Schluessel.ini"), text)); }
    testsupport::ScratchDir arbeit;
};

TEST_F(SchluesselTest, DefaultAddressByItsOrderOfChoice)
{
    struct Fall {
        const char* name;
        QByteArray konto;
        QString adresse;
    };
    const QByteArray kopf = "[Software\\Microsoft\\Internet Account Manager]\r\nDefault Mail Account=00000002\r\n"
                            "[Software\\Microsoft\\Internet Account Manager\\Accounts\\00000002]\r\n";
    const Fall faelle[] = {
        {"SMTP", "SMTP Email Address=a@smtp.example\r\nPOP3 Email Address=c@pop.example\r\n", "a@smtp.example"},
        {"nur POP3", "POP3 Email Address=c@pop.example\r\n", "c@pop.example"},
        {"nur Reply-To", "SMTP Email Address=\r\nSMTP Reply To Email Address=b@reply.example\r\n", "b@reply.example"},
        {"POP3 Reply-To", "POP3 Reply To Email Address=d@reply.example\r\n", "d@reply.example"},
        {"leer", "Account Name=Konto\r\n", ""},
        {"260 Zeichen", "SMTP Email Address=" + QByteArray(260, 'x') + "\r\n", ""},
        {"259 Zeichen", "SMTP Email Address=" + QByteArray(259, 'x') + "\r\n", QString(259, 'x')},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibe(kopf + f.konto);
        EXPECT_EQ(net::holStandardMailKonto(), "00000002");
        EXPECT_EQ(net::holStandardMailAdresse(), f.adresse);
    }
}

TEST_F(SchluesselTest, WithoutTheFileEverythingIsEmpty)
{
    EXPECT_EQ(net::oeffneRegSchluessel(net::HKEY_CURRENT_USER, net::regpfad::AccountManager), 0);
    int32_t h = 0;
    EXPECT_EQ(net::liesRegWert(h, "Default Mail Account"), "");
    EXPECT_EQ(net::holStandardMailKonto(), "");
    EXPECT_EQ(net::holStandardMailAdresse(), "");
    EXPECT_TRUE(net::kontenListe().isEmpty());
    // A default account whose key is missing.
    schreibe("[Software\\Microsoft\\Internet Account Manager]\r\nDefault Mail Account=fehlt\r\n");
    EXPECT_EQ(net::holStandardMailAdresse(), "");
    EXPECT_EQ(net::bisNullZeichen(QString("ab") + QChar(0) + "cd"), "ab");
}

TEST_F(SchluesselTest, AccountListingAsGetInfosLaysItOut)
{
    schreibe("[Software\\Microsoft\\Internet Account Manager]\r\n"
             "Default Mail Account=00000001\r\nDefault News Account=00000002\r\n"
             "[Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001]\r\n"
             "Account Name=Post\r\nSMTP Server=smtp.example\r\nSMTP Email Address=a@example\r\n"
             "POP3 Server=pop.example\r\n"
             "[Software\\Microsoft\\Internet Account Manager\\Accounts\\00000002]\r\n"
             "Account Name=News\r\nNNTP Server=news.example\r\n"
             "[Software\\Microsoft\\Internet Account Manager\\Accounts\\00000003]\r\n"
             "Account Name=Verzeichnis\r\nLDAP Server=ldap.example\r\nLDAP URL=http://ldap.example\r\n");
    const QStringList l = net::kontenListe();
    const QStringList erwartet = {
        "Default Mail account\t00000001", "Default News account\t00000002", "Default LDAP account\t", "",
        "Account  00000001", "SMTP Type\t", "SMTP Name\tPost", "SMTP Server\tsmtp.example", "SMTP User\t",
        "SMTP Email\ta@example", "SMTP ReplyTo\t", "POP3 Name\tPost", "POP3 Server\tpop.example", "POP3 User\t",
        "POP3 Email\t", "POP3 ReplyTo\t", "",
        "Account  00000002", "NNTP Type\t", "NNTP Name\tNews", "NNTP User\t", "NNTP Server\tnews.example",
        "NNTP Email\t", "NNTP ReplyTo\t", "",
        "Account  00000003", "Name\tVerzeichnis", "LDAP Server\tldap.example", "LDAP Url\thttp://ldap.example", "",
    };
    EXPECT_EQ(l, erwartet);
}

} // namespace
