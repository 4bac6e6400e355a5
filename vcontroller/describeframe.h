#pragma once
// A received frame in words, for the controller window's log.

#include <QByteArray>
#include <QString>

// "电机3 方向：反转 值 50", "全部停止 反馈 0", "读输入 5", ...; a frame with a
// wrong checksum gives "校验错误: " and its bytes, one that is not ten bytes long
// "不完整: " and its bytes, an unknown command "未知命令: " and its bytes.
QString DescribeFrame(const QByteArray& frame);

// Junk bytes between frames: "无效字节: 05 06".
QString DescribeJunk(const QByteArray& bytes);
