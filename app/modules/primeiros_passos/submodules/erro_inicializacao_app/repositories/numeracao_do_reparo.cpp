#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"

#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/sqflite_abertura.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/number_extensions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <set>
#include <tuple>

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

// What a sale put back in part says of itself (ligacoes_do_reparo.cpp).
const char *const kRefeita = "Venda recuperada em parte: %";

QString quando(const QString &iso) {
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : iso;
}

// The sales whose own row the damage took while their lines or payments
// stayed, put back in part with no number: each takes a number missing
// between the whole sales written before and after it (its rowid, where the
// damaged file's index still told it, says where it stood), where exactly as
// many are missing there as were put back: a device numbers its sales as it
// writes them. Otherwise it keeps none. The sales lost, by number and
// amount, for the shop. Those of this computer still without one take the
// numbers no sale holds up to `ultimaDoDispositivo` where they are as many,
// else new numbers after it: a sale numbered 0 would go up as such and meet
// every other sale put back so (the cloud's copy, where the shop syncs,
// gives it back whole, with its own number).
// Where this device's numbering was last moved forward (a check with the
// cloud's copy): the number it was moved to, and when.
struct Salto {
    qint64 para = 0;
    QString em;
};

// The number a sale's receivables print of it ("001.1007-1/2": its device's
// code, its own number), held by no other sale of that device.
qint64 numeroDasContas(SqlConnection &db, const QString &venda, int dispositivo) {
    if (!tabelasDe(db).contains(QStringLiteral("conta_pagar_receber"))) return 0;
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,9})\\.(\\d{1,9})-\\d+/\\d+$"));
    for (const auto &c : db.query(QStringLiteral("SELECT documento FROM conta_pagar_receber WHERE id_venda = ? AND documento IS NOT "
                                                 "NULL ORDER BY data_hora_criado"),
                                  {venda})) {
        const auto m = forma.match(c.value(QStringLiteral("documento")).toString().trimmed());
        if (!m.hasMatch() || m.captured(1).toInt() != dispositivo) continue;
        const qint64 n = m.captured(2).toLongLong();
        if (n > 0 && contar(db, QStringLiteral("SELECT count(*) AS n FROM venda WHERE codigo_dispositivo = ? AND codigo_venda = ? AND "
                                               "id_venda <> ?"),
                            {dispositivo, n, venda}) == 0)
            return n;
    }
    return 0;
}

