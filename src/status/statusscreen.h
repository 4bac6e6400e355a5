#pragma once
// The status screen: three query buttons ask the controller for its input,
// output and motor status; a recognised reply stores its bytes and names the
// row that is due (StatusKind); the next CaseTimer tick paints that row of lamps.

#include "colourbutton.h"
#include "frames.h"
#include "lamp.h"
#include "screen.h"

#include <QByteArray>
#include <QLabel>
#include <array>
#include <cstdint>
#include <memory>

class StatusScreen : public Screen {
    Q_OBJECT
public:
    StatusScreen(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent = nullptr);
    ~StatusScreen() override;

    // Centring, the ticks on (50 ms), port configuration and opening of
    // the chosen port (marked for the console to reopen once it is open),
    // StatusKind := 0. A port that cannot be opened is reported; the screen stays
    // usable with its port closed.
    void load();

    // StatusKind values: the row waiting to be painted.
    enum : std::int16_t { NoRow = 0, InputRow = 1, OutputRow = 2, MotorRow = 3 };

    std::int16_t StatusKind = NoRow;
    // Bytes of the last reply of each kind.
    std::uint8_t InputStatusLow = 0;   // byte 6: inputs 1..8
    std::uint8_t InputStatusHigh = 0;  // byte 5: inputs 9..13
    std::uint8_t OutputStatusLow = 0;  // byte 6: outputs 1..8
    std::uint8_t OutputStatusHigh = 0; // byte 5: outputs 9..12
    std::uint8_t MotorStatus12 = 0;    // byte 4: bit 4 motor 1, bit 0 motor 2
    std::uint8_t MotorStatus34 = 0;    // byte 5: bit 4 motor 3, bit 0 motor 4
    std::uint8_t MotorStatus56 = 0;    // byte 6: bit 4 motor 5, bit 0 motor 6
    // The bytes of the last read, kept until the next read.
    QByteArray lastRead;

    // Handlers, named after their control and event.
    void backButtonClicked();
    void inputQueryButtonClicked();
    void outputQueryButtonClicked();
    void motorQueryButtonClicked();
    void CaseTimer_Timer() override;
    bool tickDue() const override;
    void receiveLogClicked();

    // The last stage of receiveStep: recognises a status reply by bytes 0, 1
    // and 3 at the start of the read and stores its data bytes.
    void ReplyStage(const ReplyBytes& reply) override;

    // Esc sends the screens' stop-all with feedback 0 (Screen::stopAll): the
    // screen awaits no answer of its own, since a status reply is known by its
    // byte 3, which the stop's reply never has.

private:
    void buildControls();
    void buildLamps();
    void query(Frames::StatusTarget target);
    void paintInputs();
    void paintOutputs();
    void paintMotors();

    // The lamps the replies paint, in number order: inputLamps[0] is input 1.
    // Each keeps its control name as its object name.
    std::array<Lamp*, 13> inputLamps{};
    std::array<Lamp*, 12> outputLamps{};
    std::array<Lamp*, 6> motorLamps{};
};
