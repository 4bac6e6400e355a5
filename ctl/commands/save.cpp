// stepper-ctl save: the controller keeps its parameters.
#include "commands.h"

#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlSaveWords {
    Q_DECLARE_TR_FUNCTIONS(CtlSaveWords)
};

} // namespace

void Save(Runner& r) {
    ExpectArgs(r.options(), 0, NoArguments());
    r.sendEach({{CtlSaveWords::tr("参数保存"), Frames::SaveParams().bytes()}});
}

} // namespace Ctl::Commands