QStringList numerarRefeitas(SqlConnection &db, qint64 ultimaConhecida, int dispositivo, qint64 ultimaDoDispositivo, const Salto &salto,
                            bool todasRefeitas, const QSet<QString> &semLugar, bool &numerosNovos, bool &numerosSabidos, qint64 mostrada,
                            std::optional<qint64> perdidas) {
    struct Refeita {
        QString id, criada;
        int dispositivo = 0;
        qint64 linha = 0;
        double valor = 0;
        qint64 codigo = 0;
        QString estado;  // what its parts tell of it, for the shop
        bool numeroNovo = false;
        bool numeroPresumido = false;  // one of the numbers left, by the order the sales were made
    };
    // Finished only when its payments show it paid (ligacoes_do_reparo.cpp):
    // presumed from them, never as it was (the sale's own row held its state).
    const auto estado = [](const QVariantMap &r) {
        if (!r.value(QStringLiteral("data_hora_deletado")).isNull())
            return QStringLiteral(" Tinha sido excluída em %1, como mostram os seus itens e pagamentos: volta excluída e não conta nos "
                                  "totais.")
                .arg(quando(r.value(QStringLiteral("data_hora_deletado")).toString()));
        const bool concluida = !r.value(QStringLiteral("data_hora_finalizada")).isNull();
        const bool contas = r.value(QStringLiteral("contas")).toBool();
        switch (r.value(QStringLiteral("tipo_venda")).toInt()) {
        case 3:
            return !concluida ? QStringLiteral(" Era de mesa ou comanda e volta em aberto: os pagamentos que ficaram não somam o seu "
                                               "total; não se sabe se a conta já tinha sido fechada: confira-a.")
                   : contas   ? QStringLiteral(" Era de mesa ou comanda e volta concluída, como mostram as suas contas a receber.")
                              : QStringLiteral(" Era de mesa ou comanda e volta concluída, como se presume: os pagamentos que ficaram "
                                               "somam o seu total; confira-a.");
        case 2:
            return concluida ? QStringLiteral(" Era de delivery e volta concluída, como se presume: os pagamentos que ficaram somam o "
                                              "seu total; a situação da entrega não se sabe.")
                             : QStringLiteral(" Era de delivery e volta em aberto: os pagamentos que ficaram não somam o seu total e "
                                              "a situação da entrega não se sabe; confira-a.");
        default:
            return concluida ? QString()
                             : QStringLiteral(" Não há como saber se foi concluída (os pagamentos que ficaram não somam o seu total, e "
                                              "nada diz de que tipo era): volta em aberto e não conta como vendida; confira-a.");
        }
    };
    QList<Refeita> refeitas;
    for (const auto &r : db.query(QStringLiteral("SELECT rowid AS linha, id_venda, codigo_dispositivo, data_hora_criado, valor_total, "
                                                 "data_hora_finalizada, tipo_venda, data_hora_deletado, EXISTS (SELECT 1 FROM conta_pagar_receber c WHERE c.id_venda = "
                                                 "venda.id_venda) AS contas FROM venda WHERE codigo_venda = 0 AND observacao "
                                                 "LIKE ? ORDER BY codigo_dispositivo, rowid"),
                                  {QString::fromUtf8(kRefeita)}))
        refeitas.push_back({r.value(QStringLiteral("id_venda")).toString(), r.value(QStringLiteral("data_hora_criado")).toString(),
                            r.value(QStringLiteral("codigo_dispositivo")).toInt(), r.value(QStringLiteral("linha")).toLongLong(),
                            r.value(QStringLiteral("valor_total")).toDouble(), 0, estado(r)});
    const auto numerar = [&db](Refeita &r, qint64 codigo) {
        r.codigo = codigo;
        db.execute(QStringLiteral("UPDATE venda SET codigo_venda = ? WHERE id_venda = ?"), {codigo, r.id});
    };
    // Its receivables print its number.
    for (Refeita &r : refeitas)
        if (const qint64 n = numeroDasContas(db, r.id, r.dispositivo)) numerar(r, n);
    // By the whole sales around it: the numbers before and after. Those whose
    // place the damaged file no longer told went in after every other row,
    // in the order their parts were made: where one stands among others, the
    // order of their numbers is presumed.
    QMap<std::tuple<int, qint64, qint64>, QList<int>> janelas;
    std::set<std::tuple<int, qint64, qint64>> comVendaDepois;  // the number after is a sale's, not the last the file shows
    for (int i = 0; i < refeitas.size(); ++i) {
        const Refeita &r = refeitas[i];
        if (r.codigo) continue;
        const QString perto = QStringLiteral("SELECT %1(codigo_venda) AS n FROM venda WHERE codigo_dispositivo = ? AND codigo_venda > 0 "
                                             "AND rowid %2 ?");
        const qint64 antes = contar(db, perto.arg(QStringLiteral("max"), QStringLiteral("<")), {r.dispositivo, r.linha});
        qint64 depois = contar(db, perto.arg(QStringLiteral("min"), QStringLiteral(">")), {r.dispositivo, r.linha});
        const bool vendaDepois = depois > 0;
        // After the last whole one: where every sale lost was put back, as
        // many as there are (0: the end open); else as far as the damaged
        // file shows numbers.
        if (depois == 0 && r.dispositivo == dispositivo && !todasRefeitas && ultimaConhecida > antes) depois = ultimaConhecida + 1;
        if (depois == 0 && todasRefeitas && r.dispositivo == dispositivo) {
            janelas[{r.dispositivo, antes, 0}] << i;
            continue;
        }
        if (depois > antes) janelas[{r.dispositivo, antes, depois}] << i;
        if (vendaDepois) comVendaDepois.insert({r.dispositivo, antes, depois});
    }
    const auto presumirOrdem = [&](const QList<int> &lista) {
        if (lista.size() < 2) return;
        if (std::none_of(lista.cbegin(), lista.cend(), [&](int i) { return semLugar.contains(refeitas[i].id); })) return;
        for (int i : lista) refeitas[i].numeroPresumido = true;
    };
    const auto livre = [&db](int d, qint64 de, qint64 ate) {
        return ate < de || contar(db, QStringLiteral("SELECT count(*) AS n FROM venda WHERE codigo_dispositivo = ? AND codigo_venda "
                                                     "BETWEEN ? AND ?"),
                                  {d, de, ate}) == 0;
    };
    for (auto it = janelas.cbegin(); it != janelas.cend(); ++it) {
        const auto [d, antes, depois] = it.key();
        const QList<int> &lista = it.value();
        const bool aberta = depois == 0;
        const bool salta = d == dispositivo && !salto.em.isEmpty() && salto.para > antes && (aberta || salto.para < depois);
        if (aberta ? !salta && livre(d, antes + 1, antes + lista.size()) : depois - antes - 1 == lista.size()) {
            qint64 codigo = antes;
            for (int i : lista) numerar(refeitas[i], ++codigo);
            presumirOrdem(lista);
            continue;
        }
        // Across the point this device's numbering was moved to: where every
        // sale lost was put back, those made before the move go on from the
        // whole sale before them, those made after it from that point, each in
        // the order written (a device numbers its sales as it writes them).
        if (!salta || !todasRefeitas) continue;
        qsizetype antesDoSalto = 0;
        while (antesDoSalto < lista.size() && refeitas[lista[antesDoSalto]].criada < salto.em) ++antesDoSalto;
        const bool emOrdem = std::all_of(lista.cbegin() + antesDoSalto, lista.cend(), [&](int i) { return !(refeitas[i].criada < salto.em); });
        const qint64 depoisDoSalto = lista.size() - antesDoSalto;
        const bool cabe = antes + antesDoSalto <= salto.para &&
                          (aberta || (comVendaDepois.count(it.key()) > 0 ? salto.para + depoisDoSalto == depois - 1
                                                                          : salto.para + depoisDoSalto >= depois - 1));
        if (!emOrdem || !cabe || !livre(d, antes + 1, antes + antesDoSalto) || !livre(d, salto.para + 1, salto.para + depoisDoSalto)) continue;
        for (qsizetype k = 0; k < lista.size(); ++k)
            numerar(refeitas[lista[k]], k < antesDoSalto ? antes + 1 + k : salto.para + 1 + (k - antesDoSalto));
        presumirOrdem(lista);
    }
    const bool semNumero = std::any_of(refeitas.cbegin(), refeitas.cend(), [](const Refeita &r) { return r.codigo == 0; });
    // Still without one: where exactly as many of this device's numbers up to
    // its last are held by no sale, they take them in the order they were
    // made (a device numbers its sales as it writes them). Of several, that
    // order is presumed: a sale's time is the first of its parts still there.
    QList<Refeita *> semNumeroAqui;
    for (Refeita &r : refeitas)
        if (r.codigo == 0 && r.dispositivo == dispositivo) semNumeroAqui << &r;
    std::stable_sort(semNumeroAqui.begin(), semNumeroAqui.end(), [](const Refeita *a, const Refeita *b) { return a->criada < b->criada; });
    const auto livres = db.query(QStringLiteral("WITH RECURSIVE n(c) AS (SELECT 1 UNION ALL SELECT c + 1 FROM n WHERE c < ?) SELECT c "
                                                "FROM n WHERE NOT EXISTS (SELECT 1 FROM venda WHERE codigo_dispositivo = ? AND "
                                                "codigo_venda = n.c) LIMIT ?"),
                                 {ultimaDoDispositivo, dispositivo, semNumeroAqui.size() + 1});
    const bool contados = !semNumeroAqui.isEmpty() && livres.size() == semNumeroAqui.size();
    qint64 novo = ultimaDoDispositivo;
    for (int i = 0; i < semNumeroAqui.size(); ++i) {
        Refeita &r = *semNumeroAqui[i];
        r.codigo = contados ? livres[i].value(QStringLiteral("c")).toLongLong() : ++novo;
        r.numeroNovo = !contados;
        r.numeroPresumido = contados && semNumeroAqui.size() > 1;
        numerosNovos = numerosNovos || r.numeroNovo;
        db.execute(QStringLiteral("UPDATE venda SET codigo_venda = ? WHERE id_venda = ?"), {r.codigo, r.id});
    }
    numerosSabidos =
        std::all_of(refeitas.cbegin(), refeitas.cend(), [](const Refeita &r) { return r.codigo != 0 && !r.numeroNovo && !r.numeroPresumido; });
    QStringList out;
    // Those the shop must check first: whose state the repair could only presume.
    std::stable_partition(refeitas.begin(), refeitas.end(), [](const Refeita &r) { return !r.estado.isEmpty(); });
    for (const Refeita &r : refeitas)
        out << (r.numeroNovo ? QStringLiteral("Venda %1 (%2), de %3: a venda e o seu número se perderam; foi refeita em parte com os "
                                              "itens, taxas e pagamentos que ficaram e recebeu um número novo, depois do último "
                                              "deste computador.")
                                   .arg(numeroDeVenda(r.dispositivo, r.codigo), ext::money(r.valor), quando(r.criada))
                : r.numeroPresumido
                    ? QStringLiteral("Venda %1 (%2), de %3: a venda e o seu número se perderam; foi refeita em parte com os itens, "
                                     "taxas e pagamentos que ficaram e recebeu um dos números que nenhuma venda tem, pela ordem em "
                                     "que as vendas foram feitas: confira-o nos comprovantes.")
                          .arg(numeroDeVenda(r.dispositivo, r.codigo), ext::money(r.valor), quando(r.criada))
                : r.codigo ? QStringLiteral("Venda %1 (%2), de %3: a venda se perdeu e foi refeita em parte com os itens, taxas e "
                                            "pagamentos que ficaram.")
                                 .arg(numeroDeVenda(r.dispositivo, r.codigo), ext::money(r.valor), quando(r.criada))
                           : QStringLiteral("Venda de %1 (%2): a venda e o seu número se perderam; foi refeita em parte, sem número, "
                                          "com os itens, taxas e pagamentos que ficaram.")
                               .arg(quando(r.criada), ext::money(r.valor))) +
                   r.estado;
    // The numbers of this computer that no sale holds now, up to the highest
    // it may have given: where sales were lost with all their parts (or a
    // rebuilt one kept none), theirs among them. Where every sale lost was
    // put back with a number, a number no sale holds was never given.
    if (todasRefeitas && !semNumero) return out;
    // Counted: the sales lost whole, and past the highest number held now only as many numbers as may be theirs.
    std::optional<qint64> perdidasInteiras;
    if (perdidas) {
        perdidasInteiras = std::max<qint64>(0, *perdidas - refeitas.size());
        const qint64 maior = contar(db, QStringLiteral("SELECT COALESCE(max(codigo_venda), 0) AS n FROM venda WHERE codigo_dispositivo = ?"),
                                    {dispositivo});
        const qint64 vagos = maior - contar(db, QStringLiteral("SELECT count(DISTINCT codigo_venda) AS n FROM venda WHERE codigo_dispositivo = ? "
                                                               "AND codigo_venda BETWEEN 1 AND ?"),
                                            {dispositivo, maior});
        ultimaConhecida = std::max(mostrada, maior + std::max<qint64>(0, *perdidasInteiras - vagos));
    }
    const auto faltam = db.query(QStringLiteral("WITH RECURSIVE n(c) AS (SELECT 1 UNION ALL SELECT c + 1 FROM n WHERE c < ?) SELECT c "
                                                "FROM n WHERE NOT EXISTS (SELECT 1 FROM venda WHERE codigo_dispositivo = ? AND "
                                                "codigo_venda = n.c) LIMIT 101"),
                                 {ultimaConhecida, dispositivo});
    QStringList numeros;
    for (const auto &f : faltam) numeros << numeroDeVenda(dispositivo, f.value(QStringLiteral("c")).toLongLong());
    // As many missing as lost whole, each put back with its number: those are theirs.
    if (!semNumero && perdidasInteiras && *perdidasInteiras == numeros.size())
        for (const QString &n : numeros) out << QStringLiteral("Venda %1: perdida com os seus itens e pagamentos.").arg(n);
    else if (!numeros.isEmpty())
        out << QStringLiteral("Números de venda que nenhuma venda do banco recuperado tem: %1. Entre eles estão os das vendas perdidas%2; "
                              "os outros não chegaram a ser dados.")
                   .arg(emLista(numeros), semNumero ? QStringLiteral(" e os das refeitas em parte sem o seu número") : QString());
    return out;
}

}  // namespace

