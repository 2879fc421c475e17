#include "Dialoghilfen.h"
#include "core/Hilfen.h"

namespace app {

void dialogMeldung(const QString& text) { zeigMsgBoxCode(text, msgCode::OkOnly, programmTitel()); }

} // namespace app
