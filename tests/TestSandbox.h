// The private folders of one test process: its own runtime folder (where the message channel's
// ends listen and the single-instance lock lies), configuration, data and cache folders and
// temporary folder, all below one folder made for the process and removed when it ends. Nothing a
// test does reaches a program the same user runs, nor another test program run beside it. A
// program that a test starts inherits the variables; a test program started by a test (a second
// process of a two-process test) finds LBX_TEST_SANDBOX set and keeps its parent's folders, so
// that the two meet where the test means them to.
//
// Plain POSIX and the standard library, so that a test program without Qt can use it too. It is
// made first thing in main, before anything reads the variables (Qt caches some of them).
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class TestSandbox
{
public:
    static constexpr const char* Variable = "LBX_TEST_SANDBOX";

    TestSandbox()
    {
        const char* inherited = std::getenv(Variable);
        std::error_code error;
        if (inherited && *inherited && std::filesystem::is_directory(inherited, error))
            return;
        const char* system = std::getenv("TMPDIR");
        std::string root = std::string(system && *system ? system : "/tmp") + "/lbx-test.XXXXXX";
        if (!::mkdtemp(root.data())) {
            std::perror("test sandbox: mkdtemp");
            std::exit(2);
        }
        m_root = root;
        // Others may pass through the temporary folder, as through the system's: the test print
        // scheduler's backends run as another user and read the spooled files below it. The other
        // folders are the user's alone, as a runtime folder must be.
        ::chmod(root.c_str(), 0711);
        struct Folder
        {
            const char* variable;
            const char* name;
            mode_t mode;
        };
        for (const Folder& folder : {Folder{"XDG_RUNTIME_DIR", "runtime", 0700},
                                     Folder{"XDG_CONFIG_HOME", "config", 0700}, Folder{"XDG_DATA_HOME", "data", 0700},
                                     Folder{"XDG_CACHE_HOME", "cache", 0700}, Folder{"TMPDIR", "tmp", 0711}}) {
            const std::string path = root + '/' + folder.name;
            if (::mkdir(path.c_str(), folder.mode) != 0 || ::chmod(path.c_str(), folder.mode) != 0) {
                std::perror(("test sandbox: " + path).c_str());
                std::exit(2);
            }
            ::setenv(folder.variable, path.c_str(), 1);
        }
        ::setenv(Variable, root.c_str(), 1);
    }
    ~TestSandbox()
    {
        if (m_root.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TestSandbox(const TestSandbox&) = delete;
    TestSandbox& operator=(const TestSandbox&) = delete;

    // The folder holding the others; empty in a process that kept its parent's.
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};
