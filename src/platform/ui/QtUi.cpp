/*
 * Runs modal message and input boxes and translates pointer codes, cursor files and palette
 * colours between the program's numbers and Qt. The busy pointer and the screen pointer share Qt's
 * one stack of override cursors: setBusyCursor adds or removes a single entry, while
 * setScreenPointer empties the stack before it sets its own. A custom pointer comes from
 * ladeCursorDatei through setScreenMouseIcon, which keeps the cursor and its path for code 99.
 */
#include "QtUi.h"
#include "platform/TextFile.h"
#include <QBuffer>
#include <QApplication>
#include <QCursor>
#include "platform/TextFile.h"
#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPalette>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace platform {

int QtUi::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                     const QString& title, int defaultButton)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Tegrion") : title);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    // The rows give both the order in which buttons are added and the answers: made[i] belongs to
    // list[i], so the two lists must stay in step.
    struct B { int answer; const char* caption; QMessageBox::ButtonRole role; };
    QList<B> list;
    switch (buttons) {
    case MsgButtons::Ok: list = {{Ok, "OK", QMessageBox::AcceptRole}}; break;
    case MsgButtons::OkCancel: list = {{Ok, "OK", QMessageBox::AcceptRole}, {Cancel, "Abbrechen", QMessageBox::RejectRole}}; break;
    case MsgButtons::YesNo: list = {{Yes, "Ja", QMessageBox::YesRole}, {No, "Nein", QMessageBox::NoRole}}; break;
    case MsgButtons::YesNoCancel: list = {{Yes, "Ja", QMessageBox::YesRole}, {No, "Nein", QMessageBox::NoRole}, {Cancel, "Abbrechen", QMessageBox::RejectRole}}; break;
    case MsgButtons::RetryCancel: list = {{Retry, "Wiederholen", QMessageBox::AcceptRole}, {Cancel, "Abbrechen", QMessageBox::RejectRole}}; break;
    }
    QList<QPushButton*> made;
    for (const B& b : list)
        made.append(box.addButton(QString::fromUtf8(b.caption), b.role));
    // The default button counts from 1 and is clamped to the buttons present: with Yes and No, 0
    // selects Yes and 3 selects No.
    const int def = qBound(1, defaultButton, static_cast<int>(made.size())) - 1;
    box.setDefaultButton(made[def]);
    // The close box answers Cancel where there is one, else the last button.
    box.setEscapeButton(made.last());
    box.exec();
    // The clicked button is matched by pointer, and its index picks the answer from the list;
    // without a match the last answer stands.
    for (int i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return list[i].answer;
    return list.last().answer;
}

QString QtUi::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                       bool* cancelled)
{
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(title.isEmpty() ? QStringLiteral("Tegrion") : title);
    dlg.setLabelText(prompt);
    dlg.setTextValue(defaultText);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    const bool ok = dlg.exec() == QDialog::Accepted;
    // The flag may be left out by passing null. A caller that must tell a cancelled box from an
    // empty entry needs it, because both return an empty text.
    if (cancelled)
        *cancelled = !ok;
    return ok ? dlg.textValue() : QString();
}

