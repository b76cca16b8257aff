#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.h"
#include "app/shared/database/arquivo_banco.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

using namespace etapas_do_reparo;

namespace {

const char *const kPrefixo = "Erro ao restaurar o banco de dados: ";

QString semExtensao(const QString &path) {
    return path.endsWith(QLatin1String(".db")) ? path.left(path.size() - 3) : path;
}

// The damaged file is kept whole under its own name before the rebuilt one
// takes the database's name in one step: whenever the process stops, the
// database path holds one of the two.
void porNoLugar(const QString &recuperado, const QString &banco, const QString &deletado) {
    arquivo_banco::copiarInteiro(banco, deletado);
    QStringList movidos;
    for (const QString &c : companheiros())
        if (QFile::exists(banco + c) && QFile::rename(banco + c, deletado + c)) movidos << c;
    try {
        arquivo_banco::substituir(recuperado, banco);
    } catch (...) {
        for (const QString &c : movidos) QFile::rename(deletado + c, banco + c);
        removerComCompanheiros(deletado);
        throw;
    }
}

// The room a repair of `banco` takes beside it at most: the rebuilt file,
// as big as the damaged one, and the damaged one's copy kept after it.
qint64 espacoDoReparo(const QString &banco) {
    qint64 tamanho = QFileInfo(banco).size();
    for (const QString &c : companheiros()) tamanho += QFileInfo(banco + c).size();
    return 2 * tamanho + (1 << 20);
}

}  // namespace

QString ErroInicializacaoAppRepositoryLocal::caminhoCorrompido(const QString &p) {
    return semExtensao(p) + QStringLiteral("_corrompido.db");
}
QString ErroInicializacaoAppRepositoryLocal::caminhoScript(const QString &p) { return semExtensao(p) + QStringLiteral(".sql"); }
QString ErroInicializacaoAppRepositoryLocal::caminhoRecuperado(const QString &p) {
    return semExtensao(p) + QStringLiteral("_recuperado.db");
}
QString ErroInicializacaoAppRepositoryLocal::caminhoDeletado(const QString &p) {
    return arquivo_banco::caminhoCopiaDeletada(caminhoCorrompido(p), QDateTime::currentDateTime());
}

const ErroInicializacaoAppRepositoryLocal::Perda *ErroInicializacaoAppRepositoryLocal::Reparo::perda(const QString &t) const {
    for (const Perda &p : perdas)
        if (p.tabela == t) return &p;
    return nullptr;
}

ErroInicializacaoAppRepositoryLocal::Execucao ErroInicializacaoAppRepositoryLocal::executar(const QString &programa,
                                                                                              const QStringList &argumentos,
                                                                                              int tempoLimiteMs,
                                                                                              const QString &pasta) {
    QProcess p;
    p.setProgram(programa);
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    p.setArguments(argumentos);
    p.start(QIODevice::ReadWrite);
    if (!p.waitForStarted(10000))
        throw AppException(QStringLiteral("Não foi possível executar %1: %2").arg(programa, p.errorString()));
    p.closeWriteChannel();
    if (!p.waitForFinished(tempoLimiteMs)) {
        p.kill();
        p.waitForFinished(5000);
        throw AppException(QStringLiteral("O sqlite3 não terminou em %1 segundo(s).").arg(tempoLimiteMs / 1000));
    }
    Execucao e;
    e.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = p.readAllStandardOutput();
    e.erros = p.readAllStandardError();
    return e;
}

