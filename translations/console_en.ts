<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ConsoleChainWords</name>
    <message>
        <source>“步进电机参数设定”中的“确 定”</source>
        <translation>“OK” in “Stepper motor parameters”</translation>
    </message>
    <message>
        <source>“运行距离”下方的“确 定”</source>
        <translation>“OK” below “Distance”</translation>
    </message>
    <message>
        <source>“运行速度(RPM)”中的“确 定”</source>
        <translation>“OK” in “Speed (RPM)”</translation>
    </message>
    <message>
        <source>该下载的“确 定”</source>
        <translation>the “OK” of this download</translation>
    </message>
    <message>
        <source>%1
下载已在电机 %2 处停止，其后的帧未发送。改正后点击%3，从电机 1 重新下载。</source>
        <translation>%1
The download stopped at motor %2; the frames after it were not sent. Correct the field, then click %3 to download again from motor 1.</translation>
    </message>
    <message>
        <source>步进电机参数（步进角、细分数）</source>
        <translation>stepper motor parameters (step angle, microstep)</translation>
    </message>
    <message>
        <source>方向和运行距离</source>
        <translation>direction and distance</translation>
    </message>
    <message>
        <source>运行速度</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>parameters</translation>
    </message>
    <message>
        <source>步进角和细分数</source>
        <translation>step angle and microstep</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>direction</translation>
    </message>
    <message>
        <source>运行距离</source>
        <translation>distance</translation>
    </message>
    <message>
        <source>开头是另一帧（第 3 字节为 %1）</source>
        <translation>it starts with another frame (byte 3 is %1)</translation>
    </message>
    <message>
        <source>开头不是应答帧（FF AA）</source>
        <translation>it does not start as a reply frame does (FF AA)</translation>
    </message>
    <message>
        <source>其间一次读到 %1 字节，多于一帧的 %2 字节，%3：所等的应答可能就在同一次读取中其后，而面板只认每次读取开头的应答。控制器在应答，连线和电源应无问题。
请等控制器的其他应答停下后，点击%4从电机 1 重新下载；应答迟到时下载会自动继续，本提示随之关闭。</source>
        <translation>Meanwhile one read brought %1 bytes, more than the %2 bytes of a frame, and %3: the awaited reply may follow later in the same read, but the panel takes a reply only at the start of a read. The controller is answering, so the cable and the power should be fine.
Wait until the controller’s other replies stop, then click %4 to download again from motor 1. If the reply comes late, the download goes on by itself and this message closes.</translation>
    </message>
    <message>
        <source>其间收到的是另一帧（第 3 字节为 %1），不是所等的应答：控制器在应答，但不是对这一帧。
请检查是否另有程序或设备在同一串口上发送；点击%2从电机 1 重新下载。应答迟到时下载会自动继续，本提示随之关闭。</source>
        <translation>Meanwhile another frame came (byte 3 is %1), not the awaited reply: the controller is answering, but not to this frame.
Check whether another program or device sends on the same serial port; click %2 to download again from motor 1. If the reply comes late, the download goes on by itself and this message closes.</translation>
    </message>
    <message>
        <source>其间收到 %1 字节，不是应答帧（应以 FF AA 开头）：串口的波特率或接线可能不对，或线路上有干扰。
请检查串口连线和控制器的串口设置；点击%2从电机 1 重新下载。应答迟到时下载会自动继续，本提示随之关闭。</source>
        <translation>Meanwhile %1 bytes came that are no reply frame (a reply starts with FF AA): the serial port’s baud rate or wiring may be wrong, or there is interference on the line.
Check the serial cable and the controller’s serial settings; click %2 to download again from motor 1. If the reply comes late, the download goes on by itself and this message closes.</translation>
    </message>
    <message>
        <source>“%1”的下载在电机 %2 处等待应答：%3帧已发出 %4 秒，所等的应答（第 3 字节为 %2 的应答帧）仍未收到。
%5</source>
        <translation>The download of “%1” is waiting for a reply at motor %2: the %3 frame went out %4 s ago, and the awaited reply (a reply frame whose byte 3 is %2) has not come.
%5</translation>
    </message>
    <message>
        <source>“%1”的下载在电机 %2 处等待应答：%3帧已发出 %4 秒，控制器仍未应答（等待第 3 字节为 %2 的应答帧）。
