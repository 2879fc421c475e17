#pragma once
#include "platform/Ui.h"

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
    int keyboardModifiers() override;
    uint32_t systemColor(int index) override;
};

} // namespace platform
