/*
 * Builds failures, compares them by value and turns text into a form that can be shown. A failure
 * made from a fault gets its kind from that fault, while one made from words is given its kind by
 * the caller. opening() and withPorts() leave the original unchanged and return a copy with more
 * facts.
 */
#include "failure.h"

#include <tuple>
#include <utility>

namespace {

Failure::Kind KindOf(Failure::Fault fault) {
    using F = Failure::Fault;
    switch (fault) {
    case F::OutOfRange:
    case F::NotANumber:
    case F::CarriedOver:
        return Failure::Kind::Range;
    case F::ProgramError:
        return Failure::Kind::Internal;
    // A fault without a case above counts as port trouble, including one added later.
    default:
        return Failure::Kind::Port;
    }
}

// A character that would act on the text around it instead of showing itself:
// control characters, format controls (direction marks, embeddings, isolates,
// zero-width characters, the soft hyphen, the byte-order mark), line and
// paragraph separators, and a surrogate without its partner.
bool ActsOnText(char32_t c) {
    // shownCharacters() joins valid pairs before asking, so a code in this range is a surrogate
    // without its partner.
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

// Ties references to the members for comparing; a member added to SeenPort takes part in equality
// only once it is listed here.
auto Tied(const SeenPort& p) {
    return std::tie(p.number, p.device, p.description, p.manufacturer, p.serialNumber, p.latencyMs);
}

} // namespace

Failure::Failure(Fault fault, Facts facts)
    : m_fault(fault), m_kind(KindOf(fault)), m_facts(std::move(facts)) {}

Failure::Failure(Kind kind, QString said, QString field) : m_fault(Fault::Said), m_kind(kind) {
    m_facts.text = std::move(said);
    m_facts.field = std::move(field);
}

Failure Failure::outOfRange(const QString& field, double value, const QString& range) {
    Facts facts;
    facts.field = field;
    facts.number = value;
    facts.range = range;
    return Failure(Fault::OutOfRange, std::move(facts));
}

Failure Failure::outOfRange(const QString& field, const QString& value, const QString& range) {
    Facts facts;
    facts.field = field;
    facts.text = value;
    facts.range = range;
    return Failure(Fault::OutOfRange, std::move(facts));
}

Failure Failure::opening(int port, const QString& device) const {
    Failure copy = *this;
    copy.m_facts.openFor = port;
    // For port 0 the `device` argument is ignored and the copy keeps the device already among its
    // facts.
    if (port > 0)
        copy.m_facts.device = device;
    return copy;
}

Failure Failure::withPorts(QList<SeenPort> ports) const {
    Failure copy = *this;
    copy.m_facts.ports = std::move(ports);
    return copy;
}

bool operator==(const Failure& a, const Failure& b) {
    const Failure::Facts& x = a.m_facts;
    const Failure::Facts& y = b.m_facts;
    // The lists must match in order too: the same two ports listed the other way round make the
    // failures unequal.
    const auto samePorts = [&] {
        if (x.ports.size() != y.ports.size())
            return false;
        for (qsizetype i = 0; i < x.ports.size(); ++i)
            if (Tied(x.ports[i]) != Tied(y.ports[i]))
                return false;
        return true;
    };
    // The tie refers into the facts it is given, which outlive the comparison. The ports are left
    // out because samePorts() compares them, last and only if everything else matches.
    const auto same = [](const Failure::Facts& f) {
        return std::tie(f.field, f.text, f.number, f.range, f.port, f.device, f.system, f.access,
                        f.who, f.mode, f.sending, f.openFor);
    };
    return a.m_fault == b.m_fault && a.m_kind == b.m_kind && same(x) == same(y) && samePorts();
}

const char* Failure::what() const noexcept {
    return "Failure";
}

QList<QString> Failure::shownCharacters(const QString& value) {
    QList<QString> shown;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        char32_t code = c.unicode();
        qsizetype width = 1;
        // A valid pair is one character: D83D DE00 becomes U+1F600 with width 2, and the step at
        // the loop's end skips its second half. A high surrogate at the very end of the text stays
        // alone and is escaped.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, value.at(i + 1));
            width = 2;
        }
        // The code is padded to at least four hex digits: a tab gives "<U+0009>", while a
        // five-digit code such as U+E0001 keeps all five.
        if (ActsOnText(code))
            shown << QStringLiteral("<U+%1>").arg(QString::number(quint32(code), 16).toUpper(), 4,
                                                  QLatin1Char('0'));
        else
            shown << value.mid(i, width);
        i += width - 1;
    }
    return shown;
}

QString Failure::escaped(const QString& text) {
    QString joined;
    for (const QString& piece : shownCharacters(text))
        joined += piece;
    return joined;
}
