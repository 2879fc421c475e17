#pragma once
#include "statics/StatikAnzeige.h"
#include <QWidget>
#include <cstdint>

class QLabel;
class QTimer;

// The verdict of the statics after a mounting run, for a few seconds above every window: red
// for NEIN, green for JA, orange without a verdict. It fades out and closes by itself, or at
// once when the user clicks it or moves the mouse over its text.
namespace statics {

class FMeldung : public QWidget {
public:
    explicit FMeldung(QWidget* eltern = nullptr);

    // The one set-up tick: centred, on top, opaque, the text of StatikMeldung and its colour;
    // then the fading starts.
    void Timer3_Timer();
    // A tick of the fading: every step due on the tick count (one per 98 ms) lowers the
    // opacity by 5; at 0 the window closes.
    void Timer2_Timer();

    QLabel* Label1 = nullptr;
    QTimer* Timer2 = nullptr;   // fading, 98 ms
    QTimer* Timer3 = nullptr;   // set-up, once
    const Ausblendung& ausblendung() const { return ausblendung_; }
    int schritte() const { return schritte_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Ausblendung ausblendung_;
    int64_t naechsterSchritt_ = 0;
    int schritte_ = 0;
};

} // namespace statics
