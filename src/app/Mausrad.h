#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace app {

class MDIForm1;

// The zoom command of the wheel: index 5 zooms in, 4 out. Runs the view menu's zoom command
// with that index while State::zoomAktiv is set, then refreshes the resource line.
void zoomBefehl(MDIForm1& w, int index);

// The wheel over the desk area (the desk background PictureBack1 and whatever lies on it
// without a wheel handling of its own) zooms: in for a turn away from the user, out for one
// towards the user; while a zoom runs the turn is dropped. Everywhere else Qt's own wheel
// handling applies: the wheel scrolls the list, box or bar under the pointer.
class MausradRouter : public QObject {
    Q_OBJECT
public:
    explicit MausradRouter(MDIForm1& w);
    ~MausradRouter() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    MDIForm1& w_;
    // The desk background; kept apart so that events during the window's destruction
    // never touch the window.
    QPointer<QWidget> desk_;
};

} // namespace app
