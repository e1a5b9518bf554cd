/*
 * Registers the keywords and built-in functions of the expression language and finds them by name,
 * whatever the case. InitTokens empties and refills both tables, and a look-up runs it when its
 * own table is empty. Each table pairs a vector in order of registration with a hash index from
 * name to position, so adding an entry has to update both. Function records live in a deque that
 * only grows, which keeps pointers to them valid over a rebuild. A generation number rises with
 * every keyword change.
 */
#include "expressions/Tokens.h"

#include "expressions/DateFormat.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/Variant.h"

#include <QDateTime>
#include <deque>
#include <unordered_map>
#include <vector>

namespace Tokens {

namespace {

// Names are looked up by a hash of their case-folded characters, so that no folded copy of the
// name has to be made for each look-up.
struct CaseInsensitiveHash
{
    using is_transparent = void;
    // Names that compare equal have to hash alike, or a look-up would search the wrong bucket. Or
    // and OR both fold to 111 and 114 and give 111 * 31 + 114 = 3555. The size_t simply wraps for
    // long names.
    size_t operator()(QStringView text) const noexcept
    {
        size_t hash = 0;
        for (const QChar c : text) {
            // The first 128 codes are folded by adding 32 to a capital, A (65) to a (97), which
            // spares the Unicode look-up for ordinary names.
            const char16_t folded = c.unicode() < 128 ? (c >= u'A' && c <= u'Z' ? c.unicode() + 32 : c.unicode())
                                                      : c.toCaseFolded().unicode();
            hash = hash * 31 + folded;
        }
        return hash;
    }
    // Stored keys are QStrings and look-ups use views; sending both through one calculation keeps
    // their hashes the same.
    size_t operator()(const QString& text) const noexcept { return (*this)(QStringView(text)); }
};

struct CaseInsensitiveEqual
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a.compare(b, Qt::CaseInsensitive) == 0; }
};

// Each name maps to the position of its first entry.
using NameIndex = std::unordered_map<QString, int, CaseInsensitiveHash, CaseInsensitiveEqual>;

// FindKeyword returns 0 for an unknown name, so a keyword with the id 0 could not be told from no
// match.
struct Keyword
{
    qint32 id;
    QString name;
};

struct Tables
{
    // The index below holds positions in this vector, so entries may not be removed or reordered
    // without rebuilding it.
    std::vector<Keyword> keywords;
    NameIndex keywordIndex;
    // The length of the longest registered name, which lets FindKeyword turn down longer names
    // without hashing them.
    qsizetype longestKeyword = 0;
    // Pointers into records, in order of registration; clearing this vector frees no record.
    std::vector<const ExprFunction*> functions;
    NameIndex functionIndex;
    // Every record ever made; records are never freed, so a record found before a rebuild
    // stays valid.
    std::deque<ExprFunction> records;
};

Tables& TheTables()
{
    // Made on the first call, so the tables can be used whatever the order in which other static
    // objects are set up.
    static Tables tables;
    return tables;
}

// One row of the built-in table, its texts held as literals until registration copies them into
// QStrings. An id is no unique key: Left and LeftString are two rows that share the id 3, and so
// run the same function.
struct CatalogueEntry
{
    qint32 id;
    const char* name;
    qint16 numArgs;
    bool fixedArgs;
    bool allNumeric;
    const char* pattern;
    const char* hint;
    // Copied into the record as it is; registration and look-up treat a hidden function like any
    // other.
    bool hide;
};

