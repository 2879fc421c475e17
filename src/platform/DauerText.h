#pragma once
#include <QString>

namespace platform {

// Texts that many records repeat (component names, picture names, categories) are kept once
// for the whole run and handed out like string literals: a copy or a release of such a text
// touches no reference count, which on a roof of many thousand components is most of what
// copying and freeing its records costs. The returned text equals `text` in every respect a
// caller can see; changing a copy detaches it as with any QString.
// Texts are never freed, so the store is bounded: past its limit (and for empty texts) `text`
// itself comes back.
QString dauerText(const QString& text);

} // namespace platform
