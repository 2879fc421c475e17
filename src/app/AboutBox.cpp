/*
 * Shows the modal-style about dialog with fixed positions and no layout. The constructor creates
 * the labels as children of the dialog, which therefore deletes them, and then has Form_Load fill
 * in the texts. Form_Load reads the current settings and user on every call, so it can be called
 * again to refresh an existing dialog.
 */
#include "AboutBox.h"
#include "core/Benutzer.h"
#include "uibase/AppState.h"
#include "uibase/Styler.h"
#include "Symbole.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include <QDir>
#include <QLabel>

namespace app {

// A status outside 0 to 2 adds no word, so the line then ends after " Status:".
QString benutzerZeile(const QString& name, int status)
{
    QString zeile = QStringLiteral("User:") + name + QStringLiteral(" Status:");
    switch (status) {
    case 0: zeile += QStringLiteral("User"); break;
    case 1: zeile += QStringLiteral("Admin"); break;
    case 2: zeile += QStringLiteral("SuperAdmin"); break;
    default: break;
    }
    return zeile;
}

QString versionText() { return gibVersionText(); }

Info::Info(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The children are placed in absolute pixels for this size: the logo and the info rows both
    // end at x = 544, which leaves the same margin of 16 as on the left.
    setFixedSize(560, 354);

    auto* symbol = new QLabel(this);
    symbol->setObjectName(QStringLiteral("Image1"));
    symbol->setPixmap(programmBild(48));
    symbol->setGeometry(16, 14, 48, 48);

    Titel = new QLabel(this);
    Titel->setObjectName(QStringLiteral("Label1"));
    QFont titelSchrift(QStringLiteral("Arial"));
    titelSchrift.setPointSizeF(14.25);
    titelSchrift.setBold(true);
    Titel->setFont(titelSchrift);
    Titel->setGeometry(78, 16, 300, 28);

    auto* zeile = new QLabel(QStringLiteral("Planung und  Berechnung von Solaranlagen"), this);
    zeile->setObjectName(QStringLiteral("Label2"));
    zeile->setGeometry(78, 46, 300, 20);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image2"));
    logo->setPixmap(programmBild(160));
    logo->setGeometry(384, 16, 160, 160);

    QFont infoSchrift(QStringLiteral("Arial"));
    infoSchrift.setPointSizeF(9.75);
    infoSchrift.setBold(true);
    // Creates an info row without text. Rows are 22 high and set 24 apart, so the last one, at
    // 310, ends at 332 of 354.
    auto info = [&](const char* objekt, int y) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(objekt));
        l->setFont(infoSchrift);
        l->setGeometry(16, y, 528, 22);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    Label6 = info("Label6", 262);
    Label7 = info("Label7", 286);
    LabelUser = info("LabelUser", 310);
    // Has to come after the labels are made, because Form_Load uses their pointers without a null
    // check.
    Form_Load();
}

void Info::Form_Load()
{
    uibase::setzeFormFarben(this, 0);
    Titel->setText(QStringLiteral("Tegrion ") + versionText());
    // This is the working directory of the process, read anew at each call.
    Label6->setText(QStringLiteral("Programm:") + QDir::toNativeSeparators(QDir::currentPath()));
    Label7->setText(QStringLiteral("Daten:") + core::einstellungen().NetzWerkPfad);
    LabelUser->setText(benutzerZeile(core::benutzer().BenutzerName, core::benutzer().Benutzerstatus));
}

} // namespace app
