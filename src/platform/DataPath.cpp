/*
 * Maps paths spelled in any case and with either slash onto what stands on disk, and lists files
 * by wildcard. Every lookup here first goes through resolvePath, which walks the path one
 * component at a time with findEntry. matchingFiles resolves only the folder part and tests the
 * last component against each listed name with wildcardMatch.
 */
#include "DataPath.h"
#include "Ordnerliste.h"
#include <algorithm>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString toSlashes(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

namespace {

// Finds the entry of dir whose name equals name without regard to case.
QString findEntry(const QString& dir, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return name;
    const QString exact = dir.isEmpty() ? name : dir + QLatin1Char('/') + name;
    // An exact hit wins over entries that differ only in case and saves listing the folder.
    if (QFileInfo::exists(exact))
        return name;
    QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
    const QStringList entries =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    // An empty result tells resolvePath that nothing matches.
    return {};
}

} // namespace

QString resolvePath(const QString& path)
{
    QString p = toSlashes(path);
    // A path that exists as spelled needs no walk.
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'));
    QString cur = absolute ? QStringLiteral("") : QString();
    // Once one component is missing, nothing below it can exist, so the rest is appended as
    // spelled without further lookups.
    bool missing = false;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (i == 0 && absolute)
            continue;   // the empty part before the leading "/"
        QString name = part;
        if (!missing && !part.isEmpty()) {
            // An empty cur means the root for an absolute path, but the current folder for a
            // relative one.
            const QString base = (absolute && cur.isEmpty()) ? QStringLiteral("/") : cur;
            const QString found = findEntry(base, part);
            if (found.isEmpty())
                missing = true;
            else
                name = found;
        }
        if (absolute)
            cur += QLatin1Char('/') + name;
        else
            cur = (i == 0) ? name : cur + QLatin1Char('/') + name;
    }
    return cur;
}

// On a mismatch the last '*' takes one more character and matching resumes behind it. With "a*c"
// and "abcc", the star first takes nothing, then "b", then "bc", after which the final c matches.
bool wildcardMatch(const QString& pattern, const QString& name)
{
    // Iterative glob with backtracking on the last '*'.
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') ||
                                   pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over match nothing, while any other remaining character
    // fails the match.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

QStringList matchingFiles(const QString& pattern)
{
    const QString p = toSlashes(pattern);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    const QString dirPart = slash >= 0 ? p.left(slash) : QString();
    const QString namePart = slash >= 0 ? p.mid(slash + 1) : p;
    QString dir = dirPart.isEmpty() && slash == 0 ? QStringLiteral("/") : resolvePath(dirPart);
    // Listed from the held folder: a colleague's link in a shared folder shows no file behind it.
    std::vector<Ordnereintrag> eintraege;
    // A folder that cannot be listed gives the same empty result as one without matches.
    if (!listeOrdner(dir.isEmpty() ? QStringLiteral(".") : dir, eintraege))
        return {};
    QStringList namen;
    for (const Ordnereintrag& e : eintraege)
        if (e.datei && !e.versteckt() && wildcardMatch(namePart, e.name))
            namen.append(e.name);
    sortiereNamen(namen);
    QStringList out;
    for (const QString& n : namen)
        out.append(dir.isEmpty() ? n : (dir == QLatin1String("/") ? dir + n : dir + QLatin1Char('/') + n));
    return out;
}

bool fileExists(const QString& path)
{
    const QFileInfo fi(resolvePath(path));
    return fi.exists() && fi.isFile();
}

bool dirExists(const QString& path)
{
    const QFileInfo fi(resolvePath(path));
    return fi.exists() && fi.isDir();
}

bool eintragDa(const QString& path)
{
    const QFileInfo fi(resolvePath(path));
    // exists() follows links and is false for one that leads nowhere, so the link itself is asked
    // for too.
    return fi.exists() || fi.isSymLink();
}

} // namespace platform
