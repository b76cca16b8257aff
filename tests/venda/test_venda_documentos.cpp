// Sharing a sale's documents (real PDFs and ZIPs read back with pdftotext and
// unzip), printing its DANFE again, cancelling an online-catalogue order
// against a local HTTP server, and a payment order's state.
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/shared/comprovante/comprovante_service.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/venda/venda_fakes.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class CompartilhamentoGravado : public SharePlugin {
public:
    std::optional<SharePluginResponse> shareFiles(const QList<QFileInfo> &files, const QString &title,
                                                  std::optional<EnumSharingMode>) override {
        ++chamadas;
        arquivos = files;
        titulo = title;
        return SharePluginResponse{files.isEmpty() ? std::nullopt : std::optional<QString>(files.first().filePath()),
                                   EnumSharingMode::SO};
    }
    int chamadas = 0;
    QList<QFileInfo> arquivos;
    QString titulo;
};

// The note's files are small stand-ins written where the real ones would be.
class NotaComArquivos : public NotaFalsa {
public:
    ArquivosNotaFiscal gerarArquivosDanfe(const QString &id, const std::optional<QString> &observacao,
                                          const std::optional<QString> &atendimento) override {
        pedidos << id + QStringLiteral("|") + observacao.value_or(QString()) + QStringLiteral("|") +
                       atendimento.value_or(QString());
        ArquivosNotaFiscal a;
        a.pdf = escrever(QStringLiteral("/danfe_") + id + QStringLiteral(".pdf"));
        a.xml = escrever(QStringLiteral("/") + id + QStringLiteral("-nfe.xml"));
        return a;
    }
    std::optional<NotaFiscalDto> getByIdNotaFiscalReferenciada(const QString &) const override { return referenciada; }
    std::optional<NotaFiscalDto> getById(const QString &id) const override {
        if (id != QStringLiteral("nfce")) return std::nullopt;
        NotaFiscalDto n;
        n.fields.id = id;
        return n;
    }
    static QString escrever(const QString &nome) {
        const QString caminho = getCustomTemporaryDirectory().path() + nome;
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return caminho;
    }
    QStringList pedidos;
    std::optional<NotaFiscalDto> referenciada;
};

class DanfeGravado : public ComprovanteService {
public:
    DanfeGravado() : ComprovanteService(nullptr, nullptr, nullptr, nullptr, {}) {}
    void imprimirDANFE(const NotaFiscalDto &nota, bool logo, const std::optional<int> &atendimento,
                       const std::optional<QString> &observacao, const ComprovanteDadosImpressao &) override {
        impressoes << nota.fields.id.value_or(QString()) + QStringLiteral("|") + (logo ? QStringLiteral("logo") : QString()) +
                          QStringLiteral("|") + QString::number(atendimento.value_or(-1)) + QStringLiteral("|") +
                          observacao.value_or(QString());
    }
    QStringList impressoes;
};

class ConfigComLogo : public IConfigComprovantesService {
public:
    ConfigComprovantesDto getConfig() const override {
        ConfigComprovantesDto c;
        c.habilitadoLogoEmpresa = true;
        return c;
    }
};

QString executar(const QString &programa, const QStringList &args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Documentos : public VendaBanco {
public:
    void SetUp() override {
        VendaBanco::SetUp();
        empresa_.nome = QStringLiteral("Mercearia Boa Vista");
        d_.notaFiscal = nota_;
        d_.compartilhamento = &share_;
        d_.comprovantes = danfe_;
        d_.configComprovantes = std::make_shared<ConfigComLogo>();
        service_ = std::make_unique<VendaService>(d_);
    }
    // A counter sale created on 5 March 2025 at 14:07:09.
    static VendaDto venda() {
        VendaDto v = balcao({item(QStringLiteral("p1"), 2)});
        v.base.id = QStringLiteral("v-1");
        v.base.dataHoraCriado = QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9));
        v.codigoDispositivo = 1;
        v.codigoVenda = 57;
        v.observacao = QStringLiteral("entregar cedo");
        v.numeroAtendimento = 12;
        return v;
    }
    static std::vector<ContaPagarReceberDto> parcelas() {
        ContaPagarReceberDto c;
        c.valor = 10;
        c.vencimento = QDateTime(QDate(2025, 4, 5), QTime(0, 0));
        c.documento = QStringLiteral("001.57-1/1");
        return {c};
    }
    QStringList nomes() const {
        QStringList out;
        for (const auto &f : share_.arquivos) out << f.fileName();
        return out;
    }
    static QStringList conteudoZip(const QFileInfo &zip) {
        QStringList out;
        for (const auto &linha : executar(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip.absoluteFilePath()})
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << linha.trimmed();
        // `unzip -l` must read the archive as well.
        EXPECT_TRUE(executar(QStringLiteral("unzip"), {QStringLiteral("-l"), zip.absoluteFilePath()})
                        .contains(QString::number(out.size()) + QStringLiteral(" file")));
        return out;
    }

    DadosEmpresaDto empresa_;
    std::shared_ptr<NotaComArquivos> nota_ = std::make_shared<NotaComArquivos>();
    std::shared_ptr<DanfeGravado> danfe_ = std::make_shared<DanfeGravado>();
    CompartilhamentoGravado share_;
    VendaService::Dependencias d_{VendaRepositoryLocal::criar(),
                                  std::make_shared<ContaPagarReceberService>(
                                      std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                      [](const QStringList &) { return std::vector<VendaDto>{}; })};
    std::unique_ptr<VendaService> service_;
};

