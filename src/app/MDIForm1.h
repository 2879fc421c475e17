#pragma once
namespace drawing { class DeskView; }
namespace panels { class LeistenFlaeche; }
namespace controls {
class ctlFlip;
class Picholder;
}
#include "Steuerelemente.h"
#include "controls/CoolCommand.h"
#include "controls/ctlToolBox.h"
#include "controls/cToolTip.h"
#include "panels/ToolboxFlaeche.h"
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QStatusBar;

namespace app {

class Info;
class SeitenleistenAnbindung;

// The main window: menus, the four bars of side panels round the roof desk, the quick tool
// bar, the status bar, and the handlers of its menus and buttons. Constructing it builds the
// window and nothing more; the start-up runs its own steps on it afterwards.
//
// Controls keep the names the rest of the program knows them by; controls of one array are
// arrays here, and their object names carry the index: "IX(0)", "Picture7(12)".
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // ---- Layout ----
    // Lays out every area of the window from its current size. Does nothing until the
    // start-up has allowed layout (State::LayoutErlaubt). Nested runs only count
    // State::LayoutTiefe; the outermost run frees the window-update lock.
    void Form_Resize();
    // The heartbeat's guard: a layout lock older than 5000 ms is freed and the depth reset.
    void layoutWachhund();
    // Fits the window to the screen's available area.
    void checkWindowSize();

    // ---- Menus ----
    QMenu* menue(const QString& name) const;
    // A menu item by its object name ("m_f(1)", "m_dach_dachspeichern"); submenus too.
    QAction* aktion(const QString& steuerName) const;
    // Runs the command of a menu item, as its click does (also for buttons that run one).
    void menuBefehl(const QString& name, int index = 0);
    // Enables every menu item and button whose command or service is there now, and
    // disables the others. Call after installing services (Dienste.h).
    void aktualisiereFreigaben();

    // ---- Project state ----
    void setzeKeinprojekt();
    void setzeEinprojekt();
    bool ohneProjekt() const { return ohneProjekt_; }

    // ---- Handlers of menu items and buttons ----
    void zeigeInfo();                 // about box, centred on the screen
    void AllePufferReset();
    void lastflaechenTest();
    void leistungsklasse();
    void editorBauteil(int index);
    void IX_Click(int index);
    void IX_DragDrop(int index, int quelle);
    void PushButton2_Click();
    // The quick bar's buttons IX and PushButton2 hidden around a picture taken of the desk,
    // and shown again.
    void ixButtonsAus();
    void ixButtonsAn();
    void com_Click(int index);
    void Combo4_Click();
    void Command4_Click();
    void Command6_Click();
    void Command15_Click();
    void Command12_Click(int index);
    // Undo everything and clear the undo list: the buttons of the never-shown view frame.
    void Command17_Click();
    void Command18_Click();
    void Command2_Click();
    void Command13_Click();
    void Command21_Click();
    void Command22_Click();
    void quickInfo_Click();
    void Command23_Click();
    void Command24_Click(int index);
    void Command25_Click(int index);
    void Command26_Click();
    void Command27_Click();
    void Picture7_Click(int index);
    void Label16_Click();
    void CoolCommand1_Click(int index);
    void PictureBack_Click();
    void PLeftBarSetFocus();
    void schreibeStatusPanel(int panel, const QString& text);
    void setzeStatusPanelBreite(int panel, int pixel);

    int FlipAnAusStatus = 0;

    // ---- Controls ----
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> StatusPanel{};   // panels 1 and 2
    QWidget* Rahmen = nullptr;               // the client area between menus and status bar

    controls::ctlFlip* PTopBarHolder = nullptr;
    controls::ctlFlip* PLeftbarHolder = nullptr;
    controls::ctlFlip* PRightbarHolder = nullptr;
    controls::ctlFlip* pDownbarHolder = nullptr;
    // The picture holder that serves the holders their grip pictures.
    controls::Picholder* cx_ph = nullptr;
    Bildfeld* PTopbar = nullptr;
    Bildfeld* PLeftbar = nullptr;
    Bildfeld* PRightbar = nullptr;
    Bildfeld* PDownBar = nullptr;
    // The scroll areas the four bars lie in, inside their holders.
    panels::LeistenFlaeche* PTopbarFlaeche = nullptr;
    panels::LeistenFlaeche* PLeftbarFlaeche = nullptr;
    panels::LeistenFlaeche* PRightbarFlaeche = nullptr;
    panels::LeistenFlaeche* PDownBarFlaeche = nullptr;
    QWidget* PBottombar = nullptr;

    Bildfeld* PictureBack1 = nullptr;
    Bildfeld* Picture3 = nullptr;
    Bildfeld* FlipOben = nullptr;
    std::array<QLabel*, 3> li{};
    Bildfeld* PictureBack = nullptr;
    Bildfeld* PDesk = nullptr;
    drawing::DeskView* DeskSicht = nullptr;
    Bildfeld* PBlue = nullptr;

