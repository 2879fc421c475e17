#pragma once
#include <QString>
#include <QStringList>

// The save-file dialog that logic code calls: where the user wants a file written. The window
// side installs the Qt dialog (platform/ui/QtDateiwahl.h); without it (tests, headless runs) a
// scripted stand-in answers.
namespace platform {

class Dateiwahl {
public:
    virtual ~Dateiwahl() = default;
    // title, the proposed path (folder and name) and the file types in Qt's form
    // ("PDF-Dateien (*.pdf)"). Returns the chosen path; empty when the user cancelled. An
    // existing file is only chosen when the user agreed to replace it.
    virtual QString speichern(const QString& titel, const QString& vorschlag, const QString& filter) = 0;
};

Dateiwahl& dateiwahl();
// Installs a dialog; nullptr restores the scripted default. Does not take ownership.
void setzeDateiwahl(Dateiwahl* wahl);

// Headless stand-in: answers from a queue (missing means cancel) and records every question.
class ScriptedDateiwahl : public Dateiwahl {
public:
    QStringList antworten;     // consumed front first
    QStringList titel;         // the title of each dialog, in order
    QStringList vorschlaege;   // the proposed path of each dialog, in order
    QString speichern(const QString& titel, const QString& vorschlag, const QString& filter) override;
};

// Installs a ScriptedDateiwahl for the lifetime of the guard (tests).
class ScopedScriptedDateiwahl {
public:
    ScopedScriptedDateiwahl() { setzeDateiwahl(&wahl_); }
    ~ScopedScriptedDateiwahl() { setzeDateiwahl(nullptr); }
    ScopedScriptedDateiwahl(const ScopedScriptedDateiwahl&) = delete;
    ScopedScriptedDateiwahl& operator=(const ScopedScriptedDateiwahl&) = delete;
    ScriptedDateiwahl* operator->() { return &wahl_; }
    ScriptedDateiwahl& get() { return wahl_; }

private:
    ScriptedDateiwahl wahl_;
};

} // namespace platform
