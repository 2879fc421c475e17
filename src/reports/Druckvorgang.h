#pragma once
#include "PrinterPort.h"
#include <QString>

// One print command from its first document to its last, around whatever it prints through the
// printer port. On the printer "PDF-Datei" it first asks for the file (the program's save dialog,
// proposing the project's folder and a name of project, roof and list); at its end the file is
// written at once and whole, and the user is told where it went. Any failure the port or the
// printout met is told to the user with its reason, not only written to the protocol.
namespace reports {

class Druckvorgang {
public:
    // was: what is printed, the last part of the proposed file name ("Stueckliste" proposes
    // pro<P>_dach<D>_Stueckliste.pdf); titel: the title of the messages. Runs do not nest: one
    // begun while another is underway is refused with the reason told ("Ein Druck läuft noch")
    // and asks nothing; the one underway goes on.
    Druckvorgang(const QString& was, const QString& titel);
    ~Druckvorgang();
    Druckvorgang(const Druckvorgang&) = delete;
    Druckvorgang& operator=(const Druckvorgang&) = delete;

    // Whether the run is open: false when the user cancelled the file dialog or the run could
    // not begin (the user was told why), and once it has ended.
    bool bereit() const { return lauf_.offen(); }
    // A failure of the printout's own steps; the first failure of a run is the one told.
    void fehler(const QString& grund);
    // Ends the run (the destructor does it too): the file is written, or nothing when the run
    // failed or printed no page; the user is told either way. True when all went to paper or
    // file; a run already ended answers the same again, one that never began false.
    bool beende();
    // The run as this command has it: not begun (grund: why; empty when cancelled), open, or
    // ended with its result.
    const Drucklauf& lauf() const { return lauf_; }

private:
    QString titel_;
    PrinterPort* port_ = nullptr;   // the port the run is open on
    Drucklauf lauf_;
};

// The path the file dialog proposes: the current project's folder (or the data folder while it
// has none) and pro<P>_dach<D>_<was>.pdf.
QString pdfVorschlag(const QString& was);

} // namespace reports
