<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CtlCliWords</name>
    <message>
        <source>选项 %1 后缺少值 %2。</source>
        <translation>Option %1 needs a value %2 after it.</translation>
    </message>
    <message>
        <source>选项 --%1 是开关，不接受值（“%2”）。</source>
        <translation>Option --%1 is a switch and takes no value (“%2”).</translation>
    </message>
    <message>
        <source>命令行有误（%1）。</source>
        <translation>The command line is wrong (%1).</translation>
    </message>
    <message>
        <source>未知选项“%1”。</source>
        <translation>Unknown option “%1”.</translation>
    </message>
    <message>
        <source>”“</source>
        <translation>”, “</translation>
    </message>
    <message>
        <source>未知子命令“%1”。</source>
        <translation>Unknown subcommand “%1”.</translation>
    </message>
    <message>
        <source>help 只接受一个子命令名。</source>
        <translation>help takes one subcommand name only.</translation>
    </message>
    <message>
        <source>缺少子命令。</source>
        <translation>No subcommand given.</translation>
    </message>
    <message>
        <source>子命令 %1 不接受选项 --%2（见 stepper-ctl help %1）。</source>
        <translation>Subcommand %1 does not take option --%2 (see stepper-ctl help %1).</translation>
    </message>
    <message>
        <source>-p 与 --device 只能给一个。</source>
        <translation>Give either -p or --device, not both.</translation>
    </message>
    <message>
        <source>本站串口号</source>
        <translation>serial port number</translation>
    </message>
    <message>
        <source>应答等待时间（毫秒）</source>
        <translation>reply timeout (ms)</translation>
    </message>
</context>
<context>
    <name>CtlDecodeWords</name>
    <message>
        <source>1（白）</source>
        <translation>1 (white)</translation>
    </message>
    <message>
        <source>0（红）</source>
        <translation>0 (red)</translation>
    </message>
    <message>
        <source>不完整的帧</source>
        <translation>incomplete frame</translation>
    </message>
    <message>
        <source>不是完整的帧</source>
        <translation>not a whole frame</translation>
    </message>
    <message>
        <source>%1 电机 %2</source>
        <translation>%1 motor %2</translation>
    </message>
    <message>
        <source>%1 目标 %2</source>
        <translation>%1 target %2</translation>
    </message>
    <message>
        <source>%1；校验正确</source>
        <translation>%1; checksum right</translation>
    </message>
    <message>
        <source>%1；校验错误</source>
        <translation>%1; checksum wrong</translation>
    </message>
</context>
<context>
    <name>CtlDownloadWords</name>
    <message>
        <source>无法读取标准输入：%1。</source>
        <translation>Cannot read standard input: %1.</translation>
    </message>
    <message>
        <source>标准输入</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>--only 所列的“%1”不是下载的组；可用的组：%2。</source>
        <translation>“%1” given to --only is not a download chain; the chains are: %2.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>电机 %1 %2：%3</source>
        <translation>motor %1 %2: %3</translation>
    </message>
    <message>
        <source># 名称：%1</source>
        <translation># Name: %1</translation>
    </message>
    <message>
        <source># 说明：%1</source>
        <translation># Notes: %1</translation>
    </message>
    <message>
        <source>#       %1</source>
        <translation>#        %1</translation>
    </message>
    <message>
        <source># 第 %1 组，每 %2 ms 一拍，每帧等待应答</source>
        <translation># Chain %1, a tick every %2 ms, each frame waits for its reply</translation>
    </message>
    <message>
        <source>电机 %1 的%2帧</source>
        <translation>the %2 frame of motor %1</translation>
    </message>
    <message>
        <source>%1 已应答</source>
        <translation>%1 answered</translation>
    </message>
    <message>
        <source>已下载 %1 帧，每帧均已应答。</source>
        <translation>Downloaded %1 frames, each one answered.</translation>
    </message>
</context>
<context>
    <name>CtlFeedbackWords</name>
    <message>
        <source>无（--motor、--value）</source>
        <translation>none (--motor, --value)</translation>
    </message>
    <message>
        <source>急停/到位反馈命令</source>
        <translation>emergency stop / in-position feedback</translation>
    </message>
    <message>
        <source>急停/到位反馈 电机 %1</source>
        <translation>emergency stop / in-position feedback, motor %1</translation>
    </message>
</context>
<context>
    <name>CtlFileWords</name>
    <message>
        <source>参数文件 %1 第 %2 行：%3
文件未被采用，未发送任何帧。</source>
        <translation>Parameter file %1, line %2: %3
