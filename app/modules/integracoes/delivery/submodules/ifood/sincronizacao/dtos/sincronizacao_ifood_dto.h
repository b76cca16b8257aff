#pragma once

#include <QString>

#include <optional>

// A register ("produto", "prod_subgrupo", "prod_grupo") waiting for the next
// push of the menu to iFood. The row carries no data of its own: the push
// reads the register afresh. The key exists once the row is stored and gives
// the queue its order.
struct SincronizacaoIFoodDto {
    std::optional<qint64> idSincronizacaoIFood;
    QString nomeEntidade;
    QString idEntidade;
};
