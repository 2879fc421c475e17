#pragma once
#include "statics/StatikAnzeige.h"
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QTabBar;

// The statics window: one tab per mounting group of the roof; a tab shows the group's result
// file in five lists (one per section) and, on its second page, a summary of site, roof and
// verdict with a preview of the roof. Both pages print. It only reads; the statics run writes.
namespace statics {

class FStatik : public QWidget {
public:
    explicit FStatik(QWidget* eltern = nullptr);

    // The project/roof text of the main window ("project/roof"); empty when not set.
    std::function<QString()> projektDachText;

    // One tab "Gruppe <n>" per group of the roof that has a result file; the first tab's group
    // is shown when the lists are empty.
    void generateTabs();
    // Shows group G on both pages and selects its tab, if it has one.
    void showUp(int32_t G);
    // "Drucken" of the lists page: the checked lists as text lines.
    void Command1_Click();
    // "Zusammenfassung": switches between the lists page and the summary page.
    void Command2_Click();
    // "Drucken" of the summary page: the page drawn into the print area, its texts as text.
    void Command3_Click();
    // A tab chosen by the user.
    void TS_Click(int index);

    // The summary page as printed (white, texts black, the warning red, as text wherever the
    // painter keeps text) drawn into ziel (painter units), stretched to ziel's proportions.
    void maleZusammenfassung(QPainter& p, const QRectF& ziel);
    // The page's picture as printed, at its size on screen.
    QImage zusammenfassungsBild();

    QTabBar* TS = nullptr;
    QFrame* Frame1 = nullptr;   // lists page
    QFrame* Frame2 = nullptr;   // summary page
    std::array<QListWidget*, 5> List{};   // List1 .. List5
    std::array<QCheckBox*, 5> Check1{};   // "Dachdaten", "Nachweis", "Lasten", "Modullast", "Vergleich"
    QPushButton* Command1 = nullptr;      // "Drucken" (lists)
    QPushButton* Command2 = nullptr;      // "Zusammenfassung"
    QPushButton* Command3 = nullptr;      // "Drucken" (summary)
    QLineEdit* Text1 = nullptr;           // project/roof text
    std::array<QLabel*, 3> Label1{};      // headings: release, "Objektdaten", statics summary
    std::array<QLabel*, 3> Label3{};      // project, roof, statics blocks
    QLabel* ImageOK = nullptr;            // verdict picture
    QLabel* Image4 = nullptr;             // the seal "Statik berechnet", beside a current verdict only
    // The warning that the roof moved on since the run (red, bold), above the lists and above
    // the statics block; hidden when there is none.
    QLabel* Warnung1 = nullptr;
    QLabel* Warnung2 = nullptr;
    QString warnung;                      // what both show
    // Where a modal window (the guided example, a dialog) holds this one: says which, over the
    // foot row; hidden otherwise.
    QLabel* Sperre = nullptr;
    QLabel* Image3 = nullptr;             // roof preview
    QWidget* Shape1 = nullptr;            // the preview's bottom-right anchor
    Urteilsbild bild = Urteilsbild::Keins;   // what ImageOK shows

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void zeigeListen(const StatikListen& l);
    // The warning, and the verdict as it leaves it: the statics block, the verdict picture and
    // the seal.
    void zeigeWarnung(const QString& text);
    // The warning of the group shown asked anew, and the site and roof blocks filled anew: the
    // roof or the site may have changed while the window kept its lists.
    void pruefeWarnung();
    // The roof preview from its file, when there is one. The summary page loads it whenever it
    // comes into view: a run shows its group before the roof's reload writes the picture.
    void zeigeVorschau();
    // zeigeVorschau when the summary page is the one shown, the page laid out anew.
    void vorschauWennSichtbar();
    // The lists below the warning, the warning and the statics block each as high as their
    // lines, left of the preview.
    void ordneSeiten();
    // The hold of a modal window shown (its name, the buttons disabled) or taken away.
    void zeigeSperre(bool gesperrt);
    bool eingepasst_ = false;   // placed in the main window's area at its first show
    bool tabWahl_ = false;   // set while the window selects a tab itself
    uint64_t gezeigtesDach_ = 0;   // project::State::DachFolge of the roof whose results show
    int32_t gezeigteGruppe_ = 0;   // the group whose results show; 0 none
    QStringList nachweis_;         // its List2, which the verdict is read from
    QString block_;                // the statics block, before ordneSeiten breaks it to its width
};

// The pictures of the summary page (from data/pictures, built in).
QPixmap statikBild(Urteilsbild b);

} // namespace statics
