#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/contas_do_reparo.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/linha_inteira.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.h"
#include "app/modules/conta_pagar_receber/enums/enum_tipo_conta.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/extensions/number_extensions.h"

#include <QDateTime>
#include <QDebug>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

namespace etapas_do_reparo {

namespace {

using achados_e_perdidos::ChaveEstrangeira;

// What the rows that point at a lost row tell of it, column by column: an
// expression over the rows of the repaired file, `:k` standing for the lost
// row's key. The latest row that tells it wins.
struct Dito {
    const char *pai, *coluna, *valor;
    // Taken from what the program itself does with what is told (a unit
    // with decimals weighed at the counter): named as presumed.
    bool presumido = false;
    // Where nothing tells it, this rather than the column's own default (still named as unknown).
    const char *senao = nullptr;
    // Of a presumed column, what tells it for certain: named as presumed only where this is not told.
    const char *certo = nullptr;
};
// The lines of the products of unit :k, the latest first.
#define LINHAS_DA_UNIDADE                                                                                                           \
    "FROM venda_item f JOIN produto p ON p.id_produto = f.id_produto WHERE p.id_prod_unidade = :k ORDER BY f.data_hora_criado " \
    "DESC LIMIT 1)"
// When a lost sale was deleted: as the damaged file's index of the sales
// still reads it, else the one moment all its lines and payments were
// deleted at (deleting a sale deletes every one of them with it, at its moment).
#define EXCLUSAO_DA_VENDA                                                                                                           \
    "COALESCE((SELECT i.valor FROM temp.reparo_indices i WHERE i.c0 = :k AND i.coluna = 'data_hora_deletado'), (SELECT CASE WHEN " \
    "count(*) > 0 AND count(d) = count(*) AND min(d) = max(d) THEN min(d) END FROM (SELECT data_hora_deletado AS d FROM venda_item " \
    "WHERE id_venda = :k UNION ALL SELECT data_hora_deletado FROM venda_forma_pagamento WHERE id_venda = :k)))"
// A part still in the lost sale: not deleted, or deleted with it. A line
// that left it (moved to another table) counts in none of its sums.
#define NA_VENDA "(data_hora_deletado IS NULL OR data_hora_deletado = " EXCLUSAO_DA_VENDA ")"
#define ITENS_DA_VENDA "FROM venda_item WHERE id_venda = :k AND cancelado = 0 AND " NA_VENDA
#define PAGAMENTOS_DA_VENDA "FROM venda_forma_pagamento WHERE id_venda = :k AND " NA_VENDA
// What a lost sale adds up to: its lines, the delivery fee and discount its
// lines carry, its service fees.
#define TOTAL_DA_VENDA                                                                                                              \
    "((SELECT total(valor_total_liquido) + total(taxa_entrega_reais_operacao) - total(desconto_reais_operacao) " ITENS_DA_VENDA      \
    ") + (SELECT total(valor_total) FROM venda_taxa_servico WHERE id_venda = :k AND selecionada = 1 AND " NA_VENDA "))"
// The kind a lost sale's children tell for certain: a table or tab, a delivery fee on its lines.
#define TIPO_DITO_DA_VENDA                                                                                                          \
    "(CASE WHEN EXISTS (SELECT 1 FROM venda_atendimento WHERE id_venda = :k) OR EXISTS (SELECT 1 FROM venda_taxa_servico WHERE "    \
    "id_venda = :k) THEN 3 WHEN EXISTS (SELECT 1 FROM venda_item WHERE id_venda = :k AND taxa_entrega_reais_operacao > 0) THEN 2 END)"
#define CLIENTE_DA_VENDA                                                                                                            \
    "(SELECT f.id_cliente FROM conta_pagar_receber f WHERE f.id_venda = :k AND f.id_cliente IS NOT NULL ORDER BY f.data_hora_criado " \
    "LIMIT 1)"
#define DO_CLIENTE_DA_VENDA(coluna) "(SELECT NULLIF(" coluna ", '') FROM cliente c WHERE c.id_cliente = " CLIENTE_DA_VENDA ")"
// Paid: its payments cover it.
#define PAGA                                                                                                                        \
    "(SELECT total(valor) " PAGAMENTOS_DA_VENDA ") > 0 AND (SELECT total(valor) " PAGAMENTOS_DA_VENDA ") + 0.005 >= " TOTAL_DA_VENDA
#define DISPOSITIVO_DO_CAIXA                                                                                                        \
    "(SELECT id_dispositivo FROM fechamento_caixa_forma_pagamento WHERE id_fechamento_caixa = :k AND id_dispositivo IS NOT NULL " \
    "LIMIT 1)"
#define FECHAMENTO_DO_CAIXA "(SELECT max(data_hora_criado) FROM fechamento_caixa_forma_pagamento WHERE id_fechamento_caixa = :k)"
// The movements of the tills: sale payments, deposits and withdrawals, with their device.
#define MOVIMENTOS_DE_CAIXA                                                                                                          \
    "(SELECT p.data_hora_criado AS t, COALESCE(p.id_dispositivo, v.id_dispositivo) AS d FROM venda_forma_pagamento p JOIN venda v " \
    "USING (id_venda) UNION ALL SELECT data_hora_criado, id_dispositivo FROM suprimento UNION ALL SELECT data_hora_criado, "      \
    "id_dispositivo FROM sangria)"
// The sale of payment `k`: its receivable's, else the damaged file's index of the payments' sales.
#define VENDA_DO_PAGAMENTO(k)                                                                                                        \
    "COALESCE((SELECT f.id_venda FROM conta_pagar_receber f WHERE f.id_venda_forma_pagamento = " k " AND f.id_venda IS NOT NULL "   \
    "LIMIT 1), (SELECT i.valor FROM temp.reparo_indices i WHERE i.c0 = " k " AND i.coluna = 'id_venda'))"
#define DA_VENDA_DO_PAGAMENTO(expressao) "(SELECT " expressao " FROM venda v WHERE v.id_venda = " VENDA_DO_PAGAMENTO(":k") ")"
// What the sale says was paid beyond the payments it still holds, where no
// other of its payments is put back with this one.
#define FALTA_NA_VENDA                                                                                                              \
    "(SELECT falta FROM (SELECT v.valor_pago - (SELECT total(p.valor) FROM venda_forma_pagamento p WHERE p.id_venda = v.id_venda AND "    \
    "(p.data_hora_deletado IS NULL OR v.data_hora_deletado IS NOT NULL)) AS falta FROM venda v WHERE v.id_venda = "                      \
    VENDA_DO_PAGAMENTO(":k") " AND (SELECT count(*) FROM temp.reparo_pais q WHERE " VENDA_DO_PAGAMENTO("q.c0") " = v.id_venda) = 1) " \
    "WHERE falta > 0.005)"
// Of each product counted in stock count :k, the first adjustment made
// without an entry since the count's last line (t): finishing a count writes
// one for each of its products, at one moment.
// Of each, also that adjustment (q) and what finishing then would have
// adjusted (d: the count less the stock when counted, where nothing moved it since).
#define AJUSTES_DO_BALANCO(expressao)                                                                                               \
    "WITH b AS (SELECT id_produto, (SELECT max(data_hora_criado) FROM balanco_estoque_item WHERE id_balanco_estoque = :k) AS desde, " \
    "total(qtd_estoque) - (SELECT i.estoque_anterior FROM balanco_estoque_item i WHERE i.id_balanco_estoque = :k AND i.id_produto = " \
    "balanco_estoque_item.id_produto AND i.data_hora_deletado IS NULL ORDER BY i.data_hora_criado DESC LIMIT 1) AS d FROM "          \
    "balanco_estoque_item WHERE id_balanco_estoque = :k AND data_hora_deletado IS NULL GROUP BY id_produto), e AS (SELECT "          \
    "b.d, (SELECT j.id_prod_ajuste_estoque FROM prod_ajuste_estoque j WHERE j.id_produto = b.id_produto AND j.id_entrada IS NULL "  \
    "AND j.data_hora_deletado IS NULL AND j.data_hora_criado >= b.desde ORDER BY j.data_hora_criado LIMIT 1) AS id FROM b), a AS " \
    "(SELECT e.d, p.data_hora_criado AS t, p.qtd_ajuste AS q FROM e LEFT JOIN prod_ajuste_estoque p ON p.id_prod_ajuste_estoque = " \
    "e.id) SELECT " expressao " FROM a"
#define BALANCO_AJUSTADO "count(*) > 0 AND count(t) = count(*) AND (julianday(max(t)) - julianday(min(t))) * 86400 <= 5"
#define FISCAL_DA_NOTA(coluna) "(SELECT valor FROM temp.reparo_fiscais WHERE id_produto = :k AND coluna = '" coluna "')"
// The unit named by the latest line of product :k.
#define ULTIMA_UNIDADE_DO_PRODUTO "(SELECT f.unidade FROM venda_item f WHERE f.id_produto = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"
// The number of the table or tab (`coluna` of the services) :k, as its latest service was opened under it.
#define NUMERO_DO_ATENDIMENTO(coluna)                                                                                               \
    "(SELECT CAST(f.identificador AS INTEGER) FROM venda_atendimento f WHERE f." coluna " = :k AND f.identificador GLOB '[0-9]*' " \
    "AND NOT f.identificador GLOB '*[^0-9]*' ORDER BY f.data_hora_criado DESC LIMIT 1)"
// What the latest sale charged with service fee :k copied of it.
#define TAXA_COBRADA(expressao)                                                                                                     \
    "(SELECT " expressao " FROM venda_taxa_servico f WHERE f.id_taxa_servico = :k AND " expressao " IS NOT NULL ORDER BY "          \
    "f.data_hora_criado DESC LIMIT 1)"
// What the latest option sold of complement group :k kept of it.
#define COMPLEMENTO_VENDIDO(expressao)                                                                                              \
    "(SELECT " expressao " FROM venda_item_complemento_item f WHERE f.id_prod_complemento = :k AND COALESCE(" expressao ", '') <> " \
    "'' ORDER BY f.data_hora_criado DESC LIMIT 1)"
#define NOTA_DO_FORNECEDOR(expressao)                                                                                               \
    "(SELECT " expressao " FROM entrada f JOIN nota_fiscal_compra n USING (id_nota_fiscal_compra) WHERE f.id_fornecedor = :k AND " \
    "COALESCE(" expressao ", '') <> '' AND n.id_nota_fiscal_compra NOT IN (SELECT chave FROM temp.reparo_refeitas WHERE tabela = "  \
    "'nota_fiscal_compra') ORDER BY f.data_hora DESC LIMIT 1)"
#define FORNECEDOR_DA_NOTA(expressao)                                                                                               \
    "(SELECT " expressao " FROM entrada f JOIN fornecedor s USING (id_fornecedor) WHERE f.id_nota_fiscal_compra = :k AND "        \
    "COALESCE(" expressao ", '') <> '' AND s.id_fornecedor NOT IN (SELECT chave FROM temp.reparo_refeitas WHERE tabela = "        \
    "'fornecedor') ORDER BY f.data_hora DESC LIMIT 1)"
const Dito kDitos[] = {
    // A unit from the lines of its products: its name and decimals as sold.
    {"prod_unidade", "descricao", "(SELECT f.unidade " LINHAS_DA_UNIDADE},
    {"prod_unidade", "numero_casas_decimais", "(SELECT f.casas_decimais_unidade " LINHAS_DA_UNIDADE},
    {"prod_unidade", "pesada_no_caixa", "(SELECT CASE WHEN f.casas_decimais_unidade > 0 THEN 1 ELSE 0 END " LINHAS_DA_UNIDADE, true},
    {"produto", "descricao",
     "COALESCE((SELECT f.descricao FROM venda_item f WHERE f.id_produto = :k ORDER BY f.data_hora_criado DESC LIMIT 1), "
     "(SELECT f.descricao FROM venda_item_composicao f WHERE f.id_produto = :k ORDER BY f.data_hora_criado DESC LIMIT 1))"},
    {"produto", "preco_venda", "(SELECT f.valor_unitario FROM venda_item f WHERE f.id_produto = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"produto", "preco_custo",
     "(SELECT f.preco_custo_unitario FROM venda_item f WHERE f.id_produto = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    // The unit its latest line names; lost with it, the one put back for that name (unidadesNovas).
    {"produto", "id_prod_unidade",
     "COALESCE((SELECT u.id_prod_unidade FROM venda_item f JOIN prod_unidade u ON u.descricao = f.unidade WHERE f.id_produto = :k "
     "ORDER BY f.data_hora_criado DESC LIMIT 1), (SELECT n.chave FROM temp.reparo_chaves_novas n WHERE n.tabela = 'prod_unidade' "
     "AND n.nome = " ULTIMA_UNIDADE_DO_PRODUTO "))"},
    // What the notes of its sales printed of it (fiscaisDasNotas).
    {"produto", "codigo_produto", FISCAL_DA_NOTA("codigo_produto")},
    {"produto", "ncm", FISCAL_DA_NOTA("ncm")},
    {"produto", "cest", FISCAL_DA_NOTA("cest")},
    {"produto", "origem_mercadoria", FISCAL_DA_NOTA("origem_mercadoria")},
    // A note prints the shop's default where the product had none: presumed.
    {"produto", "cst_icms", FISCAL_DA_NOTA("cst_icms"), true},
    {"produto", "cst_pis_cofins", FISCAL_DA_NOTA("cst_pis_cofins"), true},
    {"cliente", "nome", "(SELECT f.nome_cliente FROM venda f WHERE f.id_cliente = :k AND f.nome_cliente <> '' ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente", "cpf", "(SELECT f.cpf_cliente FROM venda f WHERE f.id_cliente = :k AND f.cpf_cliente <> '' ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente", "cnpj", "(SELECT f.cnpj_cliente FROM venda f WHERE f.id_cliente = :k AND f.cnpj_cliente <> '' ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente", "fone", "(SELECT f.fone_cliente FROM venda f WHERE f.id_cliente = :k AND f.fone_cliente <> '' ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente", "email", "(SELECT f.email_cliente FROM venda f WHERE f.id_cliente = :k AND f.email_cliente <> '' ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente", "inscricao_estadual",
     "(SELECT f.inscricao_estadual_cliente FROM venda f WHERE f.id_cliente = :k AND f.inscricao_estadual_cliente <> '' ORDER BY "
     "f.data_hora_criado DESC LIMIT 1)"},
    {"cliente_endereco", "id_cliente",
     "(SELECT f.id_cliente FROM venda f WHERE f.id_cliente_endereco_selecionado = :k AND f.id_cliente IS NOT NULL ORDER BY "
     "f.data_hora_criado DESC LIMIT 1)"},
    {"cliente_endereco", "logradouro",
     "(SELECT f.logradouro_cliente FROM venda f WHERE f.id_cliente_endereco_selecionado = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente_endereco", "numero",
     "(SELECT f.numero_cliente FROM venda f WHERE f.id_cliente_endereco_selecionado = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente_endereco", "cep",
     "(SELECT f.cep_cliente FROM venda f WHERE f.id_cliente_endereco_selecionado = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente_endereco", "complemento",
     "(SELECT f.complemento_cliente FROM venda f WHERE f.id_cliente_endereco_selecionado = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente_endereco", "bairro",
     "(SELECT f.bairro_cliente FROM venda f WHERE f.id_cliente_endereco_selecionado = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente_endereco", "ponto_referencia",
     "(SELECT f.ponto_referencia_cliente FROM venda f WHERE f.id_cliente_endereco_selecionado = :k ORDER BY f.data_hora_criado DESC "
     "LIMIT 1)"},
    {"cliente_endereco", "id_cidade",
     "(SELECT f.id_cidade_cliente FROM venda f WHERE f.id_cliente_endereco_selecionado = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"cliente_endereco", "nome", "'Endereço'"},
    // A payment from its receivable, its card transaction, its sale and
    // what its sale's note printed of it (pagamentosDasNotas).
    {"venda_forma_pagamento", "id_venda",
     "(SELECT f.id_venda FROM conta_pagar_receber f WHERE f.id_venda_forma_pagamento = :k AND f.id_venda IS NOT NULL LIMIT 1)"},
    {"venda_forma_pagamento", "data_hora_criado",
     "COALESCE((SELECT f.data_hora_criado FROM conta_pagar_receber f WHERE f.id_venda_forma_pagamento = :k LIMIT 1), (SELECT "
     "f.data_hora_criado FROM venda_forma_pagamento_transacao f WHERE f.id_venda_forma_pagamento = :k LIMIT 1), "
     DA_VENDA_DO_PAGAMENTO("v.data_hora_finalizada") ")"},
    // A card transaction is a card's: a credit card where the note does not say which (presumed).
    {"venda_forma_pagamento", "forma_pagamento",
     "COALESCE((SELECT 2 FROM conta_pagar_receber f WHERE f.id_venda_forma_pagamento = :k AND f.tipo_conta = 0 LIMIT 1), "
     FISCAL_DA_NOTA("forma_pagamento") ", (SELECT 1 FROM venda_forma_pagamento_transacao f WHERE f.id_venda_forma_pagamento = :k "
     "LIMIT 1))",
     true, nullptr,
     "COALESCE((SELECT 2 FROM conta_pagar_receber f WHERE f.id_venda_forma_pagamento = :k AND f.tipo_conta = 0 LIMIT 1), "
     FISCAL_DA_NOTA("forma_pagamento") ")"},
    {"venda_forma_pagamento", "valor",
     "COALESCE((SELECT f.valor FROM conta_pagar_receber f WHERE f.id_venda_forma_pagamento = :k LIMIT 1), " FISCAL_DA_NOTA("valor")
     ", " FALTA_NA_VENDA ")"},
    {"venda_forma_pagamento", "vencimento",
     "(SELECT f.vencimento FROM conta_pagar_receber f WHERE f.id_venda_forma_pagamento = :k LIMIT 1)"},
    {"venda_forma_pagamento", "id_dispositivo", DA_VENDA_DO_PAGAMENTO("v.id_dispositivo")},
    {"venda_forma_pagamento", "valor_venda", DA_VENDA_DO_PAGAMENTO("v.valor_total")},
    // A sale that received no receivable took none on any of its payments.
    {"venda_forma_pagamento", "valor_recebimento", DA_VENDA_DO_PAGAMENTO("CASE WHEN v.valor_total_liquido_recebimentos = 0 THEN 0 END")},
    {"venda_forma_pagamento", "bandeira_cartao", FISCAL_DA_NOTA("bandeira_cartao")},
    {"venda_forma_pagamento", "cnpj_instituicao", FISCAL_DA_NOTA("cnpj_instituicao")},
    {"venda_forma_pagamento", "nome_instituicao",
     "(SELECT i.nome FROM instituicao_financeira i WHERE i.cnpj = " FISCAL_DA_NOTA("cnpj_instituicao") " AND i.data_hora_deletado IS NULL "
     "LIMIT 1)"},
    // A sale from its lines, fees and payments: as the sale adds them up.
    {"venda", "data_hora_criado",
     "(SELECT min(t) FROM (SELECT data_hora_criado AS t FROM venda_item WHERE id_venda = :k UNION ALL SELECT data_hora_criado FROM "
     "venda_forma_pagamento WHERE id_venda = :k UNION ALL SELECT data_hora_criado FROM venda_taxa_servico WHERE id_venda = :k))"},
    // Finished only when its payments show it paid: an open table or
    // delivery sale stays open, and one whose state cannot be told is not
    // counted as sold. A table may be paid before its bill is closed:
    // presumed, unless its receivables (written as a sale is finished) tell it.
    {"venda", "data_hora_finalizada",
     "CASE WHEN " PAGA " THEN (SELECT max(t) FROM (SELECT data_hora_criado AS t " ITENS_DA_VENDA " UNION ALL SELECT data_hora_criado "
     PAGAMENTOS_DA_VENDA ")) END",
     true, nullptr, "(SELECT 1 FROM conta_pagar_receber f WHERE f.id_venda = :k LIMIT 1)"},
    {"venda", "data_hora_deletado", EXCLUSAO_DA_VENDA, true},
    // Its kind from what hangs on it: a table or tab, a delivery fee on its
    // lines; otherwise, paid, the counter's (presumed).
    {"venda", "tipo_venda", "COALESCE(" TIPO_DITO_DA_VENDA ", CASE WHEN " PAGA " THEN 1 END)", true, nullptr, TIPO_DITO_DA_VENDA},
    {"venda", "id_dispositivo",
     "COALESCE((SELECT id_dispositivo FROM venda_forma_pagamento WHERE id_venda = :k AND id_dispositivo IS NOT NULL LIMIT 1), "
     "(SELECT id_dispositivo FROM base_centralizada ORDER BY data_hora_criado LIMIT 1))"},
    {"venda", "codigo_dispositivo",
     "COALESCE((SELECT v.codigo_dispositivo FROM venda_forma_pagamento p JOIN venda v ON v.id_dispositivo = p.id_dispositivo WHERE "
     "p.id_venda = :k LIMIT 1), (SELECT b.codigo_dispositivo FROM venda_forma_pagamento p JOIN base_centralizada b ON "
     "b.id_dispositivo = p.id_dispositivo WHERE p.id_venda = :k LIMIT 1), (SELECT codigo_dispositivo FROM base_centralizada "
     "ORDER BY data_hora_criado LIMIT 1), 1)"},
    // Who took most of its lines, not who opened it: presumed.
    {"venda", "id_operador",
     "(SELECT id_operador FROM venda_item WHERE id_venda = :k AND id_operador IS NOT NULL GROUP BY id_operador ORDER BY count(*) "
     "DESC LIMIT 1)",
     true},
    // The customer its receivables were written to; what the sale copies of
    // a customer, from the customer's register (presumed: it may have changed since).
    {"venda", "id_cliente", CLIENTE_DA_VENDA},
    {"venda", "nome_cliente", DO_CLIENTE_DA_VENDA("c.nome"), true},
    {"venda", "cpf_cliente", DO_CLIENTE_DA_VENDA("c.cpf"), true},
    {"venda", "cnpj_cliente", DO_CLIENTE_DA_VENDA("c.cnpj"), true},
    {"venda", "fone_cliente", DO_CLIENTE_DA_VENDA("c.fone"), true},
    {"venda", "email_cliente", DO_CLIENTE_DA_VENDA("c.email"), true},
    {"venda", "inscricao_estadual_cliente", DO_CLIENTE_DA_VENDA("c.inscricao_estadual"), true},
    {"venda", "valor_total_bruto_itens", "(SELECT total(valor_total_bruto) " ITENS_DA_VENDA ")"},
    {"venda", "valor_total_complementos_itens", "(SELECT total(valor_total_complementos) " ITENS_DA_VENDA ")"},
    {"venda", "valor_total_desconto_reais_itens", "(SELECT total(desconto_reais) " ITENS_DA_VENDA ")"},
    {"venda", "valor_total_liquido_itens", "(SELECT total(valor_total_liquido) " ITENS_DA_VENDA ")"},
    {"venda", "valor_total_taxas_servico",
     "(SELECT total(valor_total) FROM venda_taxa_servico WHERE id_venda = :k AND selecionada = 1 AND " NA_VENDA ")"},
    {"venda", "valor_total_liquido", TOTAL_DA_VENDA},
    {"venda", "valor_total", TOTAL_DA_VENDA},
    {"venda", "valor_pago", "(SELECT total(valor) " PAGAMENTOS_DA_VENDA ")"},
    {"venda", "valor_troco", "max(0, (SELECT total(valor) " PAGAMENTOS_DA_VENDA ") - " TOTAL_DA_VENDA ")"},
    {"venda", "observacao", "'Venda recuperada em parte: a venda se perdeu com o dano; os itens, taxas e pagamentos são os que ficaram.'"},
    // A service fee from what the sales it was charged on copied of it: a
    // fee of no kind the program reads would stop every table from opening.
    {"taxa_servico", "nome", TAXA_COBRADA("f.nome")},
    {"taxa_servico", "tipo", TAXA_COBRADA("f.tipo")},
    {"taxa_servico", "valor", TAXA_COBRADA("f.valor")},
    // A multi-flavour item from its flavours: their sale; a composition
    // of no kind the program reads would stop the sale from opening.
    {"venda_item_composicao", "id_venda",
     "(SELECT f.id_venda FROM venda_item f WHERE f.id_venda_item_composicao = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"venda_item_composicao", "tipo_produto_composicao", "(SELECT 2 FROM venda_item f WHERE f.id_venda_item_composicao = :k LIMIT 1)",
     true},
    // A stock count's groups: none listed is every group; text that is no
    // list would stop the counts from being read.
    {"balanco_estoque", "grupos", "NULL", false, "'[]'"},
    // Finished where the adjustments its finishing writes are in stock (at
    // that moment), pending where none is; else not told.
    // One product adjusted by hand after it was counted reads the same as
    // its count finished: finished for certain where several were adjusted at
    // one moment, or the adjustment is what finishing would have written.
    {"balanco_estoque", "status", "(" AJUSTES_DO_BALANCO("CASE WHEN count(*) = 0 THEN NULL WHEN count(t) = 0 THEN 0 WHEN " BALANCO_AJUSTADO " THEN 1 END") ")",
     true, "0",
     "(" AJUSTES_DO_BALANCO("CASE WHEN count(*) > 0 AND count(t) = 0 THEN 0 WHEN " BALANCO_AJUSTADO " AND (count(*) > 1 OR "
                            "abs(total(q) - total(d)) < 0.0005) THEN 1 END") ")"},
    {"balanco_estoque", "data_hora_ultima_alteracao", "(" AJUSTES_DO_BALANCO("CASE WHEN " BALANCO_AJUSTADO " THEN max(t) END") ")"},
    {"balanco_estoque", "data_hora_criado", "(SELECT min(data_hora_criado) FROM balanco_estoque_item WHERE id_balanco_estoque = :k)"},
    // A table or tab by the number its services were opened under.
    {"mesa_config", "numero", NUMERO_DO_ATENDIMENTO("id_mesa_config")},
    {"comanda_config", "numero", NUMERO_DO_ATENDIMENTO("id_comanda_config")},
    // A complement group from what its sold options kept of it; offered to
    // the subgroup of the products sold with it. Told nothing, it asks for
    // no choice: a group that demanded one would hold up every sale of its subgroup.
    {"prod_complemento", "nome", COMPLEMENTO_VENDIDO("f.descricao_complemento")},
    {"prod_complemento", "limite_minimo", COMPLEMENTO_VENDIDO("f.limite_minimo_complemento"), false, "0"},
    {"prod_complemento", "limite_maximo", COMPLEMENTO_VENDIDO("f.limite_maximo_complemento")},
    {"prod_complemento", "id_prod_subgrupo",
     "(SELECT p.id_prod_subgrupo FROM venda_item_complemento_item f JOIN venda_item i USING (id_venda_item) JOIN produto p ON "
     "p.id_produto = i.id_produto WHERE f.id_prod_complemento = :k AND p.id_prod_subgrupo IS NOT NULL ORDER BY f.data_hora_criado "
     "DESC LIMIT 1)",
     true},
    // A supplier from the purchase invoices entered from it, an invoice from
    // the supplier its entry names: neither when it was itself put back.
    {"fornecedor", "razao_social", NOTA_DO_FORNECEDOR("n.nome_fornecedor")},
    {"fornecedor", "cpf_cnpj", NOTA_DO_FORNECEDOR("n.cpf_cnpj_fornecedor")},
    {"nota_fiscal_compra", "nome_fornecedor", FORNECEDOR_DA_NOTA("s.razao_social")},
    {"nota_fiscal_compra", "cpf_cnpj_fornecedor", FORNECEDOR_DA_NOTA("s.cpf_cnpj")},
    // An entry made when its items went into stock; from an invoice where
    // its items name their place on one.
    {"entrada", "data_hora",
     "(SELECT min(t) FROM (SELECT data_hora_criado AS t FROM entrada_item WHERE id_entrada = :k UNION ALL SELECT data_hora_criado "
     "FROM prod_ajuste_estoque WHERE id_entrada = :k))",
     true},
    {"entrada", "tipo_entrada",
     "(SELECT 1 FROM entrada_item WHERE id_entrada = :k AND COALESCE(numero_item_nota_fiscal, '') <> '' LIMIT 1)", true},
    // A receivable from its receipt: its amount, the customer the receipt's
    // sale was made to; the program writes every receivable as a store
    // credit to receive.
    {"conta_pagar_receber", "valor",
     "(SELECT f.valor FROM recebimento_pagamento f WHERE f.id_conta_pagar_receber = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"conta_pagar_receber", "id_cliente",
     "(SELECT v.id_cliente FROM recebimento_pagamento f JOIN venda v USING (id_venda) WHERE f.id_conta_pagar_receber = :k AND "
     "v.id_cliente IS NOT NULL ORDER BY f.data_hora_criado DESC LIMIT 1)",
     true},
    {"conta_pagar_receber", "tipo_conta", "(SELECT 0 FROM recebimento_pagamento f WHERE f.id_conta_pagar_receber = :k LIMIT 1)", true},
    {"conta_pagar_receber", "positiva_negativa", "(SELECT 1 FROM recebimento_pagamento f WHERE f.id_conta_pagar_receber = :k LIMIT 1)",
     true},
    // A sale's fiscal note: its amount and device are the sale's; issued
    // when the sale was finished; the note a sale holds is its NFC-e (an
    // NF-e is held by the note it refers to). A note of no model is read by
    // nothing: the sale's summary and the notes report would fail on it.
    {"nota_fiscal", "modelo", "(SELECT '65' FROM venda f WHERE f.id_nota_fiscal = :k LIMIT 1)", true},
    {"nota_fiscal", "valor_total", "(SELECT f.valor_total FROM venda f WHERE f.id_nota_fiscal = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"nota_fiscal", "id_dispositivo",
     "(SELECT f.id_dispositivo FROM venda f WHERE f.id_nota_fiscal = :k ORDER BY f.data_hora_criado DESC LIMIT 1)"},
    {"nota_fiscal", "data_hora_emissao",
     "(SELECT f.data_hora_finalizada FROM venda f WHERE f.id_nota_fiscal = :k AND f.data_hora_finalizada IS NOT NULL ORDER BY "
     "f.data_hora_criado DESC LIMIT 1)",
     true},
    // A closed till from its closing lines: closed when they were written,
    // by their device; its opening is set once every till is back
    // (abrirCaixas).
    {"fechamento_caixa", "id_dispositivo", DISPOSITIVO_DO_CAIXA},
    {"fechamento_caixa", "data_fechamento", FECHAMENTO_DO_CAIXA},
    {"fechamento_caixa", "data_abertura", FECHAMENTO_DO_CAIXA, true},
    {"fechamento_caixa", "data_hora_criado", FECHAMENTO_DO_CAIXA},
};

// One step of the rebuild, whole or not at all: a failure inside takes back
// what it wrote (its rows and any trigger it took out) and is passed on.
void passo(SqlConnection &db, const std::function<void()> &trabalho) {
    db.execute(QStringLiteral("SAVEPOINT reparo_passo"));
    try {
        trabalho();
    } catch (...) {
        db.execute(QStringLiteral("ROLLBACK TO reparo_passo"));
        db.execute(QStringLiteral("RELEASE reparo_passo"));
        throw;
    }
    db.execute(QStringLiteral("RELEASE reparo_passo"));
}

// What the shop's own rows do on the way in (the cloud's queue among it) is
// not done for a row put back: `tabela`'s triggers are out while `trabalho`
// writes, and back after it, whether it fails or not.
void semGatilhos(SqlConnection &db, const QString &tabela, const std::function<void()> &trabalho) {
    passo(db, [&] {
        const auto gatilhos = db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?"), {tabela});
        for (const auto &g : gatilhos) db.execute(QStringLiteral("DROP TRIGGER ") + identificador(g.value(QStringLiteral("name")).toString()));
        trabalho();
        for (const auto &g : gatilhos) db.execute(g.value(QStringLiteral("sql")).toString());
    });
}

// The fact of a row put back under a key of the repair, as the report names it.
const char *const kChaveNova = "chave (foi dada uma chave nova";

// The column of a table that names its rows to the shop, where a row put
// back in part says so.
QString colunaDoNome(SqlConnection &db, const QString &tabela) {
    if (tabela == QLatin1String("venda")) return {};
    QStringList colunas;
    for (const auto &r : db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabela}))
        if (r.value(QStringLiteral("type")).toString().toUpper().contains(QLatin1String("TEXT")))
            colunas << r.value(QStringLiteral("name")).toString();
    for (const char *c : {"descricao", "nome", "razao_social", "nome_fantasia", "logradouro"})
        if (colunas.contains(QLatin1String(c))) return QString::fromLatin1(c);
    return {};
}

}  // namespace

// A column as the shop knows it: the field that shows it on the program's
// screens. Columns no screen shows, which the shop never types, go under one name.
QString nomeDoFato(const QString &tabela, const QString &coluna) {
    struct Campo {
        const char *tabela, *coluna, *nome;
    };
    // "*": the same field wherever the column is.
    static const Campo campos[] = {
        {"*", "descricao", "Descrição"},
        {"*", "nome", "Nome"},
        {"*", "id_dispositivo", "Dispositivo (computador do caixa)"},
        {"*", "id_operador", "Operador"},
        {"*", "observacao", "Observação"},
        {"*", "id_cliente", "Cliente"},
        {"*", "codigo_produto", "Código do produto (foi dado um novo)"},
        {"produto", "id_prod_unidade", "Unidade"},
        {"produto", "id_prod_grupo", "Grupo"},
        {"produto", "id_prod_subgrupo", "Subgrupo"},
        {"produto", "preco_custo", "Preço de custo"},
        {"produto", "outros_custos", "Outros custos"},
        {"produto", "margem", "Margem"},
        {"produto", "producao_propria", "Produção própria"},
        {"produto", "produto_financeiro", "Produto financeiro"},
        {"produto", "preco_venda", "Preço de venda"},
        {"produto", "qtd_estoque", "Estoque"},
        {"produto", "qtd_estoque_minimo", "Estoque mínimo"},
        {"produto", "cst_icms", "CSOSN ICMS"},
        {"produto", "p_red_bc_efet_icms", "Redução da base de cálculo efetiva"},
        {"produto", "p_aliq_efet_icms", "Alíquota do ICMS efetiva"},
        {"produto", "cst_pis_cofins", "CST PIS/COFINS"},
        {"produto", "ncm", "Código NCM"},
        {"produto", "ex_tipi", "EX TIPI"},
        {"produto", "cest", "Código CEST"},
        {"produto", "origem_mercadoria", "Origem da mercadoria"},
        {"produto", "codigo_produto_balanca_etiquetadora", "Balança etiquetadora"},
        {"produto", "codigo_produto_balanca_etiquetadora_habilitado", "Balança etiquetadora"},
        {"produto", "vendido_no_ifood", "Plataformas de venda"},
        {"produto", "id_produto_ifood", "Plataformas de venda"},
        {"produto", "vendido_no_catalogo", "Plataformas de venda"},
        {"produto", "exibido_no_menu_digital", "Plataformas de venda"},
        {"produto", "descricao_detalhada", "Descrição detalhada"},
        {"produto", "limite_sabores", "Limite de sabores"},
        {"produto", "forma_calculo_multissabor", "Multissabor"},
        {"produto", "tipo_produto_composicao", "Multissabor"},
        {"produto", "id_config_ponto_impressao", "Ponto de impressão"},
        {"prod_unidade", "numero_casas_decimais", "Casas decimais"},
        {"prod_unidade", "pesada_no_caixa", "Pesada no caixa"},
        {"prod_subgrupo", "id_prod_grupo", "Grupo"},
        {"cliente", "email", "E-mail"},
        {"cliente", "cnpj", "CPF/CNPJ"},
        {"cliente", "cpf", "CPF/CNPJ"},
        {"cliente", "rg", "RG"},
        {"cliente", "fone", "Telefone"},
        {"cliente", "inscricao_estadual", "IE"},
        {"cliente_endereco", "logradouro", "Logradouro"},
        {"cliente_endereco", "numero", "Número"},
        {"cliente_endereco", "cep", "CEP"},
        {"cliente_endereco", "complemento", "Complemento"},
        {"cliente_endereco", "ponto_referencia", "Ponto de referência"},
        {"cliente_endereco", "bairro", "Bairro"},
        {"cliente_endereco", "id_cidade", "Cidade"},
        {"cliente_endereco", "principal", "Endereço principal"},
        {"venda", "codigo_venda", "Número da venda"},
        {"venda", "data_hora_finalizada", "Conclusão da venda"},
        {"venda", "cancelada_pelo_usuario", "Situação da venda"},
        {"venda", "tipo_venda", "Tipo da venda"},
        {"venda", "desconto_percentual", "Desconto"},
        {"venda", "desconto_reais", "Desconto"},
        {"venda", "informado_desconto_percentual_ou_reais", "Desconto"},
        {"venda", "valor_total_acrescimos", "Acréscimos"},
        {"venda", "valor_total_liquido_recebimentos", "Valor recebido de contas a receber"},
        {"venda", "id_cliente_endereco_selecionado", "Endereço de entrega"},
        {"venda", "id_nota_fiscal", "Nota fiscal"},
        {"venda", "cpf_nota_fiscal", "CPF/CNPJ na nota"},
        {"venda", "numero_atendimento", "Número de atendimento"},
        {"venda", "finalizacao_atendimentos", "Mesa ou comanda"},
        {"fechamento_caixa", "data_abertura", "Abertura do caixa"},
        {"fechamento_caixa", "data_fechamento", "Fechamento do caixa"},
        {"conta_pagar_receber", "vencimento", "Vencimento"},
        {"conta_pagar_receber", "documento", "Documento"},
        {"conta_pagar_receber", "valor", "Valor"},
        {"venda_forma_pagamento", "forma_pagamento", "Forma de pagamento"},
        {"venda_forma_pagamento", "valor", "Valor"},
        {"venda_forma_pagamento", "vencimento", "Vencimento"},
        {"venda_forma_pagamento", "bandeira_cartao", "Bandeira do cartão"},
        {"venda_forma_pagamento", "nome_instituicao", "Instituição financeira"},
        {"venda_forma_pagamento", "cnpj_instituicao", "Instituição financeira"},
        {"venda_forma_pagamento", "pagamento_cancelado_pelo_usuario", "Pagamento cancelado"},
        {"venda_forma_pagamento", "serial_ordem_pagamento_aplicativo", "Ordem de pagamento"},
        {"venda_forma_pagamento", "nome_ordem_pagamento_aplicativo", "Ordem de pagamento"},
        {"balanco_estoque", "status", "Situação do balanço"},
        {"balanco_estoque", "grupos", "Grupos do balanço"},
        {"fornecedor", "razao_social", "Razão social"},
        {"fornecedor", "cpf_cnpj", "CPF/CNPJ"},
        {"nota_fiscal", "chave_acesso", "Chave de acesso"},
        {"nota_fiscal", "numero", "Número da nota"},
        {"nota_fiscal", "serie", "Série"},
        {"nota_fiscal", "situacao", "Situação da nota"},
        {"mesa_config", "numero", "Número da mesa"},
        {"comanda_config", "numero", "Número da comanda"},
    };

    // What the sale copies of its customer, its delivery address and its delivery: shown as the customer's and the delivery's.
    if (tabela == QLatin1String("venda") && coluna.endsWith(QLatin1String("_cliente"))) return QStringLiteral("Dados do cliente na venda");
    if (tabela == QLatin1String("venda") && coluna.startsWith(QLatin1String("delivery_"))) return QStringLiteral("Dados do delivery");
    if (tabela == QLatin1String("venda") && coluna.startsWith(QLatin1String("valor_"))) return QStringLiteral("Totais da venda");
    for (const Campo &c : campos)
        if ((tabela == QLatin1String(c.tabela) || !std::strcmp(c.tabela, "*")) && coluna == QLatin1String(c.coluna) &&
            (!std::strcmp(c.tabela, "*") ? std::none_of(std::begin(campos), std::end(campos), [&](const Campo &o) {
                 return tabela == QLatin1String(o.tabela) && coluna == QLatin1String(o.coluna);
             })
                                         : true))
            return QString::fromUtf8(c.nome);
    // Any other as its field reads: the words of its name, as the screens write them.
    static const QMap<QString, QString> palavras{
        {QStringLiteral("qtd"), QStringLiteral("quantidade")},   {QStringLiteral("descricao"), QStringLiteral("descrição")},
        {QStringLiteral("numero"), QStringLiteral("número")},    {QStringLiteral("codigo"), QStringLiteral("código")},
        {QStringLiteral("preco"), QStringLiteral("preço")},      {QStringLiteral("observacao"), QStringLiteral("observação")},
        {QStringLiteral("situacao"), QStringLiteral("situação")}, {QStringLiteral("emissao"), QStringLiteral("emissão")},
        {QStringLiteral("inscricao"), QStringLiteral("inscrição")}, {QStringLiteral("razao"), QStringLiteral("razão")},
        {QStringLiteral("endereco"), QStringLiteral("endereço")}, {QStringLiteral("referencia"), QStringLiteral("referência")},
        {QStringLiteral("minimo"), QStringLiteral("mínimo")},    {QStringLiteral("maximo"), QStringLiteral("máximo")},
        {QStringLiteral("horario"), QStringLiteral("horário")},  {QStringLiteral("serie"), QStringLiteral("série")},
        {QStringLiteral("impressao"), QStringLiteral("impressão")}, {QStringLiteral("ultima"), QStringLiteral("última")},
        {QStringLiteral("ultimo"), QStringLiteral("último")},    {QStringLiteral("fone"), QStringLiteral("telefone")},
        {QStringLiteral("email"), QStringLiteral("e-mail")},     {QStringLiteral("cpf"), QStringLiteral("CPF")},
        {QStringLiteral("cnpj"), QStringLiteral("CNPJ")},        {QStringLiteral("ncm"), QStringLiteral("NCM")},
        {QStringLiteral("cfop"), QStringLiteral("CFOP")},        {QStringLiteral("icms"), QStringLiteral("ICMS")},
        {QStringLiteral("cst"), QStringLiteral("CST")},          {QStringLiteral("uf"), QStringLiteral("UF")},
        {QStringLiteral("xml"), QStringLiteral("XML")},          {QStringLiteral("ifood"), QStringLiteral("iFood")},
        {QStringLiteral("data"), QStringLiteral("data")},        {QStringLiteral("hora"), QStringLiteral("hora")},
        {QStringLiteral("percentual"), QStringLiteral("percentual")}, {QStringLiteral("reais"), QStringLiteral("em reais")},
        {QStringLiteral("config"), QStringLiteral("configuração")}, {QStringLiteral("prod"), QStringLiteral("produto")},
        {QStringLiteral("tipo"), QStringLiteral("tipo")},        {QStringLiteral("nota"), QStringLiteral("nota")},
    };
    QStringList partes = coluna.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (partes.size() > 1 && partes.first() == QLatin1String("id")) partes.removeFirst();
    for (QString &p : partes) p = palavras.value(p, p);
    QString nome = partes.join(QLatin1Char(' ')).replace(QStringLiteral("data hora"), QStringLiteral("data/hora"));
    if (!nome.isEmpty()) nome[0] = nome[0].toUpper();
    return nome;
}

namespace {

QString quando(const QVariant &iso) {
    const QDateTime t = QDateTime::fromString(iso.toString(), Qt::ISODateWithMs);
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : iso.toString();
}

// A unit's name is a code printed on notes and receipts: told, it is kept as it was.
bool nomeEhCodigo(const QString &tabela) { return tabela == QLatin1String("prod_unidade"); }

// The columns a row keeps for the program's own bookkeeping, not facts of the shop.
bool deControle(const QString &coluna) {
    return coluna == QLatin1String("data_hora_criado") || coluna == QLatin1String("data_hora_deletado") ||
           coluna == QLatin1String("data_hora_ultima_alteracao") || coluna == QLatin1String("versao");
}

// The rows of `pai` put back under the keys of temp.reparo_pais: their key,
// what the rows pointing at them tell, and for every other column that must
// hold a value, a neutral one (a link: to a row of its table that is there).
// How many went in, and the facts of theirs nothing told (of at least one of
// them), as the shop names them; those taken from what the program does
// with what was told, as presumed.
struct PorPais {
    qint64 linhas = 0;
    QStringList desconhecidos;
    QSet<QString> semLugar;
};
// Products put back whose unit was lost with them: no row left tells the
// unit's key, their lines tell its name. One unit per name no unit holds
// goes back under a new key (temp.reparo_chaves_novas), for the products to
// point at and the next round to rebuild from their lines.
void unidadesNovas(SqlConnection &db) {
    const QString nome = QString::fromLatin1(ULTIMA_UNIDADE_DO_PRODUTO).replace(QStringLiteral(":k"), QStringLiteral("r.c0"));
    for (const auto &r : db.query(QStringLiteral("SELECT DISTINCT %1 AS u FROM temp.reparo_pais r WHERE COALESCE(%1, '') <> '' AND NOT "
                                                 "EXISTS (SELECT 1 FROM prod_unidade WHERE descricao = %1) AND NOT EXISTS (SELECT 1 FROM "
                                                 "temp.reparo_chaves_novas WHERE tabela = 'prod_unidade' AND nome = %1)")
                                      .arg(nome)))
        db.execute(QStringLiteral("INSERT INTO temp.reparo_chaves_novas VALUES ('prod_unidade', ?, ?)"),
                   {generateUuidV1(), r.value(QStringLiteral("u"))});
}

// The product fields a note prints, by the tag that prints them.
struct FiscalDaNota {
    const char *tag, *coluna;
};
constexpr FiscalDaNota kFiscaisDaNota[] = {{"cProd", "codigo_produto"}, {"NCM", "ncm"},           {"CEST", "cest"},
                                           {"orig", "origem_mercadoria"}, {"CSOSN", "cst_icms"}, {"CST", "cst_icms"}};

// The item of a note's XML that printed a line: by its description, else by
// its place among the sale's lines. Tag -> value, inside prod and imposto
// (the PIS's CST apart from the ICMS's).
QMap<QString, QString> itemDaNota(const QByteArray &xml, const QString &descricao, int posicao) {
    QXmlStreamReader r(xml);
    QMap<QString, QString> item, porPosicao;
    QStringList caminho;  // the elements open inside the item
    bool noItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("det")) {
                noItem = true;
                item.clear();
                caminho.clear();
            } else if (noItem) {
                caminho << r.name().toString();
            }
        } else if (r.isCharacters() && noItem && !r.isWhitespace() && !caminho.isEmpty()) {
            // Of the taxes, the ICMS's and the PIS's (the COFINS's CST is the PIS's).
            const QString grupo = caminho.first() == QLatin1String("imposto") ? caminho.value(1) : QString();
            const QString valor = r.text().toString().trimmed();
            if (caminho.first() == QLatin1String("prod") || grupo == QLatin1String("ICMS")) item.insert(caminho.last(), valor);
            else if (grupo == QLatin1String("PIS")) item.insert(QStringLiteral("PIS.") + caminho.last(), valor);
        } else if (r.isEndElement() && noItem) {
            if (r.name() != QLatin1String("det")) {
                caminho.removeLast();
                continue;
            }
            noItem = false;
            if (item.value(QStringLiteral("xProd")) == descricao) return item;
            if (--posicao == 0) porPosicao = item;
        }
    }
    return porPosicao;
}

