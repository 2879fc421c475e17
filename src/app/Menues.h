#pragma once
#include <QKeySequence>
#include <QString>
#include <vector>

// The menu bar of the main window: every menu and item with its control name, caption,
// shortcut and visibility, in menu order. Hidden menus serve as popup menus.

namespace app {

struct MenuEintrag {
    QString name;           // control name; items of one control array share it
    int index = -1;         // index in the control array, -1 for a single control
    QString text;           // caption; "-" is a separator
    QKeySequence taste;     // shortcut, empty for none
    bool sichtbar = true;
    std::vector<MenuEintrag> unter;   // the items of a submenu

    bool istTrenner() const { return text == QLatin1String("-"); }
    bool istMenue() const { return !unter.empty(); }
    // The name an object of this entry carries: "name" or "name(index)".
    QString steuerName() const;
};

// The menus of the menu bar, left to right.
const std::vector<MenuEintrag>& menuBaum();

QString steuerName(const QString& name, int index);

} // namespace app
