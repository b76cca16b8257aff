#pragma once

#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/enums/enum_operacoes_filtradas.h"
#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_operacao_item.h"
#include "app/shared/repositories/single_table_repository_local.h"

// Tables, queries and soft delete shared by the withdrawal (sangria) and the
// deposit (suprimento) repositories, which differ only in table, record type,
// the type of their operation lines and the trigger texts.
namespace MovimentacaoCaixaTables {
void create(Batch &batch, const QString &tabela);
// The delete guard: only on the device that recorded the movement, and only
// while it belongs to that device's latest till. `artigo` is "uma sangria"
// or "um suprimento".
void createTrigger(Batch &batch, const QString &tabela, const QString &artigo);
// The live movements of `tabela` that fit `where` as till lines of `tipo`.
std::vector<FechamentoCaixaOperacaoItem> operacoes(const QString &tabela, const QString &where, const QVariantList &args,
                                                   TipoOperacaoFechamentoCaixaEnum tipo);
}  // namespace MovimentacaoCaixaTables

template <class D>
class MovimentacaoCaixaRepositoryLocal : public SingleTableRepositoryLocal<D>, public IFechamentoCaixaOperacao {
public:
    MovimentacaoCaixaRepositoryLocal(QString tabela, TipoOperacaoFechamentoCaixaEnum tipo)
        : tabela_(std::move(tabela)), tipo_(tipo) {}

    QString getTableName() const override { return tabela_; }

    QVariantMap toMap(const D &r) const override {
        QVariantMap m = this->baseToMap(r.fields);
        m.insert(QStringLiteral("valor"), r.valor);
        m.insert(QStringLiteral("id_dispositivo"), r.idDispositivo);
        m.insert(QStringLiteral("motivo_exclusao"), this->nullable(r.motivoExclusao));
        m.insert(QStringLiteral("observacao"), this->nullable(r.observacao));
        m.insert(QStringLiteral("id_operador"), this->nullable(r.idOperador));
        return m;
    }

    D fromMap(const QVariantMap &row) const override {
        D d;
        d.fields = this->baseFromMap(row);
        d.valor = this->real(row, QStringLiteral("valor")).value_or(0);
        d.idDispositivo = this->text(row, QStringLiteral("id_dispositivo")).value_or(QString());
        d.motivoExclusao = this->text(row, QStringLiteral("motivo_exclusao"));
        d.observacao = this->text(row, QStringLiteral("observacao"));
        d.idOperador = this->text(row, QStringLiteral("id_operador"));
        return d;
    }

    // A soft delete that rewrites the whole row, so the reason and the note
    // the record carries are stored with the deletion time and device.
    int deleteRecord(const D &record) override {
        auto shared = this->db();
        return rewriteDeleted(record, *shared);
    }
    int deleteInTransaction(const D &record, Transaction &txn) override { return rewriteDeleted(record, txn); }

    std::vector<D> getBetweenDate(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                  const std::optional<QString> &idDispositivo,
                                  const std::optional<QString> &idOperador = std::nullopt,
                                  EnumStatusOperacoesFiltradas status = EnumStatusOperacoesFiltradas::concluidas,
                                  SqlExecutor *txn = nullptr) const {
        QueryOptions<D> o = condicoes(inicio, fim, idDispositivo, idOperador, status);
        o.deleted = true;  // the status decides
        o.txn = txn;
        return this->getFull(o);
    }

    // The live movements of the period as till lines; reads only the two
    // columns a line needs, since an open till loads these at every look.
    std::vector<FechamentoCaixaOperacaoItem> getOperacoesByPeriod(const QDateTime &fim, const QDateTime &inicio,
                                                                  const std::optional<QString> &idDispositivo) const override {
        const QueryOptions<D> o = condicoes(inicio, fim, idDispositivo, std::nullopt, EnumStatusOperacoesFiltradas::concluidas);
        return MovimentacaoCaixaTables::operacoes(tabela_, o.where, o.whereArgs, tipo_);
    }

private:
    static QueryOptions<D> condicoes(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                     const std::optional<QString> &idDispositivo, const std::optional<QString> &idOperador,
                                     EnumStatusOperacoesFiltradas status) {
        QStringList where;
        QVariantList args;
        if (inicio && fim) {
            where << QStringLiteral("data_hora_criado BETWEEN ? and ?");
            args << dateTimeToIso(*inicio) << dateTimeToIso(*fim);
        } else if (inicio) {
            where << QStringLiteral("data_hora_criado >= ?");
            args << dateTimeToIso(*inicio);
        } else if (fim) {
            where << QStringLiteral("data_hora_criado <= ?");
            args << dateTimeToIso(*fim);
        }
        if (status == EnumStatusOperacoesFiltradas::concluidas) where << QStringLiteral("data_hora_deletado IS NULL");
        if (status == EnumStatusOperacoesFiltradas::canceladas) where << QStringLiteral("data_hora_deletado IS NOT NULL");
        if (idOperador) {
            where << QStringLiteral("id_operador = ?");
            args << *idOperador;
        }
        if (idDispositivo) {
            where << QStringLiteral("id_dispositivo = ?");
            args << *idDispositivo;
        }
        if (where.isEmpty()) where << QStringLiteral("1 = 1");
        QueryOptions<D> o;
        o.where = where.join(QStringLiteral(" AND "));
        o.whereArgs = args;
        return o;
    }

    int rewriteDeleted(const D &record, SqlExecutor &exec) {
        QVariantMap map = toMap(record);
        const QVariantMap apagado = this->generateDeleteMap(record);
        for (auto it = apagado.constBegin(); it != apagado.constEnd(); ++it) map.insert(it.key(), it.value());
        try {
            return this->updateColumns(exec, map, record.base().id);
        } catch (const DatabaseException &e) {
            SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), record.base().id, Operacao::Delete);
        }
    }

    QString tabela_;
    TipoOperacaoFechamentoCaixaEnum tipo_;
};
