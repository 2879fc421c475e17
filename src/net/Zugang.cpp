#include "Zugang.h"
#include "NetState.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QRegularExpression>
#include <optional>
#include <utility>

namespace net {

QString freiFormatWert(const QString& zeile)
{
    qsizetype i = 0;
    while (i < zeile.size() && (zeile[i] == QLatin1Char(' ') || zeile[i] == QLatin1Char('\t')))
        ++i;
    if (i < zeile.size() && zeile[i] == QLatin1Char('"')) {
        const qsizetype ende = zeile.indexOf(QLatin1Char('"'), i + 1);
        return ende < 0 ? zeile.mid(i + 1) : zeile.mid(i + 1, ende - i - 1);
    }
    const qsizetype komma = zeile.indexOf(QLatin1Char(','), i);
    return komma < 0 ? zeile.mid(i) : zeile.mid(i, komma - i);
}

bool leseZugang(ZugangDaten& daten, QString* fehler)
{
    if (!existiertDatei(ZugangsDatei)) {
        if (fehler)
            *fehler = QString();
        return false;
    }
    QByteArray bytes;
    QString grund;
    if (!platform::readFileBytes(platform::resolvePath(ZugangsDatei), bytes, &grund)) {
        if (fehler)
            *fehler = grund;
        return false;
    }
    // Free-format input ends a line at CR LF, CR or LF alike.
    const QStringList z = platform::fromCp1252(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (z.size() > 0 && !(z.size() == 1 && z[0].isEmpty()))
        daten.WebPfad = freiFormatWert(z[0]);
    if (z.size() > 1 && !(z.size() == 2 && z[1].isEmpty()))
        daten.WebFolder = freiFormatWert(z[1]);
    return true;
}

namespace {

// A value as the line the free-format reader gives back whole: in double quotes when it holds a
// comma or begins with a blank, a tab or a double quote, else as it stands. Nothing when no line
// can hold it (a line break, or a double quote where quotes are needed).
std::optional<QString> zugangsZeile(const QString& wert)
{
    if (wert.contains(QLatin1Char('\r')) || wert.contains(QLatin1Char('\n')))
        return std::nullopt;
    const bool inQuotes = wert.contains(QLatin1Char(',')) || wert.startsWith(QLatin1Char(' ')) ||
                          wert.startsWith(QLatin1Char('\t')) || wert.startsWith(QLatin1Char('"'));
    if (!inQuotes)
        return wert;
    if (wert.contains(QLatin1Char('"')))
        return std::nullopt;
    return QLatin1Char('"') + wert + QLatin1Char('"');
}

} // namespace

bool schreibeZugang(const ZugangDaten& daten, QString* fehler)
{
    platform::TextFileWriter w;
    const std::pair<const char*, const QString*> felder[] = {{"WebPfad", &daten.WebPfad}, {"WebFolder", &daten.WebFolder}};
    for (const auto& [name, wert] : felder) {
        const std::optional<QString> zeile = zugangsZeile(*wert);
        if (!zeile) {
            if (fehler)
                *fehler = QString::fromLatin1(name) +
                          QStringLiteral(": ein Zeilenumbruch oder ein Anführungszeichen zusammen mit einem Komma "
                                         "oder einem Blank am Anfang kann nicht gespeichert werden");
            return false;
        }
        w.line(*zeile);
    }
    if (w.save(ZugangsDatei))
        return true;
    if (fehler)
        *fehler = w.errorString();
    return false;
}

void ZugangLogik::Form_Load()
{
    ZugangDaten d;
    QString fehler;
    if (leseZugang(d, &fehler)) {
        setzeText(0, d.WebPfad);
        setzeText(2, d.WebFolder);
        return;
    }
    // A file that is there but unreadable is named in the protocol; the fields show the defaults.
    if (!fehler.isEmpty())
        schreibProt(QStringLiteral("F:Zugang:") + fehler);
    Command3_Click();
}

void ZugangLogik::setzeText(int index, const QString& text)
{
    QString& feld = index == 0 ? text_[0] : text_[1];
    if (feld == text)
        return;
    feld = text;
    speichernSichtbar_ = true;
}

void ZugangLogik::Command1_Click()
{
    state().WebPfad = text_[0];
    state().WebFolder = text_[1];
}

bool ZugangLogik::Command2_Click()
{
    QString fehler;
    if (schreibeZugang(ZugangDaten{text_[0], text_[1]}, &fehler))
        return true;
    schreibProt(QStringLiteral("F:Zugang:") + fehler);
    zeigMsgBoxCode(ZugangSpeicherFehler, msgCode::OkOnly | msgCode::Exclamation,
                   QStringLiteral("Zugangsdaten Webserver"));
    return false;
}

void ZugangLogik::Command3_Click()
{
    const ZugangDaten standard;
    setzeText(0, standard.WebPfad);
    setzeText(2, standard.WebFolder);
}

} // namespace net
