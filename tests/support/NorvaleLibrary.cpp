/*
 * One shared object opens the library on the first call of Get and looks up its exports by name,
 * so the wrappers in the class can call through stored pointers without checking them. The handle
 * must be open before the first Resolve. A missing library or export ends construction with an
 * exception, so no caller sees a half-bound object.
 */
#include "support/NorvaleLibrary.h"

#include <dlfcn.h>
#include <stdexcept>

// The local static is built once, even with several threads calling; if its constructor throws,
// the next call tries again.
const NorvaleLibrary& NorvaleLibrary::Get()
{
    static const NorvaleLibrary library;
    return library;
}

NorvaleLibrary::NorvaleLibrary() : m_handle(dlopen(NORVALE_PATH, RTLD_NOW | RTLD_LOCAL))
{
    if (m_handle == nullptr) {
        throw std::runtime_error(std::string("cannot load " NORVALE_PATH ": ") + dlerror());
    }
    m_decompressImage = Resolve<decltype(m_decompressImage)>("DecompressImage");
    m_decompressImageTo = Resolve<decltype(m_decompressImageTo)>("DecompressImageTo");
    m_decompressImageLen = Resolve<decltype(m_decompressImageLen)>("DecompressImageLen");
    m_decompressImageToLen = Resolve<decltype(m_decompressImageToLen)>("DecompressImageToLen");
    m_reflectAddress = Resolve<decltype(m_reflectAddress)>("ReflectAddress");
    m_sendEscape = Resolve<decltype(m_sendEscape)>("SendEscape");
    m_setEscapeSink = Resolve<decltype(m_setEscapeSink)>("SetEscapeSink");
    m_fnNorvale = Resolve<decltype(m_fnNorvale)>("fnNorvale");
    m_setColourCorrections = Resolve<decltype(m_setColourCorrections)>("SetColourCorrections");
    m_nNorvale = Resolve<int*>("nNorvale");
}

template <typename T> T NorvaleLibrary::Resolve(const char* name)
{
    void* symbol = dlsym(m_handle, name);
    if (symbol == nullptr) {
        throw std::runtime_error(std::string("libnorvale.so does not export ") + name);
    }
    // POSIX allows a dlsym result to be converted to a function pointer; T must match the export's
    // real type, as nothing checks it here.
    return reinterpret_cast<T>(symbol);
}
