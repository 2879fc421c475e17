// Feeds arbitrary bytes to the journal reader of a roof folder. A journal a reader accepts may
// name only the files of its own folder and the file beside it that bears the folder's name;
// anything else must be refused as damaged, so that no journal can reach another file.
#include "platform/AtomicFileSet.h"
#include <QDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const QDir ordner(QStringLiteral("/daten/projekte/pro1/dach7"));
    static const QString drinnen = QStringLiteral("/daten/projekte/pro1/dach7/");
    QString richtung;
    std::vector<platform::AtomicFileSet::Eintrag> eintraege;
    if (!platform::leseJournalText(bytes, ordner, richtung, eintraege)) {
        if (!eintraege.empty())
            std::abort();
        return 0;
    }
    if (richtung != QLatin1String("VOR") && richtung != QLatin1String("ZURUECK"))
        std::abort();
    for (const auto& e : eintraege) {
        if (e.ziel.startsWith(drinnen)) {
            const QString name = e.ziel.mid(drinnen.size());
            if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..") ||
                name == QLatin1String("."))
                std::abort();
        } else if (!e.ziel.startsWith(QLatin1String("/daten/projekte/pro1/dach7.")) ||
                   e.ziel.mid(27).contains(QLatin1Char('/'))) {
            std::abort();
        }
    }
    return 0;
}
