// stepper-ctl status: the input, output and motor status words, decoded as the
// status screen shows them.
#include "commands.h"

#include "decode.h"
#include "runner.h"
#include "words.h"

#include <iterator>

namespace Ctl::Commands {

namespace {

// The class name doubles as the translation context, so it must stay equal to the "CtlStatusWords"
// string in the table and in the Words calls below.
struct CtlStatusWords {
    Q_DECLARE_TR_FUNCTIONS(CtlStatusWords)
};

} // namespace

void Status(Runner& r) {
    ExpectArgs(r.options(), 0, NoArguments());
    struct Query {
        Frames::StatusTarget which;
        const char* key;
        const char* what;    // the read, as the messages name it
        const char* caption; // its line of the results
    };
    // QT_TRANSLATE_NOOP only marks these strings for translation and leaves them as they are;
    // Words looks them up when the loop uses them.
    const Query queries[] = {
        {Frames::StatusTarget::Inputs, "inputs", QT_TRANSLATE_NOOP("CtlStatusWords", "读输入状态"),
         QT_TRANSLATE_NOOP("CtlStatusWords", "输入")},
        {Frames::StatusTarget::Outputs, "outputs",
         QT_TRANSLATE_NOOP("CtlStatusWords", "读输出状态"),
         QT_TRANSLATE_NOOP("CtlStatusWords", "输出")},
        {Frames::StatusTarget::Motors, "motors", QT_TRANSLATE_NOOP("CtlStatusWords", "读电机状态"),
         QT_TRANSLATE_NOOP("CtlStatusWords", "电机")}};
    QJsonObject result;
    // Taken from the table, so the total in a report of a command that ended short follows any row
    // added there.
    r.record().planned = int(std::size(queries));
    for (const Query& q : queries) {
        const QByteArray frame = Frames::StatusQuery(q.which).bytes();
        const QString what = Words("CtlStatusWords", q.what);
        const QByteArray reply = r.exchange(frame, what);
        const std::optional<StatusPoints> points = DecodeStatus(reply);
        // A reply that does not decode ends the command at once, with its bytes in the message.
        // Text lines of earlier queries have been put by then, while the JSON object, put only
        // after the loop, has not.
        if (!points)
            throw Ctl::Stop{Ending::BadReply,
                            CtlStatusWords::tr("%1 的应答不对：%2。").arg(what, HexOf(reply))};
        // A copy of the decoded word and points, to which the raw reply is added under the query's
        // key.
        QJsonObject row = points->json;
        row.insert(QStringLiteral("reply"), HexOf(reply));
        result.insert(QString::fromLatin1(q.key), row);
        if (!r.options().json)
            r.put(CtlStatusWords::tr("%1：%2").arg(Words("CtlStatusWords", q.caption),
                                                   points->shown));
    }
    if (r.options().json)
        r.put(Json(result));
}

} // namespace Ctl::Commands