TEST_F(Documentos, FileStampOfTheSaleOrOfNow) {
    EXPECT_EQ(VendaService::carimboArquivo(venda()), QStringLiteral("05-03-2025 14-07-09"));
    VendaDto nova = venda();
    nova.base.dataHoraCriado.reset();
    const QDateTime antes = QDateTime::currentDateTime();
    const QDateTime lido =
        QDateTime::fromString(VendaService::carimboArquivo(nova), QStringLiteral("dd-MM-yyyy HH-mm-ss"));
    EXPECT_LE(std::abs(lido.secsTo(antes)), 2);
}

TEST_F(Documentos, NoteAndStoreCreditShareOneZip) {
    VendaDto v = venda();
    v.idNotaFiscal = QStringLiteral("nfce");
    NotaFiscalDto nfe;
    nfe.fields.id = QStringLiteral("nfe");
    nota_->referenciada = nfe;
    const auto resposta = service_->compartilharNFCeOuRecebimento(v, empresa_, parcelas());
    ASSERT_TRUE(resposta);
    EXPECT_EQ(share_.titulo, QStringLiteral("Negociação 001.57"));
    ASSERT_EQ(nomes(), QStringList{QStringLiteral("Negociação 001.57.zip")});
    EXPECT_EQ(conteudoZip(share_.arquivos.first()),
              (QStringList{QStringLiteral("danfe_nfce.pdf"), QStringLiteral("nfce-nfe.xml"), QStringLiteral("danfe_nfe.pdf"),
                           QStringLiteral("nfe-nfe.xml"), QStringLiteral("Carne 05-03-2025 14-07-09.pdf")}));
    EXPECT_EQ(nota_->pedidos,
              (QStringList{QStringLiteral("nfce|entregar cedo|12"), QStringLiteral("nfe|entregar cedo|12")}));
}

