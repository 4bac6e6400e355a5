#pragma once
// The console: one row per motor, the port choice, the step parameters, the
// speed, the whole-system commands, the switches to the other screens, the
// operating notes and the console's receive log.
//
// The class is split over three files by concern: consolescreen.cpp (layout,
// start-up, port choice, slider, switching, exit, receive log),
// consolecommands.cpp (the single-frame motor commands) and
// consolechains.cpp (the download chains driven by CaseTimer).

#include "colourbutton.h"
#include "screen.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>

class ConsoleScreen : public Screen {
    Q_OBJECT
public:
    ConsoleScreen(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent = nullptr);
    ~ConsoleScreen() override;

    // Start-up steps 1 to 8: centring, port configuration (and the reopen after a
    // secondary screen), combos, Text7, ConsoleStep, the notes.
    void load();
    // Marks the console as gone and hides it; a homing still in its pause
    // never sends its start frame.
    void unload() override;

    // One row of motor controls; index 0 is motor 1.
    struct MotorRow {
        QLabel* label = nullptr;
        ColourButton* run = nullptr;
        ColourButton* stop = nullptr;
        QComboBox* direction = nullptr;
        QLineEdit* distance = nullptr;
        QLineEdit* homeSignal = nullptr;
        QLineEdit* homeDirection = nullptr;
        QLineEdit* homeSpeed = nullptr;
        ColourButton* home = nullptr;
    };
    std::array<MotorRow, 6> rows{};

    // Controls, by their names.
    QLabel* Label11 = nullptr;
    LogBox* Text12 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QGroupBox* Frame2 = nullptr;

    QLabel* Label10 = nullptr;
    QLineEdit* Text2 = nullptr;
    ColourButton* Command1 = nullptr;
    QLabel* Label12 = nullptr;
    ColourButton* exitcmd = nullptr;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text3 = nullptr;
    ColourButton* Command16 = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* Text14 = nullptr;
    QPushButton* Command18 = nullptr;
    QLabel* Label18 = nullptr;
    QLineEdit* Text11 = nullptr;
    QPushButton* Command13 = nullptr;

    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    ColourButton* Command8 = nullptr;

    QScrollBar* HScroll1 = nullptr;
    QLabel* Label20 = nullptr;
    QLineEdit* Text13 = nullptr;
    QLabel* Label21 = nullptr;
    QLineEdit* Text7 = nullptr;
    ColourButton* Command15 = nullptr;

    ColourButton* Srcmd = nullptr;
    ColourButton* Sccmd = nullptr;
    ColourButton* Command17 = nullptr;

    QLabel* Label24 = nullptr;
    QLineEdit* Text19 = nullptr;
    QLabel* Label25 = nullptr;
    QLineEdit* Text20 = nullptr;
    ColourButton* Stcmd = nullptr;
    ColourButton* Ticmd = nullptr;
    ColourButton* Command14 = nullptr;

    QListWidget* List1 = nullptr;

    // The sequencer's step; 0 is idle.
    std::int16_t ConsoleStep = 0;

    // Handlers, named after their control and event.
    void Command1_Click();
    void HScroll1_Change();
    void Command17_Click();
    void Srcmd_Click();
    void Sccmd_Click();
    void exitcmd_Click();
    void Text12_Click();

    // consolecommands.cpp
    void Run_Click(int motor);
    void Stop_Click(int motor);
    void Home_Click(int motor);
    // Homing's pause: single-shot, started by a home click; its timeout sends
    // the start frame of the homing whose pause is over.
    QTimer homePause;
    void homePause_Timer();
    void Stcmd_Click();
    void Ticmd_Click();
    void Command14_Click();
    void Command13_Click();
    void Command18_Click();

    // consolechains.cpp
    void Command16_Click();
    void Command8_Click();
    void Command15_Click();
    void CaseTimer_Timer() override;
    // The last stage of receiveStep: moves a waiting step on when byte 3 fits.
    void ReplyStage(const ReplyBytes& reply) override;

private:
    // A homing in its pause: its motor and when its start frame is due.
    struct PendingHome {
        int motor;
        QDeadlineTimer due;
    };
    std::deque<PendingHome> pendingHomes;
    void startHomePause();

    void buildControls();
    void describeFields();
    void connectHandlers();
    void reopenPort();
};
