#include "failure.h"

Failure::Failure(Kind kind, QString message)
    : m_kind(kind), m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

namespace {
constexpr qsizetype QuotedMax = 30;
} // namespace

QString Failure::quoted(const QString& value) {
    if (value.size() <= QuotedMax)
        return value;
    return QStringLiteral("%1…（共 %2 个字符）").arg(value.left(QuotedMax - 2)).arg(value.size());
}

Failure Failure::outOfRange(const QString& field, const QString& value, const QString& range) {
    const QString name =
        field.isEmpty() ? QStringLiteral("数值") : QStringLiteral("“%1”").arg(field);
    Failure failure(Kind::Range, QStringLiteral("%1的值 %2 不在允许范围 %3 内，操作已停止。")
                                     .arg(name, quoted(value), range));
    failure.m_field = field;
    return failure;
}
