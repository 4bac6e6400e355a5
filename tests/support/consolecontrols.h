/*
 * Collects the nine controls of one motor's row as typed pointers, taking their object names from
 * ConsoleFields::MotorRowTable and finding each through Control, which stops the program on a
 * mismatch, so none is null.
 */
#pragma once
// One motor row of the console, found by the object names of its controls.

#include "colourbutton.h"
#include "consolefields.h"
#include "controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cstddef>

struct MotorRowControls {
    QLabel* label;
    ColourButton* run;
    ColourButton* stop;
    QComboBox* direction;
    QLineEdit* distance;
    QLineEdit* homeSignal;
    QLineEdit* homeDirection;
    QLineEdit* homeSpeed;
    ColourButton* home;
};

// Motor `motor` (1 to 6) of `console`.
template <class P> MotorRowControls MotorRow(const P& console, int motor) {
    // Motors count from 1, the table from 0: motor 6 is entry 5.
    const auto& n = ConsoleFields::MotorRowTable[std::size_t(motor) - 1];
    // Filled by position, so the order must match the struct; swapping two QLineEdit entries would
    // still compile.
    return {Control<QLabel>(console, n.label),
            Control<ColourButton>(console, n.run),
            Control<ColourButton>(console, n.stop),
            Control<QComboBox>(console, n.direction),
            Control<QLineEdit>(console, n.distance),
            Control<QLineEdit>(console, n.homeSignal),
            Control<QLineEdit>(console, n.homeDirection),
            Control<QLineEdit>(console, n.homeSpeed),
            Control<ColourButton>(console, n.home)};
}
