#pragma once
// The one failure type of the panel and its tool. Conversions and the serial
// layer throw it; every event handler runs through one guard (Screen::handle)
// that catches it and hands it to the screen's FailureReporter.
//
// A failure is data: what went wrong (its fault) and the facts the operator
// needs (the field's key, the value and the range; the port number, the device
// and the system's own words; the ports there are). It holds no words of its
// own: each program turns it into its words in one place (the panel's words
// unit, the tool's own), so the lower layers never decide how a failure reads.

#include <QList>
#include <QMetaType>
#include <QString>
#include <exception>
#include <optional>

// One serial port as a failure names it among the ports there are: its number,
// the device and what the system and the adapter say of it.
struct SeenPort {
    int number = 0;
    QString device;
    QString description;
    QString manufacturer;
    QString serialNumber;
    std::optional<int> latencyMs; // a USB adapter's latency timer
};

class Failure : public std::exception {
public:
    // What kind of trouble: a value the operator gave, the port or line, or an
    // error of the program itself (caught by the last-resort catch).
    enum class Kind { Range, Port, Internal };

    // What went wrong, and so which facts are set.
    enum class Fault {
        // A value outside what its field or frame accepts: field, number or
        // text, range.
        OutOfRange,
        // A field's whole text is not a number: field, text (empty: the field
        // is blank), range.
        NotANumber,
        // A value inside its range whose fraction carries the frame's low byte
        // over: field, number, range.
        CarriedOver,
        // The port field: holds nothing but blanks (field); a plain number
        // outside the port numbers (field, text, range); a text that reads as
        // such a number (field, text, number, range).
        PortFieldEmpty,
        PortFieldOutOfRange,
        PortFieldNotANumber,
        // A number that names no port: port, text (as typed, may be empty),
        // ports.
        NoSuchPort,
        // The port's number cannot change while the port is open.
        PortNumberFixed,
        // The port is open already: port.
        PortAlreadyOpen,
        // The line's device is open already: device.
        DeviceAlreadyOpen,
        // Opening the device (port: the port it was opened for, 0 when none):
        // gone (device, system, ports); opened by another program; held by
        // another program; refused to this user (device, system, access,
        // who, mode); an input/output error; not a serial port; the settings
        // refused; any other refusal (device, system).
        DeviceMissing,
        DeviceOpenedElsewhere,
        DeviceHeld,
        AccessRefused,
        DeviceInputOutput,
        NotSerial,
        SettingsRefused,
        CannotOpen,
        // The line refused bytes: it is not open; the bytes did not go out
        // (device, system).
        LineNotOpen,
        NotSent,
        // The link was asked to send with no port open.
        PortNotOpen,
        // The line went away under the open port: port, device, system;
        // `sending` when a send found it so.
        LineLost,
        // A settings text that cannot be read: text.
        BadSettings,
        // A secondary screen found no port chosen on the console.
        NoPortChosen,
        // Words a program above the link made itself: text, field.
        Said,
        // An error of the program: text (what the exception said).
        ProgramError,
    };

    // Why the system refuses this user the device, as its owner, group and
    // access bits show it.
    enum class Access {
        Unknown, // the device could not be looked at
        Group,   // readable and writable by its group (who)
        Owner,   // by its owner only (who, mode)
        Nobody,  // by no one (mode)
    };

    // The facts; only those of the fault are set.
    struct Facts {
        QString field;                // the key of the field (its identity, not its caption)
        QString text;                 // a text as the operator or a program gave it
        std::optional<double> number; // a value as read
        QString range;                // "0～255"
        int port = 0;
        QString device;
        QString system; // the system's own words
        QList<SeenPort> ports;
        Access access = Access::Unknown;
        QString who;  // the device's group or owner
        QString mode; // its access bits, "600"
        bool sending = false;
        // The port the device was being opened for when the line refused it;
        // the words name it first. 0: none.
        int openFor = 0;
    };

    Failure(Fault fault, Facts facts);
    // A failure in words its program made itself (Fault::Said), naming `field`
    // when it concerns one.
    Failure(Kind kind, QString said, QString field = {});

    // A value outside what its field or frame byte accepts, e.g.
    // outOfRange("home_signal", 256, "0～255"); the text form keeps the value as
    // it was typed.
    static Failure outOfRange(const QString& field, double value, const QString& range);
    static Failure outOfRange(const QString& field, const QString& value, const QString& range);

    // The same escapes the words of a failure use for the system's own words
    // (its error texts, device paths, what a USB adapter says of itself): a
    // character that would act on the text around it instead of showing itself
    // (control and format characters such as U+202E or U+200B, line separators,
    // a lone surrogate) is shown as its escape, "<U+202E>".
    static QString escaped(const QString& text);
    // The text one character at a time as escaped shows it.
    static QList<QString> shownCharacters(const QString& text);

    Fault fault() const { return m_fault; }
    Kind kind() const { return m_kind; }
    const Facts& facts() const { return m_facts; }
    // The key of the field the failure names, empty when it names none.
    const QString& field() const { return m_facts.field; }
    // The same failure as met opening `device` for `port` (a line's refusal as
    // the link reports it); port 0: as the line said it, for no port.
    Failure opening(int port, const QString& device) const;
    // The same failure naming the ports there are.
    Failure withPorts(QList<SeenPort> ports) const;

    // The same fault with the same facts.
    friend bool operator==(const Failure& a, const Failure& b);
    friend bool operator!=(const Failure& a, const Failure& b) { return !(a == b); }

    // The fault's name, for a program error's last resort only.
    const char* what() const noexcept override;

private:
    Fault m_fault;
    Kind m_kind;
    Facts m_facts;
};

// A failure travels in a signal (the link's loss of its line).
Q_DECLARE_METATYPE(Failure)
