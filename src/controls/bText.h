#pragma once
#include <QFrame>
#include <QString>
#include <cstdint>

class QLineEdit;

// The program's own text box: a thin outline of adjustable colour and width round a centred,
// borderless single-line text box that lies one pixel inside it. Text, colours, font and
// tooltip pass through to the text box; its key events and the frame's own mouse events go
// to the host. Clicks into the text box and changes of its text raise nothing.
namespace controls {

class PropertyStore;

class bText : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
public:
    static constexpr const char* Klassenkennung = "TEGRION.bText";

    explicit bText(QWidget* parent = nullptr);

    // A new control placed on a form.
    void InitProperties();
    void readProperties(const PropertyStore& bag);
    void writeProperties(PropertyStore& bag) const;

    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool an);
    int16_t BackStyle() const { return backStyle_; }
    void setBackStyle(int16_t stil);
    // 0 none, 1 a single line round the control.
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t stil);
    void Refresh() { update(); }
    int32_t BackColor() const { return backColor_; }
    void setBackColor(int32_t farbe);
    int32_t BorderColor() const { return borderColor_; }
    void setBorderColor(int32_t farbe);
    int16_t BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int16_t breite);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t farbe);
    QString FontName() const;
    void setFontName(const QString& name);
    float FontSize() const;
    void setFontSize(float groesse);
    QFont Font() const;
    void setFont(const QFont& font);
    QString Text() const;
    void setText(const QString& text);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);

    QLineEdit* Text1() const { return text1_; }

signals:
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t& Shift);
    void Click();
    void DblClick();
    void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ordne();
    void faerbe();
    void markiere(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }
    bool mausEreignis(QMouseEvent* event, int art);

    QLineEdit* text1_ = nullptr;
    int16_t backStyle_ = 0;
    int16_t borderStyle_ = 0;
    int32_t backColor_ = static_cast<int32_t>(0x80000005u);
    int32_t borderColor_ = 0xC0C0C0;
    int16_t borderWidth_ = 1;
    int32_t foreColor_ = static_cast<int32_t>(0x80000008u);
    bool gedrueckt_ = false;
};

} // namespace controls
