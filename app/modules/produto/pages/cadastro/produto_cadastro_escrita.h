#pragma once

// While the form writes store values into its fields, their change handlers
// must not take the text back as typed (a rounded margin would move the price).
inline bool g_escrevendo = false;

struct Escrevendo {
    explicit Escrevendo(bool &b) : b_(b), antes_(b) { b_ = true; }
    ~Escrevendo() { b_ = antes_; }
    Escrevendo(const Escrevendo &) = delete;
    Escrevendo &operator=(const Escrevendo &) = delete;
    bool &b_;
    bool antes_;
};

#include <functional>

class FormTextField;
class QString;
// Runs h with the field's text after each edit by the user, once the field's
// mask has shaped it.
void aoEditar(FormTextField *f, std::function<void(const QString &)> h);
