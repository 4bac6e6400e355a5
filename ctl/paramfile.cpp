/*
 * Reads a TOML parameter file into a ParameterSet and writes a commented template of one. Load
 * limits the size and passes the bytes to Parse, whose Reader checks the encoding, gives toml++ an
 * ASCII-only copy, and then checks keys, types and ranges table by table. The original bytes stay
 * at hand throughout, because messages and the name and notes are taken from them, matched to the
 * parsed copy by line and column. The first thing wrong throws a Failure naming the file and line,
 * so a caller gets a complete set or none.
 */
#include "paramfile.h"

#include "ctlwords.h"
#include "failure.h"
#include "fieldwords.h"
#include "motorparameters.h"
#include "numbers.h"
#include "systemwords.h"
#include "valuewords.h"
#include "words.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string_view>
// toml++ 3.3 asserts things of the text it reads that a broken file can make
// false ("[?a]" reaches its key reader with the '?'); the reader's own checks
// right after report the error as a syntax error. Its assertions are turned off
// here, so that they neither abort a debug build nor, in a release build with
// clang, become assumptions the optimiser may build on.
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSERT
// The argument is dropped unevaluated. preprocessor.h has to be included first, since it defines
// both macros; toml.h after them, since its code expands them.
#define TOML_ASSERT(expr) static_cast<void>(0)
#undef TOML_ASSERT_ASSUME
#define TOML_ASSERT_ASSUME(expr) static_cast<void>(0)
#include <toml++/toml.h>

