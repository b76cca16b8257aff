#pragma once

// A restaurant's first terminal over the fake cloud, as the tables' tests and
// benchmarks start it.
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_movimentos/instalacao.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/nuvem_falsa.h"

#include <memory>

// What every terminal of these runs starts with: no beep, the data key, no
// pause between restore points.
inline void prepararTerminais() {
    ErrorDialog::setBeeper([] {});
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    SQFlitePontoDeRestauracao::setPausaMs(0, 0);
}

// The fake cloud of the tables: its sales, services and item transfers logged
// under the entity names the terminals pull.
inline std::unique_ptr<NuvemFalsa> nuvemDasMesas() {
    auto nuvem = std::make_unique<NuvemFalsa>();
    nuvem->entidade("vendas", "venda");
    nuvem->entidade("vendaAtendimento", "venda_atendimento");
    nuvem->entidade("VendaItensTransferencia", "venda_item_transferencia");
    return nuvem;
}

// An open till of the terminal on screen.
inline void abrirCaixaDoTerminal() {
    SQFLiteHelper::getDb()->execute(
        QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                       "VALUES (?, '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', ?)"),
        {generateUuidV1(), BaseCentralizadaRepositoryLocal().getFirst()->idDispositivo});
}

// The restaurant's first terminal: a soda (R$ 12,50) and a coffee (R$ 20,00)
// on sale, tables 1 and 2, cloud sync switched on from the sync screen (the
// first terminal of the company) and its pass stopped again (only the screens
// write from then on), its till open.
inline std::unique_ptr<Instalacao> primeiroTerminalDasMesas() {
    auto t = std::make_unique<Instalacao>([](Database &db) {
        EXPECT_TRUE(inserirProdutosLoja(db, QStringLiteral("Bebidas"),
                                        {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5},
                                         {"cafe", "Cafe expresso", "7896000000017", 20}}));
        inserirMesasLoja({1, 2});
    });
    semMigracaoDeSerial();
    t->ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn ok dialog carga inicial concluida")});
    sinc()->stop_sync();
    abrirCaixaDoTerminal();
    return t;
}
