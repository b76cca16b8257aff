#include "app/modules/primeiros_passos/primeiros_passos_controller.h"

#include <gtest/gtest.h>

TEST(PrimeiraTelaPlaceholder, Builds) { SUCCEED(); }
