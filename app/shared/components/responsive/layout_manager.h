#pragma once

#include "app/shared/components/menu/responsive.h"

#include <QWidget>

#include <optional>

// One value per width class; a class without one takes the next smaller
// class's value, down to extra small.
template <class T>
struct ResponsiveProperty {
    std::optional<T> extraSmall, small, medium, large, extraLarge;

    std::optional<T> valueFor(double width) const {
        const std::optional<T> *porClasse[] = {&extraSmall, &small, &medium, &large, &extraLarge};
        for (int i = int(classe(width)); i >= 0; --i)
            if (*porClasse[i]) return *porClasse[i];
        return std::nullopt;
    }
    // The value for the width of the widget's window.
    std::optional<T> builder(const QWidget *w) const { return valueFor(w && w->window() ? w->window()->width() : 0); }

private:
    static Responsive::WidthClass classe(double width) {
        if (width < 576) return Responsive::WidthClass::extraSmall;
        if (width < 768) return Responsive::WidthClass::small;
        if (width < 992) return Responsive::WidthClass::medium;
        if (width < 1200) return Responsive::WidthClass::large;
        return Responsive::WidthClass::extraLarge;
    }
};

// Whether a screen lays out for a large window (at least 992 wide).
class LayoutManager {
public:
    static bool telaGrande(double larguraJanela) {
        ResponsiveProperty<bool> p;
        p.large = true;
        p.extraLarge = true;
        return p.valueFor(larguraJanela).value_or(false);
    }
    static bool telaGrande(const QWidget *w) { return telaGrande(w && w->window() ? w->window()->width() : 0); }
};
