#include "systemwords.h"

#include "words.h"

#include <QCoreApplication>

#include <QHash>

#include <cerrno>
#include <cstring>

namespace {

struct CtlSystemWords {
    Q_DECLARE_TR_FUNCTIONS(CtlSystemWords)
};

struct Known {
    int error;
    const char* words;
};

// The errors a file, a pipe or a serial device meets, in the tool's words.
const Known KnownErrors[] = {
    {ENOENT, QT_TRANSLATE_NOOP("CtlSystemWords", "文件或目录不存在")},
    {EACCES, QT_TRANSLATE_NOOP("CtlSystemWords", "没有权限")},
    {EPERM, QT_TRANSLATE_NOOP("CtlSystemWords", "不允许此操作")},
    {ENOSPC, QT_TRANSLATE_NOOP("CtlSystemWords", "设备上没有剩余空间")},
    {EISDIR, QT_TRANSLATE_NOOP("CtlSystemWords", "这是一个目录")},
    {ENOTDIR, QT_TRANSLATE_NOOP("CtlSystemWords", "路径中有一部分不是目录")},
    {EROFS, QT_TRANSLATE_NOOP("CtlSystemWords", "文件系统只读")},
    {EIO, QT_TRANSLATE_NOOP("CtlSystemWords", "输入/输出错误")},
    {EMFILE, QT_TRANSLATE_NOOP("CtlSystemWords", "打开的文件过多")},
    {ENFILE, QT_TRANSLATE_NOOP("CtlSystemWords", "系统中打开的文件过多")},
    {EBUSY, QT_TRANSLATE_NOOP("CtlSystemWords", "设备或资源正忙")},
    {ENXIO, QT_TRANSLATE_NOOP("CtlSystemWords", "没有这个设备或地址")},
    {ENODEV, QT_TRANSLATE_NOOP("CtlSystemWords", "没有这个设备")},
    {EPIPE, QT_TRANSLATE_NOOP("CtlSystemWords", "读取的一方已关闭")},
    {EFBIG, QT_TRANSLATE_NOOP("CtlSystemWords", "文件过大")},
    {EDQUOT, QT_TRANSLATE_NOOP("CtlSystemWords", "超出磁盘配额")},
    {ELOOP, QT_TRANSLATE_NOOP("CtlSystemWords", "符号链接层数过多")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("CtlSystemWords", "文件名过长")},
    {EAGAIN, QT_TRANSLATE_NOOP("CtlSystemWords", "资源暂时不可用")},
    {ETXTBSY, QT_TRANSLATE_NOOP("CtlSystemWords", "文件正被执行")},
    {EINVAL, QT_TRANSLATE_NOOP("CtlSystemWords", "参数无效")},
};

// The system's text of each known error, as Qt passes it on: its own words for
// a few (in English, or as its translation installed for the language spoken
// has them), the C library's text (in the process's language) for the rest.
const QHash<QString, int>& ErrorsByText() {
    static const QHash<QString, int> byText = [] {
        QHash<QString, int> texts;
        for (const Known& known : KnownErrors)
            texts.insert(QString::fromLocal8Bit(std::strerror(known.error)), known.error);
        const Known qtOwn[] = {{ENOENT, "No such file or directory"},
                               {EACCES, "Permission denied"},
                               {ENOSPC, "No space left on device"},
                               {EMFILE, "Too many open files"}};
        for (const Known& own : qtOwn) {
            texts.insert(QString::fromLatin1(own.words), own.error);
            texts.insert(QCoreApplication::translate("QIODevice", own.words), own.error);
        }
        return texts;
    }();
    return byText;
}

} // namespace

QString SystemWords(const QString& systemText) {
    if (systemText.isEmpty())
        return {};
    const int error = ErrorsByText().value(systemText.trimmed(), 0);
    for (const Known& known : KnownErrors)
        if (known.error == error)
            return Words("CtlSystemWords", known.words);
    // An error of no known kind: only that there was one (its text, where the
    // failure keeps it, is the JSON error object's reason).
    return CtlSystemWords::tr("系统报告了一个本程序没有说明的错误");
}

QString SystemReason(const QString& systemText) {
    if (systemText.isEmpty())
        return {};
    return CtlSystemWords::tr("（系统信息：%1）").arg(SystemWords(systemText));
}
