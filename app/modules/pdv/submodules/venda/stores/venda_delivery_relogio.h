#pragma once

#include <QDateTime>

#include <functional>

// The clock of a delivery order's elapsed time ("Aberto 3 minutos"): the
// system clock unless a test sets another (empty: back to it).
namespace venda_delivery_relogio {
void setRelogio(std::function<QDateTime()> relogio);
QDateTime agora();
}  // namespace venda_delivery_relogio
