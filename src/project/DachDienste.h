#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace project {

// What loading and saving a roof needs of the main window, the roof desk, editing and
// mounting. The owning folders install their implementations; an empty entry does the least
// the roof code needs (nothing, or the data-only part noted below), so loading and saving run
// without a window.
struct DachDienste {
    // Main window: the status label and the info label LInfo.
    std::function<void(const QString&)> zeigStatus;
    std::function<void(const QString&)> setzeInfoText;

    // Roof desk.
    std::function<void(int fall, int neuZeichnen)> machLayerOrder;
    std::function<void()> zeigbauteilegesamt;
    std::function<void()> savedachbild;
    // Highest index of an existing picture control. Empty: pBauteilMax.
    std::function<int32_t()> hoechstesBild;
    std::function<bool()> deskSichtbar;
    // Hides every component picture and empties Bauteile. Empty: only the data is cleared.
    std::function<void()> loescheBauteile;
    // Picture name of the desk element; empty entry: "desk".
    std::function<QString()> deskBild;
    // Roof size as the view uses it; empty entries: the current roof's size.
    std::function<int32_t()> dachBreite;
    std::function<int32_t()> dachHoehe;

    // Editing: empties the undo list and clears the "components aligned" flag.
    std::function<void()> undoLeeren;
    // Remembers the component that got a new Id and its previous Id (neueIdNr, alteId).
    std::function<void(int32_t nr, const QString& alteId)> neueIdGemerkt;

    // Mounting: removes mounting parts whose group no longer exists.
    std::function<void()> checkMontageTeileGruppen;

    // Clears the read-only mark of a file; false when it stays read-only. Empty: the
    // owner's write permission is set.
    std::function<bool(const QString& pfad)> schreibschutzEntfernen;
};

DachDienste& dachDienste();
void resetDachDienste();

} // namespace project
