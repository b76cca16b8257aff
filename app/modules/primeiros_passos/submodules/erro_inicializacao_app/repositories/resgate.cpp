#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/linha_inteira.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace etapas_do_reparo {

QString emPortugues(const QByteArray &erros) {
    const QString texto = QString::fromUtf8(erros).trimmed();
    // Its own text, English and at times thousands of lines (a statement it
    // refused each), goes whole to the day's log.
    Logger::saveLogFile(QStringLiteral("Saída do sqlite3 no reparo do banco de dados:\n") + texto, std::nullopt, true);
    struct Motivo {
        const char *ingles, *portugues;
    };
    static const Motivo motivos[] = {
        {"database or disk is full", "o disco está cheio"},
        {"no such table", "uma tabela que não existe"},
        {"no such column", "uma coluna que não existe"},
        {"UNIQUE constraint failed", "uma linha repetida"},
        {"NOT NULL constraint failed", "um valor obrigatório em branco"},
        {"FOREIGN KEY constraint failed", "uma ligação a uma linha que não existe"},
        {"CHECK constraint failed", "um valor que uma regra da tabela recusa"},
        {"malformed", "uma parte do arquivo danificada"},
        {"disk I/O error", "um erro de leitura ou gravação no disco"},
        {"out of memory", "falta de memória"},
        {"unable to open", "um arquivo que não abre"},
        {"readonly", "um arquivo que não pode ser gravado"},
        {"already exists", "uma tabela ou índice que já existe"},
        {"syntax error", "um comando que não se entende"},
        {"interrupt", "a operação interrompida"},
    };
    QList<std::pair<QString, qint64>> vistos;  // in the order first met
    qint64 linhas = 0;
    for (const QString &l : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        ++linhas;
        QString motivo = QStringLiteral("outro erro");
        for (const Motivo &m : motivos)
            if (l.contains(QLatin1String(m.ingles), Qt::CaseInsensitive)) {
                motivo = QString::fromUtf8(m.portugues);
                break;
            }
        auto it = std::find_if(vistos.begin(), vistos.end(), [&](const auto &v) { return v.first == motivo; });
        if (it == vistos.end()) vistos.push_back({motivo, 1});
        else ++it->second;
    }
    QStringList partes;
    for (const auto &[motivo, n] : vistos) partes << QStringLiteral("%1 (%2 vez(es))").arg(motivo, numero(n));
    return QStringLiteral("o sqlite3 informou %1 erro(s): %2. O texto do sqlite3 ficou no registro de mensagens do dia, na pasta %3.")
        .arg(numero(linhas), emLista(partes), QDir::toNativeSeparators(Logger::loadLogsPath()));
}

namespace {

void encerrar(QProcess &p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(5000);
}

// What the tool wrote on its standard error, or its exit code.
QString falhaDa(const QProcess &p, const QByteArray &erros) {
    return erros.trimmed().isEmpty() ? QStringLiteral("código %1").arg(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1)
                                     : emPortugues(erros);
}

bool falhou(const QProcess &p, const QByteArray &erros) {
    return p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !erros.trimmed().isEmpty();
}

// The default a column of the damaged file declares, when it is a plain
// value (a number, a text, NULL): a row written before the column was added
// reads it. An expression is not taken from a damaged file.
std::optional<QVariant> valorPadrao(const QVariant &declarado) {
    if (declarado.isNull()) return std::nullopt;
    QString t = declarado.toString().trimmed();
    while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) t = t.mid(1, t.size() - 2).trimmed();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QVariant();
    bool ok = false;
    if (const qlonglong i = t.toLongLong(&ok); ok) return QVariant(i);
    if (const double d = t.toDouble(&ok); ok) return QVariant(d);
    for (const QChar aspa : {QLatin1Char('\''), QLatin1Char('"')})
        if (t.size() >= 2 && t.startsWith(aspa) && t.endsWith(aspa))
            return QVariant(t.mid(1, t.size() - 2).replace(QString(2, aspa), QString(aspa)));
    return std::nullopt;
}

}  // namespace

