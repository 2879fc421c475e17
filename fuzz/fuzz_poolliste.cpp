// Feeds arbitrary bytes to the readers of the component pool's lists: the server list, the user
// list and the lines of EqualFiles.txt (three parts of the input), compared and shown as the
// pool editor does at the administrator's level. Only plain file names enter the lists, every
// user entry lands in at most one of the three lists and every server-only entry in the
// download list, and the server list the administrator writes reads back with its version. No
// entry bears the name of one of the program's own lists, and a server list the check takes
// has its version.
#include "FuzzDatei.h"
#include "core/Benutzer.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "net/NetState.h"
#include "net/Pool.h"
#include "platform/Cp1252.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> teile = fuzzTeile(bytes, 3);
    core::benutzer().Benutzerstatus = 2;

    net::PoolModell p;
    for (const QString& z : platform::fromCp1252(teile[2]).split(QLatin1Char('\n')))
        if (!z.isEmpty())
            p.EqualFiles << z;
    const QString serverText = platform::fromCp1252(teile[0]);
    p.SplitServerListe(serverText);
    if (std::holds_alternative<net::PoolListe>(net::leseServerListe(serverText)) && p.SListVersion.trimmed().isEmpty())
        std::abort();
    p.SplitUserListe(platform::fromCp1252(teile[1]));
    p.vergleichenList();

    size_t nurServer = 0;
    for (const net::PoolEintrag& s : p.SListFiles) {
        if (!net::istEinfacherDateiname(s.Name) || s.Name.compare(QLatin1String("sliste.txt"), Qt::CaseInsensitive) == 0 ||
            net::istLokaleListe(s.Name))
            std::abort();
        if (s.Flags == 2)
            ++nurServer;
    }
    for (const net::PoolEintrag& u : p.UListFiles) {
        if (!net::istEinfacherDateiname(u.Name))
            std::abort();
        (void)p.slen(u.Name);
        (void)p.uLen(u.Name);
    }
    if (p.List1.size() + p.List2.size() + p.List5.size() > p.UListFiles.size() + nurServer)
        std::abort();

    // The administrator's new server list: the next version, read back as written.
    const QString geschrieben = p.bauServerListeNull();
    net::PoolModell zurueck;
    zurueck.SplitServerListe(geschrieben);
    if (zurueck.SListVersion.trimmed() != p.SListVersion)
        std::abort();

    net::resetState();
    core::resetEinstellungen();
    core::resetProtokoll();
    return 0;
}
