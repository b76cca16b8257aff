#pragma once

#include <functional>

// In-place restart of the application (fresh root module and root view). The
// shell registers how; the shared code only asks for it.
class RestartAppUtils {
public:
    static void setHandler(std::function<void()> handler);
    // Runs the registered handler; without one it only writes to the daily log.
    static void restart();
};
