// One loaded screen, chosen by the first byte, driven through an arbitrary run
// of what can happen to it: clicks of every button, the press and release of
// SDcmd, field edits with hostile texts, slider moves, ticks of its timer, reads
// from the line, the port opened, the line lost, and switches to other screens
// (recorded; the screen is unloaded and the run ends). Homing's 100 ms pause
// ends when the run says, and one more action of the run may take place inside
// it, as any event can.
//
// After every action: the step variable holds a value of the screen's rules,
// every frame is a well-formed frame of this screen, nothing reached a closed
// line, the log shows exactly the bytes logged (all checked by the watch); and
// the action did what its rules say (frames sent, step moved, colours).
#include "consolecontrols.h"
#include "consolescreen.h"
#include "controls.h"
#include "fire.h"
#include "fuzzsupport.h"
#include "iotestscreen.h"
#include "look.h"
#include "screenwatch.h"
#include "statusscreen.h"
#include "steprules.h"
#include "stopkey.h"

#include <QColor>
#include <QCoreApplication>
#include <QKeyEvent>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Fuzz::Check;

std::uint8_t At(const QByteArray& bytes, int pos) {
    return std::uint8_t(bytes[pos]);
}

// A reply as the controller shapes it, for the addressee and data the input
// chooses, so that chains and scans move on more often than random bytes make
// them; the piece is cut where the input says.
QByteArray ReplyLike(Fuzz::Input& in, std::uint8_t target) {
    QByteArray reply = QByteArray::fromHex("ffaa0000000000000000");
    reply[3] = char(target);
    reply[4] = char(in.byte());
    for (int i = 5; i <= 8; ++i)
        reply[i] = char(in.flag() ? in.byte() % 3 : in.byte());
    return reply.left(7 + in.byte() % 4);
}

QByteArray Piece(Fuzz::Input& in) {
    return in.bytes(in.byte() % 24);
}

// The console.

Fuzz::ConsoleWatch*& KeptConsole() {
    static Fuzz::ConsoleWatch* console = nullptr;
    return console;
}

Fuzz::ConsoleWatch& Console() {
    Fuzz::ConsoleWatch*& kept = KeptConsole();
    if (kept == nullptr)
        kept = new Fuzz::ConsoleWatch(false);
    return *kept;
}

// Puts the console back for the next input, loading it again when the input
// left it for another screen.
void SettleConsole() {
    KeptConsole()->restart();
}

QLineEdit* ConsoleFieldBox(ConsoleScreen& s, int which) {
    const std::array<QLineEdit*, 10> fields{
        Control<QLineEdit>(&s, "Text1"),  Control<QLineEdit>(&s, "Text3"),
        Control<QLineEdit>(&s, "Text7"),  Control<QLineEdit>(&s, "Text13"),
        Control<QLineEdit>(&s, "Text10"), Control<QLineEdit>(&s, "Text11"),
        Control<QLineEdit>(&s, "Text14"), Control<QLineEdit>(&s, "Text19"),
        Control<QLineEdit>(&s, "Text20"), Control<QLineEdit>(&s, "Text2")};
    if (which < int(fields.size()))
        return fields[std::size_t(which)];
    const MotorRowControls row = MotorRow(&s, (which - int(fields.size())) % 6 + 1);
    switch ((which - int(fields.size())) / 6) {
    case 0:
        return row.distance;
    case 1:
        return row.homeSignal;
    case 2:
        return row.homeDirection;
    default:
        return row.homeSpeed;
    }
}
constexpr int ConsoleFieldCount = 10 + 4 * 6;

// The frames a manual command may send: its command byte, and the target when
// it is fixed by the button.
void ExpectManual(const QList<QByteArray>& frames, std::uint8_t command, int target) {
    Check(frames.size() <= 1, "a manual command sends one frame at most");
    for (const QByteArray& f : frames)
        Check(At(f, 4) == command && (target < 0 || At(f, 3) == target),
              "a manual command sends its own frame");
}

void ConsoleAction(Fuzz::ConsoleWatch& w, Fuzz::Input& in, bool checked);

