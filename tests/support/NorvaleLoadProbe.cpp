// Loads libnorvale.so by its plain name, as the programs do, and checks two of its exports.
// Exit status: 0 loaded and answered, 2 not found, 3 an export missing or answering wrongly.
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

int main()
{
    void* library = dlopen("libnorvale.so", RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "norvale probe: %s\n", dlerror());
        return 2;
    }
    using Probe = int (*)();
    using Decompress = int (*)(const void*, std::size_t);
    const auto probe = reinterpret_cast<Probe>(dlsym(library, "fnNorvale"));
    const auto decompress = reinterpret_cast<Decompress>(dlsym(library, "DecompressImageLen"));
    if (probe == nullptr || decompress == nullptr || probe() != 42) {
        return 3;
    }
    // A record of an unknown type: answered with 1 and no file written.
    unsigned char record[30];
    std::memset(record, 0, sizeof record);
    record[16] = 4;
    return decompress(record, sizeof record) == 1 ? 0 : 3;
}
