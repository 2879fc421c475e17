#pragma once
#include "ReportsState.h"
#include <cstdint>

// The bill of materials of the current roof: every live part on the part layers and every
// member of a part set, each as many pieces as its count says, gathered into positions by their
// key, merged by their bill-of-materials identifier (an empty one merges nothing), with the
// derived connectors, hammer-head screws and metal tiles; printed column by column as the
// template's keywords ask. The results stay in reports::state() (Stueckliste, TeileBerechnet
// with each component's article number, AnzahlModule, ModulDicke) for the parts form until the
// next run.
namespace reports {

int32_t maxBreiteHoehe(int32_t a, int32_t b);

// Builds the bill into the print list: header, empty row, one row per position by layer. Writes
// the position index into each live component's Nummer and the library and position index into
// X and Y of each part-set entry.
void machStueckliste(Druckliste& liste, const TextIdListe& textIds);

// Makes machStueckliste the interpreter's "@Stueckliste" builder.
void installiereStueckliste();

} // namespace reports