// Calls nest: two with true need two with false before the earlier pointer returns. The check for
// an existing override makes a surplus false do nothing.
void QtUi::setBusyCursor(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Handlers for pending events run inside this call, so program state may have changed when it
// returns.
void QtUi::processEvents() { QCoreApplication::processEvents(); }

bool QtUi::setCursorPos(int x, int y)
{
    // The base class gets the position first, so it is passed on even where the pointer itself
    // cannot be moved and false is returned.
    UiServices::setCursorPos(x, y);
    // Without a real screen, and under Wayland, a program cannot move the pointer.
    const QString plattform = QGuiApplication::platformName();
    if (plattform == QLatin1String("offscreen") || plattform == QLatin1String("minimal") ||
        plattform.startsWith(QLatin1String("wayland")))
        return false;
    QCursor::setPos(x, y);
    return true;
}

void QtUi::setScreenPointer(int code)
{
    // One pointer for the whole screen: whatever was set before is replaced, not stacked.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    // A code without a branch leaves no override, so the widgets' own cursors show again. The same
    // holds for 99 while no icon is loaded.
    if (code == 11)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (code == 1)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    else if (code == 2)
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    else if (code == 5 || code == 15)
        QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
    else if (code == 6)
        QGuiApplication::setOverrideCursor(Qt::SizeBDiagCursor);
    else if (code == 7)
        QGuiApplication::setOverrideCursor(Qt::SizeVerCursor);
    else if (code == 8)
        QGuiApplication::setOverrideCursor(Qt::SizeFDiagCursor);
    else if (code == 9)
        QGuiApplication::setOverrideCursor(Qt::SizeHorCursor);
    else if (code == 99 && !screenMouseIcon_.isEmpty())
        QGuiApplication::setOverrideCursor(mausIcon_);
    // Stored even where no override was set: with 99 chosen first, a later setScreenMouseIcon sees
    // the code and puts the icon on the screen.
    screenPointer_ = code;
}

bool QtUi::setScreenMouseIcon(const QString& resolvedPath)
{
    // The file is decoded before any member changes, so a failed load keeps the previous icon and
    // path. Both are then set before setScreenPointer runs, as it tests the path and uses the
    // cursor.
    const std::optional<QCursor> c = ladeCursorDatei(resolvedPath);
    if (!c)
        return false;
    mausIcon_ = *c;
    screenMouseIcon_ = resolvedPath;
    // A custom pointer on the screen already takes the new icon.
    if (screenPointer_ == 99)
        setScreenPointer(99);
    return true;
}

std::optional<QCursor> ladeCursorDatei(const QString& path)
{
    // Read through the walk from a held folder (the data folder's settings), decoded from memory.
    QByteArray bytes;
    if (!readFileBytes(path, bytes))
        return std::nullopt;
    // 22 bytes cover the 6-byte header and the first 16-byte directory entry.
    const QByteArray kopf = bytes.left(22);
    // Header: reserved 0, type 2 (cursor), image count; the first entry holds the hot spot.
    const auto wort = [&](int i) {
        // Words are stored low byte first: 20 01 in hex gives 32 + 256 = 288. The cast to uint8_t
        // keeps bytes from 128 up from turning negative where char is signed.
        return static_cast<int>(static_cast<uint8_t>(kopf[i])) | static_cast<int>(static_cast<uint8_t>(kopf[i + 1])) << 8;
    };
    // The size test must come first, since it keeps wort from reading past the end of a short
    // file.
    if (kopf.size() < 22 || wort(0) != 0 || wort(2) != 2 || wort(4) < 1)
        return std::nullopt;
    // The buffer refers to bytes without copying them, so bytes has to outlive the reader.
    QBuffer f(&bytes);
    QImageReader leser(&f, "cur");
    const QImage bild = leser.read();
    if (bild.isNull())
        return std::nullopt;
    // A hot spot outside the picture is pulled to its edge: x = 40 in a picture 32 wide becomes
    // 31.
    const int x = std::min(wort(10), bild.width() - 1);
    const int y = std::min(wort(12), bild.height() - 1);
    return QCursor(QPixmap::fromImage(bild), x, y);
}

int QtUi::keyboardModifiers()
{
    // Asks the window system for the keys held right now, not the state as of the last event
    // handled.
    return modifierCode(QGuiApplication::queryKeyboardModifiers());
}

uint32_t QtUi::systemColor(int index)
{
    // The system colours that have a counterpart in the application palette;
    // the rest keep their standard values.
    const QPalette pal = QGuiApplication::palette();
    QColor c;
    switch (index) {
    case 4: case 15: case 30: c = pal.color(QPalette::Button); break;      // menu, face, menu bar
    case 5: c = pal.color(QPalette::Base); break;                           // window
    case 7: case 8: c = pal.color(QPalette::WindowText); break;             // menu text, window text
    case 13: case 29: c = pal.color(QPalette::Highlight); break;
    case 14: c = pal.color(QPalette::HighlightedText); break;
    case 16: c = pal.color(QPalette::Mid); break;                           // button shadow
    case 17: c = pal.color(QPalette::Disabled, QPalette::Text); break;      // grey text
    case 18: c = pal.color(QPalette::ButtonText); break;
    case 20: c = pal.color(QPalette::Light); break;                         // button highlight
    case 21: c = pal.color(QPalette::Shadow); break;
    case 22: c = pal.color(QPalette::Midlight); break;
    case 23: c = pal.color(QPalette::ToolTipText); break;
    case 24: c = pal.color(QPalette::ToolTipBase); break;
    case 26: c = pal.color(QPalette::Link); break;
    // This value is returned as it comes and skips the packing below.
    default: return standardSystemColor(index);
    }
    // Red goes in the lowest byte, then green, then blue: red 255, green 128, blue 0 gives 255 +
    // 128 * 256 = 33023.
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

} // namespace platform