// The built-in functions in the order of registration. The record with id 41 converts its
// argument to a date.
const CatalogueEntry Catalogue[] = {
    {0, "Now", 0, true, true, "", "Current date and time. e.g. [ Now() ] = ", false},
    {1, "Max", 2, false, true, ".", "Maximum value of the passed arguments. e.g.|[ Max(2,12,5) ] = 12", false},
    {2, "Min", 2, false, true, ".", "Minimum value of the passed arguments. e.g.|[ Min(2,12,5) ] = 2", false},
    {3, "Left", 2, true, false, "$9", "Returns the left part of a string. e.g.|[ Left(\"123456\",4) ] = 1234", false},
    {3, "LeftString", 2, true, false, "$9",
     "Returns the left part of a string. e.g.|[ LeftString(\"123456\",4) ] = 1234", false},
    {4, "Right", 2, true, false, "$9", "Returns the right part of a string. e.g.|[ Right(\"123456\",3) ] = 456", false},
    {4, "RightString", 2, true, false, "$9",
     "Returns the right part of a string. e.g.|[ RightString(\"123456\",3) ] = 456", false},
    {5, "Mid", 2, false, false, "$99", "Returns a section of a string. e.g.|[ Mid(\"hello there\", 4,5) ] = lo th",
     false},
    {5, "MidString", 2, false, false, "$99",
     "Returns a section of a string. e.g.|[ Mid(\"hello there\", 4,5) ] = lo th", false},
    {8, "Len", 1, true, false, "$", "Length of a string. e.g.|[ Len(\"hello\") ] = 5", false},
    {6, "UCase", 1, true, false, "$", "Uppercases a string. e.g.|[ UCase(\"Hello\") ] = HELLO", false},
    {7, "LCase", 1, true, false, "$", "Lowercases a string. e.g.|[ LCase(\"Hello\") ] = hello", false},
    {6, "UpperCase", 1, true, false, "$", "Uppercases a string. e.g.|[ UpperCase(\"Hello\") ] = HELLO", false},
    {7, "LowerCase", 1, true, false, "$", "Lowercases a string. e.g.|[ LowerCase(\"Hello\") ] = hello", false},
    {9, "Format", 2, true, false, "*$", "Formats data. e.g.|[ Format(Now, \"ddd dd mmm yyyy\") ] = ", false},
    {10, "ForeName", 1, true, false, "$", "Extracts the forename from a Lobbrix name.", false},
    {11, "SurName", 1, true, false, "$", "Extracts the surname from a Lobbrix name.", false},
    {12, "DateTime", 1, true, false, "$", "Formats the current date and time. e.g.|[ DateTime(\"dddd\") = ", false},
    {13, "FullName", 1, true, false, "$", "Formats a Lobbrix name.", false},
    {14, "ReverseName", 1, true, false, "$", "", true},
    {15, "Invert10", 3, true, false, "$99", "", true},
    {16, "KZW", 3, true, false, "$$$", "", true},
    {17, "HorvMag", 1, true, false, "$", "", true},
    {18, "QtlMag", 1, true, false, "$", "", true},
    {19, "SpaceOut", 2, true, false, "$*",
     "Formats the first string into groups given by the digits of the second. e.g.|[ SpaceOut(\"1234567\", \"23\") ] = "
     "12 345",
     false},
    {20, "ZeroSpace", 2, true, false, "$9", "Zero fills to the left. e.g.|[ ZeroSpace(\"12\", 5) ] = 00012", false},
    {21, "Trim", 1, true, false, "$", "Removes any leading or trailing spaces from a string.", false},
    {22, "Hex", 1, false, true, "9", "Converts a number to hexadecimal.", false},
    {23, "LeftFill", 3, true, false, "$9$",
     "Adds characters to the start of a string to make it a given length. e.g. [ LeftFill(\"12\", 6, \"9\") ] = 999912",
     false},
    {24, "RightFill", 3, true, false, "$9$",
     "Adds characters to the end of a string to make it a given length. e.g. [ RightFill(\"12\", 6, \"9\") ] = 129999",
     false},
    {25, "Int", 1, true, false, "*", "Force the argument to be an integer", false},
    {26, "Filename", 1, false, false, "$9", "", false},
    {27, "PaltoMemberMag", 1, true, false, "$", "", true},
    {28, "PaltoMemberFace", 1, true, false, "$", "", true},
    {29, "PaltoMemberMag2", 1, true, false, "$", "", true},
    {30, "IIf", 3, true, false, "b**",
     "If arg1 is true return arg2, otherwise return arg3. e.g.|[IIf(Expiry>Now(), Expiry, \"N/A\")]", false},
    {31, "Year", 1, true, false, "d", "Returns the year of the given date. e.g.|Year: [Year(Now())+1]", false},
    {32, "Month", 1, true, false, "d", "Returns the month (1-12) of the given date. e.g.|Month: [Month(Now())]", false},
    {33, "Day", 1, true, false, "d", "Returns the day of the given date. e.g.|Day: [Day(Now()+1)]", false},
    {34, "Weekday", 1, true, false, "d",
     "Returns the day of the week of given date. e.g.|Days since Sunday: [Weekday(Now())-1)]", false},
    {35, "Hour", 1, true, false, "d", "Returns the hour of the given date. e.g.|Hour: [Hour(Now()+1)]", false},
    {36, "Minute", 1, true, false, "d", "Returns the minute of the given date. e.g.|Minute: [Minute(Now())]", false},
    {37, "Second", 1, true, false, "d", "Returns the second of the given date. e.g.|Second: [Second(Now())]", false},
    {38, "DateSerial", 3, true, true, "",
     "Returns a date from the year, month, day and year. e.g.| Start of month: [DateSerial( Year(Now()), Month(Now()), "
     "1 )]",
     false},
    {39, "TimeSerial", 3, true, true, "",
     "Returns a time from the hour, minute and second. e.g.| Half the hour: [TimeSerial( Hour(Now()), 30, 0)]", false},
    {40, "IsDate", 1, true, false, "",
     "Returns true if the argument is a valid date. e.g.|IIf(IsDate(Expiry), Expiry, \"N/A\")", false},
    {41, "ToDate", 1, true, false, "", "Attempts to convert the argument to a date.", false},
    {42, "NameCase", 1, true, false, "$", "Uppercases the first letter of each word.", false},
    {43, "NotEmpty", 1, false, false, "", "Checks for empty variables", false},
    {44, "NotEmptyReason", 2, false, false, "$", "Checks for empty variables", false},
    {45, "Identity", 3, true, false, "$99", "Creates an identity value. e.g.|New Id: [Identity(\"members\",100,2)]",
     false},
    {46, "FileExists", 1, true, false, "$",
     "Checks for file existence. e.g.|[IIf(FileExists(\"a.txt\",\"Exists\",\"Missing\"))]", false},
    {47, "FileSize", 1, true, false, "$", "Returns a files size. e.g.|[FileSize(\"readme.txt\")]", false},
    {48, "FileDate", 1, true, false, "$",
     "Returns a files date stamp. e.g.|[Format(FileDate(\"a.txt\"), \"ddd dd mmm yyyy\")]", false},
    {49, "Username", 0, true, true, "", "Returns the current username", false},
    {50, "LuhnIdentity", 4, true, false, "$9$9",
     "Creates an identity value based on the Luhn algorithm and an assigned prefix. e.g.|New Id: "
     "[LuhnIdentity(\"CardNumber\" , 100, 9826587,7)]",
     false},
    {51, "FieldDescription", 1, true, false, "$", "Shows the field description. e.g.|[FieldDescription(\"Id\")]",
     false},
    {52, "AccreditationText", 0, true, false, "", "Formats accreditation info", false},
    {53, "AccreditationDate", 1, true, false, "*",
     "Formats accreditation info with date. e.g. [AccreditationDate(\"true\")], false shows fields & dates, true shows "
     "dates to use with AccreditationText function.",
     false},
    {54, "StartOfDay", 0, false, false, "", "Returns a date with the time part removed", false},
    {55, "StartOfMonth", 0, false, false, "", "Returns a date at the start of the month", false},
    {56, "StartOfYear", 0, false, false, "", "Returns a date at the start of the year", false},
    {57, "EndOfMonth", 0, false, false, "", "Returns a date at the end of the month", false},
    {58, "EndOfYear", 0, false, false, "", "Returns a date at the end of the year", false},
    {59, "AddMonths", 2, true, false, "d9", "Adds months to the date given", false},
    {60, "AddYears", 2, true, false, "d9", "Adds years to the date given", false},
    {61, "MaxDate", 2, false, false, "", "Finds the maximum of series of dates.", false},
    {62, "MinDate", 2, false, false, "", "Finds the minimum of series of dates.", false},
    {63, "Replace", 3, true, false, "", "Replace one string with another", false},
    {64, "AlternativeCode128", 1, true, false, "", "Changes Barcode Code 128 optimisation", false},
    {65, "Age", 1, true, false, "d", "", false},
    {66, "Char", 1, true, true, "9", "Produce a string containing the character", false},
    {67, "Asc", 1, true, false, "", "ASCII code of character", false},
    {68, "SBTelepen", 1, true, false, "", "", true},
    {69, "Mod11", 1, true, false, "", "", true},
    {70, "FromHex", 1, true, false, "", "Returns the unsigned decimal string for a hex value", false},
    {71, "MachineName", 0, true, true, "", "Machine name", false},
    {72, "MachineUser", 0, true, true, "", "Windows username", false},
    {73, "MachineDomain", 0, true, true, "", "Windows domain", false},
};