void ConsoleTick(Fuzz::ConsoleWatch& w) {
    ConsoleScreen& s = w.screen();
    const std::int16_t before = s.ConsoleStep;
    Tick(s);
    const QList<QByteArray> frames = w.check();
    const auto row = StepRules::ConsoleRowOf(before);
    if (!row || !row->sends) {
        Check(frames.isEmpty() && s.ConsoleStep == before, "a tick in a waiting step does nothing");
        return;
    }
    Check(frames.size() <= 1, "a tick sends one frame at most");
    if (frames.isEmpty()) {
        Check(s.ConsoleStep == 0, "a step whose frame was not sent stops its chain");
        return;
    }
    const QByteArray& f = frames.front();
    Check(At(f, 3) == row->motor && At(f, 4) == row->command,
          "a tick sends its step's frame to its step's motor");
    Check(s.ConsoleStep == row->then, "a sent frame moves the chain to wait for its reply");
    if (row->command == StepRules::Direction)
        Check(At(f, 5) <= 1 && At(f, 6) == 50 && At(f, 7) == 0 && At(f, 8) == 0,
              "a direction frame carries 0 or 1 and the value 50");
}

void ConsoleChainClick(Fuzz::ConsoleWatch& w, int chain) {
    ConsoleScreen& s = w.screen();
    static const std::int16_t Starts[] = {1, 8, 10};
    ColourButton* buttons[] = {Control<ColourButton>(&s, "Command16"),
                               Control<ColourButton>(&s, "Command8"),
                               Control<ColourButton>(&s, "Command15")};
    buttons[chain]->click();
    Check(w.check().isEmpty(), "starting a chain sends nothing before the tick");
    Check(s.ConsoleStep == Starts[chain], "a chain's button puts it at its first step");
    Check(buttons[chain]->backColour() == BusyColour(), "a chain's button shows it is busy");
    if (chain == 0)
        Check(s.CaseTimer.isActive() && s.CaseTimer.interval() == 80,
              "the step configuration runs the timer at 80 ms");
}

void ConsoleHome(Fuzz::ConsoleWatch& w, Fuzz::Input& in) {
    ConsoleScreen& s = w.screen();
    const int motor = 1 + in.pick(6);
    const bool inPause = in.flag();
    const std::int16_t before = s.ConsoleStep;
    Control<ColourButton>(&s, ConsoleFields::MotorRowTable[std::size_t(motor - 1)].home)->click();
    // Whatever runs in the pause is checked after the homing as a whole.
    if (inPause)
        ConsoleAction(w, in, false);
    // The pause is over: its timer's timeout, through the screen's wiring.
    while (s.homePause.isActive()) {
        s.homePause.stop();
        s.handle([&s] { s.homePauseTimedOut(); });
    }
    const QList<QByteArray> frames = w.check();
    if (inPause)
        return;
    Check(frames.size() <= 2, "homing sends two frames at most");
    if (!frames.isEmpty())
        Check(At(frames[0], 3) == motor && At(frames[0], 4) == 0x0A, "homing sets up first");
    if (frames.size() == 2)
        Check(At(frames[1], 3) == motor && At(frames[1], 4) == 0x0F, "then starts");
    Check(s.ConsoleStep == before, "homing leaves the chains alone");
}

