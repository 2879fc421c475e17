#pragma once
#include <QStringList>
#include <cstdint>
#include <vector>

// One sort for the lists the program keeps as text (project and roof numbers, positions,
// heights, place names). keys[lo..hi] is sorted in place; with begleitFlag 1 the companion
// values are permuted in step, otherwise begleit is not touched. Elements outside lo..hi
// never move. The sort is not stable.
//
// Modes: 1 text ascending, 2 text descending, 3 numeric ascending, any other value numeric
// descending. Text order compares character codes (case-sensitive); numeric order takes the
// number reading of each text, equal values ordered by their text.
//
// An index outside the arrays (or a companion shorter than the keys with begleitFlag 1)
// ends the sort silently, leaving the keys as far as they got.
void sortiere(int32_t lo, int32_t hi, QStringList& keys, int mode, int begleitFlag,
              std::vector<int32_t>& begleit);
void sortiere(int32_t lo, int32_t hi, QStringList& keys, int mode);

// The variants behind sortiere; they throw std::out_of_range for an index outside the arrays.
void sortiereTextAuf(int32_t lo, int32_t hi, QStringList& keys, int begleitFlag, std::vector<int32_t>& begleit);
void sortiereTextAb(int32_t lo, int32_t hi, QStringList& keys, int begleitFlag, std::vector<int32_t>& begleit);
void sortiereZahlAuf(int32_t lo, int32_t hi, QStringList& keys, int begleitFlag, std::vector<int32_t>& begleit);
void sortiereZahlAb(int32_t lo, int32_t hi, QStringList& keys, int begleitFlag, std::vector<int32_t>& begleit);
