#include "failure.h"

#include <QStringList>

Failure::Failure(Kind kind, QString message)
    : m_kind(kind), m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

Failure::Failure(Kind kind, QString message, QString field)
    : m_kind(kind), m_message(std::move(message)), m_field(std::move(field)),
      m_utf8(m_message.toUtf8()) {}

namespace {
constexpr qsizetype QuotedMax = 30;

// A character that would act on the text around it instead of showing itself:
// control characters, format controls (direction marks, embeddings, isolates,
// zero-width characters, the soft hyphen, the byte-order mark), line and
// paragraph separators, and a surrogate without its partner.
bool ActsOnText(char32_t c) {
    if (c >= 0xD800 && c <= 0xDFFF)
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}

// The value one character at a time as it is shown: itself, or its escape.
QStringList ShownCharacters(const QString& value) {
    QStringList shown;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        char32_t code = c.unicode();
        qsizetype width = 1;
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, value.at(i + 1));
            width = 2;
        }
        if (ActsOnText(code))
            shown << QStringLiteral("<U+%1>").arg(QString::number(quint32(code), 16).toUpper(), 4,
                                                  QLatin1Char('0'));
        else
            shown << value.mid(i, width);
        i += width - 1;
    }
    return shown;
}

// How many characters a piece of ShownCharacters takes on screen: a character
// outside the first plane is one, an escape is as long as it reads.
qsizetype ShownWidth(const QString& piece) {
    return piece.size() == 2 && piece.at(0).isHighSurrogate() ? 1 : piece.size();
}
} // namespace

QString Failure::quoted(const QString& value) {
    const QStringList shown = ShownCharacters(value);
    qsizetype width = 0;
    for (const QString& piece : shown)
        width += ShownWidth(piece);
    if (width <= QuotedMax)
        return shown.join(QString());
    // Cut so that what is shown, escapes included, stays within the limit; an
    // escape is kept whole or left out.
    QString head;
    qsizetype headWidth = 0;
    for (const QString& piece : shown) {
        if (headWidth + ShownWidth(piece) > QuotedMax - 2)
            break;
        head += piece;
        headWidth += ShownWidth(piece);
    }
    return QStringLiteral("%1…（共 %2 个字符）").arg(head).arg(shown.size());
}

QString Failure::escaped(const QString& text) {
    return ShownCharacters(text).join(QString());
}

Failure Failure::outOfRange(const QString& field, const QString& value, const QString& range) {
    const QString name =
        field.isEmpty() ? QStringLiteral("数值") : QStringLiteral("“%1”").arg(field);
    Failure failure(Kind::Range, QStringLiteral("%1的值 %2 不在允许范围 %3 内，操作已停止。")
                                     .arg(name, quoted(value), range));
    failure.m_field = field;
    return failure;
}
