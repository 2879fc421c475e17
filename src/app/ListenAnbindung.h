#pragma once

namespace app {

// The bill of materials: the interpreter's "@Stueckliste" builder.
void installiereListen();

} // namespace app
