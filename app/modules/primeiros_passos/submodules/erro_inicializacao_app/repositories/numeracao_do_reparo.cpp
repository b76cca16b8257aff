#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/sqflite_abertura.h"
#include "app/shared/database/sqflite_helper.h"

namespace etapas_do_reparo {

namespace {

// The device code of this computer in a file (the cloud-sync state's, 1 by default).
int codigoDoDispositivo(SqlExecutor &db) {
    try {
        const auto r = db.query(QStringLiteral("SELECT codigo_dispositivo FROM base_centralizada WHERE data_hora_deletado IS NULL "
                                               "ORDER BY data_hora_criado LIMIT 1"));
        if (!r.isEmpty() && !r.first().value(QStringLiteral("codigo_dispositivo")).isNull())
            return r.first().value(QStringLiteral("codigo_dispositivo")).toInt();
    } catch (const std::exception &) {
    }
    return 1;
}

QString numeroDeVenda(int dispositivo, qint64 codigo) {
    VendaSimpleDto v;
    v.codigoDispositivo = dispositivo;
    v.codigoVenda = int(codigo);
    return v.codigoVendaDisplay();
}

}  // namespace

qint64 numerar(const QString &recuperado, const Repo::Conteudo &danificado, const Repo::Abertura &aberta, Repo::Reparo &reparo) {
    SqlConnection db(recuperado, false);
    const int dispositivo = codigoDoDispositivo(db);
    const qint64 agora = contar(db, QStringLiteral("SELECT COALESCE(max(codigo_venda), 0) AS n FROM venda WHERE "
                                                   "codigo_dispositivo = ?"),
                                {dispositivo});
    const Repo::Perda *vendas = reparo.perda(QStringLiteral("venda"));
    const qint64 perdidas = vendas ? vendas->perdidas() : 0;
    reparo.vendasIncertas = vendas && !vendas->tinha;
    const qint64 ultima = std::max({agora + perdidas, danificado.ultimasVendas.value(dispositivo),
                                    aberta.devolucao.ultimasVendas.value(dispositivo)});
    // Kept apart also when it cannot be counted: the cloud's copy, where the
    // shop syncs, is asked for this device's highest number before the next pull.
    if (ultima > agora || reparo.vendasIncertas) {
        VendaRepositoryLocal::numerarDepoisDe(db, dispositivo, ultima);
        reparo.proximaVenda = numeroDeVenda(dispositivo, ultima + 1);
    }
    return ultima;
}

}  // namespace etapas_do_reparo

using namespace etapas_do_reparo;

QString ErroInicializacaoAppRepositoryLocal::conferirProximoInicio(const QString &recuperado, qint64 ultimaVenda) {
    try {
        const auto db = SQFLiteHelper::abrir(recuperado);
        if (!db->query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name LIKE 'lost\\_and\\_found%' "
                                      "ESCAPE '\\'"))
                 .isEmpty())
            return QStringLiteral("O banco recuperado ainda guarda linhas fora das suas tabelas (lost_and_found).");
        // The number the program gives this computer's next sale.
        VendaRepositoryContexto contexto;
        const int dispositivo = codigoDoDispositivo(*db);
        contexto.codigoDispositivo = [dispositivo](SqlExecutor &) { return dispositivo; };
        const int proxima = VendaRepositoryLocal::criar(contexto)->getProximoCodigoVenda(db.get());
        if (proxima <= ultimaVenda)
            return QStringLiteral("A próxima venda deste computador teria o número %1, mas o arquivo danificado já tinha a "
                                  "venda %2.")
                .arg(numeroDeVenda(dispositivo, proxima), numeroDeVenda(dispositivo, ultimaVenda));
        return {};
    } catch (const std::exception &) {
        return QStringLiteral("O banco recuperado não abre nesta versão do programa: ") +
               sqflite_abertura::textosDaFalha(std::current_exception()).first;
    }
}
