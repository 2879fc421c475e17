/*
 * Prepares a mail from dialog fields, checks it, and runs its sending to the end. Loading fills
 * the fields from the account and lists the export files; sending first validates every field and
 * ticked file name, and only then collects attachments, builds the text and starts the transfer.
 * The dialog object and the running transfer share a stop flag and a pointer, through which a stop
 * request reaches the send. A failed send keeps the dialog's state for another try.
 */
#include "EMailVersand.h"
#include "core/DateiLoeschen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "net/Schluesselspeicher.h"
#include "platform/DataPath.h"
#include "platform/Ordnerliste.h"
#include "platform/Ui.h"
#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace net {

int16_t& EMailModus()
{
    // Starts at 0, which Form_Load treats as neither mode.
    static int16_t m = 0;
    return m;
}

QString betreffFuer(int arten)
{
    // The kinds add up: export files count 1 and the protocol 2, so both give 3.
    switch (arten) {
    case 1: return QStringLiteral("EXPORT");
    case 2: return QStringLiteral("PROT");
    case 3: return QStringLiteral("EXPORT+PROT");
    default: return QString();
    }
}

namespace {

void meldung(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, programmTitel(), 1);
}

bool istAdresse(const QString& t)
{
    static const QRegularExpression form(QStringLiteral("^[^@\\s<>,;\"]+@[^@\\s<>,;\"]+$"));
    return form.match(t.trimmed()).hasMatch();
}

// A name as the message shows it: its line breaks and NULs as visible marks.
QString sichtbar(QString t)
{
    t.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    t.replace(QChar(0), QStringLiteral("\\0"));
    return t;
}

} // namespace

QString keinServerMeldung()
{
    return emailtext::KeinServer + QStringLiteral("\r\nDer Mailserver wird in der Datei ") +
           QDir::toNativeSeparators(QDir::current().absoluteFilePath(mailKontoDatei())) +
           QStringLiteral(" eingestellt: „Server=smtps://Rechner:465“ (oder smtp://Rechner:587), dazu das Konto "
                          "mit „Benutzer=“ und „Passwort=“ und die Adressen mit „Absender=“, „Empfaenger=“ "
                          "und „Kopie=“.");
}

void EMailLogik::Form_Load(int16_t modus, int32_t projekt, int32_t dach)
{
    // Any other mode leaves the tick as it was.
    if (modus == 2)
        Check1 = true;
    else if (modus == 1)
        Check1 = false;
    Text1 = konto.Empfaenger;
    Text2 = konto.Absender;
    Text4 = holStandardMailAdresse();
    List3.clear();
    std::vector<platform::Ordnereintrag> alle;
    platform::listeOrdner(QStringLiteral("."), alle);
    for (const platform::Ordnereintrag& e : alle)
        if (e.datei && !e.versteckt() && platform::wildcardMatch(QStringLiteral("*.exp"), e.name))
            List3.append({e.name, false});
    if (List3.isEmpty())
        meldung(emailtext::KeineDaecher);
    // Project 3 and roof 2 give "P3D2.exp"; if no listed file has that name, nothing is ticked.
    const QString aktuell = QStringLiteral("P") + QString::number(projekt) + QStringLiteral("D") +
                            QString::number(dach) + QStringLiteral(".exp");
    for (Dachzeile& z : List3) {
        if (z.datei == aktuell) {
            z.gehakt = true;
            break;
        }
    }
}

