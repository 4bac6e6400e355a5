<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LauncherWords</name>
    <message>
        <source>虚拟控制器（伪终端；窗口关闭后按 F12 再次显示）</source>
        <translation>Virtual controller (pseudo-terminal; F12 shows its closed window again)</translation>
    </message>
    <message>
        <source>在面板中使用串口号 %1（虚拟控制器）。关闭虚拟控制器窗口后，按 F12 可再次显示。</source>
        <translation>Use port number %1 in the panel (the virtual controller). Once the virtual controller&apos;s window is closed, press F12 to show it again.</translation>
    </message>
</context>
</TS>
