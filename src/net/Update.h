#pragma once
#include <QString>
#include <cstdint>

namespace net {

// The update program the check leaves in the working folder; it is never run by this program.
// Its name is compared without regard to case, as the folder it was made for does: the check
// deletes it as "tegrion4update.exe" and the download queue names it "Tegrion4Update.exe".
inline const QString UpdateDatei = QStringLiteral("tegrion4update.exe");
inline const QString UpdateDateiDownload = QStringLiteral("Tegrion4Update.exe");
// The page on the data server that announces the current version.
inline const QString UpdateSeite = QStringLiteral("tegrion4update.html");
// Shown after an update was downloaded and when the program ends while it is there.
inline const QString UpdateHinweis = QStringLiteral(
    "Ein Programm-Update wurde heruntergeladen:\n%1\nBitte installieren Sie es selbst, nachdem Tegrion beendet ist.");
inline const QString UpdateLadefehler = QStringLiteral("Das Tegrion-Update konnte nicht geladen werden...");

// The update file in the working folder whatever the case of its letters ("Tegrion4Update.exe"
// first); the empty text when there is none.
QString findeUpdateDatei();

// The version announced by an update page: the three numbers after "Version:" (any case) up
// to the first line feed or blank, as major × 1 000 000 + minor × 1 000 + revision. versionText
// gets that text. A number part too large for a 32-bit number makes it no version: -1.
int64_t seitenVersion(const QString& seite, QString* versionText = nullptr);
// The link after "Link:" (any case) up to the first blank, CR or LF or the page's end.
QString seitenLink(const QString& seite);
// major × 1 000 000 + minor × 1 000 + revision of the running program.
int64_t laufendeVersionNummer();
QString laufendeVersionText();

// The program update check of the start-up: when InternetAn is set, reads the update page and,
// when it announces a newer version, downloads the update program from an http or https link
// through the download window (then directly, unless the user stopped it or the server's answer
// was refused) into the working folder and tells the user. With auchWennAktuell set, a current
// program says so too.
void checkProgrammUpdate(int16_t auchWennAktuell);

} // namespace net
