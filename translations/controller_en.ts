<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AdapterWords</name>
    <message>
        <source>USB 转串口，延迟定时器 %1 ms</source>
        <translation>USB serial adapter, latency timer %1 ms</translation>
    </message>
    <message>
        <source>UART FIFO，触发 %1 字节，超时 4 字符</source>
        <translation>UART FIFO, trigger at %1 bytes, timeout 4 characters</translation>
    </message>
    <message>
        <source>直连（逐字节）</source>
        <translation>Direct (byte by byte)</translation>
    </message>
</context>
<context>
    <name>FrameLogWords</name>
    <message>
        <source>正转</source>
        <translation>forward</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>reverse</translation>
    </message>
    <message>
        <source>关</source>
        <translation>off</translation>
    </message>
    <message>
        <source>开</source>
        <translation>on</translation>
    </message>
    <message>
        <source>电机%1 %2</source>
        <translation>Motor %1: %2</translation>
    </message>
    <message>
        <source>不完整: %1</source>
        <translation>Incomplete: %1</translation>
    </message>
    <message>
        <source>校验错误: %1</source>
        <translation>Checksum error: %1</translation>
    </message>
    <message>
        <source>无此电机: %1</source>
        <translation>No such motor: %1</translation>
    </message>
    <message>
        <source>未知命令: %1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>无效字节: %1</source>
        <translation>Invalid bytes: %1</translation>
    </message>
</context>
</TS>