请检查：串口连线是否插好、“本站串口号”是否为控制器所接的串口、控制器是否已通电。
应答迟到时下载会自动继续，本提示随之关闭；点击%5从电机 1 重新下载。</source>
        <translation>The download of “%1” is waiting for a reply at motor %2: the %3 frame went out %4 s ago, and the controller has not answered (awaited: a reply frame whose byte 3 is %2).
Check that the serial cable is plugged in, that “Serial port” is the port the controller is connected to, and that the controller is powered.
If the reply comes late, the download goes on by itself and this message closes; click %5 to download again from motor 1.</translation>
    </message>
</context>
<context>
    <name>ConsoleCommandWords</name>
    <message>
        <source>按 Esc 键的“全部停止”未能发出，没有发送任何帧：
%1</source>
        <translation>The Esc key’s “Stop all” could not go out; no frame was sent:
%1</translation>
    </message>
    <message>
        <source>已按 Esc 键发出“全部停止”，其中急停/到位反馈命令以 0 代替，因为该栏的内容不可用：
%1
请改正该栏；“全部停止”按钮仍使用该栏的值。</source>
        <translation>Esc sent “Stop all” with 0 in place of the e-stop/in-position feedback command, because that field’s text cannot be used:
%1
Correct the field; the “Stop all” button still uses its value.</translation>
    </message>
</context>
<context>
    <name>ConsoleLayoutWords</name>
    <message>
        <source>本站串口号为:</source>
        <comment>long form</comment>
        <translation>Serial port number:</translation>
    </message>
    <message>
        <source>步进角:</source>
        <comment>long form</comment>
        <translation>Step angle:</translation>
    </message>
    <message>
        <source>细分数:</source>
        <comment>long form</comment>
        <translation>Microstep resolution:</translation>
    </message>
    <message>
        <source>电机号</source>
        <comment>long form</comment>
        <translation>Motor number</translation>
    </message>
    <message>
        <source>急停/到位反馈命令</source>
        <comment>long form</comment>
        <translation>E-stop/in-position feedback command</translation>
    </message>
    <message>
        <source>加减频率：</source>
        <comment>long form</comment>
        <translation>Acceleration:</translation>
    </message>
    <message>
        <source>回零信号</source>
        <comment>long form</comment>
        <translation>Home signal</translation>
    </message>
    <message>
        <source>回零方向</source>
        <comment>long form</comment>
        <translation>Homing direction</translation>
    </message>
    <message>
        <source>回零速度</source>
        <comment>long form</comment>
        <translation>Homing speed</translation>
    </message>
    <message>
        <source>3或5电机选择</source>
        <comment>long form</comment>
        <translation>Motor 3 or 5 selection</translation>
    </message>
    <message>
        <source>全部控制指令时，急停/到位反馈命令</source>
        <comment>long form</comment>
        <translation>E-stop/in-position feedback command for run all and stop all</translation>
    </message>
    <message>
        <source>13路外部输入测试</source>
        <comment>long form</comment>
        <translation>Test of the 13 external inputs</translation>
    </message>
    <message>
        <source>12路外部输出测试</source>
        <comment>long form</comment>
        <translation>Test of the 12 external outputs</translation>
    </message>
    <message>
        <source>输入测试</source>
        <comment>long form</comment>
        <translation>Input test</translation>
    </message>
    <message>
        <source>输出测试</source>
        <comment>long form</comment>
        <translation>Output test</translation>
    </message>
    <message>
        <source>参数保存</source>
        <comment>long form</comment>
        <translation>Save parameters</translation>
    </message>
    <message>
        <source>速度：</source>
        <comment>long form</comment>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>系统启动与停止</source>
        <comment>long form</comment>
        <translation>System start and stop</translation>
    </message>
    <message>
        <source>RS232串口通信数控CNC(5-6轴)-RM4X</source>
        <comment>long form</comment>
        <translation>RS232 serial CNC controller (5-6 axes)-RM4X</translation>
    </message>
    <message>
        <source>串口号 n 即 COMn。</source>
        <translation>Serial port number n is COMn.</translation>
    </message>
    <message>
        <source>串口号 n 为本机串口中的第 n 个（从 1 起）：先本机自带串口 ttyS，再 USB 串口 ttyUSB、ttyACM，同类按编号排列。</source>
        <translation>Serial port number n is the n-th serial port of this computer (from 1): first the built-in ports ttyS, then the USB ports ttyUSB and ttyACM, each kind in the order of its numbers.</translation>
    </message>
    <message>
        <source>
