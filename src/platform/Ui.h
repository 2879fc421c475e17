#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace platform {

// Buttons and answers keep the numbers the program's routines compare against.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum MsgAnswer : int { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

// The user-interface services that logic code calls: message and input boxes, the busy
// pointer and the event-loop pause. The window side installs the Qt implementation;
// without it (tests, headless runs) a scripted stand-in answers.
class UiServices {
public:
    virtual ~UiServices() = default;
    // defaultButton: 1-based index of the button that is the default (1 = first button).
    virtual int messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                           const QString& title, int defaultButton) = 0;
    // Returns the entered text; *cancelled is set when the user cancelled (an empty text is returned then).
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText, bool* cancelled) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual void processEvents() = 0;
    // Modifier keys held down at this moment (KeyShift | KeyCtrl | KeyAlt). Left and right
    // keys are not told apart.
    virtual int keyboardModifiers() { return 0; }
    // A system colour by its index (0 scroll bar .. 30 menu bar; a stored 0x800000nn names nn)
    // as 0x00BBGGRR; 0 for an unknown index. The default answers the standard colours.
    virtual uint32_t systemColor(int index);
    // The screen's mouse pointer as one value, not a stack: 0 default, 1 arrow, 2 cross,
    // 5 and 15 four-way arrow, 6 size NE-SW, 7 size N-S, 8 size NW-SE, 9 size W-E,
    // 11 hourglass, 99 the custom mouse icon.
    virtual void setScreenPointer(int code) { screenPointer_ = code; }
    int screenPointer() const { return screenPointer_; }
    // Loads a cursor file (.cur) as the screen's custom mouse icon, which pointer 99 shows.
    // False when the file is no readable cursor; the icon loaded before stays then.
    virtual bool setScreenMouseIcon(const QString& resolvedPath)
    {
        screenMouseIcon_ = resolvedPath;
        return true;
    }
    // The cursor file of the custom mouse icon; empty while none is loaded.
    QString screenMouseIcon() const { return screenMouseIcon_; }
    // Puts the mouse pointer at a point of the screen in pixels; false where the window
    // system does not let a program move it (the pointer stays). The last point asked for is
    // kept.
    virtual bool setCursorPos(int x, int y)
    {
        cursorX_ = x;
        cursorY_ = y;
        return true;
    }
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }
protected:
    int screenPointer_ = 0;
    QString screenMouseIcon_;
    int cursorX_ = 0;
    int cursorY_ = 0;
};

enum KeyModifier : int { KeyShift = 1, KeyCtrl = 2, KeyAlt = 4 };
// Qt's modifier keys as KeyShift | KeyCtrl | KeyAlt.
int modifierCode(Qt::KeyboardModifiers mods);

// The standard system colours of the indices (0x00BBGGRR), 0 for an unknown index.
uint32_t standardSystemColor(int index);

UiServices& ui();
// Installs a service; nullptr restores the scripted default. Does not take ownership.
void setUi(UiServices* services);

// Headless stand-in: records every message, answers from a queue (else the default button).
class ScriptedUi : public UiServices {
public:
    struct Message {
        QString text;
        QString title;
        MsgButtons buttons;
        MsgIcon icon;
    };
    QList<Message> messages;
    QList<int> answers;          // consumed front first by messageBox
    QStringList inputs;          // consumed front first by inputBox; missing means cancel
    QStringList prompts;
    QStringList inputTitles;     // the title of each input box, in order
    QStringList inputDefaults;   // the default text of each input box, in order
    int busyDepth = 0;
    int eventPauses = 0;
    int modifiers = 0;           // what keyboardModifiers() answers
    bool cursorMovable = true;   // what setCursorPos() answers

    int messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                   const QString& title, int defaultButton) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     bool* cancelled) override;
    void setBusyCursor(bool busy) override { busyDepth += busy ? 1 : -1; }
    void processEvents() override { ++eventPauses; }
    int keyboardModifiers() override { return modifiers; }
    bool setCursorPos(int x, int y) override
    {
        UiServices::setCursorPos(x, y);
        return cursorMovable;
    }
    QStringList texts() const;
};

// Installs a ScriptedUi for the lifetime of the guard (tests).
class ScopedScriptedUi {
public:
    ScopedScriptedUi() { setUi(&ui_); }
    ~ScopedScriptedUi() { setUi(nullptr); }
    ScriptedUi* operator->() { return &ui_; }
    ScriptedUi& get() { return ui_; }
private:
    ScriptedUi ui_;
};

// The button answer that a default-button index means for a set of buttons.
int defaultAnswer(MsgButtons buttons, int defaultButton);

} // namespace platform