TEST_F(Documentos, WhatEachSaleShares) {
    // A delivery without note or instalments: the conference sheet alone, not zipped.
    VendaDto delivery = venda();
    delivery.tipoVenda = EnumTipoVenda::delivery;
    delivery.delivery = VendaDelivery{};
    service_->compartilharVendaNaoFiscal(empresa_, {}, delivery);
    ASSERT_EQ(nomes(), QStringList{QStringLiteral("Conferencia 05-03-2025 14-07-09.pdf")});
    const QString texto = executar(QStringLiteral("pdftotext"), {share_.arquivos.first().absoluteFilePath(), QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("Mercearia Boa Vista"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Produto p1"))) << texto.toStdString();

    // A counter sale with a received instalment: receipt and receipt of instalments, zipped.
    VendaDto recebida = venda();
    RecebimentoPagamentoDto r;
    r.valor = r.valorLiquido = r.valorLiquidado = 7;
    r.contaPagarReceber = parcelas().front();
    recebida.recebimentosPagamentos = {r};
    service_->compartilharNFCeOuRecebimento(recebida, empresa_, {});
    ASSERT_EQ(nomes(), QStringList{QStringLiteral("Negociação 001.57.zip")});
    EXPECT_EQ(conteudoZip(share_.arquivos.first()), (QStringList{QStringLiteral("Comprovante nao fiscal 05-03-2025 14-07-09.pdf"),
                                                                 QStringLiteral("Recebimento 05-03-2025 14-07-09.pdf")}));
    const QString comprovante = executar(
        QStringLiteral("pdftotext"),
        {getCustomTemporaryDirectory().filePath(QStringLiteral("Comprovante nao fiscal 05-03-2025 14-07-09.pdf")),
         QStringLiteral("-")});
    EXPECT_TRUE(comprovante.contains(QStringLiteral("Produto p1"))) << comprovante.toStdString();

    // Every item cancelled, nothing else: nothing to share, the dialog never opens.
    VendaDto cancelada = venda();
    cancelada.itens[0].cancelado = true;
    const int antes = share_.chamadas;
    EXPECT_FALSE(service_->compartilharVendaNaoFiscal(empresa_, {}, cancelada));
    EXPECT_EQ(share_.chamadas, antes);
}

TEST_F(Documentos, ReprintingTheDanfe) {
    VendaDto v = venda();
    EXPECT_EQ(falha([&] { service_->reimprimirVenda(v); }), QStringLiteral("Nota fiscal não encontrada."));
    v.idNotaFiscal = QStringLiteral("apagada");
    EXPECT_EQ(falha([&] { service_->reimprimirVenda(v); }), QStringLiteral("Nota fiscal não encontrada."));
    v.idNotaFiscal = QStringLiteral("nfce");
    service_->reimprimirVenda(v);
    EXPECT_EQ(danfe_->impressoes, QStringList{QStringLiteral("nfce|logo|12|entregar cedo")});
}

TEST_F(Documentos, CancellingAnOnlineCatalogueOrder) {
    FakeHttpServer servidor;
    int status = 204;
    servidor.Delete(R"(/.*)", [&](const httplib::Request &, httplib::Response &res) { res.status = status; });
    servidor.start();
    os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL",
                                            QStringLiteral("http://127.0.0.1:%1").arg(servidor.port()));
    os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave"));
    ConnectivityUtils::setOnlineForTesting(true);
    d_.pedidosCatalogoOnline =
        std::make_shared<PedidoCatalogoOnlineMenuDigitalService>([] { return std::optional<QString>(QStringLiteral("tk")); });
    VendaService service(d_);

    VendaDto v = venda();
    service.cancelarPedidoCatalogoOnline(v);  // no delivery block: nothing sent
    v.delivery = VendaDelivery{};
    service.cancelarPedidoCatalogoOnline(v);  // no order id: nothing sent
    EXPECT_TRUE(servidor.requests().empty());
    v.delivery->idCatalogoOnline = QStringLiteral("ped/42");
    service.cancelarPedidoCatalogoOnline(v);
    ASSERT_EQ(servidor.requests().size(), 1u);
    const RecordedRequest pedido = servidor.requests().front();
    EXPECT_EQ(pedido.method, "DELETE");
    EXPECT_TRUE(QString::fromStdString(pedido.target).endsWith(QStringLiteral("/pedidos/ped%2F42")))
        << pedido.target;
    EXPECT_EQ(pedido.header("contaDigitalToken"), "tk");
    status = 500;
    EXPECT_FALSE(falha([&] { service.cancelarPedidoCatalogoOnline(v); }).isEmpty());

    ConnectivityUtils::setOnlineForTesting(std::nullopt);
    os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", std::nullopt);
    os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", std::nullopt);
}

TEST_F(Documentos, PaymentOrderStateOfAPendingOrderOnly) {
    auto ordem = [&](const QString &id, int numero, EnumStatusOrdemPagamento status) {
        db_->execute(QStringLiteral("INSERT INTO venda_ordem_pagamento (id_venda_ordem_pagamento, id_ordem_pagamento, id_venda, "
                                    "nome_pos, status) VALUES (?, ?, 'v-1', 'POS', ?)"),
                     {id, numero, enumValor(status)});
        return VendaOrdemPagamentoDto::novo(BaseDtoFields{id, {}, {}, {}}, numero, QStringLiteral("v-1"), QStringLiteral("POS"),
                                            status);
    };
    auto statusDe = [&](const QString &id) {
        return scalar(QStringLiteral("SELECT status FROM venda_ordem_pagamento WHERE id_venda_ordem_pagamento = ?"), {id}).toInt();
    };
    VendaOrdemPagamentoDto a = ordem(QStringLiteral("a"), 1, EnumStatusOrdemPagamento::pendente);
    ordem(QStringLiteral("b"), 2, EnumStatusOrdemPagamento::pendente);
    VendaOrdemPagamentoDto f = ordem(QStringLiteral("f"), 3, EnumStatusOrdemPagamento::finalizada);
    a.status = EnumStatusOrdemPagamento::cancelada;
    service_->atualizarVendaOrdemPagamento(a);
    EXPECT_EQ(statusDe(QStringLiteral("a")), enumValor(EnumStatusOrdemPagamento::cancelada));
    // The sale's other pending order keeps its own row.
    EXPECT_EQ(statusDe(QStringLiteral("b")), enumValor(EnumStatusOrdemPagamento::pendente));
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_ordem_pagamento FROM venda_ordem_pagamento WHERE id_venda_ordem_pagamento = 'b'"))
                  .toInt(),
              2);
    // A finished order is no longer changed, and that is no error.
    f.status = EnumStatusOrdemPagamento::cancelada;
    service_->atualizarVendaOrdemPagamento(f);
    EXPECT_EQ(statusDe(QStringLiteral("f")), enumValor(EnumStatusOrdemPagamento::finalizada));
}

}  // namespace
