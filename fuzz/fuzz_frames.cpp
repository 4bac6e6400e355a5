// Every builder with arbitrary arguments, on an open or a closed port: either it
// throws Failure and writes nothing, or it writes exactly one ten-byte frame
// that starts FF AA 00, carries a correct checksum and carries the values. The
// expected bytes are worked out here another way than the builders do it: the
// whole value is rounded once and split by integer division, with the ranges
// the encodings accept.
#include "failure.h"
#include "fields.h"
#include "frames.h"
#include "fuzzsupport.h"
#include "paneltext.h"
#include "portmap.h"
#include "seriallink.h"
#include "testports.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace {

using Fuzz::Check;
using Bytes9 = std::array<std::uint8_t, 9>;

// The link owns the fake line through the unique_ptr; the raw pointer is kept only to look at what
// was written. `line` has to be declared before `comm`, whose initializer uses it.
struct Port {
    FakeLine* line = new FakeLine;
    SerialLink comm{ProgramPorts(), std::unique_ptr<SerialLine>(line)};
};

// Built at the first call, which LLVMFuzzerInitialize makes after starting the application, and
// then kept for all inputs. Whether the port is open therefore carries over from one input to the
// next.
Port& TheLine() {
    static Port port;
    return port;
}

// Arguments that are 16-bit integers: often near the ends of a byte or of 16 bits.
std::int16_t IntArg(Fuzz::Input& in) {
    static const std::int16_t Edges[] = {-32768, -257, -256, -1,  0,   1,    6,
                                         9,      127,  128,  255, 256, 32767};
    switch (in.byte() % 3) {
    case 0:
        return in.int16();
    case 1:
        // Gives -20 to 279, which oversteps the range of a byte a little at both ends.
        return std::int16_t(int(in.word() % 300) - 20);
    default:
        return Edges[std::size_t(in.pick(int(std::size(Edges))))];
    }
}

// A value as the frame should carry it, lowest byte first. With `ok` false the bytes stay 0 and
// are never compared, since no frame is expected then.
struct Encoded {
    bool ok = true;
    std::uint8_t low = 0;
    std::uint8_t mid = 0;
    std::uint8_t high = 0;
};

Encoded Byte(std::int16_t v) {
    if (v < 0 || v > 255)
        return {false};
    return {true, std::uint8_t(v)};
}

// Any value that is not negative fits: 300 gives low 44 and mid 1, and the largest, 32767, gives
// 255 and 127.
Encoded IntegerPair(std::int16_t v) {
    if (v < 0)
        return {false};
    return {true, std::uint8_t(v % 256), std::uint8_t(v / 256)};
}

// A real split by whole bytes: only the part below 256 is rounded, so a value
// whose low part rounds up to 256 does not fit.
Encoded RealSplit(double v, double limit) {
    // Written as a negated range so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(v >= 0.0 && v < limit))
        return {false};
    // 511.4 leaves 255.4, which rounds to 255 and fits; 511.7 leaves 255.7, which rounds to 256
    // and is refused, though 512 itself would fit.
    if (std::nearbyint(std::fmod(v, 256.0)) >= 256.0)
        return {false};
    // With that carry ruled out, rounding the whole value agrees with rounding its low part, also
    // at halves, because 256 is even. For example 300.6 becomes 301, sent as 45, 1, 0.
    const auto n = static_cast<std::uint32_t>(std::nearbyint(v));
    return {true, std::uint8_t(n % 256), std::uint8_t(n / 256 % 256), std::uint8_t(n / 65536)};
}

// Below 32768 the third byte is always 0, so callers place only low and mid.
Encoded SpeedPair(double v) {
    return RealSplit(v, 32768.0);
}
// The limit is 256 to the third power, the first value that three bytes cannot hold.
Encoded Triple(double v) {
    return RealSplit(v, 16777216.0);
}

// What a call should send: bytes 3 to 8, or nothing when a value does not fit.
struct Expected {
    // Starts true and can only turn false: one argument that does not fit spoils the whole call.
    bool fits = true;
    // The positions not named here start at 0, so a byte that a case below leaves alone is
    // expected to be 0 in the frame.
    Bytes9 bytes{0xFF, 0xAA, 0x00};

    // Writes the low byte only and takes over the verdict. The mid and high bytes of the same
    // value go through the other overload, which leaves `fits` as it is.
    void put(int at, Encoded e) {
        fits = fits && e.ok;
        bytes[std::size_t(at)] = e.low;
    }
    void put(int at, std::uint8_t value) { bytes[std::size_t(at)] = value; }
};

// The builder runs inside `send`, not while the call is decoded, so whatever it throws lands in
// the caller's try block.
struct Call {
    std::function<void(SerialLink&)> send;
    Expected expected;
};

