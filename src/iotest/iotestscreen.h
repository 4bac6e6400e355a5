#pragma once
// The I/O test screen: scans the 13 external inputs one by one (from a press on
// the scan button SDcmd, by the mouse or by Space) and sets one external output
// at a time (Sacmd). ScanStep drives both; the steps are the table in
// scanstep.h.

#include "colourbutton.h"
#include "repeatgate.h"
#include "screen.h"

#include <QLineEdit>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class IoTestScreen : public Screen {
    Q_OBJECT
public:
    IoTestScreen(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent = nullptr);
    ~IoTestScreen() override;

    // Centring, the ticks on (50 ms), port configuration and opening of
    // the chosen port (marked for the console to reopen once it is open),
    // ScanStep := 0. A port that cannot be opened is reported; the screen stays
    // usable with its port closed.
    void load();

    std::int16_t ScanStep = 0;

    // Handlers, named after their control and event.
    void scanButtonPressed();
    void scanButtonReleased();
    void CaseTimer_Timer() override;
    bool tickDue() const override;
    void outputButtonClicked();
    void backButtonClicked();
    void receiveLogClicked();

    // The last stage of receiveStep: the state a read-input answer carries (the
    // command table's value only the reply has) as that of the input the scan
    // awaits, and the answer to an output command.
    void ReplyStage(const ReplyBytes& reply) override;

protected:
    // Esc: the scan and the wait for an output's answer end, then stop-all
    // goes out with feedback 0 (the screen has no feedback field).
    void stopAll() override;
    // A lost line ends the scan: nothing tries to send on.
    void lineLost() override;

private:
    void endWaiting();
    void buildControls();
    void describeFields();
    void connectHandlers();
    void resetInputBoxes();
    void showInputState(int input, std::optional<std::uint8_t> state);

    // The controls the handlers read or change; each keeps its control name as
    // its object name. The input boxes in input order: inputBoxes[0] is input 1.
    std::array<QLineEdit*, 13> inputBoxes{};
    ColourButton* scanButton = nullptr;
    // A request the scan could not send is reported once.
    RepeatGate m_scanFailures;

    // The output test.
    QLineEdit* outputField = nullptr;
    QLineEdit* outputStateShown = nullptr;
    QLineEdit* outputStateField = nullptr;
    ColourButton* outputButton = nullptr;
};
