#pragma once
// The one failure type of the panel. Conversions and the serial layer throw it;
// every event handler runs through one guard (Screen::handle) that catches it and
// hands it to the screen's FailureReporter. Messages are written for the operator, in Simplified
// Chinese.

#include <QByteArray>
#include <QString>
#include <exception>

class Failure : public std::exception {
public:
    // Internal: an error of the program itself, caught by the last-resort catch.
    enum class Kind { Range, Port, Internal };

    Failure(Kind kind, QString message);
    // A failure that names the field it concerns (see field()).
    Failure(Kind kind, QString message, QString field);

    // A value outside what its field or frame byte accepts, e.g.
    // outOfRange("回零信号", "256", "0～255").
    static Failure outOfRange(const QString& field, const QString& value, const QString& range);

    // A value as a message quotes it: at most about 30 characters shown, a longer
    // one cut with its length (in characters) said. A character that would act on
    // the message instead of showing itself (control and format characters such as
    // U+202E or U+200B, line separators, a lone surrogate) is shown as its escape,
    // "<U+202E>", so a quoted value can neither reorder nor hide the text around it.
    static QString quoted(const QString& value);
    // The same escapes without the cut, for the system's own words (its error
    // texts, device paths, what a USB adapter says of itself): they are shown
    // whole, since the operator may need every word of them.
    static QString escaped(const QString& text);

    Kind kind() const { return m_kind; }
    // The field the failure names ("回零速度"), empty when it names none.
    const QString& field() const { return m_field; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    Kind m_kind;
    QString m_message;
    QString m_field;
    QByteArray m_utf8;
};