The file was not used; no frame was sent.</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>这是一个目录，不是文件</source>
        <translation>it is a directory, not a file</translation>
    </message>
    <message>
        <source>没有读取它的权限</source>
        <translation>no permission to read it</translation>
    </message>
    <message>
        <source>表头</source>
        <translation>a table header</translation>
    </message>
    <message>
        <source>内联表</source>
        <translation>an inline table</translation>
    </message>
    <message>
        <source>文件顶层</source>
        <translation>at the top of the file</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>a field</translation>
    </message>
    <message>
        <source>字符串</source>
        <translation>a string</translation>
    </message>
    <message>
        <source>数组</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>布尔值</source>
        <translation>a boolean</translation>
    </message>
    <message>
        <source>小数</source>
        <translation>a decimal number</translation>
    </message>
    <message>
        <source>整数</source>
        <translation>a whole number</translation>
    </message>
    <message>
        <source>日期或时间</source>
        <translation>a date or time</translation>
    </message>
    <message>
        <source>字段名</source>
        <translation>a field name</translation>
    </message>
    <message>
        <source>值</source>
        <translation>a value</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>the text</translation>
    </message>
    <message>
        <source>行尾</source>
        <translation>the end of the line</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>“%1”已经定义过，不能再定义一次</source>
        <translation>“%1” is defined already and cannot be defined again</translation>
    </message>
    <message>
        <source>此处应为“%1”，却是%2</source>
        <translation>“%1” is due here, but there is %2</translation>
    </message>
    <message>
        <source>缺少值</source>
        <translation>the value is missing</translation>
    </message>
    <message>
        <source>此处不能是%1</source>
        <translation>%1 cannot stand here</translation>
    </message>
    <message>
        <source>文件在此意外结束，缺少结尾</source>
        <translation>the file ends here before what it opened is closed</translation>
    </message>
    <message>
        <source>含不允许的控制字符（例如字符串没有在本行结束）</source>
        <translation>it holds a control character that is not allowed (a string not closed on its line, for example)</translation>
    </message>
    <message>
        <source>数太大，无法表示</source>
        <translation>the number is too large to hold</translation>
    </message>
    <message>
        <source>数不能以 0 开头</source>
        <translation>a number cannot start with 0</translation>
    </message>
    <message>
        <source>下划线只能写在两个数字之间</source>
        <translation>an underscore may stand only between two digits</translation>
    </message>
    <message>
        <source>认不出值的类型</source>
        <translation>the kind of the value cannot be told</translation>
    </message>
    <message>
        <source>写法不符合 TOML 的规定</source>
        <translation>this is not written as TOML requires</translation>
    </message>
    <message>
        <source>TOML 语法错误（第 %1 列，读%2时）：%3。</source>
        <translation>TOML syntax error (column %1, reading %2): %3.</translation>
    </message>
    <message>
        <source>字段 %1：%2</source>
        <translation>field %1: %2</translation>
    </message>
    <message>
        <source>未知字段“%1”。%2可用的字段：%3。</source>
        <translation>Unknown field “%1”. The fields %2: %3.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>应为加引号的文字，例如 %1 = &quot;台架 3&quot;。</source>
        <translation>should be text in quotes, for example %1 = &quot;bench 3&quot;.</translation>
    </message>
    <message>
        <source>about 应写成表 [about]（name、notes）。</source>
        <translation>about must be the table [about] (name, notes).</translation>
    </message>
    <message>
        <source>[about] 中</source>
        <translation>of [about]</translation>
    </message>
    <message>
        <source>缺少此字段（“%1”，允许范围 %2）。</source>
        <translation>this field is missing (“%1”, range %2).</translation>
    </message>
    <message>
        <source>“%1”的内容 “%2” 含全角数字或符号。参数文件中的数须用半角数字书写，且不加引号（例如 %3 = %4）。</source>
        <translation>“%1” holds “%2”, with full-width digits or signs. The numbers of a parameter file are written with ASCII digits, without quotes (for example %3 = %4).</translation>
    </message>
    <message>
        <source>“%1”（文字）</source>
        <translation>“%1” (text)</translation>
    </message>
    <message>
        <source>（表）</source>
        <translation>(a table)</translation>
    </message>
    <message>
        <source>（数组）</source>
        <translation>(an array)</translation>
    </message>
    <message>
        <source>（日期或时间）</source>
        <translation>(a date or time)</translation>
    </message>
    <message>
        <source>“%1”的内容 %2 不是一个数，允许范围 %3，操作已停止。数不加引号（例如 %4 = %5）。</source>
        <translation>“%1”: %2 is not a number, range %3; the operation was stopped. Numbers are written without quotes (for example %4 = %5).</translation>
    </message>
    <message>
        <source>“%1”的值 %2 不是整数，这里只接受 %3 内的整数，操作已停止。</source>
        <translation>“%1”: %2 is not a whole number; only whole numbers within %3 are accepted here. The operation was stopped.</translation>
    </message>
    <message>
        <source>文件超过上限 %1 字节（1 MiB），未读取。</source>
        <translation>The file is larger than the limit of %1 bytes (1 MiB) and was not read.</translation>
    </message>
    <message>
        <source>第 %1 个字节（0x%2）起不是 UTF-8 文字。参数文件须以 UTF-8 保存。</source>
        <translation>From byte %1 (0x%2) on the text is not UTF-8. Save the parameter file as UTF-8.</translation>
    </message>
    <message>
        <source>含全角数字或符号：“%1”。参数文件中的数须用半角数字书写。</source>
        <translation>Full-width digits or signs: “%1”. The numbers of a parameter file are written with ASCII digits.</translation>
    </message>
    <message>
        <source>含不能出现在此处的字符：“%1”。字段名和数只能用半角字母、数字和符号书写，中文只能写在 # 后的注释里。</source>
        <translation>A character that cannot stand here: “%1”. Field names and numbers are written with ASCII letters, digits and signs only; Chinese text belongs in comments after #.</translation>
    </message>
    <message>
        <source>缺少版本字段 format（应为 format = %1，写在文件开头、第一个表之前）。</source>
        <translation>The version field format is missing (it should be format = %1, at the start of the file, before the first table).</translation>
    </message>
    <message>
        <source>不支持的文件版本。本程序读取 format = %1 的文件。</source>
        <translation>File version not supported. This program reads files of format = %1.</translation>
    </message>
    <message>
        <source>缺少表 [common]（步进角、细分数、速度、加减频率）。</source>
        <translation>The table [common] is missing (step angle, microsteps, speed, acceleration).</translation>
    </message>
    <message>
        <source>[common] 中</source>
        <translation>of [common]</translation>
    </message>
    <message>
        <source>motor 应写成表 [motor.1] … [motor.6]。</source>
        <translation>motor must be the tables [motor.1] … [motor.6].</translation>
    </message>
    <message>
        <source>电机号“%1”不在允许范围 1～%2 内，应写成 [motor.1] … [motor.6]。</source>
        <translation>Motor number “%1” is not within the range 1～%2; write [motor.1] … [motor.6].</translation>
    </message>
    <message>
        <source>motor.%1 应写成表 [motor.%1]。</source>
        <translation>motor.%1 must be the table [motor.%1].</translation>
    </message>
    <message>
        <source>[motor.%1] 中</source>
        <translation>of [motor.%1]</translation>
    </message>
    <message>
        <source>没有电机表：至少写一个 [motor.N]（N 为 1～%1），只下载文件中写出的电机。</source>
        <translation>No motor table: write at least one [motor.N] (N from 1 to %1); only the motors the file names are downloaded.</translation>
    </message>
    <message>
        <source># %1（控制台“%2”）；允许范围 %3，整数</source>
        <translation># %1 (console: “%2”); range %3, whole number</translation>
    </message>
    <message>
        <source># %1（控制台“%2”）；允许范围 %3</source>
        <translation># %1 (console: “%2”); range %3</translation>
    </message>
    <message>
        <source># %1（控制台“%2”）；允许范围 %3，单位 %4，整数</source>
        <translation># %1 (console: “%2”); range %3, unit %4, whole number</translation>
    </message>
    <message>
        <source># %1（控制台“%2”）；允许范围 %3，单位 %4</source>
        <translation># %1 (console: “%2”); range %3, unit %4</translation>
    </message>
    <message>
        <source>无法读取参数文件 %1：%2。</source>
        <translation>Cannot read the parameter file %1: %2.</translation>
    </message>
    <message>
        <source>文件有 %1 字节，超过上限 %2 字节（1 MiB），未读取。</source>
        <translation>The file has %1 bytes, more than the limit of %2 bytes (1 MiB), and was not read.</translation>
    </message>
    <message>
        <source># 步进电机参数文件（stepper-ctl download 读取）。
