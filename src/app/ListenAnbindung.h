#pragma once

namespace app {

// The bill of materials, the article and price lists and the roof's parts list: the
// interpreter's "@Stueckliste" builder, the list loaders of the start-up and what they need of
// the main window (user name, data-server address).
void installiereListen();

} // namespace app
