#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

// Sets the process's local time zone for one test, e.g. "<-03>3" (three
// hours behind UTC, no daylight saving).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *tz) {
        const char *old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool had_ = false;
    std::string old_;
};