// What the stored notes of the sales of the products put back (in
// temp.reparo_pais) printed of them, into temp.reparo_fiscais: the latest
// note of each that tells it. A code another product holds is not taken.
void fiscaisDasNotas(SqlConnection &db) {
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS reparo_fiscais (id_produto, coluna TEXT, valor, PRIMARY KEY (id_produto, coluna))"));
    if (!tabelasDe(db).contains(QStringLiteral("nota_fiscal"))) return;
    QList<QVariantMap> linhas;
    try {
        // The latest few notes of each: a product sold all year is not read from
        // every note. A note prints the lines still in its sale (one that left is on another's).
        linhas = db.query(QStringLiteral(
            "SELECT p, x, (SELECT xml_enviado_autorizacao FROM nota_fiscal WHERE rowid = n) AS xml, (SELECT count(*) FROM venda_item g "
            "WHERE g.id_venda = v AND g.cancelado = 0 AND g.data_hora_deletado IS NULL AND g.rowid <= l) AS item FROM (SELECT r.c0 AS p, "
            "f.descricao AS x, f.id_venda AS v, "
            "f.rowid AS l, n.rowid AS n, row_number() OVER (PARTITION BY r.c0 ORDER BY n.data_hora_emissao DESC, n.rowid DESC) AS o "
            "FROM temp.reparo_pais r JOIN venda_item f ON f.id_produto = r.c0 AND f.cancelado = 0 AND f.data_hora_deletado IS NULL JOIN "
            "venda v ON v.id_venda = "
            "f.id_venda JOIN nota_fiscal n ON n.id_nota_fiscal = v.id_nota_fiscal WHERE n.xml_enviado_autorizacao IS NOT NULL) WHERE "
            "o <= 3 ORDER BY p, o"));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Notas das vendas não lidas no banco recuperado:" << exceptionText(e);
        return;
    }
    for (const QVariantMap &l : linhas) {
        const QMap<QString, QString> item =
            itemDaNota(l.value(QStringLiteral("xml")).toByteArray(), l.value(QStringLiteral("x")).toString(), l.value(QStringLiteral("item")).toInt());
        QList<std::pair<QString, QVariant>> fatos;
        for (const FiscalDaNota &f : kFiscaisDaNota)
            if (const QString v = item.value(QString::fromLatin1(f.tag)); !v.isEmpty()) fatos.push_back({QString::fromLatin1(f.coluna), v});
        if (const QString v = item.value(QStringLiteral("PIS.CST")); !v.isEmpty()) fatos.push_back({QStringLiteral("cst_pis_cofins"), v});
        for (auto &[coluna, valor] : fatos) {
            // A code of the shop's is a number (a financial line prints another); an NCM of zeros is no NCM.
            if (coluna == QLatin1String("codigo_produto") || coluna == QLatin1String("origem_mercadoria")) {
                bool numero = false;
                valor = valor.toString().toLongLong(&numero);
                if (!numero) continue;
            }
            if (coluna == QLatin1String("ncm") && valor.toString().count(QLatin1Char('0')) == valor.toString().size()) continue;
            if (coluna == QLatin1String("codigo_produto") &&
                contar(db, QStringLiteral("SELECT count(*) AS n FROM (SELECT 1 FROM produto WHERE codigo_produto = ?1 UNION ALL SELECT 1 FROM "
                                          "temp.reparo_fiscais WHERE coluna = 'codigo_produto' AND valor = ?1 AND id_produto <> ?2)"),
                       {valor, l.value(QStringLiteral("p"))}) > 0)
                continue;
            db.execute(QStringLiteral("INSERT OR IGNORE INTO temp.reparo_fiscais VALUES (?, ?, ?)"), {l.value(QStringLiteral("p")), coluna, valor});
        }
    }
}