bool EMailLogik::Command2_Click()
{
    // Without a server the mail would go nowhere; nothing is sent or moved then.
    if (konto.Server.trimmed().isEmpty()) {
        meldung(keinServerMeldung());
        return false;
    }
    const QString absender = Text4.isEmpty() ? holStandardMailAdresse() : Text4;
    // Anyone but the product's own address gets the copy, letter case counting.
    const QString kopie = Text1 != Text2 ? konto.Kopie : QString();
    // Every address before anything is sent or moved: the field, its text, whether it may be
    // empty. A line break is refused first, whatever else the text is.
    struct Feld {
        const char* name;
        const QString& text;
        bool leerErlaubt;
    };
    // The order matters: the checks below recognise the recipient as entry 0 and the sender box as
    // entry 1. The entries hold references, so the strings must outlive the array.
    const Feld felder[] = {
        {"An:", Text1, false},
        {"Absender:", absender, true},
        {"Def.EMail", Text2, true},
        {"Kopie", kopie, true},
    };
    // A pass of its own over all fields, so a line break in the last one is reported before a
    // missing recipient in the first.
    for (const Feld& f : felder) {
        if (hatZeilenumbruch(f.text)) {
            meldung(emailtext::Zeilenumbruch.arg(QString::fromLatin1(f.name)));
            return false;
        }
    }
    for (const Feld& f : felder) {
        // An empty recipient is not skipped; it fails the address check and gets its own message.
        if (f.text.isEmpty() && f.leerErlaubt)
            continue;
        if (!istAdresse(f.text)) {
            meldung(&f == &felder[0] ? emailtext::KeinEmpfaenger
                                     : emailtext::KeineAdresse.arg(QString::fromLatin1(f.name)));
            return false;
        }
        // The sender box goes only into the text; the others into the envelope and the header.
        if (&f != &felder[1] && !istSchlichteAdresse(f.text.trimmed())) {
            meldung(emailtext::NichtAscii.arg(QString::fromLatin1(f.name)));
            return false;
        }
    }
    // Unticked files are not attached, so their names cannot block the mail.
    for (const Dachzeile& z : std::as_const(List3)) {
        if (z.gehakt && hatZeilenumbruch(z.datei)) {
            meldung(emailtext::Zeilenumbruch.arg(QStringLiteral("Anhang ") + sichtbar(z.datei)));
            return false;
        }
    }
    SMTP smtp;
    letzteAnhaenge.clear();
    int arten = 0;
    for (const Dachzeile& z : std::as_const(List3)) {
        if (!z.gehakt)
            continue;
        smtp.Attachments.append(QDir::current().filePath(z.datei));
        letzteAnhaenge.append(z.datei);
        // Set, not added: five ticked roofs still give 1, and the protocol's 2 then makes 3.
        arten = 1;
    }
    if (Check1) {
        // Runs before the protocol file is attached and only after all checks have passed, so a
        // refused mail does not get this far.
        saveprot();
        smtp.Attachments.append(QDir::current().filePath(emailtext::Protokolldatei));
        letzteAnhaenge.append(emailtext::Protokolldatei);
        arten += 2;
    }
    const QString crlf = QStringLiteral("\r\n");
    smtp.messagesubject = betreffFuer(arten);
    smtp.mailfrom = Text2;
    // The sender box appears only here in the text; the mail's own sender is Text2.
    smtp.messagetext = QStringLiteral("Email von ") + absender + crlf + Text3 + crlf + emailtext::Ablegen + crlf +
                       machSupportInfo() + QStringLiteral("Def.EMail:") + Text2;
    smtp.sendto = Text1;
    smtp.cc = kopie;
    smtp.server = konto.Server;
    smtp.username = konto.Benutzer;
    smtp.password = konto.Passwort;
    smtp.klartextErlaubt = konto.KlartextErlaubt;
    smtp.zeitlimitSekunden = konto.Zeitlimit;
    smtp.Connected = [this] { List2.append(QStringLiteral("Event CONNECT")); };
    smtp.SendSuccesful = [this] { List2.append(QStringLiteral("Event SEND")); };
    smtp.Closed = [this] {
        List2.append(QStringLiteral("Event CLOSE"));
        List2.append(QStringLiteral("FERTIG"));
    };
    smtp.Error = [this](int16_t n, const QString& text) {
        List2.append(QStringLiteral("Fehler") + zahlTextL(n) + QLatin1Char(' ') + text);
    };
    // Kept before the send, so the prepared mail can still be read after a failure.
    letzterBetreff = smtp.messagesubject;
    letzterText = smtp.messagetext;
    letzteKopie = smtp.cc;

    // With 512 of 2048 bytes sent the share is 25 %; while the total is 0 no share is shown, which
    // also avoids dividing by it. The return value asks for an end once stop() has set the flag.
    smtp.Fortschritt = [this](int64_t gesendet, int64_t gesamt) {
        if (zeigSenden)
            zeigSenden(emailtext::Sendet.arg(
                gesamt > 0 ? QLatin1Char(' ') + QString::number(std::clamp<int64_t>(gesendet * 100 / gesamt, 0, 100)) +
                                 QStringLiteral(" %")
                           : QString()));
        return !stop_;
    };

    // Cleared before the send becomes reachable through laufend_, so a stop from an earlier send
    // does not end this one.
    stop_ = false;
    sendet_ = true;
    if (zeigSenden)
        zeigSenden(emailtext::Sendet.arg(QString()));
    setzeSanduhr();
    // Points to a local object, so it must be reset once the send returns; stop() would otherwise
    // call into an object that no longer exists.
    laufend_ = &smtp;
    const bool gesendet = senden ? senden(smtp) : smtp.Send();
    laufend_ = nullptr;
    setzePfeilZeiger();
    sendet_ = false;
    if (!gesendet) {
        // The protocol stays in prot.txt and the dialog open, so the user can try again.
        meldung(QStringLiteral("Fehler") + zahlTextL(smtp.fehlerNummer()) + QLatin1Char(' ') + smtp.fehlerText());
        return false;
    }
    // Reached only after a successful send, since every failure returns earlier.
    if (Check1)
        trytokill(QDir::current().filePath(emailtext::Protokolldatei));
    return true;
}

void EMailLogik::Command1_Click()
{
    List1 = kontenListe();
}

} // namespace net
