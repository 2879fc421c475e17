#pragma once
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace net {

// The queue of the download window: room for one download, in slot 1.
struct Downloadliste {
    int16_t Anzahl = 0;
    std::array<QString, 2> Datei;
    std::array<QString, 2> Url;
    // Set by the window when the user stopped the last showing's download, so the caller does
    // not fetch it again behind the user's back.
    bool abgebrochen = false;
    // The window's last download was refused: the message for the caller to tell.
    QString abweisung;
    // The window's last download replaced its file (with laenge bytes); else fehler says why
    // in German (DateiLadung::fehler; empty after a success).
    bool geladen = false;
    qint64 laenge = 0;
    QString fehler;
};
Downloadliste& downloadliste();

// What the user reads after a cancel (the button, the close box, STOP): the user's own act, not
// a fault of the server's.
inline const QString DownloadAbgebrochenText = QStringLiteral("Der Download wurde abgebrochen.");

// The window "Internet-Download" without its widgets: the two labels, the byte counter, the
// bar's extent, the cancel flag and the work of the queue. The window paints it and forwards the
// cancel button and the close box.
class DownloadLogik {
public:
    QString Label1;   // the address
    QString Label2;   // the target file
    QString Label5;   // the byte counter
    // The bar: filled up to balkenBis of balkenVon (0 of 0 while nothing is known).
    qint64 balkenBis = 0;
    qint64 balkenVon = 0;
    int16_t DownloadAbbruch = 0;
    bool laeuft = false;
    // The sizes of the pieces read by the last download.
    std::vector<qint64> stuecke;

    // Window side: repaint after each piece; close the window.
    std::function<void()> neuZeichnen;
    std::function<void()> schliessen;
    // Test seam: called after each piece has been shown, with its number (1-based).
    std::function<void(int)> nachStueck;

    void Form_Load();
    // The start timer's one tick: works off the queue, then closes.
    void Timer1_Timer();
    // "Download abbrechen" (also the close box while a download runs): the download ends at
    // once, also while it waits for a server that sends nothing (the wait is woken).
    void Command1_Click();
    // One download into a temporary file beside the target; the target is replaced only by a
    // complete 2xx answer of an http or https address. The written length as text, empty when
    // nothing was loaded. A cancel or STOP leaves the target as it was and shows the message.
    QString OpenURLSaveFileX(const QString& url, const QString& datei, int32_t zugangsart);
};

} // namespace net
