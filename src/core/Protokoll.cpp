#include "Protokoll.h"
#include <QStringList>

// Minimal list until the protocol window model lands.
void schreibProt(const QString& text)
{
    static QStringList lines;
    lines.append(text);
}
