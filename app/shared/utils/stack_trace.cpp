/*
 * Renders the current call stack, at most 64 frames, as numbered lines with C++ names demangled
 * where possible.
 */
#include "app/shared/utils/stack_trace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

QString captureStackTrace(int skipFrames) {
    void *frames[64];
    const int n = backtrace(frames, 64);
    // One malloc'd block holds the array and its strings, so a single free releases both; on null
    // each frame prints "?".
    std::unique_ptr<char *, decltype(&std::free)> symbols(backtrace_symbols(frames, n), &std::free);
    QString out;
    for (int i = skipFrames; i < n; ++i) {
        QString line = symbols ? QString::fromLocal8Bit(symbols.get()[i]) : QStringLiteral("?");
        // Demangle "lib(mangled+0x12)" when possible.
        const int open = line.indexOf('('), plus = line.indexOf('+', open);
        // Skips frames with no symbol name, such as "lib(+0x12)".
        if (open >= 0 && plus > open + 1) {
            const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLatin1();
            int status = 0;
            std::unique_ptr<char, decltype(&std::free)> demangled(
                abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
            if (status == 0 && demangled)
                line = line.left(open + 1) + QString::fromLocal8Bit(demangled.get()) + line.mid(plus);
        }
        // Numbering restarts at #0 after the skipped frames.
        out += QStringLiteral("#%1 %2\n").arg(i - skipFrames).arg(line);
    }
    return out;
}
