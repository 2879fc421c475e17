/*
 * Connects the widgets of the network options with core::NetzwerkOptionen, which holds the values
 * and does the work. Nothing is bound automatically: zeigeLogik copies from logik_ to the widgets,
 * and the handlers copy input into logik_ before calling it. The constructor already runs laden(),
 * so its verdict is known before the dialog is shown. An event filter on the folder box reports
 * typing and leaving it.
 */
#include "NetzwerkDialog.h"
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

namespace {

constexpr int Breite = 600;
// The check boxes are placed from this value, at y 240 and 268; the lower one ends at 290, so the
// window must grow by 70 to show them all.
constexpr int AnfangsHoehe = 220;   // the check boxes below stay hidden at this height

// The parent owns the label. Positions are fixed, as the dialog has no layout, so enlarging the
// window moves nothing.
QLabel* label(QWidget* parent, const QString& text, const QRect& r, bool umbrechen = false)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setWordWrap(umbrechen);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

NetzwerkDialog::NetzwerkDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Netzwerk"));
    setSizeGripEnabled(true);

    QLabel* label4 = label(this, QStringLiteral("Netzwerk-Einstellungen"), QRect(12, 10, 400, 22));
    QFont fett = label4->font();
    fett.setBold(true);
    label4->setFont(fett);

    label(this,
          QStringLiteral("Dateipfad: leer lassen wenn Programmverzeichnis  oder das Netzwerklaufwerk mit "
                         "Pfadangabe und \\ am Ende ! eingeben"),
          QRect(12, 40, 250, 64), true);
    text1 = new QLineEdit(this);
    text1->setGeometry(270, 40, 286, 24);
    command3 = new QPushButton(QStringLiteral("?"), this);
    command3->setGeometry(558, 40, 30, 24);
    command3->setToolTip(QStringLiteral("Dateipfad suchen"));
    label3 = label(this, QString(), QRect(270, 68, 318, 20));

    label(this,
          QStringLiteral("persönliche Userkennung zur Unterscheidung der Programmeinstellungen des "
                         "jeweiligen Netzwerkbenutzers"),
          QRect(12, 112, 250, 50), true);
    text2 = new QLineEdit(this);
    text2->setGeometry(270, 112, 318, 24);

    command1 = new QPushButton(QStringLiteral("&OK"), this);
    command1->setGeometry(270, 176, 96, 28);
    command1->setDefault(true);
    command2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    command2->setGeometry(376, 176, 96, 28);
    command4 = new QPushButton(QStringLiteral("Reload Toolbox"), this);
    command4->setGeometry(482, 176, 106, 28);

    check2 = new QCheckBox(QStringLiteral("Daten nur noch schnell sichern"), this);
    check2->setGeometry(12, AnfangsHoehe + 20, 270, 22);
    check3 = new QCheckBox(QStringLiteral("Neue Schreibmethode für Netzwerke"), this);
    check3->setGeometry(300, AnfangsHoehe + 20, 288, 22);
    check1 = new QCheckBox(QStringLiteral("Debugfile \"%1\" schreiben").arg(core::datenordnertext::DebugDatei), this);
    check1->setGeometry(12, AnfangsHoehe + 48, 400, 22);

    resize(Breite, AnfangsHoehe);

    logik_.minimieren = [this] { showMinimized(); };
    // The Qt file dialog is only a fallback for when no zeigDateiDialog service is installed; it
    // returns an empty string when cancelled.
    if (!core::einstellungsDienste().zeigDateiDialog) {
        logik_.dateiDialog = [this](const QString& titel, const QString& ordner, const QString& filter, int) {
            // "*.*" means every file here, also those without a dot.
            const QString f = filter == QLatin1String("*.*") ? QStringLiteral("Alle Dateien (*)") : filter;
            return QFileDialog::getOpenFileName(this, titel, ordner, f);
        };
    }

    // Runs after the callbacks are set and all widgets exist, because zeigeLogik writes to the
    // widgets right afterwards.
    darfOeffnen_ = logik_.laden();
    zeigeLogik();

    text1->installEventFilter(this);
    connect(command3, &QPushButton::clicked, this, [this] {
        logik_.text1 = text1->text();
        logik_.pfadSuchen();
        zeigeLogik();
    });
    // Passed on at once, not with OK. clicked fires only for a click, so setChecked in zeigeLogik
    // does not call check1Klick.
    connect(check1, &QCheckBox::clicked, this, [this](bool an) { logik_.check1Klick(an ? 1 : 0); });
    connect(command1, &QPushButton::clicked, this, [this] {
        // Enter in the folder box presses this default button without moving the focus, so
        // text1Verlassen may not have run; the text is therefore fetched here, before ok().
        logik_.text1 = text1->text();
        logik_.text2 = text2->text();
        logik_.check2 = check2->isChecked() ? 1 : 0;
        logik_.check3 = check3->isChecked() ? 1 : 0;
        logik_.ok();
        accept();
    });
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    // Closes by reject, so zeigeNetzwerkDialog returns false here too, and text still in the boxes
    // is not copied to logik_.
    connect(command4, &QPushButton::clicked, this, [this] {
        logik_.reloadToolbox();
        reject();
    });
}

void NetzwerkDialog::zeigeLogik()
{
    text1->setText(logik_.text1);
    text2->setText(logik_.text2);
    label3->setText(logik_.label3);
    check1->setChecked(logik_.check1 == 1);
    check2->setChecked(logik_.check2 == 1);
    check3->setChecked(logik_.check3 == 1);
}

// Writes back only the folder text and the verdict, so input in the other widgets stays as typed.
void NetzwerkDialog::text1Verlassen()
{
    logik_.text1 = text1->text();
    logik_.text1VerliertFokus();
    text1->setText(logik_.text1);
    label3->setText(logik_.label3);
}

// Only watches: the event goes on to the base class, and the box still gets its key. The filter
// runs before the box handles the key, so text1 still holds the old text at that moment.
bool NetzwerkDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text1) {
        if (event->type() == QEvent::KeyPress) {
            logik_.text1Taste();
            label3->setText(logik_.label3);
        } else if (event->type() == QEvent::FocusOut) {
            // Only a move to another control of the dialog counts, not a message box or
            // another window taking the focus.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Tab or a click on another field counts; opening the box's own context menu comes as
            // PopupFocusReason and does not.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                text1Verlassen();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool zeigeNetzwerkDialog(QWidget* parent)
{
    NetzwerkDialog d(parent);
    // The order matters: when darfOeffnen() is false, && skips exec() and the dialog never
    // appears.
    return d.darfOeffnen() && d.exec() == QDialog::Accepted;
}

} // namespace app
