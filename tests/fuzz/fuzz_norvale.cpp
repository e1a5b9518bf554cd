// Norvale's record decoders through the length-taking entry point: any record gives 0, 1 or -1
// and reads no byte past the length it was given. The bitmap goes to /dev/null, since only the
// decoding is under test and large pictures would otherwise fill the disk.
#include "support/Norvale.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int result = DecompressImageToLen(data, size, "/dev/null");
    if (result != 0 && result != 1 && result != -1) {
        std::fprintf(stderr, "fuzz check failed: DecompressImageToLen answered %d\n", result);
        std::abort();
    }
    return 0;
}