// The payment groups of a note's XML, in their order: kind, amount, card.
struct PagamentoDaNota {
    QString tPag, vPag, cnpj, tBand;
};
QList<PagamentoDaNota> pagamentosDaNota(const QByteArray &xml) {
    QXmlStreamReader r(xml);
    QList<PagamentoDaNota> out;
    bool noGrupo = false;
    QString campo;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            campo = r.name().toString();
            if (campo == QLatin1String("detPag")) noGrupo = true, out << PagamentoDaNota{};
        } else if (r.isCharacters() && noGrupo && !r.isWhitespace()) {
            PagamentoDaNota &p = out.last();
            const QString v = r.text().toString().trimmed();
            if (campo == QLatin1String("tPag")) p.tPag = v;
            else if (campo == QLatin1String("vPag")) p.vPag = v;
            else if (campo == QLatin1String("CNPJ")) p.cnpj = v;
            else if (campo == QLatin1String("tBand")) p.tBand = v;
        } else if (r.isEndElement() && r.name() == QLatin1String("detPag")) {
            noGrupo = false;
        }
    }
    return out;
}

// The payment kind a note's tPag prints (the note builder's mapping, read back).
std::optional<int> formaDoTPag(const QString &tPag) {
    static const QMap<QString, int> formas{{QStringLiteral("01"), 0}, {QStringLiteral("03"), 1}, {QStringLiteral("04"), 4},
                                           {QStringLiteral("05"), 2}, {QStringLiteral("10"), 5}, {QStringLiteral("11"), 6},
                                           {QStringLiteral("17"), 3}, {QStringLiteral("20"), 3}, {QStringLiteral("99"), 7}};
    const auto it = formas.constFind(tPag);
    return it == formas.cend() ? std::nullopt : std::optional<int>(*it);
}