    SchnellLeiste* Quicktoolbar = nullptr;
    QPushButton* PushButton2 = nullptr;
    std::array<IXKnopf*, 5> IX{};
    Bildfeld* quickInfo = nullptr;
    QLabel* quickInfoText = nullptr;
    QPushButton* Command21 = nullptr;
    QPushButton* Command22 = nullptr;

    // Side panels: by default left cx, top cy, right cz, bottom cw. What a panel shows lies in
    // its body (panels::panelInhalt). Hidden panels wait in the hidden parking box Picture8.
    std::array<controls::ctlToolBox*, 7> cx{};
    std::array<controls::ctlToolBox*, 6> cy{};
    std::array<controls::ctlToolBox*, 6> cz{};
    std::array<controls::ctlToolBox*, 4> cw{};
    Bildfeld* Picture8 = nullptr;
    // The splash picture in the panels "Firma" and "Titel".
    Passbild* Image1 = nullptr;
    Passbild* Image2 = nullptr;
    // The side panels' model, layout and container table as the window's services.
    SeitenleistenAnbindung* seitenleisten() const { return seitenleisten_.get(); }

    // The toolbox: its scroll area, its bar and the grid of cells.
    panels::ToolboxFlaeche* PToolContainer = nullptr;
    QScrollBar* TScroll = nullptr;
    panels::ToolboxZellen* PToolBack = nullptr;

    // Inputs of the panels "Rasterung" (raster Text7/Text8, gaps TMass), "Layer" (top layer
    // Text9) and "Klonen" (the counters text2): views of the options model, the layer state
    // and the clone counters.
    std::array<QLineEdit*, 4> TMass{};
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    std::array<KlickLabel*, 2> text2{};
    // Panel buttons: zoom ("Minimap"), layer switches ("Layer"), clone directions 1..8
    // ("Klonen", element 0 unused), lock/unlock all, delete all, delete the selection,
    // overlap test ("Steuerung"), "Masse Rastern", and STOP and "Reset" ("Fadenkreuz").
    std::array<QPushButton*, 4> Command5{};
    std::array<QPushButton*, 3> Command16{};
    std::array<QPushButton*, 9> Command20{};
    std::array<QPushButton*, 2> Command11{};
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command14 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command13 = nullptr;

    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List4 = nullptr;
    // The figures of the panel "Leistung" (0 power, 1 module area) and the mounting type of
    // the panel "Montagetyp" (5).
    std::array<QLabel*, 6> Label11{};
    QListWidget* LastInfoList = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLabel* Label8 = nullptr;
    std::array<QPushButton*, 2> Command3{};
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;
    std::array<QPushButton*, 2> Command12{};
    std::array<QPushButton*, 1> com{};
    // "Alle abwählen" (0) and "Alle auswählen" (1).
    std::array<QPushButton*, 2> Command10{};
    QPushButton* Command15 = nullptr;
    QPushButton* Command23 = nullptr;
    std::array<QPushButton*, 5> Command24{};
    std::array<QPushButton*, 6> Command25{};
    QPushButton* Command26 = nullptr;
    QPushButton* Command27 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QScrollBar* HScroll3 = nullptr;
    std::array<QLabel*, 2> Label21{};
    std::array<Bildfeld*, 14> Picture7{};
    KlickLabel* Label16 = nullptr;
    std::array<controls::CoolCommand*, 3> CoolCommand1{};   // 0 "Statik", 2 "Warnungen"
    // The window's balloon tips.
    controls::cToolTip* m_cTT = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    struct EigenerBefehl {
        std::function<bool(int)> verfuegbar;
        std::function<void(int)> ausfuehren;
    };

    void baueMenues();
    void baueRahmen();
    void baueSchnellLeiste();
    void bauePanels();
    void registriereEigeneBefehle();
    bool befehlVerfuegbar(const QString& name, int index) const;
    bool dienstBefehl(const QString& name) const;
    void platziereToolbox();
    void installiereFensterDienste();
    void entferneFensterDienste();
    void zeigeProjektListe();
    void zeigeDachListe();
    void zeigeHintergrundWerte();
    void zeigeFensterUmschalten(QWidget* fenster);

    QHash<QString, QMenu*> menues_;
    QHash<QString, QAction*> aktionen_;
    // Menus that lead to each action (for the no-project lock of whole menus).
    QHash<QAction*, QStringList> vorfahren_;
    QHash<QString, EigenerBefehl> eigene_;
    QStringList gesperrteMenues_;
    bool ohneProjekt_ = false;
    QPointer<Info> info_;
    std::unique_ptr<SeitenleistenAnbindung> seitenleisten_;
};

} // namespace app
