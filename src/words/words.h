#pragma once
// Every word a program shows goes through Words(context, text): the text is the
// source text (UTF-8), the context the unit that says it. Today it gives the
// source text as it stands; with a translator installed, its translation.

#include <QCoreApplication>
#include <QString>

inline QString Words(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}