// What the notes of the sales of the payments put back (in temp.reparo_pais)
// printed of them, into temp.reparo_fiscais: of a note's payment groups,
// those that no payment still in the sale accounts for (same kind and
// amount); where one is left, it is the payment put back, if it is the only
// one of its sale put back.
void pagamentosDasNotas(SqlConnection &db) {
    if (!tabelasDe(db).contains(QStringLiteral("nota_fiscal"))) return;
    QList<QVariantMap> linhas;
    try {
        linhas = db.query(QStringLiteral("SELECT r.c0 AS p, n.xml_enviado_autorizacao AS xml, (SELECT group_concat(f.forma_pagamento || ':' || "
                                         "printf('%.2f', f.valor)) FROM venda_forma_pagamento f WHERE f.id_venda = v.id_venda) AS ficaram FROM "
                                         "temp.reparo_pais r JOIN venda v ON v.id_venda = " VENDA_DO_PAGAMENTO("r.c0") " JOIN nota_fiscal n "
                                         "ON n.id_nota_fiscal = v.id_nota_fiscal WHERE n.xml_enviado_autorizacao IS NOT NULL AND (SELECT "
                                         "count(*) FROM temp.reparo_pais q WHERE " VENDA_DO_PAGAMENTO("q.c0") " = v.id_venda) = 1"));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Notas dos pagamentos não lidas no banco recuperado:" << exceptionText(e);
        return;
    }
    for (const QVariantMap &l : linhas) {
        QStringList ficaram = l.value(QStringLiteral("ficaram")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        QList<PagamentoDaNota> sobram;
        for (const PagamentoDaNota &p : pagamentosDaNota(l.value(QStringLiteral("xml")).toByteArray())) {
            const auto forma = formaDoTPag(p.tPag);
            const QString deste = QStringLiteral("%1:%2").arg(forma.value_or(-1)).arg(p.vPag.toDouble(), 0, 'f', 2);
            if (!ficaram.removeOne(deste)) sobram << p;
        }
        if (sobram.size() != 1) continue;
        const PagamentoDaNota &p = sobram.first();
        QList<std::pair<const char *, QVariant>> fatos{{"valor", p.vPag.toDouble()}};
        if (const auto forma = formaDoTPag(p.tPag)) fatos.push_back({"forma_pagamento", *forma});
        if (!p.cnpj.isEmpty()) fatos.push_back({"cnpj_instituicao", p.cnpj});
        if (!p.tBand.isEmpty()) fatos.push_back({"bandeira_cartao", p.tBand.toInt()});
        for (const auto &[coluna, valor] : fatos)
            db.execute(QStringLiteral("INSERT OR IGNORE INTO temp.reparo_fiscais VALUES (?, ?, ?)"),
                       {l.value(QStringLiteral("p")), QString::fromLatin1(coluna), valor});
    }
}

// What the indexes of the damaged file (`antigo`) still read of the rows of
// `pai` put back, by their rowid there, into
// temp.reparo_indices: an index on a link tells the row it belonged to
// (the sale of a payment or of a line) where the row's own page is lost.
// The columns read, each as SQL over r.c0.
QMap<QString, QString> lidosNosIndices(SqlConnection &db, sqlite3 *antigo, const QString &pai, const QString &para) {
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS reparo_indices (c0, coluna TEXT, valor, PRIMARY KEY (c0, coluna))"));
    db.execute(QStringLiteral("DELETE FROM temp.reparo_indices"));
    QMap<QString, QString> out;
    if (!antigo) return out;
    // Each row's rowid there: where the rescue did not tell it, as its key's index reads it.
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS reparo_linhas_antigas (c0 PRIMARY KEY, linha INTEGER)"));
    db.execute(QStringLiteral("DELETE FROM temp.reparo_linhas_antigas"));
    db.execute(QStringLiteral("INSERT INTO temp.reparo_linhas_antigas SELECT c0, linha FROM temp.reparo_pais WHERE linha IS NOT NULL"));
    try {
        Passo semLinha(db.handle(), QStringLiteral("SELECT c0 FROM temp.reparo_pais WHERE linha IS NULL"));
        Passo procurar(antigo, QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? LIMIT 1").arg(identificador(pai), identificador(para)));
        Passo guardar(db.handle(), QStringLiteral("INSERT OR IGNORE INTO temp.reparo_linhas_antigas VALUES (?, ?)"));
        while (semLinha.proxima()) {
            procurar.reiniciar();
            sqlite3_bind_value(procurar.st(), 1, sqlite3_column_value(semLinha.st(), 0));
            if (!procurar.proxima()) continue;
            guardar.reiniciar();
            sqlite3_bind_value(guardar.st(), 1, sqlite3_column_value(semLinha.st(), 0));
            sqlite3_bind_value(guardar.st(), 2, sqlite3_column_value(procurar.st(), 0));
            guardar.proxima();
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Linhas de" << pai << "não procuradas no arquivo danificado:" << exceptionText(e);
    }
    QStringList linhas;
    for (const auto &r : db.query(QStringLiteral("SELECT linha FROM temp.reparo_linhas_antigas")))
        linhas << QString::number(r.value(QStringLiteral("linha")).toLongLong());
    if (linhas.isEmpty()) return out;
    // The indexes the shop's program made, on one column each.
    QList<std::pair<QString, QString>> indices;
    try {
        Passo lista(antigo, QStringLiteral("SELECT l.name, (SELECT group_concat(i.name) FROM pragma_index_info(l.name) i) AS colunas FROM "
                                           "pragma_index_list(?) l WHERE l.origin = 'c' AND l.partial = 0"));
        const QByteArray nome = pai.toUtf8();
        sqlite3_bind_text(lista.st(), 1, nome.constData(), -1, SQLITE_TRANSIENT);
        while (lista.proxima()) {
            const QString coluna = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(lista.st(), 1)));
            if (!coluna.isEmpty() && !coluna.contains(QLatin1Char(',')) && coluna != para)
                indices.push_back({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(lista.st(), 0))), coluna});
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Índices de" << pai << "não lidos no arquivo danificado:" << exceptionText(e);
        return out;
    }
    for (const auto &[indice, coluna] : indices) {
        try {
            // One pass over the index: the rows' rowids are few, the index may be long.
            Passo leitura(antigo, QStringLiteral("SELECT rowid, %1 FROM %2 INDEXED BY %3 WHERE rowid IN (%4)")
                                      .arg(identificador(coluna), identificador(pai), identificador(indice), linhas.join(QLatin1Char(','))));
            Passo guardar(db.handle(), QStringLiteral("INSERT OR IGNORE INTO temp.reparo_indices SELECT c0, ?2, ?3 FROM "
                                                      "temp.reparo_linhas_antigas WHERE linha = ?1"));
            const QByteArray nome = coluna.toUtf8();
            while (leitura.proxima()) {
                if (sqlite3_column_type(leitura.st(), 1) == SQLITE_NULL) continue;
                guardar.reiniciar();
                sqlite3_bind_value(guardar.st(), 1, sqlite3_column_value(leitura.st(), 0));
                sqlite3_bind_text(guardar.st(), 2, nome.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_value(guardar.st(), 3, sqlite3_column_value(leitura.st(), 1));
                guardar.proxima();
            }
            out.insert(coluna, QStringLiteral("(SELECT valor FROM temp.reparo_indices WHERE c0 = r.c0 AND coluna = '%1')")
                                   .arg(QString(coluna).replace(QLatin1Char('\''), QStringLiteral("''"))));
        } catch (const std::exception &e) {
            qWarning().noquote() << "Índice" << indice << "não lido no arquivo danificado:" << exceptionText(e);
        }
    }
    return out;
}

PorPais porPais(SqlConnection &db, const QString &pai, const QString &para, sqlite3 *antigo) {
    QMap<QString, QString> ditos, senao, certos;
    QSet<QString> presumidos;
    for (const Dito &d : kDitos)
        if (pai == QLatin1String(d.pai)) {
            ditos.insert(QString::fromLatin1(d.coluna), QString::fromUtf8(d.valor).replace(QStringLiteral(":k"), QStringLiteral("r.c0")));
            if (d.presumido) presumidos.insert(QString::fromLatin1(d.coluna));
            if (d.senao) senao.insert(QString::fromLatin1(d.coluna), QString::fromLatin1(d.senao));
            if (d.certo)
                certos.insert(QString::fromLatin1(d.coluna), QString::fromUtf8(d.certo).replace(QStringLiteral(":k"), QStringLiteral("r.c0")));
        }
    // What the file itself still reads of a row comes before what is presumed of it.
    const QMap<QString, QString> indexados = lidosNosIndices(db, antigo, pai, para);
    // What the notes printed, before what is told is weighed.
    if (pai == QLatin1String("produto")) fiscaisDasNotas(db);
    if (pai == QLatin1String("venda_forma_pagamento")) pagamentosDasNotas(db);
    for (auto i = indexados.cbegin(); i != indexados.cend(); ++i) {
        if (ditos.contains(i.key()) && !presumidos.contains(i.key()))
            ditos[i.key()] = QStringLiteral("COALESCE(%1, %2)").arg(ditos.value(i.key()), i.value());
        else if (ditos.contains(i.key()))
            ditos[i.key()] = QStringLiteral("COALESCE(%1, %2)").arg(i.value(), ditos.value(i.key()));
        else
            ditos.insert(i.key(), i.value());
    }
    // column -> the key it points at, as SQL: a row of its table; where the
    // table lost every row too, one put back under a new key (the next round
    // rebuilds it from the rows pointing at it), else nothing could go back.
    QMap<QString, QString> ligadas;
    for (const ChaveEstrangeira &k : achados_e_perdidos::chavesEstrangeiras(db, pai)) {
        if (k.de.size() != 1) continue;
        if (k.pai != pai && contar(db, QStringLiteral("SELECT count(*) AS n FROM (SELECT 1 FROM %1 LIMIT 1)").arg(identificador(k.pai))) == 0 &&
            contar(db, QStringLiteral("SELECT count(*) AS n FROM temp.reparo_chaves_novas WHERE tabela = ? AND nome IS NULL"), {k.pai}) == 0)
            db.execute(QStringLiteral("INSERT INTO temp.reparo_chaves_novas VALUES (?, ?, NULL)"), {k.pai, generateUuidV1()});
        ligadas.insert(k.de.first(), QStringLiteral("COALESCE((SELECT %1 FROM %2 ORDER BY rowid LIMIT 1), (SELECT chave FROM "
                                                    "temp.reparo_chaves_novas WHERE tabela = '%3' AND nome IS NULL))")
                                         .arg(identificador(k.para.first()), identificador(k.pai), QString(k.pai).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    const QString nome = colunaDoNome(db, pai);
    QStringList colunas{identificador(para)}, valores{QStringLiteral("r.c0")};
    const bool comLugar = para == linha_inteira::chave(db, pai);
    if (comLugar) {
        colunas << QStringLiteral("rowid");
        valores << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE rowid = r.linha) THEN NULL ELSE r.linha END").arg(identificador(pai));
    }
    PorPais out;
    for (const auto &r : db.query(comLugar ? QStringLiteral("SELECT c0 FROM temp.reparo_pais r WHERE r.linha IS NULL OR EXISTS (SELECT 1 "
                                                             "FROM %1 WHERE rowid = r.linha)")
                                                  .arg(identificador(pai))
                                            : QStringLiteral("SELECT c0 FROM temp.reparo_pais")))
        out.semLugar.insert(r.value(QStringLiteral("c0")).toString());
    // Whether what is told of `coluna` is missing for some row.
    // A constant (a name to show, the sale's note that says it was put back) tells nothing of the row.
    const auto semDito = [&](const QString &coluna) {
        return !ditos.contains(coluna) || ditos.value(coluna).startsWith(QLatin1Char('\'')) ||
               contar(db, QStringLiteral("SELECT count(*) AS n FROM temp.reparo_pais r WHERE (%1) IS NULL").arg(ditos.value(coluna))) > 0;
    };
    for (const auto &c : db.query(QStringLiteral("SELECT name, type, \"notnull\" AS obrigatoria, dflt_value, pk FROM "
                                                 "pragma_table_info(?) ORDER BY cid"),
                                  {pai})) {
        const QString coluna = c.value(QStringLiteral("name")).toString();
        if (coluna == para) continue;
        if (!deControle(coluna)) {
            if (semDito(coluna)) {
                if (const QString n = nomeDoFato(pai, coluna); !out.desconhecidos.contains(n)) out.desconhecidos << n;
            }
            else if (presumidos.contains(coluna) &&
                     (!certos.contains(coluna) ||
                      contar(db, QStringLiteral("SELECT count(*) AS n FROM temp.reparo_pais r WHERE (%1) IS NULL").arg(certos.value(coluna))) > 0))
                if (const QString n = nomeDoFato(pai, coluna) + QStringLiteral(" (presumido)"); !out.desconhecidos.contains(n))
                    out.desconhecidos << n;
        }
        const bool naoNula = c.value(QStringLiteral("obrigatoria")).toInt() != 0;
        const QVariant padrao = c.value(QStringLiteral("dflt_value"));
        const bool obrigatoria = naoNula && padrao.isNull();
        const QString tipo = c.value(QStringLiteral("type")).toString().toUpper();
        QString neutro;
        if (ligadas.contains(coluna)) neutro = ligadas.value(coluna);
        else if (tipo.contains(QLatin1String("TEXT")) || tipo.contains(QLatin1String("CHAR"))) neutro = QStringLiteral("''");
        else neutro = QStringLiteral("0");
        // A new code past every code there, in the order the rows were written.
        if (coluna == QLatin1String("codigo_produto") && pai == QLatin1String("produto"))
            neutro = QStringLiteral("(SELECT COALESCE(max(c), 0) FROM (SELECT max(codigo_produto) AS c FROM produto UNION ALL SELECT "
                                    "max(CAST(valor AS INTEGER)) FROM temp.reparo_fiscais WHERE coluna = 'codigo_produto')) + "
                                    "row_number() OVER (ORDER BY r.linha, r.c0)");
        QString valor;
        if (coluna == nome && nomeEhCodigo(pai))
            valor = QStringLiteral("COALESCE(%1, 'Sem nome (recuperado em parte)')").arg(ditos.value(coluna, QStringLiteral("NULL")));
        else if (coluna == nome)
            valor = QStringLiteral("COALESCE(%1, 'Sem nome') || ' (recuperado em parte)'").arg(ditos.value(coluna, QStringLiteral("NULL")));
        else if (senao.contains(coluna))
            valor = QStringLiteral("COALESCE(%1, %2)").arg(ditos.value(coluna), senao.value(coluna));
        else if (ditos.contains(coluna))
            valor = obrigatoria ? QStringLiteral("COALESCE(%1, %2)").arg(ditos.value(coluna), neutro)
                    : naoNula   ? QStringLiteral("COALESCE(%1, %2)").arg(ditos.value(coluna), padrao.toString())
                                : ditos.value(coluna);
        else if (obrigatoria)
            valor = neutro;
        else if (coluna == QLatin1String("data_hora_criado"))
            // Stored, as the program tells a row it has from one it has not
            // (without it an edit would store the row again under its key).
            valor = QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime')");
        else
            continue;
        colunas << identificador(coluna);
        valores << valor;
    }
    // A unit put back under a new key: the products' link to it is named with them.
    if (pai == QLatin1String("produto")) unidadesNovas(db);
    // Rows whose place the damaged file no longer tells go in after the
    // others in the order they were written, as far as the rows pointing at
    // them tell it (a device numbers its sales as it writes them).
    const QString ordem = ditos.contains(QStringLiteral("data_hora_criado"))
                              ? QStringLiteral(" ORDER BY r.linha IS NULL, r.linha, %1, r.c0").arg(ditos.value(QStringLiteral("data_hora_criado")))
                              : QStringLiteral(" ORDER BY r.linha IS NULL, r.linha, r.c0");
    try {
        semGatilhos(db, pai, [&] {
            out.linhas = db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM temp.reparo_pais r%4")
                                        .arg(identificador(pai), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), ordem));
        });
    } catch (const std::exception &e) {
        qWarning().noquote() << "Linhas de" << pai << "não refeitas no banco recuperado:" << exceptionText(e);
    }
    return out;
}

// The keys `tabela`.`k` points at that no row holds, into temp.reparo_pais:
// those the damaged file had, or cannot tell it had not (`antigo`: where a
// key of the table pointed at can be looked up there). A key it never had
// was so before the damage and stays as it was.
// `novo`: temp.reparo_pais made again empty first (else the keys are added).
qint64 paisPerdidos(SqlConnection &db, sqlite3 *antigo, const QString &tabela, const ChaveEstrangeira &k, bool novo) {
    const QString de = identificador(k.de.first()), para = identificador(k.para.first());
    if (novo) {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_pais"));
        db.execute(QStringLiteral("CREATE TEMP TABLE reparo_pais (c0 PRIMARY KEY, linha INTEGER)"));
    }
    Passo marcar(db.handle(), QStringLiteral("INSERT OR IGNORE INTO temp.reparo_pais VALUES (?, ?)"));
    Passo faltam(db.handle(), QStringLiteral("SELECT DISTINCT c.%1 FROM %2 AS c WHERE c.%1 IS NOT NULL AND NOT EXISTS (SELECT 1 "
                                             "FROM %3 AS p WHERE p.%4 = c.%1)")
                                  .arg(de, identificador(tabela), identificador(k.pai), para));
    // Its rowid there, where its index still reads it: the row goes back in its place among the others.
    std::unique_ptr<Passo> tinha;
    for (const char *coluna : {"rowid", "NULL"}) {
        if (!antigo || tinha) break;
        try {
            tinha = std::make_unique<Passo>(
                antigo, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1").arg(QLatin1String(coluna), identificador(k.pai), para));
        } catch (const std::exception &) {
        }
    }
    // A key this repair gave (the damaged file never had it) is pointed at all the same.
    Passo nova(db.handle(), QStringLiteral("SELECT 1 FROM temp.reparo_chaves_novas WHERE tabela = ? AND chave = ?"));
    qint64 n = 0;
    while (faltam.proxima()) {
        bool apontava = true, lida = false;
        if (tinha) {
            tinha->reiniciar();
            sqlite3_bind_value(tinha->st(), 1, sqlite3_column_value(faltam.st(), 0));
            try {
                apontava = lida = tinha->proxima();
            } catch (const std::exception &) {
            }
        }
        if (!apontava) {
            nova.reiniciar();
            sqlite3_bind_text(nova.st(), 1, k.pai.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_value(nova.st(), 2, sqlite3_column_value(faltam.st(), 0));
            apontava = nova.proxima();
        }
        if (!apontava) continue;
        marcar.reiniciar();
        sqlite3_bind_value(marcar.st(), 1, sqlite3_column_value(faltam.st(), 0));
        if (lida) sqlite3_bind_value(marcar.st(), 2, sqlite3_column_value(tinha->st(), 0));
        marcar.proxima();
        ++n;
    }
    return n;
}

// A moment of the file as a time: its forms differ (with or without the
// milliseconds, a "T" or a blank, an offset), and as text they compare wrong.
std::optional<qint64> instante(QString iso) {
    iso = iso.trimmed();
    if (iso.size() > 10 && iso[10] == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
    QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(iso, Qt::ISODate);
    return t.isValid() ? std::optional<qint64>(t.toMSecsSinceEpoch()) : std::nullopt;
}

// A movement of a till: a sale payment, the change a sale gave, a deposit or
// a withdrawal; whether it counts in the till's sums (not deleted).
struct Movimento {
    qint64 t = 0;
    QString quando;
    int forma = 0;
    double valor = 0;
    bool conta = true;
};
const char *const kMovimentos =
    "SELECT p.data_hora_criado AS t, COALESCE(p.id_dispositivo, v.id_dispositivo) AS d, p.forma_pagamento AS f, p.valor AS v, "
    "p.data_hora_deletado IS NULL AND v.data_hora_deletado IS NULL AS c FROM venda_forma_pagamento p JOIN venda v USING (id_venda) "
    "UNION ALL SELECT (SELECT min(p.data_hora_criado) FROM venda_forma_pagamento p WHERE p.id_venda = v.id_venda AND "
    "p.data_hora_deletado IS NULL), v.id_dispositivo, 0, -v.valor_troco, 1 FROM venda v WHERE v.data_hora_deletado IS NULL AND "
    "v.valor_troco > 0 UNION ALL SELECT data_hora_criado, id_dispositivo, 0, valor, data_hora_deletado IS NULL FROM suprimento "
    "UNION ALL SELECT data_hora_criado, id_dispositivo, 0, valor, data_hora_deletado IS NULL FROM sangria";

// Of the movements `m` (in time order), the first from which on they add up,
// kind by kind, to what a till's closing lines stored (`guardado`); none
// when no such point.
std::optional<qsizetype> inicioQueFecha(const QList<const Movimento *> &m, const QMap<int, double> &guardado) {
    QMap<int, double> soma;
    std::optional<qsizetype> achado;
    const auto fecha = [&] {
        QSet<int> formas(guardado.keyBegin(), guardado.keyEnd());
        for (auto it = soma.cbegin(); it != soma.cend(); ++it) formas.insert(it.key());
        for (int f : formas)
            if (std::abs(guardado.value(f) - soma.value(f)) >= 0.005) return false;
        return true;
    };
    // From the last back: the earliest point that agrees wins.
    for (qsizetype i = m.size() - 1; i >= 0; --i) {
        if (m[i]->conta) soma[m[i]->forma] += m[i]->valor;
        if ((i == 0 || m[i - 1]->t < m[i]->t) && fecha()) achado = i;
    }
    return achado;
}

// The tills put back (in temp.reparo_refeitas), opened at the first
// movement of their device after its previous close (a sale, deposit or
// withdrawal is made only while a till is open), or later, where from a
// later movement on the period adds up to what its closing lines stored
// and from the first it does not. And the open till of each device that
// lost it: no row points at an open till (its closing lines come with its
// close), yet the movements made after the device's last close lay in one;
// put back open from the first of them, under its key where the damaged
// file's index of the tills still reads one that no row holds now. How
// many were put back open; in `avisos`, by till, what the shop must know of
// its period.
qint64 abrirCaixas(SqlConnection &db, SqlConnection *antigo, bool abertosPerdidos, QMap<QString, QString> &avisos) {
    // By device, its closes in time order.
    QMap<QString, QList<std::pair<qint64, QString>>> fechamentos;
    for (const auto &r : db.query(QStringLiteral("SELECT id_dispositivo AS d, data_fechamento AS t FROM fechamento_caixa WHERE "
                                                 "COALESCE(data_fechamento, '') <> '' AND data_hora_deletado IS NULL")))
        if (const auto t = instante(r.value(QStringLiteral("t")).toString()))
            fechamentos[r.value(QStringLiteral("d")).toString()].push_back({*t, r.value(QStringLiteral("t")).toString()});
    for (auto &f : fechamentos) std::sort(f.begin(), f.end());
    // By device, its movements in time order.
    QMap<QString, QList<Movimento>> movimentos;
    {
        Passo m(db.handle(), QString::fromLatin1(kMovimentos));
        while (m.proxima()) {
            if (sqlite3_column_type(m.st(), 0) == SQLITE_NULL || sqlite3_column_type(m.st(), 1) == SQLITE_NULL) continue;
            const QString quando = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m.st(), 0)));
            const auto t = instante(quando);
            if (!t) continue;
            movimentos[QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m.st(), 1)))].push_back(
                {*t, quando, sqlite3_column_int(m.st(), 2), sqlite3_column_double(m.st(), 3), sqlite3_column_int(m.st(), 4) != 0});
        }
        for (auto &l : movimentos) std::stable_sort(l.begin(), l.end(), [](const Movimento &a, const Movimento &b) { return a.t < b.t; });
    }
    // The movements of device `d` after `de` (none: from the first) up to `ate` (none: to the last).
    const auto entre = [&](const QString &d, std::optional<qint64> de, std::optional<qint64> ate) {
        QList<const Movimento *> out;
        for (const Movimento &m : std::as_const(movimentos[d]))
            if ((!de || m.t > *de) && (!ate || m.t <= *ate)) out << &m;
        return out;
    };
    const auto anterior = [&](const QString &d, qint64 t) -> std::optional<qint64> {
        std::optional<qint64> out;
        for (const auto &f : std::as_const(fechamentos[d]))
            if (f.first < t) out = f.first;
        return out;
    };
    for (const auto &r : db.query(QStringLiteral("SELECT c.id_fechamento_caixa AS k, c.id_dispositivo AS d, c.data_fechamento AS t FROM "
                                                 "fechamento_caixa c JOIN temp.reparo_refeitas r ON r.tabela = 'fechamento_caixa' AND "
                                                 "r.chave = c.id_fechamento_caixa"))) {
        const QString d = r.value(QStringLiteral("d")).toString(), k = r.value(QStringLiteral("k")).toString();
        const auto ate = instante(r.value(QStringLiteral("t")).toString());
        if (!ate) continue;
        const QList<const Movimento *> periodo = entre(d, anterior(d, *ate), ate);
        if (periodo.isEmpty()) continue;
        QMap<int, double> guardado;
        for (const auto &g : db.query(QStringLiteral("SELECT forma_pagamento AS f, total(valor) AS v FROM fechamento_caixa_forma_pagamento "
                                                     "WHERE id_fechamento_caixa = ? AND data_hora_deletado IS NULL GROUP BY 1"),
                                      {k}))
            guardado.insert(g.value(QStringLiteral("f")).toInt(), g.value(QStringLiteral("v")).toDouble());
        const qsizetype inicio = inicioQueFecha(periodo, guardado).value_or(0);
        if (inicio > 0) {
            double fora = 0;
            for (qsizetype i = 0; i < inicio; ++i)
                if (periodo[i]->conta) fora += periodo[i]->valor;
            avisos.insert(k, QStringLiteral("os movimentos antes da abertura (%1, de %2 a %3) somam o que o fechamento não registrou: "
                                            "foram feitos em caixa(s) que se perderam com as suas linhas de fechamento")
                                 .arg(ext::money(fora), quando(periodo.first()->quando), quando(periodo[inicio - 1]->quando)));
        }
        db.execute(QStringLiteral("UPDATE fechamento_caixa SET data_abertura = ?1, data_hora_criado = ?1 WHERE id_fechamento_caixa = ?2"),
                   {periodo[inicio]->quando, k});
    }
    if (!abertosPerdidos) return 0;
    QStringList semLinha;  // keys the damaged file had that no till holds now, the latest first
    bool indiceLido = false;
    if (antigo) {
        try {
            for (const auto &r : antigo->query(QStringLiteral("SELECT id_fechamento_caixa AS id FROM fechamento_caixa INDEXED BY "
                                                              "sqlite_autoindex_fechamento_caixa_1 ORDER BY rowid DESC")))
                if (contar(db, QStringLiteral("SELECT count(*) AS n FROM fechamento_caixa WHERE id_fechamento_caixa = ?"),
                           {r.value(QStringLiteral("id"))}) == 0)
                    semLinha << r.value(QStringLiteral("id")).toString();
            indiceLido = true;
        } catch (const std::exception &) {
        }
    }
    // The devices whose movements after their last close lay in an open till that is gone.
    QStringList semCaixa;
    for (auto it = movimentos.cbegin(); it != movimentos.cend(); ++it) {
        const auto &f = fechamentos.value(it.key());
        if (entre(it.key(), f.isEmpty() ? std::nullopt : std::optional<qint64>(f.last().first), std::nullopt).isEmpty()) continue;
        if (contar(db, QStringLiteral("SELECT count(*) AS n FROM fechamento_caixa WHERE id_dispositivo = ? AND COALESCE(data_fechamento, "
                                      "'') = ''"),
                   {it.key()}) > 0)
            continue;
        semCaixa << it.key();
    }
    if (indiceLido && semLinha.isEmpty()) return 0;
    // More tills gone whole than open ones: closed tills went with their
    // closing lines, and where the open one began is no longer told.
    const qsizetype fechadosPerdidos = indiceLido ? std::max<qsizetype>(0, semLinha.size() - semCaixa.size()) : -1;
    qint64 n = 0;
    for (const QString &d : std::as_const(semCaixa)) {
        const auto &f = fechamentos.value(d);
        const QList<const Movimento *> desde = entre(d, f.isEmpty() ? std::nullopt : std::optional<qint64>(f.last().first), std::nullopt);
        const QString de = desde.first()->quando;
        const QString chave = semLinha.isEmpty() ? generateUuidV1() : semLinha.takeFirst();
        semGatilhos(db, QStringLiteral("fechamento_caixa"), [&] {
            db.execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                                      "VALUES (?1, ?2, ?2, ?3)"),
                       {chave, de, d});
        });
        db.execute(QStringLiteral("INSERT OR IGNORE INTO temp.reparo_refeitas VALUES ('fechamento_caixa', ?)"), {chave});
        if (fechadosPerdidos != 0)
            avisos.insert(chave, (fechadosPerdidos > 0 ? QStringLiteral("%1 caixa(s) fechado(s) se perderam com as suas linhas de fechamento")
                                                                 .arg(numero(fechadosPerdidos))
                                                       : QStringLiteral("o arquivo não diz mais que caixas se perderam com as suas linhas de "
                                                                        "fechamento")) +
                                     QStringLiteral(", e não se sabe mais quando este foi aberto: foi refeito aberto desde o primeiro "
                                                    "movimento depois do último fechamento que ficou, e o que soma inclui os movimentos "
                                                    "dos caixas já fechados; conte o dinheiro da gaveta antes de continuar a vender"));
        ++n;
    }
    return n;
}

