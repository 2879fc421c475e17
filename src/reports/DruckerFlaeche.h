#pragma once
#include "DrawingSurface.h"

// The printer as a drawing surface: draws on the printer port's current document, which
// begins with the first drawing; its end of document is printerenddoc, and drawing after it
// begins a fresh document on the job's printer.
namespace reports {

class DruckerFlaeche : public MalFlaeche {
public:
    void clear() override {}
    void endDocument() override;
    bool istDrucker() const override { return true; }

protected:
    QPainter* maler() override;
    QSizeF geraet() const override;
    double dpi() const override;
};

} // namespace reports
