/*
 * Maps a list kind to its template, statics variant and texts, and holds the viewer state shared
 * by the program.
 */
#include "Listenansicht.h"
#include "Vorlage.h"

namespace reports {

std::optional<ListenArtEintrag> listenArtEintrag(int listenArt)
{
    static const char* const texte[] = {"Liste:stück1", "Liste:stück2", "Liste:stück3", "Liste:statik1", "Liste:statik2"};
    static const char* const namen[] = {"Stueckliste", "Stueckliste_lang", "Stueckliste_rechtsbuendig",
                                        "Statikliste", "Statikliste_kurz"};
    // Checked before the arrays are indexed; another kind needs an entry in both and a higher
    // limit here.
    if (listenArt < 0 || listenArt > 4)
        return std::nullopt;
    return ListenArtEintrag{vorlagenPfad(listenArt), statikVariante(listenArt), QString::fromUtf8(texte[listenArt]),
                            QString::fromLatin1(namen[listenArt])};
}

ListenAnsichtZustand& listenAnsicht()
{
    static ListenAnsichtZustand z;
    return z;
}

} // namespace reports
