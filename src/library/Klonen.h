#pragma once
#include "core/Bauteil.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

// Cloning a module into a new library component, without the dialog: the checks before the
// dialog opens, the proposed Id, the fields, the component file and taking the clone over into
// the library and the toolbox. Messages go through the message boxes (platform::ui()).
namespace library {

// False when the component lies across: Hoehe below Breite or Isthoehe below Istbreite.
bool istUngedreht(const Bauteil& b);

// Placed component n (index in Bauteile) onto the clone dialog: only for an administrator,
// only a module; an upright module of another category is taken as "R1MODULE" (and keeps
// that category). Then the dialog opens (Dienste::zeigKlonDialog, typ 0).
void klonBauteil(int32_t n);
// Library component n onto the clone dialog (typ 1), with the same checks.
void klonPoolModul(int32_t n);

// The first of id[1], id[2], ... that no library component has; its number in *nummer.
QString klonIdVorschlag(const QString& id, int32_t* nummer = nullptr);

// The names of the pictures of the component folder, "*.jpg" (nurModule false) or "m_*.jpg",
// each cut at its first ".", in the folder's order.
QStringList klonBilder(bool nurModule);

// The fields of the dialog as texts (sizes whole, the rest in the German notation).
struct KlonFelder {
    QString id, name, icontext, breite, hoehe, dicke, gewicht, leistung, leistungen, bildname;
    bool fixX = false;
    bool fixY = false;
};

// The power field after a change of the class list: it stays when it is one of the classes,
// else it becomes the list's first entry. meldung: the field is empty then.
struct LeistungsFeld {
    QString leistung;
    bool meldung = false;
};
LeistungsFeld pruefeLeistungsFeld(const QString& leistung, const QString& leistungen);

class KlonEditor {
public:
    // typ 0 copies Bauteile(n), typ 1 ToolBauteile(n) into KlonVorlage. A component that is no
    // module gives "Nur bearbeiten von Modulen möglich" and false.
    bool SetKlonBauteil(int32_t n, int typ);
    // The fields at opening: Id, Name and Icontext with the suffix [n], the rest as in the
    // template.
    KlonFelder felder() const;
    // Reads the fields into KlonVorlage; a number that cannot be read leaves its field.
    void take(const KlonFelder& f);
    // The lines of the component file, in order: the fields the dialog shows, then every
    // further field of the module kind the template holds (price, parts-list texts, part sets,
    // shape). What a placed template holds of its roof (position, group, mounting, statics
    // results, selection) stays out, as does a field the reader derives from the Id, name or
    // picture the clone changes, and the template's article number: a clone under a new Id has
    // none (it is billed as itself, not as the template), one written over an existing
    // component keeps that component's own.
    QStringList dateiZeilen(const QDate& datum, const QString& bearbeiter) const;
    // Writes "<NetzWerkPfad>bauteile\<Id>.bau"; false with the reason when it was not written.
    bool saveBauteilX(QString* fehler = nullptr) const;
    // "übernehmen": checks the fields, writes the file and puts the component into the
    // library: a new Id as the last component in a new last toolbox cell, an existing one over
    // that component after the question. True when the dialog closes.
    bool uebernehmen(const KlonFelder& f);

    Bauteil KlonVorlage;
    // The template as it was copied, before the fields changed KlonVorlage.
    Bauteil Vorbild;
    QString suffix;
};

} // namespace library
