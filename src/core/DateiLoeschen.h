#pragma once
#include <QString>
#include <cstdint>

// Deletes the file when it is there; a failure is only written to the protocol
// ("f:trytokill:" + path + ":" + the reason), the caller goes on.
void trytokill(const QString& path);

// How old a writer's temporary file must be before the start-up takes it for what a killed
// writer left (by its last change, against the time its folder's file system gives now): a save
// takes seconds, so the temporary file of a save still under way on another workstation that
// shares the data folder is never this old, whatever the clocks of the workstations say.
inline constexpr int64_t kSchreibRestAlterSek = 60 * 60;

// Removes the writers' temporary files (platform::istSchreibRest) older than
// kSchreibRestAlterSek from every folder the program writes to: the working folder (the local
// copy "dummy.bin", "Blendaus.dat", the update), the data folder and its folders "bauteile",
// "settings", "pictures" and "projekte", every folder in "projekte" and every folder in those
// (projects and their roofs), linked ones too, each once; a link to a folder that holds it is
// not followed. Each removal writes the protocol line
// "Rest einer abgebrochenen Sicherung entfernt: " + its path; one that cannot be removed
// "F:entferneAlteSchreibReste:" + its path + ": " + the reason. Every other file stays, whatever
// its name, and so does one whose target file is missing: it is that file's last copy. The folders are listed on a helper thread while a long run lets the event loop run
// (many projects on a slow network share take a while). STOP ends the listing and the removals,
// also within one folder of many files; what is left goes at the next start.
void entferneAlteSchreibReste();
