#pragma once

#include "app/modules/busca_preco/utils/encrypter_aes_cbc.h"

class PesagemAutomaticaEncrypterAes : public EncrypterAesCbc {};
