#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The component lists of the right bar without their widgets: List1 ("Bauteile", one line per
// live component), List2 ("Bauteilinfo", every field of one component) and the component
// they point at. The list boxes are views of this model; their selection and clicks come back
// here, so the handlers run alike for a user's choice and for code.
namespace panels {

// The lines of List2 for one component and the protocol lines of the steps that failed (each
// failed step leaves its line out and the next one runs).
struct List2Inhalt {
    QStringList zeilen;
    QStringList fehler;
};
// The field lines of Bauteile(e), e between 1 and the count (other numbers give no lines).
List2Inhalt list2Zeilen(int32_t e);

// What the lists need of their widgets and of the windows. Stand-ins do nothing.
struct InfolistenDienste {
    std::function<void()> list1Neu;                       // List1 refilled or cleared
    std::function<void(const QString& zeile)> list1Zeile; // one line appended to List1
    std::function<void(int32_t zeile)> list1Weg;          // line zeile of List1 removed
    std::function<void(int32_t zeile)> list1Auswahl;      // the selected line (-1: none)
    std::function<void()> list2Neu;                       // List2 refilled or cleared
    // The component editor for component nr, modal.
    std::function<void(int32_t nr)> zeigEditor;
    std::function<void()> PLeftBarSetFocus;
};

struct Infolisten {
    QStringList List1;
    int32_t List1Index = -1;
    QStringList List2;
    // The component that a List1 choice named last.
    int32_t InfoBauteilNr = 0;
    // The number zeigElement was called with last.
    int32_t letztesInfoElement = 0;
    // The component whose fields List2 shows, 0 when it shows none: a click in List2 opens
    // this one, never one that List1 named earlier.
    int32_t List2BauteilNr = 0;
    InfolistenDienste dienste = standardDienste();
    static InfolistenDienste standardDienste();
};

// List1's fillers: the line of every live component, one line appended, both lists cleared.
void alleBauteileInList1();
void list1Anhaengen(const QString& zeile);
void leereInfolisten();
// Selects line `zeile` of List1 (by the user or by code) and runs its click handling; a line
// outside the list changes nothing.
void waehleList1(int32_t zeile);

// The selected line's leading number becomes InfoBauteilNr, and List2 shows that component.
void List1_Click();
// Writes the field lines of component e into List2: nothing on an empty roof, an empty list
// for a negative e; failed lines go to the protocol as "FillList2 " and the reason.
void fillList2(int32_t e);
// Shows component e in the lists (0 shows nothing and forgets the last one); the same number
// twice in a row does nothing the second time.
void zeigElement(int32_t e);
// The component editor for the component that List2 shows, then its picture anew and the
// focus back to the left bar.
void List2_Click();

// After the roof's components changed or went: "Bauteilinfo" showing a component that is no
// longer one of the roof on the desk (beyond the count, deleted) shows nothing, the lines of
// "Bauteile" that name such a component go (a list of 1000 lines or more is not refilled after
// an operation; its selection goes with its line), and the numbers the lists remember forget
// it, so that the next zeigElement of that number shows it anew.
void pruefeInfolisten();

// Installs the lists as core's component-list hooks (line count, refill).
void installiereInfolisten();

} // namespace panels