# 以 # 开头的是注释。数用半角数字书写，不加引号。
# 下载顺序与控制台相同：先步进角与细分数（含每转脉冲数），再方向与运行距离，
# 最后速度与加减频率；只下载本文件写出的电机。

# 文件格式版本
format = %1

# 可选：这组参数的名称与说明，只供人看，不下载（去掉行首的 # 即可使用）
# [about]
# name = &quot;台架 3&quot;
# notes = &quot;&quot;&quot;
# 换电机后重新测过的距离
# &quot;&quot;&quot;

# 所有电机共用的参数
[common]
</source>
        <translation># Stepper motor parameter file (read by stepper-ctl download).
# Lines starting with # are comments. Numbers are written with ASCII digits, without quotes.
# The download goes in the console&apos;s order: step angle and microsteps (with the pulses per
# revolution), then direction and distance, then speed and acceleration; only the motors
# this file names are downloaded.

# File format version
format = %1

# Optional: a name and notes for this set, for people only, never downloaded (remove the
# leading # to use them)
# [about]
# name = &quot;bench 3&quot;
# notes = &quot;&quot;&quot;
# distances measured again after the motor change
# &quot;&quot;&quot;

# Parameters shared by all motors
[common]
</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>文件的顶层</source>
        <translation>the top level</translation>
    </message>
