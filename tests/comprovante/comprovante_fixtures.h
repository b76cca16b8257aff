/*
 * Supplies both ends of a receipt test: the settings and sales that go in and the check on the
 * bytes that come out. Servico joins the real service to fakes whose fields a test can change at
 * any time, and item(), forma() and venda() build the records to print. ComprovanteTest fixes the
 * time and removes the waiting, so equal input gives equal bytes. golden() then compares those
 * bytes with a stored file, using legivel() to make a difference readable.
 */
#pragma once

// What the receipt tests share: the receipt service over fake settings
// services aimed at local listeners, sample sales, a fixed clock, a readable
// form of ESC/POS bytes and the golden files.
#include "app/shared/comprovante/comprovante_documento.h"
#include "app/shared/comprovante/comprovante_service.h"
#include "app/shared/comprovante/impressao_comprovante_service.h"
#include "tests/caixa/caixa_fakes.h"
#include "tests/reports/receipt_samples.h"
#include "tests/support/pasta_saida.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace comprovante_fixtures {

// Returns the list as it stands, without looking at impressaoHabilitada, so a test puts in only
// the points it wants treated as enabled. An empty list means that none is configured.
struct FakePontos : IPontoImpressaoConfigService {
    std::vector<PontoImpressaoConfigDto> pontos;
    std::vector<PontoImpressaoConfigDto> getAllPontosImpressaoComImpressaoHabilitada() const override { return pontos; }
    bool temPontoImpressaoConfigurado() const override { return !pontos.empty(); }
};

using receipt_samples::empresa;

inline ImpressoraConfigDto impressoraRede(int porta, int colunas) {
    ImpressoraConfigDto i;
    i.impressoraHabilitada = true;
    i.tipoComunicacaoImpressora = EnumPrinterType::network;
    // Address and port go into one text here, while ponto() keeps them in two fields, with the
    // port as text.
    i.ipComunicacao = QStringLiteral("127.0.0.1:%1").arg(porta);
    i.numeroColunas = colunas;
    i.configuracao = EnumPrinterMode::desabilitado;
    return i;
}

inline PontoImpressaoConfigDto ponto(const QString &id, const QString &descricao, int porta, int colunas = 48) {
    PontoImpressaoConfigDto p;
    p.fields.id = id;
    p.descricao = descricao;
    p.servidor = QStringLiteral("127.0.0.1");
    p.porta = QString::number(porta);
    p.numeroColunas = colunas;
    p.impressaoHabilitada = true;
    return p;
}

// The receipt settings of a new terminal: all on but the service number,
// the tickets and the logo.
inline ConfigComprovantesDto configPadrao() {
    // Whatever is not set below keeps the default of the DTO, and so would a switch added to it
    // later.
    ConfigComprovantesDto c;
    c.habilitadoCancelamento = c.habilitadoCarnePagamento = c.habilitadoFechamentoCaixa = c.habilitadoNFCe = true;
    c.habilitadoPix = c.habilitadoRecebimento = c.habilitadoSangria = c.habilitadoSuprimento = true;
    c.habilitadoTransacaoPOS = c.habilitadoVenda = c.habilitadoPedidoAtendimento = true;
    return c;
}

// The service over the fakes; the state it reads is in the fields.
struct Servico {
    // The service shares these objects, so a change made through a field after construction
    // reaches it. Members are initialised in the order of declaration, so service has to stay
    // below everything it is built from.
    std::shared_ptr<FakeDadosEmpresa> empresa = std::make_shared<FakeDadosEmpresa>();
    std::shared_ptr<FakeImpressoraConfig> impressora = std::make_shared<FakeImpressoraConfig>();
    // The lambda runs at once, so the fake already holds the settings when the service receives
    // it.
    std::shared_ptr<FakeConfigComprovantes> config = [] {
        auto c = std::make_shared<FakeConfigComprovantes>();
        c->config = configPadrao();
        return c;
    }();
    std::shared_ptr<FakePontos> pontos = std::make_shared<FakePontos>();
    bool paf = false;
    std::optional<AppConfigDto> appConfig = AppConfigDto{};
    // Both lambdas read the fields at the time of the call, so a test may change paf or appConfig
    // later. They hold the address of this Servico: a copy would go on reading the fields of the
    // first one.
    ComprovanteService service{empresa, impressora, config, pontos,
                               ComprovanteService::Contexto{[this] { return paf; }, [this] { return appConfig; }}};
};

inline const QDateTime &relogio() {
    // This is a local time, so what it means depends on the zone chosen in SetUp().
    static const QDateTime t(QDate(2026, 12, 24), QTime(18, 30, 5));
    return t;
}

// Fixed clock and zone, no pause after a print.
class ComprovanteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TZ must be set before tzset(), which is what reads it.
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        ComprovanteDocumento::setRelogio([] { return relogio(); });
        ImpressaoComprovanteService::setSleeper([](std::chrono::milliseconds) {});
    }
    void TearDown() override {
        // The hooks are static; emptying them keeps the fixed clock and the skipped pauses out of
        // other tests.
        ComprovanteDocumento::setRelogio({});
        ImpressaoComprovanteService::setSleeper({});
    }
};

inline BaseDtoFields registro(const QString &id, bool armazenado) {
    BaseDtoFields b;
    b.id = id;
    // Only a stored record has a creation time; without one it stands for a record not stored yet.
    // Noon lies before the time given by relogio().
    if (armazenado) b.dataHoraCriado = QDateTime(QDate(2026, 12, 24), QTime(12, 0));
    return b;
}