void ConsoleAction(Fuzz::ConsoleWatch& w, Fuzz::Input& in, bool checked) {
    ConsoleScreen& s = w.screen();
    const std::int16_t before = s.ConsoleStep;
    // What the action sent, for the manual commands' rules; nothing when the
    // action runs inside homing's pause (its frames belong to the homing).
    const auto sent = [&]() -> QList<QByteArray> {
        return checked ? w.check() : QList<QByteArray>{};
    };
    const auto unmoved = [&] {
        if (checked)
            Check(s.ConsoleStep == before, "only ticks, replies and chain buttons move a chain");
    };
    // Weighted by how much each action can teach: ticks and replies drive the
    // chains; the port button and the switches come rarely, a switch ends the
    // run.
    const unsigned action = in.byte();
    if (action < 48) {
        if (checked)
            ConsoleTick(w);
        else
            Tick(s);
    } else if (action < 64) {
        w.receive(Piece(in));
    } else if (action < 96) {
        w.receive(ReplyLike(in, std::uint8_t(in.byte() % 8)));
    } else if (action < 128) {
        ConsoleFieldBox(s, in.pick(ConsoleFieldCount))->setText(in.fieldText());
        unmoved();
    } else if (action < 140) {
        QComboBox* box =
            Control<QComboBox>(&s, ConsoleFields::MotorRowTable[std::size_t(in.pick(6))].direction);
        if (in.flag())
            box->setCurrentIndex(in.pick(box->count()));
        else
            box->setCurrentText(in.fieldText());
    } else if (action < 148) {
        const int old = Control<QScrollBar>(&s, "HScroll1")->value();
        Control<QScrollBar>(&s, "HScroll1")->setValue(in.int16());
        if (Control<QScrollBar>(&s, "HScroll1")->value() != old)
            Check(Control<QLineEdit>(&s, "Text7")->text() ==
                      QString::number(Control<QScrollBar>(&s, "HScroll1")->value()),
                  "a slider move writes its value into the speed field");
    } else if (action < 172) {
        if (checked)
            ConsoleChainClick(w, in.pick(3));
        else
            (in.flag() ? Control<ColourButton>(&s, "Command8")
                       : Control<ColourButton>(&s, "Command15"))
                ->click();
    } else if (action < 184) {
        const int motor = 1 + in.pick(6);
        const bool run = in.flag();
        (run ? Control<ColourButton>(&s, ConsoleFields::MotorRowTable[std::size_t(motor - 1)].run)
             : Control<ColourButton>(&s, ConsoleFields::MotorRowTable[std::size_t(motor - 1)].stop))
            ->click();
        if (checked)
            ExpectManual(sent(), run ? 0x09 : 0x06, motor);
        unmoved();
    } else if (action < 196) {
        if (checked)
            ConsoleHome(w, in);
    } else if (action < 230) {
        // The whole-system and single-setting commands.
        struct Manual {
            ColourButton* colour;
            QPushButton* plain;
            std::uint8_t command;
            int target;
        };
        const Manual commands[] = {{Control<ColourButton>(&s, "Stcmd"), nullptr, 0x09, 9},
                                   {Control<ColourButton>(&s, "Ticmd"), nullptr, 0x06, 9},
                                   {Control<ColourButton>(&s, "Command14"), nullptr, 0x00, 0xBC},
                                   {nullptr, Control<QPushButton>(&s, "Command13"), 0x0E, -1},
                                   {nullptr, Control<QPushButton>(&s, "Command18"), 0x0D, -1}};
        const Manual& m = commands[(action - 196) % 5];
        (m.colour ? static_cast<QPushButton*>(m.colour) : m.plain)->click();
        if (checked)
            ExpectManual(sent(), m.command, m.target);
        unmoved();
    } else if (action < 234) {
        w.clearLog();
    } else if (action < 238) {
        // Esc: the stop of all motors goes out whatever the fields hold.
        const bool open = w.portOpen();
        w.stopKeyClock().advance(StopKey::RepeatGapMs);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(ConsoleFieldBox(s, in.pick(ConsoleFieldCount)), &esc);
        if (checked) {
            const QList<QByteArray> frames = sent();
            Check(frames.size() == (open ? 1 : 0), "Esc sends one stop on an open port, else none");
            ExpectManual(frames, 0x06, 9);
        }
        unmoved();
    } else if (action < 246) {
        w.hangUp();
        Check(!w.portOpen(), "a lost line leaves the port closed");
    } else if (action < 251) {
        // The operator's port button; the field mostly names the bound port.
        if (in.byte() % 4 != 0)
            Control<QLineEdit>(&s, "Text2")->setText(QStringLiteral("1"));
        Control<ColourButton>(&s, "Command1")->click();
        if (checked)
            Check(sent().isEmpty(), "opening the port sends nothing");
    } else {
        ColourButton* switches[] = {Control<ColourButton>(&s, "Command17"),
                                    Control<ColourButton>(&s, "Srcmd"),
                                    Control<ColourButton>(&s, "Sccmd")};
        switches[in.pick(3)]->click();
    }
}

void RunConsole(Fuzz::Input& in) {
    Fuzz::ConsoleWatch& w = Console();
    // As at start-up (one input of four), or back from another screen with the
    // port reopened.
    const std::uint8_t start = in.byte();
    if (start % 4 != 3)
        w.reopen();
    w.check();
    while (!in.done() && !w.switched()) {
        ConsoleAction(w, in, true);
        w.check();
    }
    SettleConsole();
}

// The I/O test screen.

