<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FieldNotes</name>
    <message>
        <source>（输出点 1～12）</source>
        <translation> (outputs 1 to 12)</translation>
    </message>
    <message>
        <source>（0 为 OF，1 为 ON）</source>
        <translation> (0 for OF, 1 for ON)</translation>
    </message>
</context>
<context>
    <name>IoTestScreen</name>
    <message>
        <source>智能(四-五)轴步进电机控制系统</source>
        <translation>Intelligent (4-5 axis) stepper motor control system</translation>
    </message>
    <message>
        <source>外部输入信号(L1-L13)测试</source>
        <translation>Input test (L1-L13)</translation>
    </message>
    <message>
        <source>外部输入信号(L1-L13)测试</source>
        <comment>long form</comment>
        <translation>Test of the external input signals (L1-L13)</translation>
    </message>
    <message>
        <source>13个输入点，按下面测试按钮，若输入无效，显示OF，若输入有效，显示ON</source>
        <translation>13 inputs: press Test below; each shows OF if inactive, ON if active</translation>
    </message>
    <message>
        <source>确定测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>外部输出信号(Y1-Y12)测试</source>
        <translation>Output test (Y1-Y12)</translation>
    </message>
    <message>
        <source>外部输出信号(Y1-Y12)测试</source>
        <comment>long form</comment>
        <translation>Test of the external output signals (Y1-Y12)</translation>
    </message>
    <message>
        <source>设定输出信号Y1-Y12，0-OF,1-ON</source>
        <translation>Set output signals Y1-Y12: 0 - OF, 1 - ON</translation>
    </message>
    <message>
        <source>返 回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>输入点 %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>输出状态显示</source>
        <translation>Output state display</translation>
    </message>
    <message>
        <source>确定测试：外部输入信号(L1-L13)</source>
        <translation>Test: external input signals (L1-L13)</translation>
    </message>
    <message>
        <source>确定测试：外部输出信号(Y1-Y12)</source>
        <translation>Test: external output signals (Y1-Y12)</translation>
    </message>
    <message>
        <source>按下（鼠标任一键，或有焦点时按住空格键）即依次读取输入点 1～13；松开时 13 个框都先显示“OF”，松开后收到的回答再显示各点的状态，所以短按一下即可看到全部 13 个输入点。</source>
        <translation>A press (any mouse button, or Space held while the button has the focus) reads inputs 1 to 13 in turn; on the release all 13 boxes first show “OF”, then the answers received after it show each input&apos;s state, so a short press is enough to see all 13 inputs.</translation>
    </message>
</context>
</TS>
