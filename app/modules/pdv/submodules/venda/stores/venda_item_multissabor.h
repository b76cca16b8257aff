#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"

#include <functional>

// The flavour lines of one multi-flavour unit, priced together as one pizza.

// The crust or edge that every line carries is one for the whole pizza: what
// the lines' shares of it add up to beyond one price comes off the last
// add-on of the last line. Nothing when the first line has no add-on.
void acertarComplementosMultissabor(const QList<VendaItemPtr> &linhas);

// Brings the lines' rounded net totals to add up to `alvo` exactly, whatever
// the gap: what the add-ons leave of `alvo` is split among the lines in
// proportion to their prices (unit price times quantity), in whole cents by
// largest remainder (ties to the earlier line), and each line's unit price
// becomes the whole-cent price nearest its own that gives its part. Nothing
// moves when they add up already. Only what no price can reach (a line
// without quantity, a part below the line's add-ons) is left over.
void levarMultissaborAoTotal(const QList<VendaItemPtr> &linhas, double alvo);

// Moves the unit prices line by line, one step each (`passo` answers the new
// price of a line, lowered or raised), until the lines' rounded net totals
// add up to `alvo`. At most the whole part of the difference in passes, but
// at least 3 and never more than kMaxPassesMultissabor; what is left after
// them stays. For a gap of a few cents, such as the rounding of fractions
// of one price.
inline constexpr double kMaxPassesMultissabor = 1000;
void acertarCentavosMultissabor(const QList<VendaItemPtr> &linhas, double alvo,
                                const std::function<double(const VendaItemStore &linha, bool baixar)> &passo);
