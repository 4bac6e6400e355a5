/*
 * Shows a ControllerModel on screen and reports what a person clicks, without changing the model
 * itself. The constructor builds the widgets and fills them from a default model; after that the
 * show and log methods bring in new data. Clicks leave as the signals inputFlipped and
 * adapterChosen. ConnectEngine() ties both directions to an engine, whose answer comes back
 * through showModel() and showAdapter(). The handlers listen to signals that only a person's
 * action raises, so refreshing the widgets does not send anything back.
 */
#include "controllerwindow.h"

#include "controllerengine.h"
#include "describeframe.h"
#include "lampwidget.h"
#include "windowplacement.h"
#include "words.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QFont WindowFont() {
    QFont font;
    // The families are tried in this order, so a system without the first falls back to the next;
    // all need to cover the Chinese captions.
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(10.5);
    return font;
}

// clang-format off
constexpr const char* RowCaptions[ControllerWindow::RowCount] = {
    QT_TRANSLATE_NOOP("ControllerWindow", "细分数"),
    QT_TRANSLATE_NOOP("ControllerWindow", "步进角"),
    QT_TRANSLATE_NOOP("ControllerWindow", "每转脉冲"),
    QT_TRANSLATE_NOOP("ControllerWindow", "方向"),
    QT_TRANSLATE_NOOP("ControllerWindow", "运行距离"),
    QT_TRANSLATE_NOOP("ControllerWindow", "速度(RPM)"),
    QT_TRANSLATE_NOOP("ControllerWindow", "加减频率"),
    QT_TRANSLATE_NOOP("ControllerWindow", "停止模式"),
    QT_TRANSLATE_NOOP("ControllerWindow", "急停/到位反馈"),
    QT_TRANSLATE_NOOP("ControllerWindow", "回零(方向/速度/信号)"),
    QT_TRANSLATE_NOOP("ControllerWindow", "位置"),
    QT_TRANSLATE_NOOP("ControllerWindow", "状态"),
};
// clang-format on

QString RowCaption(int row) {
    // RowCaptions is indexed by ControllerWindow::Row, so its order must follow that enum.
    // QT_TRANSLATE_NOOP only marks the texts for translation; the lookup happens here, under the
    // same context name.
    return Words("ControllerWindow", RowCaptions[row]);
}

// A direction other than 0 or 1 is shown as its bare number, so an odd download stays visible.
// Direction 1 with value 5 gives "反转 (5)".
QString DirectionText(const MotorParams& p) {
    const QString word = p.direction == 0   ? ControllerWindow::tr("正转")
                         : p.direction == 1 ? ControllerWindow::tr("反转")
                                            : QString::number(p.direction);
    return QStringLiteral("%1 (%2)").arg(word).arg(p.directionValue);
}

// Gives the text of one table cell. A new Row needs a case here and a caption in RowCaptions;
// without the case its cells stay empty.
QString MotorCell(const Motor& m, int row) {
    const MotorParams& p = m.params;
    switch (row) {
    case ControllerWindow::MicrostepsRow:
        return QString::number(p.microsteps);
    case ControllerWindow::StepAngleRow:
        // The angle is held in hundredths of a degree: 180 gives "1.80°". The two-digit padding
        // matters for values such as 105, which must read "1.05°" and not "1.5°".
        return QString::asprintf("%d.%02d°", p.stepAngleX100 / 100, p.stepAngleX100 % 100);
    case ControllerWindow::PulsesPerRevRow:
        return QString::number(p.pulsesPerRev);
    case ControllerWindow::DirectionRow:
        return DirectionText(p);
    case ControllerWindow::DistanceRow:
        return QString::number(p.distance);
    case ControllerWindow::SpeedRow:
        return QString::number(p.speedRpm);
    case ControllerWindow::AccelRow:
        return QString::number(p.accel);
    case ControllerWindow::StopModeRow:
        return QString::number(p.stopMode);
    case ControllerWindow::FeedbackRow:
        return QString::number(p.feedback);
    case ControllerWindow::HomingRow:
        return QStringLiteral("%1/%2/%3").arg(p.homeDirection).arg(p.homeSpeed).arg(p.homeSignal);
    case ControllerWindow::PositionRow:
        return QString::number(m.position);
    case ControllerWindow::StateRow:
        return MotorStateText(m.state);
    default:
        return {};
    }
}

} // namespace

// Idle leaves the switch for the last return, which also serves any value outside the enum.
QString MotorStateText(MotorState state) {
    switch (state) {
    case MotorState::Running:
        return ControllerWindow::tr("运行");
    case MotorState::Homing:
        return ControllerWindow::tr("回零");
    case MotorState::Idle:
        break;
    }
    return ControllerWindow::tr("静止");
}

