#pragma once

// Sales stored on a real database file, as the counter leaves them, for the
// listing pages.
#include "app/modules/pdv/pages/pdv_listagem/services/pdv_listagem_venda_service.h"
#include "tests/support/pasta_saida.h"
#include "tests/venda/venda_banco_fixture.h"
#include "tests/support/guardado.h"

#include <QDir>
#include <QTest>
#include <QWidget>

// Saves what a widget shows to the program's test-output folder, to be looked at.
inline QString foto(Guardado<QWidget> w, const QString &nome) {
    QTest::qWait(30);
    const QString caminho = pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png");
    w->grab().save(caminho);
    return caminho;
}

class ListagemBanco : public VendaBanco {
public:
    // Today at noon plus some minutes: inside the "today" period whatever the
    // hour the test runs.
    static QDateTime hoje(int minutos) { return QDateTime(QDate::currentDate(), QTime(12, 0)).addSecs(minutos * 60); }

    VendaDto salvar(VendaDto v, const QDateTime &criado) {
        v.base.dataHoraCriado = criado;
        v.dataHoraFinalizada = criado;
        for (auto &f : v.pagamento.formasPagamento) f.base.dataHoraCriado = criado;
        repo_.save(v);
        return v;
    }
    // A counter sale of `total` paid with the given lines.
    static VendaDto vendaPaga(double total, std::vector<VendaFormaPagamentoDto> formas) {
        VendaDto v = balcao({item(QStringLiteral("p1"), 1, total)});
        double pago = 0;
        for (const auto &f : formas) pago += f.valor;
        v.valorPago = pago;
        v.valorTroco = std::max(0.0, pago - total);
        v.pagamento.formasPagamento = std::move(formas);
        return v;
    }
    // What the counter stores when the user cancels a sale: the sale and its
    // lines deleted at one moment, flagged as cancelled by the user.
    void cancelarPeloUsuario(const VendaDto &v) {
        const QString quando = dateTimeToIso(QDateTime::currentDateTime());
        db_->execute(QStringLiteral("UPDATE venda SET cancelada_pelo_usuario = 1, data_hora_deletado = ? WHERE id_venda = ?"),
                     {quando, *v.base.id});
        db_->execute(QStringLiteral("UPDATE venda_forma_pagamento SET data_hora_deletado = ? WHERE id_venda = ?"),
                     {quando, *v.base.id});
    }
    void notaFiscal(const QString &id, int modelo, int numero, int serie, const QVariant &referenciada = {},
                    const QDateTime &criado = QDateTime::currentDateTime()) {
        db_->execute(QStringLiteral("INSERT INTO nota_fiscal (id_nota_fiscal, data_hora_criado, modelo, is_ambiente_producao, "
                                    "chave_acesso, serie, numero, data_hora_emissao, cnf, valor_total, situacao, "
                                    "id_dispositivo, id_nota_fiscal_referenciada) VALUES (?, ?, ?, 0, ?, ?, ?, ?, '1', 0, 2, ?, ?)"),
                     {id, dateTimeToIso(criado), QString::number(modelo), id, serie, numero, dateTimeToIso(criado),
                      dispositivo(), referenciada});
    }
    void vincularNota(const VendaDto &v, const QString &idNota) {
        db_->execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = ? WHERE id_venda = ?"), {idNota, *v.base.id});
    }

    PdvListagemVendaServiceLocal vendas_;
};
