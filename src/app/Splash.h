#pragma once
#include <QPixmap>
#include <QWidget>
#include <cstdint>

class QLabel;
class QTimer;

namespace app {

// Sets the translucency of a top-level window: 255 fully opaque, 0 fully transparent.
void setzeTransparenz(QWidget* fenster, int alpha);
// Height of the task bar (the screen's edge not available to windows) in pixels.
int32_t taskleistenHoehe();

// The splash window that covers the screen during the start-up, then fades out. It sets
// the shared flag SplashAktiv from its creation to its end.
class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);
    ~Splash() override;

    // Stops the fade and closes the window.
    void StopSplash();
    // One step of the fade: the alpha falls by SplashSchritt; at 0 the window closes.
    void Timer2_Timer();
    void Image1_Click();
    // Places the window centred, 1200 twips (80 pixels) above the screen's centre.
    void platziereMittig();

    int SplashAlpha = 255;
    int SplashSchritt = 5;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;

private:
    void entladen();
    bool entladen_ = false;
};

// The splash picture in the given size (also the screen saver's picture).
QPixmap splashBild(const QSize& groesse);

// The splash window while it exists, else nullptr.
Splash* splashFenster();

} // namespace app
