/*
 * Plays a serial device on the master side of a pseudo-terminal from one worker thread. Input goes
 * from readMaster() through the scanner to answer(), where the model makes a reply; its segments
 * wait in m_tx, pump() puts them on a simulated line, the adapter stage holds them, and flush()
 * writes them out. Public calls that touch the line run as tasks on that thread through call(),
 * while the model, faults, path and error are shared under m_stateMutex. Signals are emitted after
 * that mutex is released, because a directly connected slot may call a getter that locks it again.
 */
#include "controllerengine.h"

#include "controllerframe.h"
#include "framescanner.h"

#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <future>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// 10 / 9.6 ms comes to 1,041,666 ns once the fraction is cut off.
constexpr auto ByteTime =
    std::chrono::nanoseconds(static_cast<long long>(ControllerEngine::LineByteMs * 1e6));
constexpr auto MotionTick = std::chrono::milliseconds(ControllerEngine::MotionTickMs);

// One piece of output and the silence the line keeps after it.
struct Segment {
    QByteArray bytes;
    int pauseAfterMs = 0;
    // Set on the last segment only, so a split or doubled reply is reported by replyHandedOn once.
    bool endsReply = false;
};

// Any other addressee than the one asked: the next motor for a motor, the
// neighbouring value for everything else.
quint8 OtherTarget(quint8 target) {
    if (Protocol::IsMotor(target))
        return target == Protocol::LastMotor ? Protocol::FirstMotor : quint8(target + 1);
    return static_cast<quint8>(target ^ 0x01);
}

// The order of the faults matters. The wrong addressee gets a matching checksum, so the frame
// stays valid apart from its target, and doubling copies that altered reply. The split counts from
// the start of the finished bytes: with junkLead and splitAt 3, the first piece is the junk byte
// and two reply bytes. A splitAt at or past the end leaves the reply whole.
std::deque<Segment> ShapeReply(QByteArray reply, const ControllerFaults& f) {
    if (f.wrongMotor) {
        reply[Protocol::Pos::Target] =
            static_cast<char>(OtherTarget(VFrame::At(reply, Protocol::Pos::Target)));
        VFrame::FixChecksum(reply);
    }
    QByteArray out = reply;
    if (f.doubleReply)
        out += reply;
    if (f.junkLead)
        out.prepend(static_cast<char>(f.junkByte));
    if (f.splitAt > 0 && f.splitAt < out.size())
        return {{out.left(f.splitAt), f.splitGapMs, false}, {out.mid(f.splitAt), 0, true}};
    return {{out, 0, true}};
}

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

