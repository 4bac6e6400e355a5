<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FailureWords</name>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>没有打开设备 %1 的权限：只有 %2 组的成员可以读写它。请把当前用户加入 %2 组（sudo usermod -aG %2 $USER），然后重新登录。</source>
        <translation>No permission to open device %1: only members of group %2 may read and write it. Add the current user to group %2 (sudo usermod -aG %2 $USER), then log in again.</translation>
    </message>
    <message>
        <source>没有打开设备 %1 的权限：它只允许用户 %2 读写（权限 %3）。请让管理员修改它的权限或所属组。</source>
        <translation>No permission to open device %1: only user %2 may read and write it (mode %3). Ask the administrator to change its permissions or its group.</translation>
    </message>
    <message>
        <source>没有打开设备 %1 的权限：它的权限（%2）不允许任何用户读写。请让管理员修改它的权限。</source>
        <translation>No permission to open device %1: its permissions (%2) let no user read or write it. Ask the administrator to change its permissions.</translation>
    </message>
    <message>
        <source>没有打开设备 %1 的权限。</source>
        <translation>No permission to open device %1.</translation>
    </message>
    <message>
        <source>设备 %1 不存在，可能已拔出。请检查端口号和连线。本机现有的串口：
%2%3</source>
        <translation>Device %1 does not exist; it may have been unplugged. Check the port number and the cable. Serial ports on this machine:
%2%3</translation>
    </message>
    <message>
        <source>设备 %1 已被打开，正被另一个程序使用。请先关闭那个程序。%2</source>
        <translation>Device %1 is already open: another program is using it. Close that program first.%2</translation>
    </message>
    <message>
        <source>设备 %1 正被另一个程序使用，请先关闭那个程序。%2</source>
        <translation>Device %1 is in use by another program; close that program first.%2</translation>
    </message>
    <message>
        <source>设备 %1 出现输入/输出错误，设备可能已拔出或连线已松脱。请检查连线后重试。%2</source>
        <translation>Device %1 reported an input/output error; it may have been unplugged or the cable may be loose. Check the cable, then try again.%2</translation>
    </message>
    <message>
        <source>设备 %1 不是可用的串口（不支持串口操作）。请检查端口号。%2</source>
        <translation>Device %1 is not a usable serial port (it does not support serial operations). Check the port number.%2</translation>
    </message>
    <message>
        <source>设备 %1 不接受串口参数，可能不是串口。请检查端口号。%2</source>
        <translation>Device %1 does not accept serial settings; it may not be a serial port. Check the port number.%2</translation>
    </message>
    <message>
        <source>设备 %1 无法打开。请检查端口号和连线后重试。%2</source>
        <translation>Device %1 cannot be opened. Check the port number and the cable, then try again.%2</translation>
    </message>
    <message>
        <source>设备 %1 已经打开。</source>
        <translation>Device %1 is already open.</translation>
    </message>
    <message>
        <source>%1的值 %2 不在允许范围 %3 内，操作已停止。</source>
        <translation>%1: the value %2 is outside the accepted range %3; the operation was stopped.</translation>
    </message>
    <message>
        <source>（空）</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>%1的内容 %2 不是一个数，允许范围 %3，操作已停止。</source>
        <translation>%1: %2 is not a number; the accepted range is %3. The operation was stopped.</translation>
    </message>
    <message>
        <source>“%1”的值 %2 在允许范围 %3 内，但无法发送：只有整数才能原样发送，%2 的小数部分取整后进位，控制器收到的帧中无法表示这个值。请改为整数（例如 %4 或 %5），操作已停止。</source>
        <translation>“%1”: the value %2 is within the accepted range %3 but cannot be sent: only whole numbers go out as they are, the fraction of %2 rounds up, and the frame the controller receives cannot carry that value. Enter a whole number (for example %4 or %5). The operation was stopped.</translation>
    </message>
    <message>
        <source>（系统信息：%1）</source>
        <translation> (system message: %1)</translation>
    </message>
    <message>
        <source>串口 %1（%2）：%3</source>
        <translation>Serial port %1 (%2): %3</translation>
    </message>
    <message>
        <source>端口号 %1 不对应任何串口。</source>
        <translation>Port number %1 corresponds to no serial port.</translation>
    </message>
    <message>
        <source>“%1”不是串口号（读作 %2，不对应任何串口）。请只输入编号的数字。</source>
        <translation>“%1” is not a port number (read as %2, which corresponds to no serial port). Enter the number alone.</translation>
    </message>
    <message>
        <source>%1可选的串口：
