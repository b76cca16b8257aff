#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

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

    // Rescues what the damaged file's pages still hold (.recover) into a new
    // file beside it, and puts that file in place only when it is sound and
    // holds what could be read of the damaged one; the damaged file is then
    // kept under its deleted-database name. On failure nothing changes: the
    // damaged file stays at the database path (ErroBancoDados, the tool's
    // text in its details).
    void restaurarBancoDeDadosCorrompido();

    // The damaged file set aside, the script, the rebuilt file before it takes
    // the database's place, and the name the damaged file is kept under.
    static QString caminhoCorrompido(const QString &databasePath);
    static QString caminhoScript(const QString &databasePath);
    static QString caminhoRecuperado(const QString &databasePath);
    static QString caminhoDeletado(const QString &databasePath);

    // What a database file holds, as far as it can be read: its schema version
    // and, by table, its number of rows (none when the table cannot be read).
    struct Conteudo {
        std::optional<int> versao;
        QMap<QString, std::optional<qint64>> linhas;
    };
    static Conteudo lerConteudo(const QString &path);
    // Why the rebuilt file cannot take the damaged one's place (empty when it
    // can): it must open, pass the integrity check, keep the schema version
    // and hold every row of every table that could be read, and the company.
    static QString motivoRecusa(const QString &recuperado, const Conteudo &danificado);
    // Why the program could not use the rebuilt file (empty when it can):
    // opened as a start opens it (upgraded to this version, its schema
    // completed, which it keeps), it must hold the company, the settings the
    // start reads and an operator who can log in.
    static QString motivoRecusaNaAbertura(const QString &recuperado);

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
