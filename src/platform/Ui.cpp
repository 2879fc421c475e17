#include "Ui.h"

namespace platform {

namespace {
ScriptedUi& fallback()
{
    static ScriptedUi s;
    return s;
}
UiServices* current = nullptr;
}

UiServices& ui() { return current ? *current : fallback(); }
void setUi(UiServices* services) { current = services; }

int defaultAnswer(MsgButtons buttons, int defaultButton)
{
    QList<int> order;
    switch (buttons) {
    case MsgButtons::Ok: order = {Ok}; break;
    case MsgButtons::OkCancel: order = {Ok, Cancel}; break;
    case MsgButtons::YesNo: order = {Yes, No}; break;
    case MsgButtons::YesNoCancel: order = {Yes, No, Cancel}; break;
    case MsgButtons::RetryCancel: order = {Retry, Cancel}; break;
    }
    const int idx = qBound(1, defaultButton, static_cast<int>(order.size())) - 1;
    return order[idx];
}

int ScriptedUi::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                           const QString& title, int defaultButton)
{
    messages.append({text, title, buttons, icon});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return defaultAnswer(buttons, defaultButton);
}

QString ScriptedUi::inputBox(const QString& prompt, const QString&, const QString&, bool* cancelled)
{
    prompts.append(prompt);
    if (inputs.isEmpty()) {
        if (cancelled)
            *cancelled = true;
        return {};
    }
    if (cancelled)
        *cancelled = false;
    return inputs.takeFirst();
}

QStringList ScriptedUi::texts() const
{
    QStringList out;
    for (const auto& m : messages)
        out.append(m.text);
    return out;
}

} // namespace platform
