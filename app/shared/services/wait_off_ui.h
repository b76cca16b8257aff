#pragma once

#include "platform/modular/modular.h"

#include <QtConcurrent>

// Runs blocking work (an upload) on a worker while the UI thread keeps
// painting, and answers its result; the work's exception travels on as
// itself (with its Portuguese text), not as the worker's wrapper.
template <class F>
auto waitOffUi(F f) {
    return modular::Modular::waitFor(QtConcurrent::run(std::move(f)), QEventLoop::ExcludeUserInputEvents);
}
