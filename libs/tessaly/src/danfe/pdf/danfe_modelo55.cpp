// The NF-e DANFE on A4 pages.
#include "libs/tessaly/src/danfe/pdf/danfe_pdf.h"

namespace tessaly {

std::vector<DanfePiece> DanfeCabecalho::_modelo55() const { return {}; }
std::vector<DanfePiece> DanfeItens::_modelo55() const { return {}; }
std::vector<DanfePiece> DanfeRodape::_modelo55() const { return {}; }
QString DanfeRodape::dadosAdicionais() const { return {}; }
QByteArray Danfe::_modelo55() const { return {}; }

}  // namespace tessaly
