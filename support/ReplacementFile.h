// A file written under a temporary name in the folder of its final path and renamed into place
// only when complete, so that a failed write leaves whatever file was at that path untouched.
// A final path that names something other than a file (a device such as /dev/null, a pipe) holds
// no picture to keep and must not be replaced: it is written directly.
#pragma once

#include <cstdio>
#include <string>

class ReplacementFile
{
public:
    // Creates the temporary file (or opens the device); Stream() is null when that fails.
    explicit ReplacementFile(const char* finalPath);
    // Removes the temporary file unless Commit put it in place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    std::FILE* Stream() const { return m_stream; }

    // Closes the file and renames it to the final path. False, with the temporary file removed
    // and the final path as it was, when either step fails. A device is only closed.
    bool Commit();

private:
    std::string m_finalPath;
    std::string m_temporaryPath;
    std::FILE* m_stream = nullptr;
};
