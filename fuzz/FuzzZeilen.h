#pragma once
// What a key-line file can carry: the formats have no escapes, so a value with a quote, a line
// break or an "=" (the reader turns the first "=" of a line into ";") does not read back as it
// was written. The dialogs refuse such texts; the fuzz targets check the round trip only for
// blocks without them.
#include <QStringList>

inline bool traegtSich(const QStringList& block)
{
    for (const QString& z : block)
        if (z.contains(QLatin1Char('=')) || z.contains(QLatin1Char('\r')) || z.contains(QLatin1Char('\n')) ||
            z.count(QLatin1Char('"')) > 2)
            return false;
    return true;
}
