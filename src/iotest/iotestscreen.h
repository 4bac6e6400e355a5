#pragma once
// The I/O test screen: scans the 13 external inputs one by one (press on SDcmd)
// and sets one external output at a time (Sacmd). ScanStep drives both; the
// steps are the table in scanstep.h.

#include "colourbutton.h"
#include "repeatgate.h"
#include "screen.h"

#include <QGroupBox>
#include <QLabel>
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

    // Centring, CaseTimer on (50 ms), port configuration and opening of
    // the chosen port (marked for the console to reopen once it is open),
    // ScanStep := 0. A port that cannot be opened is reported; the screen stays
    // usable with its port closed.
    void load();

    // Controls, by their names.
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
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
    QLineEdit* YN1txt = nullptr;
    QLineEdit* YN2txt = nullptr;
    QLineEdit* YN3txt = nullptr;
    QLineEdit* YN4txt = nullptr;
    QLineEdit* YN5txt = nullptr;
    QLineEdit* YN6txt = nullptr;
    QLineEdit* YN7txt = nullptr;
    QLineEdit* YN8txt = nullptr;
    QLineEdit* YN9txt = nullptr;
    QLineEdit* YN10txt = nullptr;
    QLineEdit* YN11txt = nullptr;
    QLineEdit* YN12txt = nullptr;
    QLineEdit* YN13txt = nullptr;
    ColourButton* SDcmd = nullptr;
    QLabel* Label15 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Sctxt = nullptr;
    QLineEdit* Ovtxt = nullptr;
    QLineEdit* Ortxt = nullptr;
    ColourButton* Sacmd = nullptr;
    ColourButton* Bacmd = nullptr;
    LogBox* Text1 = nullptr;

    // The input boxes in input order: inputBoxes[0] is YN1txt.
    std::array<QLineEdit*, 13> inputBoxes{};

    std::int16_t ScanStep = 0;

    // Handlers, named after their control and event.
    void SDcmd_MouseDown();
    void SDcmd_MouseUp();
    void CaseTimer_Timer() override;
    void Sacmd_Click();
    void Bacmd_Click();
    void Text1_Click();

    // The last stage of receiveStep: byte 6 as the state of the input the scan
    // awaits, and the answer to an output command.
    void ReplyStage(const ReplyBytes& reply) override;

private:
    void buildControls();
    void describeFields();
    void connectHandlers();
    void resetInputBoxes();
    void showInputState(int input, std::optional<std::uint8_t> state);

    RepeatGate m_scanFailures;
};
