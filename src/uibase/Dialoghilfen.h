#pragma once
#include <QPushButton>
#include <QString>

// Small pieces the library's dialogs share.
namespace uibase {

// The twips of a window's layout in pixels: 15 to the pixel.
constexpr int px(int twips) { return twips / 15; }

// A push button with its control name that Enter does not press by itself.
inline QPushButton* dialogKnopf(const QString& text, const QString& name, QWidget* eltern)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

// A message with the OK button under the program's title.
void dialogMeldung(const QString& text);

} // namespace uibase
