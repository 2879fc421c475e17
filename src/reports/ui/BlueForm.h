#pragma once
#include "reports/DrawingSurface.h"
#include "reports/PlanNavigation.h"
#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QMouseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;

// The plan window "Bauteilplan": the set-up panel on the left, the plan picture PBlue on the
// right in the shape of the printer page. Non-modal, created on first use; controls keep their
// form names. Changing a control stores its field of aktSetup at once (also when code fills
// it); keinNeuzeichnen holds the redraw back while the window fills its own controls.
namespace reports {

// The plan picture: shows the picture the renderer draws as target 2; the free text fields
// PText(0..2) are its children.
class PlanBild : public QWidget {
public:
    explicit PlanBild(QWidget* eltern);
    // The surface of the picture at its current size, 15 twips a pixel.
    BildFlaeche& flaeche();
    // Shows what was drawn.
    void zeigeBild();
    // The mouse in twips of the picture, forwarded to the window's navigation.
    std::function<void(QMouseEvent*, QPointF)> maus;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::unique_ptr<BildFlaeche> flaeche_;
    QImage bild_;
};

class BlueForm;

// A free text field PText(i) on the plan picture: paints its text as the page will hold it and
// is moved, sized and edited with the mouse (the window's handlers).
class PlanTextfeld : public QWidget {
public:
    PlanTextfeld(BlueForm* form, int index, QWidget* eltern);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    BlueForm* form_;
    int index_;
};

class BlueForm : public QWidget {
public:
    explicit BlueForm(QWidget* eltern = nullptr);
    ~BlueForm() override;

    // The main window's requests.
    void zeig();
    void Form_Resize();
    void setv();

    void apply();
    void take();
    void applyColors();
    // The colour dialog, fully opened; the colour again when cancelled.
    int32_t holfarbe(int32_t farbe);
    static void textup(QLineEdit* box);
    static void textdn(QLineEdit* box);
    // Chooses set-up n (1..5), as its button does.
    void waehleSetup(int n);
    // ">>": copies the current set-up into another after asking for its number.
    void kopiereSetup();
    // Draws the plan anew onto the picture (target 2) unless keinNeuzeichnen is set.
    void neuzeichnen();
    // Stores the places of the three text fields into TFeld1..3 (twips) and fits.
    void takesizePtext();
    // The free text fields' mouse: positions in twips of the field (press, move) or the
    // screen (release), as the fields report them.
    void textfeldDruck(int i, QPoint twips, Qt::MouseButton knopf);
    void textfeldBewegung(int i, QPoint twips, Qt::MouseButtons knoepfe);
    void textfeldLos(int i, QPoint global);
    // A dragged field dropped on field ziel at a point of it, or on the picture at a point of it.
    void abwurfAufFeld(int gezogen, int ziel, QPoint twips);
    void abwurfAufBild(int gezogen, QPoint twips);
    // "Editor": the free-text editor, modal, then the fit.
    void zeigEditor();
    // The wheel hook's call: key flags (4 Shift), signed distance (120 a step, positive away
    // from the user), the cursor on the screen in pixels.
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    // "Druck": prints the ticked set-ups (none ticked: the current one), each a document.
    void drucke();
    // "Hochformat"/"Querformat" clicked: the printer and the print job follow, the whole roof.
    void orientierungGewaehlt();
    // "Druckerauswahl": the printer dialog, then the window follows the printer.
    void druckerauswahl();

    PlanNavigation nav;

    int textfeldModus = 0;   // 0 none, 1 moving, 2 sizing
    QPoint textGriff;        // twips of the field
    QPoint textfeldStart;    // twips of the picture

    int aktSetupNr = 0;
    bool keinNeuzeichnen = false;
    // The colour choice (tests replace it); empty: QColorDialog.
    std::function<QColor(const QColor&)> farbWahl;

    // ---- controls by their form names ----
    QScrollArea* f1Rolle = nullptr;   // the panel's scroll area at the left edge
    QWidget* f1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Picture3 = nullptr;
    PlanBild* PBlue = nullptr;
    std::array<PlanTextfeld*, 3> PText{};
    QWidget* Picture2 = nullptr;

    std::array<QCheckBox*, 13> Check3{};
    std::array<QCheckBox*, 13> Checkxy{};
    std::array<QCheckBox*, 13> Checknr{};
    std::array<QLineEdit*, 13> Text3{};
    std::array<QLineEdit*, 13> Text5{};
    std::array<QCheckBox*, 13> Check9{};
    std::array<QPushButton*, 13> Command10{};
    std::array<QCheckBox*, 5> Check2{};
    QPushButton* Command4 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command11 = nullptr;

    QCheckBox* Check1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text11 = nullptr;
    std::array<QPushButton*, 7> Command100{};
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check7 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* Check10 = nullptr;
    QCheckBox* Check8 = nullptr;
    QCheckBox* Check11 = nullptr;
    QCheckBox* Check12 = nullptr;
    QCheckBox* Check13 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text21 = nullptr;
    QLineEdit* Text22 = nullptr;
    QLineEdit* Text23 = nullptr;
    QLineEdit* Text24 = nullptr;
    QLineEdit* Text241 = nullptr;
    std::array<QPushButton*, 12> Command9{};
    std::array<QLineEdit*, 4> Text8{};
    QScrollBar* HScroll1 = nullptr;
    std::array<QLineEdit*, 4> Text10{};
    std::array<QPushButton*, 3> Command12{};
    QComboBox* Combo1 = nullptr;
    QPushButton* Command13 = nullptr;
    std::array<QPushButton*, 6> Command3{};   // 1..5
    std::array<QCheckBox*, 5> Check4{};
    QLabel* Label4 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command2 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QPushButton* Command8 = nullptr;
    QLabel* Label13 = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baueTabelle();
    void baueFrame2();
    void verbinde();
    void oeffnen();
    void schliessen();
    void platziereTextfelder();
    bool geschlossen_ = false;
    class QRubberBand* band_ = nullptr;
    class QRubberBand* navBand_ = nullptr;
    int radRest_ = 0;   // wheel distance not yet a whole step
};

// Set from the opening of the window to the end of its closing.
bool blueFormGeladen();
// Set during the opening before set-up 1 is loaded, cleared at the start of the closing.
bool blueFormBereit();
// The page the plan fills, in twips: the current printer's paint rectangle, or A4 in the
// print job's orientation when there is no printer.
QSizeF planSeite();
// The logo the plan window holds and the renderer paints.
QImage planLogo();

} // namespace reports