namespace ParameterFile {

namespace {

// Gives tr() the translation context "CtlFileWords". PartRead names the same context as a string,
// so renaming the struct means changing it there too.
struct CtlFileWords {
    Q_DECLARE_TR_FUNCTIONS(CtlFileWords)
};

namespace MP = MotorParameters;

// The position of the first byte that is not part of well-formed UTF-8 (no
// overlong forms, no surrogates, nothing above U+10FFFF), or -1.
qsizetype FirstInvalidUtf8(const QByteArray& bytes) {
    // Read as unsigned bytes: where char is signed, a byte such as 0xE4 would be negative and fail
    // the comparisons below.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        // The lead byte decides how many bytes follow. 0x80 to 0xC1 and anything above 0xF4 cannot
        // start a character and end in the last branch: 0xC0 and 0xC1 could only begin overlong
        // forms of ASCII.
        const unsigned c = b[i];
        int more = 0;
        unsigned low = 0x80, high = 0xBF; // allowed range of the second byte
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above
            // 0x9F would be a surrogate (ED A0 80 is U+D800).
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            // After 0xF0 a second byte below 0x90 is overlong; after 0xF4 one above 0x8F passes
            // U+10FFFF.
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        // A character cut off by the end of the data counts as invalid from its lead byte. With n
        // = 3 and a three-byte lead at i = 1, 1 + 2 >= 3 returns 1. The test also keeps the reads
        // below inside the array.
        if (i + more >= n)
            return i;
        if (b[i + 1] < low || b[i + 1] > high)
            return i;
        for (int k = 2; k <= more; ++k) {
            if (b[i + k] < 0x80 || b[i + k] > 0xBF)
                return i;
        }
        i += more + 1;
    }
    return -1;
}

// Lines count from 1. In "a\nb" followed by a bad byte at offset 3, one newline lies before the
// offset, so the answer is 2.
int LineAt(const QByteArray& bytes, qsizetype offset) {
    return int(bytes.left(offset).count('\n')) + 1;
}

// The full-width forms the console folds: digits, signs, point, ideographic space.
bool HasFullWidth(QStringView text) {
    return FoldFullWidth(text) != text;
}

// The text with every non-ASCII character replaced by '~', and a leading
// byte-order mark dropped. toml++ 3.3 reaches undefined behaviour on some
// characters outside ASCII (its test for Unicode blanks has no answer for
// U+00A1 to U+0499 and U+2FC8 to U+33C1, and ends in an unreachable branch). A
// parameter-set file needs no such character outside comments and strings,
// where '~' stands just as well; anywhere else '~' is a syntax error, as the
// character was. Lines stay where they are.
QByteArray AsciiOnly(const QByteArray& bytes) {
    // Needs well-formed UTF-8, which read() checks first: then one character becomes one byte, and
    // a column in this copy is also the character's position in the original line. textOf depends
    // on that.
    QByteArray ascii;
    ascii.reserve(bytes.size());
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    // The two characters 台架 take six bytes and leave "~~": the continuation bytes, 0x80 to 0xBF,
    // match neither branch.
    for (qsizetype i = bom ? 3 : 0; i < bytes.size(); ++i) {
        const auto c = quint8(bytes.at(i));
        if (c < 0x80)
            ascii.append(char(c));
        else if (c >= 0xC0) // the lead byte of a character; its other bytes are dropped
            ascii.append('~');
    }
    return ascii;
}

// Line numbers outside the file, 0 included, give an empty string, so a caller may pass a position
// the parser did not fill in.
QString LineText(const QByteArray& bytes, int line) {
    const QList<QByteArray> lines = bytes.split('\n');
    return line >= 1 && line <= lines.size() ? QString::fromUtf8(lines.at(line - 1)) : QString();
}

// The one place where a complaint about the content gets its file name, its line and the closing
// words that nothing was sent.
Failure Refused(const QString& name, int line, const QString& what) {
    return Failure(Failure::Kind::Range,
                   CtlFileWords::tr("参数文件 %1 第 %2 行：%3\n文件未被采用，未发送任何帧。")
                       .arg(name)
                       .arg(line)
                       .arg(what));
}

// Why the file cannot be opened, in the tool's words: what its path shows, or
// what the system said.
QString ReadRefusal(const QFile& file) {
    // The order matters: a missing path is also unreadable, and a directory may well be readable,
    // so the more telling answers are tried first.
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return CtlFileWords::tr("文件不存在");
    if (info.isDir())
        return CtlFileWords::tr("这是一个目录，不是文件");
    if (!info.isReadable())
        return CtlFileWords::tr("没有读取它的权限");
    return SystemWords(file.errorString());
}

// The part of the file toml++ was reading ("table header" in "Error while
// parsing table header: ..."), in the tool's words.
QString PartRead(const QString& description) {
    // The first entry found in the text wins. "key-value pair" therefore has to stand before "key"
    // and "value", both of which it contains.
    static const QList<QPair<const char*, const char*>> parts{
        {"table header", QT_TRANSLATE_NOOP("CtlFileWords", "表头")},
        {"inline table", QT_TRANSLATE_NOOP("CtlFileWords", "内联表")},
        {"root table", QT_TRANSLATE_NOOP("CtlFileWords", "文件的顶层")},
        {"key-value pair", QT_TRANSLATE_NOOP("CtlFileWords", "字段")},
        {"string", QT_TRANSLATE_NOOP("CtlFileWords", "字符串")},
        {"array", QT_TRANSLATE_NOOP("CtlFileWords", "数组")},
        {"boolean", QT_TRANSLATE_NOOP("CtlFileWords", "布尔值")},
        {"floating-point", QT_TRANSLATE_NOOP("CtlFileWords", "小数")},
        {"integer", QT_TRANSLATE_NOOP("CtlFileWords", "整数")},
        {"date", QT_TRANSLATE_NOOP("CtlFileWords", "日期或时间")},
        {"time", QT_TRANSLATE_NOOP("CtlFileWords", "日期或时间")},
        {"key", QT_TRANSLATE_NOOP("CtlFileWords", "字段名")},
        {"value", QT_TRANSLATE_NOOP("CtlFileWords", "值")},
    };
    // Only the words before the first colon name the part; what follows may quote the file and
    // could contain any of these words by chance.
    const QString part = description.section(QLatin1Char(':'), 0, 0);
    for (const auto& [english, words] : parts)
        if (part.contains(QLatin1String(english)))
            return Words("CtlFileWords", words);
    return CtlFileWords::tr("文本");
}

// A character toml++ quotes after "saw", as the message shows it: the end of
// the line by name.
QString SawText(QString saw) {
    // A blank, a line break or its escaped form would be invisible or puzzling between quotation
    // marks.
    if (saw.trimmed().isEmpty() || saw == QLatin1String("\\n") || saw == QLatin1String("\\r"))
        return CtlFileWords::tr("行尾");
    return CtlFileWords::tr("“%1”").arg(Quoted(saw.trimmed()));
}

// What toml++ found wrong, in the tool's words: a redefinition, a character
// where another was due, the file's end, a number it cannot hold, ... The line
// is the message's; the column and the part read are kept.
QString SyntaxError(const QString& description, int column) {
    // The description splits at its first colon. "Error while parsing key-value pair: expected
    // '=', saw 'x'" gives the part for a field and the detail "expected '=', saw 'x'"; later
    // colons stay in the detail.
    const QString part = PartRead(description);
    const QString detail = description.section(QLatin1Char(':'), 1).trimmed();
    static const QRegularExpression redefined(
        QStringLiteral("^cannot redefine existing \\S+ '(.*)'$"));
    // The dot has to match line breaks too, as the character the parser quotes may be one.
    static const QRegularExpression expectedChar(QStringLiteral("^expected '(.)', saw '(.*)'$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression saw(QStringLiteral("saw '(.*)'$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    // The tests run from the particular to the general. A detail with both "expected" and "saw"
    // must meet the fuller pattern before the one that looks for "saw" alone, and a missing value
    // must be recognised before its "saw" part is. Wording that matches nothing still gets a
    // general sentence, so a change in toml++'s texts costs detail, not the refusal.
    QString what;
    if (const auto again = redefined.match(detail); again.hasMatch())
        what = CtlFileWords::tr("“%1”已经定义过，不能再定义一次").arg(Quoted(again.captured(1)));
    else if (const auto due = expectedChar.match(detail); due.hasMatch())
        what =
            CtlFileWords::tr("此处应为“%1”，却是%2").arg(due.captured(1), SawText(due.captured(2)));
    else if (detail.startsWith(QLatin1String("expected value")))
        what = CtlFileWords::tr("缺少值");
    else if (const auto found = saw.match(detail); found.hasMatch())
        what = CtlFileWords::tr("此处不能是%1").arg(SawText(found.captured(1)));
    else if (detail.contains(QLatin1String("end-of-file")))
        what = CtlFileWords::tr("文件在此意外结束，缺少结尾");
    else if (detail.contains(QLatin1String("control characters")))
        what = CtlFileWords::tr("含不允许的控制字符（例如字符串没有在本行结束）");
    else if (detail.contains(QLatin1String("not representable")))
        what = CtlFileWords::tr("数太大，无法表示");
    else if (detail.contains(QLatin1String("leading zeroes")))
        what = CtlFileWords::tr("数不能以 0 开头");
    else if (detail.contains(QLatin1String("underscores")))
        what = CtlFileWords::tr("下划线只能写在两个数字之间");
    else if (detail.contains(QLatin1String("could not determine value type")))
        what = CtlFileWords::tr("认不出值的类型");
    else
        what = CtlFileWords::tr("写法不符合 TOML 的规定");
    return CtlFileWords::tr("TOML 语法错误（第 %1 列，读%2时）：%3。").arg(column).arg(part, what);
}

// Reads one file's bytes. The helpers throw on the first problem instead of returning a state, so
// code after a call can rely on its result.
class Reader {
public:
    Reader(const QByteArray& bytes, const QString& name) : m_bytes(bytes), m_name(name) {}

    ParameterSet read();

private:
    Failure refused(int line, const QString& what) const { return Refused(m_name, line, what); }
    Failure refusedField(int line, const QString& key, const QString& what) const {
        return refused(line, CtlFileWords::tr("字段 %1：%2").arg(key, what));
    }

    void checkKeys(const toml::table& table, const QStringList& known, const QString& where) const;
    void readAbout(toml::node& node, ParameterSet& set) const;
    QString textOf(const toml::node& node, const QString& path) const;
    toml::node& required(toml::table& table, const MP::Field& field, const QString& path,
                         int tableLine);
    double numberOf(toml::node& node, const MP::Field& field, const QString& path,
                    const QString& caption);
    int wholeOf(toml::node& node, const MP::Field& field, const QString& path,
                const QString& caption);

    // A reference, not a copy: the bytes have to outlive the Reader. Parse uses it within one
    // expression, which keeps this true.
    const QByteArray& m_bytes;
    QString m_name;
};

// toml++ counts lines from 1; 0 means the node has no recorded place.
int LineOf(const toml::node& node) {
    return int(node.source().begin.line);
}

int LineOf(const toml::key& key) {
    return int(key.source().begin.line);
}

QString KeyText(const toml::key& key) {
    return QString::fromUtf8(key.str().data(), qsizetype(key.str().size()));
}

// Refuses the table if it holds a key outside `known`. It runs before the fields are fetched, so a
// misspelt name is reported as unknown, with the valid names beside it, and not as a missing
// field. toml++ keeps keys sorted, so with several unknown keys the one reported need not be the
// first in the file.
void Reader::checkKeys(const toml::table& table, const QStringList& known,
                       const QString& where) const {
    for (auto&& [key, value] : table) {
        const QString name = KeyText(key);
        if (!known.contains(name))
            throw refused(LineOf(key),
                          CtlFileWords::tr("未知字段“%1”。%2可用的字段：%3。")
                              .arg(Quoted(name), where, known.join(CtlFileWords::tr("、"))));
    }
}

// A string of the file as written. The parser read the text with each
// character outside ASCII replaced by '~' (see AsciiOnly); those characters come
// back, in their order, from the value's place in the file. (A '~' written as
// the escape \u007E takes the place of the next one: a name or a note reads
// oddly, nothing more.)
QString Reader::textOf(const toml::node& node, const QString& path) const {
    // Any other type is refused rather than converted; the example in the message uses the last
    // part of the path, "name" for "about.name".
    const auto* string = node.as_string();
    if (string == nullptr)
        throw refusedField(LineOf(node), path,
                           CtlFileWords::tr("应为加引号的文字，例如 %1 = \"台架 3\"。")
                               .arg(path.section(QLatin1Char('.'), -1)));
    // AsciiOnly dropped the byte-order mark, so it has to go here too, or the columns of the first
    // line would be one off.
    const QByteArray text =
        m_bytes.startsWith("\xEF\xBB\xBF") ? m_bytes.mid(3) : QByteArray(m_bytes);
    const QList<QByteArray> lines = text.split('\n');
    const toml::source_region& where = node.source();
    // The characters that the parser saw as '~', in file order. A '~' really typed is collected as
    // well, because it uses up a place in the parsed text: "台~3" is parsed as "~~3", the list is 台
    // and ~, and the result is "台~3" again.
    QList<char32_t> standIns;
    for (auto line = where.begin.line;
         line >= 1 && line <= where.end.line && line <= std::size_t(lines.size()); ++line) {
        // Split into code points, since a QString index would count a character beyond U+FFFF
        // twice and shift the columns.
        const QList<uint> points = QString::fromUtf8(lines.at(qsizetype(line) - 1)).toUcs4();
        // Columns count from 1, so a value starting at column 8 starts at index 7. Only the first
        // line of a multi-line string begins at that column; the following ones are taken from
        // their start.
        const auto from = line == where.begin.line ? qsizetype(where.begin.column) - 1 : 0;
        const auto to = line == where.end.line
                            ? std::min(points.size(), qsizetype(where.end.column))
                            : points.size();
        for (qsizetype i = std::max<qsizetype>(from, 0); i < to; ++i)
            if (points.at(i) >= 0x80 || points.at(i) == '~')
                standIns.append(char32_t(points.at(i)));
    }
    const std::string& parsed = string->get();
    QString value;
    qsizetype next = 0;
    for (const uint point : QString::fromUtf8(parsed.data(), qsizetype(parsed.size())).toUcs4()) {
        const char32_t c =
            point == '~' && next < standIns.size() ? standIns.at(next++) : char32_t(point);
        value += QString::fromUcs4(&c, 1);
    }
    return value;
}

// Both fields are optional; one that is absent leaves the set's member as it was.
void Reader::readAbout(toml::node& node, ParameterSet& set) const {
    toml::table* about = node.as_table();
    if (about == nullptr)
        throw refused(LineOf(node), CtlFileWords::tr("about 应写成表 [about]（name、notes）。"));
    checkKeys(*about, {QStringLiteral("name"), QStringLiteral("notes")},
              CtlFileWords::tr("[about] 中"));
    if (toml::node* name = about->get("name"))
        set.name = textOf(*name, QStringLiteral("about.name"));
    if (toml::node* notes = about->get("notes"))
        set.notes = textOf(*notes, QStringLiteral("about.notes"));
}

// Returns the field's node or refuses the file. A missing field has no line of its own, so the
// caller supplies that of its table. The reference points into `table` and lasts as long as that
// does.
toml::node& Reader::required(toml::table& table, const MP::Field& field, const QString& path,
                             int tableLine) {
    toml::node* node = table.get(field.key);
    if (node == nullptr)
        throw refusedField(tableLine, path,
                           CtlFileWords::tr("缺少此字段（“%1”，允许范围 %2）。")
                               .arg(MP::Caption(field), MP::Range(field)));
    return *node;
}

// Accepts a TOML integer or float and checks no range. TOML's nan and inf come through as well, so
// callers have to compare in a way that refuses them.
double Reader::numberOf(toml::node& node, const MP::Field& field, const QString& path,
                        const QString& caption) {
    const int line = LineOf(node);
    if (auto* i = node.as_integer())
        return double(i->get());
    if (auto* f = node.as_floating_point())
        return f->get();
    QString shown;
    // The line's text after the first '=' and before a '#', without quotation marks: x = "１２" # n
    // gives １２. Full-width digits get a message of their own, as they look like a number to the
    // person who typed them.
    if (node.is_string()) {
        // The value as the file has it: the parser saw the text with its
        // non-ASCII characters replaced (see AsciiOnly).
        const QString text = LineText(m_bytes, line)
                                 .section(QLatin1Char('='), 1)
                                 .section(QLatin1Char('#'), 0, 0)
                                 .trimmed()
                                 .remove(QLatin1Char('"'))
                                 .remove(QLatin1Char('\''));
        if (HasFullWidth(text))
            throw refusedField(line, path,
                               CtlFileWords::tr("“%1”的内容 “%2” 含全角数字或符号。参数文件中的数"
                                                "须用半角数字书写，且不加引号（例如 %3 = %4）。")
                                   .arg(caption, Quoted(text), QString::fromUtf8(field.key),
                                        ShowValue(field.initial)));
        shown = CtlFileWords::tr("“%1”（文字）").arg(Quoted(text));
    } else if (node.is_boolean()) {
        shown = node.as_boolean()->get() ? QStringLiteral("true") : QStringLiteral("false");
    } else if (node.is_table()) {
        shown = CtlFileWords::tr("（表）");
    } else if (node.is_array()) {
        shown = CtlFileWords::tr("（数组）");
    } else {
        // Numbers returned above and the other types have their branches, so what is left is a
        // date, a time or both.
        shown = CtlFileWords::tr("（日期或时间）");
    }
    throw refusedField(line, path,
                       CtlFileWords::tr("“%1”的内容 %2 不是一个数，允许范围 %3，操作已停止。"
                                        "数不加引号（例如 %4 = %5）。")
                           .arg(caption, shown, MP::Range(field), QString::fromUtf8(field.key),
                                ShowValue(field.initial)));
}

// A whole number within the field's limits. The range is tested before the fraction, so 3.5 is
// refused as out of range where the upper limit is 3, and as not whole where it is 10.
int Reader::wholeOf(toml::node& node, const MP::Field& field, const QString& path,
                    const QString& caption) {
    const double v = numberOf(node, field, path, caption);
    const int line = LineOf(node);
    // Written as a negated "inside" test because every comparison with nan is false: "v < low || v
    // > high" would let nan through.
    if (!(v >= field.low && v <= field.high))
        throw refusedField(line, path, CtlText(Failure::outOfRange(caption, v, MP::Range(field))));
    // The value counts, not the spelling: 3.0 is accepted as 3.
    if (v != std::floor(v))
        throw refusedField(line, path,
                           CtlFileWords::tr("“%1”的值 %2 不是整数，这里只接受 %3 内的整数，"
                                            "操作已停止。")
                               .arg(caption, ShowValue(v), MP::Range(field)));
    return int(v);
}

// The checks build on each other: size, encoding, syntax, top-level keys and format version come
// before any parameter is read.
ParameterSet Reader::read() {
    // Load may pass one byte more than the limit; this is where that byte is noticed.
    if (m_bytes.size() > MaxFileBytes)
        throw refused(
            1, CtlFileWords::tr("文件超过上限 %1 字节（1 MiB），未读取。").arg(MaxFileBytes));
    // Has to precede AsciiOnly and the error messages, which take the bytes for well-formed text.
    // A leading byte-order mark is valid UTF-8 and passes.
    const qsizetype bad = FirstInvalidUtf8(m_bytes);
    if (bad >= 0)
        throw refused(LineAt(m_bytes, bad),
                      CtlFileWords::tr("第 %1 个字节（0x%2）起不是 UTF-8 文字。参数文件须以 UTF-8 "
                                       "保存。")
                          .arg(bad + 1)
                          .arg(quint8(m_bytes.at(bad)), 2, 16, QLatin1Char('0')));

    toml::table root;
    try {
        // The copy may end with this block, since the parsed table owns its strings.
        const QByteArray ascii = AsciiOnly(m_bytes);
        root = toml::parse(std::string_view(ascii.constData(), std::size_t(ascii.size())),
                           std::string_view("parameters"));
    } catch (const toml::parse_error& error) {
        const int line = int(error.source().begin.line);
        const QString text = LineText(m_bytes, line);
        // Looked for first: a full-width digit reached the parser as '~', so its own description
        // would speak of a character the user never typed.
        if (HasFullWidth(text))
            throw refused(line, CtlFileWords::tr("含全角数字或符号：“%1”。参数文件中的数须用半角"
                                                 "数字书写。")
                                    .arg(Quoted(text.trimmed())));
        const QString description =
            QString::fromUtf8(error.description().data(), qsizetype(error.description().size()));
        // A character outside ASCII where the parser saw its stand-in.
        if (description.contains(QLatin1String("'~'")) && !text.contains(QLatin1Char('~')))
            throw refused(line,
                          CtlFileWords::tr("含不能出现在此处的字符：“%1”。字段名和数只能用"
                                           "半角字母、数字和符号书写，中文只能写在 # 后的注释里。")
                              .arg(Quoted(text.trimmed())));
        throw refused(line, SyntaxError(description, int(error.source().begin.column)));
    }

    const QStringList topKeys{QStringLiteral("format"), QStringLiteral("about"),
                              QStringLiteral("common"), QStringLiteral("motor")};
    checkKeys(root, topKeys, CtlFileWords::tr("文件顶层"));

    toml::node* format = root.get("format");
    if (format == nullptr)
        throw refused(1, CtlFileWords::tr("缺少版本字段 format（应为 format = %1，写在文件开头、"
                                          "第一个表之前）。")
                             .arg(Format));
    // as_integer() gives null for a quoted number and for a float such as 1.0, so those are
    // refused like a wrong version.
    if (auto* v = format->as_integer(); v == nullptr || v->get() != Format)
        throw refused(
            LineOf(*format),
            CtlFileWords::tr("不支持的文件版本。本程序读取 format = %1 的文件。").arg(Format));

    ParameterSet set;
    if (toml::node* about = root.get("about"))
        readAbout(*about, set);
    toml::table* common = root.get_as<toml::table>("common");
    if (common == nullptr)
        throw refused(root.get("common") ? LineOf(*root.get("common")) : 1,
                      CtlFileWords::tr("缺少表 [common]（步进角、细分数、速度、加减频率）。"));
    {
        // The accepted keys come from the shared list, but the fields are fetched by name below. A
        // field added to the list alone would be allowed in a file and then ignored.
        QStringList known;
        for (const MP::Field* f : MP::Common)
            known << QString::fromUtf8(f->key);
        checkKeys(*common, known, CtlFileWords::tr("[common] 中"));
        const int line = LineOf(*common);
        auto path = [](const MP::Field& f) { return QStringLiteral("common.") + f.key; };

        toml::node& angle = required(*common, MP::StepAngle, path(MP::StepAngle), line);
        const double degrees =
            numberOf(angle, MP::StepAngle, path(MP::StepAngle), MP::Caption(MP::StepAngle));
        // Sent in hundredths of a degree, in one byte; refused in degrees as written.
        const double hundredths = std::nearbyint(degrees * 100);
        if (!(hundredths >= 0 && hundredths <= 255))
            throw refusedField(LineOf(angle), path(MP::StepAngle),
                               CtlText(Failure::outOfRange(MP::Caption(MP::StepAngle), degrees,
                                                           MP::Range(MP::StepAngle))));
        // Kept in degrees; FrameOf multiplies by 100 and rounds again when it builds the frame.
        set.stepAngle = degrees;
        set.microsteps = wholeOf(required(*common, MP::Microsteps, path(MP::Microsteps), line),
                                 MP::Microsteps, path(MP::Microsteps), MP::Caption(MP::Microsteps));
        set.speed = wholeOf(required(*common, MP::Speed, path(MP::Speed), line), MP::Speed,
                            path(MP::Speed), MP::Caption(MP::Speed));
        set.acceleration =
            wholeOf(required(*common, MP::Acceleration, path(MP::Acceleration), line),
                    MP::Acceleration, path(MP::Acceleration), MP::Caption(MP::Acceleration));
    }

    toml::node* motorNode = root.get("motor");
    // Two lookups tell an absent motor from one that is not a table. The first is left to the
    // check for at least one motor further down.
    toml::table* motors = root.get_as<toml::table>("motor");
    if (motorNode != nullptr && motors == nullptr)
        throw refused(LineOf(*motorNode),
                      CtlFileWords::tr("motor 应写成表 [motor.1] … [motor.6]。"));
    bool any = false;
    if (motors != nullptr) {
        for (auto&& [key, value] : *motors) {
            const QString name = KeyText(key);
            bool ok = false;
            const int motor = name.toInt(&ok);
            // The comparison with the number's plain spelling refuses "01", which toInt() reads as
            // 1. Otherwise [motor.1] and [motor.01] would be two keys for the same slot, and one
            // would silently replace the other.
            if (!ok || motor < 1 || motor > MP::MotorCount || name != QString::number(motor))
                throw refused(LineOf(key), CtlFileWords::tr("电机号“%1”不在允许范围 1～%2 内，"
                                                            "应写成 [motor.1] … [motor.6]。")
                                               .arg(Quoted(name))
                                               .arg(MP::MotorCount));
            toml::table* table = value.as_table();
            if (table == nullptr)
                throw refused(LineOf(value),
                              CtlFileWords::tr("motor.%1 应写成表 [motor.%1]。").arg(motor));
            QStringList known;
            for (const MP::Field* f : MP::PerMotor)
                known << QString::fromUtf8(f->key);
            checkKeys(*table, known, CtlFileWords::tr("[motor.%1] 中").arg(motor));
            const int line = LineOf(*table) > 0 ? LineOf(*table) : LineOf(key);
            auto path = [motor](const MP::Field& f) {
                return QStringLiteral("motor.%1.%2").arg(motor).arg(QString::fromUtf8(f.key));
            };
            auto caption = [motor](const MP::Field& f) {
                // The console's caption of the motor's row, then the field's.
                return CtlFileWords::tr("%1%2").arg(MP::MotorCaption(motor).trimmed(),
                                                    MP::Caption(f));
            };
            // Filled apart from the set and stored once both fields have passed.
            MotorSetting setting;
            setting.direction = wholeOf(required(*table, MP::Direction, path(MP::Direction), line),
                                        MP::Direction, path(MP::Direction), caption(MP::Direction));
            setting.distance = wholeOf(required(*table, MP::Distance, path(MP::Distance), line),
                                       MP::Distance, path(MP::Distance), caption(MP::Distance));
            // The check of the number above keeps the index between 0 and MotorCount - 1. Slots of
            // motors not in the file stay empty, and the download plan skips those.
            set.motors.at(std::size_t(motor) - 1) = setting;
            any = true;
        }
    }
    // Also reached when [motor] is present but empty. Without this check such a file would load as
    // a set that downloads nothing.
    if (!any)
        throw refused(1, CtlFileWords::tr("没有电机表：至少写一个 [motor.N]（N 为 1～%1），"
                                          "只下载文件中写出的电机。")
                             .arg(MP::MotorCount));
    return set;
}

// The comment line above a field in the template. Each combination of unit and whole number has
// its own sentence, so that a translation can order the words freely. The texts are filled in by
// one arg() call, which does not search inserted text for further places.
QString Comment(const MP::Field& field) {
    const QString meaning = MP::Meaning(field);
    const QString caption = MP::Caption(field);
    const QString range = MP::Range(field);
    const QString unit = MP::Unit(field);
    const bool whole = field.number == MP::Number::Whole;
    QString text;
    if (unit.isEmpty())
        text =
            whole
                ? CtlFileWords::tr("# %1（控制台“%2”）；允许范围 %3，整数")
                      .arg(meaning, caption, range)
                : CtlFileWords::tr("# %1（控制台“%2”）；允许范围 %3").arg(meaning, caption, range);
    else
        text = whole ? CtlFileWords::tr("# %1（控制台“%2”）；允许范围 %3，单位 %4，整数")
                           .arg(meaning, caption, range, unit)
                     : CtlFileWords::tr("# %1（控制台“%2”）；允许范围 %3，单位 %4")
                           .arg(meaning, caption, range, unit);
    return text + QLatin1Char('\n');
}

// The value shown is the field's initial one, the same that the error messages use as their
// example.
QString Entry(const MP::Field& field) {
    return Comment(field) + QStringLiteral("%1 = %2\n").arg(field.key, ShowValue(field.initial));
}

} // namespace

// `name` appears only in messages; it need not be a path.
ParameterSet Parse(const QByteArray& bytes, const QString& name) {
    return Reader(bytes, name).read();
}

// Failing to open the file has no line to point to, so it has its own message instead of going
// through Refused.
ParameterSet Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(Failure::Kind::Range,
                      CtlFileWords::tr("无法读取参数文件 %1：%2。").arg(path, ReadRefusal(file)));
    // A file larger than the limit is refused unread; reading one byte more
    // than the limit tells so also where the size is not known beforehand.
    if (file.size() > MaxFileBytes)
        throw Refused(path, 1,
                      CtlFileWords::tr("文件有 %1 字节，超过上限 %2 字节（1 MiB），未读取。")
                          .arg(file.size())
                          .arg(MaxFileBytes));
    // The size test above says nothing for a pipe, which has no size to report. There the extra
    // byte makes read() refuse the data, and an endless source is still read only this far.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    return Parse(bytes, path);
}

// Builds the file from the same field lists that read() takes its accepted keys from. The text
// above the fields is one translatable piece and has to end with the [common] header, because the
// entries appended next belong to the last table opened.
QByteArray Template() {
    QString text =
        CtlFileWords::tr(
            "# 步进电机参数文件（stepper-ctl download 读取）。\n"
            "# 以 # 开头的是注释。数用半角数字书写，不加引号。\n"
            "# 下载顺序与控制台相同：先步进角与细分数（含每转脉冲数），再方向与运行距离，\n"
            "# 最后速度与加减频率；只下载本文件写出的电机。\n"
            "\n"
            "# 文件格式版本\n"
            "format = %1\n"
            "\n"
            "# 可选：这组参数的名称与说明，只供人看，不下载（去掉行首的 # 即可使用）\n"
            "# [about]\n"
            "# name = \"台架 3\"\n"
            "# notes = \"\"\"\n"
            "# 换电机后重新测过的距离\n"
            "# \"\"\"\n"
            "\n"
            "# 所有电机共用的参数\n"
            "[common]\n")
            .arg(Format);
    for (const MP::Field* f : MP::Common)
        text += Entry(*f);
    // These tables are not commented out, so a template used as it stands names all motors;
    // deleting a table takes its motor out of the download.
    for (int motor = 1; motor <= MP::MotorCount; ++motor) {
        text += QStringLiteral("\n# %1\n[motor.%2]\n").arg(MP::MotorCaption(motor)).arg(motor);
        for (const MP::Field* f : MP::PerMotor)
            text += Entry(*f);
    }
    // UTF-8, the one encoding read() accepts.
    return text.toUtf8();
}

} // namespace ParameterFile
