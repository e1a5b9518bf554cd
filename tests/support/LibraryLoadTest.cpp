// Loading the library by name as the programs do, its small exports, and the entry points
// that write "Norvale.bmp" in the current folder.
#include "support/Decoding.h"
#include "support/NorvaleLibrary.h"
#include "support/NorvaleRecords.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// Runs a probe program with this process's environment, LD_LIBRARY_PATH replaced by
// libraryPath (or removed); answers its exit status.
int RunProbe(const char* program, const std::optional<std::string>& libraryPath)
{
    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The 16 characters compared include the equals sign, so a variable whose name merely
        // starts with LD_LIBRARY_PATH is kept.
        if (std::strncmp(*entry, "LD_LIBRARY_PATH=", 16) != 0) {
            settings.emplace_back(*entry);
        }
    }
    if (libraryPath) {
        settings.push_back("LD_LIBRARY_PATH=" + *libraryPath);
    }
    std::vector<char*> envp;
    // The pointers are taken only once settings is complete: a later push_back could move the
    // strings and leave envp pointing at freed memory.
    for (std::string& setting : settings) {
        envp.push_back(setting.data());
    }
    // Both envp and argv must end with a null pointer, as that is how posix_spawn finds their
    // ends.
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns an error number and not -1 on failure. The -1 answered here cannot be
    // mistaken for an exit status, which lies between 0 and 255.
    if (posix_spawn(&child, program, nullptr, nullptr, argv, envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    // A probe that was killed by a signal has no exit status and also counts as -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Makes a folder the current one for the life of the object.
class CurrentFolder
{
public:
    // The old folder is saved in the initialiser list, before the body changes it, so that the
    // destructor can go back to it.
    explicit CurrentFolder(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

} // namespace

// The search path is tested in child processes because the dynamic loader reads LD_LIBRARY_PATH
// when a program starts; changing it in this process would come too late. Status 2 is the probe's
// answer when dlopen fails, and the last probe must succeed with the variable removed.
TEST(LibraryLoad, PlainNameIsFoundThroughTheLibrarySearchPath)
{
    EXPECT_EQ(RunProbe(NORVALE_PROBE_PLAIN, std::nullopt), 2) << "found without a search path";
    EXPECT_EQ(RunProbe(NORVALE_PROBE_PLAIN, std::string(NORVALE_DIR)), 0);
    EXPECT_EQ(RunProbe(NORVALE_PROBE_RPATH, std::nullopt), 0);
}

TEST(LibraryLoad, SmallExportsAnswer)
{
    const NorvaleLibrary& library = NorvaleLibrary::Get();
    EXPECT_EQ(library.fnNorvale(), 42);
    int buffer[4] = {};
    EXPECT_EQ(library.ReflectAddress(buffer), buffer);
    EXPECT_EQ(library.ReflectAddress(nullptr), nullptr);
    EXPECT_EQ(library.nNorvale(), 0);
}

TEST(LibraryLoad, OldEntryPointsWriteNorvaleBmpInTheCurrentFolder)
{
    const NorvaleRecords::Bytes record = NorvaleRecords::DeltaRecord(2, 1, {3, 6});
    // The expected bytes come from the entry point that takes a file name, so the old entry points
    // are held to the same output.
    const NorvaleRecords::Bytes expected = *Decoding::Bounded(record).file;
    const NorvaleRecords::Bytes unknown = NorvaleRecords::Record({.type = 4, .width = 2, .height = 1}, {});
    const NorvaleLibrary& library = NorvaleLibrary::Get();

    TempFolder folder;
    // Declared after folder and therefore destroyed first, so the process has left the temporary
    // folder before that object ends.
    CurrentFolder current(folder.Path());
    const std::filesystem::path written = folder.Path() / "Norvale.bmp";
    EXPECT_EQ(library.DecompressImage(record.data()), 0);
    EXPECT_EQ(Decoding::ReadFile(written), expected);
    // Without this the next call could pass on the file left by the previous one; the last check
    // also needs the folder to hold no such file.
    std::filesystem::remove(written);

    EXPECT_EQ(library.DecompressImageLen(record.data(), record.size()), 0);
    EXPECT_EQ(Decoding::ReadFile(written), expected);
    std::filesystem::remove(written);

    EXPECT_EQ(library.DecompressImage(unknown.data()), 1);
    EXPECT_FALSE(std::filesystem::exists(written));
}

TEST(LibraryLoad, UnknownTypesWriteNothing)
{
    // None of these is one of the picture types 1, 2 and 3. Result 1 stands for an unknown type,
    // apart from the -1 of a failed decode or write.
    for (const std::uint16_t type : {0, 4, 0xFFFF}) {
        const NorvaleRecords::Bytes record = NorvaleRecords::Record({.type = type, .width = 2, .height = 2}, {});
        const Decoding::Outcome bounded = Decoding::Bounded(record);
        EXPECT_EQ(bounded.result, 1) << type;
        EXPECT_FALSE(bounded.file) << type;
        EXPECT_EQ(Decoding::Unbounded(record).result, 1) << type;
    }
}

// The folder "missing" is never created, so the file cannot be opened although the record itself
// is good.
TEST(LibraryLoad, UnwritableFileFails)
{
    const NorvaleRecords::Bytes record = NorvaleRecords::DeltaRecord(1, 1, {5});
    TempFolder folder;
    const std::string file = (folder.Path() / "missing" / "picture.bmp").string();
    EXPECT_EQ(NorvaleLibrary::Get().DecompressImageTo(record.data(), file.c_str()), -1);
    EXPECT_EQ(NorvaleLibrary::Get().DecompressImageToLen(record.data(), record.size(), file.c_str()), -1);
}

TEST(LibraryLoad, UnboundedEntryDecodesAsTheBoundedOne)
{
    // The palette record has one entry and eight indices, since its rows of 3 are padded to 4.
    const NorvaleRecords::Bytes records[] = {
        NorvaleRecords::RunLengthRecord(3, 2, {1, 2, 3, 4, 5, 6}),
        NorvaleRecords::DeltaRecord(3, 2, {1, 2, 3, 4, 5, 6}),
        NorvaleRecords::PaletteRecord(3, 2, {1, 2, 3}, {0, 0, 0, 0, 0, 0, 0, 0}),
    };
    for (const auto& record : records) {
        const Decoding::Outcome bounded = Decoding::Bounded(record);
        const Decoding::Outcome unbounded = Decoding::Unbounded(record);
        EXPECT_EQ(bounded.result, 0);
        EXPECT_EQ(unbounded.result, 0);
        EXPECT_EQ(unbounded.file, bounded.file);
    }
}
