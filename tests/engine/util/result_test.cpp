/*
 * Checks that a Result holds either a value or an Error, is built implicitly from both, and
 * reports which one it has through ok() and its conversion to bool. The void form has no value to
 * carry and starts out as a success.
 */
#include "engine/util/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

Result<int> ParseDigit(char c) {
    if (c < '0' || c > '9') return Error("not a digit");
    return c - '0';
}

TEST(ResultTest, CarriesValueOrError) {
    Result<int> good = ParseDigit('7');
    ASSERT_TRUE(good.ok());
    EXPECT_TRUE(bool(good));
    EXPECT_EQ(good.value(), 7);

    Result<int> bad = ParseDigit('x');
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(bool(bad));
    EXPECT_EQ(bad.error().message, "not a digit");
    // Failed is the kind an Error gets when none is named.
    EXPECT_EQ(bad.error().kind, ErrorKind::Failed);
    EXPECT_EQ(bad.value_or(-1), -1);
}

TEST(ResultTest, HoldsMoveOnlyValuesAndConvertsFromCompatibleTypes) {
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(3);
    ASSERT_TRUE(owned);
    // A unique_ptr cannot be copied, so value() is called on an rvalue to move the pointer out of
    // the Result.
    std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 3);

    Result<std::string> text = "from a literal";
    EXPECT_EQ(text.value(), "from a literal");
    Result<std::string> failed = Error("missing", ErrorKind::NotFound);
    EXPECT_TRUE(failed.error().IsNotFound());
}

TEST(ResultTest, VoidResultIsSuccessUnlessGivenAnError) {
    Result<void> done;
    EXPECT_TRUE(done.ok());
    Result<void> failed = Error("disk full");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "disk full");
}

}  // namespace
}  // namespace engine
