#pragma once
// The vocabulary of stepper-ctl's command line: its subcommands, the options
// each of them takes, and the help texts made from the two tables. To add a
// subcommand, add its row to Commands() (with the options it takes), its
// function to ctl/commands and its name to the dispatch in cli.cpp.
//
// The tables hold the source texts (marked for lupdate in the context
// "CtlHelpWords"); Text() gives them in the language the tool speaks. The
// help's columns are padded by display width: a CJK character takes two.

#include <QList>
#include <QString>
#include <QStringList>

namespace CommandLine {

struct Option {
    QString name;      // the long name: "port"
    QString shortName; // "p", or empty
    QString valueName; // "N", or empty for a switch
    const char* help;  // its source text
};

struct Command {
    QString name;                    // "download"
    const char* arguments = nullptr; // "FILE", or none
    const char* summary = nullptr;   // one line for the list of subcommands
    const char* details = nullptr;   // more lines for its own help, or none
    QStringList options;             // the long names of the options it takes
};

// A text of the tables in the language the tool speaks ("" for none).
QString Text(const char* source);
// The columns `text` takes on a terminal: two for a wide (CJK, full-width)
// character, one for any other.
int DisplayWidth(const QString& text);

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