ErroInicializacaoAppRepositoryLocal::Reparo ErroInicializacaoAppRepositoryLocal::restaurarBancoDeDadosCorrompido(
    const Progresso &progresso) {
    const Progresso etapa = [&progresso](const QString &texto) {
        if (progresso) progresso(QStringLiteral("Restaurando o banco de dados...\n") + texto);
    };
    // Absolute: the rescue may run in the folder of the page reader.
    const QString banco =
        QFileInfo(opcoes_.databasePath.isEmpty() ? SQFLiteHelper::getPath() : opcoes_.databasePath).absoluteFilePath();
    const QString script = caminhoScript(banco);
    const QString recuperado = caminhoRecuperado(banco);
    try {
        if (!QFileInfo::exists(banco)) throw AppException(QStringLiteral("Banco de dados não encontrado."));
        if (opcoes_.fecharBanco) opcoes_.fecharBanco();
        else SQFLiteHelper::closeDb();
        const Ferramenta ferramenta = etapas_do_reparo::ferramenta(opcoes_);

        etapa(QStringLiteral("Lendo o arquivo danificado..."));
        Conteudo danificado = lerConteudo(banco);
        // A header lost with the first page took the schema version: the
        // schema the file still declares tells it, or nothing can.
        std::optional<int> versao = danificado.versao;
        if (!versao && danificado.primeiraPaginaPerdida) {
            versao = versaoDoEsquema(danificado);
            if (!versao)
                recusar(banco, QStringLiteral("A primeira página do arquivo danificado, com o cabeçalho e o início do esquema, "
                                              "se perdeu, e as tabelas que o arquivo ainda declara não são as desta versão do "
                                              "programa: não há como saber em que versão os dados foram gravados."));
        }

        // The rescue is rebuilt beside the damaged file, which stays where it is until the rebuilt one is sound.
        removerComCompanheiros(recuperado);
        QFile::remove(script);
        etapa(QStringLiteral("Recuperando as linhas do arquivo danificado..."));
        const Resgate resgate = resgatar(ferramenta, banco, recuperado, opcoes_.tempoLimiteMs, etapa);
        if (!resgate.falhaRecuperacao.isEmpty()) {
            QString texto = QStringLiteral("Erro durante a recuperação do banco: ") + resgate.falhaRecuperacao;
            // A build without the page table answers .recover with a bare "SQL
            // logic error": the data may well be rescuable with another build.
            if (ferramenta.carga.isEmpty() && !lePaginas(ferramenta.programa, opcoes_.tempoLimiteMs))
                texto += QStringLiteral("\nO sqlite3 em %1 não lê as páginas do arquivo (falta-lhe a tabela sqlite_dbpage, "
                                        "de que o .recover precisa): a recuperação pede um sqlite3 completo.")
                             .arg(ferramenta.programa);
            recusar(banco, texto);
        }
        // The tool goes on past a statement that fails and still exits with 0:
        // whatever it wrote on its standard error is a part of the rescue lost.
        if (!resgate.falhaReconstrucao.isEmpty())
            recusar(banco, QStringLiteral("A reconstrução do banco recuperado falhou: ") + resgate.falhaReconstrucao);
        if (!danificado.versao && versao) SqlConnection(recuperado, false).execute(QStringLiteral("PRAGMA user_version = %1").arg(*versao));
        etapa(QStringLiteral("Conferindo o banco recuperado..."));
        if (const QString motivo = motivoRecusa(recuperado, versao); !motivo.isEmpty()) recusar(banco, motivo);

        // The rebuilt file goes in only once the program has opened it as a
        // start does (upgraded, its schema completed, the rows the rescue
        // gave no table put back, the rows the damage cut taken out) and
        // found in it what the start needs to reach the login.
        const Abertura aberta = abrirComoInicio(recuperado, danificado, etapa, incompletas(danificado));
        const bool cidades = completarCidades(recuperado);
        if (!aberta.motivo.isEmpty()) {
            QStringList perdidas = aberta.tabelasCriadas, nadaAchado;
            perdidas.removeIf([&](const QString &t) { return aberta.devolucao.devolvidas.value(t) > 0; });
            for (const QString &t : perdidas)
                if (!danificado.tabelas.contains(t) && !aberta.devolucao.grupos.contains(t) && !aberta.devolucao.semOrdem.contains(t) &&
                    !aberta.devolucao.foraDaOrdem.contains(t))
                    nadaAchado << t;
            perdidas.removeIf([vazias = vaziasSemDeclaracao(danificado, nadaAchado)](const QString &t) { return vazias.contains(t); });
            const QString lista = listaDeTabelas(perdidas);
            recusar(banco, lista.isEmpty() ? aberta.motivo : aberta.motivo + QLatin1Char('\n') + lista);
        }

        etapa(QStringLiteral("Comparando o banco recuperado com o arquivo danificado..."));
        Reparo reparo;
        reparo.configuracaoRefeita = aberta.configuracaoRefeita;
        Balanco balanco = comparar(banco, recuperado, danificado, aberta, completas(cidades, reparo.configuracaoRefeita));
        reparo.tabelasPerdidas = balanco.tabelasPerdidas;
        const QList<Refeitas> refeitas = manterLigacoes(recuperado, danificado, balanco, etapa);
        for (const Perda &p : balanco.perdas)
            if (!p.tinha || p.perdidas() > 0) reparo.perdas << p;
        reparo.incertas = linhasIncertas(aberta.devolucao);
        reparo.presumidas = linhasPresumidas(aberta.devolucao);
        bool numerosSabidos = false;
        QSet<QString> semLugar;
        for (const Refeitas &r : refeitas)
            if (r.tabela == QLatin1String("venda")) semLugar = r.semLugar;
        const qint64 ultima = numerar(recuperado, danificado, aberta, reparo, semLugar, numerosSabidos);
        // The sums name sales by their number: once the numbering gave the rebuilt ones theirs.
        conferirContas(recuperado, danificado, aberta, reparo);
        descreverRefeitas(refeitas, numerosSabidos, reparo);
        etapa(QStringLiteral("Compactando o banco recuperado..."));
        compactar(recuperado);
        etapa(QStringLiteral("Abrindo o banco recuperado como o próximo início..."));
        if (const QString porque = conferirProximoInicio(recuperado, ultima); !porque.isEmpty()) recusar(banco, porque);

        reparo.guardado = caminhoDeletado(banco);
        danificado.vista.reset();
        porNoLugar(recuperado, banco, reparo.guardado);
        // The damage met in use was the old file's.
        banco_danificado::limparMarca();
        QFile::remove(script);
        return reparo;
    } catch (const std::exception &e) {
        QFile::remove(script);
        removerComCompanheiros(recuperado);
        // A write of the repair on a full disk (the rebuilt file, its
        // rewrites, the copy set aside): freeing room and trying again
        // repairs, nothing calls for a backup.
        const auto *b = dynamic_cast<const ErroBancoDados *>(&e);
        const auto *d = dynamic_cast<const DatabaseException *>(&e);
        const QString texto = exceptionText(e) + (b ? QLatin1Char('\n') + b->detalhes() : QString());
        if ((d && d->primaryCode() == SQLITE_FULL) || arquivo_banco::discoCheio(texto))
            throw ErroBancoDados(QString::fromUtf8(kPrefixo) + arquivo_banco::semEspaco(QFileInfo(banco).absolutePath(), espacoDoReparo(banco)),
                                 b ? b->detalhes() : exceptionText(e));
        if (b)
            throw ErroBancoDados(QString::fromUtf8(kPrefixo) + b->message(), b->detalhes());
        throw AppException(QString::fromUtf8(kPrefixo) + exceptionText(e));
    }
}
