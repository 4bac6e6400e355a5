#pragma once
// What the system said, in the tool's own words: the system's text ("No such
// file or directory", in the C library's language, in Qt's English or in Qt's
// own translation of it) is matched to the error it stands for and said in the
// language the tool speaks, so that no English of the system stands inside a
// Chinese sentence. An error the tool
// has no words for is said to be one, nothing more. The system's text as it
// was stays in the JSON error object's "reason" where the failure keeps it.

#include <QString>

// The system's text in the tool's words ("磁盘已满"), "" when it said nothing.
QString SystemWords(const QString& systemText);
// The reason in brackets at the end of a message ("（系统信息：磁盘已满）"), or
// "" when the system said nothing.
QString SystemReason(const QString& systemText);
