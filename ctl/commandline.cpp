/*
 * Holds two constant tables, one of options and one of subcommands, and lays out both help texts
 * from them. A subcommand's row refers to its options by long name, and FindOption turns each name
 * into the option's row when that subcommand's help is made. Text translates the strings only at
 * that moment, so building the tables ties them to no language. Each help row goes through
 * OptionColumn or CommandColumn and then Row, which pads it. The tables are built on first use and
 * do not change afterwards.
 */
#include "commandline.h"

#include "words.h"

#include <QCoreApplication>

#include <algorithm>

namespace CommandLine {

namespace {

// Exists only to give tr() its context. The name has to match the "CtlHelpWords" string in the
// QT_TRANSLATE_NOOP marks and in Text(), because a translation is looked up by context and source
// text together.
struct CtlHelpWords {
    Q_DECLARE_TR_FUNCTIONS(CtlHelpWords)
};

// The options of every subcommand that talks to the controller.
QStringList PortOptions(QStringList more = {}) {
    // The shared options come first and the subcommand's own after them; Help(command) prints its
    // rows in this order.
    return QStringList{QStringLiteral("port"), QStringLiteral("device"), QStringLiteral("json"),
                       QStringLiteral("timeout")} +
           more;
}

// Builds the left column of an option's row: port gives "-p, --port N", device gives "--device
// PATH", and force, which has neither a short name nor a value, gives "--force".
QString OptionColumn(const Option& o) {
    QString text = o.shortName.isEmpty() ? QStringLiteral("--%1").arg(o.name)
                                         : QStringLiteral("-%1, --%2").arg(o.shortName, o.name);
    if (!o.valueName.isEmpty())
        text += QLatin1Char(' ') + o.valueName;
    return text;
}

// A row of two columns: `left` padded to `width` columns, at least one space
// after it, then `right`.
QString Row(const QString& left, const QString& right, int width) {
    // One column is held back and added again after the clamp, so a left text that is too long
    // still gets one space. At width 28, "ports" (5) gets 22 + 1 = 23 spaces and ends at 28; a
    // text 30 wide gets 1 and pushes its right column out to 31.
    const int pad = std::max(0, width - 1 - DisplayWidth(left)) + 1;
    // The two-space indent is not part of `width`. The three texts go into one arg() call, so a
    // "%1" inside a translated text is not taken for a placeholder.
    return QStringLiteral("  %1%2%3\n").arg(left, QString(pad, QLatin1Char(' ')), right);
}

// Without arguments the joining space would be left at the end; trimmed() removes it, so run-all
// stays "run-all".
QString CommandColumn(const Command& c) {
    return (c.name + QLatin1Char(' ') + Text(c.arguments)).trimmed();
}

// The pointer leads into the static table and stays valid while the program runs. A name with no
// row gives nullptr, which Help(command) passes over without printing a row.
const Option* FindOption(const QString& name) {
    for (const Option& o : Options())
        if (o.name == name)
            return &o;
    return nullptr;
}

// Widths of the left columns, in terminal columns. The longest source texts are 13 wide ("download
// FILE") and 18 wide ("--home-direction D"), so both leave room for longer translations; a wider
// entry breaks the alignment of its own row only.
constexpr int CommandWidth = 28;
constexpr int OptionWidth = 24;

// The macro only marks the string for lupdate and leaves it untranslated, so Help() has to pass it
// through Text(). The text ends with its own line break, and the next paragraph relies on that.
const char* const ExitCodes = QT_TRANSLATE_NOOP(
    "CtlHelpWords",
    "退出码：0 完成；1 控制器未应答或应答不对；2 用法或参数文件有误；3 串口无法使用（没有该串口、\n"
    "没有权限）；4 串口正被另一个程序占用（可稍后重试）；5 运行中连接断开；6 输出无法写入；\n"
    "130、143 被 SIGINT、SIGTERM 中断。出错时给出停在哪一帧、已发出几帧；加 --json 时另在标准输出\n"
    "写一个 JSON 对象（见 man stepper-ctl）。\n");

} // namespace

// A null source is caught before the lookup, so callers can pass a row's arguments without
// checking whether it has them.
QString Text(const char* source) {
    return source == nullptr ? QString() : Words("CtlHelpWords", source);
}

int DisplayWidth(const QString& text) {
    int width = 0;
    // Counting goes by code point, not by QChar: a character beyond U+FFFF is two QChars in UTF-16
    // but must be measured once, and the last range below could not be tested on its halves.
    for (const char32_t c : text.toUcs4()) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                          (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                          (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        // For example, "help [子命令]" is 7 narrow characters and 3 wide ones, 7 + 6 = 13 columns,
        // where size() would say 10.
        width += wide ? 2 : 1;
    }
    return width;
}

// A static inside the function is built at the first call, so it is ready even for a caller that
// runs during static initialisation. The fields of a row are long name, short name, value name and
// help. The name "feedback" is an option of run-all and stop-all here and also a subcommand, whose
// own option is "value".
const QList<Option>& Options() {
    static const QList<Option> options{
        {QStringLiteral("port"), QStringLiteral("p"), QStringLiteral("N"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "串口号 N，编号与面板相同（见 ports）")},
        {QStringLiteral("device"),
         {},
         QStringLiteral("PATH"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "直接给出设备路径（例如伪终端 /dev/pts/3），代替 -p")},
        {QStringLiteral("json"),
         {},
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "以 JSON 输出结果（monitor 为每帧一行 JSON）")},
        {QStringLiteral("timeout"),
         {},
         QStringLiteral("MS"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "每帧等待应答的毫秒数，默认 1000")},
        {QStringLiteral("dry-run"),
         {},
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "只列出要发送的帧，不打开串口")},
        {QStringLiteral("force"), {}, {}, QT_TRANSLATE_NOOP("CtlHelpWords", "覆盖已有文件")},
        {QStringLiteral("only"),
         {},
         QStringLiteral("CHAINS"),
         QT_TRANSLATE_NOOP("CtlHelpWords",
                           "只下载所列的组，以逗号分隔：step（步进配置与每转脉冲数）、"
                           "direction（方向与距离）、speed（速度与加减频率）")},
        {QStringLiteral("out"),
         {},
         QStringLiteral("FILE"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "记录追加到 FILE（- 为标准输出）")},
        {QStringLiteral("csv"),
         {},
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords",
                           "每帧一行 CSV：时间、方向、字节、种类、电机、值（供电子表格）")},
        {QStringLiteral("motor"),
         {},
         QStringLiteral("M"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "电机号，默认 1")},
        {QStringLiteral("mode"),
         {},
         QStringLiteral("X"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "停止模式，默认 0")},
        {QStringLiteral("value"),
         {},
         QStringLiteral("X"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "急停/到位反馈命令，默认 0")},
        {QStringLiteral("feedback"),
         {},
         QStringLiteral("F"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "全部控制指令时的急停/到位反馈命令，默认 0")},
        {QStringLiteral("select"),
         {},
         QStringLiteral("S"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "3或5电机选择，默认 0")},
        {QStringLiteral("signal"),
         {},
         QStringLiteral("S"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "回零信号，默认 0")},
        {QStringLiteral("home-direction"),
         {},
         QStringLiteral("D"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "回零方向，默认 0")},
        {QStringLiteral("home-speed"),
         {},
         QStringLiteral("V"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "回零速度，默认 0")},
        {QStringLiteral("help"),
         QStringLiteral("h"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "显示说明")},
        {QStringLiteral("version"), {}, {}, QT_TRANSLATE_NOOP("CtlHelpWords", "显示版本")},
    };
    return options;
}

