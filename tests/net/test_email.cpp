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
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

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
        const char* feld;
        std::function<void(net::SMTP&)> setze;
    };
    const Fall faelle[] = {
        {"Absender", [](net::SMTP& m) { m.mailfrom = "a@b.c>\r\nRCPT TO:<evil9@x.y>"; }},
        {"An", [](net::SMTP& m) { m.sendto = "a@b.c\nRCPT TO:<evil9@x.y>"; }},
        {"Kopie", [](net::SMTP& m) { m.cc = "c@b.c>\r\nRCPT TO:<evil9@x.y>"; }},
        {"Anhang", [&](net::SMTP& m) { m.Attachments << arbeit.file("P3\r\nBcc: evil@x.y.exp"); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        auto m = mail();
        f.setze(*m);
        EXPECT_FALSE(m->Send());
        EXPECT_EQ(m->fehlerText(), QString("Zeilenumbruch oder Nullzeichen im Feld „") + f.feld + "“");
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
