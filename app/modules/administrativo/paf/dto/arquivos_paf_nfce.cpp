/*
 * Joins the lines that the records build for themselves into the text of the two files. The order
 * of the calls is the order in the file, and nothing is put between lines here, so a line break
 * has to come from montarLinhaArquivo.
 */
#include "app/modules/administrativo/paf/dto/registro_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z9_totalizacao_arquivo_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_dto.h"

namespace {
// Works for any list whose elements have montarLinhaArquivo; an empty list adds nothing.
template <class Lista>
void linhas(QString &texto, const Lista &registros) {
    for (const auto &r : registros) texto += r.montarLinhaArquivo();
}
}  // namespace

QString RegistroPAFNFCeDto::montarArquivo() const {
    QString texto = registroU1.montarLinhaArquivo();
    linhas(texto, registrosA2);
    linhas(texto, registrosP2);
    linhas(texto, registrosE2);
    linhas(texto, registrosS2);
    linhas(texto, registrosS3);
    linhas(texto, registrosJ1);
    linhas(texto, registrosJ2);
    return texto;
}

QString VendasIdentificadasPeloCpfCnpjPAFNFCeDto::montarArquivo() const {
    QString texto = registroZ1.montarLinhaArquivo() + registroZ2.montarLinhaArquivo() + registroZ3.montarLinhaArquivo();
    linhas(texto, registrosZ4);
    RegistroZ9TotalizacaoArquivoPAFNFCeDto z9;
    z9.cnpj = registroZ2.cpfCnpj;
    z9.inscricaoEstadual = registroZ2.inscricaoEstadual;
    // Counted from the same list that was just written, so the closing line agrees with it: three
    // Z4 records give 3.
    z9.quantidadeRegistrosZ4 = static_cast<int>(registrosZ4.size());
    return texto + z9.montarLinhaArquivo();
}
