/*
 * The measure that the SQLite staff import is held to: a C program that does the same inserts
 * into the same schema and file with the same pragmas, and nothing else. It copies the desk
 * database (made by "staff_import_process --make"), opens the copy as the program opens a desk
 * file (foreign keys on, write-ahead log, a 30-second busy wait), reads the staff file of
 * "staff_import_process --csv" (a header, then name, department, telephone and e-mail a line, the
 * name as surname!forename), and stores every member in one write transaction, in INSERTs of
 * up to 100 rows each with the values that CreateStaff stores, as the import groups its runs.
 *
 *   staff_import_anchor desk.db staff.csv      prints the count stored
 */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* RowsPerInsert sets both the size of the member buffer in main and the rows of the grouped
   statement, so the two always match. Columns must equal the number of question marks in
   PrepareInsert's row and of the entries in Bind's arrays; a full group then has 100 * 12 = 1200
   parameters. */
enum
{
    RowsPerInsert = 100,
    Columns = 12,
};

/* Ends the program with status 1, so callers go on after it without a test of their own. An open
   transaction is then never committed. */
static void Fail(sqlite3* db, const char* what)
{
    fprintf(stderr, "%s: %s\n", what, db != NULL ? sqlite3_errmsg(db) : "failed");
    exit(1);
}

/* Returns the whole file in a heap buffer that the caller frees, or NULL. One byte more than the
   file is allocated for a closing NUL, which *size leaves out; main's line loop and its strchr
   calls stop at that NUL. */
static char* ReadAll(const char* path, long* size)
{
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return NULL;
    fseek(file, 0, SEEK_END);
    *size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* bytes = malloc((size_t)*size + 1);
    if (bytes == NULL || fread(bytes, 1, (size_t)*size, file) != (size_t)*size) {
        fclose(file);
        free(bytes);
        return NULL;
    }
    fclose(file);
    bytes[*size] = '\0';
    return bytes;
}

static int WriteAll(const char* path, const char* bytes, long size)
{
    FILE* file = fopen(path, "wb");
    if (file == NULL)
        return 0;
    const int ok = fwrite(bytes, 1, (size_t)size, file) == (size_t)size;
    /* fclose runs first, so the file is closed even after a short write. Its result counts as
       well, because buffered bytes may reach the disk only then. */
    return fclose(file) == 0 && ok;
}

/* The INSERT of `rows` rows of CreateStaff's columns. */
static sqlite3_stmt* PrepareInsert(sqlite3* db, int rows)
{
    const char* head = "INSERT INTO Staff (Name, Email, Mobile, Dept, Tel, Location, AltContact, Comments, Edited, "
                       "Surname, Forename, CarReg) VALUES ";
    const char* row = "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    /* Each row is reckoned with its ", " although the first has none, so the size is two bytes
       more than needed: 36 + 2 = 38 a row, 3800 for 100 rows, plus the head and the NUL. */
    size_t size = strlen(head) + (size_t)rows * (strlen(row) + 2) + 1;
    char* sql = malloc(size);
    strcpy(sql, head);
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            strcat(sql, ", ");
        strcat(sql, row);
    }
    sqlite3_stmt* statement = NULL;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, NULL) != SQLITE_OK)
        Fail(db, "prepare");
    /* SQLite keeps what it needs of the text in the prepared statement, so the buffer can go at
       once. The caller finalizes the statement. */
    free(sql);
    return statement;
}

/* One parsed line. Apart from name, the texts are pointers into the CSV buffer without a NUL of
   their own, so each needs its length, and the buffer must outlive the binding. */
struct Member
{
    char name[128];
    const char* fields[4]; /* name, department, telephone, e-mail */
    int lengths[4];
    const char* surname;
    int surnameLength;
    const char* forename;
    int forenameLength;
};

/* Fills one row's twelve parameters, in the column order of PrepareInsert's head. SQLite numbers
   parameters from 1, so row 2 has base 24 and takes 25 to 36. */
static void Bind(sqlite3_stmt* statement, int row, const struct Member* member, const char* now)
{
    const int base = row * Columns;
    const char* const values[Columns] = {
        member->name,    member->fields[3], "", member->fields[1], member->fields[2], "", "", "", now,
        member->surname, member->forename,  ""};
    /* The lengths run parallel to the values above. The -1 lets SQLite measure the time stamp up
       to its NUL. */
    const int lengths[Columns] = {
        (int)strlen(member->name), member->lengths[3],     0, member->lengths[1], member->lengths[2], 0, 0, 0, -1,
        member->surnameLength,     member->forenameLength, 0};
    /* SQLITE_TRANSIENT makes SQLite copy each text during the call, so the member slots may be
       filled again for the next group. */
    for (int k = 0; k < Columns; ++k)
        sqlite3_bind_text(statement, base + k + 1, values[k], lengths[k], SQLITE_TRANSIENT);
}

/* The reset makes the statement ready for its next run. It leaves the old values bound, which does
   no harm since every parameter is bound anew before each step. */
