#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class SqlConnection;

#include <functional>
#include <optional>

// What the start-up error page needs when the database may not open normally,
// and the rebuild of a damaged database file with the SQLite command-line tool.
class ErroInicializacaoAppRepositoryLocal {
public:
    struct Opcoes {
        QString databasePath;  // default: SQFLiteHelper::getPath
        QString ferramenta;    // default: the installed sqlite3 on the PATH
        int tempoLimiteMs = 5 * 60 * 1000;
        std::function<void()> fecharBanco;  // default: SQFLiteHelper::closeDb
        QString leitorPaginas;              // default: leitor_paginas_sqlite.so beside the program
    };
    ErroInicializacaoAppRepositoryLocal() = default;
    explicit ErroInicializacaoAppRepositoryLocal(Opcoes opcoes) : opcoes_(std::move(opcoes)) {}

    // What the repair is doing, for the user who waits (on the worker thread).
    using Progresso = std::function<void(const QString &)>;

    // What a repair that went in could not give back, for the shop to know.
    struct Reparo {
        // One line each: a table's rows that did not come back, rows that
        // point at rows that did not, the tables that did not.
        QStringList perdas;
        // Of the sales, their lines and their payments: the rows lost (none:
        // lost, but not counted).
        QMap<QString, std::optional<qint64>> vendasPerdidas;
        // The settings row of this computer was built as on a first start.
        bool configuracaoRefeita = false;
        QString guardado;  // where the damaged file is kept
        // The line under the success (empty when nothing was lost) and what
        // "Ver mais" shows under it.
        QString resumo() const;
        QString detalhes() const;
    };
    // Rescues what the damaged file's pages still hold (.recover) into a new
    // file beside it, and puts that file in place only when it is sound and
    // holds what could be read of the damaged one; the damaged file is then
    // kept under its deleted-database name. On failure nothing changes: the
    // damaged file stays at the database path (ErroBancoDados, the tool's
    // text in its details).
    Reparo restaurarBancoDeDadosCorrompido(const Progresso &progresso = {});

    // The damaged file set aside, the script, the rebuilt file before it takes
    // the database's place, and the name the damaged file is kept under.
    static QString caminhoCorrompido(const QString &databasePath);
    static QString caminhoScript(const QString &databasePath);
    static QString caminhoRecuperado(const QString &databasePath);
    static QString caminhoDeletado(const QString &databasePath);

    // What a database file holds, as far as it can be read: its schema version
    // and, by table, its number of rows that read (none when the table cannot
    // be read) and, of a table whose rows do not all read, the rows its pages
    // or its indexes still name (the most any of them does); the last sale
    // number of each device.
    struct Conteudo {
        std::optional<int> versao;
        QMap<QString, std::optional<qint64>> linhas;
        QMap<QString, qint64> nosIndices = {};
        QMap<qint64, qint64> ultimasVendas = {};
    };
    static Conteudo lerConteudo(const QString &path);
    // Why the rebuilt file cannot take the damaged one's place (empty when it
    // can): it must open, pass the integrity check, keep the schema version
    // and hold every row of every table that could be read.
    static QString motivoRecusa(const QString &recuperado, const Conteudo &danificado);
    // What the rebuilt file, as the rescue left it, lacks of the damaged one:
    // the tables whose rows did not all come back or could not be counted
    // there, and the tables the damaged file names that it does not have.
    // (The rows .recover could give no table, lost_and_found, are put back
    // at the opening.) Tables whose rows the program writes whole again
    // itself (`completas`: the city list, the shipped reference rows) are
    // not there.
    struct Faltas {
        struct Perda {
            std::optional<qint64> tinha;  // none: not counted
            qint64 voltaram = 0;
        };
        QMap<QString, Perda> perdas;
        QStringList tabelas;
        // One line each, as the details give them.
        QStringList linhas() const;
    };
    static Faltas faltas(const QString &recuperado, const Conteudo &danificado, const QStringList &completas = {});
    // The rebuilt file opened as a start opens it (upgraded to this version,
    // its schema completed, which it keeps): why the program could not use it
    // (empty when it can: it holds the company, an operator who can log in and
    // the settings the start reads; a settings row the program builds on a
    // first start is built so), the tables of its version it lacked, and its
    // rows that point at a row it lacks while the damaged file at
    // `danificado` had it (or cannot tell), one line per table. Before the
    // checks, the rows the rescue could give no table go back into the
    // program's tables (achados_e_perdidos::devolver): into those the
    // opening created, or of `incompletas` (whose rows did not all come back).
    struct Abertura {
        QString motivo;
        QStringList tabelasCriadas;
        bool configuracaoRefeita = false;
        QStringList orfas;
        QMap<QString, qint64> devolvidas;
        QMap<QString, qint64> recusadas;
        QStringList incertas;  // one line per group of rows that fits no one table
        QStringList tabelasIncertas;
        QMap<qint64, qint64> ultimasVendas;  // by device, of the rows that are or may be sales
    };
    static Abertura abrirComoInicio(const QString &recuperado, const QString &danificado = {},
                                    const Progresso &progresso = {}, const QStringList &incompletas = {});
    // The rows of `db` that point at a row it lacks while the damaged file at
    // `danificado` had it (or cannot tell), one line per table and table
    // pointed at. Each missing key is looked up there once; the rows are
    // counted as they are read, never held. A table of `comoNoDanificado`
    // holds what the damaged file held: a row pointing at a row it lacks is
    // no loss.
    static QStringList linhasOrfas(SqlConnection &db, const QString &danificado, const Progresso &progresso = {},
                                   const QStringList &comoNoDanificado = {});
    // The rebuilt file opened again as the next start opens it: why the
    // program could not go on with it (empty when it can): the rows the
    // rescue gave no table are still apart, or a device would number its
    // next sale at or below one the damaged file held (`ultimasVendas`).
    static QString conferirProximoInicio(const QString &recuperado, const QMap<qint64, qint64> &ultimasVendas);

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
