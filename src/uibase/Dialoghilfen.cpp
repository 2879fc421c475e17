#include "Dialoghilfen.h"
#include "core/Hilfen.h"

namespace uibase {

void dialogMeldung(const QString& text) { zeigMsgBoxCode(text, msgCode::OkOnly, programmTitel()); }

} // namespace uibase
