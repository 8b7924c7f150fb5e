/*
 * Checks how a page's query string becomes the app's options: known parameters fill their fields,
 * an unknown one is passed over in silence, and a known one with a bad value adds a readable
 * message to problems instead of taking effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/web/UrlParams.h"

using app::ParseUrlParams;

namespace {

TEST(UrlParams, ReadsWhatTheCommandLineWouldGive) {
    const app::WebOptions o = ParseUrlParams("?autoplay=1&style=casual&seconds=60&seed=7&lang=ru&data=fresh&utm_source=x");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.autoplayCasual);
    // The optional must hold a value before the next line reads it with *, so this check is fatal.
    ASSERT_TRUE(o.seconds.has_value());
    EXPECT_DOUBLE_EQ(*o.seconds, 60.0);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.language, "ru");
    EXPECT_TRUE(o.freshData);
    EXPECT_TRUE(o.problems.empty());  // parameters of others (tracking) are left alone

    const app::WebOptions plain = ParseUrlParams("");
    EXPECT_FALSE(plain.autoplay);
    EXPECT_FALSE(plain.seconds.has_value());
    EXPECT_FALSE(plain.freshData);
    EXPECT_TRUE(plain.language.empty());
    // Escapes are decoded; a stray '%' stays as it is.
    EXPECT_EQ(ParseUrlParams("lang=%65n").language, "en");
    // The query may come without the leading '?' that the first one has; both forms are read
    // alike.
    EXPECT_EQ(ParseUrlParams("seconds=1.5&autoplay").seconds, 1.5);
}

TEST(UrlParams, ValuesThatMakeNoSenseAreNamedAndIgnored) {
    struct Case {
        const char* query;
        const char* problem;
    } cases[] = {
        {"seed=-1", "seed=-1: a whole number"},
        {"seed=12x", "seed=12x: a whole number"},
        {"seconds=0", "seconds=0: a positive number of seconds"},
        {"seconds=nan", "seconds=nan: a positive number of seconds"},
        {"seconds=1e999", "seconds=1e999: a positive number of seconds"},
        {"style=fast", "style=fast: casual or perfect"},
        {"data=old", "data=old: fresh"},
        {"lang=", "lang=: a language code such as ru or en"},
        {"lang=%zz", "lang=%zz: a language code such as ru or en"},
    };
    for (const Case& c : cases) {
        const app::WebOptions o = ParseUrlParams(c.query);
        // Each bad value must give exactly one message. The check is fatal because problems[0] is
        // read right after it.
        ASSERT_EQ(o.problems.size(), 1u) << c.query;
        EXPECT_EQ(o.problems[0], c.problem) << c.query;
        EXPECT_FALSE(o.seconds.has_value()) << c.query;
        EXPECT_FALSE(o.seed.has_value()) << c.query;
        EXPECT_FALSE(o.freshData) << c.query;
    }
}

}  // namespace
