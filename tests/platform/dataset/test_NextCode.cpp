// The next code of the registries that number their own rows: the highest
// stored code plus one, filled to the key's width, and nothing past it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/dataset/RegistryModule.h"

namespace test_NextCode {

namespace {

TEST(NextCode, FollowsTheHighestCodeWithinTheWidth) {
    const struct {
        const char* maior;
        int largura;
        const char* proximo;   // nullptr: no code of that width is left
    } casos[] = {
        {"0", 4, "0001"},          // the empty table
        {"0041", 4, "0042"},
        {" 12 ", 3, "013"},        // a CHAR column's blanks
        {"9998", 4, "9999"},
        {"9999", 4, nullptr},      // "10000" would be cut to "1000", an older code
        {"99999999", 8, nullptr},
        {"41", 0, "42"},           // an integer key has no width
        {"999", 0, "1000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.maior) + " / " + std::to_string(c.largura));
        const std::optional<QString> p = registry::nextCode(QString::fromLatin1(c.maior), c.largura);
        if (c.proximo) {
            EXPECT_EQ(p, QString::fromLatin1(c.proximo));
        } else {
            EXPECT_FALSE(p.has_value()) << p->toStdString();
        }
    }
}

TEST(NextCode, ACodeThatIsNoWholeNumberIsAnError) {
    for (const char* maior : {"AB", "", "1.5", "-3", "9223372036854775807"}) {
        SCOPED_TRACE(maior);
        EXPECT_THROW(registry::nextCode(QString::fromLatin1(maior), 4), std::runtime_error);
    }
}

}  // namespace

}  // namespace test_NextCode