</context>
<context>
    <name>CtlHelpWords</name>
    <message>
        <source>退出码：0 完成；1 控制器未应答或应答不对；2 用法或参数文件有误；3 串口无法使用（没有该串口、
没有权限）；4 串口正被另一个程序占用（可稍后重试）；5 运行中连接断开；6 输出无法写入；
130、143 被 SIGINT、SIGTERM 中断。出错时给出停在哪一帧、已发出几帧；加 --json 时另在标准输出
写一个 JSON 对象（见 man stepper-ctl）。
</source>
        <translation>Exit status: 0 done; 1 the controller did not answer or answered wrongly; 2 bad usage or a bad
parameter file; 3 the port cannot be used (no such port, no permission); 4 the port is held by
another program (try again later); 5 the line was lost during the run; 6 the output cannot be
written; 130, 143 ended by SIGINT, SIGTERM. On an error the message names the frame it stopped at
and the frames sent; with --json a JSON object goes to standard output as well (see man stepper-ctl).
</translation>
    </message>
    <message>
        <source>串口号 N，编号与面板相同（见 ports）</source>
        <translation>serial port number N, numbered as the panel numbers them (see ports)</translation>
    </message>
    <message>
        <source>直接给出设备路径（例如伪终端 /dev/pts/3），代替 -p</source>
        <translation>the device path itself (a pseudo-terminal /dev/pts/3, say), in place of -p</translation>
    </message>
    <message>
        <source>以 JSON 输出结果（monitor 为每帧一行 JSON）</source>
        <translation>results as JSON (monitor: one line of JSON per frame)</translation>
    </message>
    <message>
        <source>每帧等待应答的毫秒数，默认 1000</source>
        <translation>milliseconds to wait for each frame&apos;s reply, default 1000</translation>
    </message>
    <message>
        <source>只列出要发送的帧，不打开串口</source>
        <translation>only list the frames to send; open no port</translation>
    </message>
    <message>
        <source>覆盖已有文件</source>
        <translation>overwrite a file that exists</translation>
    </message>
    <message>
        <source>只下载所列的组，以逗号分隔：step（步进配置与每转脉冲数）、direction（方向与距离）、speed（速度与加减频率）</source>
        <translation>download only the chains listed, separated by commas: step (step configuration and pulses per revolution), direction (direction and distance), speed (speed and acceleration)</translation>
    </message>
    <message>
        <source>记录追加到 FILE（- 为标准输出）</source>
        <translation>append the log to FILE (- for standard output)</translation>
    </message>
    <message>
        <source>每帧一行 CSV：时间、方向、字节、种类、电机、值（供电子表格）</source>
        <translation>one CSV row per frame: time, direction, bytes, kind, motor, values (for a spreadsheet)</translation>
    </message>
    <message>
        <source>电机号，默认 1</source>
        <translation>motor number, default 1</translation>
    </message>
    <message>
        <source>停止模式，默认 0</source>
        <translation>stop mode, default 0</translation>
    </message>
    <message>
        <source>急停/到位反馈命令，默认 0</source>
        <translation>emergency stop / in-position feedback, default 0</translation>
    </message>
    <message>
        <source>全部控制指令时的急停/到位反馈命令，默认 0</source>
        <translation>emergency stop / in-position feedback of run all / stop all, default 0</translation>
    </message>
    <message>
        <source>3或5电机选择，默认 0</source>
        <translation>3 or 5 motor selection, default 0</translation>
    </message>
    <message>
        <source>回零信号，默认 0</source>
        <translation>home signal, default 0</translation>
    </message>
    <message>
        <source>回零方向，默认 0</source>
        <translation>homing direction, default 0</translation>
    </message>
    <message>
        <source>回零速度，默认 0</source>
        <translation>homing speed, default 0</translation>
    </message>
    <message>
        <source>显示说明</source>
        <translation>show the help</translation>
    </message>
    <message>
        <source>显示版本</source>
        <translation>show the version</translation>
    </message>
    <message>
        <source>列出串口（编号与面板相同）</source>
        <translation>list the serial ports (numbered as the panel numbers them)</translation>
    </message>
    <message>
        <source>写参数文件模板（FILE 为 - 时写到标准输出）</source>
        <translation>write a parameter file template (to standard output when FILE is -)</translation>
    </message>
    <message>
        <source>模板含控制台各字段的初始值，每个字段一行说明（含义、单位、允许范围）。
