#pragma once
#include "ToolboxLeiste.h"
#include "ToolboxZellen.h"
#include <QScrollArea>

namespace panels {

// PToolContainer: the client area of the side panel "Bauteile". It shows the toolbox grid
// (PToolBack) and scrolls it vertically with its bar TScroll at the right edge.
class ToolboxFlaeche : public QScrollArea {
    Q_OBJECT
public:
    explicit ToolboxFlaeche(QWidget* parent = nullptr);
    ToolboxZellen* gitter() const { return gitter_; }
    ToolboxLeiste* leiste() const { return leiste_; }
    // Gives the grid the width beside the bar and the canvas height of the last layout. The
    // area's own resize does the same; call it when the area is laid out while hidden.
    void passeAn();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ToolboxZellen* gitter_;
    ToolboxLeiste* leiste_;
};

} // namespace panels
