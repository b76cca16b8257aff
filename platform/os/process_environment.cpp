#include "platform/os/process_environment.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace os {

void prepareProcessEnvironment() {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
#if defined(__GLIBC__)
    // What a large record (a party order of thousands of lines, built on a
    // worker and let go) frees goes back to the system. By default each
    // worker thread gets an arena of its own that keeps what it freed, and a
    // freed large block raises the size below which blocks are taken from
    // the heap, never to be returned: the program stayed at three times what
    // it held. Two arenas, large blocks mapped on their own, and the heap's
    // free top given back.
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace os