已有的文件不覆盖，除非给出 --force。</source>
        <translation>The template holds the console&apos;s initial value of each field and a line about it (meaning,
unit, range). A file that exists is not overwritten unless --force is given.</translation>
    </message>
    <message>
        <source>按控制台的顺序与节拍下载参数文件（FILE 为 - 时读标准输入）</source>
        <translation>download a parameter file in the console&apos;s order and pace (from standard input when FILE is -)</translation>
    </message>
    <message>
        <source>先步进配置与每转脉冲数（每 80 ms 一拍），再方向与距离，再速度与加减频率
（每 50 ms 一拍）；每帧在前一帧的应答之后的下一拍发出。参数文件有误时
不打开串口，什么也不发。</source>
        <translation>First the step configuration and the pulses per revolution (a tick every 80 ms), then direction
and distance, then speed and acceleration (a tick every 50 ms); each frame leaves at the next tick
after the reply to the frame before. A bad parameter file opens no port and sends nothing.</translation>
    </message>
    <message>
        <source>运行电机 M（1～6）</source>
        <translation>run motor M (1～6)</translation>
    </message>
    <message>
        <source>停止电机 M（1～6）</source>
        <translation>stop motor M (1～6)</translation>
    </message>
    <message>
        <source>电机 M 回零</source>
        <translation>home motor M</translation>
    </message>
    <message>
        <source>发回零设置帧，应答之后至少停 100 ms，再发开始回零帧。
停顿中收到 SIGINT 或 SIGTERM 时不再发开始回零帧。</source>
        <translation>Sends the homing set-up frame, pauses at least 100 ms after its reply, then sends the homing
start frame. A SIGINT or SIGTERM during the pause drops the start frame.</translation>
    </message>
    <message>
        <source>全部运行</source>
        <translation>run all</translation>
    </message>
    <message>
        <source>全部停止</source>
        <translation>stop all</translation>
    </message>
    <message>
        <source>设电机的停止模式</source>
        <translation>set a motor&apos;s stop mode</translation>
    </message>
    <message>
        <source>设电机的急停/到位反馈命令</source>
        <translation>set a motor&apos;s emergency stop / in-position feedback</translation>
    </message>
    <message>
        <source>参数保存</source>
        <translation>save parameters</translation>
    </message>
    <message>
        <source>逐路读 13 路输入，显示 ON/OF</source>
        <translation>read the 13 inputs one by one, shown as ON/OF</translation>
    </message>
    <message>
        <source>读一次第 K 路输入（1～13），显示 ON/OF</source>
        <translation>read input K (1～13) once, shown as ON/OF</translation>
    </message>
    <message>
        <source>与 I/O 测试画面相同：应答第 7 字节为 1 显示 ON，为 0 显示 OF。</source>
        <translation>As on the I/O test screen: byte 7 of the reply 1 shows ON, 0 shows OF.</translation>
    </message>
    <message>
        <source>设第 K 路输出（1～12）为 OF(0) 或 ON(1)</source>
        <translation>set output K (1～12) to OF(0) or ON(1)</translation>
    </message>
    <message>
        <source>读输入、输出、电机状态字并解码</source>
        <translation>read and decode the input, output and motor status words</translation>
    </message>
    <message>
        <source>逐帧记录线路两个方向，直到 Ctrl+C</source>
        <translation>log every frame of the line, both directions, until Ctrl+C</translation>
    </message>
    <message>
        <source>标准输入的每一行可写一条要发送的命令：run M、stop M、stop-all [F]、save、