// The fields of a row are name, arguments, summary, details and options; {} for a text is a null
// pointer. Rows that open the port take their options from PortOptions(), while ports, template
// and help list theirs directly. Each option name must be spelt as in Options(). Summaries carry
// no full stop, since Help(command) adds it.
const QList<Command>& Commands() {
    static const QList<Command> commands{
        {QStringLiteral("ports"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "列出串口（编号与面板相同）"),
         {},
         {QStringLiteral("json")}},
        {QStringLiteral("template"),
         "FILE",
         QT_TRANSLATE_NOOP("CtlHelpWords", "写参数文件模板（FILE 为 - 时写到标准输出）"),
         QT_TRANSLATE_NOOP(
             "CtlHelpWords",
             "模板含控制台各字段的初始值，每个字段一行说明（含义、单位、允许范围）。\n"
             "已有的文件不覆盖，除非给出 --force。"),
         {QStringLiteral("force")}},
        {QStringLiteral("download"), "FILE",
         QT_TRANSLATE_NOOP("CtlHelpWords",
                           "按控制台的顺序与节拍下载参数文件（FILE 为 - 时读标准输入）"),
         QT_TRANSLATE_NOOP(
             "CtlHelpWords",
             "先步进配置与每转脉冲数（每 80 ms 一拍），再方向与距离，再速度与加减频率\n"
             "（每 50 ms 一拍）；每帧在前一帧的应答之后的下一拍发出。参数文件有误时\n"
             "不打开串口，什么也不发。"),
         PortOptions({QStringLiteral("dry-run"), QStringLiteral("only")})},
        {QStringLiteral("run"),
         "M",
         QT_TRANSLATE_NOOP("CtlHelpWords", "运行电机 M（1～6）"),
         {},
         PortOptions()},
        {QStringLiteral("stop"),
         "M",
         QT_TRANSLATE_NOOP("CtlHelpWords", "停止电机 M（1～6）"),
         {},
         PortOptions()},
        {QStringLiteral("home"), "M", QT_TRANSLATE_NOOP("CtlHelpWords", "电机 M 回零"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "发回零设置帧，应答之后至少停 100 ms，再发开始回零帧。\n"
                                           "停顿中收到 SIGINT 或 SIGTERM 时不再发开始回零帧。"),
         PortOptions({QStringLiteral("signal"), QStringLiteral("home-direction"),
                      QStringLiteral("home-speed")})},
        {QStringLiteral("run-all"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "全部运行"),
         {},
         PortOptions({QStringLiteral("select"), QStringLiteral("feedback")})},
        {QStringLiteral("stop-all"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "全部停止"),
         {},
         PortOptions({QStringLiteral("feedback")})},
        {QStringLiteral("stop-mode"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "设电机的停止模式"),
         {},
         PortOptions({QStringLiteral("motor"), QStringLiteral("mode")})},
        {QStringLiteral("feedback"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "设电机的急停/到位反馈命令"),
         {},
         PortOptions({QStringLiteral("motor"), QStringLiteral("value")})},
        {QStringLiteral("save"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "参数保存"),
         {},
         PortOptions()},
        {QStringLiteral("inputs"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "逐路读 13 路输入，显示 ON/OF"),
         {},
         PortOptions()},
        {QStringLiteral("read-input"), "K",
         QT_TRANSLATE_NOOP("CtlHelpWords", "读一次第 K 路输入（1～13），显示 ON/OF"),
         QT_TRANSLATE_NOOP("CtlHelpWords",
                           "与 I/O 测试画面相同：应答第 7 字节为 1 显示 ON，为 0 显示 OF。"),
         PortOptions()},
        {QStringLiteral("output"),
         "K 0|1",
         QT_TRANSLATE_NOOP("CtlHelpWords", "设第 K 路输出（1～12）为 OF(0) 或 ON(1)"),
         {},
         PortOptions()},
        {QStringLiteral("status"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "读输入、输出、电机状态字并解码"),
         {},
         PortOptions()},
        {QStringLiteral("monitor"),
         {},
         QT_TRANSLATE_NOOP("CtlHelpWords", "逐帧记录线路两个方向，直到 Ctrl+C"),
         QT_TRANSLATE_NOOP(
             "CtlHelpWords",
             "标准输入的每一行可写一条要发送的命令：run M、stop M、stop-all [F]、save、\n"
             "read-input K、output K 0|1、status。"),
         PortOptions({QStringLiteral("out"), QStringLiteral("csv")})},
        {QStringLiteral("help"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "[子命令]"),
         QT_TRANSLATE_NOOP("CtlHelpWords", "显示说明；给出子命令时显示该子命令的说明"),
         {},
         {}},
    };
    return commands;
}

