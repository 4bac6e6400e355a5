<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FormWords</name>
    <message>
        <source>%1：可输入 %2</source>
        <translation>%1: accepts %2</translation>
    </message>
    <message>
        <source>%1%2</source>
        <extracomment>A field&apos;s name: the row it stands in (&quot;Motor 1: &quot;), then its caption.</extracomment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>LogBox</name>
    <message>
        <source>复制全部</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>ReportWords</name>
    <message>
        <source>操作未完成</source>
        <translation>Operation not completed</translation>
    </message>
    <message>
        <source>
（同一提示已出现 %1 次）</source>
        <translation>
(The same message has appeared %1 times.)</translation>
    </message>
</context>
</TS>
