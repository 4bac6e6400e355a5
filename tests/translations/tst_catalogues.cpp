// The programs' texts and their English catalogues, read from the sources
// themselves: every Chinese string literal in src/, ctl/ and vcontroller/ is
// marked for translation (lupdate never sees an unmarked one, so it would stay
// Chinese in the English panel), every catalogue entry still stands in the
// sources, and every English entry is finished, English, and keeps its
// source's placeholders.
//
// A literal that is not a text for the operator (a font's family name, the
// glyph sample the font check draws) says so with "untranslated:" and the
// reason in a comment on its line or on the line before.

#include "chinese.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>
#include <map>

namespace {

// Compares two readings of the source tree: the string literals that a small C++ scanner collects,
// and the entries that an XML reader takes from the "*_en.ts" catalogues. One test looks up the
// Chinese literals of a file among the catalogue sources, one looks up the catalogue sources among
// the literals, and one checks the catalogues by themselves. Both lookups compare the exact text,
// so the scanner has to join adjacent literals and resolve escapes until it holds the same string
// as the catalogue. Every path starts at the source folder that the build passes in as
// PANEL_SOURCE_DIR.
const QString SourceRoot = QStringLiteral(PANEL_SOURCE_DIR);

// A run of adjacent string literals, joined as the compiler joins them.
struct Literal {
    // Counted from 1; for a joined run, the line on which its first piece starts.
    int line;
    QString text;
    // True when any piece of the run carries the "untranslated:" marker.
    bool exempt;
};

QString Unescape(const QString& body) {
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (body[i] != QLatin1Char('\\') || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        // Taking both characters at once keeps an escaped backslash from starting another escape:
        // the three characters \\n give a backslash and an n, not a line break.
        const QChar next = body[++i];
        switch (next.unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        default:
            out += next;
            break;
        }
    }
    return out;
}

// The string literals of a C++ source, comments and character literals skipped.
QList<Literal> Literals(const QString& source) {
    QList<Literal> literals;
    const QStringList lines = source.split(QLatin1Char('\n'));
    // The marker on the literal's line or on the line that opens it.
    auto exemptAt = [&](int line) {
        return lines.value(line - 1).contains(QLatin1String("untranslated:")) ||
               lines.value(line - 2).contains(QLatin1String("untranslated:"));
    };
    int line = 1;
    bool joining = false; // the last token was a string literal
    qsizetype i = 0;
    const qsizetype n = source.size();
    // Looking ahead past the end gives a null character, which matches none of the tokens, so the
    // checks below need no bounds of their own.
    auto at = [&](qsizetype k) { return k < n ? source[k] : QChar(); };
    while (i < n) {
        const QChar c = source[i];
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Comments, like white space, leave joining as it is: "a" and "b" with only a line break
        // or a comment between them still form the one text "ab".
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('/')) {
            while (i < n && source[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            i += 2;
            while (i < n && !(source[i] == QLatin1Char('*') && at(i + 1) == QLatin1Char('/'))) {
                if (source[i] == QLatin1Char('\n'))
                    ++line;
                ++i;
            }
            i += 2;
            continue;
        }
        // Skipped as a unit so that the quote in '"' does not open a string; the character after a
        // backslash is passed over, so '\'' does not end early.
        if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n && source[i] != QLatin1Char('\'')) {
                if (source[i] == QLatin1Char('\\'))
                    ++i;
                ++i;
            }
            ++i;
            joining = false;
            continue;
        }
        if (c == QLatin1Char('"') || (c == QLatin1Char('R') && at(i + 1) == QLatin1Char('"'))) {
            const int startLine = line;
            QString text;
            if (c == QLatin1Char('R')) {
                const qsizetype open = source.indexOf(QLatin1Char('('), i);
                // The closing mark is built from the delimiter between the quote and the bracket:
                // for R"x(a)x" it is )x" and the text is a. A quote or a bracket inside the text
                // therefore does not end it.
                const QString close =
                    QLatin1Char(')') + source.mid(i + 2, open - i - 2) + QLatin1Char('"');
                const qsizetype end = source.indexOf(close, open);
                text = source.mid(open + 1, end - open - 1);
                // The jump to the end of the literal bypasses the line count above, so its line
                // breaks are added here; startLine was taken before and still names the opening
                // line.
                line += int(text.count(QLatin1Char('\n')));
                i = end + close.size();
            } else {
                qsizetype k = i + 1;
                while (k < n && source[k] != QLatin1Char('"')) {
                    // Steps over the escaped character too, so \" does not close the literal.
                    if (source[k] == QLatin1Char('\\'))
                        ++k;
                    ++k;
                }
                text = Unescape(source.mid(i + 1, k - i - 1));
                i = k + 1;
            }
            if (joining) {
                // A later piece extends the entry already in the list, which keeps the line of the
                // first piece; a marker beside either piece exempts the whole text.
                literals.last().text += text;
                literals.last().exempt = literals.last().exempt || exemptAt(startLine);
            } else {
                literals.append({startLine, text, exemptAt(startLine)});
            }
            joining = true;
            continue;
        }
        // u8"…", u"…", L"…" prefixes join the literal that follows them.
        if ((c == QLatin1Char('u') || c == QLatin1Char('U') || c == QLatin1Char('L')) &&
            (at(i + 1) == QLatin1Char('"') ||
             (at(i + 1) == QLatin1Char('8') && at(i + 2) == QLatin1Char('"')))) {
            // Moves to the quote and leaves joining alone, so u"a" u"b" is one text. The branch
            // for names below would take the prefix as a word and break the run.
            i += at(i + 1) == QLatin1Char('8') ? 2 : 1;
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            // A name is consumed whole; otherwise a u, L or R at its end could be taken for the
            // prefix of a literal that follows.
            while (i < n && (source[i].isLetterOrNumber() || source[i] == QLatin1Char('_')))
                ++i;
        } else {
            ++i;
        }
        // Any other token ends the run: the comma in "a", "b" makes them two literals.
        joining = false;
    }
    return literals;
}

