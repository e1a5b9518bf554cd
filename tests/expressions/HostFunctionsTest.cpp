// The host, file and machine functions: emptiness questions and host-computed functions through a
// recording adapter, file tests against real files inside and outside the allowed folders, and the
// machine's name, user and domain from the environment.
#include "expressions/ExpressionAdapter.h"
#include "expressions/ExpressionFileAccess.h"
#include "expressions/FunctionCall.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSysInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks PerformHostFunction directly, with FunctionCall objects built by hand instead of parsed
// text; the ids here must agree with the ones it recognises. Perform builds the call and unwraps
// the result, and ErrorOf turns an LbxError into one comparable string. Questions to the host go
// to a RecordingAdapter, whose notes show what was asked and in which order. The file tests work
// on two temporary folders and a shared list of allowed folders, set before each test and cleared
// after it. The machine tests replace environment variables for the length of one case.
enum Id
{
    NotEmpty = 43,
    NotEmptyReason = 44,
    Identity = 45,
    FileExists = 46,
    FileSize = 47,
    FileDate = 48,
    Username = 49,
    LuhnIdentity = 50,
    FieldDescription = 51,
    AccreditationText = 52,
    AccreditationDate = 53,
    MachineName = 71,
    MachineUser = 72,
    MachineDomain = 73
};

// Knows which variables are empty, records every question, and answers host functions with a
// value of its choosing.
class RecordingAdapter : public ExpressionAdapter
{
public:
    // A name that is not listed counts as filled.
    QMap<QString, bool> empty;
    // Kept in the order of asking, since the tests check that order as well as the names.
    QStringList asked;
    QList<QPair<int, Variant>> calls;
    Variant answer = Variant("host answer");
    bool failProcess = false;

    bool ExpressionAdapter_IsVariableEmpty(const QString& name) override
    {
        asked.append(name);
        return empty.value(name, false);
    }
    Variant ExpressionAdapter_ProcessFunction(int id, const Variant& args) override
    {
        // Thrown before the call is noted, so a failed call leaves no entry in calls.
        if (failProcess)
            throw LbxError(1, "Host is offline");
        calls.append({id, args});
        return answer;
    }
};

struct Argument
{
    Variant value;
    QString name; // the variable behind the argument, empty for any other expression
};

FunctionCall Call(int id, const QList<Argument>& arguments, ExpressionAdapter* adapter = nullptr)
{
    FunctionCall call;
    call.Id = id;
    for (const Argument& argument : arguments)
        call.Arguments.append({argument.value, argument.name});
    // May be null; one test relies on that to see what happens without a host.
    call.Adapter = adapter;
    return call;
}

Variant Perform(int id, const QList<Argument>& arguments, ExpressionAdapter* adapter = nullptr)
{
    const std::optional<Variant> result = PerformHostFunction(Call(id, arguments, adapter));
    // No result means the id is not a host function. This exception is not an LbxError, so ErrorOf
    // lets it through and the test fails instead of comparing a misleading text.
    if (!result)
        throw std::logic_error("no host function");
    return *result;
}

// Gives the number, a space and the description, as in "1 Host is offline". An action that throws
// nothing gives an empty string, so a missing error shows up as a mismatch.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const LbxError& error) {
        return QString::number(error.Number()) + u' ' + error.Description();
    }
    return QString();
}

// ---- variables ----