bool lePaginas(const QString &programa, int tempoLimiteMs) {
    try {
        const auto e = ErroInicializacaoAppRepositoryLocal::executar(
            programa, {QStringLiteral(":memory:"), QStringLiteral("SELECT 1 FROM sqlite_dbpage LIMIT 0;")}, tempoLimiteMs);
        return e.exitCode == 0 && e.erros.trimmed().isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

Ferramenta ferramenta(const Repo::Opcoes &opcoes) {
    Ferramenta f;
    f.programa = opcoes.ferramenta.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("sqlite3")) : opcoes.ferramenta;
    if (f.programa.isEmpty() || !QFileInfo::exists(f.programa))
        throw AppException(QStringLiteral("sqlite3 não encontrado.\nEste programa é necessário para restauração do "
                                          "banco de dados corrompido.\nCaminho: %1")
                               .arg(f.programa.isEmpty() ? QStringLiteral("sqlite3 (PATH)") : f.programa));
    // Loaded by a name relative to its own folder, so no character of that
    // folder's path reaches the tool's command line.
    if (!lePaginas(f.programa, opcoes.tempoLimiteMs)) {
        const QFileInfo leitor(opcoes.leitorPaginas.isEmpty()
                                   ? QCoreApplication::applicationDirPath() + QStringLiteral("/leitor_paginas_sqlite.so")
                                   : opcoes.leitorPaginas);
        if (leitor.isFile()) {
            f.pastaLeitor = leitor.absolutePath();
            f.carga = {QStringLiteral("-cmd"), QStringLiteral(".load \"./%1\" sqlite3_leitorpaginas_init").arg(leitor.fileName())};
        }
    }
    return f;
}

// The rescue: .recover reads the damaged file and writes the SQL of what it
// finds; that text is read as it comes and fed, as it comes, into a second
// run of the tool that builds `recuperado` from it. Nothing holds the script
// whole: the two runs and this loop each keep a few blocks of it. The count
// of rows passed on shows while it runs.
Resgate resgatar(const Ferramenta &f, const QString &banco, const QString &recuperado, int tempoLimiteMs,
                 const std::function<void(const QString &)> &etapa) {
    const QString &programa = f.programa;
    constexpr qint64 kBloco = 1 << 20, kFila = 4 << 20;
    QProcess leitura, escrita;
    leitura.setProgram(programa);
    leitura.setArguments(f.carga + QStringList{banco, QStringLiteral(".recover")});
    if (!f.pastaLeitor.isEmpty()) leitura.setWorkingDirectory(f.pastaLeitor);
    escrita.setProgram(programa);
    escrita.setArguments({recuperado});
    escrita.start(QIODevice::ReadWrite);
    leitura.start(QIODevice::ReadWrite);
    const auto iniciou = [&](QProcess &p) {
        if (!p.waitForStarted(10000)) {
            encerrar(leitura);
            encerrar(escrita);
            throw AppException(QStringLiteral("Não foi possível executar %1: %2").arg(programa, p.errorString()));
        }
    };
    iniciou(escrita);
    iniciou(leitura);
    leitura.closeWriteChannel();
    QByteArray errosLeitura, errosEscrita, resto;
    qint64 linhas = 0;
    QElapsedTimer semNovidade, aviso;
    semNovidade.start();
    aviso.start();
    const auto esgotado = [&] {
        encerrar(leitura);
        encerrar(escrita);
        throw AppException(QStringLiteral("O sqlite3 não terminou em %1 segundo(s).").arg(tempoLimiteMs / 1000));
    };
    // Until the rebuild holds no more than `fila` bytes still to take; a
    // rebuild that takes none for the time limit is stopped.
    const auto escoar = [&](qint64 fila) {
        QElapsedTimer parada;
        parada.start();
        while (escrita.bytesToWrite() > fila && escrita.state() == QProcess::Running) {
            if (escrita.waitForBytesWritten(200)) parada.restart();
            else if (parada.elapsed() > tempoLimiteMs) esgotado();
            errosEscrita += escrita.readAllStandardError();
        }
    };
    const auto passar = [&](const QByteArray &bloco) {
        // The statements are one a line: the rows are the lines that insert.
        const QByteArray texto = resto + bloco;
        qsizetype inicio = 0;
        for (qsizetype fim; (fim = texto.indexOf('\n', inicio)) >= 0; inicio = fim + 1)
            if (texto.mid(inicio, 7) == "INSERT ") ++linhas;
        resto = texto.mid(inicio, 16);
        escrita.write(bloco);
        escoar(kFila);
        errosEscrita += escrita.readAllStandardError();
        if (aviso.elapsed() >= 400) {
            etapa(QStringLiteral("Recuperando as linhas do arquivo danificado... (%1 linhas)").arg(numero(linhas)));
            aviso.restart();
        }
    };
    Resgate r;
    // The rebuild stopped before the rescue ended: what the rescue still
    // writes has nowhere to go, and is not waited for.
    const auto parouAntes = [&] {
        encerrar(leitura);
        errosEscrita += escrita.readAllStandardError();
        r.falhaReconstrucao = QStringLiteral("o sqlite3 que reconstrói o banco terminou antes do fim da recuperação (%1)")
                                  .arg(falhaDa(escrita, errosEscrita));
        return r;
    };
    // Its end is noticed only when asked for.
    const auto terminou = [&escrita] { return escrita.state() == QProcess::NotRunning || escrita.waitForFinished(0); };
    for (;;) {
        if (terminou()) return parouAntes();
        if (leitura.bytesAvailable() > 0) {
            passar(leitura.read(kBloco));
            semNovidade.restart();
            continue;
        }
        if (leitura.state() == QProcess::NotRunning) break;
        if (!leitura.waitForReadyRead(200)) {
            errosLeitura += leitura.readAllStandardError();
            if (semNovidade.elapsed() > tempoLimiteMs) esgotado();
        }
        errosLeitura += leitura.readAllStandardError();
    }
    // Ended: what is left of its output is already here.
    while (leitura.bytesAvailable() > 0) {
        if (terminou()) return parouAntes();
        passar(leitura.read(kBloco));
    }
    errosLeitura += leitura.readAllStandardError();
    if (falhou(leitura, errosLeitura)) {
        encerrar(escrita);
        r.falhaRecuperacao = falhaDa(leitura, errosLeitura);
        return r;
    }
    etapa(QStringLiteral("Recuperando as linhas do arquivo danificado... (%1 linhas)").arg(numero(linhas)));
    escoar(0);
    if (terminou()) return parouAntes();
    escrita.closeWriteChannel();
    // The last statements build the indexes: no output, only time.
    if (!escrita.waitForFinished(std::max(tempoLimiteMs, 1000))) esgotado();
    errosEscrita += escrita.readAllStandardError();
    if (falhou(escrita, errosEscrita)) r.falhaReconstrucao = falhaDa(escrita, errosEscrita);
    return r;
}

}  // namespace etapas_do_reparo

