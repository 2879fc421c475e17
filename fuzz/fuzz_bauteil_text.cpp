// Feeds arbitrary bytes to the component text readers (block file and single-component file).
// Every component read must survive writing it as a block and reading it again.
#include "core/BauteilBinaer.h"
#include "core/BauteilText.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList zeilen = platform::splitDataLines(bytes);

    const Bauteil einzel = ladeBauteilAusZeilen(zeilen, QStringLiteral("FUZZ"));
    QByteArray bin;
    schreibBauteilBinaer(bin, einzel);

    LadeAlleBauteileAusZeilen(zeilen);
    auto& st = core::state();
    if (st.Bauteile.size() != static_cast<size_t>(st.AnzahlBauteile) + 1)
        std::abort();
    QStringList bloecke;
    for (int32_t i = 1; i <= st.AnzahlBauteile; ++i)
        bloecke += bauteilBlockZeilen(st.Bauteile[static_cast<size_t>(i)]);
    const int32_t anzahl = st.AnzahlBauteile;
    LadeAlleBauteileAusZeilen(bloecke);
    if (st.AnzahlBauteile != anzahl)
        std::abort();

    core::resetProtokoll();
    core::resetState();
    return 0;
}
