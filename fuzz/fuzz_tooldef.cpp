// Feeds arbitrary bytes to the tool definition reader and builds the toolbox map from them
// against a small library: at least 40 cells, each resolved to a library index or left 0.
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "library/LibraryState.h"
#include "library/ToolDef.h"
#include "platform/Cp1252.h"
#include <cstdint>
#include <cstdlib>

namespace {

void kleineBibliothek()
{
    auto& st = core::state();
    st.ToolBauteile.assign(1, Bauteil());
    for (const char* id : {"DESK", "R1MODULE@1", "SPERR", "leer", "DESK"}) {
        Bauteil b;
        b.Id = QString::fromLatin1(id);
        st.ToolBauteile.push_back(b);
    }
    st.AnzahlToolBauteile = static_cast<int32_t>(st.ToolBauteile.size()) - 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kleineBibliothek();
    baueToolMap(leseToolDefEintraege(platform::fromCp1252(bytes)));
    const auto& lib = library::state();
    if (lib.AnzahlToolMap < 40 || lib.ToolMap.size() != static_cast<size_t>(lib.AnzahlToolMap) + 1)
        std::abort();
    for (int32_t i = 1; i <= lib.AnzahlToolMap; ++i) {
        const int32_t nr = lib.ToolMap[static_cast<size_t>(i)].Nr;
        if (nr < 1 || nr > core::state().AnzahlToolBauteile)
            std::abort();
    }
    library::resetState();
    core::resetState();
    core::resetProtokoll();
    return 0;
}