void IoTestAction(Fuzz::IoTestWatch& w, Fuzz::Input& in) {
    IoTestScreen& s = w.screen();
    const std::int16_t before = s.ScanStep;
    switch (in.byte() % 14) {
    case 0:
    case 1:
    case 2: {
        Tick(s);
        const QList<QByteArray> frames = w.check();
        if (!StepRules::ScanSends(before)) {
            Check(frames.isEmpty() && s.ScanStep == before,
                  "a tick in a waiting step does nothing");
            break;
        }
        Check(frames.size() <= 1, "a tick asks for one input at most");
        if (frames.isEmpty()) {
            Check(s.ScanStep == before, "a request not sent leaves the scan where it was");
            break;
        }
        Check(At(frames[0], 4) == 0x0B && At(frames[0], 5) == (before + 1) / 2,
              "a tick asks for the input of its step");
        Check(s.ScanStep == before + 1, "a request sent waits for its reply");
        break;
    }
    case 3:
        w.receive(Piece(in));
        break;
    case 4:
    case 5: {
        QByteArray reply = ReplyLike(in, 0);
        reply[6] = char(in.byte() % 4);
        if (in.byte() % 8 == 0)
            reply.prepend(char(in.byte())); // a stray lead byte
        w.receive(reply);
        break;
    }
    case 6:
        emit Control<ColourButton>(&s, "SDcmd")->mouseDown();
        Check(w.check().isEmpty(), "a press sends nothing");
        Check(s.ScanStep == 1 && Control<ColourButton>(&s, "SDcmd")->backColour() == BusyColour(),
              "a press starts a scan");
        break;
    case 7:
        emit Control<ColourButton>(&s, "SDcmd")->mouseUp();
        Check(w.check().isEmpty(), "a release sends nothing");
        Check(s.ScanStep == before &&
                  Control<ColourButton>(&s, "SDcmd")->backColour() == IdleColour() &&
                  s.CaseTimer.interval() == 80,
              "a release restores the button and slows the timer, and leaves the scan");
        for (const QLineEdit* box : Controls<QLineEdit>(&s, Names::InputBoxes))
            Check(box->text() == QLatin1String("OF"), "a release shows every input as OF");
        break;
    case 8: {
        const QString shown = Control<QLineEdit>(&s, "Ovtxt")->text();
        Control<ColourButton>(&s, "Sacmd")->click();
        const QList<QByteArray> frames = w.check();
        Check(frames.size() <= 1, "an output test sends one frame at most");
        if (frames.isEmpty()) {
            Check(s.ScanStep == before, "an output test not sent leaves the scan");
            break;
        }
        const std::uint8_t state = At(frames[0], 6);
        Check(At(frames[0], 4) == 0x0C && s.ScanStep == 27 &&
                  Control<ColourButton>(&s, "Sacmd")->backColour() == BusyColour(),
              "an output test sent waits for its answer");
        Check(Control<QLineEdit>(&s, "Ovtxt")->text() == (state == 0   ? QStringLiteral("OF")
                                                          : state == 1 ? QStringLiteral("ON")
                                                                       : shown),
              "the output state shows what was sent");
        break;
    }
    case 9:
    case 10:
        (in.flag() ? Control<QLineEdit>(&s, "Sctxt") : Control<QLineEdit>(&s, "Ortxt"))
            ->setText(in.fieldText());
        break;
    case 11:
        w.clearLog();
        break;
    case 12:
        w.hangUp();
        Check(!w.portOpen(), "a lost line leaves the port closed");
        break;
    default:
        Control<ColourButton>(&s, "Bacmd")->click();
        break;
    }
}

// The secondary screens are kept from input to input like the console, each
// loaded again at the start of an input (also after the input left it).
// Kept to the end of the process, never destroyed: libFuzzer exits from inside
// its loop, and a screen must not outlive the application.
template <class Watch> Watch& Kept(std::int16_t portNumber) {
    static Watch* kept = nullptr;
    if (kept) {
        kept->reload(portNumber);
        return *kept;
    }
    kept = new Watch(portNumber);
    return *kept;
}

void RunIoTest(Fuzz::Input& in) {
    Fuzz::IoTestWatch& w = Kept<Fuzz::IoTestWatch>(in.byte() % 64 == 63 ? 0 : 1);
    w.check();
    while (!in.done() && !w.switched()) {
        IoTestAction(w, in);
        w.check();
    }
    // What the input left waiting or written is freed within it.
    if (w.loaded())
        w.restart();
}

// The status screen.

QList<QColor> LampColours(const StatusScreen& s) {
    QList<QColor> colours;
    for (const Lamp* lamp : Controls<Lamp>(&s, Names::InputLamps))
        colours.append(lamp->backColour());
    for (const Lamp* lamp : Controls<Lamp>(&s, Names::OutputLamps))
        colours.append(lamp->backColour());
    for (const Lamp* lamp : Controls<Lamp>(&s, Names::MotorLamps))
        colours.append(lamp->backColour());
    return colours;
}