可选串口（编号: 设备, 说明, 厂商, 序列号）：
%1</source>
        <translation>
Ports to choose from (number: device, description, maker, serial number):
%1</translation>
    </message>
    <message>
        <source>
面板版本 %1，Qt %2</source>
        <translation>
Panel version %1, Qt %2</translation>
    </message>
    <message>
        <source>
已打开：串口 %1（%2）</source>
        <translation>
Open: serial port %1 (%2)</translation>
    </message>
    <message>
        <source>，USB 延迟定时器 %1 ms</source>
        <translation>, USB latency timer %1 ms</translation>
    </message>
    <message>
        <source>（可用 udev 规则设为 1 ms，见使用说明）</source>
        <translation> (a udev rule can set it to 1 ms; see the user guide)</translation>
    </message>
    <message>
        <source>串口选择</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>步进电机参数设定</source>
        <translation>Stepper motor parameters</translation>
    </message>
    <message>
        <source>运行速度(RPM)</source>
        <translation>Speed (RPM)</translation>
    </message>
    <message>
        <source>13路外部输入测试</source>
        <translation>13-input test</translation>
    </message>
    <message>
        <source>12路外部输出测试</source>
        <translation>12-output test</translation>
    </message>
    <message>
        <source>读状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>系统启动与停止</source>
        <translation>Start and stop</translation>
    </message>
    <message>
        <source>本界面操作说明</source>
        <translation>Operating notes</translation>
    </message>
    <message>
        <source>本站串口号为:</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>确 定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>确 定：本站串口号</source>
        <translation>OK: serial port number</translation>
    </message>
    <message>
        <source>精确控制  稳定可靠</source>
        <translation>Precise, stable, reliable</translation>
    </message>
    <message>
        <source>退 出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>步进角:</source>
        <translation>Angle:</translation>
    </message>
    <message>
        <source>细分数:</source>
        <translation>Microstep:</translation>
    </message>
    <message>
        <source>确 定：步进角、细分数</source>
        <translation>OK: step angle, microstep</translation>
    </message>
    <message>
        <source>电机号</source>
        <translation>Motor:</translation>
    </message>
    <message>
        <source>急停/到位反馈命令</source>
        <translation>Feedback:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>确定：急停/到位反馈命令</source>
        <translation>OK: e-stop/in-position feedback command</translation>
    </message>
    <message>
        <source>停止模式</source>
        <translation>Stop mode</translation>
    </message>
    <message>
        <source>确定：停止模式</source>
        <translation>OK: stop mode</translation>
    </message>
    <message>
        <source>方向选择</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>运行距离</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>回零信号</source>
        <translation>Home sig</translation>
    </message>
    <message>
        <source>回零方向</source>
        <translation>Home dir</translation>
    </message>
    <message>
        <source>回零速度</source>
        <translation>Home spd</translation>
    </message>
    <message>
        <source>确 定：方向选择、运行距离</source>
        <translation>OK: direction, distance</translation>
    </message>
    <message>
        <source>加减频率：</source>
        <translation>Accel.:</translation>
    </message>
    <message>
        <source>速度：</source>
        <translation>RPM:</translation>
    </message>
    <message>
        <source>确 定：运行速度、加减频率</source>
        <translation>OK: speed, acceleration</translation>
    </message>
    <message>
        <source>输入测试</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>输出测试</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>3或5电机选择</source>
        <translation>3 or 5</translation>
    </message>
    <message>
        <source>全部控制指令时，急停/到位反馈命令</source>
        <translation>E-stop/ in-pos. for all</translation>
    </message>
    <message>
        <source>全部运行</source>
        <translation>Run all</translation>
    </message>
    <message>
        <source>全部停止</source>
        <translation>Stop all</translation>
    </message>
    <message>
        <source>全部电机停止（Esc 键：在本窗口任何位置按 Esc 也发出全部停止）</source>
        <translation>Stops all motors (Esc key: Esc pressed anywhere in this window also sends stop all)</translation>
    </message>
    <message>
        <source>参数保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>1-本界面主要实现单轴步进
  电机的正反转及其转速的
  调节 </source>
        <translation>1-This screen runs each
  stepper motor forward
  or in reverse and sets
  its speed.</translation>
    </message>
    <message>
        <source>2-运行距离设置为脉冲数据
  电机转一圈，控制器发送
  的脉冲数据。 
  如细分为8，步距角为1.8
  度，那么脉冲数据为： 
  360/1.8 *8(细分)=1600 </source>
        <translation>2-The distance is given
  in pulses, as the
  controller sends them.
  With microstep 8 and a
  step angle of 1.8°, one
  revolution is
  360/1.8*8 = 1600
  pulses.</translation>
    </message>
    <message>
        <source>3-0正向即电机正转,1反向
  即电机反转。</source>
        <translation>3-0 fwd: the motor runs
  forward; 1 rev: it runs
  in reverse.</translation>
    </message>
    <message>
        <source>4-运行速度,即电机每分钟
  所运行的速度。
  如：100RPM，即电机每分
  钟100转</source>
        <translation>4-Speed: the motor&apos;s
  revolutions per minute;
  at 100 RPM it turns
  100 times a minute.</translation>
    </message>
    <message>
        <source>5-注意:三轴和五轴不能同时
   工作,当点击的按钮出现
   20秒没有恢复本色,请再
   点击一次。</source>
        <translation>5-Note: motors 3 and 5
   cannot run together.
   If a clicked button has
   not got its colour back
   in 20 s, click it again.</translation>
    </message>
    <message>
        <source>0正向</source>
        <translation>0 fwd</translation>
    </message>
    <message>
        <source>1反向</source>
        <translation>1 rev</translation>
    </message>
    <message>
        <source>运 行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>%1运 行</source>
        <translation>%1 Run</translation>
    </message>
    <message>
        <source>停 止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>%1停 止</source>
        <translation>%1 Stop</translation>
    </message>
    <message>
        <source>回 零</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>%1回 零</source>
        <translation>%1 Home</translation>
    </message>
    <message>
        <source>%1%2</source>
        <extracomment>The name of a motor row&apos;s control: the row&apos;s caption, then the column&apos;s.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>RS232串口通信数控CNC(5-6轴)-RM4X</source>
        <translation>RS232 CNC (5-6 axes)-RM4X</translation>
    </message>
    <message>
        <source>速度（滑块）</source>
        <translation>Speed (slider)</translation>
    </message>
    <message>
        <source>步进电机一：</source>
        <translation>Motor 1:</translation>
    </message>
    <message>
        <source>步进电机二：</source>
        <translation>Motor 2:</translation>
    </message>
    <message>
        <source>步进电机三：</source>
        <translation>Motor 3:</translation>
    </message>
    <message>
        <source>步进电机四：</source>
        <translation>Motor 4:</translation>
    </message>
    <message>
        <source>步进电机五：</source>
        <translation>Motor 5:</translation>
    </message>
    <message>
        <source>步进电机六：</source>
        <translation>Motor 6:</translation>
    </message>
