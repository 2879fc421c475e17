#include "MailKonto.h"
#include "core/Benutzer.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/StreamWrite.h"
#include "platform/SystemInfo.h"
#include "platform/Systemfehler.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace net {

namespace {

QString ja(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

QString mailKontoDatei()
{
    static const QRegularExpression schlicht(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$"));
    // The user's code from the settings names the file, as it names the print job; without one
    // the login does.
    const QString kuerzel = core::benutzer().Benutzerkuerzel;
    const QString login = kuerzel.isEmpty() ? platform::userName() : kuerzel;
    if (!schlicht.match(login).hasMatch() || login.startsWith(QLatin1Char('.')))
        return QStringLiteral("EMailKonto.ini");
    return QStringLiteral("EMailKonto_") + login + QStringLiteral(".ini");
}

bool speichereMailKonto(const MailKonto& k, const QString& pfad, QString* fehler)
{
    platform::TextFileWriter w;
    w.line(QStringLiteral("Server=") + k.Server);
    w.line(QStringLiteral("Benutzer=") + k.Benutzer);
    w.line(QStringLiteral("Passwort=") + k.Passwort);
    w.line(QStringLiteral("Absender=") + k.Absender);
    w.line(QStringLiteral("Empfaenger=") + k.Empfaenger);
    w.line(QStringLiteral("Kopie=") + k.Kopie);
    w.line(QStringLiteral("KlartextErlaubt=") + ja(k.KlartextErlaubt));
    w.line(QStringLiteral("Zeitlimit=") + QString::number(k.Zeitlimit));
    // The temporary file is owner-only before the secret is written into it; the rename keeps
    // that.
    platform::StreamWrite f(platform::resolvePath(pfad), true);
    int e = f.open();
    if (e == 0)
        e = f.write(w.bytes());
    if (e == 0)
        e = f.sync();
    if (e == 0)
        e = f.commit();
    // A link another user planted in a shared folder is named as such, not as a refused access.
    if (e != 0 && fehler)
        *fehler = f.fehlerText(e);
    return e == 0;
}

MailKonto ladeMailKonto(QString* fehler)
{
    MailKonto k;
    const QString pfad = QDir::current().filePath(mailKontoDatei());
    if (!QFileInfo::exists(platform::resolvePath(pfad))) {
        speichereMailKonto(k, pfad, fehler);
        return k;
    }
    // The account's password goes to the mail server: the file is read through the platform's
    // checked read, so a link another user planted in a shared working folder sends nothing of
    // the file it leads to, and a pipe in its place does not hold the program.
    QByteArray bytes;
    if (QString grund; !platform::liesDateiGeprueft(pfad, bytes, &grund)) {
        if (fehler)
            *fehler = grund;
        return k;
    }
    const QString text = platform::fromCp1252(bytes);
    for (QString zeile : text.split(QLatin1Char('\n'))) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        if (gleich <= 0)
            continue;
        const QString name = zeile.left(gleich).trimmed().toUpper();
        const QString wert = zeile.mid(gleich + 1);
        if (name == QLatin1String("SERVER"))
            k.Server = wert.trimmed();
        else if (name == QLatin1String("BENUTZER"))
            k.Benutzer = wert;
        else if (name == QLatin1String("PASSWORT"))
            k.Passwort = wert;
        else if (name == QLatin1String("ABSENDER"))
            k.Absender = wert.trimmed();
        else if (name == QLatin1String("EMPFAENGER"))
            k.Empfaenger = wert.trimmed();
        else if (name == QLatin1String("KOPIE"))
            k.Kopie = wert.trimmed();
        else if (name == QLatin1String("KLARTEXTERLAUBT"))
            k.KlartextErlaubt = wert.trimmed() == QLatin1String("1");
        else if (name == QLatin1String("ZEITLIMIT")) {
            bool ok = false;
            const int s = wert.trimmed().toInt(&ok);
            if (ok && s > 0 && s <= 3600)
                k.Zeitlimit = s;
        }
    }
    return k;
}

} // namespace net