class ControllerEngine::Worker {
public:
    explicit Worker(ControllerEngine* owner) : m_owner(owner) {
        m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    ~Worker() {
        // The thread must be gone before the descriptors it polls are closed. The line closes
        // without a signal because the owner is already being destroyed.
        stopThread();
        closeLine(false);
        CloseFd(m_wakeFd);
    }

    bool startThread() {
        if (m_thread.joinable())
            return true;
        // A line that is still open is kept, so its path stays valid for whoever has it.
        if (m_masterFd < 0 && !openLine())
            return false;
        m_quit = false;
        m_thread = std::thread([this] { run(); });
        return true;
    }

    void stopThread() {
        if (!m_thread.joinable())
            return;
        // Set before the wake, so that the loop finds it when ppoll returns.
        m_quit = true;
        wake();
        m_thread.join();
    }

    // Runs the task on the engine's thread and waits for it; inline when the
    // thread is not running or when called from it.
    void call(std::function<void()> task) {
        // Queueing from the engine's own thread would wait for a task that only this thread can
        // run. Because the caller blocks until the task is done, a task may capture the caller's
        // locals by reference.
        if (!m_thread.joinable() || std::this_thread::get_id() == m_thread.get_id()) {
            task();
            return;
        }
        std::packaged_task<void()> job(std::move(task));
        std::future<void> done = job.get_future();
        {
            std::lock_guard<std::mutex> lock(m_taskMutex);
            m_tasks.push_back(std::move(job));
        }
        wake();
        done.wait();
    }

    // Must run on the engine's thread, or while that is stopped, with no line open. The members
    // are set only after both system calls succeed, so a failure leaves no half-open line. The
    // master is non-blocking: readMaster() reads until EAGAIN, and flush() must not stall the
    // thread on a full buffer.
    bool openLine() {
        termios raw{};
        ::cfmakeraw(&raw);
        // The speed is only nominal, as a pseudo-terminal does not slow bytes down; the pacing
        // comes from pump().
        raw.c_cflag |= CLOCAL | CREAD;
        ::cfsetispeed(&raw, B9600);
        ::cfsetospeed(&raw, B9600);
        int master = -1;
        int slave = -1;
        if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
            setError(ControllerEngine::tr("无法创建伪终端: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
        char name[128] = {};
        if (::ptsname_r(master, name, sizeof name) != 0) {
            setError(ControllerEngine::tr("无法取得伪终端名称: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno))));
            ::close(master);
            ::close(slave);
            return false;
        }
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        ::fcntl(master, F_SETFD, FD_CLOEXEC);
        ::fcntl(slave, F_SETFD, FD_CLOEXEC);
        // The engine keeps its own slave descriptor open and never reads it: the
        // master then never sees a hang-up while no program has the port open.
        m_masterFd = master;
        m_slaveFd = slave;
        const QString path = QString::fromLocal8Bit(name);
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            m_path = path;
            m_connected = true;
        }
        emit m_owner->lineChanged(path, true);
        return true;
    }

    void closeLine(bool announce) {
        // Makes a second close harmless and keeps lineChanged(false) to one per opened line.
        if (m_masterFd < 0)
            return;
        CloseFd(m_masterFd);
        CloseFd(m_slaveFd);
        // Nothing queued for the old line may reach the next one. The two byte counts and
        // m_replyEnds have to be reset together, since replyEndsWritten() compares them. The
        // model, the faults and the adapter choice survive, and m_path keeps the old name.
        m_scanner.clear();
        m_tx.clear();
        m_held.clear();
        m_txOffset = 0;
        m_lineBusy = false;
        m_garbageUntil = Clock::time_point{};
        m_writeBuffer.clear();
        m_adapter.clear();
        m_lineBytes = 0;
        m_writtenBytes = 0;
        m_replyEnds.clear();
        QString path;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            m_connected = false;
            path = m_path;
        }
        if (announce)
            emit m_owner->lineChanged(path, false);
    }

    // The replies kept back leave now, in order.
    void releaseHeld() {
        // The exchange empties m_held before transmit() emits its signal. All the held replies go
        // out in one replySent.
        if (!m_held.empty())
            transmit(std::exchange(m_held, {}));
    }

    void startGarbage(int durationMs) {
        if (m_masterFd < 0 || durationMs <= 0)
            return;
        // A new request replaces the old end instead of adding to it: 500 ms followed 200 ms later
        // by a request for 100 ms stops at 300 ms.
        m_garbageUntil = Clock::now() + std::chrono::milliseconds(durationMs);
    }

    void switchAdapter(const AdapterModel& model) {
        // The latest possible time makes anything held due at once, whatever the model. The bytes
        // move to the write buffer and go out with the next flush().
        m_adapter.release(Clock::time_point::max(), m_writeBuffer);
        m_adapter.setModel(model);
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_adapterModel = model;
    }

    void setError(const QString& text) {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_error = text;
    }

    // State shared with the callers' threads.
    mutable std::mutex m_stateMutex;
    ControllerModel m_model;
    ControllerFaults m_faults;
    // A copy for adapter() to read under the mutex, as m_adapter itself belongs to the engine's
    // thread.
    AdapterModel m_adapterModel;
    QString m_path;
    QString m_error;
    bool m_connected = false;
    std::atomic<bool> m_paced{true};

private:
    // The eventfd stays readable until it is read, so a wake that comes before ppoll starts is not
    // lost, and several wakes merge into one.
    void wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }

    void runTasks() {
        std::deque<std::packaged_task<void()>> tasks;
        {
            std::lock_guard<std::mutex> lock(m_taskMutex);
            // Swapped out so that the tasks run without the lock and other threads can go on
            // queueing.
            tasks.swap(m_tasks);
        }
        for (auto& task : tasks)
            task();
    }

    // One round of work. The adapter is asked again after pump(), because its timer may be due
    // with no new byte on the line, and flush() comes before the wait so that the wait knows
    // whether output is still stuck.
    void run() {
        while (!m_quit) {
            runTasks();
            moveMotors(Clock::now(), false);
            pump(Clock::now());
            m_adapter.release(Clock::now(), m_writeBuffer);
            flush();
            waitForWork();
        }
        // Tasks queued before the loop ended still run; their callers are blocked in call().
        runTasks();
    }

    // Sleeps until the earliest of the next line slot, motor tick and adapter release, or until a
    // wake or input arrives. With no deadline it waits without limit.
    void waitForWork() {
        pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_masterFd, POLLIN, 0}};
        if (!m_writeBuffer.isEmpty())
            fds[1].events |= POLLOUT;
        const nfds_t count = m_masterFd >= 0 ? 2 : 1;

        Clock::time_point deadline = Clock::time_point::max();
        // While output is stuck, POLLOUT drives the loop instead. A slot that has already passed
        // would make ppoll return at once, over and over.
        if (m_lineBusy && m_writeBuffer.isEmpty())
            deadline = std::min(deadline, m_nextSlot);
        if (m_moving)
            deadline = std::min(deadline, m_lastAdvance + MotionTick);
        if (const auto due = m_adapter.nextRelease())
            deadline = std::min(deadline, *due);
        timespec ts{};
        timespec* timeout = nullptr;
        if (deadline != Clock::time_point::max()) {
            // A deadline in the past becomes zero, since ppoll rejects a negative timeout.
            // Nanoseconds are kept because a byte time is only slightly over 1 ms: 2.5 s splits
            // into 2 and 500,000,000.
            const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            ts.tv_sec = static_cast<time_t>(ns / 1000000000);
            ts.tv_nsec = static_cast<long>(ns % 1000000000);
            timeout = &ts;
        }
        if (::ppoll(fds, count, timeout, nullptr) <= 0)
            return;
        if (fds[0].revents & POLLIN) {
            std::uint64_t counter = 0;
            // Resets the counter; otherwise each later ppoll would return immediately.
            [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &counter, sizeof counter);
        }
        if (count == 2 && (fds[1].revents & POLLIN))
            readMaster();
        // Checked after reading, so that the last input is still handled. readMaster() may have
        // closed the line itself, hence the second look at m_masterFd.
        if (count == 2 && m_masterFd >= 0 && (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)))
            closeLine(true);
    }

    void readMaster() {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(m_masterFd, chunk, sizeof chunk);
            if (n > 0) {
                takeBytes(QByteArray(chunk, static_cast<qsizetype>(n)));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN)
                closeLine(true);
            return;
        }
    }

    void takeBytes(const QByteArray& bytes) {
        for (const FrameScanner::Item& item : m_scanner.feed(bytes)) {
            switch (item.kind) {
            case FrameScanner::Item::Kind::Junk:
                emit m_owner->junkReceived(item.bytes);
                break;
            // Reported like a good frame but not passed to the model, so it gets no reply.
            case FrameScanner::Item::Kind::BadChecksum:
                emit m_owner->frameReceived(item.bytes);
                break;
            case FrameScanner::Item::Kind::Frame:
                emit m_owner->frameReceived(item.bytes);
                answer(item.bytes);
                break;
            }
        }
    }

    // The model acts on the frame even when noReply drops the answer. Reply, faults and state copy
    // are taken under one lock, so they belong together, and modelChanged comes before replySent.
    void answer(const QByteArray& frame) {
        moveMotors(Clock::now(), true);
        QByteArray reply;
        ControllerFaults faults;
        ControllerModel copy;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            reply = m_model.handle(frame);
            faults = m_faults;
            copy = m_model;
            m_moving = m_model.anyMoving();
        }
        emit m_owner->modelChanged(copy);
        if (reply.isEmpty() || faults.noReply)
            return;
        std::deque<Segment> shaped = ShapeReply(reply, faults);
        if (faults.holdReplies) {
            m_held.insert(m_held.end(), shaped.begin(), shaped.end());
            return;
        }
        transmit(std::move(shaped));
    }

    void transmit(std::deque<Segment> segments) {
        QByteArray all;
        for (Segment& s : segments) {
            all += s.bytes;
            m_tx.push_back(std::move(s));
        }
        // Tells that the bytes are queued; paced, they reach the line later.
        emit m_owner->replySent(all);
    }

    // Brings moving motors up to date once per tick, or now when forced (before a
    // frame is handled, so that a stop finds the motor where it really is).
    void moveMotors(Clock::time_point now, bool force) {
        ControllerModel copy;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            m_moving = m_model.anyMoving();
            if (!m_moving) {
                // Kept current while nothing moves, so that a motor starting later is not moved
                // for the idle time before it.
                m_lastAdvance = now;
                return;
            }
            if (!force && now - m_lastAdvance < MotionTick)
                return;
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(now - m_lastAdvance);
            if (ms.count() <= 0)
                return;
            m_model.advance(ms.count());
            // Advances by the whole milliseconds used, not to now, so fractions are not lost:
            // after 20.7 ms the model gets 20 and 0.7 ms counts towards the next tick.
            m_lastAdvance += ms;
            m_moving = m_model.anyMoving();
            copy = m_model;
        }
        emit m_owner->modelChanged(copy);
    }

    bool garbageAt(Clock::time_point t) const { return t < m_garbageUntil; }

    // Moves every byte whose time has come from the line's queue (or the garbage
    // stream) into the write buffer. Paced, a byte is complete on the line one
    // byte time after the one before it; unpaced, a segment leaves at once.
    void pump(Clock::time_point now) {
        if (m_masterFd < 0)
            return;
        const bool paced = m_paced;
        if (!m_lineBusy) {
            if (m_tx.empty() && !garbageAt(now))
                return;
            m_lineBusy = true;
            const bool spaced = paced || garbageAt(now);
            // The first byte needs a full byte time to arrive. The maximum keeps an earlier slot
            // that still lies ahead.
            m_nextSlot = std::max(m_nextSlot, now + (spaced ? ByteTime : Clock::duration::zero()));
        }
        // Catches up after a late wake with the times the bytes should have had: paced, with a
        // slot at 10 ms and now at 12.5 ms, three bytes go out, stamped 10, 11.04 and 12.08 ms.
        while (m_lineBusy && m_nextSlot <= now) {
            const Clock::time_point complete = paced || garbageAt(m_nextSlot) ? m_nextSlot : now;
            // Must come before the new byte is taken, or bytes already due would leave together
            // with it.
            m_adapter.release(complete, m_writeBuffer);
            // Garbage takes the slots ahead of the queue and is spaced even when unpaced. A
            // segment cut off midway resumes at m_txOffset.
            if (garbageAt(m_nextSlot)) {
                lineByte(QByteArray(1, static_cast<char>(m_random.bounded(256))), complete);
                m_nextSlot += ByteTime;
                continue;
            }
            if (m_tx.empty()) {
                // Reached only once the slot after the last byte has come, so a reply queued
                // before then follows without a gap.
                m_lineBusy = false;
                break;
            }
            Segment& s = m_tx.front();
            if (paced) {
                lineByte(QByteArray(1, s.bytes.at(m_txOffset++)), complete);
                m_nextSlot += ByteTime;
            } else {
                lineByte(s.bytes.mid(m_txOffset), complete);
                m_txOffset = static_cast<int>(s.bytes.size());
            }
            if (m_txOffset >= s.bytes.size()) {
                // lineByte() has already counted the last byte, so m_lineBytes is the position
                // just past the reply.
                if (s.endsReply)
                    m_replyEnds.push_back({m_lineBytes, complete});
                // The pause adds to the byte time when paced: after a 5 ms gap the next byte is
                // complete 6.04 ms after the last one.
                m_nextSlot += std::chrono::milliseconds(s.pauseAfterMs);
                m_tx.pop_front();
                m_txOffset = 0;
            }
        }
    }

    // Garbage has to pass through here too, or m_lineBytes would no longer match what flush()
    // counts as written.
    void lineByte(const QByteArray& bytes, Clock::time_point complete) {
        m_adapter.take(bytes, complete);
        m_lineBytes += bytes.size();
    }

    // The replies whose last byte has now gone to the panel's side.
    void replyEndsWritten() {
        const auto now = Clock::now();
        // With replies ending at 10 and 20 and 15 bytes written, only the first is reported.
        while (!m_replyEnds.empty() && m_replyEnds.front().first <= m_writtenBytes) {
            emit m_owner->replyHandedOn(NsOf(m_replyEnds.front().second), NsOf(now));
            m_replyEnds.pop_front();
        }
    }

    static qint64 NsOf(Clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    }

    // A write may take only part of the buffer, so it repeats. On EAGAIN the rest stays, and
    // waitForWork() asks for POLLOUT.
    void flush() {
        while (m_masterFd >= 0 && !m_writeBuffer.isEmpty()) {
            const ssize_t n = ::write(m_masterFd, m_writeBuffer.constData(),
                                      static_cast<size_t>(m_writeBuffer.size()));
            if (n > 0) {
                m_writeBuffer.remove(0, static_cast<qsizetype>(n));
                m_writtenBytes += n;
                replyEndsWritten();
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN) {
                // Counted all the same, or the written count would lag behind m_lineBytes and
                // later replies would be reported late.
                m_writtenBytes += m_writeBuffer.size(); // gone, as if written
                m_writeBuffer.clear();
            }
            return;
        }
    }

    ControllerEngine* m_owner;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    int m_wakeFd = -1;
    std::mutex m_taskMutex;
    std::deque<std::packaged_task<void()>> m_tasks;

    // Engine thread only (or the caller while the thread is not running).
    int m_masterFd = -1;
    int m_slaveFd = -1;
    FrameScanner m_scanner;
    std::deque<Segment> m_tx;
    std::deque<Segment> m_held; // replies kept back (holdReplies)
    // How much of the front segment of m_tx is already on the line.
    int m_txOffset = 0;
    bool m_lineBusy = false;
    // When the next byte is complete, or when the line falls idle if none follows.
    Clock::time_point m_nextSlot{};
    Clock::time_point m_garbageUntil{};
    // Bytes the adapter has handed on that the pseudo-terminal has not yet accepted.
    QByteArray m_writeBuffer;
    AdapterStage m_adapter;
    // Bytes that went onto the line since the engine started, and where and when
    // each reply's last byte did.
    qint64 m_lineBytes = 0;
    qint64 m_writtenBytes = 0;
    std::deque<std::pair<qint64, Clock::time_point>> m_replyEnds;
    // The moment up to which the model's motion has been worked out.
    Clock::time_point m_lastAdvance = Clock::now();
    bool m_moving = false;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
};

