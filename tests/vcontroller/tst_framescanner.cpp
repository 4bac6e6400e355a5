// The scanner that cuts the panel's byte stream into frames.

#include "framescanner.h"

#include <QTest>

namespace {

// Feeds a byte stream to FrameScanner in pieces and checks how it is cut into good frames, frames
// with a wrong checksum and junk. Each row gives the pieces, the items expected from all of them
// in order, and the number of bytes still held at the end. The items are flattened here to text
// such as "junk 05", so that one list comparison checks kind, bytes, order and item boundaries.
QStringList Describe(const QList<FrameScanner::Item>& items) {
    QStringList out;
    for (const auto& item : items) {
        const char* kind = item.kind == FrameScanner::Item::Kind::Frame         ? "frame"
                           : item.kind == FrameScanner::Item::Kind::BadChecksum ? "bad"
                                                                                : "junk";
        out << QString::fromLatin1(kind) + QLatin1Char(' ') +
                   QString::fromLatin1(item.bytes.toHex());
    }
    return out;
}

} // namespace

class TestFrameScanner : public QObject {
    Q_OBJECT
private slots:
    void feed_data();
    void feed();
};

void TestFrameScanner::feed_data() {
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("pending");

    const QString run1 = "ffaa00010900000000b3";
    const QString stop1 = "ffaa00010600000000b0";

    QTest::newRow("whole frame") << QStringList{run1} << QStringList{"frame " + run1} << 0;
    QStringList bytewise;
    // Two hex digits make one byte, so the 20 digits become ten pieces and only the last one
    // completes the frame.
    for (int i = 0; i < run1.size(); i += 2)
        bytewise << run1.mid(i, 2);
    QTest::newRow("one byte at a time") << bytewise << QStringList{"frame " + run1} << 0;
    QTest::newRow("7 + 3") << QStringList{"ffaa0001090000", "0000b3"}
                           << QStringList{"frame " + run1} << 0;
    QTest::newRow("two frames in one piece")
        << QStringList{run1 + stop1} << QStringList{"frame " + run1, "frame " + stop1} << 0;
    QTest::newRow("leading junk byte")
        << QStringList{"05" + run1} << QStringList{"junk 05", "frame " + run1} << 0;
    // Junk is reported with the piece it came in, so 0506 and 07 stay separate items. The FF at
    // the end of the second piece is held back, because the AA that follows makes it a start.
    QTest::newRow("junk then a start split across pieces")
        << QStringList{"0506", "07ff", "aa00010900000000b3"}
        << QStringList{"junk 0506", "junk 07", "frame " + run1} << 0;
    // The stream begins FF FF AA: only the first FF is junk, and the second must still be tried as
    // a start.
    QTest::newRow("FF that starts no frame")
        << QStringList{"ff" + run1} << QStringList{"junk ff", "frame " + run1} << 0;
    // The checksum fits (the sum is 0x356), so the inner FF AA is data and must not split the
    // frame.
    QTest::newRow("start bytes inside a good frame's data")
        << QStringList{"ffaa000103ffaa000056"} << QStringList{"frame ffaa000103ffaa000056"} << 0;
    QTest::newRow("wrong checksum")
        << QStringList{"ffaa00010900000000b4"} << QStringList{"bad ffaa00010900000000b4"} << 0;
    QTest::newRow("wrong checksum, then a good frame")
        << QStringList{"ffaa00010900000000b4" + stop1}
        << QStringList{"bad ffaa00010900000000b4", "frame " + stop1} << 0;
    // The first ten bytes fail the checksum but hold another FF AA at the sixth byte. Only the
    // five before it are dropped; taking all ten as a bad frame would lose the good one.
    QTest::newRow("cut-off frame before a good one")
        << QStringList{"ffaa000109", run1} << QStringList{"junk ffaa000109", "frame " + run1} << 0;
    QTest::newRow("part of a frame waits") << QStringList{"ffaa000109"} << QStringList{} << 5;
    // FF AA may be completed by a later piece, so these two bytes count as pending and are not
    // reported.
    QTest::newRow("possible start at the end waits")
        << QStringList{"0102ffaa"} << QStringList{"junk 0102"} << 2;
    QTest::newRow("junk only") << QStringList{"0102"} << QStringList{"junk 0102"} << 0;
}

void TestFrameScanner::feed() {
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, expected);
    QFETCH(int, pending);

    // One scanner takes all the pieces of a row, since the bytes it holds between calls are what
    // the split rows test.
    FrameScanner scanner;
    QStringList got;
    for (const QString& piece : pieces)
        got << Describe(scanner.feed(QByteArray::fromHex(piece.toLatin1())));
    QCOMPARE(got, expected);
    QCOMPARE(scanner.pending(), pending);
}

QTEST_APPLESS_MAIN(TestFrameScanner)
#include "tst_framescanner.moc"
