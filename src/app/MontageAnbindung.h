#pragma once

namespace app {

// The mounting at the main window: its services for the other folders, the component-menu
// commands that select the current component's mounting group, and the overlap test of the
// button "Sperrtest". Before the roof menus, which enable what is installed.
void installiereMontageAnbindung();

} // namespace app
