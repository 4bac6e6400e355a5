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

    // Centring, CaseTimer on (50 ms), port configuration and opening of
    // the chosen port (marked for the console to reopen once it is open),
    // StatusKind := 0. A port that cannot be opened is reported; the screen stays
    // usable with its port closed.
    void load();

    // StatusKind values: the row waiting to be painted.
    enum : std::int16_t { NoRow = 0, InputRow = 1, OutputRow = 2, MotorRow = 3 };

    // Controls, by their names. Label1..Label31 are the lamps' number labels,
    // Label32..Label34 the row headings.
    LogBox* Text1 = nullptr;
    ColourButton* Command1 = nullptr;
    ColourButton* Command2 = nullptr;
    ColourButton* Command3 = nullptr;
    ColourButton* Command4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    Lamp* Shape1 = nullptr;
    Lamp* Shape2 = nullptr;
    Lamp* Shape3 = nullptr;
    Lamp* Shape4 = nullptr;
    Lamp* Shape5 = nullptr;
    Lamp* Shape6 = nullptr;
    Lamp* Shape7 = nullptr;
    Lamp* Shape8 = nullptr;
    Lamp* Shape9 = nullptr;
    Lamp* Shape10 = nullptr;
    Lamp* Shape11 = nullptr;
    Lamp* Shape12 = nullptr;
    Lamp* Shape13 = nullptr;
    Lamp* Shape14 = nullptr;
    Lamp* Shape15 = nullptr;
    Lamp* Shape16 = nullptr;
    Lamp* Shape17 = nullptr;
    Lamp* Shape18 = nullptr;
    Lamp* Shape19 = nullptr;
    Lamp* Shape20 = nullptr;
    Lamp* Shape21 = nullptr;
    Lamp* Shape22 = nullptr;
    Lamp* Shape23 = nullptr;
    Lamp* Shape24 = nullptr;
    Lamp* Shape25 = nullptr;
    Lamp* Shape26 = nullptr;
    Lamp* Shape27 = nullptr;
    Lamp* Shape28 = nullptr;
    Lamp* Shape29 = nullptr;
    Lamp* Shape30 = nullptr;
    Lamp* Shape31 = nullptr;

    // The lamps and their number labels in number order: inputLamps[0] is input 1.
    std::array<Lamp*, 13> inputLamps{};
    std::array<Lamp*, 12> outputLamps{};
    std::array<Lamp*, 6> motorLamps{};
    std::array<QLabel*, 13> inputLabels{};
    std::array<QLabel*, 12> outputLabels{};
    std::array<QLabel*, 6> motorLabels{};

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
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void CaseTimer_Timer() override;
    void Text1_Click();

    // The last stage of receiveStep: recognises a status reply by bytes 0, 1
    // and 3 at the start of the read and stores its data bytes.
    void ReplyStage(const ReplyBytes& reply) override;

private:
    void buildControls();
    void buildLamps();
    void connectHandlers();
    void query(Frames::StatusTarget target);
    void paintInputs();
    void paintOutputs();
    void paintMotors();
};
