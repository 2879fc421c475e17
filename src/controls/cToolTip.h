#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Balloon tooltips of a form: one tip window per form, whose tools are controls of that form,
// each with its own text. The balloon shows itself when the pointer rests on a tool and hides
// when it leaves, is pressed or the auto-pop time has passed; the program makes no further
// calls for that.
namespace controls {

// The frameless popup of one tip window: the text on a rounded body with a stem that points
// at the pointer.
class TippBallon : public QWidget {
    Q_OBJECT
public:
    TippBallon();
    // Lays the text out (wrapped at maxBreite pixels when that is above 0) and places the
    // balloon with its stem at spitze (global); above the point when below does not fit.
    void zeige(const QString& text, QPoint spitze, int maxBreite, const std::array<int32_t, 4>& rand,
               const QColor& hinten, const QColor& vorne);
    QString text() const { return text_; }
    // The rectangle the text is wrapped into, in the balloon's coordinates.
    QRect textRechteck() const { return textRechteck_; }
    QColor hinten() const { return hinten_; }
    QColor vorne() const { return vorne_; }
    static constexpr int Polster = 6;      // inside the body, round the margins
    static constexpr int Stiel = 12;       // height of the stem

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QRect textRechteck_;
    QRect koerper_;
    bool stielOben_ = true;
    int stielX_ = 0;
    QColor hinten_;
    QColor vorne_;
};

class cToolTip : public QObject {
    Q_OBJECT
public:
    explicit cToolTip(QObject* parent = nullptr);
    ~cToolTip() override;

    // Makes the tip window for frm, dropping a previous one with all its tools. True when the
    // window exists.
    bool Create(QWidget* frm);
    // Registers ctrl as a tool with text; false without a tip window, for no control, or when
    // ctrl is a tool already (its text stays).
    bool AddTool(QWidget* ctrl, const QString& text = QString());
    // True when ctrl was a tool and is removed.
    bool RemoveTool(QWidget* ctrl);

    // Tip colours as 0x00BBGGRR; 0 without a tip window.
    int32_t BackColor() const;
    void setBackColor(int32_t farbe);
    int32_t ForeColor() const;
    void setForeColor(int32_t farbe);
    // Delays in milliseconds; only the two lowest bits of kind count: 0 automatic (sets all
    // three from the initial time), 1 reshow, 2 auto-pop, 3 initial. A negative time restores
    // the default.
    int32_t DelayTime(int32_t kind) const;
    void setDelayTime(int32_t kind, int32_t ms);
    // The tip window's handle: a number other than 0 once Create has run.
    int32_t hwnd() const;
    // Margins round the text: 0 left, 1 top, 2 right, 3 bottom; other sides read 0 and write
    // nothing.
    int32_t Margin(int32_t side) const;
    void setMargin(int32_t side, int32_t pixel);
    // Widest text line in pixels; a value below 1 removes the limit, which reads -1.
    int16_t MaxTipWidth() const;
    void setMaxTipWidth(int16_t breite);
    int16_t ToolCount() const;
    // The text of ctrl's tool; empty when ctrl is no tool. Writing changes an existing tool
    // only.
    QString ToolText(QWidget* ctrl) const;
    void setToolText(QWidget* ctrl, const QString& text);

    // The tools in the order they were added, with their texts.
    struct Werkzeug {
        QPointer<QWidget> ctrl;
        QString text;
    };
    std::vector<Werkzeug> werkzeuge() const;

    // Shows ctrl's tip with its stem at the global point at once, as the initial delay's end
    // does; false when ctrl is no tool or its text is empty.
    bool zeigeTipp(QWidget* ctrl, QPoint global);
    void verbergeTipp();
    // The balloon (nullptr until a tip was first shown) and the auto-pop timer.
    TippBallon* ballon() const;
    const QTimer& autoPopTimer() const { return autoPop_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    struct Fenster;
    Werkzeug* finde(const QWidget* ctrl);
    const Werkzeug* finde(const QWidget* ctrl) const;
    void vergiss(QObject* ctrl);

    std::unique_ptr<Fenster> fenster_;
    QTimer anfang_;                  // initial (or reshow) delay of the tool under the pointer
    QTimer autoPop_;
    QPointer<QWidget> wartend_;      // tool whose delay runs
    QPointer<QWidget> gezeigt_;      // tool whose tip shows
};

// The form's tip object: its child "m_cTT", made on first use.
cToolTip* tooltipsVon(QWidget* form);

// A control's own tooltip text: its property "ToolTipText" where the control has one (the own
// controls keep it apart from the platform's tooltip), else its tooltip.
QString toolTipTextVon(const QWidget* ctrl);
void setzeToolTipText(QWidget* ctrl, const QString& text);

// Gives the form its balloon tips: a new tip window (grey, white text, at most 240 pixels
// wide, 5 seconds), and every control of the form with a tooltip text becomes a tool with that
// text while its own tooltip is emptied. Styling a form again keeps the tips it had.
void InitToolTipsForm(QWidget* form);

} // namespace controls
