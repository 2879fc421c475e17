#pragma once
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QLabel;

// A small developer test control as the colour-set editor carries it: a check box, a red
// label, a test picture painted on every paint, and the current time drawn centred on demand.
namespace controls {

class PropertyStore;

// Where zeigLabel draws a text of textBreite x textHoehe pixels on a control of breiteTwips x
// hoeheTwips: the control's centre in pixels less half the text, rounded halves to even.
QPoint zeitLabelLage(int32_t breiteTwips, int32_t hoeheTwips, int32_t textBreite, int32_t textHoehe);

class Testlabel : public QWidget {
    Q_OBJECT
public:
    // The key under which host forms keep the control's stored properties: stored forms name
    // the control by its first name, which the key and the object name therefore keep.
    static constexpr const char* Klassenkennung = "TEGRION.UserControl1";

    explicit Testlabel(QWidget* parent = nullptr);

    // A new control placed on a form, without stored properties.
    void InitProperties();
    // The seven stored keys, read and written in their order (BackColor, ForeColor, Enabled,
    // Font, BackStyle, BorderStyle, Caption); a value equal to its default is left out.
    void readProperties(const PropertyStore& bag);
    void writeProperties(PropertyStore& bag) const;

    // ---- properties (setters tell the host through PropertyChanged) ----
    // The control's own back colour.
    int32_t BackColor() const { return backColor_; }
    void setBackColor(int32_t farbe);
    // The colour of the label.
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t farbe);
    // Enabled, Font and BackStyle are kept only: nothing on the screen follows them.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool an);
    QFont Font() const { return font_; }
    void setFont(const QFont& schrift);
    int16_t BackStyle() const { return backStyle_; }
    void setBackStyle(int16_t stil);
    // The control's own border: 0 none, 1 single.
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t stil);
    // The caption of the label.
    QString Caption() const;
    void setCaption(const QString& text);
    void Refresh() {}

    // Draws the current time (hh:mm:ss) in red Arial 13, centred on the control and a second
    // time at (1, 1); it stays until the next time is drawn.
    void zeigLabel();

    // ---- what the control shows, for its host and tests ----
    QCheckBox* Check1 = nullptr;   // "Check1"
    QLabel* Label1 = nullptr;      // "Label1", red
    // The test picture handed on at the end of the last paint ("Ravik Maus" and a red line).
    const QImage& Picture() const { return picture_; }
    QString zeitText() const { return zeitText_; }
    QPoint zeitLage() const { return zeitLage_; }
    QFont zeitSchrift() const { return zeitSchrift_; }
    // The test picture as one paint makes it: white, the text at (0, 0), the red line.
    QImage testBild() const;

signals:
    void Click();
    void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    // A stored property changed: the host stores the properties again.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // A click on the label toggles the box (which raises Click) and raises Click once more.
    void Label1_Click();
    QFont umgebungsSchrift() const;
    void markiere(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }

    int32_t backColor_;
    int32_t foreColor_;
    bool enabled_ = false;
    QFont font_;
    int16_t backStyle_ = 0;
    int16_t borderStyle_ = 0;
    QImage picture_;
    QString zeitText_;
    QPoint zeitLage_;
    QFont zeitSchrift_;
    bool labelGedrueckt_ = false;
};

} // namespace controls