qint64 numerar(const QString &recuperado, const Repo::Conteudo &danificado, const Repo::Abertura &aberta, Repo::Reparo &reparo,
               const QSet<QString> &semLugar, bool &numerosSabidos) {
    SqlConnection db(recuperado, false);
    const int dispositivo = codigoDoDispositivo(db);
    // The highest number anything of the damaged file still shows, where the
    // numbering stood kept apart among it (a check with the cloud's copy may
    // have moved it past the last sale's number).
    Salto salto;
    try {
        const auto r = db.query(QStringLiteral("SELECT ultimo_codigo_venda AS n, COALESCE(data_hora_ultima_alteracao, data_hora_criado) AS em "
                                               "FROM venda_numeracao WHERE codigo_dispositivo = ? AND data_hora_deletado IS NULL ORDER "
                                               "BY ultimo_codigo_venda DESC LIMIT 1"),
                                {dispositivo});
        if (!r.isEmpty()) salto = {r.first().value(QStringLiteral("n")).toLongLong(), r.first().value(QStringLiteral("em")).toString()};
    } catch (const std::exception &) {
        // A file from before the numbering was kept apart.
    }
    const qint64 guardada = salto.para;
    const qint64 mostrada = std::max({danificado.ultimasVendas.value(dispositivo), aberta.devolucao.ultimasVendas.value(dispositivo), guardada});
    const auto maior = [&] {
        return contar(db, QStringLiteral("SELECT COALESCE(max(codigo_venda), 0) AS n FROM venda WHERE codigo_dispositivo = ?"),
                      {dispositivo});
    };
    const Repo::Perda *vendas = reparo.perda(QStringLiteral("venda"));
    const qint64 perdidas = vendas ? vendas->perdidas() : 0;
    const qint64 inteiras = maior();
    // The highest number this device may have given, as far as the file
    // tells: each sale lost may lie past the point the numbering was moved to.
    qint64 dada = std::max({inteiras + perdidas, inteiras, mostrada, guardada > inteiras ? guardada + perdidas : 0});
    // Every sale lost was put back: none took a number with it.
    const bool todasRefeitas =
        vendas && vendas->tinha &&
        contar(db, QStringLiteral("SELECT count(*) AS n FROM venda WHERE codigo_venda = 0 AND observacao LIKE ?"), {QString::fromUtf8(kRefeita)}) ==
            perdidas;
    bool numerosNovos = false;
    // Counted, the sales lost hold the numbers past the last one whole.
    if (vendas)
        reparo.vendasPerdidas = numerarRefeitas(db, std::max(mostrada, vendas->tinha ? inteiras + perdidas : 0), dispositivo, dada, salto,
                                                todasRefeitas, semLugar, numerosNovos, numerosSabidos, mostrada,
                                                vendas->tinha ? std::optional<qint64>(perdidas) : std::nullopt);
    const qint64 agora = maior();
    // Each put back with the number it had: the highest given is known.
    if (todasRefeitas && !numerosNovos) dada = std::max(agora, mostrada);
    reparo.vendasIncertas = vendas && !vendas->tinha;
    const qint64 ultima = std::max(dada, agora);
    // Kept apart also when it cannot be counted: the cloud's copy, where the
    // shop syncs, is then asked for this device's highest number (the new
    // numbers of the sales put back among those it checks).
    if (perdidas > 0 || ultima > agora || reparo.vendasIncertas) {
        VendaRepositoryLocal::numerarDepoisDe(db, dispositivo, dada, reparo.vendasIncertas);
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
