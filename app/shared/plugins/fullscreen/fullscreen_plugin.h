#pragma once

#include <QString>

// Full screen of the main window through the full-screen plug-in's channel.
// Holds whether it put the window in full screen; each run starts outside it.
class FullscreenPlugin {
public:
    virtual ~FullscreenPlugin() = default;
    // Enters or leaves full screen; entering shows the F11 hint. Throws
    // AppException when the window refuses.
    virtual void toggle();
    bool isFullscreen() const { return fullscreen_; }
    static FullscreenPlugin &instance();

private:
    bool fullscreen_ = false;
};

// A short message over the main window.
class Toast {
public:
    static void show(const QString &text, int milliseconds = 4000);
};