// Three help texts end with an example computed from the clock when the tables are built, written
// as Now, Format and DateTime would write it.
QString CompletedHint(qint32 id, const QString& hint)
{
    // The ids of Now, Format and DateTime; every other hint is returned as it stands, without
    // reading the clock.
    if (id != 0 && id != 9 && id != 12)
        return hint;
    const Variant now = Variant::FromDate(DateSerial::FromDateTime(QDateTime::currentDateTime()));
    // A date that cannot be written as text costs only the example: the plain hint is returned and
    // building the tables goes on.
    try {
        switch (id) {
        case 0:
            return hint + now.ToText();
        case 9:
            return hint + DateFormat::Format(now, QStringLiteral("ddd dd mmm yyyy"));
        default:
            return hint + DateFormat::Format(now, QStringLiteral("dddd"));
        }
    } catch (const LbxError&) {
        return hint;
    }
}

} // namespace

namespace {

// Kept outside Tables and never set back, so a rebuild cannot bring back an earlier number. The
// first InitTokens takes it from 0 to 3 if nothing was added before: one for the rebuild and one
// for each of its two keywords.
quint64 keywordGeneration = 0;

} // namespace

// Token types depend on the keywords, so tokens kept from an earlier reading, as on a TokenTape,
// still match the tables only if this number has not changed. AddFunction alone leaves it as it
// is.
quint64 KeywordGeneration()
{
    return keywordGeneration;
}

