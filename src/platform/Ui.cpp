/*
 * Gives logic code one process-wide user-interface service and a scripted one that stands in while
 * none is installed. Calls go through ui(), which looks at the pointer set by setUi each time, so
 * a reference kept from an earlier call does not follow a later switch. The scripted boxes first
 * record what they were asked, then answer from their queues.
 */
#include "Ui.h"
#include <iterator>

namespace platform {

namespace {
// Built on first use and kept until the program ends, so its records and queues carry over between
// callers.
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
    // Clamped before the step to a 0-based index: for YesNo, 0 gives Yes and 5 becomes 2, thus No.
    const int idx = qBound(1, defaultButton, static_cast<int>(order.size())) - 1;
    return order[idx];
}

int modifierCode(Qt::KeyboardModifiers mods)
{
    int out = 0;
    if (mods & Qt::ShiftModifier)
        out |= KeyShift;
    if (mods & Qt::ControlModifier)
        out |= KeyCtrl;
    if (mods & Qt::AltModifier)
        out |= KeyAlt;
    return out;
}

int ScriptedUi::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                           const QString& title, int defaultButton)
{
    messages.append({text, title, buttons, icon});
    // A queued answer is returned as it is, not checked against the buttons shown.
    if (!answers.isEmpty())
        return answers.takeFirst();
    return defaultAnswer(buttons, defaultButton);
}

QString ScriptedUi::inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled)
{
    prompts.append(prompt);
    inputTitles.append(title);
    inputDefaults.append(defaultText);
    // An empty queue means cancel; the default text is recorded but never returned.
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

uint32_t standardSystemColor(int index)
{
    // Written as 0xRRGGBB for reading; turned into 0x00BBGGRR below.
    static const uint32_t rgb[] = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
        0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
    };
    // A stored 0x80000005 is negative as an int and gives 0, so callers strip the high bit first.
    if (index < 0 || index >= static_cast<int>(std::size(rgb)))
        return 0;
    const uint32_t c = rgb[index];
    // Swaps red and blue: index 2, 0x99B4D1, becomes 0xD1B499.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

uint32_t UiServices::systemColor(int index) { return standardSystemColor(index); }

} // namespace platform
