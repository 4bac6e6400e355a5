#pragma once
// The console's controls: made from the tables of consolelayout.cpp (frames,
// labels, buttons, in the order the window shows them) and of consolefields.h
// (the number fields and the motor rows), kept here for the handlers, the
// single commands and the chains. The fields are found by their keys
// (ConsoleField), the buttons by ConsoleButton; nothing is found by its caption.

#include "consolefields.h"
#include "downloadchains.h"
#include "formkit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>

class ColourButton;
class LogBox;
class QComboBox;
class QFont;
class QListWidget;
class QPushButton;
class QScrollBar;
class QWidget;
class SerialLink;

// The console's buttons outside the motor rows.
enum class ConsoleButton : std::size_t {
    Port,
    Exit,
    StepConfig,
    Feedback,
    StopMode,
    Distance,
    Speed,
    InputTest,
    OutputTest,
    Status,
    RunAll,
    StopAll,
    Save,
};
constexpr std::size_t ConsoleButtonCount = std::size_t(ConsoleButton::Save) + 1;

// The buttons of each motor row.
enum class MotorButton : std::size_t { Run, Stop, Home };

class ConsoleLayout {
public:
    // Makes the receive log where the layout puts it (the screen owns its kind).
    using LogMaker = std::function<LogBox*(QWidget*, const char*, const QFont&, Twips)>;

    // Makes every control of the console in `screen`; the port field's help
    // lists the ports `link` sees.
    ConsoleLayout(QWidget* screen, const SerialLink& link, const LogMaker& makeLog);

    QPushButton* button(ConsoleButton which) const { return m_buttons[std::size_t(which)]; }
    // A button drawn in the console's colours (all but Feedback and StopMode).
    ColourButton* colourButton(ConsoleButton which) const;
    ColourButton* motorButton(MotorButton which, int motor) const;
    ColourButton* chainButton(DownloadChains::ChainButton chain) const;
    QComboBox* directionBox(int motor) const { return m_directions.at(std::size_t(motor) - 1); }
    QScrollBar* speedSlider() const { return m_speedSlider; }

    // `field`'s box; `motor` picks the box of a motor column.
    QLineEdit* box(ConsoleField field, int motor = 1) const;
    // The number in `field`'s box, read and checked by its row of the field table.
    double read(ConsoleField field, int motor = 1) const;
    std::int16_t readWhole(ConsoleField field, int motor = 1) const;
    // The two stages of read, for commands on several fields (see ConvertField).
    FieldNumber convert(ConsoleField field, int motor = 1) const;
    std::int16_t check(ConsoleField field, const FieldNumber& number) const;

    // A row of the layout table (consolelayout.cpp).
    struct Piece;

    // Start-up: the direction boxes' choices, the speed field from the slider,
    // the notes.
    void fill();

private:
    // One row of the layout table in its frame.
    void build(const Piece& piece, QWidget* frame);
    void buildMotorRows(QWidget* frame);
    void buildSlider(QWidget* frame);
    void buildNotes(QWidget* frame);
    void describe();

    std::array<QPushButton*, ConsoleButtonCount> m_buttons{};
    std::array<std::array<ColourButton*, 3>, 6> m_motorButtons{};
    std::array<QLineEdit*, std::tuple_size_v<decltype(ConsoleFields::FieldTable)>> m_fields{};
    // The motor columns' boxes, by column (Distance first) and motor.
    std::array<std::array<QLineEdit*, 6>, 4> m_columns{};
    std::array<QComboBox*, 6> m_directions{};
    QScrollBar* m_speedSlider = nullptr;
    QListWidget* m_notes = nullptr;
};
