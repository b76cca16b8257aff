/*
 * Exercises the small container helpers in ext: searching, grouping, summing and comparing values
 * that may be missing. A search that finds nothing comes back as an empty optional, and empty
 * vectors are tried next to filled ones.
 */
#include "app/shared/extensions/collection_extensions.h"

#include <QString>

#include "tests/utils/qstring_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ext;

TEST(CollectionExtensions, FindAndLast) {
    const std::vector<int> empty;
    int calls = 0;
    // The comma operator counts the call and then returns true, so a predicate run on an empty
    // vector would show up in calls.
    EXPECT_FALSE(findOrNull(empty, [&](int) { return ++calls, true; }).has_value());
    EXPECT_EQ(calls, 0);
    const std::vector<int> v{1, 4, 6};
    EXPECT_EQ(findOrNull(v, [](int x) { return x % 2 == 0; }), 4);
    EXPECT_FALSE(findOrNull(v, [](int x) { return x > 10; }).has_value());
    EXPECT_EQ(lastOrNull(v), 6);
    EXPECT_FALSE(lastOrNull(empty).has_value());
}

TEST(CollectionExtensions, GroupByKeepsFirstSeenOrder) {
    const std::vector<QString> words{"bola", "arco", "bico", "casa", "asa"};
    // Groups follow the first appearance of their key, not the alphabet: "bola" opens b before
    // "arco" opens a, and later words join their group in input order.
    const auto groups = groupBy(words, [](const QString &w) { return w.left(1); });
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].first, "b");
    EXPECT_EQ(groups[0].second, (std::vector<QString>{"bola", "bico"}));
    EXPECT_EQ(groups[1].first, "a");
    EXPECT_EQ(groups[1].second, (std::vector<QString>{"arco", "asa"}));
    EXPECT_EQ(groups[2].first, "c");
}

TEST(CollectionExtensions, SumApplyAndNullableCompare) {
    const std::vector<KeyValue<QString, double>> lines{{"dinheiro", 10.5}, {"pix", 0.25}};
    EXPECT_DOUBLE_EQ(sum(lines, [](const auto &kv) { return kv.value; }), 10.75);
    EXPECT_EQ(sum(std::vector<int>{}, [](int x) { return x; }), 0.0);
    int x = 3;
    // Comparing addresses proves that apply hands back the object it changed, not a copy.
    EXPECT_EQ(&apply(x, [](int &v) { v *= 2; }), &x);
    EXPECT_EQ(x, 6);

    std::vector<std::optional<QString>> v{QString("b"), std::nullopt, QString("a")};
    std::sort(v.begin(), v.end(), [](const auto &a, const auto &b) { return compareToWithNullable(a, b) < 0; });
    EXPECT_EQ(v, (std::vector<std::optional<QString>>{std::nullopt, QString("a"), QString("b")}));
    EXPECT_EQ(compareToWithNullable<int>(std::nullopt, std::nullopt), 0);
    EXPECT_EQ(compareToWithNullable<int>(std::nullopt, 1), -1);
    EXPECT_EQ(compareToWithNullable<int>(1, std::nullopt), 1);
    EXPECT_EQ(compareToWithNullable<int>(2, 2), 0);
}