TEST(HostFunctionsTest, NotEmptyAsksEveryVariableLastFirst)
{
    struct Case
    {
        bool surnameEmpty, companyEmpty, expected;
    };
    // The result is true when at least one variable is empty and false only when both are filled:
    // {false, true} gives true, {false, false} gives false.
    const Case cases[] = {{false, true, true}, {true, false, true}, {false, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        RecordingAdapter host;
        host.empty = {{"SURNAME", c.surnameEmpty}, {"COMPANY", c.companyEmpty}};
        // The values stay the same in every case, even where SURNAME is reported empty while
        // "Smith" is passed. It is the host's answer that decides, not the value.
        const Variant result = Perform(NotEmpty, {{"Smith", "SURNAME"}, {"", "COMPANY"}}, &host);
        EXPECT_EQ(result.Type(), VariantType::Boolean);
        EXPECT_EQ(result.ToBoolean(), c.expected);
        // Both names are asked even when COMPANY, asked first, is already empty; the answer does
        // not cut the questions short.
        EXPECT_EQ(host.asked, QStringList({"COMPANY", "SURNAME"}));
    }
}

TEST(HostFunctionsTest, NotEmptyRefusesAnArgumentThatIsNoVariable)
{
    RecordingAdapter host;
    EXPECT_EQ(ErrorOf([&] {
                  Perform(NotEmpty, {{qint32(5), ""}}, &host);
              }),
              QStringLiteral("1 NotEmpty expects only variables"));
    // Starts the list again so that it holds only the questions of the next call.
    host.asked.clear();
    // The arguments after the literal were asked already; those before it are not asked.
    EXPECT_EQ(ErrorOf([&] {
                  Perform(NotEmpty, {{"a", "A"}, {qint32(5), ""}, {"b", "B"}}, &host);
              }),
              QStringLiteral("1 NotEmpty expects only variables"));
    EXPECT_EQ(host.asked, QStringList({"B"}));
}

TEST(HostFunctionsTest, NotEmptyReasonGivesTrueOrTheReason)
{
    RecordingAdapter host;
    host.empty = {{"COMPANY", false}};
    // With COMPANY filled the first argument comes back as the result, where NotEmpty would give
    // False.
    EXPECT_EQ(Perform(NotEmptyReason, {{"Missing company", ""}, {"Acme", "COMPANY"}}, &host).ToText(),
              QStringLiteral("Missing company"));
    host.empty = {{"COMPANY", true}};
    const Variant empty = Perform(NotEmptyReason, {{"Missing company", ""}, {"", "COMPANY"}}, &host);
    // The type depends on the outcome: Boolean True when a variable is empty, otherwise the reason
    // itself.
    EXPECT_EQ(empty.Type(), VariantType::Boolean);
    EXPECT_TRUE(empty.ToBoolean());
    // The reason itself may come from a variable; it is not asked about.
    host.asked.clear();
    Perform(NotEmptyReason, {{"Why", "REASON"}, {"x", "A"}, {"y", "B"}}, &host);
    EXPECT_EQ(host.asked, QStringList({"B", "A"}));
    EXPECT_EQ(ErrorOf([&] {
                  // A literal is accepted in first place, as the reason, but refused in any later
                  // place.
                  Perform(NotEmptyReason, {{"Why", ""}, {"x", "A"}, {"lit", ""}}, &host);
              }),
              QStringLiteral("1 NotEmptyReason expects only variables"));
}

// ---- host-computed functions ----

QList<Variant> ItemsOf(const Variant& value)
{
    // Wraps a single value as a list of one, so that one loop can compare both forms. The
    // difference between them is checked separately through IsArray.
    return value.IsArray() ? value.Array() : QList<Variant>({value});
}

TEST(HostFunctionsTest, HostFunctionsPassTheirArgumentsAsTheHostExpects)
{
    struct Case
    {
        int id;
        QList<Argument> arguments;
        // Whether the host receives an array or a bare value; a list of one and a single value are
        // not interchangeable here.
        bool list;
        QList<Variant> passed;
    };
    // Username without arguments still passes an empty text, and AccreditationText passes a bare
    // 99. AccreditationDate turns its argument into 1 or 0 and puts 99 after it: "true" in either
    // case, True, "1" and 1 become 1, while 2 and "yes" become 0.
    const Case cases[] = {
        {Identity, {{"members", ""}, {qint32(100), ""}, {qint32(2), ""}}, true, {"members", qint32(100), qint32(2)}},
        {Username, {}, false, {""}},
        {LuhnIdentity,
         {{"CardNumber", ""}, {qint32(100), ""}, {"9826587", ""}, {qint32(7), ""}},
         true,
         {"CardNumber", qint32(100), "9826587", qint32(7)}},
        {FieldDescription, {{"Id", ""}}, false, {"Id"}},
        {AccreditationText, {}, false, {qint16(99)}},
        {AccreditationDate, {{"true", ""}}, true, {qint16(1), qint16(99)}},
        {AccreditationDate, {{"TRUE", ""}}, true, {qint16(1), qint16(99)}},
        {AccreditationDate, {{true, ""}}, true, {qint16(1), qint16(99)}},
        {AccreditationDate, {{"1", ""}}, true, {qint16(1), qint16(99)}},
        {AccreditationDate, {{qint32(1), ""}}, true, {qint16(1), qint16(99)}},
        {AccreditationDate, {{qint32(2), ""}}, true, {qint16(0), qint16(99)}},
        {AccreditationDate, {{"yes", ""}}, true, {qint16(0), qint16(99)}},
    };
    for (const Case& c : cases) {
        RecordingAdapter host;
        EXPECT_EQ(Perform(c.id, c.arguments, &host).ToText(), QStringLiteral("host answer")) << c.id;
        // Stops the test here if the host was not called exactly once, because the next lines read
        // the first entry.
        ASSERT_EQ(host.calls.size(), 1) << c.id;
        EXPECT_EQ(host.calls[0].first, c.id);
        const Variant& passed = host.calls[0].second;
        EXPECT_EQ(passed.IsArray(), c.list) << c.id;
        const QList<Variant> items = ItemsOf(passed);
        // The loop indexes both lists by the same number, so unequal lengths must end the test
        // first.
        ASSERT_EQ(items.size(), c.passed.size()) << c.id;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The text alone is not enough: a number and a string, or numbers of two widths, can
            // read alike.
            EXPECT_EQ(items[i].Type(), c.passed[i].Type()) << c.id << " item " << i;
            EXPECT_EQ(items[i].ToText(), c.passed[i].ToText()) << c.id << " item " << i;
        }
    }
}

