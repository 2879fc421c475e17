#pragma once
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
    // pro<P>_dach<D>_Stueckliste.pdf); titel: the title of the messages. A run begun while
    // another one is underway joins it: the outer one asks, writes and tells.
    Druckvorgang(const QString& was, const QString& titel);
    ~Druckvorgang();
    Druckvorgang(const Druckvorgang&) = delete;
    Druckvorgang& operator=(const Druckvorgang&) = delete;

    // False when nothing is to be printed: the user cancelled the file dialog, or the run could
    // not begin (the user was told why).
    bool bereit() const { return bereit_; }
    // A failure of the printout's own steps; the first failure of a run is the one told.
    void fehler(const QString& grund);
    // Ends the run (the destructor does it too): the file is written, or nothing when the run
    // failed or printed no page; the user is told either way. True when all went to paper or file.
    bool beende();

private:
    QString titel_;
    QString datei_;
    bool aussen_ = false;
    bool bereit_ = false;
    bool beendet_ = false;
};

// The path the file dialog proposes: the current project's folder (or the data folder while it
// has none) and pro<P>_dach<D>_<was>.pdf.
QString pdfVorschlag(const QString& was);

} // namespace reports
