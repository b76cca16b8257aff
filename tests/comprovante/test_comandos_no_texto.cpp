// Names and notes that carry printer commands (they come from the cloud, iFood
// and the catalogue) reach a network printer as plain text: the sale receipt
// for them carries the same commands as the receipt for the same texts with
// the control bytes taken out.
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/support/tcp_printer.h"

using namespace comprovante_fixtures;

namespace {

// ESC @ (reset), GS V 0 (cut), ESC p 0 25 250 (drawer), and CR, tab, NUL and DEL.
const QString kComandos = QStringLiteral("\x1B@") + QStringLiteral("\x1DV") + QChar(0) + QStringLiteral("\x1Bp") + QChar(0) +
                          QStringLiteral("\x19\xFA\r\t\x7F");

QString semControles(QString texto) {
    texto.removeIf([](QChar c) { return (c.unicode() < 0x20 && c != QLatin1Char('\n')) || c.unicode() == 0x7F; });
    return texto;
}

// The control bytes of a job, line feeds left out.
QByteArray controles(const QByteArray &job) {
    QByteArray r;
    for (const char c : job)
        if ((uchar(c) < 0x20 && c != '\n') || uchar(c) == 0x7F) r += c;
    return r;
}

class ComandosNoTextoTest : public ComprovanteTest {};

}  // namespace

TEST_F(ComandosNoTextoTest, ControlBytesInTextFieldsNeverReachThePrinter) {
    struct Caso {
        const char *nome;
        std::function<void(VendaDto &, const QString &)> preencher;
    };
    const Caso casos[] = {
        {"nome do produto", [](VendaDto &v, const QString &t) { v.itens[0].descricao = QStringLiteral("Pastel") + t + QStringLiteral("Queijo"); }},
        {"observação da venda com quebra de linha",
         [](VendaDto &v, const QString &t) { v.observacao = QStringLiteral("Sem cebola") + t + QStringLiteral("\nEntregar") + t; }},
    };
    auto imprimir = [](const VendaDto &v) {
        TcpPrinter printer;
        Servico s;
        s.empresa->empresa = empresa();
        s.impressora->impressora = impressoraRede(printer.port(), 48);
        s.service.impressoesAutomaticas(std::nullopt, std::nullopt, {}, v, v);
        return printer.jobs().at(0);
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        VendaDto hostil = venda({item("i1", "Pastel", 2, 7), item("i2", "Caldo de Cana", 1, 6)});
        hostil.dataHoraFinalizada = relogio();
        hostil.pagamento.formasPagamento = {forma("f1", EnumFormaPagamento::dinheiro, 20)};
        VendaDto limpa = hostil;
        caso.preencher(hostil, kComandos);
        caso.preencher(limpa, semControles(kComandos));

        const QByteArray recebido = imprimir(hostil);
        const QByteArray esperado = imprimir(limpa);
        // The program's own commands, no more: the control bytes of both jobs are the same, in order.
        EXPECT_EQ(controles(recebido), controles(esperado));
        EXPECT_FALSE(recebido.contains("\x1Bp"));
        EXPECT_EQ(recebido.count("\x1B@"), 1);  // the initialisation, at the start
        EXPECT_TRUE(recebido.startsWith(QByteArray("\x1B@")));
        // The same words; only the padding of the line can differ, as the layout
        // counted the dropped characters.
        EXPECT_EQ(legivel(recebido).simplified().toStdString(), legivel(esperado).simplified().toStdString());
    }
}
