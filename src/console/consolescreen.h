#pragma once
// The console: one row per motor, the port choice, the step parameters, the
// speed, the whole-system commands, the switches to the other screens, the
// operating notes and the console's receive log.
//
// The screen holds its layout (consolelayout.h: the controls, made from
// tables), its single commands (consolecommands.h) and its chain controller
// (consolechains.h: the download chains), and the handlers that use them. Each handler is named
// after its control and event and calls one of them; consolescreen.cpp has the start-up, the port
// choice, the slider, the switching, exit and the receive log.

#include "adapterwatch.h"
#include "colourbutton.h"
#include "consolechains.h"
#include "consolecommands.h"
#include "consolefields.h"
#include "consolelayout.h"
#include "downloadchains.h"
#include "frames.h"
#include "screen.h"

// The controls' kinds, for the code that finds the console's controls by their
// object names.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdint>
#include <memory>

class ConsoleScreen : public Screen {
    Q_OBJECT
public:
    ConsoleScreen(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent = nullptr);
    ~ConsoleScreen() override;

    // Start-up steps 1 to 8: centring, port configuration (and the reopen after a
    // secondary screen), the direction boxes, the speed field, ConsoleStep, the
    // notes.
    void load();
    // Marks the console as gone and hides it; a homing still in its pause
    // never sends its start frame.
    void unload() override;

    // The sequencer's step; 0 is idle.
    std::int16_t ConsoleStep = 0;

    // Handlers, named after their control and event.
    void portButtonClicked();
    void speedSliderChanged();
    void statusButtonClicked();
    void inputTestButtonClicked();
    void outputTestButtonClicked();
    void exitButtonClicked();
    void receiveLogClicked();

    // The single commands.
    void runButtonClicked(int motor);
    void stopButtonClicked(int motor);
    void homeButtonClicked(int motor);
    void runAllButtonClicked();
    void stopAllButtonClicked();
    void saveButtonClicked();
    void stopModeButtonClicked();
    void feedbackButtonClicked();
    // Homing's pause: single-shot on the screen's clock, started by a home
    // click; its timeout sends the start frame of the homing whose pause is
    // over. A stop drops the homings still in their pause.
    Alarm homePause{clock()};
    void homePauseTimedOut();

    // The download chains.
    void stepConfigButtonClicked();
    void distanceButtonClicked();
    void speedButtonClicked();
    void CaseTimer_Timer() override;
    bool tickDue() const override;
    // The last stage of receiveStep: moves a waiting step on when byte 3 fits.
    void ReplyStage(const ReplyBytes& reply) override;
    // Runs ConsoleChains::ReplyWaitMs from each frame a chain sends.
    QTimer replyWait;
    void replyWaitTimedOut();

    void setClock(Clock& clock) override;

protected:
    // Esc anywhere in the window: the frame of stopAllButton, sent even when the
    // feedback field's text is refused (with 0 in its place).
    void stopAll() override;
    void lineLost() override;

private:
    void connectHandlers();
    void reopenPort();
    std::int16_t typedPortNumber(const QString& typed) const;
    // While the loss is reported, the watch looks for the lost adapter; its
    // return is reported, nothing is opened or sent.
    void adapterReturned(int number, const QString& device);
    AdapterWatch adapterWatch;

    std::unique_ptr<ConsoleLayout> controls;
    std::unique_ptr<ConsoleCommands> commands;
    std::unique_ptr<ConsoleChains> chains;
};