// The receivables the damage took, made again from the store-credit
// payments that made them: finishing a sale writes one for each of its
// store-credit payments (its amount and due date, the sale's customer, the
// document "<device>.<sale>-<k>/<n>" by due date). A payment with none gets
// it back where the damaged file's index of the receivables by payment names
// one, under the key it had where that index reads it, or where the index
// no longer reads whole (it cannot tell there was none).
Repo::Refeitas contasDosPagamentos(SqlConnection &db, const vista_danificada::Vista *danificado, SqlConnection *antigo) {
    Repo::Refeitas r;
    r.tabela = QStringLiteral("conta_pagar_receber");
    r.chave = QStringLiteral("id_conta_pagar_receber");
    r.fonte = QStringLiteral("os pagamentos a prazo que as geraram");
    const int crediario = enumValor(EnumFormaPagamento::crediario);
    const auto pagamentos = db.query(
        QStringLiteral("SELECT p.id_venda_forma_pagamento AS p, p.valor, p.vencimento, COALESCE(v.data_hora_finalizada, p.data_hora_criado) "
                       "AS quando, v.id_venda, v.id_cliente, CASE WHEN v.codigo_venda > 0 THEN printf('%03d.%d-', v.codigo_dispositivo, "
                       "v.codigo_venda) || (SELECT count(*) FROM venda_forma_pagamento q WHERE q.id_venda = v.id_venda AND q.forma_pagamento = "
                       "?1 AND q.data_hora_deletado IS NULL AND (q.vencimento IS NULL AND p.vencimento IS NOT NULL OR q.vencimento < "
                       "p.vencimento OR q.vencimento IS p.vencimento AND q.rowid <= p.rowid)) || '/' || (SELECT count(*) FROM "
                       "venda_forma_pagamento q WHERE q.id_venda = v.id_venda AND q.forma_pagamento = ?1 AND q.data_hora_deletado IS NULL) "
                       "END AS documento FROM venda_forma_pagamento p JOIN venda v USING (id_venda) WHERE p.forma_pagamento = ?1 AND "
                       "p.data_hora_deletado IS NULL AND v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NOT NULL AND NOT EXISTS "
                       "(SELECT 1 FROM conta_pagar_receber c WHERE c.id_venda_forma_pagamento = p.id_venda_forma_pagamento) ORDER BY p.rowid"),
        {crediario});
    if (pagamentos.isEmpty()) return r;
    // Whether the damaged file's index by payment reads whole: where it does, a payment it does not name had none.
    bool indiceInteiro = false;
    const QString indice = QStringLiteral("idx_conta_pagar_receber_id_venda_forma_pagamento");
    if (danificado && antigo)
        for (const vista_danificada::Declaracao &d : danificado->esquema())
            if (d.nome == indice) indiceInteiro = danificado->arvores().value(d.raiz).inteira();
    std::unique_ptr<Passo> linha, chave;
    if (antigo) {
        try {
            linha = std::make_unique<Passo>(antigo->handle(), QStringLiteral("SELECT rowid FROM conta_pagar_receber INDEXED BY %1 WHERE "
                                                                             "id_venda_forma_pagamento = ? LIMIT 1")
                                                                  .arg(identificador(indice)));
            chave = std::make_unique<Passo>(antigo->handle(), QStringLiteral("SELECT id_conta_pagar_receber FROM conta_pagar_receber "
                                                                             "INDEXED BY sqlite_autoindex_conta_pagar_receber_1 WHERE rowid = ?"));
        } catch (const std::exception &) {
            linha.reset();
            indiceInteiro = false;
        }
    }
    bool chavesNovas = false, semVencimento = false, semDocumento = false, semCliente = false;
    semGatilhos(db, r.tabela, [&] {
        for (const QVariantMap &p : pagamentos) {
            QVariant tinha;
            bool lida = false;
            if (linha) {
                try {
                    linha->reiniciar();
                    const QByteArray k = p.value(QStringLiteral("p")).toString().toUtf8();
                    sqlite3_bind_text(linha->st(), 1, k.constData(), -1, SQLITE_TRANSIENT);
                    lida = linha->proxima();
                    if (lida && chave) {
                        chave->reiniciar();
                        sqlite3_bind_int64(chave->st(), 1, sqlite3_column_int64(linha->st(), 0));
                        if (chave->proxima())
                            tinha = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(chave->st(), 0)));
                    }
                } catch (const std::exception &) {
                    lida = false;
                }
            }
            if (!lida && indiceInteiro) continue;
            const QString id = tinha.isNull() ? generateUuidV1() : tinha.toString();
            chavesNovas = chavesNovas || tinha.isNull();
            semVencimento = semVencimento || p.value(QStringLiteral("vencimento")).isNull();
            semDocumento = semDocumento || p.value(QStringLiteral("documento")).isNull();
            semCliente = semCliente || p.value(QStringLiteral("id_cliente")).isNull();
            r.linhas += db.execute(QStringLiteral("INSERT OR IGNORE INTO conta_pagar_receber (id_conta_pagar_receber, data_hora_criado, "
                                                  "tipo_conta, id_cliente, id_venda, id_venda_forma_pagamento, positiva_negativa, valor, "
                                                  "vencimento, documento) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                                   {id, p.value(QStringLiteral("quando")), enumValor(EnumTipoConta::crediario), p.value(QStringLiteral("id_cliente")),
                                    p.value(QStringLiteral("id_venda")), p.value(QStringLiteral("p")), p.value(QStringLiteral("valor")),
                                    p.value(QStringLiteral("vencimento")), p.value(QStringLiteral("documento"))});
            db.execute(QStringLiteral("INSERT OR IGNORE INTO temp.reparo_refeitas VALUES (?, ?)"), {r.tabela, id});
        }
    });
    if (semCliente) r.desconhecidos << nomeDoFato(r.tabela, QStringLiteral("id_cliente"));
    if (semVencimento) r.desconhecidos << nomeDoFato(r.tabela, QStringLiteral("vencimento"));
    if (semDocumento) r.desconhecidos << nomeDoFato(r.tabela, QStringLiteral("documento"));
    if (chavesNovas) r.desconhecidos << QString::fromLatin1(kChaveNova) + QStringLiteral(": o arquivo não a diz mais)");
    return r;
}

}  // namespace

