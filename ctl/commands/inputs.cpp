// stepper-ctl inputs: the 13 inputs read one by one at the I/O test screen's
// pace; and the one read of an input that read-input makes too.
#include "commands.h"

#include "decode.h"
#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlInputsWords {
    Q_DECLARE_TR_FUNCTIONS(CtlInputsWords)
};

} // namespace

bool ReadOneInput(Runner& r, int k) {
    const QString what = CtlInputsWords::tr("读输入 %1").arg(k);
    const QByteArray reply = r.exchange(Frames::ReadInput(Value(k)).bytes(), what);
    // Byte 6 of the reply: 1 the input is active ("ON" on the I/O test screen),
    // 0 inactive ("OF"). The screen leaves its box as it was for any other value;
    // a single read has nothing to leave, and says the reply is wrong.
    const int state = reply.size() > 6 ? quint8(reply.at(6)) : -1;
    if (state != 0 && state != 1)
        throw Ctl::Stop{Ending::BadReply,
                        CtlInputsWords::tr("%1 的应答不对：%2（第 7 字节应为 0 或 1）。")
                            .arg(what, HexOf(reply))};
    return state == 1;
}

void Inputs(Runner& r) {
    ExpectArgs(r.options(), 0, NoArguments());
    constexpr int Inputs = 13;
    constexpr int TickMs = 80; // the I/O test screen's scan period
    r.record().planned = Inputs;
    r.session();
    const Ticks ticks = r.ticks(TickMs);
    QJsonArray points;
    QStringList shown;
    int word = 0; // the reads as the input status word lays them out: input k bit k - 1
    for (int k = 1; k <= Inputs; ++k) {
        r.awaitTick(ticks);
        const bool on = ReadOneInput(r, k);
        word |= int(on) << (k - 1);
        shown << QStringLiteral("%1:%2").arg(k).arg(OnOrOf(on));
        points.append(PointJson(k, on, int(on)));
        r.note(CtlInputsWords::tr("输入 %1：%2").arg(k).arg(OnOrOf(on)));
    }
    if (r.options().json)
        r.put(Json({{QStringLiteral("inputs"), QJsonObject{{QStringLiteral("word"), word},
                                                           {QStringLiteral("points"), points}}}}));
    else
        r.put(shown.join(QLatin1Char(' ')));
}

} // namespace Ctl::Commands
