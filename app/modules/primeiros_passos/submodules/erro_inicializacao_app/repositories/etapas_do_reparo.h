#pragma once

// The steps of the repair of a damaged database file, one file each, and what
// they share: the rescue (resgate.cpp), the rebuilt file opened as a start
// (reconstrucao.cpp), the rows put back (devolucao.cpp), the one comparison of
// what the damaged file shows with what came back (comparacao.cpp), the links
// kept true (ligacoes_do_reparo.cpp), the program's sums (contas_do_reparo.cpp),
// the next sale's number (numeracao_do_reparo.cpp) and the report to the shop
// (relatorio_do_reparo.cpp). erro_inicializacao_app_repository_local.cpp runs them.
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/database/sqlite_connection.h"

#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace etapas_do_reparo {

using Repo = ErroInicializacaoAppRepositoryLocal;

// What the user reads when the tool could not give back the shop's data: the
// file stays at `banco`, the reason under "Ver mais".
[[noreturn]] void recusar(const QString &banco, const QString &motivo);

// The journals a file may have beside it: they belong to the file, never to
// the one that takes its name.
const QStringList &companheiros();
void removerComCompanheiros(const QString &path);

QString identificador(const QString &nome);
// The column "n" of the first row.
qint64 contar(SqlExecutor &db, const QString &sql, const QVariantList &args = {});
QSet<QString> tabelasDe(SqlExecutor &db);
// A table where .recover leaves the rows it could give to no table.
bool deAchados(const QString &tabela);
// "a, b e c" (or "ou").
QString emLista(const QStringList &itens, const QString &conjuncao = QStringLiteral(" e "));
// A table as the shop reads it: its name in the program, then its own.
QString nomeDaTabela(const QString &tabela);
// At most so many lines of one kind: the rest in one line that counts them (`resto` takes the count).
QStringList ate(const QStringList &linhas, const QString &resto);
QString numero(qint64 n);
// "Tabelas que não puderam ser recuperadas: a, b." (empty for none).
QString listaDeTabelas(QStringList tabelas);

// The tables the program writes whole itself after a repair: the city list
// (when `cidades`), the reference rows it ships, a settings row made again.
QStringList completas(bool cidades, bool configuracaoRefeita);

// A statement stepped row by row, for what is too big to hold.
class Passo {
public:
    Passo(sqlite3 *db, const QString &sql);
    ~Passo();
    Passo(const Passo &) = delete;
    Passo &operator=(const Passo &) = delete;
    // The next row; false at the end. Throws on a failure.
    bool proxima();
    void reiniciar();
    sqlite3_stmt *st() const { return st_; }

private:
    sqlite3_stmt *st_ = nullptr;
};

// The rescue (resgate.cpp). The tool and how it reads the file's pages: a
// sqlite3 built without the page table (Debian's) loads the reader shipped
// beside the program, by a name relative to its own folder.
struct Ferramenta {
    QString programa;
    QStringList carga;
    QString pastaLeitor;
};
Ferramenta ferramenta(const Repo::Opcoes &opcoes);
// What the tool wrote on its standard error, summed up in Portuguese by
// kind of error; its own text goes whole to the day's log.
QString emPortugues(const QByteArray &erros);
bool lePaginas(const QString &programa, int tempoLimiteMs);
// .recover's output fed, as it comes, into a second run of the tool that
// builds `recuperado` from it. The failure of each run (empty: none).
struct Resgate {
    QString falhaRecuperacao, falhaReconstrucao;
};
Resgate resgatar(const Ferramenta &ferramenta, const QString &banco, const QString &recuperado, int tempoLimiteMs,
                 const std::function<void(const QString &)> &etapa);

// The rebuild (reconstrucao.cpp): the city list written again where its
// pages were lost; whether it is whole now.
bool completarCidades(const QString &path);
// The rebuilt file written again without the pages the rows put back and
// taken out left free (a rescue leaves a third of it free).
void compactar(const QString &recuperado);

// Putting back (devolucao.cpp): the rows the rescue gave no table, back in
// the program's tables; and the rows that are not whole taken out, by table.
achados_e_perdidos::Devolucao devolverAchados(SqlConnection &db, const QStringList &criadas, const QStringList &incompletas,
                                             const achados_e_perdidos::Origem &origem, const Repo::Progresso &progresso);
QMap<QString, qint64> tirarCortadas(SqlConnection &db, const QMap<QString, QStringList> &cortadas);
// Why a table the start needs has no row, when rows that may be its were found apart but could not be put back.
QString semOrdem(const Repo::Abertura &a, const QString &tabela, const achados_e_perdidos::Origem &origem);

// The comparison (comparacao.cpp): the tables whose rows did not all read in
// the damaged file; what each table of the repaired file lost against what
// the damaged file shows of it, by table; the tables lost whole. Refuses a
// rescue that holds fewer whole rows of a table than the damaged file read.
QStringList incompletas(const Repo::Conteudo &danificado);
struct Balanco {
    QMap<QString, Repo::Perda> perdas;
    QStringList tabelasPerdidas;
    QStringList semPerdas;  // tables that lost nothing
};
Balanco comparar(const QString &banco, const QString &recuperado, const Repo::Conteudo &danificado, const Repo::Abertura &aberta,
                 const QStringList &completas);

// Of the tables lost with their declaration, nothing of theirs found apart,
// those the damaged file shows held no row; `comLinhas`: those of them the
// rest of the file shows held rows.
QStringList vaziasSemDeclaracao(const Repo::Conteudo &danificado, const QStringList &semDeclaracao,
                                const QStringList &comLinhas = {});

// The links (ligacoes_do_reparo.cpp): the rows the damage took that rows of
// the repaired file point at, put back in part, counted with their table's
// loss in `balanco`; said in `reparo` once the numbering has told what it
// could of the sales among them (`numerosSabidos`: every sale put back has
// the number it had).
QList<Repo::Refeitas> manterLigacoes(const QString &recuperado, const Repo::Conteudo &danificado, Balanco &balanco,
                                    const Repo::Progresso &progresso);
void descreverRefeitas(const QList<Repo::Refeitas> &refeitas, bool numerosSabidos, Repo::Reparo &reparo);
// A column of a row put back as the report names it to the shop: the field
// of the program's screens that shows it.
QString nomeDoFato(const QString &tabela, const QString &coluna);

// The sums (contas_do_reparo.cpp): the sales and tills whose parts the damage
// touched and that no longer add up.
void conferirContas(const QString &recuperado, const Repo::Conteudo &danificado, const Repo::Abertura &aberta,
                    Repo::Reparo &reparo);

// The numbering (numeracao_do_reparo.cpp): no sale number given twice, past
// the sales lost and past the highest number anything of the damaged file
// still shows: that number.
// `semLugar`: the sales put back whose place among the others the damaged
// file no longer told. `numerosSabidos`: every sale put back in part has the
// number it had.
qint64 numerar(const QString &recuperado, const Repo::Conteudo &danificado, const Repo::Abertura &aberta, Repo::Reparo &reparo,
               const QSet<QString> &semLugar, bool &numerosSabidos);

// The report (relatorio_do_reparo.cpp): the lines of the rows found apart that no table takes.
QStringList linhasIncertas(const achados_e_perdidos::Devolucao &devolucao);
// And of the rows put back in the order presumed for their table.
QStringList linhasPresumidas(const achados_e_perdidos::Devolucao &devolucao);

}  // namespace etapas_do_reparo
