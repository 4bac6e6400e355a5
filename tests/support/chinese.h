#pragma once
// What the English panel must not show: a Chinese character or a full-width
// mark of Chinese punctuation ("，", "（", "："). The full-width tilde of the
// ranges ("0～255") is the panel's in both languages.

#include <QRegularExpression>
#include <QString>

inline bool HasChinese(const QString& text) {
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}\\x{ff01}-\\x{ff5d}]"));
    return chinese.match(text).hasMatch();
}
