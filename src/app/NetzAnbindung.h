#pragma once

namespace app {

// The data-server exchange at the start-up and in the menus: the access dialog, the
// connectivity check and the window list of the window search.
void installiereNetz();

} // namespace app
