// stepper-ctl template FILE: a parameter-set file with the console's initial
// values, on standard output for "-".
#include "commands.h"

#include "paramfile.h"
#include "runner.h"

#include <QFile>
#include <QFileInfo>

namespace Ctl::Commands {

namespace {

struct CtlTemplateWords {
    Q_DECLARE_TR_FUNCTIONS(CtlTemplateWords)
};

} // namespace

void Template(Runner& r) {
    const Options& o = r.options();
    ExpectArgs(o, 1, QStringLiteral("FILE"));
    const QString path = o.args.at(0);
    const QByteArray text = ParameterFile::Template();
    if (path == QLatin1String("-")) {
        // At most one closing newline is taken off: "a\n" becomes "a", and text without one is put
        // whole.
        r.put(QString::fromUtf8(text.chopped(text.endsWith('\n') ? 1 : 0)));
        return;
    }
    // This has to come before the open below, whose Truncate flag empties an existing file.
    if (QFileInfo::exists(path) && !o.force)
        throw Usage(CtlTemplateWords::tr("文件 %1 已存在，未覆盖。要覆盖请加 --force。").arg(path));
    QFile file(path);
    // The tests run in order and stop at the first failure. The flush pushes out what QFile still
    // buffers, so a late write error shows here and not unseen when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
        !file.flush())
        throw OutputStop(FileNamed(path), file.errorString());
    r.note(CtlTemplateWords::tr("已写入 %1").arg(path));
}

} // namespace Ctl::Commands
