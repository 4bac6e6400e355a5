<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>StatusScreen</name>
    <message>
        <source>读状态</source>
        <translation>Read status</translation>
    </message>
    <message>
        <source>读输入状态</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>读输入状态</source>
        <comment>long form</comment>
        <translation>Read the input status</translation>
    </message>
    <message>
        <source>读输出状态</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>读输出状态</source>
        <comment>long form</comment>
        <translation>Read the output status</translation>
    </message>
    <message>
        <source>读电机状态</source>
        <translation>Motors</translation>
    </message>
    <message>
        <source>读电机状态</source>
        <comment>long form</comment>
        <translation>Read the motor status</translation>
    </message>
    <message>
        <source>返 回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>13路输入口状态：</source>
        <translation>Inputs
(13):</translation>
    </message>
    <message>
        <source>13路输入口状态：</source>
        <comment>long form</comment>
        <translation>Status of the 13 inputs</translation>
    </message>
    <message>
        <source>12路输出口状态：</source>
        <translation>Outputs
(12):</translation>
    </message>
    <message>
        <source>12路输出口状态：</source>
        <comment>long form</comment>
        <translation>Status of the 12 outputs</translation>
    </message>
    <message>
        <source>6路电机状态：</source>
        <translation>Motors
(6):</translation>
    </message>
    <message>
        <source>6路电机状态：</source>
        <comment>long form</comment>
        <translation>Status of the 6 motors</translation>
    </message>
    <message>
        <source>输入 %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>输出 %1</source>
        <translation>Output %1</translation>
    </message>
    <message>
        <source>电机 %1</source>
        <translation>Motor %1</translation>
    </message>
</context>
</TS>