void InitTokens()
{
    // Starts both tables afresh, so keywords and functions added by other callers are gone
    // afterwards and have to be added again.
    Tables& tables = TheTables();
    ++keywordGeneration;
    tables.keywords.clear();
    tables.keywordIndex.clear();
    tables.longestKeyword = 0;
    // 11 and 10 are TokenType::KeywordFalse and TokenType::KeywordTrue; the tokeniser casts these
    // ids straight to token types.
    AddKeyword(11, QStringLiteral("False"));
    AddKeyword(10, QStringLiteral("True"));

    // The records stay in the deque, so each rebuild adds a new set beside the old one, and
    // pointers from before still lead to whole records.
    tables.functions.clear();
    tables.functionIndex.clear();
    // The order of the rows becomes the position used by FunctionAt, so position 0 is Now.
    for (const CatalogueEntry& entry : Catalogue) {
        const QString hint = CompletedHint(entry.id, QString::fromUtf8(entry.hint));
        AddFunction(entry.id, QString::fromUtf8(entry.name), entry.numArgs, entry.fixedArgs, entry.allNumeric,
                    QString::fromUtf8(entry.pattern), hint, entry.hide);
    }
}

// Adds a keyword behind those present. InitTokens should have run first: a keyword added to an
// empty table keeps FindKeyword from building it, so True and False would not be known, and a
// later InitTokens would drop the added one.
void AddKeyword(qint32 id, const QString& name)
{
    Tables& tables = TheTables();
    // Checked before anything changes, so a refused keyword leaves table, index and generation as
    // they were.
    if (tables.keywords.size() >= TableCapacity)
        throw LbxError(LbxError::SubscriptOutOfRange);
    ++keywordGeneration;
    tables.keywords.push_back({id, name});
    // emplace leaves an existing key alone. A second keyword whose name differs only in case takes
    // a place in the vector, but look-ups go on finding the first.
    tables.keywordIndex.emplace(name, static_cast<int>(tables.keywords.size() - 1));
    tables.longestKeyword = qMax(tables.longestKeyword, name.size());
}

