#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// What the list viewer shows for a list kind 0..4: the template below the data folder, the
// statics variant handed to the interpreter and the protocol text of a rendering. The kind and
// whether the viewer is open are the viewer's state, read by the main window.
namespace reports {

struct ListenArtEintrag {
    QString vorlage;        // full path
    int16_t variante = 0;
    QString protokoll;      // "Liste:stück1"
    QString dateiname;      // the list's part of a printout's file name: "Stueckliste"
};

// Nothing for any other kind.
std::optional<ListenArtEintrag> listenArtEintrag(int listenArt);

struct ListenAnsichtZustand {
    int16_t ListenArt = 0;
    int16_t fListeOffen = 0;
};
ListenAnsichtZustand& listenAnsicht();

} // namespace reports
