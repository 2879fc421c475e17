#pragma once

class QWidget;

namespace app {

// The bill of materials, the article and price lists and the roof's parts list: the
// interpreter's "@Stueckliste" builder and parts form, the list loaders of the start-up and
// what they need of the main window (user name, data-server address).
void installiereListen();
// The list viewer behind the menu's five list items and the palette's redraw; before the
// project binding registers the menu commands.
void installiereListenFenster(QWidget& hauptfenster);

} // namespace app
