#pragma once

// Whether the service is run by tables or by tabs.
enum class EnumTipoAtendimentoConfig { mesas, comandas };
