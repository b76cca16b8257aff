/*
 * Pins the exact JSON a patch document serialises to and how a token's payload is decoded, down to
 * the inputs that must throw.
 */
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/json_patch_document.h"
#include "libs/kordan/src/utils/jwt_utils.h"

#include <gtest/gtest.h>

TEST(JsonPatchDocument, SortsIdsAndAssignsIndices) {
    // The entry for "a" is given last but sorts first, so it takes index 0 and its null is written
    // out, not dropped.
    auto doc = JsonPatchDocument::build({{"Versao", 3, "b", std::nullopt}, {"Versao", nullptr, "a", std::nullopt}});
    EXPECT_EQ(doc.toJson().dump(),
              R"({"Ids":["a","b"],"JsonPatchDocument":[{"op":"replace","path":"0/Versao","value":null},)"
              R"({"op":"replace","path":"1/Versao","value":3}]})");
    // A repeated id keeps one slot per entry.
    auto same = JsonPatchDocument::build({{"Versao", 1, "x", 0}, {"EmFechamento", true, "x", 1}, {"Total", 2.5, "x", 2}});
    EXPECT_EQ(same.ids, QStringList({"x", "x", "x"}));
    EXPECT_EQ(same.toJson()["JsonPatchDocument"][2]["path"], "2/Total");
}

TEST(JwtUtils, PayloadPaddingAndFailures) {
    // {"sub":"1"} is eyJzdWIiOiIxIn0 (15 chars: 4n+3); {"a":1} is eyJhIjoxfQ (10: 4n+2).
    EXPECT_EQ(JwtUtils("h.eyJzdWIiOiIxIn0.s").payload()["sub"], "1");
    EXPECT_EQ(JwtUtils::getPayload("eyJhIjoxfQ")["a"], 1);
    try {
        // Five characters (4n+1) can't be completed by any padding.
        JwtUtils::getPayload("abcde");
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Illegal base64url string!\"");
    }
    // Without a dot there is no payload segment.
    EXPECT_THROW(JwtUtils("semponto"), AppException);
    EXPECT_THROW(JwtUtils::getPayload("WzFd"), AppException);  // [1] is not an object
}