read-input K、output K 0|1、status。</source>
        <translation>Each line of standard input may hold a command to send: run M, stop M, stop-all [F], save,
read-input K, output K 0|1, status.</translation>
    </message>
    <message>
        <source>[子命令]</source>
        <translation>[subcommand]</translation>
    </message>
    <message>
        <source>显示说明；给出子命令时显示该子命令的说明</source>
        <translation>show the help; of the subcommand, when one is given</translation>
    </message>
    <message>
        <source>用法：stepper-ctl [选项] 子命令 [参数]

步进电机控制器的命令行工具，与控制面板使用同一串口协议、同一帧。
命令行上的数只接受 ASCII 数字写的整数。

子命令：
</source>
        <translation>Usage: stepper-ctl [options] subcommand [arguments]

The command-line tool of the stepper motor controller: the control panel&apos;s serial protocol and frames.
Numbers on the command line are whole numbers written with ASCII digits only.

Subcommands:
</translation>
    </message>
    <message>
        <source>
选项（每个子命令只接受它的选项，见 stepper-ctl help 子命令）：
</source>
        <translation>
Options (each subcommand takes only its own, see stepper-ctl help subcommand):
</translation>
    </message>
    <message>
        <source>本程序只读取命令行和所给文件，不读任何配置文件。环境变量中只看语言（LANGUAGE、
LC_ALL、LC_MESSAGES、LANG：英语排在中文之前时说英语，否则说中文）和时区（TZ，
与其他程序相同）。
</source>
        <translation>The program reads only its command line and the files given, no configuration file. Of the
environment it reads only the language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG: English where English
comes before Chinese, Chinese otherwise) and, as every program does, the time zone (TZ).
</translation>
    </message>
    <message>
        <source>用法：stepper-ctl [选项] %1

%2。
</source>
        <translation>Usage: stepper-ctl [options] %1

%2.
</translation>
    </message>
    <message>
        <source>
选项：
</source>
        <translation>
Options:
</translation>
    </message>
</context>
<context>
    <name>CtlHomeWords</name>
    <message>
        <source>回零信号</source>
        <translation>home signal</translation>
    </message>
    <message>
        <source>回零方向</source>
        <translation>homing direction</translation>
    </message>
    <message>
        <source>回零速度</source>
        <translation>homing speed</translation>
    </message>
    <message>
        <source>回零设置 电机 %1</source>
        <translation>homing set-up, motor %1</translation>
    </message>
    <message>
        <source>开始回零 电机 %1</source>
        <translation>homing start, motor %1</translation>
    </message>
</context>
<context>
    <name>CtlInputsWords</name>
    <message>
        <source>读输入 %1</source>
        <translation>read input %1</translation>
    </message>
    <message>
        <source>%1 的应答不对：%2（第 7 字节应为 0 或 1）。</source>
        <translation>The reply to %1 is wrong: %2 (byte 7 should be 0 or 1).</translation>
    </message>
    <message>
        <source>输入 %1：%2</source>
        <translation>input %1: %2</translation>
    </message>
</context>
<context>
    <name>CtlMonitorWords</name>
    <message>
        <source>输入号</source>
        <translation>input number</translation>
    </message>
    <message>
        <source>输出号</source>
        <translation>output number</translation>
    </message>
    <message>
        <source>输出状态</source>
        <translation>output state</translation>
    </message>
    <message>
        <source>监视中可发送的命令：run M、stop M、stop-all [F]、save、read-input K、output K 0|1、status；“%1”不是其中之一。</source>
        <translation>The commands the monitor sends: run M, stop M, stop-all [F], save, read-input K, output K 0|1, status; “%1” is none of them.</translation>
    </message>
    <message>
        <source>无（--out FILE）</source>
        <translation>none (--out FILE)</translation>
    </message>
    <message>
        <source>--csv 与 --json 只能给一个。</source>
        <translation>Give either --csv or --json, not both.</translation>
    </message>
    <message>
        <source>stepper-ctl：%1</source>
        <translation>stepper-ctl: %1</translation>
    </message>
    <message>
        <source>监视 %1，按 Ctrl+C 结束</source>
        <translation>monitoring %1, Ctrl+C ends it</translation>
    </message>
    <message>
        <source>收到 %1，监视结束：记录了 %2 帧。</source>
        <translation>Got %1; the monitor ended, %2 frames logged.</translation>
    </message>