// The build methods must run before showModel() and showAdapter() at the end, since those use the
// table, switches, lamps and chooser without checking for null.
ControllerWindow::ControllerWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(tr("虚拟控制器"));
    setFont(WindowFont());

    m_line = new QLabel(tr("串口: （未打开）"), this);
    m_hint = new QLabel(this);
    m_hint->setWordWrap(true);
    m_hint->hide();
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    // Beyond this many lines the oldest are dropped, so a long session does not grow the log
    // without end.
    m_log->setMaximumBlockCount(LogLines);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* points = new QHBoxLayout;
    // The stretch factors 7 and 6 match the number of columns in the two grids, which keeps their
    // cells about equally wide.
    points->addWidget(buildInputs(), 7);
    points->addWidget(buildOutputs(), 6);

    auto* logBox = new QGroupBox(tr("收到的命令"), this);
    auto* logLayout = new QVBoxLayout(logBox);
    logLayout->addWidget(m_log);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_line);
    layout->addWidget(m_hint);
    layout->addWidget(buildAdapter());
    layout->addWidget(buildMotors());
    layout->addLayout(points);
    // Only the log has a stretch factor, so it takes up the extra height when the window grows.
    layout->addWidget(logBox, 1);
    resize(580, 940);

    // Fills the table with default values until an engine delivers its own state.
    showModel(ControllerModel{});
    showAdapter(AdapterModel::Direct());
}

QWidget* ControllerWindow::buildAdapter() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(tr("串口适配器:"), row);
    m_adapter = new QComboBox(row);
    // The description is what a person reads; the name is stored as item data and is the key by
    // which showAdapter() and AdapterChooser_Activated() find the model.
    for (const AdapterModel& model : AdapterModel::All())
        m_adapter->addItem(model.description(), model.name());
    caption->setBuddy(m_adapter);
    m_adapterText = new QLabel(row);
    // activated comes only from a person's choice, not from setCurrentIndex(), so showAdapter()
    // does not send the adapter back to the engine.
    connect(m_adapter, &QComboBox::activated, this, &ControllerWindow::AdapterChooser_Activated);
    layout->addWidget(caption);
    layout->addWidget(m_adapter);
    layout->addWidget(m_adapterText, 1);
    return row;
}

QWidget* ControllerWindow::buildMotors() {
    auto* box = new QGroupBox(tr("电机"), this);
    m_motors = new QTableWidget(RowCount, ControllerModel::MotorCount, box);
    m_motors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_motors->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < ControllerModel::MotorCount; ++c)
        m_motors->setHorizontalHeaderItem(c, new QTableWidgetItem(tr("电机%1").arg(c + 1)));
    for (int r = 0; r < RowCount; ++r) {
        m_motors->setVerticalHeaderItem(r, new QTableWidgetItem(RowCaption(r)));
        for (int c = 0; c < ControllerModel::MotorCount; ++c) {
            // Every cell gets its item now, because showModel() uses item(r, c) without a null
            // check.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_motors->setItem(r, c, item);
        }
    }
    m_motors->setWordWrap(false);
    m_motors->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The fixed height set below makes room for all the rows, so scroll bars are not needed.
    m_motors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_motors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_motors->resizeRowsToContents();
    // Row heights, header and the frame at top and bottom together. This has to follow
    // resizeRowsToContents(), which changes the row heights being added up.
    m_motors->setFixedHeight(m_motors->verticalHeader()->length() +
                             m_motors->horizontalHeader()->sizeHint().height() +
                             2 * m_motors->frameWidth());
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_motors);
    return box;
}

QWidget* ControllerWindow::buildInputs() {
    auto* box = new QGroupBox(tr("输入（点击切换）"), this);
    auto* grid = new QGridLayout(box);
    for (int n = 1; n <= ControllerModel::InputCount; ++n) {
        auto* button = new QPushButton(QString::number(n), box);
        button->setCheckable(true);
        button->setFixedWidth(34);
        button->setToolTip(tr("输入%1：按下为有效").arg(n));
        // Red is red on every theme: so is the black of its text.
        button->setStyleSheet(
            QStringLiteral("QPushButton:checked { background-color: #FF0000; color: #000000; }"));
        // clicked, unlike toggled, is not raised by setChecked(), so showModel() can set the
        // switches without reporting them as flipped. The lambda takes n by value, since the loop
        // variable is gone when a click arrives.
        connect(button, &QPushButton::clicked, this,
                [this, n](bool checked) { InputSwitch_Click(n, checked); });
        // Seven switches to a row: input 8 starts the second row at column 0, and input 13 ends it
        // at column 5.
        grid->addWidget(button, (n - 1) / 7, (n - 1) % 7);
        m_inputs[static_cast<std::size_t>(n - 1)] = button;
    }
    return box;
}

QWidget* ControllerWindow::buildOutputs() {
    auto* box = new QGroupBox(tr("输出"), this);
    auto* grid = new QGridLayout(box);
    for (int n = 1; n <= ControllerModel::OutputCount; ++n) {
        // Each group of six outputs takes two grid rows, numbers above lamps. Output 7 gives row 2
        // and column 0, so its number sits in row 2 and its lamp in row 3.
        const int row = (n - 1) / 6 * 2;
        const int column = (n - 1) % 6;
        auto* label = new QLabel(QString::number(n), box);
        label->setAlignment(Qt::AlignCenter);
        auto* lamp = new LampWidget(box);
        lamp->setToolTip(tr("输出%1").arg(n));
        grid->addWidget(label, row, column);
        grid->addWidget(lamp, row + 1, column, Qt::AlignCenter);
        m_outputs[static_cast<std::size_t>(n - 1)] = lamp;
    }
    return box;
}

