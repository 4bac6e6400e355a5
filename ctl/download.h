#pragma once
// A parameter set as the frames the console's three download chains send, in
// their order and with their pacing: the step configuration and the pulses per
// revolution, then direction and distance, then speed and acceleration, each
// chain for the motors the set names. All frames are built before the first is
// sent, so a value no frame can carry stops the download before it starts.

#include "downloadchains.h"
#include "paramfile.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct PlannedFrame {
    int motor = 0;
    QString kind;     // "step-config", "pulses-per-rev", "direction", "distance", "speed"
    QString caption;  // "步进配置"
    QByteArray bytes; // the ten bytes
    int periodMs = 0; // the chain's tick: a frame leaves at a tick after the previous reply
    int chain = 0;    // 1, 2, 3
};

// Throws Failure when a value does not fit its frame.
QList<PlannedFrame> DownloadPlan(const ParameterSet& set);

// The tick periods of the chains, as the console paces them.
namespace DownloadPacing {
constexpr int StepConfigPeriodMs = DownloadChains::StepConfigPeriodMs;
constexpr int OtherPeriodMs = DownloadChains::OtherPeriodMs;
} // namespace DownloadPacing
