// The parameter-set file reader against untrusted text: it accepts a set whose
// values all lie in their ranges and whose download plan builds, or refuses
// with a Failure that names a line; it never crashes, hangs or throws anything
// else.
#include "ctlwords.h"
#include "download.h"
#include "failure.h"
#include "motorparameters.h"
#include "paramfile.h"
#include "protocol.h"

#include <cstdint>
#include <cstdlib>

namespace {

namespace MP = MotorParameters;

void Check(bool ok) {
    if (!ok)
        std::abort();
}

bool Within(double v, const MP::Field& field) {
    return v >= field.low && v <= field.high;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ParameterSet set;
    try {
        set = ParameterFile::Parse(bytes, QStringLiteral("fuzz.toml"));
    } catch (const Failure& failure) {
        Check(failure.kind() == Failure::Kind::Range);
        Check(CtlText(failure).startsWith(QStringLiteral("参数文件 fuzz.toml 第 ")));
        return 0;
    }
    Check(Within(set.stepAngle, MP::StepAngle) && Within(set.microsteps, MP::Microsteps) &&
          Within(set.speed, MP::Speed) && Within(set.acceleration, MP::Acceleration));
    int motors = 0;
    for (const auto& motor : set.motors) {
        if (!motor)
            continue;
        ++motors;
        Check(Within(motor->direction, MP::Direction) && Within(motor->distance, MP::Distance));
    }
    Check(motors > 0);
    // An accepted set always downloads: 5 frames a motor, each whole.
    const QList<PlannedFrame> plan = DownloadPlan(set);
    Check(plan.size() == 5 * motors);
    for (const PlannedFrame& frame : plan) {
        Check(frame.bytes.size() == Protocol::FrameSize);
        int sum = 0;
        for (int i = 0; i < Protocol::Pos::Checksum; ++i)
            sum += quint8(frame.bytes.at(i));
        Check((sum & 0xFF) == quint8(frame.bytes.at(Protocol::Pos::Checksum)));
    }
    return 0;
}