QList<Repo::Refeitas> manterLigacoes(const QString &recuperado, const Repo::Conteudo &danificado, Balanco &balanco,
                                    const Repo::Progresso &progresso) {
    SqlConnection db(recuperado, false);
    // What the damaged file reads of a table whole tells whether a row was there.
    QStringList legiveis;
    for (auto it = danificado.tabelas.cbegin(); it != danificado.tabelas.cend(); ++it)
        if (it->chaveLegivel) legiveis << it.key();
    const QList<Repo::Refeitas> refeitas = Repo::refazerPais(db, danificado.vista.get(), progresso, balanco.semPerdas, legiveis);
    for (const Repo::Refeitas &r : refeitas) {
        // What they stand for was lost: their table lost at least as many.
        auto it = balanco.perdas.find(r.tabela);
        if (it == balanco.perdas.end()) {
            Repo::Perda p;
            p.tabela = r.tabela;
            p.aoMenos = r.linhas;
            balanco.perdas.insert(r.tabela, p);
        } else if (it->tinha) {
            it->tinha = std::max(*it->tinha, it->voltaram + r.linhas);
        } else {
            it->aoMenos = std::max(it->aoMenos, r.linhas);
        }
    }
    return refeitas;
}

void descreverRefeitas(const QList<Repo::Refeitas> &refeitas, bool numerosSabidos, Repo::Reparo &reparo) {
    for (const Repo::Refeitas &r : refeitas) {
        QStringList filhas;
        for (const Repo::Refeitas::Filha &f : r.filhas)
            filhas << QStringLiteral("%1 linha(s) de %2%3")
                          .arg(numero(f.linhas), nomeDaTabela(f.tabela),
                               f.valor ? QStringLiteral(" (%1)").arg(ext::money(*f.valor)) : QString());
        QStringList desconhecidos = r.desconhecidos;
        // The numbering gave each sale back the number it had.
        if (numerosSabidos && r.tabela == QLatin1String("venda")) desconhecidos.removeAll(nomeDoFato(r.tabela, QStringLiteral("codigo_venda")));
        const bool chavesNovas = std::any_of(desconhecidos.cbegin(), desconhecidos.cend(),
                                             [](const QString &d) { return d.startsWith(QLatin1String(kChaveNova)); });
        QString linha = QStringLiteral("%1: %2 linha(s) se perderam com o dano e foram refeitas em parte, %3, "
                                       "com o que dizem delas %4")
                            .arg(nomeDaTabela(r.tabela), numero(r.linhas),
                                 chavesNovas ? QStringLiteral("com as mesmas chaves onde o arquivo ainda as diz")
                                             : QStringLiteral("com as mesmas chaves"),
                                 r.fonte.isEmpty() ? QStringLiteral("as linhas que as apontam") : r.fonte);
        if (!filhas.isEmpty()) linha += QStringLiteral(": ") + emLista(filhas);
        linha += QLatin1Char('.');
        if (!r.nomes.isEmpty()) linha += QStringLiteral(" Refeitas: %1.").arg(emLista(ate(r.nomes, QStringLiteral("… e mais %1"))));
        if (!desconhecidos.isEmpty())
            linha += QStringLiteral(" Não se sabe delas, e deve ser conferido ou informado de novo: %1.").arg(emLista(desconhecidos));
        reparo.refeitas << linha;
        reparo.quantasRefeitas[r.tabela] += r.linhas;
    }
}

}  // namespace etapas_do_reparo