static void Step(sqlite3* db, sqlite3_stmt* statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
        Fail(db, "insert");
    sqlite3_reset(statement);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: staff_import_anchor DESK.db STAFF.csv\n");
        return 2;
    }
    long databaseSize = 0;
    long csvSize = 0;
    char* database = ReadAll(argv[1], &databaseSize);
    char* csv = ReadAll(argv[2], &csvSize);
    if (database == NULL || csv == NULL) {
        fprintf(stderr, "cannot read the database or the file\n");
        return 1;
    }
    /* An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
       characters. */
    char folder[] = "/tmp/staff_anchor.XXXXXX";
    if (mkdtemp(folder) == NULL)
        return 1;
    char copy[sizeof folder + 16];
    snprintf(copy, sizeof copy, "%s/desk.db", folder);
    if (!WriteAll(copy, database, databaseSize))
        return 1;
    free(database);

    sqlite3* db = NULL;
    if (sqlite3_open_v2(copy, &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK)
        Fail(db, "open");
    sqlite3_busy_timeout(db, 30000);
    if (sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; BEGIN IMMEDIATE", NULL, NULL, NULL) !=
        SQLITE_OK)
        Fail(db, "begin");
    char now[32] = "";
    {
        /* The time is read once, so all rows carry the same Edited value. */
        sqlite3_stmt* query = NULL;
        sqlite3_prepare_v2(db, "SELECT strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')", -1, &query, NULL);
        if (sqlite3_step(query) == SQLITE_ROW)
            snprintf(now, sizeof now, "%s", (const char*)sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
    }
    sqlite3_stmt* group = PrepareInsert(db, RowsPerInsert);
    sqlite3_stmt* single = PrepareInsert(db, 1);

    struct Member members[RowsPerInsert];
    int kept = 0;
    int count = 0;
    /* Skips the header. Without any line break the pointer goes to the closing NUL, and the loop
       below ends at once with a count of 0. */
    char* line = strchr(csv, '\n');
    line = line != NULL ? line + 1 : csv + csvSize;
    while (*line != '\0') {
        char* end = strchr(line, '\n');
        char* next = end != NULL ? end + 1 : line + strlen(line);
        /* The start of the next line is already settled, so end can move back over a carriage
           return. A line that holds nothing else becomes empty and is passed over. */
        if (end != NULL && end > line && end[-1] == '\r')
            --end;
        if (end == NULL)
            end = line + strlen(line);
        if (end > line) {
            struct Member* member = &members[kept];
            const char* field = line;
            for (int k = 0; k < 4; ++k) {
                const char* comma = memchr(field, ',', (size_t)(end - field));
                /* The fourth field takes the rest of the line, commas included. When a line has
                   too few commas, field stays at end and the remaining fields get length 0:
                   "A!B,Sales" gives an empty telephone and e-mail. */
                const char* stop = k < 3 && comma != NULL ? comma : end;
                member->fields[k] = field;
                member->lengths[k] = (int)(stop - field);
                field = stop < end ? stop + 1 : end;
            }
            /* Splits at the first exclamation mark: "Smith!John" gives lengths 5 and 10 - 5 - 1 =
               4. Without a mark the whole field is the surname, the forename is empty, and the
               name is stored with a mark at its end. */
            const char* bang = memchr(member->fields[0], '!', (size_t)member->lengths[0]);
            member->surname = member->fields[0];
            member->surnameLength = bang != NULL ? (int)(bang - member->fields[0]) : member->lengths[0];
            member->forename = bang != NULL ? bang + 1 : "";
            member->forenameLength = bang != NULL ? member->lengths[0] - member->surnameLength - 1 : 0;
            snprintf(member->name, sizeof member->name, "%.*s!%.*s", member->surnameLength, member->surname,
                     member->forenameLength, member->forename);
            if (++kept == RowsPerInsert) {
                for (int r = 0; r < kept; ++r)
                    Bind(group, r, &members[r], now);
                Step(db, group);
                count += kept;
                kept = 0;
            }
        }
        line = next;
    }
    /* The last, partly filled group goes in row by row, since the grouped statement needs all 100
       rows bound. With 250 members that makes two grouped inserts and 50 single ones. */
    for (int r = 0; r < kept; ++r) {
        Bind(single, 0, &members[r], now);
        Step(db, single);
    }
    count += kept;
    /* Both statements are finalized before sqlite3_close, which refuses to close a connection that
       still has statements. */
    sqlite3_finalize(group);
    sqlite3_finalize(single);
    if (sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK)
        Fail(db, "commit");
    sqlite3_close(db);
    unlink(copy);
    /* SQLite normally removes its log and shared-memory files at the last close. Should they
       remain, they are deleted here, as rmdir takes only an empty folder; unlink on a missing file
       merely fails. */
    char wal[sizeof copy + 8];
    snprintf(wal, sizeof wal, "%s-wal", copy);
    unlink(wal);
    snprintf(wal, sizeof wal, "%s-shm", copy);
    unlink(wal);
    rmdir(folder);
    free(csv);
    printf("%d\n", count);
    return 0;
}
