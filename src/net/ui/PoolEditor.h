#pragma once
#include "core/LangeArbeit.h"
#include "net/PoolEditorLogik.h"
#include <QDialog>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimer;

namespace net {

// "BauteilPool Verwaltung": the user sees which component files the data server has newer or
// missing here, downloads the checked ones or all of them, and closes. A fixed-size window over
// PoolEditorLogik at the design's places (15 twips a pixel); the admin controls lie beyond its
// width. It starts its comparison once shown. While an action runs it is no modal window to Qt
// (see aktionGeaendert).
class PoolEditor : public QDialog {
    Q_OBJECT
public:
    explicit PoolEditor(QWidget* parent = nullptr);

    PoolEditorLogik& logik() { return logik_; }

    // ---- User column ----
    QPushButton* Command7 = nullptr;    // "Bauteilabgleich durchführen"
    QFrame* Frame1 = nullptr;           // download frame
    QListWidget* List1 = nullptr;       // files to download
    QPushButton* Command10 = nullptr;   // "alle an/aus"
    std::array<QLabel*, 6> Label8{};    // counters
    QPushButton* Command2 = nullptr;    // "Angehakte Dateien herunterladen"
    QLabel* LInfo = nullptr;            // "Alle Daten sind aktuell !"
    QPushButton* Command8 = nullptr;    // "Komplett Download aller Serverdateien = 'Bauteile-Reset'"
    QWidget* Picture1 = nullptr;        // download bar
    QListWidget* List6 = nullptr;       // download log
    QPushButton* Command11 = nullptr;   // "Ende"
    QPushButton* STOP = nullptr;        // while an action runs, in the place of Command8

    // ---- Admin column (beyond the width) ----
    QLabel* LStatus = nullptr;
    QFrame* Frame2 = nullptr;
    QListWidget* List5 = nullptr;       // files to upload
    QPushButton* Command13 = nullptr;   // "alle an/aus"
    QWidget* Picture2 = nullptr;
    QLabel* LInfo2 = nullptr;           // "Alle Daten auf dem Server sind aktuell !"
    QListWidget* List7 = nullptr;       // admin log
    QListWidget* List2 = nullptr;       // current files
    QPushButton* Command4 = nullptr;    // "Neue Serverliste generieren"
    QPushButton* Command1 = nullptr;    // "Angehakte Dateien auf Server kopieren und veröffentlichen"
    QPushButton* Command14 = nullptr;   // "Nicht angehakte Dateien als privat merken"
    QPushButton* Command15 = nullptr;   // "Angehakte Dateien löschen !"
    QPushButton* Command12 = nullptr;   // "'unsichere' Dateien auf Gleichheit prüfen", hidden
    QPushButton* Command3 = nullptr;    // ">>", the width toggle, hidden
    QPushButton* Command5 = nullptr;    // "Serverliste einlesen", hidden
    QPushButton* Command9 = nullptr;    // "Userliste einlesen", hidden

    // ---- Superadmin column ----
    std::array<QLabel*, 4> Zaehler{};   // Labe1, Label2, Label3, Label4
    QPushButton* Command6 = nullptr;    // "Userliste erzeugen"
    QLabel* Label5 = nullptr;
    QLineEdit* Text1 = nullptr;         // the reference stamp
    std::array<QTableWidget*, 2> flx{};
    QListWidget* List3 = nullptr;
    QListWidget* List4 = nullptr;

    // Fills the widgets from the logic (also the check marks).
    void zeigeLogik();
    // Esc: while an action runs, the window closes once the file under way has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void fuelleListe(QListWidget* w, const std::vector<ListenZeile>& zeilen);
    void uebernimmHaken(QListWidget* w, std::vector<ListenZeile>& zeilen);

    void zeigeRaster(QTableWidget* w, const Raster& r);
    // An action begins or ends: see the definition.
    void aktionGeaendert(bool laeuft);

    PoolEditorLogik logik_;
    // While an action runs: the window takes input as a window of the run's own, and the
    // modality it had before.
    std::optional<core::FensterDesLaufs> eingabe_;
    Qt::WindowModality modalitaetVorher_ = Qt::NonModal;
    QTimer* Timer1_ = nullptr;
    bool gestartet_ = false;
    bool fuellt_ = false;
};

// Shows the pool editor modally over the main window and returns when it has closed.
void zeigPoolEditor();

} // namespace net
