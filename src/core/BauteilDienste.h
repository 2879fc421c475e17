#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace core {

// What the component file readers and writers need of other subsystems: the desk's picture
// controls, the data folder, the current project and roof numbers and the
// write-method setting. Each owner installs its own function; until then the stand-ins do the
// least the readers need (data folder and write method come from the settings).
struct BauteilDienste {
    // Picture control n of the roof desk: created when missing and tagged with n.
    std::function<void(int32_t n)> loadpbauteil;
    // Data folder placed in front of "projekte\" ("" or ending with "\").
    std::function<QString()> netzWerkPfad;
    std::function<int32_t()> projektNummer;
    std::function<int32_t()> dachNummer;
    // Non-zero: the binary component file goes through the local copy "dummy.bin".
    std::function<bool()> saveMethodeNeu;
};

BauteilDienste& bauteilDienste();
// Back to the stand-ins (tests).
void resetBauteilDienste();

// The roof folder "<NetzWerkPfad>projekte\pro<P>\dach<D>" of the current roof (no "\" at the end).
QString aktuellerDachOrdner();

} // namespace core
