#pragma once
// What the serial link's tests share: a link on a test line with port 1 bound
// to a made-up device, the frames they send and receive, and the text of a
// Failure.

#include "failure.h"
#include "fakeline.h"
#include "paneltext.h"
#include "portmap.h"
#include "seriallink.h"
#include "testports.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

#ifdef PANEL_HAVE_PTY
#include <sys/resource.h>
#endif

namespace LinkRig {

inline const QString FakeDevice = QStringLiteral("/dev/fake-line-1");

// The frame of the example download step, and a reply to it.
inline const QByteArray DirectionFrame = QByteArray::fromHex("ffaa00010401320000e1");
inline const QByteArray Reply = QByteArray::fromHex("ffaa00010a00000000b4");

// The message of the Failure that `work` throws; fails the test when none is thrown.
template <class Work> QString FailureText(Work&& work) {
    try {
        work();
    } catch (const Failure& failure) {
        return PanelText(failure);
    }
    QTest::qFail("no Failure was thrown", __FILE__, __LINE__);
    return {};
}

// The words of the failure a signal carried (SerialLink::failed).
inline QString SignalledText(const QVariant& failure) {
    return PanelText(*static_cast<const Failure*>(failure.constData()));
}

// One control on a test line, port 1 bound to a made-up device.
struct Rig {
    FakeLine* line = new FakeLine; // owned by comm
    SerialLink comm{ProgramPorts(), std::unique_ptr<SerialLine>(line)};
    QSignalSpy events{&comm, &SerialLink::received};
    QSignalSpy failures{&comm, &SerialLink::failed};

    explicit Rig(bool open = true) {
        ProgramPorts().bind(1, FakeDevice);
        comm.setRThreshold(7);
        if (open)
            comm.setPortOpen(true);
    }
    ~Rig() { ProgramPorts().unbind(1); }
};

#ifdef PANEL_HAVE_PTY
inline qint64 CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}
#endif

} // namespace LinkRig
