#include "platform/os/process_environment.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace os {

void prepareProcessEnvironment() {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}

}  // namespace os
