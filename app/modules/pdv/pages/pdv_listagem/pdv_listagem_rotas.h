#pragma once

#include "app/shared/routing/routing.h"

// The counter's summary of one saved sale, opened from both lists.
inline QString rotaVendaResumo() { return route().module(QStringLiteral("pdv")).page(QStringLiteral("pdv_venda_resumo")).to(); }
