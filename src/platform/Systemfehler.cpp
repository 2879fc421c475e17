/*
 * Turns errno values into German messages and tests whether an existing file is write-protected. A
 * fixed table covers the known numbers, and the rest fall back to the system's own wording. The
 * choice between Qt's text and the table rests on comparing strings, so errno has to be captured
 * right after the failed call.
 */
#include "Systemfehler.h"
#include "DataPath.h"
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace platform {

QString systemFehlerText(int errnum)
{
    switch (errnum) {
    case ENOSPC: return QStringLiteral("Kein Speicherplatz auf dem Gerät");
    // A file's attribute larger than its file system holds: a save's access list (Zugriffsrechte).
    case E2BIG: return QStringLiteral("Die Zugriffsliste ist für dieses Dateisystem zu lang");
    case EINVAL: return QStringLiteral("Ungültiges Argument");
    case EDQUOT: return QStringLiteral("Speicherplatzkontingent überschritten");
    case EACCES:
    case EPERM: return QStringLiteral("Zugriff verweigert");
    case EROFS: return QStringLiteral("Das Dateisystem ist schreibgeschützt");
    case ENOENT: return QStringLiteral("Datei oder Ordner nicht gefunden");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case ELOOP: return QStringLiteral("Die Verweise des Pfades führen im Kreis");
    case EISDIR: return QStringLiteral("Das Ziel ist ein Ordner");
    case EEXIST: return QStringLiteral("Die Datei ist bereits vorhanden");
    case ENOTEMPTY: return QStringLiteral("Der Ordner ist nicht leer");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler");
    case EFBIG: return QStringLiteral("Die Datei ist zu groß");
    case EMFILE:
    case ENFILE: return QStringLiteral("Zu viele offene Dateien");
    case EBUSY: return QStringLiteral("Das Gerät oder die Datei ist belegt");
    case ETXTBSY: return QStringLiteral("Die Datei ist in Benutzung");
    case EXDEV: return QStringLiteral("Verschieben zwischen Laufwerken nicht möglich");
    case ESTALE: return QStringLiteral("Die Netzwerkverbindung zur Datei ist veraltet");
    case ENOTCONN:
    case EHOSTDOWN:
    case ENETDOWN: return QStringLiteral("Keine Verbindung zum Netzwerkpfad");
    case ETIMEDOUT: return QStringLiteral("Zeitüberschreitung beim Zugriff");
    default: break;
    }
    // The number keeps an unlisted error identifiable whatever language strerror answers in: EPIPE
    // gives "Broken pipe (Fehler 32)" in an English locale. Zero has no case of its own and also
    // ends here.
    return QString::fromLocal8Bit(std::strerror(errnum)) + QStringLiteral(" (Fehler ") + QString::number(errnum) +
           QLatin1Char(')');
}

QString systemFehlerGrund(int errnum, const QString& qtText)
{
    // A leftover errno from an earlier call fails this match, so Qt's text wins. With ENOSPC and a
    // Qt text containing "No space left on device", the German text is returned.
    if (errnum != 0 && qtText.contains(QString::fromLocal8Bit(std::strerror(errnum))))
        return systemFehlerText(errnum);
    // Without a Qt text there is nothing to compare, so a nonzero errnum is taken at its word.
    if (qtText.isEmpty())
        return errnum != 0 ? systemFehlerText(errnum) : QStringLiteral("Unbekannter Fehler");
    return qtText;
}

bool istSchreibgeschuetzt(const QString& resolvedPath)
{
    const QFileInfo info(resolvedPath);
    // A missing file counts as not protected, as does a folder.
    if (!info.exists() || info.isDir())
        return false;
    // Root passes isWritable even on mode 0444, so the owner bit is tested separately. Mode 0644
    // owned by someone else has that bit and is caught by isWritable.
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
}

QString schreibschutzGrund(const QString& resolvedPath)
{
    return QStringLiteral("Die Datei ") + toSlashes(resolvedPath) + QStringLiteral(" ist schreibgeschützt.");
}

} // namespace platform