TEST(HostFunctionsTest, TheHostsAnswerIsTakenAsItIsAndItsErrorsPassThrough)
{
    RecordingAdapter host;
    // An empty answer is a valid one and must come back empty, not replaced or turned into an
    // error.
    host.answer = Variant();
    EXPECT_TRUE(Perform(Username, {}, &host).IsEmpty());
    host.failProcess = true;
    EXPECT_EQ(ErrorOf([&] {
                  Perform(Identity, {{"m", ""}, {qint32(1), ""}, {qint32(1), ""}}, &host);
              }),
              QStringLiteral("1 Host is offline"));
}

TEST(HostFunctionsTest, WithoutAHostTheAdaptersDefaultsAnswer)
{
    // The value is "" but the answer is still False: with no host to say otherwise, the variable
    // counts as filled.
    EXPECT_FALSE(Perform(NotEmpty, {{"", "SURNAME"}}).ToBoolean());
    EXPECT_TRUE(Perform(Identity, {{"m", ""}, {qint32(1), ""}, {qint32(1), ""}}).IsEmpty());
    EXPECT_TRUE(Perform(AccreditationText, {}).IsEmpty());
}

// ---- files ----

class FileFunctionsTest : public ::testing::Test
{
protected:
    QTemporaryDir allowed;
    // Created beside the other folder in the system's temporary folder; the case that climbs out
    // with ".." needs the two to be neighbours.
    QTemporaryDir outside;
    // Put back in TearDown, which runs before the temporary folders are removed, so the process is
    // not left inside a folder about to go.
    QString previousCurrent;

