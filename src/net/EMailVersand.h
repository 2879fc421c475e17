#pragma once
#include "net/MailKonto.h"
#include "net/SMTP.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The e-mail dialog's steps without its window: which export files and the protocol go out,
// the subject and text of the mail, the copy rule and the lines of the send's events.
namespace net {

// What the dialog sends: 1 roofs (from the roof menu), 2 the protocol (from the protocol
// window); the caller sets it before it shows the dialog.
int16_t& EMailModus();

namespace emailtext {
inline const QString KeineDaecher =
    QStringLiteral("Es wurden noch keine Dächer exportiert - daher können auch keine per EMail versandt werden !");
inline const QString KeinServer = QStringLiteral("Für den E-Mail-Versand ist kein Mailserver eingestellt.");
inline const QString KeinEmpfaenger = QStringLiteral("Bitte bei „An:“ eine E-Mail-Adresse eingeben.");
// %1 the field: a line break would add a command or a header line to the mail.
inline const QString Zeilenumbruch =
    QStringLiteral("Im Feld „%1“ steht ein Zeilenumbruch oder ein Nullzeichen. Die E-Mail wurde nicht gesendet.");
inline const QString KeineAdresse =
    QStringLiteral("Im Feld „%1“ steht keine gültige E-Mail-Adresse. Die E-Mail wurde nicht gesendet.");
// %1 the field: an address goes out as it stands, and only plain ASCII may.
inline const QString NichtAscii = QStringLiteral(
    "Im Feld „%1“ steht eine E-Mail-Adresse mit Umlauten oder anderen Zeichen außerhalb von ASCII; "
    "an solche Adressen kann nicht gesendet werden. Die E-Mail wurde nicht gesendet.");
// While the mail goes out; %1 the share done (" 37 %") or nothing.
inline const QString Sendet = QStringLiteral("E-Mail wird gesendet ...%1");
inline const QString Ablegen = QStringLiteral(
    "Damit die Dächer importiert werden können, sollten sie ins Tegrion-Verzeichnis abgelegt werden");
inline const QString Protokolldatei = QStringLiteral("prot.txt");
} // namespace emailtext

// "No mail server" with where to set one: the account file in the working folder and its keys.
QString keinServerMeldung();

// The subject by the kinds attached: 0 none, 1 export files, 2 the protocol, 3 both.
QString betreffFuer(int arten);

struct EMailLogik {
    struct Dachzeile {
        QString datei;   // an export file of the working folder
        bool gehakt = false;
    };

    MailKonto konto;
    QString Text1;   // recipient
    QString Text2;   // the product's own address
    QString Text3;   // the user's message
    QString Text4;   // the sender as the user gives it
    QList<Dachzeile> List3;
    bool Check1 = false;   // "Protokoll absenden"
    QStringList List2;     // the send's event lines
    QStringList List1;     // account listing of "Get Infos"

    // Sends the prepared mail; the default hands it to the SMTP client (tests may watch).
    std::function<bool(SMTP&)> senden;
    // Shows the send under way (emailtext::Sendet with its share), as the share changes.
    std::function<void(const QString& text)> zeigSenden;

    // Presets the boxes for the mode, lists the export files of the working folder and ticks
    // the current roof's ("P<p>D<d>.exp").
    void Form_Load(int16_t modus, int32_t projekt, int32_t dach);
    // Sends; true when the mail went out and the dialog closes. Before anything is sent or
    // moved, every address (recipient, sender box, the product's address, the copy) and every
    // attachment's name is checked: CR, LF or NUL, or an address that is none, is refused with a
    // message naming the field, and so is an address of the envelope (recipient, the product's
    // address, the copy) that is not plain ASCII. The windows' events run during the send, and
    // stop() ends it. A failure keeps prot.txt and shows "Fehler" with curl's number and a German
    // text with the server's own answer.
    bool Command2_Click();
    // STOP: ends the send under way.
    void stop()
    {
        stop_ = true;
        if (laufend_)
            laufend_->stoppe();
    }
    bool sendet() const { return sendet_; }
    void Command1_Click();

    // The mail as the last send prepared it (without the account).
    QString letzterBetreff, letzterText, letzteKopie;
    QStringList letzteAnhaenge;

private:
    bool sendet_ = false;
    bool stop_ = false;
    SMTP* laufend_ = nullptr;   // the send under way
};

} // namespace net
