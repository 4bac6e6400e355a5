/*
 * Builds a fresh table of parameter texts, each paired with the line and words its refusal should
 * give. Most texts start from one valid six-line prefix, and a helper adds a motor table whose
 * last line is the one under test. The expected line numbers are written by hand from that layout,
 * so a line added to or taken from the prefix shifts them. The end-to-end test turns the entries
 * into data rows and looks for each line number on standard error.
 */
#pragma once
// Parameter-set files that must be refused, each with the line the refusal
// names and a part of its message (the field, the value or the range). The
// parser's tests read them directly; the end-to-end tests hand them to the
// program with a controller on the line, which must receive nothing.

#include <QByteArray>
#include <QList>
#include <QString>

struct BrokenFile {
    const char* name;
    // Bytes, not a QString: the "not UTF-8" entry holds a sequence that would not survive
    // decoding.
    QByteArray text;
    int line;
    // brokenFilesSendNothing copies only the text and the line into its rows, so a wrong word here
    // does not show there.
    QStringList mentions;
};

inline QByteArray GoodCommon() {
    return "format = 1\n"
           "[common]\n"
           "step_angle = 1.8\n"
           "microsteps = 8\n"
           "speed = 100\n"
           "acceleration = 50\n";
}

inline QByteArray WithMotor3(const QByteArray& distanceLine) {
    return GoodCommon() + "[motor.3]\ndirection = 0\n" + distanceLine + "\n";
}

// Some texts have more than one fault, and the expectation then fixes which is reported: "version
// 2" also has no motor table, yet must be refused for its format.
inline QList<BrokenFile> BrokenFiles() {
    const auto s = [](const char* utf8) { return QString::fromUtf8(utf8); };
    QByteArray huge(10 * 1024 * 1024, '#');
    huge.prepend("format = 1\n");
    return {
        {"syntax: unclosed table header", "format = 1\n[common\n", 2, {s("语法错误")}},
        {"syntax: value missing",
         GoodCommon() + "[motor.1]\ndirection =\ndistance = 1\n",
         8,
         {s("语法错误")}},
        {"unknown field",
         GoodCommon() + "speeed = 10\n[motor.1]\ndirection = 0\ndistance = 1\n",
         7,
         {s("speeed"), s("step_angle")}},
        {"unknown table", GoodCommon() + "[motors.1]\ndirection = 0\n", 7, {s("motors")}},
        {"motor 7",
         GoodCommon() + "[motor.7]\ndirection = 0\ndistance = 1\n",
         7,
         {s("7"), s("1～6")}},
        {"distance out of range",
         WithMotor3("distance = 16777216"),
         9,
         {s("motor.3.distance"),
          s("“步进电机三：运行距离”的值 16777216 不在允许范围 0～16777215 内")}},
        {"negative distance", WithMotor3("distance = -1"), 9, {s("-1"), s("0～16777215")}},
        {"step angle out of range",
         "format = 1\n[common]\nstep_angle = 2.56\nmicrosteps = 8\nspeed = 100\n"
         "acceleration = 50\n[motor.1]\ndirection = 0\ndistance = 1\n",
         3,
         {s("“步进角”的值 2.56 不在允许范围 0～2.55 内")}},
        {"speed out of range",
         "format = 1\n[common]\nstep_angle = 1.8\nmicrosteps = 8\nspeed = 3001\n"
         "acceleration = 50\n[motor.1]\ndirection = 0\ndistance = 1\n",
         5,
         {s("“速度”的值 3001"), s("0～3000")}},
        {"direction 2",
         GoodCommon() + "[motor.2]\ndirection = 2\ndistance = 1\n",
         8,
         {s("步进电机二：方向选择"), s("0～1")}},
        {"fraction of a distance",
         WithMotor3("distance = 1600.5"),
         9,
         {s("1600.5"), s("整数"), s("0～16777215")}},
        {"fraction of microsteps",
         "format = 1\n[common]\nstep_angle = 1.8\nmicrosteps = 8.5\nspeed = 100\n"
         "acceleration = 50\n[motor.1]\ndirection = 0\ndistance = 1\n",
         4,
         {s("细分数"), s("8.5"), s("整数")}},
        {"full-width digits",
         WithMotor3("distance = \xEF\xBC\x91\xEF\xBC\x96\xEF\xBC\x90\xEF\xBC\x90"),
         9,
         {s("全角")}},
        {"full-width digits quoted",
         WithMotor3("distance = \"\xEF\xBC\x91\xEF\xBC\x96\xEF\xBC\x90\xEF\xBC\x90\""),
         9,
         {s("全角"), s("motor.3.distance")}},
        {"Chinese field name",
         GoodCommon() + "[motor.1]\ndirection = 0\n\xE8\xB7\x9D\xE7\xA6\xBB = 1\n",
         9,
         {s("距离"), s("注释")}},
        {"a letter after the value", WithMotor3("distance = 1600 \xCF\x90"), 9, {s("1600 \u03D0")}},
        {"text for a number",
         WithMotor3("distance = \"1600\""),
         9,
         {s("不是一个数"), s("0～16777215")}},
        {"field missing",
         GoodCommon() + "[motor.4]\ndirection = 1\n",
         7,
         {s("motor.4.distance"), s("缺少")}},
        {"no motor", GoodCommon(), 1, {s("[motor.N]")}},
        {"no version",
         GoodCommon().mid(11) + "[motor.1]\ndirection = 0\ndistance = 1\n",
         1,
         {s("format")}},
        {"version 2", "format = 2\n" + GoodCommon().mid(11), 1, {s("format = 1")}},
        {"not UTF-8",
         GoodCommon() + "# \xB2\xBD\xBD\xF8\n[motor.1]\ndirection = 0\n",
         7,
         {s("UTF-8")}},
        {"10 MB", huge, 1, {s("1048576")}},
        {"a name that is no string",
         GoodCommon() + "[about]\nname = 3\n[motor.1]\ndirection = 0\ndistance = 1\n",
         8,
         {s("about.name"), s("文字")}},
        {"unknown field in [about]",
         GoodCommon() + "[about]\ntitle = \"x\"\n[motor.1]\ndirection = 0\ndistance = 1\n",
         8,
         {s("title"), s("notes")}},
        {"about not a table",
         "format = 1\nabout = \"x\"\n" + GoodCommon().mid(11) +
             "[motor.1]\ndirection = 0\ndistance = 1\n",
         2,
         {s("[about]")}},
    };
}