%2</source>
        <translation>%1 Serial ports to choose from:
%2</translation>
    </message>
    <message>
        <source>串口已打开，不能更改端口号。</source>
        <translation>The serial port is open; its port number cannot be changed.</translation>
    </message>
    <message>
        <source>串口 %1 已经打开。</source>
        <translation>Serial port %1 is already open.</translation>
    </message>
    <message>
        <source>串口未打开，无法发送。</source>
        <translation>The serial port is not open; nothing can be sent.</translation>
    </message>
    <message>
        <source>数据未能发送到设备 %1，设备可能已拔出或连线已松脱。请检查连线后重新打开串口。%2</source>
        <translation>The data could not be sent to device %1; it may have been unplugged or the cable may be loose. Check the cable, then open the serial port again.%2</translation>
    </message>
    <message>
        <source>串口参数“%1”无法识别。应写成“波特率,校验,数据位,停止位”，例如“9600,N,8,1”（校验 N、E、O、M 或 S，数据位 5～8，停止位 1、1.5 或 2）。</source>
        <translation>Serial settings “%1” not understood. Write them as “baud,parity,data bits,stop bits”, for example “9600,N,8,1” (parity N, E, O, M or S; data bits 5～8; stop bits 1, 1.5 or 2).</translation>
    </message>
</context>
<context>
    <name>FieldWords</name>
    <message>
        <source>步进角</source>
        <translation>Step angle</translation>
    </message>
    <message>
        <source>度</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>步距角，以百分之一度发送</source>
        <translation>Step angle, sent in hundredths of a degree</translation>
    </message>
    <message>
        <source>细分数</source>
        <translation>Microstep</translation>
    </message>
    <message>
        <source>细分数；每转脉冲数为细分数×200</source>
        <translation>Microsteps; pulses per revolution are microsteps × 200</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>运行速度，每分钟转数</source>
        <translation>Running speed, in revolutions per minute</translation>
    </message>
    <message>
        <source>加减频率</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>加减速频率</source>
        <translation>Acceleration and deceleration rate</translation>
    </message>
    <message>
        <source>方向选择</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>运行方向：0 为“0正向”，1 为“1反向”</source>
        <translation>Running direction: 0 for “0 Forward”, 1 for “1 Reverse”</translation>
    </message>
    <message>
        <source>运行距离</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>脉冲</source>
        <translation>pulses</translation>
    </message>
    <message>
        <source>运行距离，以脉冲数计</source>
        <translation>Running distance, in pulses</translation>
    </message>
    <message>
        <source>本站串口号</source>
        <translation>Serial port number</translation>
    </message>
    <message>
        <source>电机号</source>
        <translation>Motor number</translation>
    </message>
    <message>
        <source>急停/到位反馈命令</source>
        <translation>E-stop/in-position feedback</translation>
    </message>
    <message>
        <source>停止模式</source>
        <translation>Stop mode</translation>
    </message>
    <message>
        <source>3或5电机选择</source>
        <translation>3- or 5-motor select</translation>
    </message>
    <message>
        <source>全部控制指令时，急停/到位反馈命令</source>
        <translation>E-stop/in-position feedback of the all-motor commands</translation>
    </message>
    <message>
        <source>回零信号</source>
        <translation>Home signal</translation>
    </message>
    <message>
        <source>回零方向</source>
        <translation>Homing direction</translation>
    </message>
    <message>
        <source>回零速度</source>
        <translation>Homing speed</translation>
    </message>
    <message>
        <source>输入号</source>
        <translation>Input number</translation>
    </message>
    <message>
        <source>输出号</source>
        <translation>Output number</translation>
    </message>
    <message>
        <source>输出状态</source>
        <translation>Output state</translation>
    </message>
    <message>
        <source>步进角×100</source>
        <translation>Step angle × 100</translation>
    </message>
    <message>
        <source>每转脉冲数</source>
        <translation>Pulses per revolution</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>方向值</source>
        <translation>Direction value</translation>
    </message>
    <message>
        <source>附加值</source>
        <translation>Extra value</translation>
    </message>
    <message>
        <source>一</source>
        <translation>1</translation>
    </message>
    <message>
        <source>二</source>
        <translation>2</translation>
    </message>
    <message>
        <source>三</source>
        <translation>3</translation>
    </message>
    <message>
        <source>四</source>
        <translation>4</translation>
    </message>
    <message>
        <source>五</source>
        <translation>5</translation>
    </message>
    <message>
        <source>六</source>
        <translation>6</translation>
    </message>
    <message>
        <source>电机%1：</source>
        <translation>Motor %1: </translation>
    </message>
    <message>
        <source>步进电机%1：</source>
        <translation>Stepper motor %1: </translation>
    </message>
