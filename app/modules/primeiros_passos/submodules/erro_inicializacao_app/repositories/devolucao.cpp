#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/linha_inteira.h"
#include "app/shared/database/schema_registry.h"

namespace etapas_do_reparo {

// The rows the rescue could give no table, back in the program's tables.
achados_e_perdidos::Devolucao devolverAchados(SqlConnection &db, const QStringList &criadas, const QStringList &incompletas,
                                             const achados_e_perdidos::Origem &origem,
                                             const ErroInicializacaoAppRepositoryLocal::Progresso &progresso) {
    const QSet<QString> presentes = tabelasDe(db);
    QStringList doPrograma;
    for (const QString &t : SchemaRegistry::tableNames())
        if (presentes.contains(t)) doPrograma << t;
    return achados_e_perdidos::devolver(db, doPrograma, criadas, incompletas, origem, [&progresso](qint64 feitos, qint64 total) {
        if (progresso)
            progresso(QStringLiteral("Devolvendo às tabelas as linhas encontradas fora delas (%1 de %2)...").arg(feitos).arg(total));
    });
}

// Why a table the start needs has no row, when rows that may be its were
// found apart but could not be put back: which field is which column could
// not be told, or which table they are of.
QString semOrdem(const ErroInicializacaoAppRepositoryLocal::Abertura &a, const QString &tabela,
                 const achados_e_perdidos::Origem &origem) {
    bool incerta = false;
    for (const auto &i : a.devolucao.incertas) incerta = incerta || i.tabelas.contains(tabela);
    if (a.devolucao.semOrdem.contains(tabela) || a.devolucao.foraDaOrdem.contains(tabela) ||
        (incerta && achados_e_perdidos::ordemDe(tabela, origem) == achados_e_perdidos::Ordem::desconhecida))
        return QStringLiteral(" As linhas que podem ser dela foram encontradas fora das tabelas, mas a declaração da tabela se "
                              "perdeu e, neste arquivo, gravado por uma versão antiga do programa, as colunas não seguem a ordem "
                              "que o programa usa hoje: não há como saber que valor é de que coluna.");
    if (incerta)
        return QStringLiteral(" As linhas que podem ser dela foram encontradas fora das tabelas, mas cabem em mais de uma tabela.");
    return {};
}

// Takes out of every table the rows that are not whole: the rows a cut page
// left, as zeros or as the bytes of something else, and those the damaged
// file holds cut (`cortadas`, by key). How many, by table.
QMap<QString, qint64> tirarCortadas(SqlConnection &db, const QMap<QString, QStringList> &cortadas) {
    QMap<QString, qint64> out;
    achados_e_perdidos::semChaves(db, [&] {
        QStringList tabelas = tabelasDe(db).values();
        tabelas.sort();
        for (const QString &t : tabelas) {
            if (deAchados(t)) continue;
            const QString fora = QStringLiteral("NOT (%1)").arg(linha_inteira::condicao(db, t));
            qint64 n = db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(identificador(t), fora));
            if (const QString chave = linha_inteira::chave(db, t); !chave.isEmpty())
                for (const QString &k : cortadas.value(t))
                    n += db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(identificador(t), identificador(chave)), {k});
            if (n > 0) out.insert(t, n);
        }
    });
    return out;
}

}  // namespace etapas_do_reparo
