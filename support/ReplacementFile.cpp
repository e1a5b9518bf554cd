#include "support/ReplacementFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxNameAttempts = 100;

// A name beside the final one that no other writer uses: the process id keeps processes apart,
// the counter keeps the calls of one process apart, and O_EXCL settles any remaining clash.
std::string TemporaryName(const std::string& finalPath)
{
    static std::atomic<unsigned> counter{0};
    return finalPath + '.' + std::to_string(getpid()) + '.' + std::to_string(counter++) + ".tmp";
}

} // namespace

ReplacementFile::ReplacementFile(const char* finalPath) : m_finalPath(finalPath)
{
    struct stat status = {};
    if (stat(finalPath, &status) == 0 && !S_ISREG(status.st_mode)) {
        // A folder fails here, as it would for any writer.
        m_stream = std::fopen(finalPath, "wb");
        return;
    }
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        std::string name = TemporaryName(m_finalPath);
        // Mode 0666 lets the umask decide, as creating the file at its final path would.
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        m_stream = fdopen(descriptor, "wb");
        if (m_stream == nullptr) {
            close(descriptor);
            unlink(name.c_str());
            return;
        }
        m_temporaryPath = std::move(name);
        return;
    }
}

ReplacementFile::~ReplacementFile()
{
    if (m_stream != nullptr)
        std::fclose(m_stream);
    if (!m_temporaryPath.empty())
        unlink(m_temporaryPath.c_str());
}

bool ReplacementFile::Commit()
{
    if (m_stream == nullptr)
        return false;
    const bool closed = std::fclose(m_stream) == 0;
    m_stream = nullptr;
    if (m_temporaryPath.empty() || !closed)
        return closed;
    if (std::rename(m_temporaryPath.c_str(), m_finalPath.c_str()) != 0)
        return false;
    m_temporaryPath.clear();
    return true;
}
