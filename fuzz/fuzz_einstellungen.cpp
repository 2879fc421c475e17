// Feeds arbitrary bytes to the settings file reader with its colour set, then writes the lines
// of the settings file from what was read.
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    core::leseEinstellungsZeilen(platform::splitDataLines(bytes));
    leseFarbset();
    const QStringList zeilen = core::einstellungsZeilen();
    if (zeilen.size() < 20)
        std::abort();
    core::resetEinstellungen();
    core::optionen().reset();
    core::resetProtokoll();
    return 0;
}
