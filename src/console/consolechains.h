#pragma once
// The console's chain controller: it steps through the download chains of
// downloadchains.h, one sending step per tick and one waiting step per awaited
// reply, and reports a reply that does not come. The step number is the
// screen's (ConsoleStep); the tick's period and start are the screen's too.

#include "downloadchains.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class ConsoleLayout;
class QTimer;
class FailureReporter;
class SerialLink;
struct ReplyBytes;

class ConsoleChains {
public:
    // How long a chain waits for a reply before it reports the stall (it waits
    // on after that); `replyWait` runs that long from each frame a chain sends,
    // and its timeout calls replyWaitOver().
    static constexpr int ReplyWaitMs = 1000;

    ConsoleChains(SerialLink& link, ConsoleLayout& controls, std::int16_t& step, QTimer& replyWait,
                  FailureReporter& reporter);

    // The chain of `button` starts from motor 1; its button takes the busy colour.
    void start(DownloadChains::ChainButton button);
    // A sending step is due at the next tick; a waiting step needs none.
    bool tickDue() const;
    void tick();
    // Moves a waiting step on when byte 3 of the reply fits.
    void reply(const ReplyBytes& reply);
    void replyWaitOver();
    // The chain stops where it is and waits for nothing more.
    void halt();

private:
    void sendFrameOf(const DownloadChains::Step& step);
    void sendStepConfig(std::int16_t motor);
    void sendPulsesPerRev(std::int16_t motor);
    void sendDirection(std::int16_t motor);
    void sendDistance(std::int16_t motor);
    void sendSpeed(std::int16_t motor);
    void awaitReplyTo(const DownloadChains::Step& sent);
    // The wait is over (the reply came, or the chain ended otherwise): its
    // stall report, if on view, goes.
    void endReplyWait();

    SerialLink& m_link;
    ConsoleLayout& m_controls;
    std::int16_t& m_step;
    QTimer& m_replyWait;
    FailureReporter& m_reporter;
    // The sending step whose reply is awaited, and the stall report on view.
    const DownloadChains::Step* m_awaited = nullptr;
    QString m_stallMessage;
    // A read that came during the wait without the awaited reply at its
    // start (the longest such read): the stall report says what it held.
    QByteArray m_readWithoutReply;
};
