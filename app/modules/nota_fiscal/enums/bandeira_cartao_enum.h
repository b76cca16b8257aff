#pragma once

// The card brand of a payment line is the sale model's, stored as the NF-e
// card-brand code (enumValor / enumGetByValue).
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