// Inputs count from 1; a number out of range gives null, which the caller has to check. The button
// stays owned by the window.
QPushButton* ControllerWindow::inputSwitch(int n) const {
    if (n < 1 || n > ControllerModel::InputCount)
        return nullptr;
    return m_inputs[static_cast<std::size_t>(n - 1)];
}

LampWidget* ControllerWindow::outputLamp(int n) const {
    if (n < 1 || n > ControllerModel::OutputCount)
        return nullptr;
    return m_outputs[static_cast<std::size_t>(n - 1)];
}

// Brings every cell, switch and lamp in line with the model. The table counts columns from 0 and
// the model counts motors from 1, hence c + 1.
void ControllerWindow::showModel(const ControllerModel& model) {
    for (int c = 0; c < ControllerModel::MotorCount; ++c) {
        const Motor& m = model.motor(c + 1);
        for (int r = 0; r < RowCount; ++r) {
            QTableWidgetItem* item = m_motors->item(r, c);
            const QString text = MotorCell(m, r);
            // Writing only changed texts spares the table needless updates, as most cells stay the
            // same while a motor moves.
            if (item->text() != text)
                item->setText(text);
        }
    }
    for (int n = 1; n <= ControllerModel::InputCount; ++n)
        inputSwitch(n)->setChecked(model.input(n));
    for (int n = 1; n <= ControllerModel::OutputCount; ++n)
        outputLamp(n)->setLit(model.output(n));
}

// The path is shown in both cases, so a person can still see which line was lost. The
// constructor's text stands until the first call.
void ControllerWindow::showLine(const QString& slavePath, bool connected) {
    m_line->setText(connected ? tr("串口: %1").arg(slavePath)
                              : tr("串口: %1（已断开）").arg(slavePath));
}

void ControllerWindow::logFrame(const QByteArray& frame) {
    appendLog(DescribeFrame(frame));
}

void ControllerWindow::logJunk(const QByteArray& bytes) {
    appendLog(DescribeJunk(bytes));
}

void ControllerWindow::appendLog(const QString& line) {
    // The stamp is the local time at which the line is logged, not a time carried by the frame.
    const QString stamp = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    m_log->appendPlainText(stamp + QLatin1Char(' ') + line);
}

void ControllerWindow::showAdapter(const AdapterModel& model) {
    // A name the chooser does not hold gives index -1, which clears the selection; the label
    // beside it still shows the name.
    m_adapter->setCurrentIndex(m_adapter->findData(model.name()));
    m_adapterText->setText(tr("使用中: %1").arg(model.name()));
}

void ControllerWindow::showRecallHint() {
    // The key is spelled the way the platform writes it, and taken from RecallKey so that the hint
    // follows a change of key.
    m_hint->setText(tr("关闭本窗口只会隐藏它；在面板的任一窗口按 %1 可再次显示。")
                        .arg(QKeySequence(RecallKey).toString(QKeySequence::NativeText)));
    m_hint->show();
}

// The button has already changed its look by now. Only the signal goes out here; the next
// showModel() sets the button to whatever the model holds.
void ControllerWindow::InputSwitch_Click(int n, bool checked) {
    emit inputFlipped(n, checked);
}

void ControllerWindow::AdapterChooser_Activated(int index) {
    // A name that FromName() does not know is dropped without a signal. The label keeps naming the
    // old adapter until showAdapter() is called.
    if (const auto model = AdapterModel::FromName(m_adapter->itemData(index).toString()))
        emit adapterChosen(*model);
}

// Connects first and then fetches the present state. Signals sent before the connection are not
// repeated, so without the three calls at the end the window would keep its default contents until
// the next change. Call it once per pair: a second call would connect everything twice and log
// each frame two times.
void ConnectEngine(ControllerWindow& window, ControllerEngine& engine) {
    QObject::connect(&engine, &ControllerEngine::modelChanged, &window,
                     &ControllerWindow::showModel);
    QObject::connect(&engine, &ControllerEngine::lineChanged, &window, &ControllerWindow::showLine);
    QObject::connect(&engine, &ControllerEngine::frameReceived, &window,
                     &ControllerWindow::logFrame);
    QObject::connect(&engine, &ControllerEngine::junkReceived, &window, &ControllerWindow::logJunk);
    QObject::connect(&window, &ControllerWindow::inputFlipped, &engine,
                     &ControllerEngine::setInput);
    QObject::connect(&engine, &ControllerEngine::adapterChanged, &window,
                     &ControllerWindow::showAdapter);
    QObject::connect(&window, &ControllerWindow::adapterChosen, &engine,
                     &ControllerEngine::setAdapter);
    window.showLine(engine.slavePath(), engine.isConnected());
    window.showAdapter(engine.adapter());
    window.showModel(engine.snapshot());
}
