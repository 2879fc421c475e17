// Feeds arbitrary bytes to the project file reader; the block written from what was read must
// read back to itself.
#include "FuzzZeilen.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include "project/ProjektDatei.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    project::Projekt p;
    project::leseProjektZeilen(platform::splitDataLines(bytes), p);
    const QStringList block = project::projektBlock(p);
    project::Projekt zurueck;
    project::leseProjektZeilen(block, zurueck);
    if (traegtSich(block) && project::projektBlock(zurueck) != block)
        std::abort();
    core::resetProtokoll();
    return 0;
}
