#include "valuewords.h"

#include "failure.h"
#include "numbers.h"
#include "words.h"

#include <cmath>

namespace {

struct ValueWords {
    Q_DECLARE_TR_FUNCTIONS(ValueWords)
};
constexpr qsizetype QuotedMax = 30;

// How many characters a piece of Failure::shownCharacters takes on screen: a
// character outside the first plane is one, an escape is as long as it reads.
qsizetype ShownWidth(const QString& piece) {
    return piece.size() == 2 && piece.at(0).isHighSurrogate() ? 1 : piece.size();
}

} // namespace

QString Quoted(const QString& value) {
    const QList<QString> shown = Failure::shownCharacters(value);
    qsizetype width = 0;
    for (const QString& piece : shown)
        width += ShownWidth(piece);
    if (width <= QuotedMax)
        return Failure::escaped(value);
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
    return ValueWords::tr("%1…（共 %2 个字符）").arg(head).arg(shown.size());
}

QString ShowValue(double v) {
    if (std::isnan(v))
        return ValueWords::tr("非数值");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    return NumberText(v);
}