</context>
<context>
    <name>CtlOutputWords</name>
    <message>
        <source>K 0|1（输出 1～12，状态 0 为 OF、1 为 ON）</source>
        <translation>K 0|1 (output 1～12, state 0 for OF, 1 for ON)</translation>
    </message>
    <message>
        <source>输出号</source>
        <translation>output number</translation>
    </message>
    <message>
        <source>输出状态</source>
        <translation>output state</translation>
    </message>
    <message>
        <source>输出 %1 设为 %2</source>
        <translation>output %1 set to %2</translation>
    </message>
</context>
<context>
    <name>CtlReadInputWords</name>
    <message>
        <source>K（输入号 1～13）</source>
        <translation>K (input number 1～13)</translation>
    </message>
    <message>
        <source>输入号</source>
        <translation>input number</translation>
    </message>
</context>
<context>
    <name>CtlRunAllWords</name>
    <message>
        <source>无（--select、--feedback）</source>
        <translation>none (--select, --feedback)</translation>
    </message>
    <message>
        <source>3或5电机选择</source>
        <translation>3 or 5 motor selection</translation>
    </message>
    <message>
        <source>全部运行</source>
        <translation>run all</translation>
    </message>
</context>
<context>
    <name>CtlRunWords</name>
    <message>
        <source>运行 电机 %1</source>
        <translation>run, motor %1</translation>
    </message>
</context>
<context>
    <name>CtlRunnerWords</name>
    <message>
        <source>无法写入%1。%2</source>
        <translation>Cannot write to %1.%2</translation>
    </message>
    <message>
        <source>%1
用法见 stepper-ctl --help。</source>
        <translation>%1
See stepper-ctl --help for the usage.</translation>
    </message>
    <message>
        <source>标准输出</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>文件 %1</source>
        <translation>file %1</translation>
    </message>
    <message>
        <source>“%1”的值“%2”不是用 ASCII 数字 0～9 写的整数。</source>
        <translation>“%1”: “%2” is not a whole number written with the ASCII digits 0～9.</translation>
    </message>
    <message>
        <source>子命令 %1 的参数应为：%2。</source>
        <translation>The arguments of subcommand %1 are: %2.</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>电机号</source>
        <translation>motor number</translation>
    </message>
    <message>
        <source>M（电机号 1～6）</source>
        <translation>M (motor number 1～6)</translation>
    </message>
    <message>
        <source>全部控制指令时，急停/到位反馈命令</source>
        <translation>emergency stop / in-position feedback of run all / stop all</translation>
    </message>
    <message>
        <source>收到 %1，已停止，未发送任何帧。</source>
        <translation>Got %1 and stopped; no frame was sent.</translation>
    </message>
    <message>
        <source>收到 %1，已停止，其后未再发送。</source>
        <translation>Got %1 and stopped; nothing was sent after it.</translation>
    </message>
    <message>
        <source>stepper-ctl：%1</source>
        <translation>stepper-ctl: %1</translation>
    </message>
    <message>
        <source>子命令 %1 需要串口：-p N（串口号，见 stepper-ctl ports）或 --device PATH。</source>
        <translation>Subcommand %1 needs a serial port: -p N (the port number, see stepper-ctl ports) or --device PATH.</translation>
    </message>
    <message>
        <source>已打开 %1</source>
        <translation>opened %1</translation>
    </message>
    <message>
        <source>%1（%2）发出后 %3 ms 内控制器没有应答。请检查控制器电源、连线和端口号。</source>
        <translation>No reply from the controller within %3 ms to %1 (%2). Check the controller&apos;s power, the wiring and the port number.</translation>
    </message>
    <message>
        <source>%1（%2）发出后 %3 ms 内控制器没有应答；收到的应答不对（第 4 字节应为 %4）：%5。请检查控制器电源、连线和端口号。</source>
        <translation>No reply from the controller within %3 ms to %1 (%2); the replies that came were wrong (byte 4 should be %4): %5. Check the controller&apos;s power, the wiring and the port number.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1：发送 %2，应答 %3</source>
        <translation>%1: sent %2, reply %3</translation>
    </message>
</context>
<context>
    <name>CtlSaveWords</name>
    <message>
        <source>参数保存</source>
        <translation>save parameters</translation>
    </message>
