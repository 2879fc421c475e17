#include "BildLader.h"
#include "DrawingState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "library/Bibliothek.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QBuffer>
#include <QImageReader>
#include <QTransform>

namespace {

drawing::BildSpeicher& speicher() { return drawing::state().bilder; }

// Old picture names and the names that replaced them; each applied once, in this order.
QString aliasName(const QString& name)
{
    static const std::pair<const char*, const char*> aliase[] = {
        {"HolzbalkenQ", "Holz20Q"},     {"HolzbalkenL", "Holz20L"},
        {"HolzQ", "Holz20Q"},           {"HolzL", "Holz20L"},
        {"SchieneLaengs", "SchieneL3"}, {"SchieneQuer", "SchieneQ3"},
    };
    for (const auto& [alt, neu] : aliase)
        if (name == QLatin1String(alt))
            return QString::fromLatin1(neu);
    return name;
}

// Cache index of the first entry with that name; 0 when none.
int32_t imCache(const QString& name, Qt::CaseSensitivity cs)
{
    const auto& sp = speicher();
    for (int32_t i = 1; i <= sp.ImgZahl; ++i)
        if (sp.ImgNames[i].compare(name, cs) == 0)
            return i;
    return 0;
}

// Reads a picture file by its content (bitmaps are stored under ".jpg" names too). The
// target is changed only when the file could be read: an unreadable file counts as missing.
bool ladeBildDatei(const QString& pfad, QImage& ziel)
{
    if (!existiertDatei(pfad))
        return false;
    // Read through the platform's walk, decoded from memory.
    QByteArray bytes;
    if (!platform::readFileBytes(platform::resolvePath(pfad), bytes))
        return false;
    QBuffer puffer(&bytes);
    QImageReader reader(&puffer);
    reader.setDecideFormatFromContent(true);
    QImage bild = reader.read();
    if (bild.isNull())
        return false;
    ziel = std::move(bild);
    return true;
}

bool ladeBildName(const QString& name, QImage& ziel) { return ladeBildDatei(bauteilBildPfad(name), ziel); }

// The warning picture. False when even that cannot be read; the target is then empty.
bool ladeWarnbild(QImage& ziel)
{
    if (ladeBildName(QStringLiteral("vorsicht"), ziel))
        return true;
    ziel = QImage();
    return false;
}

void merkeImCache(const QString& name, const QImage& bild)
{
    auto& sp = speicher();
    sp.Img.push_back(bild);
    sp.ImgNames.append(name);
    ++sp.ImgZahl;
}

drawing::ErsatzBild ersatzAusZeile(const QString& zeile)
{
    const qsizetype p = zeile.indexOf(QLatin1Char('='));
    if (p < 0)
        return {QString(), zeile};
    return {zeile.left(p), zeile.mid(p + 1)};
}

} // namespace

void doLoadPicture(QImage& target, QString& name)
{
    auto& sp = speicher();
    name = aliasName(name);
    if (name.isEmpty()) {
        target = sp.Img[0];
        return;
    }
    int durchgang = 1;
    bool merken = true;
    for (;;) {
        if (const int32_t k = imCache(name, Qt::CaseSensitive)) {
            target = sp.Img[static_cast<size_t>(k)];
            return;
        }
        if (ladeBildName(name, target))
            break;

        const QString s = suchErsatzBild(name);
        if (s != name) {
            name = s;
            if (const int32_t k = imCache(name, Qt::CaseInsensitive)) {
                target = sp.Img[static_cast<size_t>(k)];
                return;
            }
            if (ladeBildName(name, target))
                break;
        }

        // "Holz20Q" stands for the quarter-turned "Holz20".
        if (!name.startsWith(QLatin1Char('@')) &&
            (name.endsWith(QLatin1Char('Q')) || name.endsWith(QLatin1Char('q'))))
            name = QLatin1Char('@') + name.chopped(1);
        if (!name.startsWith(QLatin1Char('@'))) {
            merken = ladeWarnbild(target);
            break;
        }

        const QString basis = name.mid(1);
        bool gefunden = false;
        if (const int32_t k = imCache(basis, Qt::CaseSensitive)) {
            sp.PDreh = sp.Img[static_cast<size_t>(k)];
            gefunden = true;
        } else {
            gefunden = ladeBildName(basis, sp.PDreh);
        }

        if (durchgang == 1) {
            // Second pass: the turned copy may be cached or stored under its "@" name.
            durchgang = 2;
            if (!gefunden)
                name = QLatin1Char('@') + suchErsatzBild(basis);
            continue;
        }
        if (gefunden)
            target = dreheBild(sp.PDreh);
        else
            merken = ladeWarnbild(target);
        break;
    }
    // Without even the warning picture nothing is cached, so a later request tries again.
    if (merken)
        merkeImCache(name, target);
}

void LoadErsatzBilder()
{
    auto& sp = speicher();
    sp.ErsatzBildListe.assign(1, drawing::ErsatzBild());
    sp.ErsatzBildZahl = 0;
    const QString np = core::einstellungen().NetzWerkPfad;
    QString pfad = np + QStringLiteral("settings\\ErsatzBilder.txt");
    if (!existiertDatei(pfad))
        pfad = np + QStringLiteral("bauteile\\ErsatzBilder.txt");
    if (!existiertDatei(pfad))
        return;
    platform::TextLineReader r;
    if (!r.open(pfad))
        return;
    QStringList zeilen = r.lines();
    if (zeilen.size() == 1) {
        // A file with LF line ends reads as one line: split it there, trimmed and unquoted.
        // The final LF ends the last line and starts no further one.
        QString text = zeilen[0];
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        FeldListe f;
        const int n = splitMitQuotes(text, f, 1000, QStringLiteral("\n"));
        zeilen = f.mid(1, n);
    }
    for (const QString& z : zeilen)
        sp.ErsatzBildListe.push_back(ersatzAusZeile(z));
    sp.ErsatzBildZahl = static_cast<int32_t>(sp.ErsatzBildListe.size()) - 1;
}

QString suchErsatzBild(const QString& name)
{
    const auto& sp = speicher();
    for (int32_t i = 1; i <= sp.ErsatzBildZahl; ++i)
        if (sp.ErsatzBildListe[static_cast<size_t>(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return sp.ErsatzBildListe[static_cast<size_t>(i)].Ersatz;
    return name;
}

void removeFromImgNames(const QString& name)
{
    auto& sp = speicher();
    const QString mitStern = QLatin1Char('*') + name;
    for (int32_t i = 1; i <= sp.ImgZahl; ++i) {
        if (sp.ImgNames[i] == name || sp.ImgNames[i] == mitStern) {
            sp.Img.erase(sp.Img.begin() + i);
            sp.ImgNames.removeAt(i);
            --sp.ImgZahl;
            return;
        }
    }
}

QImage dreheBild(const QImage& source)
{
    if (source.isNull())
        return {};
    return source.transformed(QTransform().rotate(90));
}

QString Bild(const QString& path) { return existiertDatei(path) ? path : QString(); }
