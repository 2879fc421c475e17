#pragma once
#include "reports/DruckerauswahlLogik.h"
#include <QDialog>
#include <QWidget>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace reports {

class Druckerauswahl;

// Picture1: the page preview in preview units (x 0..100 across the page), with the centre
// lines and the green box where the roof lands; the mouse draws or moves the print area.
class DruckVorschau : public QWidget {
public:
    DruckVorschau(Druckerauswahl& fenster, QWidget* parent);
    // A widget point in preview units, and back.
    QPointF einheiten(QPointF p) const;
    QPointF pixel(QPointF e) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Druckerauswahl& fenster_;
};

// "Druckerauswahl": printer, orientation, copies, bin, quality and paper size, the default
// print area in per cent or one drawn with the mouse, and printing the roof at once. Every
// change goes straight to the printer; closing takes the settings into the print job, saves
// and applies it.
class Druckerauswahl : public QDialog {
    Q_OBJECT
public:
    explicit Druckerauswahl(QWidget* parent = nullptr);

    DruckerauswahlLogik logik;

    std::vector<QRadioButton*> Option1;   // one per installed printer ("kein Drucker" without)
    QButtonGroup* druckerGruppe = nullptr;
    QPushButton* Command1 = nullptr;      // "&OK"
    QLabel* Label1 = nullptr;             // "Drucker werden gesucht ..."
    QTimer* Timer1 = nullptr;             // starts initDrucker once the window shows
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;           // copies
    QLineEdit* Text2 = nullptr;           // paper bin
    QLineEdit* Text3 = nullptr;           // default area in per cent
    QLineEdit* Text4 = nullptr;           // print quality
    QRadioButton* Option2 = nullptr;      // "Hochformat"
    QRadioButton* Option3 = nullptr;      // "Querformat"
    QComboBox* Combo1 = nullptr;          // paper size
    QPushButton* Command2 = nullptr;      // "jetzt Ausdrucken"
    QPushButton* Command3 = nullptr;      // "Reset"
    QLabel* Hinweis = nullptr;            // what a text box refused, naming the field
    DruckVorschau* Picture1 = nullptr;

    // Shows the logic's values in the controls (without running their handlers).
    void zeigeWerte();
    void Command2_Click();

    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void initDrucker();
    bool pruefe(QLineEdit* feld, const QString& name, int von, int bis, bool qualitaet = false);
    // Takes, saves and applies the job once, however the window closes.
    void schliessen();
    bool geschlossen_ = false;
};

// Opens the dialog (one at a time) as an ordinary window beside the main window.
void zeigDruckerauswahl(QWidget* eltern);
// Opens it and waits until it is closed (the component plan's button "Druckerauswahl").
void zeigDruckerauswahlModal(QWidget* eltern);
// The main menu's "&Druckerauswahl" and "&Dach ausdrucken".
void installiereDruckerauswahl(QWidget* hauptfenster);

} // namespace reports
