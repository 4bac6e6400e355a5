<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ControllerWindow</name>
    <message>
        <source>细分数</source>
        <translation>Microsteps</translation>
    </message>
    <message>
        <source>步进角</source>
        <translation>Step angle</translation>
    </message>
    <message>
        <source>每转脉冲</source>
        <translation>Pulses/rev</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>运行距离</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>速度(RPM)</source>
        <translation>Speed (RPM)</translation>
    </message>
    <message>
        <source>加减频率</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>停止模式</source>
        <translation>Stop mode</translation>
    </message>
    <message>
        <source>急停/到位反馈</source>
        <translation>E-stop/in-position
feedback</translation>
    </message>
    <message>
        <source>回零(方向/速度/信号)</source>
        <translation>Homing (dir/speed/signal)</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>fwd</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>rev</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>running</translation>
    </message>
    <message>
        <source>回零</source>
        <translation>homing</translation>
    </message>
    <message>
        <source>静止</source>
        <translation>idle</translation>
    </message>
    <message>
        <source>虚拟控制器</source>
        <translation>Virtual controller</translation>
    </message>
    <message>
        <source>串口: （未打开）</source>
        <translation>Port: (not open)</translation>
    </message>
    <message>
        <source>收到的命令</source>
        <translation>Commands received</translation>
    </message>
    <message>
        <source>串口适配器:</source>
        <translation>Serial adapter:</translation>
    </message>
    <message>
        <source>电机</source>
        <translation>Motors</translation>
    </message>
    <message>
        <source>电机%1</source>
        <translation>Motor %1</translation>
    </message>
    <message>
        <source>输入（点击切换）</source>
        <translation>Inputs (click to switch)</translation>
    </message>
    <message>
        <source>输入%1：按下为有效</source>
        <translation>Input %1: active while pressed in</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>输出%1</source>
        <translation>Output %1</translation>
    </message>
    <message>
        <source>串口: %1</source>
        <translation>Port: %1</translation>
    </message>
    <message>
        <source>串口: %1（已断开）</source>
        <translation>Port: %1 (disconnected)</translation>
    </message>
    <message>
        <source>使用中: %1</source>
        <translation>In use: %1</translation>
    </message>
    <message>
        <source>关闭本窗口只会隐藏它；在面板的任一窗口按 %1 可再次显示。</source>
        <translation>Closing this window only hides it; press %1 in any of the panel&apos;s windows to show it again.</translation>
    </message>
</context>
</TS>