    void SetUp() override
    {
        ASSERT_TRUE(allowed.isValid() && outside.isValid());
        Write(allowed.filePath("a.txt"), "hello");
        Write(allowed.filePath("empty.txt"), "");
        Write(allowed.filePath(".hidden"), "x");
        Write(allowed.filePath("sub/deep.txt"), "deeper");
        Write(outside.filePath("secret.txt"), "secret!");
        QFile::link(outside.filePath("secret.txt"), allowed.filePath("leak.lnk"));
        QFile::link(allowed.filePath("a.txt"), allowed.filePath("alias.lnk"));
        // A folder named like a text file, to show that the kind of entry counts and not its name.
        QDir(allowed.path()).mkdir("folder.txt");
        ExpressionFileAccess::SetAllowedFolders({allowed.path()});
        previousCurrent = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(previousCurrent);
        // The list outlives the fixture, so it is emptied here to keep it from reaching later
        // tests.
        ExpressionFileAccess::SetAllowedFolders({});
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        // Creates the missing parent folders first; without this "sub/deep.txt" could not be
        // opened.
        QDir().mkpath(QFileInfo(path).path());
        // Closed when the function returns, so the bytes are written out before a test asks for
        // the size.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static bool Exists(const QString& name) { return Perform(FileExists, {{name, ""}}).ToBoolean(); }
    static Variant Size(const QString& name) { return Perform(FileSize, {{name, ""}}); }
};

TEST_F(FileFunctionsTest, OnlyOrdinaryFilesInsideTheAllowedFoldersAreSeen)
{
    struct Case
    {
        QString name;
        bool exists;
        qint32 size; // -1 for a file that is not seen
    };
    const QString in = allowed.path();
    // Sizes are the byte counts written in SetUp: "hello" is 5, "deeper" is 6, and an empty file
    // is 0, not -1. Paths are judged by where they lead: "sub/../a.txt" stays inside, while a path
    // that begins with the allowed folder and then climbs to its neighbour does not. For alias.lnk
    // the size is that of the file it points to.
    const Case cases[] = {
        {in + "/a.txt", true, 5},
        {in + "/empty.txt", true, 0},
        {in + "/sub/deep.txt", true, 6},
        {in + "/sub/../a.txt", true, 5},
        {in + "/alias.lnk", true, 5}, // a link to a file inside
        {QString(in).replace(u'/', u'\\') + "\\a.txt", true, 5},
        {in + "/missing.txt", false, -1},
        {in + "/.hidden", false, -1},
        {in + "/folder.txt", false, -1},
        {"", false, -1},
        {outside.filePath("secret.txt"), false, -1},
        {in + "/../" + QFileInfo(outside.path()).fileName() + "/secret.txt", false, -1},
        {in + "/leak.lnk", false, -1}, // a link that leads outside
        {"C:\\Windows\\win.ini", false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Exists(c.name), c.exists) << c.name.toStdString();
        const Variant size = Size(c.name);
        EXPECT_EQ(size.ToLong(), c.size) << c.name.toStdString();
        // A real size is a Long and the -1 for an unseen file an Integer, so the type also tells
        // the two apart.
        EXPECT_EQ(size.Type(), c.exists ? VariantType::Long : VariantType::Integer) << c.name.toStdString();
    }
}

TEST_F(FileFunctionsTest, RelativeNamesAreTakenFromTheCurrentFolder)
{
    QDir::setCurrent(allowed.path());
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_EQ(Size("sub/deep.txt").ToLong(), 6);
    // The file does exist under this relative name; it is refused because the current folder is
    // not an allowed one.
    QDir::setCurrent(outside.path());
    EXPECT_FALSE(Exists("secret.txt"));
}

TEST_F(FileFunctionsTest, WildcardsMatchWithinTheNamesFolder)
{
    const QString in = allowed.path();
    EXPECT_TRUE(Exists(in + "/*.txt"));
    // The question mark stands for one character, which a.txt satisfies.
    EXPECT_TRUE(Exists(in + "/?.txt"));
    EXPECT_TRUE(Exists(in + "/*.*"));
    EXPECT_FALSE(Exists(in + "/*.doc"));
    // The pattern would fit .hidden with nothing for the star, but hidden files stay unseen under
    // wildcards too.
    EXPECT_FALSE(Exists(in + "/*.hidden"));
    EXPECT_FALSE(Exists(in + "/leak.*")); // its only match leads outside
    EXPECT_FALSE(Exists(outside.path() + "/*.txt"));
    // A name with wildcards has no length or date of its own.
    EXPECT_EQ(ErrorOf([&] { Size(in + "/*.txt"); }), QStringLiteral("53 File not found"));
    EXPECT_EQ(ErrorOf([&] { Perform(FileDate, {{in + "/*.txt", ""}}); }), QStringLiteral("53 File not found"));
    // With no match the answer is the usual -1; error 53 comes only when the pattern does match
    // something.
    EXPECT_EQ(Size(in + "/*.doc").ToLong(), -1);
}

TEST_F(FileFunctionsTest, NothingIsSeenWithoutAllowedFolders)
{
    // An empty list allows nothing, rather than lifting the restriction.
    ExpressionFileAccess::SetAllowedFolders({});
    EXPECT_FALSE(Exists(allowed.filePath("a.txt")));
    // Allowing a folder covers what lies in it, not its parent: a.txt, one level up, stays unseen.
    ExpressionFileAccess::SetAllowedFolders({allowed.path() + "/sub"});
    EXPECT_FALSE(Exists(allowed.filePath("a.txt")));
    EXPECT_TRUE(Exists(allowed.filePath("sub/deep.txt")));
}

TEST_F(FileFunctionsTest, FileDateIsTheLastModifiedLocalTime)
{
    // Whole seconds, so that the comparison does not hang on fractions lost in the file system or
    // in the date number.
    const QDateTime stamp(QDate(2024, 6, 1), QTime(10, 20, 30));
    QFile file(allowed.filePath("a.txt"));
    // The file must be open for its time to be set, and opening it for writing only would empty
    // it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    const Variant date = Perform(FileDate, {{allowed.filePath("a.txt"), ""}});
    EXPECT_EQ(date.Type(), VariantType::Date);
    // Converted back to a date and time, so the check does not depend on comparing fractional day
    // numbers.
    EXPECT_EQ(DateSerial::ToDateTime(date.ToDate()), stamp);
    const Variant missing = Perform(FileDate, {{allowed.filePath("missing.txt"), ""}});
    EXPECT_EQ(missing.Type(), VariantType::Integer);
    EXPECT_EQ(missing.ToLong(), -1);
}

// ---- machine ----

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentGuard
{
public:
    EnvironmentGuard()
    {
        // Records whether the variable was set at all, since qgetenv returns an empty value both
        // for an unset and for an empty one.
        for (const char* name : Names)
            m_saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        // A second loop, run only after everything is saved: where names ignore case, as on
        // Windows, clearing "computername" also clears "COMPUTERNAME", whose value would then be
        // lost.
        for (const char* name : Names)
            qunsetenv(name);
    }
    // Overwrites or removes what the test has set, so a variable that was unset before is unset
    // again and not left empty.
    ~EnvironmentGuard()
    {
        for (const Saved& saved : m_saved) {
            if (saved.set)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    // A case may set only names listed here; any other would keep its value after the test.
    static constexpr const char* Names[] = {"computername", "COMPUTERNAME", "username", "USERNAME",
                                            "userdomain",   "USERDOMAIN",   "USER",     "LOGNAME"};
    struct Saved
    {
        // Points to a string literal from Names, so it needs no copy and no release.
        const char* name;
        bool set;
        QByteArray value;
    };
    QList<Saved> m_saved;
};

TEST(MachineFunctionsTest, EnvironmentValuesWithTheirLinuxStandIns)
{
    struct Case
    {
        QList<QPair<const char*, const char*>> environment;
        int id;
        QString expected;
    };
    // The first name that is set wins: USERNAME before USER, USER before LOGNAME. With none set,
    // the machine name falls back to the system's host name, while user and domain give an empty
    // text.
    const Case cases[] = {
        {{{"computername", "DESK-7"}}, MachineName, "DESK-7"},
        {{{"COMPUTERNAME", "DESK-8"}}, MachineName, "DESK-8"}, // names compared without case
        {{}, MachineName, QSysInfo::machineHostName()},
        {{{"USERNAME", "jsmith"}, {"USER", "other"}}, MachineUser, "jsmith"},
        {{{"USER", "alice"}, {"LOGNAME", "bob"}}, MachineUser, "alice"},
        {{{"LOGNAME", "bob"}}, MachineUser, "bob"},
        {{}, MachineUser, ""},
        {{{"USERDOMAIN", "RECEPTION"}}, MachineDomain, "RECEPTION"},
        {{}, MachineDomain, ""},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so every case starts with all listed names unset and nothing
        // from the one before. It must live until the function has been called.
        EnvironmentGuard guard;
        for (const auto& [name, value] : c.environment)
            qputenv(name, value);
        const Variant result = Perform(c.id, {});
        EXPECT_EQ(result.Type(), VariantType::String);
        EXPECT_EQ(result.ToText(), c.expected) << c.id;
    }
}

TEST(HostFunctionsTest, OtherIdsAreNotHostFunctions)
{
    // Calls the function directly, because Perform would turn the missing result into an
    // exception. The ids include values near the ranges used above, such as 41 and 54 around 43 to
    // 53, and 70 just below 71.
    for (int id : {0, 9, 26, 41, 54, 64, 70})
        EXPECT_FALSE(PerformHostFunction(Call(id, {{"x", ""}})).has_value()) << id;
}

} // namespace