</context>
<context>
    <name>FrameWords</name>
    <message>
        <source>细分 %1 步进角 %2</source>
        <translation>Microsteps %1, step angle %2</translation>
    </message>
    <message>
        <source>步进配置</source>
        <translation>Step configuration</translation>
    </message>
    <message>
        <source>每转脉冲 %1</source>
        <translation>Pulses per revolution %1</translation>
    </message>
    <message>
        <source>每转脉冲数</source>
        <translation>Pulses per revolution</translation>
    </message>
    <message>
        <source>运行距离 %1</source>
        <translation>Distance %1</translation>
    </message>
    <message>
        <source>运行距离</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>方向：%1 值 %2</source>
        <translation>Direction: %1, value %2</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>速度 %1 加减频率 %2</source>
        <translation>Speed %1, acceleration %2</translation>
    </message>
    <message>
        <source>速度与加减频率</source>
        <translation>Speed and acceleration</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>回零设置 方向 %1 速度 %2</source>
        <translation>Homing set-up: direction %1, speed %2</translation>
    </message>
    <message>
        <source>回零设置</source>
        <translation>Homing set-up</translation>
    </message>
    <message>
        <source>急停/到位反馈 %1</source>
        <translation>Emergency stop / in-position feedback %1</translation>
    </message>
    <message>
        <source>急停/到位反馈</source>
        <translation>Emergency stop / in-position feedback</translation>
    </message>
    <message>
        <source>停止模式 %1</source>
        <translation>Stop mode %1</translation>
    </message>
    <message>
        <source>停止模式</source>
        <translation>Stop mode</translation>
    </message>
    <message>
        <source>回零 信号 %1</source>
        <translation>Homing, home signal %1</translation>
    </message>
    <message>
        <source>开始回零</source>
        <translation>Start homing</translation>
    </message>
    <message>
        <source>全部运行 电机选择 %1 反馈 %2</source>
        <translation>Run all, motor select %1, feedback %2</translation>
    </message>
    <message>
        <source>全部运行</source>
        <translation>Run all</translation>
    </message>
    <message>
        <source>全部停止 反馈 %1</source>
        <translation>Stop all, feedback %1</translation>
    </message>
    <message>
        <source>全部停止</source>
        <translation>Stop all</translation>
    </message>
    <message>
        <source>读输入 %1</source>
        <translation>Read input %1</translation>
    </message>
    <message>
        <source>读输入</source>
        <translation>Read input</translation>
    </message>
    <message>
        <source>设置输出 %1 为 %2</source>
        <translation>Set output %1 to %2</translation>
    </message>
    <message>
        <source>设输出</source>
        <translation>Set output</translation>
    </message>
    <message>
        <source>参数保存</source>
        <translation>Save parameters</translation>
    </message>
    <message>
        <source>读输入状态</source>
        <translation>Read input status</translation>
    </message>
    <message>
        <source>输入状态</source>
        <translation>Input status</translation>
    </message>
    <message>
        <source>读输出状态</source>
        <translation>Read output status</translation>
    </message>
    <message>
        <source>输出状态</source>
        <translation>Output status</translation>
    </message>
    <message>
        <source>读电机状态</source>
        <translation>Read motor status</translation>
    </message>
    <message>
        <source>电机状态</source>
        <translation>Motor status</translation>
    </message>
    <message>
        <source>未知命令</source>
        <translation>Unknown command</translation>
    </message>
</context>
<context>
    <name>PortListWords</name>
    <message>
        <source>序列号 %1</source>
        <translation>serial number %1</translation>
    </message>
    <message>
        <source>USB 延迟定时器 %1 ms</source>
        <translation>USB latency timer %1 ms</translation>
    </message>
    <message>
        <source>（未找到串口）</source>
        <translation>(no serial port found)</translation>
    </message>
</context>
<context>
    <name>ValueWords</name>
    <message>
        <source>%1…（共 %2 个字符）</source>
        <translation>%1… (%2 characters in all)</translation>
    </message>
    <message>
        <source>非数值</source>
        <translation>not a number</translation>
    </message>
</context>
</TS>