inline VendaItemDto item(const QString &id, const QString &descricao, double qtd, double valorUnitario,
                         bool armazenado = true) {
    VendaItemDto i;
    i.base = registro(id, armazenado);
    i.idProduto = QStringLiteral("prod-") + id;
    i.descricao = descricao;
    i.unidade = QStringLiteral("UN");
    i.qtd = qtd;
    i.valorUnitario = valorUnitario;
    // Net equals gross, as there is no discount: 2 at 3.50 gives 7.00 in both. A test that changes
    // the quantity afterwards must set the totals again.
    i.valorTotalBruto = qtd * valorUnitario;
    i.valorTotalLiquido = i.valorTotalBruto;
    return i;
}

inline VendaFormaPagamentoDto forma(const QString &id, EnumFormaPagamento tipo, double valor, bool armazenada = true) {
    VendaFormaPagamentoDto f;
    f.base = registro(id, armazenada);
    f.formaPagamento = tipo;
    f.valor = valor;
    // The amount handed over equals the amount of the sale, so there is no change to give.
    f.valorVenda = valor;
    return f;
}

inline VendaDto venda(std::vector<VendaItemDto> itens, EnumTipoVenda tipo = EnumTipoVenda::negociacao) {
    VendaDto v(registro(QStringLiteral("venda-1"), true), std::move(itens), 1);
    v.codigoDispositivo = 1;
    v.codigoVenda = 57;
    v.tipoVenda = tipo;
    double total = 0;
    // Reads v.itens because the parameter was moved from above. Cancelled items are left out:
    // 10.00 and a cancelled 5.00 give 10.00. The sum is taken only here, so cancelling an item
    // later does not alter the totals.
    for (const auto &i : v.itens)
        if (!i.cancelado) total += i.valorTotalLiquido;
    v.valorTotalBrutoItens = total;
    v.valorTotalLiquidoItens = total;
    v.valorTotalLiquido = total;
    v.valorTotal = total;
    return v;
}

// ESC/POS bytes as text: font and init commands dropped, cuts and pictures
// named, other control bytes in hex.
inline QString legivel(const QByteArray &b) {
    QByteArray out;
    for (qsizetype i = 0; i < b.size(); ++i) {
        // char may be signed, which would make bytes from 0x80 up negative.
        const uchar c = uchar(b[i]);
        if (c == 0x1B && i + 1 < b.size()) {
            const char op = b[i + 1];
            // These two take no parameter; the group further down takes one and so skips a byte
            // more.
            if (op == '@' || op == '2') { i += 1; continue; }
            if (op == 'm' || op == 'i') {
                i += 1;
                out += "[corte]\n";
                continue;
            }
            if (op == '!' || op == '3' || op == 'a' || op == 'E') { i += 2; continue; }
            if (op == '*' && i + 4 < b.size()) {
                // The column count has its low byte first, and each column takes 3 bytes. With 44
                // and 1 it is 300 columns, so 900 bytes of data are skipped after the header. A
                // count that runs past the end simply ends the loop.
                const int n = uchar(b[i + 3]) | (uchar(b[i + 4]) << 8);
                i += 4 + 3 * n;
                out += "[img]";
                continue;
            }
        }
        if (c == 0x1D && i + 2 < b.size() && b[i + 1] == 'V') {
            i += 2;
            out += "[corte]\n";
            continue;
        }
        // Everything outside printable ASCII except the line feed is written as two hex digits,
        // for example <0d>, so accented letters appear as their code page bytes.
        if (c == '\n' || (c >= 0x20 && c < 0x7F)) out += char(c);
        else out += QStringLiteral("<%1>").arg(c, 2, 16, QChar('0')).toLatin1();
    }
    return QString::fromLatin1(out);
}

// Compares with the golden file (ZANTREL_ATUALIZAR_GOLDEN=1 rewrites it); a
// readable copy of what was printed goes to the build tree either way.
inline void golden(const QString &nome, const QByteArray &bytes) {
    const QString saida = pastaDeSaida() + QLatin1Char('/');
    QFile texto(saida + nome + QStringLiteral(".txt"));
    // The copy is only an aid for reading, so failing to open it does not fail the test. It is
    // written before the comparison and is there when that fails.
    if (texto.open(QIODevice::WriteOnly)) texto.write(legivel(bytes).toLatin1());
    const QString caminho = QStringLiteral(ZANTREL_SOURCE_DIR "/tests/comprovante_documentos/golden/") + nome +
                            QStringLiteral(".escpos");
    QFile f(caminho);
    // Being set is enough, whatever the value, even 0. Such a run compares nothing and accepts the
    // bytes as they are, so the changed files need to be looked at.
    if (qEnvironmentVariableIsSet("ZANTREL_ATUALIZAR_GOLDEN")) {
        QDir().mkpath(QFileInfo(caminho).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return;
    }
    // A missing golden file ends this function but not the calling test.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray esperado = f.readAll();
    // The text comes first because its difference can be read. The raw comparison after it catches
    // what legivel() drops, such as a changed font or alignment command.
    EXPECT_EQ(legivel(esperado).toStdString(), legivel(bytes).toStdString()) << nome.toStdString();
    EXPECT_EQ(esperado, bytes) << nome.toStdString();
}

}  // namespace comprovante_fixtures
