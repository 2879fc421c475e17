#pragma once
#include <QPushButton>
#include <QString>

class QListView;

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

// Shows every line of a list of text lines whole (the protocol, a log): the list scrolls
// sideways, each line as wide as the widest, instead of cutting a line at the list's width (a
// line with a path or a reason is often wider than the window). The list keeps one size for all
// its lines, which lays out and paints a long log quickly. Each line is measured once, as it
// comes; many lines at once are measured a step at a time from the event loop on, so a line far
// down a long log fits its row a moment after the list first shows. Call once the list has its
// model.
void zeigeGanzeZeilen(QListView* liste);
// The lines of such a list not measured yet (0 for any other list).
int ganzeZeilenOffen(const QListView* liste);
// The steps of measuring that all such lists have taken so far. Counted before a step touches
// its list, so that a step that ran once its list was gone shows here.
int ganzeZeilenSchritte();

} // namespace uibase
