#include "app/shared/plugins/beep/beep_plugin.h"

#include "platform/os/desktop.h"

#include <QThread>

BeepPlugin &BeepPlugin::instance() {
    static BeepPlugin plugin;
    return plugin;
}

void BeepPlugin::beepError() {
    // The desktop's bell has no pitch or length: two rings spaced like the two tones.
    os::beep();
    QThread::msleep(125);
    os::beep();
    QThread::msleep(140);
}
