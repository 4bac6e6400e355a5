// stepper-ctl ports: the serial ports, numbered as the panel numbers them.
#include "commands.h"

#include "portmap.h"
#include "runner.h"
#include "session.h"

namespace Ctl::Commands {

// The same list goes out in one of two forms: DescribePorts words it for a reader, and the JSON
// branch builds one object per port.
void Ports(Runner& r) {
    ExpectArgs(r.options(), 0, NoArguments());
    if (!r.options().json) {
        r.put(DescribePorts(r.ports()));
        return;
    }
    QJsonArray array;
    for (const PortEntry& p : ListPorts(r.ports())) {
        QJsonObject o;
        o.insert(QStringLiteral("number"), p.number);
        o.insert(QStringLiteral("device"), p.device);
        o.insert(QStringLiteral("description"), p.description);
        o.insert(QStringLiteral("manufacturer"), p.manufacturer);
        o.insert(QStringLiteral("serial_number"), p.serialNumber);
        // The key stays in the object when the port has no latency value, as a JSON null, so a
        // reader can tell an unknown latency from 0 ms.
        o.insert(QStringLiteral("latency_timer_ms"),
                 p.latencyTimerMs ? QJsonValue(*p.latencyTimerMs) : QJsonValue());
        array.append(o);
    }
    // With no ports the array is empty, but the "ports" key is still there.
    r.put(Json({{QStringLiteral("ports"), array}}));
}

} // namespace Ctl::Commands
