#pragma once

// The error beep: two short tones, about a quarter of a second in all. Blocks
// the calling thread meanwhile; a machine without sound stays silent.
class BeepPlugin {
public:
    virtual ~BeepPlugin() = default;
    virtual void beepError();
    static BeepPlugin &instance();
};
