#pragma once
// What a screen needs from the program around it: the switch to another screen.

class QWidget;

enum class ScreenId { Console, IoTest, Status };

class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // Called by the leaving screen after it has closed its port: shows and loads
    // the target, then unloads the leaving screen.
    virtual void switchTo(ScreenId target, QWidget* leaving) = 0;
};
