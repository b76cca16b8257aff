#pragma once

// What the sale model takes from the shared layers: rounding and texts of the
// utilities, the common record fields and UUID keys of the database core.

#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/dtos/cidade_dto.h"
#include "app/shared/dtos/endereco_dto.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/stores/base_store_fields.h"
#include "app/shared/stores/endereco_store.h"

#include <QProperty>

#include <memory>
#include <optional>
#include <string>

using ext::elapsedTimeDisplay;
using ext::formattedOnlyDate;
using ext::longWeekdayDescription;
using ext::money;
using ext::shortWeekdayDescription;
using ext::toRound;