// Picks a builder, reads its arguments and works out the frame from the same values. The lambdas
// capture by value because the arguments are gone by the time they run. Cases that cover two or
// three builders have as many labels, which keeps each builder about equally likely.
Call Decode(Fuzz::Input& in) {
    using namespace Frames;
    Call c;
    Expected& e = c.expected;
    switch (in.pick(17)) {
    case 0: {
        const std::int16_t motor = IntArg(in), micro = IntArg(in), angle = IntArg(in);
        c.send = [=](SerialLink& p) {
            p.send(StepConfig(Motor(motor), Whole(micro, "细分数"), Whole(angle, "步进角×100")));
        };
        // The microsteps take bytes 5 and 6, low first, and the angle only byte 7: 3200 is sent as
        // 0x80, 0x0C, while an angle of 256 makes the call unfit.
        const Encoded m = IntegerPair(micro);
        e.put(3, Byte(motor));
        e.put(4, 0x01);
        e.put(5, m);
        e.put(6, m.mid);
        e.put(7, Byte(angle));
        break;
    }
    case 1:
    case 2: {
        const bool distance = in.flag();
        const std::int16_t motor = IntArg(in);
        const double pulses = in.real();
        c.send = [=](SerialLink& p) {
            p.send(distance ? Distance(Motor(motor), Amount(pulses, "运行距离"))
                            : PulsesPerRev(Motor(motor), Amount(pulses, "每转脉冲数")));
        };
        // Three bytes, lowest first: 70000 is sent as 0x70, 0x11, 0x01.
        const Encoded t = Triple(pulses);
        e.put(3, Byte(motor));
        e.put(4, distance ? 0x03 : 0x02);
        e.put(5, t);
        e.put(6, t.mid);
        e.put(7, t.high);
        break;
    }
    case 3: {
        const std::int16_t motor = IntArg(in), direction = IntArg(in), value = IntArg(in);
        c.send = [=](SerialLink& p) {
            p.send(Direction(Motor(motor), Whole(direction, "方向"), Whole(value, "方向值")));
        };
        const Encoded v = IntegerPair(value);
        e.put(3, Byte(motor));
        e.put(4, 0x04);
        e.put(5, Byte(direction));
        e.put(6, v);
        e.put(7, v.mid);
        break;
    }
    case 4: {
        const std::int16_t motor = IntArg(in), accel = IntArg(in);
        const double speed = in.real();
        c.send = [=](SerialLink& p) {
            p.send(Speed(Motor(motor), Amount(speed, "速度"), Whole(accel, "加减频率")));
        };
        // The frame has the acceleration before the speed, the reverse of the builder's argument
        // order. This is the only case that fills byte 8.
        const Encoded a = IntegerPair(accel);
        const Encoded s = SpeedPair(speed);
        e.put(3, Byte(motor));
        e.put(4, 0x05);
        e.put(5, a);
        e.put(6, a.mid);
        e.put(7, s);
        e.put(8, s.mid);
        break;
    }
    case 5:
    case 6: {
        const bool run = in.flag();
        const std::int16_t motor = IntArg(in);
        c.send = [=](SerialLink& p) { p.send(run ? Run(Motor(motor)) : Stop(Motor(motor))); };
        e.put(3, Byte(motor));
        e.put(4, run ? 0x09 : 0x06);
        break;
    }
    case 7: {
        const std::int16_t feedback = IntArg(in);
        c.send = [=](SerialLink& p) { p.send(StopAll(Whole(feedback, "急停/到位反馈命令"))); };
        // A fixed 0x09 stands where the other commands have the motor number; the command byte is
        // the same 0x06 as for stopping one motor.
        e.put(3, 0x09);
        e.put(4, 0x06);
        e.put(5, Byte(feedback));
        break;
    }
    case 8: {
        const std::int16_t select = IntArg(in), feedback = IntArg(in);
        c.send = [=](SerialLink& p) {
            p.send(RunAll(Whole(select, "3或5电机选择"), Whole(feedback, "急停/到位反馈命令")));
        };
        e.put(3, 0x09);
        e.put(4, 0x09);
        e.put(5, Byte(select));
        e.put(6, Byte(feedback));
        break;
    }
    case 9: {
        const std::int16_t motor = IntArg(in), direction = IntArg(in), speed = IntArg(in);
        c.send = [=](SerialLink& p) {
            p.send(HomeSetup(Motor(motor), Whole(direction, "回零方向"), Whole(speed, "回零速度")));
        };
        // A whole number here, split without rounding, unlike the real-valued speed of case 4.
        const Encoded s = IntegerPair(speed);
        e.put(3, Byte(motor));
        e.put(4, 0x0A);
        e.put(5, Byte(direction));
        e.put(6, s);
        e.put(7, s.mid);
        break;
    }
    case 10:
    case 11:
    case 12: {
        // One byte after the target: home start, stop mode, feedback.
        static const std::uint8_t Commands[] = {0x0F, 0x0E, 0x0D};
        // `kind` chooses both the builder and the entry of Commands, so the two must stay in the
        // same order.
        const int kind = in.pick(3);
        const std::int16_t motor = IntArg(in), value = IntArg(in);
        c.send = [=](SerialLink& p) {
            if (kind == 0)
                p.send(HomeStart(Motor(motor), Whole(value, "回零信号")));
            else if (kind == 1)
                p.send(StopMode(Motor(motor), Whole(value, "停止模式")));
            else
                p.send(FeedbackMode(Motor(motor), Whole(value, "急停/到位反馈命令")));
        };
        e.put(3, Byte(motor));
        e.put(4, Commands[kind]);
        e.put(5, Byte(value));
        break;
    }
    case 13:
        c.send = [](SerialLink& p) { p.send(SaveParams()); };
        // No argument can be out of range here, so only a closed port may make this call fail.
        e.put(3, 0xBC);
        break;
    case 14: {
        const std::int16_t input = IntArg(in);
        c.send = [=](SerialLink& p) { p.send(ReadInput(Whole(input, "输入号"))); };
        // Byte 3 is left at 0, as this command and the output command below address no motor.
        e.put(4, 0x0B);
        e.put(5, Byte(input));
        break;
    }
    case 15: {
        const std::int16_t output = IntArg(in), state = IntArg(in), extra = IntArg(in);
        c.send = [=](SerialLink& p) {
            p.send(WriteOutput(Whole(output, "输出号"), Whole(state, "输出状态"),
                               Whole(extra, "附加值")));
        };
        e.put(4, 0x0C);
        e.put(5, Byte(output));
        e.put(6, Byte(state));
        e.put(7, Byte(extra));
        break;
    }
    default: {
        static const StatusTarget Targets[] = {StatusTarget::Inputs, StatusTarget::Outputs,
                                               StatusTarget::Motors};
        const StatusTarget target = Targets[in.pick(3)];
        c.send = [=](SerialLink& p) { p.send(StatusQuery(target)); };
        // The enumerator's own value is the byte sent, with nothing but zeros after it up to the
        // checksum.
        e.put(3, std::uint8_t(target));
        break;
    }
    }
    return c;
}

