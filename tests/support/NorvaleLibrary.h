// Loads libnorvale.so with dlopen and binds its exports with dlsym, as the programs do, so
// the tests call the library through its real export table.
#pragma once

#include "support/Norvale.h"

#include <cstddef>

class NorvaleLibrary
{
public:
    // The library loaded from the build tree; throws when it or one of its exports is missing.
    static const NorvaleLibrary& Get();

    int DecompressImage(const void* record) const { return m_decompressImage(record); }
    int DecompressImageTo(const void* record, const char* fileName) const
    {
        return m_decompressImageTo(record, fileName);
    }
    int DecompressImageLen(const void* record, std::size_t length) const
    {
        return m_decompressImageLen(record, length);
    }
    int DecompressImageToLen(const void* record, std::size_t length, const char* fileName) const
    {
        return m_decompressImageToLen(record, length, fileName);
    }
    const void* ReflectAddress(const void* address) const { return m_reflectAddress(address); }
    int SendEscape(void* printerContext, const char* text) const { return m_sendEscape(printerContext, text); }
    void SetEscapeSink(NorvaleEscapeSink sink) const { m_setEscapeSink(sink); }
    int fnNorvale() const { return m_fnNorvale(); }
    void SetColourCorrections(float red, float green, float blue) const { m_setColourCorrections(red, green, blue); }
    int& nNorvale() const { return *m_nNorvale; }

private:
    NorvaleLibrary();
    template <typename T> T Resolve(const char* name);

    void* m_handle = nullptr;
    decltype(&::DecompressImage) m_decompressImage = nullptr;
    decltype(&::DecompressImageTo) m_decompressImageTo = nullptr;
    decltype(&::DecompressImageLen) m_decompressImageLen = nullptr;
    decltype(&::DecompressImageToLen) m_decompressImageToLen = nullptr;
    decltype(&::ReflectAddress) m_reflectAddress = nullptr;
    decltype(&::SendEscape) m_sendEscape = nullptr;
    decltype(&::SetEscapeSink) m_setEscapeSink = nullptr;
    decltype(&::fnNorvale) m_fnNorvale = nullptr;
    decltype(&::SetColourCorrections) m_setColourCorrections = nullptr;
    int* m_nNorvale = nullptr;
};
