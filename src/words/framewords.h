#pragma once
// The frames by what they do, as a log describes them.

#include "protocol.h"

#include <QString>

// The command's description with places for the values its row shows: "运行距离 %1";
// %1 and %2 take the row's shown[0] and shown[1].
QString FrameDescription(Protocol::CommandId id);

// The command by what it does, as a decoder names it: "步进配置".
QString FrameName(Protocol::CommandId id);
// A frame whose bytes 3 and 4 name no command.
QString UnknownFrameName();
