#pragma once
#include "DrawingSurface.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The report templates: a small layout-command language run line by line onto the printer or
// the list viewer's preview pages. One interpreter for the bills of materials and the statics
// lists; the layout state (tabs, line step, page bottom, fonts) lives in reports::state() and
// carries over from one run to the next.
namespace reports {

// The preview pages the list viewer offers, asked for one by one as a list runs on.
struct Vorschau {
    // Page i (0 the first); null when there is none, and the run then draws no further.
    std::function<DrawingSurface*(int index)> seite;
    // The caption of page i's button ("Seite 2").
    std::function<void(int index, const QString& text)> beschrifte;
};

// Where a run draws: the printer (a surface whose end of document is printerenddoc) or the
// preview.
struct DruckZiel {
    DrawingSurface* drucker = nullptr;
    Vorschau* vorschau = nullptr;
};

// Runs the template file onto the target; the statics variant (0 or 1) only matters to
// "@statikliste". A missing template draws nothing. Onto the preview inside a long run
// (core::LangeArbeit) it lets the event loop run between its lines and its rows as the run's
// period asks, so a list of fifty pages never holds the window, and STOP ends it there: the
// pages drawn so far are all it draws.
void druckeVorlage(const QString& vorlage, const DruckZiel& ziel, int16_t variante);

// The template of a list kind 0..4 below the data folder and its statics variant.
QString vorlagenPfad(int listenArt);
int16_t statikVariante(int listenArt);

// Preview pages of one size, each kept as its drawing steps and painted when shown, as many
// as maxSeiten; a run that needs more gets no further page and a protocol line.
class BildVorschau {
public:
    BildVorschau(QSize pixel, int maxSeiten = 10);
    Vorschau ziel();
    std::vector<std::unique_ptr<SeitenAufnahme>> seiten;
    QStringList beschriftungen;

private:
    QSize pixel_;
    int maxSeiten_;
};

} // namespace reports
