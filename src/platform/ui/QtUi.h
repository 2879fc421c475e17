#pragma once
#include "platform/Ui.h"
#include <QCursor>
#include <optional>

namespace platform {

// Message and input boxes with German buttons, the busy pointer and the event pause, on Qt Widgets.
class QtUi : public UiServices {
public:
    int messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                   const QString& title, int defaultButton) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     bool* cancelled) override;
    void setBusyCursor(bool busy) override;
    void processEvents() override;
    void setScreenPointer(int code) override;
    bool setCursorPos(int x, int y) override;
    bool setScreenMouseIcon(const QString& resolvedPath) override;
    int keyboardModifiers() override;
    uint32_t systemColor(int index) override;

private:
    QCursor mausIcon_;
};

// A Windows cursor file (.cur) as a cursor with the hot spot the file names; nothing when
// the file cannot be read as a cursor.
std::optional<QCursor> ladeCursorDatei(const QString& path);

} // namespace platform
