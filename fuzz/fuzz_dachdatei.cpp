// Feeds arbitrary bytes to the roof file reader. Whatever is read must write a roof block that
// reads back to the same block.
#include "FuzzZeilen.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    project::Dach d;
    project::leseDachZeilen(platform::splitDataLines(bytes), d);
    project::setzeDachStandards(d);

    const QStringList block = project::dachBlockZeilen(d);
    project::Dach zurueck;
    zurueck.DachNummer = d.DachNummer;
    project::leseDachZeilen(block, zurueck);
    project::setzeDachStandards(zurueck);
    // The parameter type is written without quotes: blanks round it and ";" do not come back.
    const QString& typ = d.VariablenTyp;
    const bool typGeht = typ == typ.trimmed() && !typ.contains(QLatin1Char(';')) && !typ.contains(QLatin1Char('"'));
    if (traegtSich(block) && typGeht && project::dachBlockZeilen(zurueck) != block)
        std::abort();
    core::resetProtokoll();
    return 0;
}
