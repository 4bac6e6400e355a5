<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ControllerProgramWords</name>
    <message>
        <source>虚拟控制器：在伪终端上扮演步进电机控制器</source>
        <translation>Virtual controller: plays the stepper motor controller on a pseudo-terminal</translation>
    </message>
    <message>
        <source>串口适配器模型：%1（默认 direct）</source>
        <translation>Serial adapter model: %1 (default direct)</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between two names in a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>未知的适配器模型“%1”，可选：%2</source>
        <translation>Unknown adapter model “%1”; the models are: %2</translation>
    </message>
</context>
</TS>
