#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// What the start-up error page needs when the database may not open normally,
// and the rebuild of a damaged database file with the SQLite command-line tool.
class ErroInicializacaoAppRepositoryLocal {
public:
    struct Opcoes {
        QString databasePath;  // default: SQFLiteHelper::getPath
        QString ferramenta;    // default: the installed sqlite3 on the PATH
        int tempoLimiteMs = 5 * 60 * 1000;
        std::function<void()> fecharBanco;  // default: SQFLiteHelper::closeDb
    };
    ErroInicializacaoAppRepositoryLocal() = default;
    explicit ErroInicializacaoAppRepositoryLocal(Opcoes opcoes) : opcoes_(std::move(opcoes)) {}

    // Dumps what can be read of the damaged file and rebuilds it from that.
    // On failure the damaged file is back at the database path.
    void restaurarBancoDeDadosCorrompido();

    // The damaged file set aside, the script, and the file kept after a repair.
    static QString caminhoCorrompido(const QString &databasePath);
    static QString caminhoScript(const QString &databasePath);
    static QString caminhoDeletado(const QString &databasePath);
    // A dump of a damaged file ends by rolling back; the rows it holds are to be kept.
    static QByteArray confirmarDump(QByteArray dump);

    struct Execucao {
        int exitCode = -1;
        QByteArray saida;
        QByteArray erros;
    };
    // Runs the tool with an argument list (no shell), standard input closed.
    static Execucao executar(const QString &programa, const QStringList &argumentos, int tempoLimiteMs);

private:
    Opcoes opcoes_;
};
