#pragma once
// The controller's window for people: the six motors with their parameters,
// position and state; the 13 inputs as switches a person flips; the 12 outputs
// as lamps; the frames received, in words, newest at the bottom.

#include "adaptermodel.h"
#include "controllermodel.h"

#include <QWidget>
#include <array>

class ControllerEngine;
class LampWidget;
class QLabel;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class ControllerWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int LogLines = 500;

    explicit ControllerWindow(QWidget* parent = nullptr);

    void showModel(const ControllerModel& model);
    void showLine(const QString& slavePath, bool connected);
    void logFrame(const QByteArray& frame);
    void logJunk(const QByteArray& bytes);
    // The adapter model in use: selected in the chooser and named beside it.
    void showAdapter(const AdapterModel& model);
    // For a window a ControllerRecall watches: says in the window that closing it
    // only hides it and that the recall key shows it again. Hidden until then.
    void showRecallHint();

    QPushButton* inputSwitch(int n) const;
    LampWidget* outputLamp(int n) const;
    QTableWidget* motorTable() const { return m_motors; }
    QPlainTextEdit* frameLog() const { return m_log; }
    QLabel* lineLabel() const { return m_line; }
    QLabel* recallHint() const { return m_hint; }
    QComboBox* adapterChooser() const { return m_adapter; }
    QLabel* adapterLabel() const { return m_adapterText; }

    // Rows of the motor table, one per shown value.
    enum Row {
        MicrostepsRow,
        StepAngleRow,
        PulsesPerRevRow,
        DirectionRow,
        DistanceRow,
        SpeedRow,
        AccelRow,
        StopModeRow,
        FeedbackRow,
        HomingRow,
        PositionRow,
        StateRow,
        RowCount
    };

signals:
    // A person flipped input n's switch.
    void inputFlipped(int n, bool active);
    // A person chose another adapter model.
    void adapterChosen(const AdapterModel& model);

private:
    QWidget* buildMotors();
    QWidget* buildInputs();
    QWidget* buildOutputs();
    QWidget* buildAdapter();
    void InputSwitch_Click(int n, bool checked);
    void AdapterChooser_Activated(int index);
    void appendLog(const QString& line);

    QLabel* m_line = nullptr;
    QLabel* m_hint = nullptr;
    QComboBox* m_adapter = nullptr;
    QLabel* m_adapterText = nullptr;
    QTableWidget* m_motors = nullptr;
    std::array<QPushButton*, ControllerModel::InputCount> m_inputs{};
    std::array<LampWidget*, ControllerModel::OutputCount> m_outputs{};
    QPlainTextEdit* m_log = nullptr;
};

// Wires a window to an engine: model changes, line changes and frames reach the
// window, flipped switches reach the engine's inputs.
void ConnectEngine(ControllerWindow& window, ControllerEngine& engine);

// "静止", "运行", "回零".
QString MotorStateText(MotorState state);
