#pragma once

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/achados_e_perdidos.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QSet>
#include <QStringList>

class SqlConnection;
namespace vista_danificada {
class Vista;
}

#include <functional>
#include <memory>
#include <optional>

// What the start-up error page needs when the database may not open normally,
// and the rebuild of a damaged database file with the SQLite command-line tool.
class ErroInicializacaoAppRepositoryLocal {
public:
    struct Opcoes {
        QString databasePath;  // default: SQFLiteHelper::getPath
        QString ferramenta;    // default: the installed sqlite3 on the PATH
        int tempoLimiteMs = 5 * 60 * 1000;  // of a run with no output; the rescue itself may take longer
        std::function<void()> fecharBanco;  // default: SQFLiteHelper::closeDb
        QString leitorPaginas;              // default: leitor_paginas_sqlite.so beside the program
    };
    ErroInicializacaoAppRepositoryLocal() = default;
    explicit ErroInicializacaoAppRepositoryLocal(Opcoes opcoes) : opcoes_(std::move(opcoes)) {}

    // What the repair is doing, for the user who waits (on the worker thread).
    using Progresso = std::function<void(const QString &)>;

    // The rows of one table that did not come back.
    struct Perda {
        QString tabela;
        std::optional<qint64> tinha;  // what the damaged file shows it had (none: it cannot be counted)
        qint64 voltaram = 0;          // whole rows in the repaired file
        qint64 aoMenos = 0;           // uncounted: the rows it lost at least
        qint64 perdidas() const { return tinha ? std::max<qint64>(0, *tinha - voltaram) : aoMenos; }
    };
    // What a repair that went in could not give back, for the shop to know.
    struct Reparo {
        QList<Perda> perdas;           // by table
        QStringList tabelasPerdidas;   // tables that did not come back at all
        QStringList refeitas;          // rows lost that others point at, put back in part, one line per table
        QMap<QString, qint64> quantasRefeitas;  // of those, how many, by table
        QStringList vendasPerdidas;    // the sales lost whole, by number and amount
        QStringList incertas;          // rows found apart that fit several tables, or none
        QStringList presumidas;        // rows found apart put back in the order presumed for their table
        QStringList vendas;            // sales whose lines, fees or payments no longer add up
        QStringList caixas;            // tills whose movements no longer add up
        // The number the next sale of this computer takes, when sales were
        // lost (or may have been: `vendasIncertas`).
        QString proximaVenda;
        bool vendasIncertas = false;
        // The settings row of this computer was built as on a first start.
        bool configuracaoRefeita = false;
        QString guardado;  // where the damaged file is kept
        const Perda *perda(const QString &tabela) const;
        // The line under the success (empty when nothing was lost) and what
        // "Ver mais" shows under it.
        QString resumo() const;
        QString detalhes() const;
    };
    // Rescues what the damaged file's pages still hold (.recover, its output
    // streamed into the rebuild) into a new file beside it, keeps of it only
    // whole rows, and puts it in place only when it is sound and holds what
    // could be read of the damaged one; the damaged file is then kept under
    // its deleted-database name. On failure nothing changes: the damaged file
    // stays at the database path (ErroBancoDados, the reason in its details).
    Reparo restaurarBancoDeDadosCorrompido(const Progresso &progresso = {});

    // The damaged file set aside, the script (no longer written: the rescue
    // streams; one an older build left is removed), the rebuilt file before it
    // takes the database's place, and the name the damaged file is kept under.
    static QString caminhoCorrompido(const QString &databasePath);
    static QString caminhoScript(const QString &databasePath);
    static QString caminhoRecuperado(const QString &databasePath);
    static QString caminhoDeletado(const QString &databasePath);

