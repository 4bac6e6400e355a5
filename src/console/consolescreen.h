#pragma once
// The console: one row per motor, the port choice, the step parameters, the
// speed, the whole-system commands, the switches to the other screens, the
// operating notes and the console's receive log.
//
// The class is split over three files by concern: consolescreen.cpp (layout,
// start-up, port choice, slider, switching, exit, receive log),
// consolecommands.cpp (the single-frame motor commands) and
// consolechains.cpp (the download chains driven by CaseTimer).

#include "adapterwatch.h"
#include "colourbutton.h"
#include "consolefields.h"
#include "downloadchains.h"
#include "frames.h"
#include "screen.h"

#include <QComboBox>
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
#include <utility>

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

    // consolecommands.cpp
    void runButtonClicked(int motor);
    void stopButtonClicked(int motor);
    void homeButtonClicked(int motor);
    // Homing's pause: single-shot on the screen's clock, started by a home
    // click; its timeout sends the start frame of the homing whose pause is
    // over. A stop drops the homings still in their pause.
    Alarm homePause{clock()};
    void homePauseTimedOut();
    void runAllButtonClicked();
    void stopAllButtonClicked();
    void saveButtonClicked();
    void stopModeButtonClicked();
    void feedbackButtonClicked();

    // consolechains.cpp
    void stepConfigButtonClicked();
    void distanceButtonClicked();
    void speedButtonClicked();
    void CaseTimer_Timer() override;
    bool tickDue() const override;
    // The last stage of receiveStep: moves a waiting step on when byte 3 fits.
    void ReplyStage(const ReplyBytes& reply) override;
    // How long a chain waits for a reply before it reports the stall (it waits
    // on after that); replyWait runs that long from each frame a chain sends.
    static constexpr int ReplyWaitMs = 1000;
    QTimer replyWait;
    void replyWaitTimedOut();

    void setClock(Clock& clock) override;

protected:
    // Esc anywhere in the window: the frame of stopAllButton, sent even when the
    // feedback field's text is refused (with 0 in its place).
    void stopAll() override;
    void lineLost() override;

private:
    // A homing in its pause: its motor and when (on the screen's clock) its
    // start frame is due.
    struct PendingHome {
        int motor;
        qint64 dueMs;
    };
    std::deque<PendingHome> pendingHomes;
    void startHomePause();
    // A stop's first act, before its frame is even built: the homings in their
    // pause (all of them, or the one motor's) never send their start frame.
    void dropHomings();
    void dropHoming(int motor);

    void buildControls();
    void buildMotorRows(QWidget* frame);
    void describeFields();
    void connectHandlers();
    void reopenPort();
    // While the loss is reported, the watch looks for the lost adapter; its
    // return is reported, nothing is opened or sent.
    void adapterReturned(int number, const QString& device);
    AdapterWatch adapterWatch;

    // The number in `field`'s box, read and checked by its row of the field
    // table; `motor` picks the box of a motor column.
    double read(ConsoleField field, int motor = 1) const;
    std::int16_t readWhole(ConsoleField field, int motor = 1) const;
    QLineEdit* box(ConsoleField field, int motor = 1) const;
    // The two stages of read, for commands on several fields (see ConvertField).
    FieldNumber convert(ConsoleField field, int motor = 1) const;
    std::int16_t check(ConsoleField field, const FieldNumber& number) const;

    // consolecommands.cpp
    std::pair<Frames::Int, Frames::Int> motorAnd(ConsoleField field) const;

    // consolechains.cpp
    ColourButton* chainButton(DownloadChains::ChainButton button) const;
    void awaitReplyTo(const DownloadChains::Step& sent);
    // The wait is over (the reply came, or the chain ended otherwise): its
    // stall report, if on view, goes.
    void endReplyWait();
    // The sending step whose reply is awaited, and the stall report on view.
    const DownloadChains::Step* awaitedAfter = nullptr;
    QString stallMessage;
    // A read that came during the wait without the awaited reply at its
    // start (the longest such read): the stall report says what it held.
    QByteArray readWithoutReply;
    void sendFrameOf(const DownloadChains::Step& step);
    void sendStepConfig(std::int16_t motor);
    void sendPulsesPerRev(std::int16_t motor);
    void sendDirection(std::int16_t motor);
    void sendDistance(std::int16_t motor);
    void sendSpeed(std::int16_t motor);

    // The controls the handlers read or change; each keeps its control name
    // as its object name.
    LogBox* receiveLogBox = nullptr;
    QLineEdit* portField = nullptr;
    ColourButton* portButton = nullptr;
    ColourButton* exitButton = nullptr;

    QLineEdit* stepAngleField = nullptr;
    QLineEdit* microstepsField = nullptr;
    ColourButton* stepConfigButton = nullptr;
    QLineEdit* motorNumberField = nullptr;
    QLineEdit* feedbackField = nullptr;
    QPushButton* feedbackButton = nullptr;
    QLineEdit* stopModeField = nullptr;
    QPushButton* stopModeButton = nullptr;

    // The motor rows; index 0 is motor 1.
    std::array<ColourButton*, 6> runButtons{};
    std::array<ColourButton*, 6> stopButtons{};
    std::array<QComboBox*, 6> directionBoxes{};
    std::array<QLineEdit*, 6> distanceFields{};
    std::array<QLineEdit*, 6> homeSignalFields{};
    std::array<QLineEdit*, 6> homeDirectionFields{};
    std::array<QLineEdit*, 6> homeSpeedFields{};
    std::array<ColourButton*, 6> homeButtons{};
    ColourButton* distanceButton = nullptr;

    QScrollBar* speedSlider = nullptr;
    QLineEdit* accelerationField = nullptr;
    QLineEdit* speedField = nullptr;
    ColourButton* speedButton = nullptr;

    ColourButton* inputTestButton = nullptr;
    ColourButton* outputTestButton = nullptr;
    ColourButton* statusButton = nullptr;

    QLineEdit* motorSelectField = nullptr;
    QLineEdit* allFeedbackField = nullptr;
    ColourButton* runAllButton = nullptr;
    ColourButton* stopAllButton = nullptr;
    ColourButton* saveButton = nullptr;

    QListWidget* notesList = nullptr;
};
