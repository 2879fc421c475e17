#pragma once
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// What the printer dialog "Druckerauswahl" does, without its window: the printer list, the
// settings typed or chosen (each goes straight to the printer), the paper sizes the printer
// takes, the page preview with the green box where the roof lands, and the print area drawn or
// moved with the mouse. The window shows these values and forwards clicks and typing.
namespace reports {

class DruckerauswahlLogik {
public:
    // The preview's own size by orientation (twips of the window's picture box).
    static constexpr int VorschauKurz = 2805;
    static constexpr int VorschauLang = 3855;

    // ---- What the window shows ----
    QStringList druckerOptionen = {QStringLiteral("kein Drucker")};   // Option1(i) captions
    int gewaehlterDrucker = -1;     // the selected printer option; -1 none
    bool hochformat = true;         // Option2 "Hochformat", else Option3 "Querformat"
    QStringList papierListe;        // Combo1
    int papierIndex = -1;           // Combo1's selection; -1 none
    QString text1;                  // copies
    QString text2;                  // paper bin
    QString text3 = QStringLiteral("90");   // size of the default area in per cent
    QString text4;                  // print quality

    // ---- The window's variables ----
    int16_t bereit = 0;
    int16_t beiInitAuswahl = 0;
    int16_t Ziehmodus = 0;          // 0 draw a new area, 1 move the area
    int16_t ZiehStartX = 0, ZiehStartY = 0;
    int16_t VerschiebungX = 0, VerschiebungY = 0;
    int32_t RahmenX1 = 0, RahmenY1 = 0, RahmenX2 = 0, RahmenY2 = 0;
    int32_t AnkerX = 0, AnkerY = 0;   // where the drawing of a new area began
    float Seitenverhaeltnis = 0;
    float Dachverhaeltnis = 0;

    // Called whenever the window should show new values or a new preview.
    std::function<void()> geaendert;

    // ---- Operations ----
    void initDrucker();
    void optionGeklickt(int i);
    void initSizes();
    void comboGeklickt(int index);
    void option2Geklickt();   // "Hochformat"
    void option3Geklickt();   // "Querformat"
    void text1Geaendert(const QString& text);
    void text2Geaendert(const QString& text);
    void text3Geaendert(const QString& text);
    void text4Geaendert(const QString& text);
    // "Reset"; false when the default area could not be computed (nothing changed).
    bool reset();
    void take();
    void takeJob();

    // The preview in preview units: x 0..100 across the page, y 0..100 × Seitenverhaeltnis.
    QSizeF vorschauEinheiten() const { return QSizeF(100.0, 100.0 * Seitenverhaeltnis); }
    // The picture box's size for the orientation (twips).
    QSizeF vorschauGroesse() const;
    // The green box: where the roof lands inside the print area (preview units).
    QRectF gruenesRechteck() const;
    // Whether a preview point lies on the green box (a press there moves the area).
    bool aufFlaeche(QPointF p) const;

    void mausDruck(QPointF p, bool links);
    void mausZug(QPointF p);
    void mausLos(bool rechts);

    // Closing the window: takeJob, SavePrintJob, applyPrintJob.
    void schliessen(const QString& benutzerkuerzel);
    // "jetzt Ausdrucken": takeJob and applyPrintJob before the printout; the window hides and
    // shows itself around the printing (druckeDach).
    void vorAusdruck();

private:
    void zeig();
    void zeigprs();
    void seiteNeu();
    void dachNeu();
    void melde();
};

} // namespace reports
