#pragma once
// The controls of a screen found as the operator, accessibility and the README
// name them: by their object names. A name that finds nothing of the type asked
// for stops the program at once, naming the control, so a renamed or retyped
// control fails loudly instead of as a null pointer later.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>

// `screen` is anything that points at the screen (a raw or a smart pointer).
template <class W, class P> W* Control(const P& screen, const char* name) {
    W* found = screen->template findChild<W*>(QString::fromLatin1(name));
    if (found == nullptr)
        qFatal("no control named %s of the type asked for", name);
    return found;
}

template <class W, class P> W* Control(const P& screen, const QString& name) {
    return Control<W>(screen, name.toLatin1().constData());
}

// The controls named `names`, in that order.
template <class W, std::size_t N, class P>
std::array<W*, N> Controls(const P& screen, const std::array<const char*, N>& names) {
    std::array<W*, N> found{};
    for (std::size_t i = 0; i < N; ++i)
        found[i] = Control<W>(screen, names[i]);
    return found;
}

// The status screen's lamps and the I/O test screen's input boxes, in number
// order: input 1 first.
namespace Names {
constexpr std::array<const char*, 13> InputLamps{
    "Shape12", "Shape11", "Shape10", "Shape9", "Shape8", "Shape7", "Shape6",
    "Shape5",  "Shape4",  "Shape3",  "Shape2", "Shape1", "Shape25"};
constexpr std::array<const char*, 12> OutputLamps{"Shape13", "Shape14", "Shape15", "Shape16",
                                                  "Shape17", "Shape18", "Shape19", "Shape20",
                                                  "Shape21", "Shape22", "Shape23", "Shape24"};
constexpr std::array<const char*, 6> MotorLamps{"Shape31", "Shape30", "Shape29",
                                                "Shape28", "Shape27", "Shape26"};
constexpr std::array<const char*, 13> InputBoxes{
    "YN1txt", "YN2txt", "YN3txt",  "YN4txt",  "YN5txt",  "YN6txt", "YN7txt",
    "YN8txt", "YN9txt", "YN10txt", "YN11txt", "YN12txt", "YN13txt"};
constexpr std::array<const char*, 13> InputLabels{
    "Label7",  "Label8",  "Label9",  "Label10", "Label11", "Label12", "Label13",
    "Label14", "Label15", "Label16", "Label17", "Label18", "Label31"};
constexpr std::array<const char*, 12> OutputLabels{"Label19", "Label20", "Label21", "Label22",
                                                   "Label23", "Label24", "Label25", "Label26",
                                                   "Label27", "Label28", "Label29", "Label30"};
constexpr std::array<const char*, 6> MotorLabels{"Label6", "Label5", "Label4",
                                                 "Label3", "Label2", "Label1"};
} // namespace Names
