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
    // The bytes of the last reply of each kind that the command table reads
    // its values from (keptBytes gives a row's in frame order); the tick
    // paints a row from them.
    std::uint8_t InputStatusLow = 0;   // the input word's low byte: inputs 1..8
    std::uint8_t InputStatusHigh = 0;  // its high byte: inputs 9..13
    std::uint8_t OutputStatusLow = 0;  // the output word's low byte: outputs 1..8
    std::uint8_t OutputStatusHigh = 0; // its high byte: outputs 9..12
    std::uint8_t MotorStatus12 = 0;    // motors 1 and 2
    std::uint8_t MotorStatus34 = 0;    // motors 3 and 4
    std::uint8_t MotorStatus56 = 0;    // motors 5 and 6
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

    // The last stage of receiveStep: recognises a status reply at the start of
    // the read as the command table does (Protocol::StatusReplyRow) and stores
    // its data bytes.
    void ReplyStage(const ReplyBytes& reply) override;

    // Esc sends the screens' stop-all with feedback 0 (Screen::stopAll): the
    // screen awaits no answer of its own, since a status reply is known by the
    // query it names, which the stop's reply never does.

private:
    void buildControls();
    void buildLamps();
    void query(Frames::StatusTarget target);
    // The kept bytes of the row StatusKind names, in frame order.
    std::array<std::uint8_t*, 3> keptBytes(std::int16_t kind);
    void paintDueRow();

    // The lamps the replies paint, in number order: inputLamps[0] is input 1;
    // as many as the query's status word has points. Each keeps its control
    // name as its object name.
    template <Protocol::CommandId Query>
    using Lamps = std::array<Lamp*, Protocol::StatusPointCount(Query)>;
    Lamps<Protocol::CommandId::InputStatus> inputLamps{};
    Lamps<Protocol::CommandId::OutputStatus> outputLamps{};
    Lamps<Protocol::CommandId::MotorStatus> motorLamps{};
};
