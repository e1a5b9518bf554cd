// Sets the TZ variable for one test and puts the old value (or its absence) back at the end.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class TzSetting
{
public:
    TzSetting()
    {
        if (const char* old = std::getenv("TZ"))
            m_previous = old;
    }
    explicit TzSetting(const char* zone) : TzSetting() { Set(zone); }
    ~TzSetting()
    {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TzSetting(const TzSetting&) = delete;
    TzSetting& operator=(const TzSetting&) = delete;

    void Set(const char* zone) { setenv("TZ", zone, 1); }

private:
    std::optional<std::string> m_previous;
};
