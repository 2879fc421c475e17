#include "QtUi.h"
#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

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
    const int def = qBound(1, defaultButton, static_cast<int>(made.size())) - 1;
    box.setDefaultButton(made[def]);
    // The close box answers Cancel where there is one, else the last button.
    box.setEscapeButton(made.last());
    box.exec();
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
    if (cancelled)
        *cancelled = !ok;
    return ok ? dlg.textValue() : QString();
}

void QtUi::setBusyCursor(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void QtUi::processEvents() { QCoreApplication::processEvents(); }

void QtUi::setScreenPointer(int code)
{
    // One pointer for the whole screen: whatever was set before is replaced, not stacked.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (code == 11)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (code == 1)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    screenPointer_ = code;
}

} // namespace platform
