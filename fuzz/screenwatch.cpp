/*
 * Watchers that each drive one screen over a fake serial line and compare it with a model kept
 * beside it; a broken expectation ends the run through Check(). Watch::receive() takes the
 * screen's state through beforeRead(), feeds the bytes in, lets the mirror work out what the
 * screen was handed, and checkReply() compares the outcome. Watch::check() then goes over the log,
 * the screen's state and the frames written since its last call. A constructor must attach line,
 * link and log before the screen is driven, as the shared code works through those pointers.
 * restart() lets one screen serve many runs.
 */
#include "screenwatch.h"
#include "consolecontrols.h"
#include "controls.h"
#include "testports.h"

#include "consolescreen.h"
#include "fire.h"
#include "iotestscreen.h"
#include "lamp.h"
#include "look.h"
#include "portmap.h"
#include "receive.h"
#include "statusscreen.h"
#include "steprules.h"
#include "stopkey.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPair>
#include <QPointer>
#include <QSignalBlocker>
#include <utility>

namespace Fuzz {

namespace {

// The cast matters because char may be signed: a stored FF could otherwise read as -1 and never
// equal 0xFF. pos must lie inside bytes.
std::uint8_t At(const QByteArray& bytes, int pos) {
    return std::uint8_t(bytes[pos]);
}

// Stops at byte 8 because byte 9 of a ten-byte frame is the checksum. The frame must already be
// known to be long enough.
bool DataBytesZero(const QByteArray& frame, int from) {
    for (int i = from; i <= 8; ++i) {
        if (frame[i] != 0)
            return false;
    }
    return true;
}

// Port 1 is the watched line; the system's list is a fixed one, the same on
// every machine and quick to read (the port button and the port field's help
// list it at every use).
void BindPort() {
    ProgramPorts().setLister([] {
        return QList<PortMap::PortInfo>{{QStringLiteral("/dev/ttyUSB0"),
                                         QStringLiteral("USB serial"),
                                         {},
                                         QStringLiteral("F1")},
                                        {QStringLiteral("/dev/ttyS0"), {}, {}, {}}};
    });
    ProgramPorts().bind(1, QStringLiteral("fuzz-line"));
}

// Objects given to deleteLater() normally wait for the event loop. Posting with a null receiver
// deletes the waiting objects of the whole thread now, so they do not pile up from one watch to
// the next.
void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Works out what the screen must have been handed after this chunk, or nullopt when the bytes
// still wait for their event. The two resync pointers are both null for a screen without that
// flag, or both set: the check of the second reads through the first.
std::optional<QByteArray> ReceiveMirror::arrived(const QByteArray& chunk, const SerialLink& comm,
                                                 const bool* resyncBefore,
                                                 const bool* resyncAfter) {
    m_waiting += chunk;
    if (m_waiting.isEmpty())
        return std::nullopt;
    // Bytes still in the link mean that the event has not come. Chunks of 3 and 3 bytes leave 6
    // waiting here; one more byte empties the link, and the code below takes all 7 as one read.
    if (comm.inBufferCount() != 0) {
        Check(comm.inBufferCount() == m_waiting.size(), "bytes wait in the order they came");
        Check(m_waiting.size() < 7, "seven waiting bytes raise the receive event");
        return std::nullopt;
    }
    const QByteArray read = std::exchange(m_waiting, QByteArray());
    Check(read.size() >= 7, "no receive event before seven bytes wait");
    const bool dropped = resyncBefore && !*resyncBefore && At(read, 0) != 0xFF;
    // A read that starts with FF leaves the flag false, so a later read may still lose its first
    // byte. Once a byte has been dropped the flag stays true and nothing more is dropped.
    if (resyncAfter)
        Check(*resyncAfter == (*resyncBefore || dropped),
              "one leading byte that is not FF is dropped once per visit");
    // The log and the screen's handling see different bytes after a drop. Read 13 FF AA 00 A5 00
    // 01 logs FF AA 00 A5 00 01, while the value returned is FF AA 00 A5 00 01 01, seven bytes
    // again with the last one repeated.
    const QByteArray logged = dropped ? read.mid(1) : read;
    m_log += LogTextOf(logged);
    if (logged.size() < 2)
        return std::nullopt;
    // The resync moves the bytes down and leaves the final one where it was.
    return dropped ? logged + read.right(1) : read;
}

void ReceiveMirror::check(const ReceiveLog& log, const SerialLink& comm) {
    Check(log.text() == m_log, "the log shows exactly the bytes logged");
    // Tests just the part added since the previous check, so a long log is not parsed again each
    // time. The comparison above lets m_log stand for the real text.
    Check(IsWellFormedLog(QStringView(m_log).mid(m_wellFormed).toString()),
          "the log holds hex tokens, each with one blank");
    m_wellFormed = m_log.size();
    Check(comm.inBufferCount() == m_waiting.size(), "no byte is lost before its event");
}

Watch::Watch() = default;
Watch::~Watch() = default;

// Keeps plain pointers without ownership. The line belongs to the screen it was moved into, so all
// three are good for as long as that screen lives.
void Watch::attach(FakeLine* line, SerialLink& comm, ReceiveLog& log) {
    m_line = line;
    m_comm = &comm;
    m_log = &log;
}

bool Watch::portOpen() const {
    return m_comm->portOpen();
}

void Watch::receive(const QByteArray& chunk) {
    if (!portOpen())
        return;
    // The state must be taken before the bytes go in, since the screen may handle them, and change
    // its step, within the call below.
    beforeRead();
    // Points at the screen's live flag, hence the copy of its old value; after the read the same
    // pointer gives the new one. Null means that the screen has no such flag.
    bool* flag = resync();
    const bool before = flag ? *flag : false;
    ::receive(*m_comm, *m_line, chunk);
    checkReply(m_mirror.arrived(chunk, *m_comm, flag ? &before : nullptr, flag));
}

// The mirror gives up its waiting bytes together with the line, or check() would go on expecting
// them in the link.
void Watch::hangUp() {
    m_line->hangUp();
    m_mirror.dropWaiting();
}

// Screen and mirror must be cleared as a pair, because check() compares the two texts in full.
void Watch::clearLog() {
    clickLog();
    m_mirror.cleared();
}

void Watch::restart() {
    if (m_comm->inBufferCount() > 0) {
        // The bytes left from the last run are dropped unseen by the screen.
        const QSignalBlocker unseen(m_comm);
        // Fewer than seven leftover bytes would not reach the usual threshold; 1 lets even a
        // single byte be delivered. The old value goes back afterwards, as the mirror relies on
        // it.
        const int threshold = m_comm->rThreshold();
        m_comm->setRThreshold(1);
        m_comm->deliverReceive();
        m_comm->setRThreshold(threshold);
    }
    m_mirror.dropWaiting();
    m_line->clearWrites();
    // An index into the line's list of writes, so it has to return to 0 whenever that list is
    // cleared.
    m_framesSeen = 0;
    clearLog();
}

// Returns the frames written since the previous call, each already checked, so a caller can look
// further into them without seeing one twice.
QList<QByteArray> Watch::check() {
    Check(m_line->writesWhileClosed() == 0, "nothing is written while the port is closed");
    // Bytes waiting when a port closes are not expected to reach the screen, whoever closed it.
    if (!portOpen())
        m_mirror.dropWaiting();
    m_mirror.check(*m_log, *m_comm);
    checkState();
    const QList<QByteArray>& writes = m_line->writes();
    QList<QByteArray> fresh = writes.mid(m_framesSeen);
    m_framesSeen = writes.size();
    for (const QByteArray& frame : std::as_const(fresh)) {
        // The form is checked first: isOwnFrame() reads fixed positions up to byte 8 without
        // testing the length.
        Check(IsCommandFrame(frame), "every frame is ten bytes, FF AA 00, checksum");
        Check(isOwnFrame(frame), "a screen sends only its own commands");
    }
    return fresh;
}

// The console.

// What the console's load left in its controls.
struct ConsoleWatch::Loaded {
    QList<QPair<QPointer<QLineEdit>, QString>> texts;
    QList<QPair<QPointer<QComboBox>, QString>> boxes;
    QList<QPair<QPointer<ColourButton>, QColor>> colours;
    int slider = 0;
    int period = 0;