    // What a damaged file shows of each table, read through what of its
    // pages still reads (vista_danificada): its whole rows, the rows its
    // pages still hold, and the rows it had as far as its pages and its
    // indexes show it (none when they cannot tell).
    struct Conteudo {
        std::shared_ptr<vista_danificada::Vista> vista;
        std::optional<int> versao;  // none: the header was lost
        bool primeiraPaginaPerdida = false;
        bool cortado = false;
        struct Tabela {
            std::optional<qint64> inteiras;  // none: the table does not read
            qint64 lidas = 0;
            std::optional<qint64> tinha;
            // Of a table whose own pages were lost, the rows its indexes still
            // name that no page of its own holds.
            qint64 semPagina = 0;
            // Whether a key can be looked up there and its absence trusted:
            // its pages and rows all read, or an index on its key does.
            bool chaveLegivel = false;
        };
        QMap<QString, Tabela> tabelas;
        achados_e_perdidos::Origem origem;
        // By device code, the highest sale number among its whole rows.
        QMap<qint64, qint64> ultimasVendas;
        // By table, the keys of its rows that are not whole (the damage cut
        // what follows the key).
        QMap<QString, QStringList> cortadas;
    };
    static Conteudo lerConteudo(const QString &path);
    // The schema version of a file whose header was lost, as its schema
    // shows it: this program's when every table of the program it declares
    // has the program's columns (none otherwise).
    static std::optional<int> versaoDoEsquema(const Conteudo &danificado);
    // Why the rebuilt file as the rescue left it cannot be used (empty when
    // it can): it must open, pass the integrity check and keep the schema
    // version (`versao`, none: any).
    static QString motivoRecusa(const QString &recuperado, std::optional<int> versao);

    // The rebuilt file opened as a start opens it (upgraded to this version,
    // its schema completed, which it keeps): the rows the rescue gave no table
    // put back (achados_e_perdidos::devolver), then every row that is not
    // whole taken out (linha_inteira); why the program could not use it
    // (empty when it can: it holds the company, an operator who can log in and
    // the settings the start reads; a settings row the program builds on a
    // first start is built so).
    struct Abertura {
        QString motivo;
        QStringList tabelasCriadas;
        bool configuracaoRefeita = false;
        achados_e_perdidos::Devolucao devolucao;
        QMap<QString, qint64> cortadas;  // by table, rows taken out for not being whole
    };
    static Abertura abrirComoInicio(const QString &recuperado, const Conteudo &danificado, const Progresso &progresso = {},
                                    const QStringList &incompletas = {});

    // Puts back into `db`, under its key, each row that rows of `db` point
    // at while `db` lacks it and the damaged file had it (or cannot tell):
    // a row whole in the damaged file stays, and its links hold. What the
    // rows pointing at it tell of it fills it (a product's description and
    // price from its sale lines, a sale's totals from its lines, fees and
    // payments); every other column that must hold a value, a neutral one;
    // the column that names it says it was put back in part. Only a table of
    // `legiveis` (its key can be looked up in the damaged file) can tell that
    // a row was never there: a row pointing at one it never had stays as it
    // was. A table of `semPerdas` lost nothing. By table put back into: how
    // many rows, what hangs on them (by table, its rows and what they add up
    // to in a table whose rows hold an amount) and the names of the first.
    struct Refeitas {
        QString tabela, chave;
        qint64 linhas = 0;
        struct Filha {
            QString tabela;
            qint64 linhas = 0;
            std::optional<double> valor;
        };
        QList<Filha> filhas;
        QStringList nomes;
        // The facts of theirs that nothing told (of at least one), as the shop
        // names them; those presumed from what was told say so.
        QStringList desconhecidos;
        // The keys of those whose place among the others the damaged file no
        // longer told: they went in after every other row.
        QSet<QString> semLugar;
        // What told of them, for the report (empty: the rows that point at them).
        QString fonte;
    };
    static QList<Refeitas> refazerPais(SqlConnection &db, vista_danificada::Vista *danificado, const Progresso &progresso = {},
                                       const QStringList &semPerdas = {}, const QStringList &legiveis = {});

    // The rebuilt file opened again as the next start opens it: why the
    // program could not go on with it (empty when it can): the rows the
    // rescue gave no table are still apart, or this computer would number
    // its next sale at or below `ultimaVenda`.
    static QString conferirProximoInicio(const QString &recuperado, qint64 ultimaVenda);

    struct Execucao {
        int exitCode = -1;
        QByteArray saida;
        QByteArray erros;
    };
    // Runs the tool with an argument list (no shell), standard input closed.
    // `pasta`: the working directory of the run (none: this process's).
    static Execucao executar(const QString &programa, const QStringList &argumentos, int tempoLimiteMs,
                             const QString &pasta = {});

private:
    Opcoes opcoes_;
};
