#pragma once
// The multi-line box that shows a screen's receive log. It has no scroll bars.
// It keeps where each wrapped line of the text begins and, after an append, lays
// out only the last line and what was appended. A paint draws the lines on view
// as that layout shaped them, or as the previous paint drew them; only a line
// neither holds (after a scroll back) is laid out again. So an append costs the
// same however long the log is, and no line is shaped twice while it follows.
// A change of the text repaints the text area alone, not the frame around it.
//
// It follows the newest bytes: their last lines are in view. The mouse wheel
// scrolls back through the whole log; while scrolled back, new bytes do not move
// the view; scrolled down to the end again, it follows the newest bytes. A click
// (left button) emits clicked(); the right button opens a menu with "复制全部"
// (the whole log to the clipboard) and "清除" (emits clicked(), which clears the
// log as a click does). Ctrl+C copies the whole log while the box has the focus.
//
// A busy line changes the text far more often than a screen can show it: the
// first change after a quiet spell is painted at once, later ones are merged
// and shown when the frame interval ends, so the box paints at most about 30
// times a second. The line index catches up with the text at the same times, and
// whenever the box is asked what it shows.

#include <QFrame>
#include <QTimer>
#include <QVector>
#include <memory>

class QTextLayout;

class LogBox : public QFrame {
    Q_OBJECT
public:
    explicit LogBox(QWidget* parent);

    // The live text to show; it must outlive the box or be reset to nullptr.
    void setSource(const QString* text);
    const QString* source() const { return m_source; }
    QString text() const; // the whole text, as "复制全部" copies it

    bool isFollowing() const;
    // The position in the text of the first character on view.
    qsizetype firstShown() const;
    // The text on view, line by line, for tests.
    QStringList shownLines() const;

    static constexpr int LinesPerWheelStep = 3;
    // The shortest time between two paints of a changing text.
    static constexpr int FrameIntervalMs = 33;

public slots:
    void sourceChanged(); // call after each change of the text
    // The oldest `count` characters were dropped from the text.
    void sourceTrimmed(qsizetype count);
    void copyAll() const;
    void scrollLines(int lines); // positive: back towards the oldest bytes

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textArea() const;
    int linesThatFit() const;
    int lineCount() const;
    int firstLineOnView() const;
    qsizetype lineEnd(int line) const;
    // Brings the line starts up to the text's end; from the start again after a
    // change of width or font, or when the text was replaced by a shorter one.
    void indexLines() const;
    struct ShapedLine {
        qsizetype start = 0;
        qsizetype end = 0;
        std::shared_ptr<const QTextLayout> layout; // holds the line
        int lineInLayout = 0;
    };
    // Forgets the shaped lines: their text positions no longer hold.
    void dropShapedLines() const;
    // Line `line` as shaped by the index or the last paint, or laid out now.
    ShapedLine shapedLine(int line) const;
    void frameEnded();
    void showChanges(); // indexes, asks for a paint and starts a frame interval

    const QString* m_source = nullptr;
    // The line index, brought up to date on demand (indexLines).
    mutable QVector<qsizetype> m_starts{0}; // text position where each line begins
    mutable qsizetype m_indexed = 0;        // characters of the text the starts cover
    mutable int m_indexedWidth = -1;
    mutable int m_top = -1; // first line on view while scrolled back; -1: following
    int m_wheelRest = 0;    // wheel angle not yet turned into lines
    // The layout the index made last: from the start of line m_tailLine to the
    // end of what it indexed, one layout line for each line of the index.
    mutable std::shared_ptr<const QTextLayout> m_tail;
    mutable int m_tailLine = 0;
    mutable QVector<ShapedLine> m_drawn; // the lines the last paint drew
    QTimer m_frame;                      // runs for one frame interval after a paint was asked for
    bool m_changedInFrame = false;
};
