#pragma once

#include <QString>

#include <functional>

// The tax settings menu: one entry, the outgoing tax defaults.
class FiscalController {
public:
    // Pushes the relative route of the form; replaced in tests.
    std::function<void(const QString &)> navegar;
    void configuracoesFiscaisSaida();
};
