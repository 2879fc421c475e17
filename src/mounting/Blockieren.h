#pragma once
#include <QString>

// Components taken out of a mounting run's sight without deleting them: blocked components
// (Loeschflag 2) are skipped by every loop like deleted ones and not drawn; they return to
// live afterwards, at the latest when the roof is loaded again. Each operation walks the
// placed components once.
namespace mounting {

// Live mounting parts (layers 2, 4, 5, 11, 12) blocked; every blocked component released.
void blockeMontageteile();
void entblockeMontageteile();
// Live unselected modules blocked; blocked modules released.
void blockeUnselectedModules();
void entblockeUnselectedModules();
// Live modules of a finished mounting (DontMount) blocked; blocked ones of them released.
void blockeDontmount();
void entblockeDontmount();
// The supports of the list sp (component numbers separated by ";") whose character in bl is
// "0" blocked, whatever their state; a character beyond the end of bl leaves the support.
void blockeSperrSparren(const QString& sp, const QString& bl);
// DontMount cleared on every component, resp. on the live selected modules.
void releaseDontmount();
void resetDontmountSelected();
// The parts that the last removal of a group's previous mounting took away live again.
void entloescheMontageteile();

} // namespace mounting
