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

    // A value outside what its field or frame byte accepts, e.g.
    // outOfRange("回零信号", "256", "0～255").
    static Failure outOfRange(const QString& field, const QString& value, const QString& range);

    // A value as a message quotes it: at most about 30 characters, a longer one
    // cut with its length said.
    static QString quoted(const QString& value);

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
