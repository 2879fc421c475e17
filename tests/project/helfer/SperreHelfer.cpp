// Holds the lock of one project file until its input ends or reads "ENDE".
// Usage: projekt_sperre_helfer <path of projekt.pro>
#include "project/ProjektSperre.h"
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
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
