<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PanelReports</name>
    <message>
        <source>串口 %1（%2）的连接已断开（设备可能已拔出或连线已松脱），端口已关闭%3。请检查连线，然后在控制台“本站串口号为:”旁按“确 定”重新打开；在其他界面按“返 回”回到控制台时也会重新打开。</source>
        <translation>The connection to serial port %1 (%2) was lost (the device may have been unplugged or the cable may be loose); the port was closed%3. Check the cable, then press “OK” beside “Serial port:” on the console to open it again; going back to the console with “Back” from another screen opens it again too.</translation>
    </message>
    <message>
        <source>，无法发送</source>
        <translation>, and nothing could be sent</translation>
    </message>
    <message>
        <source>
断线前正在运行的电机可能仍在运行，面板现在无法让它们停下。重新打开串口后，请先在控制台按“全部停止”。</source>
        <translation>
Motors that were running before the line was lost may still be running, and the panel cannot stop them now. Once the serial port is open again, press “Stop all” on the console first.</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>请只输入串口号的数字，例如 1，再按“确 定”。</source>
        <translation>Enter the port’s number alone, for example 1, then press “OK”.</translation>
    </message>
    <message>
        <source>%1是空的，没有串口号可以打开。请在%1处输入要打开的串口号（%2 的数字，例如 1），再按“确 定”。</source>
        <translation>%1 is empty: there is no port number to open. Enter the number of the port to open in %1 (a number in %2, for example 1), then press “OK”.</translation>
    </message>
    <message>
        <source>%1的值 %2 不在串口号的范围 %3 内。</source>
        <translation>%1: the value %2 is outside the range of port numbers %3.</translation>
    </message>
    <message>
        <source>%1的内容“%2”不是串口号（读作 %3，不在串口号的范围 %4 内）。</source>
        <translation>%1: “%2” is not a port number (read as %3, outside the range of port numbers %4).</translation>
    </message>
    <message>
        <source>串口未打开，无法发送。请在控制台“本站串口号为:”处输入串口号并按“确 定”打开串口。</source>
        <translation>The serial port is not open; nothing can be sent. Enter the port number at “Serial port:” on the console and press “OK” to open the port.</translation>
    </message>
    <message>
        <source>尚未打开任何串口，本画面的端口保持关闭。请按“返 回”回到控制台，在“本站串口号为:”处输入串口号并按“确 定”打开串口，再进入本画面。</source>
        <translation>No serial port has been opened yet, so this screen’s port stays closed. Press “Back” to return to the console, enter the port number at “Serial port:” and press “OK” to open the port, then come to this screen again.</translation>
    </message>
    <message>
        <source>程序内部错误（%1）：刚才的操作没有完成，请检查设备状态后再试一次。</source>
        <translation>Internal error in the program (%1): the last operation did not finish. Check the state of the equipment, then try again.</translation>
    </message>
</context>
</TS>