ControllerEngine::ControllerEngine(QObject* parent)
    : QObject(parent), m_worker(std::make_unique<Worker>(this)) {
    // Lets modelChanged carry its argument through queued connections.
    qRegisterMetaType<ControllerModel>();
}

// Defined here because unique_ptr needs the complete Worker to delete it.
ControllerEngine::~ControllerEngine() = default;

bool ControllerEngine::start() {
    return m_worker->startThread();
}

void ControllerEngine::stop() {
    m_worker->stopThread();
    // With the thread joined, this runs on the caller's thread and so does its signal. A later
    // start() opens a new pseudo-terminal.
    m_worker->closeLine(true);
}

QString ControllerEngine::errorString() const {
    std::lock_guard<std::mutex> lock(m_worker->m_stateMutex);
    return m_worker->m_error;
}

QString ControllerEngine::slavePath() const {
    std::lock_guard<std::mutex> lock(m_worker->m_stateMutex);
    return m_worker->m_path;
}

bool ControllerEngine::isConnected() const {
    std::lock_guard<std::mutex> lock(m_worker->m_stateMutex);
    return m_worker->m_connected;
}

// The thread keeps running without a line, until reopen() gives it a new one.
void ControllerEngine::hangUp() {
    m_worker->call([this] { m_worker->closeLine(true); });
}

