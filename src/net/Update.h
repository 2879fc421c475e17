#pragma once
#include <QString>
#include <cstdint>

namespace net {

// The update program the check leaves in the working folder; it is never run by this program.
inline const QString UpdateDatei = QStringLiteral("tegrion4update.exe");
// The name the download queue gives it (names are compared without regard to case).
inline const QString UpdateDateiDownload = QStringLiteral("Tegrion4Update.exe");
// The page on the data server that announces the current version.
inline const QString UpdateSeite = QStringLiteral("tegrion4update.html");
// Shown after an update was downloaded and when the program ends while it is there.
inline const QString UpdateHinweis = QStringLiteral(
    "Ein Programm-Update wurde heruntergeladen:\n%1\nBitte installieren Sie es selbst, nachdem Tegrion beendet ist.");
inline const QString UpdateLadefehler = QStringLiteral("Das Tegrion-Update konnte nicht geladen werden...");

// The version announced by an update page: the three numbers after "Version:" (any case) up
// to the first line feed or blank. versionText gets that text.
int32_t seitenVersion(const QString& seite, QString* versionText = nullptr);
// The link after "Link:" (any case) up to the first blank, CR or LF or the page's end.
QString seitenLink(const QString& seite);
// major × 1 000 000 + minor × 1 000 + revision of the running program.
int32_t laufendeVersionNummer();
QString laufendeVersionText();

// The program update check of the start-up: when InternetAn is set, reads the update page and,
// when it announces a newer version, downloads the update program from an http or https link
// through the download window (then directly) into the working folder and tells the user. With
// auchWennAktuell set, a current program says so too.
void checkProgrammUpdate(int16_t auchWennAktuell);

} // namespace net