// The lamps after painting row `kind` of the stored bytes over `colours`.
QList<QColor> Painted(const StatusScreen& s, std::int16_t kind, QList<QColor> colours) {
    const QColor red(0xFF0000), white(0xFFFFFF);
    if (kind == 1) {
        const unsigned word = unsigned(s.InputStatusHigh) << 8 | s.InputStatusLow;
        for (int i = 0; i < 13; ++i)
            colours[i] = (word >> i & 1) ? red : white;
    } else if (kind == 2) {
        const unsigned word = unsigned(s.OutputStatusHigh) << 8 | s.OutputStatusLow;
        for (int i = 0; i < 12; ++i)
            colours[13 + i] = (word >> i & 1) ? red : white;
    } else if (kind == 3) {
        const std::uint8_t bytes[] = {s.MotorStatus12, s.MotorStatus34, s.MotorStatus56};
        for (int i = 0; i < 6; ++i) {
            const bool set = (bytes[i / 2] >> (i % 2 == 0 ? 4 : 0) & 1) != 0;
            colours[25 + i] = set ? white : red;
        }
    }
    return colours;
}

void StatusAction(Fuzz::StatusWatch& w, Fuzz::Input& in) {
    StatusScreen& s = w.screen();
    const std::int16_t before = s.StatusKind;
    switch (in.byte() % 11) {
    case 0:
    case 1: {
        const QList<QColor> expected = Painted(s, before, LampColours(s));
        Tick(s);
        Check(w.check().isEmpty(), "painting sends nothing");
        Check(s.StatusKind == 0, "a tick paints the row that was due");
        Check(LampColours(s) == expected, "a tick paints that row from its bytes, and no other");
        break;
    }
    case 2:
        w.receive(Piece(in));
        break;
    case 3:
    case 4: {
        static const std::uint8_t Kinds[] = {0xA5, 0xB5, 0xC5, 0x00};
        QByteArray reply = ReplyLike(in, Kinds[in.pick(4)]);
        if (in.byte() % 8 == 0)
            reply.prepend(char(in.byte()));
        w.receive(reply);
        break;
    }
    case 5:
    case 6:
    case 7: {
        static const std::uint8_t Targets[] = {0xA5, 0xB5, 0xC5};
        ColourButton* buttons[] = {Control<ColourButton>(&s, "Command2"),
                                   Control<ColourButton>(&s, "Command3"),
                                   Control<ColourButton>(&s, "Command4")};
        const int which = in.pick(3);
        buttons[which]->click();
        const QList<QByteArray> frames = w.check();
        Check(frames.size() == (w.portOpen() ? 1 : 0), "a query button sends one query");
        for (const QByteArray& f : frames)
            Check(At(f, 3) == Targets[which], "each button asks for its own status");
        Check(s.StatusKind == before, "a query changes no state");
        break;
    }
    case 8:
        w.clearLog();
        break;
    case 9:
        w.hangUp();
        Check(!w.portOpen(), "a lost line leaves the port closed");
        break;
    default:
        Control<ColourButton>(&s, "Command1")->click();
        break;
    }
}

void RunStatus(Fuzz::Input& in) {
    Fuzz::StatusWatch& w = Kept<Fuzz::StatusWatch>(in.byte() % 64 == 63 ? 0 : 1);
    w.check();
    while (!in.done() && !w.switched()) {
        StatusAction(w, in);
        w.check();
    }
    // What the input left waiting or written is freed within it.
    if (w.loaded())
        w.restart();
}

} // namespace

// libFuzzer checks for a leak after every input that allocated more than it
// freed, by running it again and scanning the whole heap. The screens here are
// kept from input to input, and Qt's caches behind them (parsed style sheets,
// glyphs, accessibility) grow in almost every input, so that check would run
// after almost every input and take most of the time. It is switched off here
// (the flag is read after this function); leaks are still looked for when the
// process ends, and the sanitizer test suite checks every screen for them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char noPerInputLeakCheck[] = "-detect_leaks=0";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + (*argc > 0 ? 1 : 0), noPerInputLeakCheck);
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    Fuzz::StartApplication();
    Console();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Input in(data, size);
    switch (in.byte() % 3) {
    case 0:
        RunConsole(in);
        break;
    case 1:
        RunIoTest(in);
        break;
    default:
        RunStatus(in);
        break;
    }
    // No event loop runs here: deliver what the run posted (repaints, deferred
    // deletes of message boxes) so that nothing piles up from input to input.
    QCoreApplication::sendPostedEvents();
    return 0;
}