// Makes a record and enters it under its name, with the same rule for repeated names as
// AddKeyword: the later one can be reached by position only.
void AddFunction(qint32 id, const QString& name, qint16 numArgs, bool fixedArgs, bool allNumeric,
                 const QString& pattern, const QString& hint, bool hide)
{
    Tables& tables = TheTables();
    if (tables.functions.size() >= TableCapacity)
        throw LbxError(LbxError::SubscriptOutOfRange);
    // Adding at the end of a deque does not move the elements already there, so the address stored
    // below stays good as more records are made. A vector of records would break this when it
    // grows.
    ExprFunction& record = tables.records.emplace_back();
    record.Id = id;
    record.Name = name;
    record.NumArgs = numArgs;
    record.FixedArgs = fixedArgs;
    record.AllNumeric = allNumeric;
    record.Pattern = pattern;
    record.Hint = hint;
    record.Hide = hide;
    tables.functions.push_back(&record);
    // The record has just been pushed, so its position is the size less one: the first function
    // gets 0.
    tables.functionIndex.emplace(name, static_cast<int>(tables.functions.size() - 1));
}

// Gives the keyword's id, or 0 when the name is none. The name is taken exactly as passed, so
// blanks around it have to be removed first, as ReadIdentifier does.
qint32 FindKeyword(QStringView name)
{
    Tables& tables = TheTables();
    if (tables.keywords.empty())
        InitTokens();
    // With only True and False registered the limit is 5, so the 12 characters of "Visitor Name"
    // are turned down at once. This matters because the tokeniser asks for every identifier.
    if (name.size() > tables.longestKeyword)
        return 0;
    // The hash and comparison accept a view directly, so no QString is built for the search.
    const auto found = tables.keywordIndex.find(name);
    return found == tables.keywordIndex.end() ? 0 : tables.keywords[found->second].id;
}

// Gives the record for a name, or null when there is none. The pointer may be kept over a rebuild,
// but the same name then leads to a new record, so compare ids and not addresses.
const ExprFunction* FindFunction(QStringView name)
{
    Tables& tables = TheTables();
    // Filling an empty function table also resets the keywords, since InitTokens rebuilds both.
    if (tables.functions.empty())
        InitTokens();
    const auto found = tables.functionIndex.find(name);
    return found == tables.functionIndex.end() ? nullptr : tables.functions[found->second];
}

// Counts without building the tables, so it is 0 until InitTokens or AddKeyword has run.
int KeywordCount()
{
    return static_cast<int>(TheTables().keywords.size());
}

// Counts names and not distinct functions: second names such as LeftString and hidden functions
// are included. Like KeywordCount, it does not build the tables.
int FunctionCount()
{
    return static_cast<int>(TheTables().functions.size());
}

// Positions run from 0 to FunctionCount() - 1, unlike the 1-based positions of TokenStack. The
// record outlives a rebuild, though the position may then lead to another one.
const ExprFunction& FunctionAt(int position)
{
    const Tables& tables = TheTables();
    if (position < 0 || position >= static_cast<int>(tables.functions.size()))
        throw LbxError(LbxError::SubscriptOutOfRange);
    return *tables.functions[position];
}

// The reference points into the keyword vector, so it holds only until the next AddKeyword or
// InitTokens; copy the name to keep it longer.
const QString& KeywordAt(int position)
{
    const Tables& tables = TheTables();
    if (position < 0 || position >= static_cast<int>(tables.keywords.size()))
        throw LbxError(LbxError::SubscriptOutOfRange);
    return tables.keywords[position].name;
}

} // namespace Tokens
