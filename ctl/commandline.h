#pragma once
// The vocabulary of stepper-ctl's command line: its subcommands, the options
// each of them takes, and the help texts made from the two tables. To add a
// subcommand, add its row to Commands() (with the options it takes) and its
// case to the runner in cli.cpp.

#include <QList>
#include <QString>
#include <QStringList>

namespace CommandLine {

struct Option {
    QString name;      // the long name: "port"
    QString shortName; // "p", or empty
    QString valueName; // "N", or empty for a switch
    QString help;
};

struct Command {
    QString name;        // "download"
    QString arguments;   // "FILE"
    QString summary;     // one line for the list of subcommands
    QString details;     // more lines for its own help, or empty
    QStringList options; // the long names of the options it takes
};

// Every option, in the order the help lists them.
const QList<Option>& Options();
const QList<Command>& Commands();
// The subcommand called `name`, or nullptr.
const Command* Find(const QString& name);
// Options any subcommand takes: the help and the version.
bool IsGeneral(const QString& option);

// The program's help: every subcommand and every option.
QString Help();
// One subcommand's help: its arguments, what it does, the options it takes.
QString Help(const Command& command);

} // namespace CommandLine
