#pragma once

class IComprovanteService;
class IImpressoraConfigService;

// The drawer opened on its own (after a sale, a till opening, a cash
// movement): only when the receipt printer and its drawer are enabled, so a
// shop without a drawer sees and logs nothing. Never fails: a fault of an
// enabled drawer goes to the day's log.
void abrirGavetaSemExibirErro(const IImpressoraConfigService *impressoras, IComprovanteService *comprovantes);
