<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Screen</name>
    <message>
        <source>接收区（滚轮回看，右键复制）</source>
        <translation>Receive log (the wheel scrolls back, right-click copies)</translation>
    </message>
</context>
</TS>