using namespace etapas_do_reparo;

ErroInicializacaoAppRepositoryLocal::Conteudo ErroInicializacaoAppRepositoryLocal::lerConteudo(const QString &path) {
    Conteudo c;
    c.vista = std::make_shared<vista_danificada::Vista>(path);
    const vista_danificada::Vista &v = *c.vista;
    if (!v.legivel()) return c;
    c.versao = v.versao();
    c.primeiraPaginaPerdida = v.primeiraPaginaRefeita();
    c.cortado = v.cortado();
    // As a new file of this version, as far as the declarations that read
    // show: one of a table the upgrades leave in another order at least.
    bool comoNovo = !c.versao || *c.versao == SQFLiteHelper::kDatabaseVersion, reordenavelLida = false;
    try {
        const auto db = v.abrir();
        const auto programa = SchemaRegistry::freshInMemory(false);
        const auto colunas = [](SqlConnection &d, const QString &t, QList<std::optional<QVariant>> *padroes = nullptr) {
            QStringList out;
            for (const auto &r : d.query(QStringLiteral("SELECT name, dflt_value FROM pragma_table_info(?) ORDER BY cid"), {t})) {
                out << r.value(QStringLiteral("name")).toString();
                if (padroes) *padroes << valorPadrao(r.value(QStringLiteral("dflt_value")));
            }
            return out;
        };
        QMap<QString, qint64> raizes;  // of every table and index, by name
        for (const auto &d : v.esquema()) raizes.insert(d.nome, d.raiz);
        for (const auto &d : v.esquema()) {
            if (d.tipo != QLatin1String("table") || d.nome.startsWith(QLatin1String("sqlite_"))) continue;
            Conteudo::Tabela t;
            QStringList proprias;
            QList<std::optional<QVariant>> padroes;
            try {
                proprias = colunas(*db, d.nome, &padroes);
            } catch (const std::exception &) {
            }
            c.origem.raizes.insert(d.raiz, d.nome);
            c.origem.colunas.insert(d.nome, proprias);
            c.origem.padroes.insert(d.nome, padroes);
            const QStringList doPrograma = colunas(*programa, d.nome);
            if (!doPrograma.isEmpty() && proprias != doPrograma) comoNovo = false;
            reordenavelLida = reordenavelLida || achados_e_perdidos::reordenadasPelasAtualizacoes().contains(d.nome);
            const vista_danificada::Arvore a = v.arvores().value(d.raiz);
            t.lidas = a.celulas;
            QString chave;
            try {
                chave = linha_inteira::chave(*db, d.nome);
                const QString inteira = linha_inteira::condicao(*db, d.nome);
                t.inteiras = contar(*db, QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2").arg(identificador(d.nome), inteira));
                // A row the damage cut whose key still reads: the rescue gives
                // its text back cut short at the first zero, as if whole.
                if (!chave.isEmpty() && *t.inteiras < a.celulas)
                    for (const auto &r : db->query(QStringLiteral("SELECT %1 AS k FROM %2 WHERE NOT (%3) AND %4")
                                                       .arg(identificador(chave), identificador(d.nome), inteira,
                                                            linha_inteira::formaDeChave(identificador(chave)))))
                        c.cortadas[d.nome] << r.value(QStringLiteral("k")).toString();
            } catch (const std::exception &) {
            }
            // The rows the damage cut that the view left out: their keys, where the cut left them.
            if (const qsizetype i = proprias.indexOf(chave); !chave.isEmpty() && i >= 0)
                for (const QList<QVariant> &r : v.cortadas().value(d.raiz))
                    if (i < r.size() && r[i].typeId() == QMetaType::QString && linha_inteira::ehChave(r[i].toString()))
                        c.cortadas[d.nome] << r[i].toString();
            if (a.inteira() && t.inteiras) t.tinha = a.celulas;
            t.chaveLegivel = a.inteira() && t.inteiras == a.celulas;
            // An index whose pages all read names every row the table had;
            // any other names at least the rows whose own pages were lost.
            try {
                for (const auto &i : db->query(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE partial = 0"), {d.nome})) {
                    const QString indice = i.value(QStringLiteral("name")).toString();
                    const vista_danificada::Arvore ai = v.arvores().value(raizes.value(indice));
                    if (ai.raiz > 0 && ai.inteira()) t.tinha = std::max(t.tinha.value_or(a.celulas), ai.celulas);
                    if (ai.raiz > 0 && ai.inteira() && !chave.isEmpty() &&
                        db->query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno LIMIT 1"), {indice})
                                .value(0)
                                .value(QStringLiteral("name"))
                                .toString() == chave)
                        t.chaveLegivel = true;
                    if (ai.raiz > 0 && !a.inteira() && !d.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
                        t.semPagina = std::max(t.semPagina, contar(*db, QStringLiteral("SELECT count(*) AS n FROM (SELECT rowid AS r FROM %1 "
                                                                                    "INDEXED BY %2) WHERE r NOT IN (SELECT rowid FROM %1 "
                                                                                    "NOT INDEXED)")
                                                                         .arg(identificador(d.nome), identificador(indice))));
                }
            } catch (const std::exception &) {
            }
            c.tabelas.insert(d.nome, t);
        }
        c.origem.comoArquivoNovo = comoNovo && reordenavelLida;
        if (c.tabelas.contains(QStringLiteral("venda"))) {
            try {
                for (const auto &r : db->query(QStringLiteral("SELECT codigo_dispositivo AS d, max(codigo_venda) AS c FROM venda WHERE "
                                                              "%1 GROUP BY 1")
                                                   .arg(linha_inteira::condicao(*db, QStringLiteral("venda")))))
                    c.ultimasVendas.insert(r.value(QStringLiteral("d")).toLongLong(), r.value(QStringLiteral("c")).toLongLong());
            } catch (const std::exception &) {
            }
        }
    } catch (const std::exception &e) {
        // Whatever was read before the failure stands.
        qWarning().noquote() << "Arquivo danificado lido só em parte:" << exceptionText(e);
    }
    return c;
}

std::optional<int> ErroInicializacaoAppRepositoryLocal::versaoDoEsquema(const Conteudo &danificado) {
    const auto programa = SchemaRegistry::freshInMemory(false);
    int doPrograma = 0;
    for (auto it = danificado.origem.colunas.cbegin(); it != danificado.origem.colunas.cend(); ++it) {
        QSet<QString> esperadas;
        for (const auto &r : programa->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {it.key()}))
            esperadas.insert(r.value(QStringLiteral("name")).toString());
        if (esperadas.isEmpty()) continue;
        if (QSet<QString>(it->cbegin(), it->cend()) != esperadas) return std::nullopt;
        ++doPrograma;
    }
    if (doPrograma == 0) return std::nullopt;
    return SQFLiteHelper::kDatabaseVersion;
}
