/*
 * Matches window records against a title or class text, and ends processes the program has
 * registered. Searches funnel into sucheFensterIn, which settles mode and text once and then tests
 * the records with passt. The ending side shares one list of QPointers: merkeGestartetenProzess
 * fills it and BeendeTask reads it, so a process must be registered before it can be ended.
 * sucheUndBeendeUpdate joins both halves, going from a matching title to the owner's process id.
 */
#include "Fenstersuche.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

namespace net {

namespace {

QString ohneFuehrendeBlanks(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// The first characters of the text as long as the search text, leading blanks then dropped.
bool praefixGleich(const QString& text, const QString& such, bool grossKlein)
{
    if (text.size() < such.size())
        return false;
    const QString kopf = ohneFuehrendeBlanks(text.left(such.size()));
    // Only the text's head is upper-cased here, so the caller must pass the search text in upper
    // case already; sucheFensterIn does that for modes 0 and 128.
    return grossKlein ? kopf.toUpper() == such : kopf == such;
}

bool passt(const FensterEintrag& f, int16_t modus, const QString& such)
{
    if (modus >= 128)
        return praefixGleich(f.klasse, such, modus == 128);
    if (modus == 2)
        return f.titel.toUpper().contains(such.toUpper());
    return praefixGleich(f.titel, such, modus == 0);
}

std::vector<QPointer<QProcess>>& gestartete()
{
    static std::vector<QPointer<QProcess>> liste;
    return liste;
}

} // namespace

quintptr sucheFensterIn(const std::vector<FensterEintrag>& fenster, int16_t modus, QString suchtext,
                        int16_t& anzahl, std::vector<quintptr>& tabelle, const QString& klassenFilter)
{
    anzahl = 0;
    if (modus == 0 || modus == 128)
        suchtext = suchtext.toUpper();
    // "*edit" in mode 0 is "*EDIT" by now and becomes a mode 2 search for "EDIT"; mode 128 keeps
    // the star as an ordinary character.
    if ((modus == 0 || modus == 2) && suchtext.startsWith(QLatin1Char('*'))) {
        suchtext.remove(0, 1);
        modus = 2;
    }
    for (const FensterEintrag& f : fenster) {
        if (!passt(f, modus, suchtext))
            continue;
        // In the class modes the class name is not read for the filter.
        const QString klasse = modus < 128 ? f.klasse : QString();
        if (!klassenFilter.isEmpty() && !klasse.toUpper().startsWith(klassenFilter.toUpper()))
            continue;
        // Stops at 32767 matches, since one more would not fit the counter that also serves as the
        // table index.
        if (anzahl == INT16_MAX)
            break;
        ++anzahl;
        // Slot n needs n + 1 entries: with an empty table the first match resizes it to 2 and
        // lands in slot 1. Slots beyond the count keep what the caller had there.
        if (tabelle.size() <= static_cast<size_t>(anzahl))
            tabelle.resize(static_cast<size_t>(anzahl) + 1, 0);
        tabelle[static_cast<size_t>(anzahl)] = f.handle;
    }
    return anzahl > 0 ? tabelle[static_cast<size_t>(anzahl)] : 0;
}

quintptr sucheFenster(int16_t modus, const QString& suchtext, int16_t& anzahl,
                      std::vector<quintptr>& tabelle, const QString& klassenFilter)
{
    const auto& liste = dienste().fensterListe;
    return sucheFensterIn(liste ? liste() : std::vector<FensterEintrag>{}, modus, suchtext, anzahl,
                          tabelle, klassenFilter);
}

quintptr holFenster(const QString& titel)
{
    std::vector<quintptr> tabelle(1001, 0);
    int16_t anzahl = 0;
    return sucheFenster(0, titel, anzahl, tabelle, QString());
}

void merkeGestartetenProzess(QProcess* prozess)
{
    auto& liste = gestartete();
    // A QPointer turns null when its QProcess is destroyed, so dead entries are dropped before
    // each new one.
    std::erase_if(liste, [](const QPointer<QProcess>& p) { return p.isNull(); });
    liste.emplace_back(prozess);
}

void BeendeTask(qint64 prozessId)
{
    QProcess* ziel = nullptr;
    if (prozessId != QCoreApplication::applicationPid()) {
        for (const QPointer<QProcess>& p : gestartete())
            if (p && p->state() != QProcess::NotRunning && p->processId() == prozessId)
                ziel = p;
    }
    int64_t h = 0, h2 = 0, r = 0, r3 = 0, r2 = 0;
    if (ziel) {
        h = h2 = prozessId;
        ziel->kill();
        r = 1;
        // Blocks the caller for up to 5 seconds; r3 stays 0 if the process has not ended by then.
        r3 = ziel->waitForFinished(5000) ? 1 : 0;
        r2 = 1;
    }
    schreibProt(QStringLiteral("BeendeTask h:") + zahlTextL(h) + QStringLiteral(" h2:") + zahlTextL(h2) +
                QStringLiteral(" r:") + zahlTextL(r) + QStringLiteral(" r3") + zahlTextL(r3) +
                QStringLiteral(" r2") + zahlTextL(r2));
}

void sucheUndBeendeUpdate()
{
    std::vector<quintptr> tabelle(101, 0);
    int16_t anzahl = 0;
    const auto& liste = dienste().fensterListe;
    // Fetched once, so the handle found is looked up in the same snapshot.
    const std::vector<FensterEintrag> fenster = liste ? liste() : std::vector<FensterEintrag>{};
    sucheFensterIn(fenster, 2, QStringLiteral("tegrion4update"), anzahl, tabelle, QString());
    schreibProt(QStringLiteral("Suche und beende Update hc:") + zahlTextL(anzahl));
    if (anzahl == 0)
        return;
    qint64 thread = 0, prozess = 0;
    for (const FensterEintrag& f : fenster)
        if (f.handle == tabelle[1]) {
            thread = f.thread;
            prozess = f.prozess;
            break;
        }
    schreibProt(QStringLiteral("Result/Task") + zahlTextL(thread) + zahlTextL(prozess));
    if (thread != 0) {
        schreibProt(QStringLiteral("Beende ein laufendes Update mit Gewalt !"));
        BeendeTask(prozess);
    }
}

} // namespace net