// The match is exact and case-sensitive: "run" is found, "Run" or "stop-a" gives nullptr. The
// pointer leads into the static table, so the caller must not delete it.
const Command* Find(const QString& name) {
    for (const Command& c : Commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

// Neither name appears in the option list of a subcommand's row, so a check of what a subcommand
// accepts has to ask here as well as look in the row.
bool IsGeneral(const QString& option) {
    return option == QLatin1String("help") || option == QLatin1String("version");
}

QString Help() {
    QString text =
        CtlHelpWords::tr("用法：stepper-ctl [选项] 子命令 [参数]\n\n"
                         "步进电机控制器的命令行工具，与控制面板使用同一串口协议、同一帧。\n"
                         "命令行上的数只接受 ASCII 数字写的整数。\n\n"
                         "子命令：\n");
    for (const Command& c : Commands())
        text += Row(CommandColumn(c), Text(c.summary), CommandWidth);
    // This heading opens with a line break to set it off from the rows above, because each row
    // ends its own line.
    text += CtlHelpWords::tr("\n选项（每个子命令只接受它的选项，见 stepper-ctl help 子命令）：\n");
    for (const Option& o : Options())
        text += Row(OptionColumn(o), Text(o.help), OptionWidth);
    text += QLatin1Char('\n') + Text(ExitCodes) +
            CtlHelpWords::tr(
                "本程序只读取命令行和所给文件，不读任何配置文件。环境变量中只看语言（LANGUAGE、\n"
                "LC_ALL、LC_MESSAGES、LANG：英语排在中文之前时说英语，否则说中文）和时区（TZ，\n"
                "与其他程序相同）。\n");
    return text;
}

QString Help(const Command& command) {
    // The summary, a list's entry in the program's help, opens a sentence here.
    QString summary = Text(command.summary);
    // Indexing an empty string would be out of range, hence the test. Chinese characters have no
    // upper case, so the change shows only in languages such as English.
    if (!summary.isEmpty())
        summary[0] = summary[0].toUpper();
    // The full stop after the summary comes from this pattern. Both texts are filled in by one
    // arg() call, so a percent sign in the first cannot take up the second.
    QString text = CtlHelpWords::tr("用法：stepper-ctl [选项] %1\n\n%2。\n")
                       .arg(CommandColumn(command), summary);
    // Details bring their own full stops but no final line break, which is added here. Without
    // details the option list follows the summary directly.
    if (command.details != nullptr)
        text += Text(command.details) + QLatin1Char('\n');
    text += CtlHelpWords::tr("\n选项：\n");
    // "help" is added here because the rows do not list it. The help of `ports` therefore shows
    // --json and then -h, --help.
    for (const QString& name : command.options + QStringList{QStringLiteral("help")})
        if (const Option* o = FindOption(name))
            text += Row(OptionColumn(*o), Text(o->help), OptionWidth);
    return text;
}

} // namespace CommandLine