    // Searches the whole widget tree, so a new field, box or colour button is covered without
    // being named here. It has to run after the load, whose results it records.
    explicit Loaded(ConsoleScreen& s) {
        for (QLineEdit* edit : s.findChildren<QLineEdit*>())
            texts.append({edit, edit->text()});
        for (QComboBox* box : s.findChildren<QComboBox*>())
            boxes.append({box, box->currentText()});
        for (ColourButton* button : s.findChildren<ColourButton*>())
            colours.append({button, button->backColour()});
        slider = Control<QScrollBar>(&s, "HScroll1")->value();
        period = s.CaseTimer.interval();
    }

    // The slider goes first, so that anything its change writes into a field is overwritten by the
    // stored text.
    void restore(ConsoleScreen& s) const {
        // Only what differs is set: a colour is a style sheet, slow to apply.
        Control<QScrollBar>(&s, "HScroll1")->setValue(slider);
        for (const auto& [edit, text] : texts) {
            if (edit->text() != text)
                edit->setText(text);
        }
        for (const auto& [box, text] : boxes) {
            if (box->currentText() != text)
                box->setCurrentText(text);
        }
        for (const auto& [button, colour] : colours) {
            if (button->backColour() != colour)
                button->setBackColour(colour);
        }
        // Comes after the controls, so ticks that setting them might start are stopped as well.
        s.stopTicks();
        s.CaseTimer.setInterval(period);
    }
};

ConsoleWatch::ConsoleWatch(bool openPort) {
    BindPort();
    auto line = std::make_unique<FakeLine>();
    // Taken before the move, which leaves the unique_ptr empty; the watch needs the line
    // afterwards to feed it and read its writes.
    FakeLine* raw = line.get();
    m_screen = std::make_unique<ConsoleScreen>(host, std::move(line));
    m_screen->findChild<StopKey*>()->setClock(m_stopKeyClock);
    attach(raw, m_screen->link, m_screen->receiveLog);
    // Stands in for the program's switch: the screen is unloaded but not destroyed, so restart()
    // can load the same object again.
    host.onSwitch = [this](QWidget*) {
        Check(!portOpen(), "a screen closes its port before the next one loads");
        m_screen->unload();
    };
    m_screen->load();
    // Recorded before the port is opened, so restore() leads back to the state of a closed port.
    m_asLoaded = std::make_unique<Loaded>(*m_screen);
    if (openPort) {
        Control<QLineEdit>(m_screen, "Text2")->setText(QStringLiteral("1"));
        Fire(*m_screen, &ConsoleScreen::portButtonClicked);
        Check(portOpen(), "the port button opens port 1");
    }
}

ConsoleWatch::~ConsoleWatch() {
    // The screen goes first, so that deletions it posts while being destroyed are in the queue
    // when it is flushed.
    m_screen.reset();
    FlushDeletes();
}

bool ConsoleWatch::loaded() const {
    return m_screen->isLoaded();
}

void ConsoleWatch::restart() {
    ConsoleScreen& s = *m_screen;
    s.link.setPortOpen(false);
    if (!s.isLoaded()) {
        // Left for another screen: loaded again, as the switch back does it,
        // with its lists emptied first (the load fills them).
        for (int motor = 1; motor <= 6; ++motor)
            MotorRow(&s, motor).direction->clear();
        Control<QListWidget>(&s, "List1")->clear();
        // Keeps the host's port choice but clears reopen, so the new load is not asked to open the
        // port.
        PortState choice = host.portState();
        choice.reopen = false;
        host.keepPortState(choice);
        s.load();
    }
    // Must follow the load: setCurrentText() on a box that is not editable selects an entry just
    // if the list holds it, and the direction lists may have been emptied above.
    m_asLoaded->restore(s);
    s.ConsoleStep = 0;
    host.targets.clear();
    // Runs last, so frames and log text left by the reload or the restoring do not count towards
    // the next run.
    Watch::restart();
}

// Opens port 1 without the port button, unlike the constructor, and therefore starts the ticks and
// sets the button's colour itself. The port number has to be set before the port opens.
void ConsoleWatch::reopen() {
    ConsoleScreen& s = *m_screen;
    s.link.setCommPort(1);
    s.link.setPortOpen(true);
    s.startTicks();
    Control<ColourButton>(&s, "Command1")->setBackColour(BusyColour());
}

void ConsoleWatch::beforeRead() {
    m_stepBefore = m_screen->ConsoleStep;
}

// The step moves when the old step has a row, that row waits instead of sending, and byte 3 of the
// read names the row's motor. In every other case, a read still waiting included, the step must be
// what it was.
void ConsoleWatch::checkReply(const std::optional<QByteArray>& handed) {
    const auto row = StepRules::ConsoleRowOf(m_stepBefore);
    const bool fits =
        handed && row && !row->sends && handed->size() > 3 && At(*handed, 3) == row->motor;
    Check(m_screen->ConsoleStep == (fits ? row->then : m_stepBefore),
          "a reply naming the awaited motor moves its chain on by one step, any other "
          "read changes nothing");
    // Button 0 marks a row that finishes no chain, so there is no colour to look at.
    if (fits && row->button != 0) {
        const ColourButton* button =
            row->button == 16  ? Control<ColourButton>(m_screen, "Command16")
            : row->button == 8 ? Control<ColourButton>(m_screen, "Command8")
                               : Control<ColourButton>(m_screen, "Command15");
        Check(button->backColour() == IdleColour(), "the chain's button shows it is done");
    }
}

void ConsoleWatch::checkState() {
    Check(StepRules::IsConsoleStep(m_screen->ConsoleStep), "ConsoleStep holds a chain's value");
}

// Byte 4 selects the command. Command 0 must carry BC in byte 3 and zeros after it, as in FF AA 00
// BC 00 00 00 00 00 65; for the other commands listed the remaining bytes are left open. 0B and 0C
// are refused here, as they belong to the I/O test screen.
bool ConsoleWatch::isOwnFrame(const QByteArray& frame) const {
    switch (At(frame, 4)) {
    case 0x00:
        return At(frame, 3) == 0xBC && DataBytesZero(frame, 5);
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x09:
    case 0x0A:
    case 0x0D:
    case 0x0E:
    case 0x0F:
        return true;
    default:
        return false;
    }
}

// Goes through the screen's own click handler, so the clearing itself is under test too.
void ConsoleWatch::clickLog() {
    Fire(*m_screen, &ConsoleScreen::receiveLogClicked);
}

struct ControlSnapshot::Kept {
    QList<QPair<QPointer<QLineEdit>, QString>> texts;
    QList<QPair<QPointer<ColourButton>, QColor>> colours;
    QList<QPair<QPointer<Lamp>, QColor>> lamps;
};

ControlSnapshot::ControlSnapshot(QWidget& screen) : m_kept(std::make_unique<Kept>()) {
    for (QLineEdit* edit : screen.findChildren<QLineEdit*>())
        m_kept->texts.append({edit, edit->text()});
    for (ColourButton* button : screen.findChildren<ColourButton*>())
        m_kept->colours.append({button, button->backColour()});
    for (Lamp* lamp : screen.findChildren<Lamp*>())
        m_kept->lamps.append({lamp, lamp->backColour()});
}

ControlSnapshot::~ControlSnapshot() = default;

// Covers line edits, colour buttons and lamps. Timers and combo boxes are not part of the
// snapshot, which is why LoadAgain() sets the timer itself.
void ControlSnapshot::restore() const {
    // Only what differs is set: a colour is a style sheet, slow to apply.
    for (const auto& [edit, text] : m_kept->texts) {
        if (edit->text() != text)
            edit->setText(text);
    }
    for (const auto& [button, colour] : m_kept->colours) {
        if (button->backColour() != colour)
            button->setBackColour(colour);
    }
    for (const auto& [lamp, colour] : m_kept->lamps) {
        if (lamp->backColour() != colour)
            lamp->setBackColour(colour);
    }
}

namespace {

// A secondary screen loaded again as the switch to it does: port closed, its
// controls as its first load left them, the timer at its first period, then
// its load on port number `portNumber`.
template <class Screen>
void LoadAgain(Screen& s, const ControlSnapshot& asLoaded, RecordingHost& host,
               std::int16_t portNumber) {
    // Closed before anything else, so the controls are not put back while the line is live.
    s.link.setPortOpen(false);
    asLoaded.restore();
    host.targets.clear();
    s.stopTicks();
    s.CaseTimer.setInterval(50);
    // Has to be in place before load(), which takes its port from the host.
    host.keepPortState({portNumber, {}, false, {}});
    s.load();
}

} // namespace

// The I/O test screen.

IoTestWatch::IoTestWatch(std::int16_t portNumber) {
    BindPort();
    // There is no port button step here: the port number reaches the screen through the host's
    // stored state, which must be set before the load.
    host.keepPortState({portNumber, {}, false, {}});
    auto line = std::make_unique<FakeLine>();
    FakeLine* raw = line.get();
    m_screen = std::make_unique<IoTestScreen>(host, std::move(line));
    attach(raw, m_screen->link, m_screen->receiveLog);
    host.onSwitch = [this](QWidget*) {
        Check(!portOpen(), "a screen closes its port before the next one loads");
        m_screen->unload();
    };
    m_screen->load();
    m_asLoaded = std::make_unique<ControlSnapshot>(*m_screen);
}

bool IoTestWatch::loaded() const {
    return m_screen->isLoaded();
}

void IoTestWatch::reload(std::int16_t portNumber) {
    LoadAgain(*m_screen, *m_asLoaded, host, portNumber);
    // Follows the load, so that frames and log text the load may have caused are cleared away.
    restart();
}

IoTestWatch::~IoTestWatch() {
    m_screen.reset();
    FlushDeletes();
}

void IoTestWatch::restart() {
    Watch::restart();
    // Lets the first read of the new run drop a leading byte again, as on a fresh visit.
    m_screen->resyncDone = false;
    for (QLineEdit* box : Controls<QLineEdit>(m_screen, Names::InputBoxes))
        box->setText(QStringLiteral("OF"));
}

bool* IoTestWatch::resync() {
    return &m_screen->resyncDone;
}

// Copies the texts, since the boxes themselves change during the read and checkReply() needs the
// old contents.
void IoTestWatch::beforeRead() {
    m_stepBefore = m_screen->ScanStep;
    m_boxesBefore.clear();
    for (const QLineEdit* box : Controls<QLineEdit>(m_screen, Names::InputBoxes))
        m_boxesBefore.append(box->text());
}

void IoTestWatch::checkReply(const std::optional<QByteArray>& handed) {
    const IoTestScreen& s = *m_screen;
    if (!handed) {
        Check(s.ScanStep == m_stepBefore, "only a read handed over moves the scan");
        return;
    }
    // Worked out from the step before the read. Any read handed over counts as a reply here,
    // whatever its bytes are.
    Check(s.ScanStep == StepRules::ScanAfterReply(m_stepBefore),
          "a reply moves a waiting scan on and leaves every other step");
    QStringList expected = m_boxesBefore;
    if (StepRules::ScanWaits(m_stepBefore) && handed->size() > 6) {
        // Maps a waiting step to its box: step 2 gives index 0, step 26 gives index 12. A byte 6
        // other than 0 or 1 leaves the text alone although the scan still moves on.
        QString& box = expected[m_stepBefore / 2 - 1];
        if (At(*handed, 6) == 1)
            box = QStringLiteral("ON");
        else if (At(*handed, 6) == 0)
            box = QStringLiteral("OF");
    }
    for (std::size_t i = 0; i < Controls<QLineEdit>(&s, Names::InputBoxes).size(); ++i)
        Check(Controls<QLineEdit>(&s, Names::InputBoxes)[i]->text() == expected[qsizetype(i)],
              "byte 6 of a reply shows in the box of the input asked for, and only there");
    if (s.ScanStep == 27)
        Check(Control<ColourButton>(&s, "Sacmd")->backColour() == IdleColour(),
              "a reply answers the output command");
}

void IoTestWatch::checkState() {
    const IoTestScreen& s = *m_screen;
    Check(StepRules::IsScanStep(s.ScanStep), "ScanStep holds one of 0 to 27");
    const auto onOrOff = [](const QString& text) {
        return text == QLatin1String("ON") || text == QLatin1String("OF");
    };
    // Starts at 1, so the text of the first box is not held to ON or OF here; checkReply() still
    // compares it.
    for (std::size_t i = 1; i < Controls<QLineEdit>(&s, Names::InputBoxes).size(); ++i)
        Check(onOrOff(Controls<QLineEdit>(&s, Names::InputBoxes)[i]->text()),
              "an input box shows ON or OF");
    Check(onOrOff(Control<QLineEdit>(&s, "Ovtxt")->text()), "the output state shows ON or OF");
}

// Command 0B asks for one input, 1 to 13 in byte 5, with zeros after it: input 13 is FF AA 00 00
// 0B 0D 00 00 00 C1. Command 0C may use bytes 5 and 6 freely, but 7 and 8 must be zero.
bool IoTestWatch::isOwnFrame(const QByteArray& frame) const {
    if (At(frame, 3) != 0)
        return false;
    if (At(frame, 4) == 0x0B)
        return At(frame, 5) >= 1 && At(frame, 5) <= 13 && DataBytesZero(frame, 6);
    return At(frame, 4) == 0x0C && DataBytesZero(frame, 7);
}

void IoTestWatch::clickLog() {
    Fire(*m_screen, &IoTestScreen::receiveLogClicked);
}

// The status screen.

StatusWatch::StatusWatch(std::int16_t portNumber) {
    BindPort();
    host.keepPortState({portNumber, {}, false, {}});
    auto line = std::make_unique<FakeLine>();
    FakeLine* raw = line.get();
    m_screen = std::make_unique<StatusScreen>(host, std::move(line));
    attach(raw, m_screen->link, m_screen->receiveLog);
    host.onSwitch = [this](QWidget*) {
        Check(!portOpen(), "a screen closes its port before the next one loads");
        m_screen->unload();
    };
    m_screen->load();
    m_asLoaded = std::make_unique<ControlSnapshot>(*m_screen);
}

bool StatusWatch::loaded() const {
    return m_screen->isLoaded();
}

void StatusWatch::reload(std::int16_t portNumber) {
    LoadAgain(*m_screen, *m_asLoaded, host, portNumber);
    restart();
}

StatusWatch::~StatusWatch() {
    m_screen.reset();
    FlushDeletes();
}

void StatusWatch::restart() {
    Watch::restart();
    StatusScreen& s = *m_screen;
    s.resyncDone = false;
    // Clears what the last run stored, so that its status bytes cannot influence the next one.
    s.InputStatusLow = s.InputStatusHigh = s.OutputStatusLow = s.OutputStatusHigh = 0;
    s.MotorStatus12 = s.MotorStatus34 = s.MotorStatus56 = 0;
}

bool* StatusWatch::resync() {
    return &m_screen->resyncDone;
}

namespace {

// The stored status bytes in a fixed order, to compare before and after a read.
std::array<std::uint8_t, 7> Stored(const StatusScreen& s) {
    return {s.InputStatusLow, s.InputStatusHigh, s.OutputStatusLow, s.OutputStatusHigh,
            s.MotorStatus12,  s.MotorStatus34,   s.MotorStatus56};
}

} // namespace

void StatusWatch::beforeRead() {
    m_kindBefore = m_screen->StatusKind;
    m_storedBefore = Stored(*m_screen);
}

// Starts from the values before the read and overwrites just what a recognised reply carries, so a
// stray write to any other stored byte shows up as a difference.
void StatusWatch::checkReply(const std::optional<QByteArray>& handed) {
    const StatusScreen& s = *m_screen;
    std::int16_t kind = m_kindBefore;
    std::array<std::uint8_t, 7> stored = m_storedBefore;
    // Byte 2 and the checksum play no part in recognising a reply. The length test comes first and
    // keeps the reads of bytes 4 to 6 in range.
    if (handed && handed->size() >= 7 && At(*handed, 0) == 0xFF && At(*handed, 1) == 0xAA) {
        const std::uint8_t b4 = At(*handed, 4), b5 = At(*handed, 5), b6 = At(*handed, 6);
        switch (At(*handed, 3)) {
        case 0xA5:
            kind = 1;
            // The high byte comes first on the line: FF AA 00 A5 00 02 81 stores low 81 and high
            // 02. After a dropped byte, byte 6 may be the repeated one: FF AA 00 A5 00 01 01
            // stores 01 in both.
            stored[0] = b6;
            stored[1] = b5;
            break;
        case 0xB5:
            kind = 2;
            stored[2] = b6;
            stored[3] = b5;
            break;
        case 0xC5:
            kind = 3;
            // Motor replies use all three bytes, stored in the order they arrive, unlike the
            // swapped pairs above.
            stored[4] = b4;
            stored[5] = b5;
            stored[6] = b6;
            break;
        default:
            break;
        }
    }
    Check(s.StatusKind == kind, "a status reply names its row; any other read changes none");
    Check(Stored(s) == stored, "a status reply stores its own bytes and no others");
    // Compares with the bytes as handed over, so after a drop the repeated final byte is expected
    // as well.
    if (handed)
        Check(s.lastRead == *handed, "the screen keeps the bytes of the last read");
}

void StatusWatch::checkState() {
    const StatusScreen& s = *m_screen;
    Check(StepRules::IsStatusKind(s.StatusKind), "StatusKind holds one of 0 to 3");
    const auto lit = [](const Lamp* lamp) {
        // A QColor made from an RGB number ignores the alpha bits and is opaque, so these compare
        // equal to plain red and white.
        return lamp->backColour() == QColor(0xFF0000) || lamp->backColour() == QColor(0xFFFFFF);
    };
    for (const Lamp* lamp : Controls<Lamp>(&s, Names::InputLamps))
        Check(lit(lamp), "a lamp is red or white");
    for (const Lamp* lamp : Controls<Lamp>(&s, Names::OutputLamps))
        Check(lit(lamp), "a lamp is red or white");
    for (const Lamp* lamp : Controls<Lamp>(&s, Names::MotorLamps))
        Check(lit(lamp), "a lamp is red or white");
}

// A status request has its target in byte 3 and nothing but zeros in bytes 4 to 8; the one for A5
// is FF AA 00 A5 00 00 00 00 00 4E.
bool StatusWatch::isOwnFrame(const QByteArray& frame) const {
    const std::uint8_t target = At(frame, 3);
    return (target == 0xA5 || target == 0xB5 || target == 0xC5) && DataBytesZero(frame, 4);
}

void StatusWatch::clickLog() {
    Fire(*m_screen, &StatusScreen::receiveLogClicked);
}

} // namespace Fuzz
