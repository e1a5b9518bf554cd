// The host, file and machine functions of the expression language: emptiness tests of variables,
// the functions that the host computes, file tests inside the allowed folders, and the machine's
// name, user and domain.
#include "expressions/ExpressionAdapter.h"
#include "expressions/ExpressionFileAccess.h"
#include "expressions/FunctionCall.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

#include <QDateTime>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <algorithm>

namespace {

enum HostFunctionId
{
    NotEmptyId = 43,
    NotEmptyReasonId = 44,
    IdentityId = 45,
    FileExistsId = 46,
    FileSizeId = 47,
    FileDateId = 48,
    UsernameId = 49,
    LuhnIdentityId = 50,
    FieldDescriptionId = 51,
    AccreditationTextId = 52,
    AccreditationDateId = 53,
    MachineNameId = 71,
    MachineUserId = 72,
    MachineDomainId = 73
};

// Without a host, the adapter's own defaults answer: nothing is empty, host functions give empty.
ExpressionAdapter& HostOf(const FunctionCall& call)
{
    static ExpressionAdapter defaults;
    return call.Adapter ? *call.Adapter : defaults;
}

// Asks the host about every variable from the last argument down to the first given one; true
// when at least one is empty. An argument that is not a single variable ends the question.
bool AnyVariableEmpty(const FunctionCall& call, int first, const QString& notVariableMessage)
{
    ExpressionAdapter& host = HostOf(call);
    bool anyEmpty = false;
    for (int i = call.Count(); i >= first; --i) {
        if (call.Name(i).isEmpty())
            throw LbxError(1, notVariableMessage);
        anyEmpty = host.ExpressionAdapter_IsVariableEmpty(call.Name(i)) || anyEmpty;
    }
    return anyEmpty;
}

Variant ArgumentList(const FunctionCall& call)
{
    QList<Variant> values;
    for (const FunctionArgument& argument : call.Arguments)
        values.append(argument.Value);
    return Variant::FromArray(values);
}

Variant AccreditationDate(const FunctionCall& call)
{
    const QString text = call.Value(1).ToText();
    const qint16 flag = (text == QStringLiteral("1") || text.toUpper() == QStringLiteral("TRUE")) ? 1 : 0;
    return HostOf(call).ExpressionAdapter_ProcessFunction(AccreditationDateId,
                                                          Variant::FromArray({Variant(flag), Variant(qint16(99))}));
}

Variant FileSize(const QString& name)
{
    if (!ExpressionFileAccess::FileExists(name))
        return qint16(-1);
    // The length of a name with wildcards cannot be read.
    if (ExpressionFileAccess::HasWildcards(name))
        throw LbxError(LbxError::FileNotFound);
    const std::optional<QFileInfo> file = ExpressionFileAccess::AllowedFile(name);
    if (!file)
        return qint16(-1);
    if (file->size() > 0x7FFFFFFF)
        throw LbxError(LbxError::Overflow);
    return qint32(file->size());
}

Variant FileDate(const QString& name)
{
    if (!ExpressionFileAccess::FileExists(name))
        return qint16(-1);
    if (ExpressionFileAccess::HasWildcards(name))
        throw LbxError(LbxError::FileNotFound);
    const std::optional<QFileInfo> file = ExpressionFileAccess::AllowedFile(name);
    if (!file)
        return qint16(-1);
    const QDateTime modified = file->lastModified().toLocalTime();
    const QTime time = modified.time();
    return Variant::FromDate(
        DateSerial::FromDateAndTime(modified.date(), QTime(time.hour(), time.minute(), time.second())));
}

// The environment variable of that name, compared without regard to case as the names of the
// system's settings are; none when it is not set.
std::optional<QString> EnvironmentValue(const QString& name)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList keys = environment.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : keys) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return environment.value(key);
    }
    return std::nullopt;
}

// computername is not part of this system's environment: the host name stands in for it.
QString MachineName()
{
    if (const std::optional<QString> value = EnvironmentValue(QStringLiteral("computername")))
        return *value;
    return QSysInfo::machineHostName();
}

// username: where it is not set, the login name from USER or LOGNAME.
QString MachineUser()
{
    if (const std::optional<QString> value = EnvironmentValue(QStringLiteral("username")))
        return *value;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("USER")))
        return environment.value(QStringLiteral("USER"));
    return environment.value(QStringLiteral("LOGNAME"));
}

} // namespace

std::optional<Variant> PerformHostFunction(const FunctionCall& call)
{
    switch (call.Id) {
    case NotEmptyId:
        return Variant(AnyVariableEmpty(call, 1, QStringLiteral("NotEmpty expects only variables")));
    case NotEmptyReasonId: {
        if (AnyVariableEmpty(call, 2, QStringLiteral("NotEmptyReason expects only variables")))
            return Variant(true);
        return call.Value(1);
    }
    case IdentityId:
    case LuhnIdentityId:
        return HostOf(call).ExpressionAdapter_ProcessFunction(call.Id, ArgumentList(call));
    case UsernameId:
        return HostOf(call).ExpressionAdapter_ProcessFunction(UsernameId, Variant(QString()));
    case FieldDescriptionId:
        return HostOf(call).ExpressionAdapter_ProcessFunction(FieldDescriptionId, call.Value(1));
    case AccreditationTextId:
        return HostOf(call).ExpressionAdapter_ProcessFunction(AccreditationTextId, Variant(qint16(99)));
    case AccreditationDateId:
        return AccreditationDate(call);
    case FileExistsId:
        return Variant(ExpressionFileAccess::FileExists(call.Value(1).ToText()));
    case FileSizeId:
        return FileSize(call.Value(1).ToText());
    case FileDateId:
        return FileDate(call.Value(1).ToText());
    case MachineNameId:
        return Variant(MachineName());
    case MachineUserId:
        return Variant(MachineUser());
    case MachineDomainId:
        // userdomain is not part of this system's environment: without it there is no domain.
        return Variant(EnvironmentValue(QStringLiteral("userdomain")).value_or(QString()));
    default:
        return std::nullopt;
    }
}
