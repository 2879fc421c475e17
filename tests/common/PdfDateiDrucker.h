#pragma once
#include "common/PdfPruefung.h"
#include "platform/Dateiwahl.h"
#include "reports/Druckvorgang.h"
#include "reports/PrinterPort.h"
#include "reports/ui/QtPrinterPort.h"
#include <QDir>
#include <QPrinter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Printing to a file as the user does: a Qt printer port with the printer "PDF-Datei" chosen and
// installed, and the file dialog of each print run answered with a file in the folder. Header
// only: the tests that print link the printer port, the common test library does not.
namespace testsupport {

class PdfDateiDrucker {
public:
    // A Qt printer port of its own.
    explicit PdfDateiDrucker(const QString& ordner)
        : ordner_(ordner), drucker_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
          eigen_(std::make_unique<reports::QtPrinterPort>(*drucker_)), port_(*eigen_)
    {
        waehle();
    }
    // The port given, e.g. the program's own.
    PdfDateiDrucker(const QString& ordner, reports::QtPrinterPort& port) : ordner_(ordner), port_(port) { waehle(); }
    ~PdfDateiDrucker()
    {
        if (&reports::druckerPort() == &port_)
            reports::setzeDruckerPort(nullptr);
    }
    PdfDateiDrucker(const PdfDateiDrucker&) = delete;
    PdfDateiDrucker& operator=(const PdfDateiDrucker&) = delete;

    reports::QtPrinterPort& port() { return port_; }
    platform::ScriptedDateiwahl& wahl() { return wahl_.get(); }

    // The file the next print run's dialog is answered with: <name>.pdf in the folder.
    QString antworte(const QString& name)
    {
        const QString datei = QDir(ordner_).filePath(name + QStringLiteral(".pdf"));
        wahl_->antworten.append(datei);
        return datei;
    }
    // Prints as a print command does: druck inside one print run, its dialog answered with
    // <name>.pdf. The file (a failed run is a test failure with its reason).
    QString drucke(const QString& name, const std::function<void()>& druck)
    {
        const QString datei = antworte(name);
        reports::Druckvorgang lauf(name, name);
        EXPECT_TRUE(lauf.bereit()) << lauf.lauf().grund.toStdString();
        if (lauf.bereit()) {
            druck();
            EXPECT_TRUE(lauf.beende()) << lauf.lauf().grund.toStdString();
        }
        return datei;
    }
    // The text of each page of the file: pdftotext ends every page with a form feed.
    static QStringList seitenTexte(const QString& datei)
    {
        QStringList seiten = pdfText(datei).split(QLatin1Char('\f'));
        if (!seiten.isEmpty() && seiten.last().isEmpty())
            seiten.removeLast();
        return seiten;
    }

private:
    // On a machine with printers the file printer is chosen as a user would.
    void waehle()
    {
        EXPECT_TRUE(port_.waehleDrucker(static_cast<int>(port_.druckerNamen().size()) - 1, nullptr));
        reports::setzeDruckerPort(&port_);
    }

    QString ordner_;
    platform::ScopedScriptedDateiwahl wahl_;
    std::unique_ptr<QPrinter> drucker_;
    std::unique_ptr<reports::QtPrinterPort> eigen_;
    reports::QtPrinterPort& port_;
};

} // namespace testsupport
