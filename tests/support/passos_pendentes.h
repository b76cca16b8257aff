#pragma once

// Steps a test has scheduled to run on a window once it opens: the helpers of
// janela.h and dialog_driver.h hold one while they wait for their window.
// The test main's watchdog reads the count: a modal dialog left open with no
// step pending and no work running waits for a click that will never come.
#include <atomic>
#include <memory>

namespace passos_pendentes {

inline std::atomic<int> &contador() {
    static std::atomic<int> n{0};
    return n;
}

class Passo {
public:
    Passo() { ++contador(); }
    ~Passo() { --contador(); }
    Passo(const Passo &) = delete;
    Passo &operator=(const Passo &) = delete;
};

// Which test runs: bumped as each one ends. A step still waiting when its
// test ended (the test failed before its window came) is dropped, so that it
// acts on none of the next test's windows with the dead test's variables.
inline std::atomic<unsigned> &teste() {
    static std::atomic<unsigned> n{0};
    return n;
}

// A step held until its helper lets it go (reset()).
using Segurado = std::shared_ptr<std::unique_ptr<Passo>>;
inline Segurado segurar() { return std::make_shared<std::unique_ptr<Passo>>(std::make_unique<Passo>()); }

}  // namespace passos_pendentes