using namespace etapas_do_reparo;

QList<ErroInicializacaoAppRepositoryLocal::Refeitas> ErroInicializacaoAppRepositoryLocal::refazerPais(
    SqlConnection &db, vista_danificada::Vista *danificado, const Progresso &progresso, const QStringList &semPerdas,
    const QStringList &legiveis) {
    std::unique_ptr<SqlConnection> antigo;
    if (danificado && danificado->legivel()) {
        try {
            antigo = danificado->abrir();
        } catch (const std::exception &) {
            antigo.reset();
        }
    }
    QStringList tabelas = tabelasDe(db).values();
    tabelas.removeIf(deAchados);
    tabelas.sort();
    QMap<QString, Refeitas> feitas;
    QMap<QString, QString> avisosDosCaixas;  // by till, what the shop must know of its period
    achados_e_perdidos::semChaves(db, [&] {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_refeitas"));
        db.execute(QStringLiteral("CREATE TEMP TABLE reparo_refeitas (tabela TEXT, chave, PRIMARY KEY (tabela, chave))"));
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_chaves_novas"));
        db.execute(QStringLiteral("CREATE TEMP TABLE reparo_chaves_novas (tabela TEXT, chave, nome, PRIMARY KEY (tabela, chave))"));
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_fiscais"));
        db.execute(QStringLiteral("CREATE TEMP TABLE reparo_fiscais (id_produto, coluna TEXT, valor, PRIMARY KEY (id_produto, coluna))"));
        // A row put back may point at a row lost too (an address at its
        // customer): round after round, until every link holds.
        QSet<QString> refizeram;
        for (int volta = 0; volta == 0 || !refizeram.isEmpty(); ++volta) {
            const QSet<QString> antes = std::exchange(refizeram, {});
            // The links, gathered by the table they point at: its rows lost
            // go back together, in the order they were written.
            QMap<std::pair<QString, QString>, QList<std::pair<QString, ChaveEstrangeira>>> porPai;
            for (int i = 0; i < tabelas.size(); ++i) {
                const QString &tabela = tabelas[i];
                if (progresso && volta == 0)
                    progresso(QStringLiteral("Conferindo as ligações entre as tabelas (%1 de %2)...").arg(i + 1).arg(tabelas.size()));
                if (volta > 0 && !antes.contains(tabela)) continue;
                try {
                    for (const ChaveEstrangeira &k : achados_e_perdidos::chavesEstrangeiras(db, tabela))
                        // What it points at lost nothing: it pointed at nothing there either.
                        if (k.de.size() == 1 && tabelas.contains(k.pai) && !(volta == 0 && semPerdas.contains(k.pai)))
                            porPai[{k.pai, k.para.first()}].push_back({tabela, k});
                } catch (const std::exception &e) {
                    qWarning().noquote() << "Chaves de" << tabela << "não verificadas no banco recuperado:" << exceptionText(e);
                }
            }
            // A sale adds up its lines, fees and payments: those go back before it.
            QList<std::pair<QString, QString>> ordem = porPai.keys();
            std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) {
                const auto somada = [](const QString &t) {
                    return t == QLatin1String("venda_item") || t == QLatin1String("venda_forma_pagamento") ||
                           t == QLatin1String("venda_taxa_servico");
                };
                return somada(a.first) && !somada(b.first);
            });
            for (const auto &chaveDoPai : std::as_const(ordem)) {
                const auto p = porPai.constFind(chaveDoPai);
                const auto &[pai, para] = p.key();
                qint64 faltam = 0;
                bool novo = true;
                // Key by key: one that cannot be checked does not hide the others.
                for (const auto &[tabela, k] : p.value()) {
                    try {
                        faltam += paisPerdidos(db, antigo && legiveis.contains(pai) ? antigo->handle() : nullptr, tabela, k, novo);
                        novo = false;
                    } catch (const std::exception &e) {
                        qWarning().noquote() << "Chave de" << tabela << "para" << pai << "não verificada no banco recuperado:" << exceptionText(e);
                    }
                }
                if (faltam == 0) continue;
                try {
                    const PorPais feito = porPais(db, pai, para, antigo ? antigo->handle() : nullptr);
                    const qint64 n = feito.linhas;
                    if (n == 0) continue;
                    for (const QString &d : feito.desconhecidos)
                        if (!feitas[pai].desconhecidos.contains(d)) feitas[pai].desconhecidos << d;
                    feitas[pai].semLugar.unite(feito.semLugar);
                    db.execute(QStringLiteral("INSERT OR IGNORE INTO temp.reparo_refeitas SELECT ?, c0 FROM temp.reparo_pais r WHERE "
                                              "EXISTS (SELECT 1 FROM %1 WHERE %2 = r.c0)")
                                   .arg(identificador(pai), identificador(para)),
                               {pai});
                    feitas[pai].tabela = pai;
                    feitas[pai].chave = para;
                    feitas[pai].linhas += n;
                    refizeram.insert(pai);
                } catch (const std::exception &e) {
                    qWarning().noquote() << "Linhas de" << pai << "não refeitas no banco recuperado:" << exceptionText(e);
                }
            }
        }
        if (tabelas.contains(QStringLiteral("fechamento_caixa")) &&
            (feitas.contains(QStringLiteral("fechamento_caixa")) || !semPerdas.contains(QStringLiteral("fechamento_caixa")))) {
            try {
                qint64 n = 0;
                passo(db, [&] { n = abrirCaixas(db, antigo.get(), !semPerdas.contains(QStringLiteral("fechamento_caixa")), avisosDosCaixas); });
                if (n > 0) {
                    Refeitas &r = feitas[QStringLiteral("fechamento_caixa")];
                    r.tabela = QStringLiteral("fechamento_caixa");
                    r.chave = QStringLiteral("id_fechamento_caixa");
                    r.linhas += n;
                    if (r.fonte.isEmpty()) r.fonte = QStringLiteral("os movimentos feitos depois do último fechamento");
                    const QString abertura = nomeDoFato(r.tabela, QStringLiteral("data_abertura")) + QStringLiteral(" (presumido)");
                    if (!r.desconhecidos.contains(abertura)) r.desconhecidos << abertura;
                }
            } catch (const std::exception &e) {
                avisosDosCaixas.clear();
                qWarning().noquote() << "Caixa aberto não refeito no banco recuperado:" << exceptionText(e);
            }
        }
        if (tabelas.contains(QStringLiteral("conta_pagar_receber")) && !semPerdas.contains(QStringLiteral("conta_pagar_receber"))) {
            try {
                Refeitas contas;
                passo(db, [&] { contas = contasDosPagamentos(db, danificado, antigo.get()); });
                if (contas.linhas > 0) {
                    Refeitas &r = feitas[contas.tabela];
                    r.tabela = contas.tabela;
                    r.chave = contas.chave;
                    r.fonte = contas.fonte;
                    r.linhas += contas.linhas;
                    for (const QString &d : std::as_const(contas.desconhecidos))
                        if (!r.desconhecidos.contains(d)) r.desconhecidos << d;
                }
            } catch (const std::exception &e) {
                qWarning().noquote() << "Contas a receber não refeitas no banco recuperado:" << exceptionText(e);
            }
        }
        // Put back under a key of this repair: the shop's own was not told.
        for (const auto &r : db.query(QStringLiteral("SELECT DISTINCT tabela FROM temp.reparo_chaves_novas n WHERE EXISTS (SELECT 1 FROM "
                                                     "temp.reparo_refeitas f WHERE f.tabela = n.tabela AND f.chave = n.chave)"))) {
            const QString tabela = r.value(QStringLiteral("tabela")).toString();
            if (!feitas.contains(tabela)) continue;
            const QString fato = QString::fromLatin1(kChaveNova) + QStringLiteral(": a linha se perdeu com as que a apontavam)");
            if (!feitas[tabela].desconhecidos.contains(fato)) feitas[tabela].desconhecidos << fato;
        }
        // What hangs on each table's rows put back: the rows that point at
        // them, and what they add up to where they hold an amount.
        for (Refeitas &r : feitas) {
            const QString nome = colunaDoNome(db, r.tabela);
            for (const QString &filha : tabelas)
                for (const ChaveEstrangeira &k : achados_e_perdidos::chavesEstrangeiras(db, filha)) {
                    if (k.de.size() != 1 || k.pai != r.tabela) continue;
                    const QString onde = QStringLiteral("%1 IN (SELECT chave FROM temp.reparo_refeitas WHERE tabela = ?)").arg(identificador(k.de.first()));
                    Refeitas::Filha f;
                    f.tabela = filha;
                    f.linhas = contar(db, QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2").arg(identificador(filha), onde), {r.tabela});
                    if (f.linhas == 0) continue;
                    if (const QString valor = contas_do_reparo::valor(filha); !valor.isEmpty())
                        f.valor = db.query(QStringLiteral("SELECT total(%1) AS v FROM %2 WHERE %3").arg(identificador(valor), identificador(filha), onde), {r.tabela})
                                      .value(0)
                                      .value(QStringLiteral("v"))
                                      .toDouble();
                    r.filhas << f;
                }
            // A till by its period and what its closing stored.
            if (r.tabela == QLatin1String("fechamento_caixa"))
                for (const auto &l : db.query(QStringLiteral("SELECT c.id_fechamento_caixa AS k, c.data_abertura AS de, c.data_fechamento AS ate, "
                                                             "c.id_dispositivo AS d, (SELECT total(f.valor) FROM fechamento_caixa_forma_pagamento f "
                                                             "WHERE f.id_fechamento_caixa = c.id_fechamento_caixa) AS v FROM fechamento_caixa c WHERE "
                                                             "c.id_fechamento_caixa IN (SELECT chave FROM temp.reparo_refeitas WHERE tabela = ?) "
                                                             "ORDER BY c.data_fechamento IS NULL DESC, 2 LIMIT 21"),
                                              {r.tabela})) {
                    QString nomeDoCaixa =
                        l.value(QStringLiteral("ate")).isNull()
                            ? QStringLiteral("o caixa aberto em %1, que continua aberto (%2 em caixa)")
                                  .arg(quando(l.value(QStringLiteral("de"))),
                                       ext::money(contas_do_reparo::emCaixa(db, l.value(QStringLiteral("d")), l.value(QStringLiteral("de")))))
                            : QStringLiteral("o caixa aberto em %1 e fechado em %2 (%3)")
                                  .arg(quando(l.value(QStringLiteral("de"))), quando(l.value(QStringLiteral("ate"))),
                                       ext::money(l.value(QStringLiteral("v")).toDouble()));
                    if (const QString aviso = avisosDosCaixas.value(l.value(QStringLiteral("k")).toString()); !aviso.isEmpty())
                        nomeDoCaixa += QStringLiteral(": ") + aviso;
                    r.nomes << nomeDoCaixa;
                }
            // A sale is named by its number, once the numbering has told it.
            if (!nome.isEmpty())
                for (const auto &l : db.query(QStringLiteral("SELECT replace(%1, ' (recuperado em parte)', '') AS nome FROM %2 WHERE %3 IN (SELECT chave FROM temp.reparo_refeitas WHERE tabela = ?) "
                                                             "ORDER BY 1 LIMIT 21")
                                                  .arg(identificador(nome), identificador(r.tabela),
                                                       identificador(r.chave)),
                                              {r.tabela}))
                    r.nomes << l.value(QStringLiteral("nome")).toString();
        }
        // Kept in the file: where the shop syncs, the cloud's copy gives them
        // whole before anything written on them goes up.
        const QString agora = dateTimeToIso(QDateTime::currentDateTime());
        for (const auto &r : db.query(QStringLiteral("SELECT tabela, chave FROM temp.reparo_refeitas ORDER BY rowid")))
            db.execute(QStringLiteral("INSERT OR IGNORE INTO linha_refeita_conferencia (id_linha_refeita_conferencia, "
                                      "data_hora_criado, tabela, chave) VALUES (?, ?, ?, ?)"),
                       {generateUuidV1(), agora, r.value(QStringLiteral("tabela")), r.value(QStringLiteral("chave"))});
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_pais"));
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_refeitas"));
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_chaves_novas"));
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_fiscais"));
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_indices"));
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.reparo_linhas_antigas"));
    });
    return feitas.values();
}
