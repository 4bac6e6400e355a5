<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FrameWords</name>
    <message>
        <location filename="../src/words/framewords.cpp" line="+19"/>
        <source>细分 %1 步进角 %2</source>
        <translation>Microsteps %1, step angle %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>步进配置</source>
        <translation>Step configuration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>每转脉冲 %1</source>
        <translation>Pulses per revolution %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>每转脉冲数</source>
        <translation>Pulses per revolution</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>运行距离 %1</source>
        <translation>Distance %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>运行距离</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>方向：%1 值 %2</source>
        <translation>Direction: %1, value %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>速度 %1 加减频率 %2</source>
        <translation>Speed %1, acceleration %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>速度与加减频率</source>
        <translation>Speed and acceleration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>回零设置 方向 %1 速度 %2</source>
        <translation>Homing set-up: direction %1, speed %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>回零设置</source>
        <translation>Homing set-up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>急停/到位反馈 %1</source>
        <translation>Emergency stop / in-position feedback %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>急停/到位反馈</source>
        <translation>Emergency stop / in-position feedback</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止模式 %1</source>
        <translation>Stop mode %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>停止模式</source>
        <translation>Stop mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>回零 信号 %1</source>
        <translation>Homing, home signal %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>开始回零</source>
        <translation>Start homing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全部运行 电机选择 %1 反馈 %2</source>
        <translation>Run all, motor select %1, feedback %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>全部运行</source>
        <translation>Run all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全部停止 反馈 %1</source>
        <translation>Stop all, feedback %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>全部停止</source>
        <translation>Stop all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>读输入 %1</source>
        <translation>Read input %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>读输入</source>
        <translation>Read input</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设置输出 %1 为 %2</source>
        <translation>Set output %1 to %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>设输出</source>
        <translation>Set output</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>参数保存</source>
        <translation>Save parameters</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>读输入状态</source>
        <translation>Read input status</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>输入状态</source>
        <translation>Input status</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>读输出状态</source>
        <translation>Read output status</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>输出状态</source>
        <translation>Output status</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>读电机状态</source>
        <translation>Read motor status</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>电机状态</source>
        <translation>Motor status</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>未知命令</source>
        <translation>Unknown command</translation>
    </message>
</context>
</TS>