QString ControllerEngine::reopen() {
    bool ok = false;
    // One task for both steps, so the engine does no other work between them.
    m_worker->call([this, &ok] {
        m_worker->closeLine(true);
        ok = m_worker->openLine();
    });
    return ok ? slavePath() : QString();
}

void ControllerEngine::setPaced(bool paced) {
    m_worker->m_paced = paced;
}

bool ControllerEngine::isPaced() const {
    return m_worker->m_paced;
}

void ControllerEngine::setAdapter(const AdapterModel& model) {
    m_worker->call([this, model] {
        // What the old adapter held leaves now; the new one starts empty.
        m_worker->switchAdapter(model);
    });
    emit adapterChanged(model);
}

AdapterModel ControllerEngine::adapter() const {
    std::lock_guard<std::mutex> lock(m_worker->m_stateMutex);
    return m_worker->m_adapterModel;
}

// Applies to frames answered from now on. Replies already held stay held even if holdReplies is
// switched off; only releaseReplies() sends them.
void ControllerEngine::setFaults(const ControllerFaults& faults) {
    std::lock_guard<std::mutex> lock(m_worker->m_stateMutex);
    m_worker->m_faults = faults;
}

void ControllerEngine::releaseReplies() {
    m_worker->call([this] { m_worker->releaseHeld(); });
}

ControllerFaults ControllerEngine::faults() const {
    std::lock_guard<std::mutex> lock(m_worker->m_stateMutex);
    return m_worker->m_faults;
}

void ControllerEngine::sendGarbage(int durationMs) {
    m_worker->call([this, durationMs] { m_worker->startGarbage(durationMs); });
}

// Motion is as of the last moveMotors(), so it can be about one tick old.
ControllerModel ControllerEngine::snapshot() const {
    std::lock_guard<std::mutex> lock(m_worker->m_stateMutex);
    return m_worker->m_model;
}

// Changes the model directly under the mutex, without a task, and emits on the caller's thread.
void ControllerEngine::setInput(int n, bool active) {
    ControllerModel copy;
    {
        std::lock_guard<std::mutex> lock(m_worker->m_stateMutex);
        m_worker->m_model.setInput(n, active);
        copy = m_worker->m_model;
    }
    emit modelChanged(copy);
}
