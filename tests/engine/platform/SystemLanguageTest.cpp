/*
 * Checks how a locale name becomes an English language name and which source supplies the locale.
 * An override comes first, then the environment variables in a fixed order, and English is the
 * answer for no locale or an unknown one. The override is process-wide and would hide the
 * environment, so the tests that read variables clear it before doing so.
 */
#include <gtest/gtest.h>

#include "engine/ScopedEnvironment.h"
#include "engine/platform/SystemLanguage.h"

using namespace engine;

TEST(SystemLanguage, LocaleNamesMapToEnglishLanguageNames) {
    struct Case {
        const char* locale;
        const char* name;
    };
    // Only the part before the region, encoding or modifier counts, in either letter case: "zh-TW"
    // is read as zh and gives Chinese. That part must match as a whole, so "russian" is not
    // shortened to ru. iw is the older code for Hebrew.
    for (const Case& c : {Case{"ru_RU.UTF-8", "Russian"}, Case{"en_US", "English"}, Case{"zh_CN", "Chinese"},
                          Case{"zh-TW", "Chinese"}, Case{"de", "German"}, Case{"fr_FR.UTF-8", "French"},
                          Case{"es_ES", "Spanish"}, Case{"it_IT", "Italian"}, Case{"pt_BR", "Portuguese"},
                          Case{"ja_JP.eucJP", "Japanese"}, Case{"ko_KR", "Korean"}, Case{"tr_TR", "Turkish"},
                          Case{"uk_UA", "Ukrainian"}, Case{"pl_PL", "Polish"}, Case{"be_BY@latin", "Belarusian"},
                          Case{"RU", "Russian"}, Case{"iw_IL", "Hebrew"},
                          // No language, the portable locales and unknown codes read as English.
                          Case{"", "English"}, Case{"C", "English"}, Case{"C.UTF-8", "English"},
                          Case{"POSIX", "English"}, Case{"xx_YY", "English"}, Case{"russian", "English"}}) {
        EXPECT_EQ(LanguageNameFromLocale(c.locale), c.name) << c.locale;
    }
    EXPECT_TRUE(IsKnownLanguage("ru"));
    // This tells an unknown code from real English, which the name alone cannot do, since both
    // read as "English".
    EXPECT_FALSE(IsKnownLanguage("xx"));
}

TEST(SystemLanguage, EnvironmentOrderIsLanguageThenLcAllThenLcMessagesThenLang) {
    ScopedEnvironment env;
    SetSystemLanguageOverride(std::nullopt);
    env.Set("LANGUAGE", "zh_CN:ru");  // the desktop's list: its first entry
    env.Set("LC_ALL", "ru_RU.UTF-8");
    env.Set("LC_MESSAGES", "de_DE.UTF-8");
    env.Set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(SystemLanguageName(), "Chinese");
    // Each step removes the current winner. All four variables name different languages, so the
    // answer shows which one was used.
    env.Set("LANGUAGE", "");
    EXPECT_EQ(SystemLanguageName(), "Russian");
    env.Set("LC_ALL", "");  // empty counts as unset
    EXPECT_EQ(SystemLanguageName(), "German");
    env.Set("LC_MESSAGES", std::nullopt);
    EXPECT_EQ(SystemLanguageName(), "French");
    env.Set("LANG", std::nullopt);
    EXPECT_EQ(SystemLanguageName(), "English");
}

TEST(SystemLanguage, OverrideWinsOverTheEnvironmentUntilCleared) {
    ScopedEnvironment env;
    // LANGUAGE ranks above LC_ALL, so a value from the machine running the tests would decide the
    // last check.
    env.Set("LANGUAGE", std::nullopt);
    env.Set("LC_ALL", "en_US.UTF-8");
    SetSystemLanguageOverride("ru");
    EXPECT_EQ(SystemLanguageName(), "Russian");
    SetSystemLanguageOverride("en");
    EXPECT_EQ(SystemLanguageName(), "English");
    SetSystemLanguageOverride(std::nullopt);
    // Japanese matches neither the overrides nor the earlier LC_ALL, so the result must come from
    // reading the environment again.
    env.Set("LC_ALL", "ja_JP");
    EXPECT_EQ(SystemLanguageName(), "Japanese");
}
