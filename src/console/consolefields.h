#pragma once
// The captions of the console's fields as their labels read them: the fields'
// accessible names and every failure that names a console field use these.

#include <QString>

namespace Caption {
inline const QString StepAngle = QStringLiteral("步进角");
inline const QString Microsteps = QStringLiteral("细分数");
inline const QString MotorNumber = QStringLiteral("电机号");
inline const QString Feedback = QStringLiteral("急停/到位反馈命令");
inline const QString StopMode = QStringLiteral("停止模式");
inline const QString Distance = QStringLiteral("运行距离");
inline const QString HomeSignal = QStringLiteral("回零信号");
inline const QString HomeDirection = QStringLiteral("回零方向");
inline const QString HomeSpeed = QStringLiteral("回零速度");
inline const QString Acceleration = QStringLiteral("加减频率");
inline const QString Speed = QStringLiteral("速度");
inline const QString MotorSelect = QStringLiteral("3或5电机选择");
inline const QString AllFeedback = QStringLiteral("全部控制指令时，急停/到位反馈命令");
} // namespace Caption
