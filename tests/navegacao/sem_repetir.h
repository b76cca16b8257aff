#pragma once

// While it lives, the key named `nome` (an X key name, "F9") does not repeat
// when held down: a test that holds a key across a slow step would otherwise
// type it again once the keyboard's repeat delay passed.
class SemRepetir {
public:
    explicit SemRepetir(const char *nome);
    ~SemRepetir();
    SemRepetir(const SemRepetir &) = delete;
    SemRepetir &operator=(const SemRepetir &) = delete;
    bool feito() const { return display_ && tecla_; }

private:
    void ajustar(int modo);
    void *display_ = nullptr;
    int tecla_ = 0;
};
