#pragma once

#include <chrono>

class LimiteDeTempoNuvem;

// While it lives, the cloud's time limit of this thread (LimiteDeTempoNuvem)
// stands still: the work asks the person something on the way, and the time
// an answer takes is not the cloud's.
class PausaLimiteNuvem {
public:
    PausaLimiteNuvem();
    ~PausaLimiteNuvem();
    PausaLimiteNuvem(const PausaLimiteNuvem &) = delete;
    PausaLimiteNuvem &operator=(const PausaLimiteNuvem &) = delete;

private:
    const LimiteDeTempoNuvem *limite_;
    std::chrono::steady_clock::time_point inicio_;
};
