// Holds the lock of one project file until its input ends or reads "ENDE".
// Usage: projekt_sperre_helfer <path of projekt.pro> [<uid> <groups, the own first, by commas> <umask, octal>]
// With a user given (run as root) it becomes that user first, as a colleague's instance on
// another workstation is: its lock file is his, made with his umask.
#include "project/ProjektSperre.h"
#include <QByteArrayList>
#include <cstdio>
#include <grp.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    if (argc >= 5) {
        std::vector<gid_t> gruppen;
        for (const QByteArray& g : QByteArray(argv[3]).split(','))
            gruppen.push_back(static_cast<gid_t>(g.toUInt()));
        if (gruppen.empty() || ::setgroups(gruppen.size(), gruppen.data()) != 0 || ::setgid(gruppen.front()) != 0 ||
            ::setuid(static_cast<uid_t>(QByteArray(argv[2]).toUInt())) != 0) {
            std::printf("FEHLER Benutzerwechsel\n");
            std::fflush(stdout);
            return 3;
        }
        ::umask(static_cast<mode_t>(QByteArray(argv[4]).toUInt(nullptr, 8)));
    }
    QString fehler;
    const int32_t nr = project::sperreProjektDatei(QString::fromLocal8Bit(argv[1]), &fehler);
    if (nr == 0) {
        std::printf("FEHLER %s\n", fehler.toLocal8Bit().constData());
        std::fflush(stdout);
        return 1;
    }
    std::printf("GESPERRT\n");
    std::fflush(stdout);
    std::string zeile;
    while (std::getline(std::cin, zeile))
        if (zeile == "ENDE")
            break;
    project::gebeSperreFrei(nr);
    std::printf("FREI\n");
    std::fflush(stdout);
    return 0;
}
