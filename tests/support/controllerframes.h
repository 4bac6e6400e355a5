#pragma once
// The frames a virtual controller took in, recorded in the test's thread (the
// engine emits from its own thread; a QSignalSpy would record there).

#include "controllerengine.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class ControllerFrames : public QObject {
public:
    explicit ControllerFrames(ControllerEngine& engine) {
        connect(&engine, &ControllerEngine::frameReceived, this,
                [this](const QByteArray& frame) { frames.append(frame); });
    }
    QList<QByteArray> frames;
};