// Switches the port only on a real change, so a run of calls with the same state neither reopens
// nor closes it again.
void SetOpen(Port& port, bool open) {
    if (open == port.comm.portOpen())
        return;
    port.comm.setPortOpen(open);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::StartApplication();
    // Number 1 is bound to a device name before the link is told to use it.
    ProgramPorts().bind(1, QStringLiteral("fuzz-frames"));
    TheLine().comm.setCommPort(1);
    return 0;
}

// One input drives a whole series of calls on the same port, each judged by itself, until its
// bytes run out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Input in(data, size);
    Port& port = TheLine();
    while (!in.done()) {
        // One value in eight, such as 0, 8 or 16, asks for a closed port.
        const bool open = in.byte() % 8 != 0;
        SetOpen(port, open);
        const Call call = Decode(in);
        // Cleared after the port is switched and just before the call, so the writes counted below
        // are this call's alone.
        port.line->clearWrites();
        bool failed = false;
        try {
            call.send(port.comm);
        } catch (const Failure& failure) {
            failed = true;
            Check(!PanelText(failure).isEmpty(), "a failure tells the operator what went wrong");
            // A value that does not fit is what the builder reports first; a
            // closed port only matters for a frame that could be built.
            Check(failure.kind() ==
                      (call.expected.fits ? Failure::Kind::Port : Failure::Kind::Range),
                  "the failure names the right cause");
        }
        Check(port.line->writesWhileClosed() == 0, "nothing reaches a closed line");
        const QList<QByteArray>& writes = port.line->writes();
        if (failed) {
            Check(writes.isEmpty(), "a failed builder writes nothing");
            // The converse of the check on success below: with values that fit and an open port
            // there is no reason left to fail.
            Check(!call.expected.fits || !open, "a builder fails only for a cause");
            continue;
        }
        Check(call.expected.fits && open, "a builder refuses a value it cannot carry");
        // Has to hold before front(), which must not be called on an empty list.
        Check(writes.size() == 1, "one builder call writes once");
        const QByteArray& frame = writes.front();
        Check(Fuzz::IsCommandFrame(frame), "ten bytes, FF AA 00, checksum");
        // Nine bytes are compared; the tenth, the checksum, was covered by IsCommandFrame().
        for (int i = 0; i < 9; ++i)
            Check(std::uint8_t(frame[i]) == call.expected.bytes[std::size_t(i)],
                  "the frame carries the values");
    }
    return 0;
}
