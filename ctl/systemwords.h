#pragma once
// What the system said, in the tool's own words: the system's text ("No such
// file or directory", in its own language or in Qt's English) is matched to the
// error it stands for and said in the language the tool speaks, so that no
// English of the system stands inside a Chinese sentence. The system's text as
// it was stays in the JSON error object's "reason".

#include <QString>

// The reason in brackets at the end of a message ("（系统信息：磁盘已满）"), or
// "" when the system said nothing.
QString SystemReason(const QString& systemText);
