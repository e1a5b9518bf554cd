// A small end of the message channel for trying the programs and for tests.
//
//   qor-channel-peer [--folder DIR] [--id N] [--title TEXT] [--timeout MS] [--stdin] answer [CODE=VALUE ...]
//       Listens and answers each request entry whose code is given with that value ("true" and
//       "false" as Booleans, anything else as text); code 0, unless given, echoes its request
//       text. Prints "ready" and the socket once listening; with --stdin it ends when its input ends.
//       With --photo FILE, code 3 writes that picture as the visitor's photo, as the main program does.
//   qor-channel-peer [--folder DIR] [--id N] [--timeout MS] ask [--to N] CODE=VALUE ...
//       Sends one request and prints the reply's entries as CODE=VALUE; exits 0 when delivered.
#include "channel/DesignerRequestAnswers.h"
#include "channel/RResponder.h"

#include <QCoreApplication>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include <unistd.h>

namespace {

Variant ValueOfText(const QString& text)
{
    if (text == QLatin1String("true"))
        return Variant(true);
    if (text == QLatin1String("false"))
        return Variant(false);
    return Variant(text);
}

bool ParseEntry(const QString& argument, qint16& code, QString& value)
{
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    bool ok = false;
    code = static_cast<qint16>(argument.left(equals).toShort(&ok));
    value = equals < 0 ? QString() : argument.mid(equals + 1);
    return ok && code >= 0 && code <= 255;
}

int Usage()
{
    QTextStream(stderr) << "usage: qor-channel-peer [--folder DIR] [--id N] [--title TEXT] [--timeout MS] [--stdin]\n"
                           "                        [--photo FILE]\n"
                           "                        answer [CODE=VALUE ...] | ask [--to N] CODE=VALUE ...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    RResponder end;
    QObject form;
    bool untilInputEnds = false;
    QImage photo;
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--stdin")) {
            untilInputEnds = true;
            continue;
        }
        if (arguments.isEmpty())
            return Usage();
        const QString value = arguments.takeFirst();
        if (option == QLatin1String("--folder"))
            end.SetFolder(value);
        else if (option == QLatin1String("--id"))
            end.SetResponseId(static_cast<qint16>(value.toShort()));
        else if (option == QLatin1String("--title"))
            form.setProperty("windowTitle", QVariant(value));
        else if (option == QLatin1String("--timeout"))
            end.SetTimeout(value.toInt());
        else if (option == QLatin1String("--photo"))
            photo = QImage(value);
        else
            return Usage();
    }
    if (arguments.isEmpty())
        return Usage();
    const QString command = arguments.takeFirst();
    QTextStream out(stdout);

    if (command == QLatin1String("answer")) {
        QMap<qint16, QString> answers;
        for (const QString& argument : std::as_const(arguments)) {
            qint16 code = 0;
            QString value;
            if (!ParseEntry(argument, code, value))
                return Usage();
            answers.insert(code, value);
        }
        const DesignerRequestAnswers photos(
            end.Folder(), [&photo] { return photo; }, [] { return QImage(); });
        QObject::connect(&end, &RResponder::GotTaggedData, [&](TagList& request, TagList& reply, quint32&) {
            request.StartIterator();
            while (request.MoreTags()) {
                const qint16 code = request.GetNextTag();
                if (code == 3 && !photo.isNull()) {
                    TagList one;
                    one.AddTag(3, request.GetValue());
                    photos.Answer(one, reply);
                } else if (answers.contains(code))
                    reply.AddTag(code, ValueOfText(answers.value(code)));
                else if (code == 0)
                    reply.AddTag(code, Variant(request.GetValue().ToText()));
            }
        });
        if (!end.SetParent(&form))
            return 1;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        if (untilInputEnds) {
            QObject::connect(&input, &QSocketNotifier::activated, [&input] {
                char buffer[256];
                if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                    input.setEnabled(false);
                    QCoreApplication::quit();
                }
            });
        } else {
            input.setEnabled(false);
        }
        out << "ready " << end.SocketPath() << Qt::endl;
        return application.exec();
    }

    if (command == QLatin1String("ask")) {
        int to = -1;
        if (arguments.size() >= 2 && arguments.first() == QLatin1String("--to")) {
            arguments.takeFirst();
            to = arguments.takeFirst().toInt();
        }
        TagList request;
        for (const QString& argument : std::as_const(arguments)) {
            qint16 code = 0;
            QString value;
            if (!ParseEntry(argument, code, value))
                return Usage();
            request.AddTag(code, ValueOfText(value));
        }
        TagList reply;
        const bool delivered = to == -1 ? end.SendTagList(request, &reply) : end.SendTagListTo(to, request, &reply);
        for (qint16 index = 1; index <= reply.Count(); ++index)
            out << reply.tag(index) << '=' << reply.Value(index).ToText() << Qt::endl;
        return delivered ? 0 : 1;
    }
    return Usage();
}
