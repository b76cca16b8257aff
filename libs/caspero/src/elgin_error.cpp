/*
 * Translates the numeric codes of the Elgin printer service into a name and a Portuguese message.
 * The ElginError constructor looks the code up in one constant table and copies the texts into its
 * own strings, falling back to a generic text for codes the table does not have. ElginException
 * builds on this twice: a temporary ElginError supplies the message for its base class, which is
 * constructed before the member erro_, and erro_ then keeps code, name and message for the
 * handlers that catch it.
 */
#include "libs/caspero/src/elgin_error.h"

#include <map>

namespace {
// Holds bare pointers and owns nothing. That works because the table is filled from string
// literals, which live as long as the program; a pointer to a temporary string would dangle.
struct Texto {
    // Not unique: codes -4, -5, -6 and -21 share DISPOSITIVO_NAO_ENCONTRADO and differ only in the
    // message. Code that has to tell such cases apart must compare the number.
    const char *nome;
    const char *mensagem;  // null: the name tells it
};
// Returns a reference to one shared map. The constructor calls this twice, once for find() and
// once for end(), and iterators can only be compared when they come from the same map; returning a
// copy would break the lookup.
const std::map<int, Texto> &tabela() {
    // Built on the first lookup and never changed afterwards; C++ guarantees that this first
    // initialization happens once, even with several threads. The order of the entries does not
    // matter to the map, but a code listed twice would silently keep its first text. The numbers
    // have gaps, -7 to -10 for example, and those codes take the unknown path.
    static const std::map<int, Texto> t{
        {-2, {"TIPO_INVALIDO", "Tipo informado não corresponde a USB, RS232 ou TCP/IP."}},
        {-3, {"MODELO_INVALIDO", "Modelo de impressora informado é invalido ou não é suportado nessa versão."}},
        {-4, {"DISPOSITIVO_NAO_ENCONTRADO", "Porta de comunicação está fechada."}},
        {-5, {"DISPOSITIVO_NAO_ENCONTRADO", " Impressora não é uma impressora ELGIN."}},
        {-6, {"DISPOSITIVO_NAO_ENCONTRADO", "Conexão já está em aberto."}},
        {-11, {"BAUDRATE_INVALIDO", "O baudrate informado é invalido para conexão."}},
        {-12, {"DISPOSITIVO_NAO_EXISTE", "O dispositivo não existe para conexão."}},
        {-13, {"PERMISSAO_NEGADA", "Dispositivo já está aberto ou usuário não tem permissão."}},
        {-14, {"ERRO_SERIAL_DESCONHECIDO", "Erro desconhecido na conexão serial."}},
        {-15, {"DISPOSITIVO_JA_ESTA_ABERTO", "Tentativa de abrir um dispositivo já aberto."}},
        {-16, {"RECURSO_INDISPONIVEL", "Tentativa de acessar um recurso indisponível (removido do sistema, por exemplo)."}},
        {-17, {"OPERACAO_NAO_SUPORTADA", "Operação não suportada pelo sistema operacional em uso."}},
        {-18, {"SERIAL_TIMEOUT", "Erro de timeout."}},
        {-19, {"DISPOSITIVO_REMOVIDO_INESPERADAMENTE",
               "Ocorreu um erro de E/S quando um recurso se tornou indisponível, por exemplo, quando o dispositivo é "
               "removido inesperadamente do sistema."}},
        {-21, {"DISPOSITIVO_NAO_ENCONTRADO", "O dispositivo não foi encontrado."}},
        {-22, {"ERRO_DE_ABERTURA_PORTA_USB", "Erro ao tentar abrir a porta de comunicação."}},
        {-23, {"ERRO_CLAIM_UL", "Erro ao tentar reivindicar a interface do identificador do dispositivo."}},
        {-31, {"PORTA_TCP_INVALIDA", "Porta TCP inválida."}},
        {-41, {"POSICAO_INVALIDA", "Posição inválida."}},
        {-42, {"STILO_INVALIDO", "Estilo inválido."}},
        {-43, {"TAMANHO_INVALIDO", "Tamanho inválido."}},
        {-44, {"ERRO_ESCRITA", "Erro na tentativa de escrita na porta de comunicação."}},
        {-51, {"TAMANHO_QR_INVALIDO", "Tamanho do QR Code inválido."}},
        {-52, {"NIVEL_DE_CORRECAO_INVALIDO", "Nível de correção do QR Code inválido."}},
        {-53, {"DADOS_QR_INVALIDOS", "Dados do QR Code inválidos."}},
        {-61, {"CB_ALTURA_INVALIDA", "Altura do código de barras inválida."}},
        {-62, {"CB_LARGURA_INVALIDA", "Largura do código de barras inválida."}},
        {-63, {"CB_HRI_INVALIDO", "Posição do texto do código de barras inválida."}},
        {-64, {"CB_TIPO_INVALIDO", "Tipo de código de barras inválido."}},
        {-65, {"CB_DADOS_INVALIDOS", "Dados do código de barras inválidos."}},
        {-66, {"CB_AREA_DE_IMPRESSAO_EXCEDIDA", "O código de barras excede a área de impressão."}},
        {-71, {"ERRO_XSD", "Erro na validação do XML."}},
        {-72, {"XSD_NAO_ENCONTRADO", "Esquema de validação do XML não encontrado."}},
        {-81, {"NENHUM_DADO_RETORNADO", "Nenhum dado retornado."}},
        {-91, {"ASSINATURA_QRCODE_INVALIDA", "Assinatura do QR Code inválida."}},
        {-92, {"DADOS_XML_VAZIO", "Dados do XML vazios."}},
        {-93, {"DADOS_XML_INVALIDO", "Dados do XML inválidos."}},
        {-94, {"ARQUIVO_XML_NAO_PODE_SER_ABERTO", "O arquivo XML não pode ser aberto."}},
        {-95, {"ARQUIVO_XML_NAO_CONTEM_DADOS", "O arquivo XML não contém dados."}},
        {-101, {"VERSAO_XMLNFCE_NAO_SUPORTADA", "Versão do XML da NFC-e não suportada."}},
        {-102, {"VERSAO_XMLNFCE_INDEFINIDA", "Versão do XML da NFC-e indefinida."}},
        {-103, {"TIPO_EMISSAO_INDEFINIDA", "Tipo de emissão indefinido."}},
        {-121, {"PINO_INVALIDO", "Idicação de pino inválida."}},
        {-122, {"TEMPO_INVALIDO", "Tempo de acionamento inválido"}},
        {-126, {"STATUS_NAO_SUPORTADO", "Status não suportado."}},
        {-127, {"PARAMETRO_TIPO_STATUS_INVALIDO", "Tipo de status inválido."}},
        {-131, {"KEY_INVALIDO", "Chave inválida."}},
        {-132, {"SCALA_INVALIDA", "Escala da imagem inválida."}},
        {-171, {"RECONEXOES_ESGOTADAS", "Instância da classe atingiu valor limite de reconexões do tipo."}},
        {-172, {"CONEXAO_ATIVA_OUTRO", "Outro tipo de dispositivo está usando a conexão."}},
        {-173, {"ERRO_ABERTURA_PORTA", "Erro na abertura da porta."}},
        {-174, {"ERRO_FECHAMENTO_PORTA", "Erro no fechamento da porta."}},
        {-175, {"ERRO_ESCRITA_PORTA", "Erro de escrita na porta."}},
        {-176, {"ERRO_NENHUM_BYTE_ENVIADO", "Nenhum byte foi enviado à impressora."}},
        {-177, {"ERRO_LEITURA_PORTA", "Erro de leitura na porta."}},
        {-391, {"MAC_ADDRESS_INVALIDO", "Endereço bluetooth inválido."}},
        {-392, {"DISPOSITIVO_NAO_SUPORTA_BT", "O dispositivo não suporta bluetooth."}},
        {-393, {"BLUETOOTH_DESATIVADO", "O bluetooth está desativado."}},
        {-394, {"DISPOSITIVO_NAO_PAREADO", "O dispositivo não está pareado."}},
        {-395, {"ERRO_CONEXAO_BLUETOOTH", "Erro na conexão bluetooth."}},
        {-401, {"ERRO_FUNCAO_NAO_SUPORTADA", "Dispositivo não suporta a função chamada."}},
        {-402, {"ERRO_ID_INVALIDO", "Parâmetro ID está fora dos limites."}},
        {-403, {"ERRO_SERVICO_NAO_INICIADO", "A função foi chamada sem o serviço estar iniciado."}},
        {-404, {"ERRO_ABERTURA_NAO_AUTORIZADA", "Tentativa não autorizada para iniciar o serviço."}},
        {-405, {"ERRO_FECHAMENTO_NAO_AUTORIZADO", "Tentativa não autorizada para encerrar o serviço."}},
        {-406, {"ERRO_FUNCAO_NAO_CHAMADA_PELO_SERVICO", "A função não foi chamada pelo módulo do serviço."}},
        {-407, {"ERRO_FUNCAO_NAO_DISPONIVEL_VIA_SERVICO", "A função não está disponível para uso com o serviço."}},
    };
    return t;
}
}  // namespace

// Does not fail on any number, so it can be used while an exception is being built. Code -18 gives
// the name SERIAL_TIMEOUT and the message "Erro de timeout."
ElginError::ElginError(int c) : codigo(c) {
    const auto it = tabela().find(c);
    // The number goes into the message because it is the only clue left to the user: -7 reads
    // "Erro desconhecido ou não capturado (-7)". Zero and positive values, which the table does
    // not contain, end up here too.
    if (it == tabela().end()) {
        nome = QStringLiteral("ERRO_DESCONHECIDO");
        mensagem = QStringLiteral("Erro desconhecido ou não capturado (%1)").arg(c);
        // Must leave here, since the iterator points past the end and has no entry to read.
        return;
    }
    // The names are plain ASCII, so Latin-1 reads them correctly. An accented name would need the
    // conversion used for the message.
    nome = QString::fromLatin1(it->second.nome);
    // The messages contain accents and are decoded as UTF-8, so the literals above have to be
    // stored in that encoding or they would show up garbled.
    mensagem = QString::fromUtf8(it->second.mensagem);
}
