// The block reader with the speed tricks TEGRION_TEXT_OHNE names switched off, in a namespace of
// its own beside the program's reader, which the library brings: a benchmark can time both in
// the same iteration (BM_TextOhneKniff in bench_bauteile.cpp). Only the bench_core_ohne*
// programs are built with it.
#include "core/BauteilText.h"
#include "core/BauteilAbfragen.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilDienste.h"
#include "core/BauteilRegeln.h"
#include "core/CoreState.h"
#include "core/LangeArbeit.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/Cp1252.h"
#include "platform/DauerText.h"
#include "platform/TextFile.h"
#include <QFile>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

// The copy's own names for what the header declares (the program's are the library's).
#define bauteilBlockZeilen ohne_bauteilBlockZeilen
#define bauteilBlockBytes ohne_bauteilBlockBytes
#define schreibBauteilBlock ohne_schreibBauteilBlock
#define altBauteilPfad ohne_altBauteilPfad
#define saveBauteil ohne_saveBauteil
#define ladeBauteilAusZeilen ohne_ladeBauteilAusZeilen
#define LadeBauteil ohne_LadeBauteil
#define LadeAlleBauteileAusZeilen ohne_LadeAlleBauteileAusZeilen
#define LadeAlleBauteile ohne_LadeAlleBauteile
#define textLeserHoechststand ohne_textLeserHoechststand
#define textLeserPasstNicht ohne_textLeserPasstNicht
#define loescheBauteilDatei ohne_loescheBauteilDatei
namespace ohne_kniff {
#include "core/BauteilText.cpp"
} // namespace ohne_kniff
#undef bauteilBlockZeilen
#undef bauteilBlockBytes
#undef schreibBauteilBlock
#undef altBauteilPfad
#undef saveBauteil
#undef ladeBauteilAusZeilen
#undef LadeBauteil
#undef LadeAlleBauteileAusZeilen
#undef LadeAlleBauteile
#undef textLeserHoechststand
#undef textLeserPasstNicht
#undef loescheBauteilDatei

bool LadeAlleBauteileOhneKniff(const QString& path)
{
    return ohne_kniff::ohne_LadeAlleBauteile(path, nullptr);
}