// One entry of a catalogue, together with the context it is listed under.
struct Message {
    QString context;
    QString comment;
    QString source;
    QString translation;
    bool finished;
};

// Reads the entries in file order. A file that cannot be opened gives an empty list, which
// englishIsFinished reports as a failure.
QList<Message> ReadCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    // Declared outside the loop because a context is named once, ahead of its messages, and holds
    // for all of them until the next name.
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = Message{context, {}, {}, {}, true};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            // Any type attribute counts against the entry, "unfinished" being the usual one, and
            // so does a translation left empty.
            message.finished = type.isEmpty() && !message.translation.isEmpty();
            // The translation element completes the entry, so the source and the comment must come
            // before it, as they do in Qt's catalogue format.
            messages.append(message);
        }
    }
    return messages;
}

QStringList SourceFiles() {
    QStringList files;
    for (const char* folder : {"src", "ctl", "vcontroller"}) {
        QDirIterator it(SourceRoot + QLatin1Char('/') + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // The directory iterator promises no order; sorting keeps the test rows the same from run to
    // run.
    files.sort();
    return files;
}

QStringList Catalogues() {
    QStringList files;
    const QDir dir(SourceRoot + QStringLiteral("/translations"));
    for (const QString& name : dir.entryList({QStringLiteral("*_en.ts")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The source texts of all catalogues in one set, without their contexts: a literal counts as
// marked when any context holds its text.
QSet<QString> CatalogueSources() {
    QSet<QString> sources;
    for (const QString& catalogue : Catalogues())
        for (const Message& message : ReadCatalogue(catalogue))
            sources.insert(message.source);
    return sources;
}

QString Relative(const QString& path) {
    return QDir(SourceRoot).relativeFilePath(path);
}

// The placeholders a text fills: "%1", "%2", … (each counted once).
QSet<QString> Placeholders(const QString& text) {
    // The optional L is left out of the capture, so "%L1" and "%1" count as the same placeholder.
    static const QRegularExpression place(QStringLiteral("%L?(\\d+)"));
    QSet<QString> found;
    for (auto it = place.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured(1));
    return found;
}

} // namespace

// Qt Test runs a slot once for each row that its _data slot adds. The test for stale entries has
// no rows, because it needs the literals of all sources together before it can judge one entry.
class TestCatalogues : public QObject {
    Q_OBJECT
private slots:
    void everyChineseTextIsMarked_data();
    void everyChineseTextIsMarked();
    void everyEntryStillStandsInTheSources();
    void englishIsFinished_data();
    void englishIsFinished();
};

void TestCatalogues::everyChineseTextIsMarked_data() {
    QTest::addColumn<QString>("file");
    // The whole file is searched, comments included, so a file whose only Chinese is in its
    // comments gets a row and passes.
    for (const QString& file : SourceFiles())
        if (HasChinese(ReadAll(file)))
            QTest::newRow(qPrintable(Relative(file))) << file;
}

void TestCatalogues::everyChineseTextIsMarked() {
    QFETCH(QString, file);
    // Static, so the catalogues are parsed once and not again for each file's row.
    static const QSet<QString> marked = CatalogueSources();
    QStringList unmarked;
    for (const Literal& literal : Literals(ReadAll(file))) {
        if (literal.exempt || !HasChinese(literal.text) || marked.contains(literal.text))
            continue;
        unmarked << QStringLiteral("%1:%2: \"%3\"")
                        .arg(Relative(file))
                        .arg(literal.line)
                        .arg(literal.text);
    }
    if (!unmarked.isEmpty())
        QFAIL(qPrintable(QStringLiteral("Chinese texts no catalogue holds: mark them with tr(), "
                                        "QT_TRANSLATE_NOOP or Q_DECLARE_TR_FUNCTIONS, then build "
                                        "update_translations and translate them:\n") +
                         unmarked.join(QLatin1Char('\n'))));
}

void TestCatalogues::everyEntryStillStandsInTheSources() {
    QSet<QString> inSources;
    for (const QString& file : SourceFiles())
        for (const Literal& literal : Literals(ReadAll(file)))
            inSources.insert(literal.text);
    QStringList stale;
    for (const QString& catalogue : Catalogues())
        for (const Message& message : ReadCatalogue(catalogue))
            if (!inSources.contains(message.source))
                stale << QStringLiteral("%1: %2: \"%3\"")
                             .arg(QFileInfo(catalogue).fileName(), message.context, message.source);
    if (!stale.isEmpty())
        QFAIL(qPrintable(QStringLiteral("entries no source holds any more: build "
                                        "update_translations:\n") +
                         stale.join(QLatin1Char('\n'))));
}

void TestCatalogues::englishIsFinished_data() {
    QTest::addColumn<QString>("catalogue");
    const QStringList catalogues = Catalogues();
    // Finding no catalogue is a failure in itself.
    QVERIFY(!catalogues.isEmpty());
    for (const QString& catalogue : catalogues)
        QTest::newRow(qPrintable(QFileInfo(catalogue).fileName())) << catalogue;
}

void TestCatalogues::englishIsFinished() {
    QFETCH(QString, catalogue);
    const QList<Message> messages = ReadCatalogue(catalogue);
    QVERIFY(!messages.isEmpty());
    QStringList faults;
    for (const Message& m : messages) {
        const QString where = m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"');
        // Reports the first fault of an entry only. An empty translation has to be caught first,
        // or it would be listed as having different placeholders.
        if (!m.finished)
            faults << QStringLiteral("unfinished: ") + where;
        else if (HasChinese(m.translation))
            faults << QStringLiteral("Chinese in the English: ") + where;
        else if (Placeholders(m.translation) != Placeholders(m.source))
            faults << QStringLiteral("placeholders differ: ") + where + QStringLiteral(" → \"") +
                          m.translation + QLatin1Char('"');
    }
    if (!faults.isEmpty())
        QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
}

// The tests only read files, so an application without a GUI is enough and no display is needed.
QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