</context>
<context>
    <name>ConsoleScreen</name>
    <message>
        <source>RS232串口通信控制器（5-6轴）V2.0</source>
        <translation>RS232 serial controller (5-6 axes) V2.0</translation>
    </message>
    <message>
        <source>串口适配器已重新接入，仍为串口 %1（%2）。按“本站串口号为:”旁的“确 定”即可重新打开。</source>
        <translation>The serial adapter is back, still as serial port %1 (%2). Press “OK” beside “Serial port:” to open it again.</translation>
    </message>
    <message>
        <source>串口适配器已重新接入，现为串口 %1（%2），原为串口 %3。请在“本站串口号为:”处输入 %1，再按“确 定”重新打开。</source>
        <translation>The serial adapter is back, now as serial port %1 (%2), before as serial port %3. Type %1 into “Serial port:”, then press “OK” to open it again.</translation>
    </message>
    <message>
        <source>%1
面板不会自行打开串口或发送任何帧。断线前正在运行的电机可能仍在运行：重新打开后，请先按“全部停止”。</source>
        <translation>%1
The panel opens no port and sends no frame by itself. Motors that were running before the line was lost may still be running: once the port is open again, press “Stop all” first.</translation>
    </message>
    <message>
        <source>%1
可选的串口：
%2</source>
        <translation>%1
Ports to choose from:
%2</translation>
    </message>
</context>
<context>
    <name>FieldNotes</name>
    <message>
        <source>（度）</source>
        <translation> (degrees)</translation>
    </message>
    <message>
        <source>（RPM）</source>
        <translation> (RPM)</translation>
    </message>
    <message>
        <source>（脉冲数）</source>
        <translation> (pulses)</translation>
    </message>
</context>
</TS>