</context>
<context>
    <name>CtlStatusWords</name>
    <message>
        <source>读输入状态</source>
        <translation>read the input status</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>inputs</translation>
    </message>
    <message>
        <source>读输出状态</source>
        <translation>read the output status</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>outputs</translation>
    </message>
    <message>
        <source>读电机状态</source>
        <translation>read the motor status</translation>
    </message>
    <message>
        <source>电机</source>
        <translation>motors</translation>
    </message>
    <message>
        <source>%1 的应答不对：%2。</source>
        <translation>The reply to %1 is wrong: %2.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>CtlStopAllWords</name>
    <message>
        <source>无（--feedback）</source>
        <translation>none (--feedback)</translation>
    </message>
    <message>
        <source>全部停止</source>
        <translation>stop all</translation>
    </message>
</context>
<context>
    <name>CtlStopModeWords</name>
    <message>
        <source>无（--motor、--mode）</source>
        <translation>none (--motor, --mode)</translation>
    </message>
    <message>
        <source>停止模式</source>
        <translation>stop mode</translation>
    </message>
    <message>
        <source>停止模式 电机 %1</source>
        <translation>stop mode, motor %1</translation>
    </message>
</context>
<context>
    <name>CtlStopWords</name>
    <message>
        <source>停止 电机 %1</source>
        <translation>stop, motor %1</translation>
    </message>
</context>
<context>
    <name>CtlSystemWords</name>
    <message>
        <source>文件或目录不存在</source>
        <translation>no such file or directory</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>不允许此操作</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>设备上没有剩余空间</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>这是一个目录</source>
        <translation>it is a directory</translation>
    </message>
    <message>
        <source>路径中有一部分不是目录</source>
        <translation>a part of the path is not a directory</translation>
    </message>
    <message>
        <source>文件系统只读</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>输入/输出错误</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>打开的文件过多</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>系统中打开的文件过多</source>
        <translation>too many open files in the system</translation>
    </message>
    <message>
        <source>设备或资源正忙</source>
        <translation>the device or resource is busy</translation>
    </message>
    <message>
        <source>没有这个设备或地址</source>
        <translation>no such device or address</translation>
    </message>
    <message>
        <source>没有这个设备</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>读取的一方已关闭</source>
        <translation>the reading end was closed</translation>
    </message>
    <message>
        <source>文件过大</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>超出磁盘配额</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>符号链接层数过多</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>文件名过长</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>资源暂时不可用</source>
        <translation>the resource is unavailable for now</translation>
    </message>
    <message>
        <source>文件正被执行</source>
        <translation>the file is being executed</translation>
    </message>
    <message>
        <source>参数无效</source>
        <translation>invalid argument</translation>
    </message>
    <message>
        <source>系统报告了一个本程序没有说明的错误</source>
        <translation>the system reported an error this program has no words for</translation>
    </message>
    <message>
        <source>（系统信息：%1）</source>
        <translation> (the system says: %1)</translation>
    </message>
</context>
<context>
    <name>CtlTemplateWords</name>
    <message>
        <source>文件 %1 已存在，未覆盖。要覆盖请加 --force。</source>
        <translation>File %1 exists and was not overwritten. Add --force to overwrite it.</translation>
    </message>
    <message>
        <source>已写入 %1</source>
        <translation>wrote %1</translation>
    </message>
</context>
<context>
    <name>CtlWords</name>
    <message>
        <source>串口 %1 的连接已断开（设备可能已拔出或连线已松脱），端口已关闭。请检查连线后重新运行。%2</source>
        <translation>The line of serial port %1 was lost (the device may have been unplugged or a cable come loose); the port was closed. Check the wiring and run again.%2</translation>
    </message>
    <message>
        <source>串口未打开，无法发送。</source>
        <translation>The serial port is not open; nothing can be sent.</translation>
    </message>
    <message>
        <source>程序内部错误（%1）。</source>
        <translation>Internal error of the program (%1).</translation>
    </message>
    <message>
        <source>停在：%1（%2，%3）</source>
        <translation>stopped at: %1 (%2, %3)</translation>
    </message>
    <message>
        <source>已发出</source>
        <translation>sent</translation>
    </message>
    <message>
        <source>尚未发出</source>
        <translation>not sent yet</translation>
    </message>
    <message>
        <source>已发出 %1 帧（共 %2 帧）</source>
        <translation>%1 frames sent (of %2)</translation>
    </message>
    <message>
        <source>已发出 %1 帧</source>
        <translation>%1 frames sent</translation>
    </message>
    <message>
        <source>没有一个电机的参数已完整下载</source>
        <translation>no motor&apos;s parameters were downloaded in full</translation>
    </message>
    <message>
        <source>参数已完整下载的电机：%1</source>
        <translation>motors whose parameters were downloaded in full: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1。</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
</context>
</TS>
