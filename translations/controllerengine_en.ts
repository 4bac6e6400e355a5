<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ControllerEngine</name>
    <message>
        <source>无法创建伪终端: %1</source>
        <translation>Cannot create a pseudo-terminal: %1</translation>
    </message>
    <message>
        <source>无法取得伪终端名称: %1</source>
        <translation>Cannot get the pseudo-terminal&apos;s name: %1</translation>
    </message>
</context>
</TS>
