#pragma once

#include <QString>

#include <functional>

class QWidget;

// Cloud sync is off: "Atenção" naming the feature. "HABILITAR" opens the sync
// settings; when that page closes, `depois` hears whether sync is on.
// "CANCELAR" changes nothing (and `depois` is not called).
class HabilitarBaseDialog {
public:
    static void show(QWidget *ctx, const QString &recurso, std::function<void(bool)> depois);
    static QString texto(const QString &recurso);
};

// "Loja fechada": the catalogue would take no order without opening hours.
class ConfirmLojaFechadaDialog {
public:
    static bool show(QWidget *ctx);
};
