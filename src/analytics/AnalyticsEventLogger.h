#pragma once
// The catalogue of analytics events. Every operation sends one event, with the same name and
// parameters, first to the list service and then to the dictionary service, and echoes it to the
// debug log as "Event_____" + the debug line when debugEvents is set. Parameters are texts unless
// marked (integer).
//
//   operation              event name                 parameters                      debug line
//   LogLevelStart          level_start                level_number (integer)          level_start_<n>
//   LogLevelFinish         level_finish               level_number (integer)          level_finish_<n>
//   LogTutorialStep        tutorial_step              step_number (integer),          tutorial_step_<n> <name>
//                                                     step_name
//   LogUIAutoClick         UI_auto_click              placement                       UI_auto_click_<v>
//   LogUIAutoRun           UI_auto_run                placement                       UI_auto_run_<v>
//   LogUIButtonRoulette    UI_use_button_roulette     placement                       ..._<v>
//   LogUIButtonShopSkins   UI_use_button_shop_skins   placement                       ..._<v>
//   LogUIButtonShopGloves  UI_use_button_shop_gloves  placement                       ..._<v>
//   LogUIButtonShopTrail   UI_use_button_shop_trail   placement                       ..._<v>
//   LogUIButtonShopPet     UI_use_button_shop_pet     placement                       ..._<v>
//   LogUIButtonShopGift    UI_use_button_shop_gift    placement                       ..._<v>
//   LogUIButtonSong        UI_use_button_song         placement                       ..._<v>
//   LogGiftProgress        gift_progress              gift_name                       gift_progress_<v>
//   LogRouletteResult      roulette                   result_name                     roulette_<v>
//   LogShopTrail           shop_trail                 buy_name                        shop_trail_<v>
//   LogShopSkins           shop_skins                 buy_name                        shop_skins_<v>
//   LogShopGloves          shop_gloves                buy_name                        shop_gloves_<v>
//   LogOfferTrail          offer_trail                result                          offer_trail_<v>
//   LogOfferGloves         offer_gloves               result                          offer_gloves_<v>
//   LogOfferPet            offer_pet                  result                          offer_pet_<v>
//   LogOfferCup            offer_cup                  result                          offer_cup_<v>
//   LogShopPetUse          shop_pet_use               use                             shop_pet_use_<v>
//   LogButtonBoxing        button_boxing              result                          button_boxing_<v>
//   LogButtonWall          button_wall                result                          button_wall_<v>
//   LogVideoAdsStarted     video_ads_started          ad_type, placement              ..._<type>_<placement>
//   LogVideoAdsFinish      video_ads_finish           ad_type, placement, result      ..._<type>_<placement>_<result>
//
// Events go out whether or not the bootstrap's start-up succeeded.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Singleton.h"

class AnalyticsListService;
class AnalyticsDictionaryService;

// One event parameter: a text or a 32-bit integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int32_t> value;
};

class AnalyticsEventLogger : public Singleton<AnalyticsEventLogger> {
public:
    bool debugEvents = false;  // set in the editor: echo every event to the debug log

    void LogLevelStart(int levelNumber);
    void LogLevelFinish(int levelNumber);
    void LogTutorialStep(int stepNumber, const std::string& stepName);
    void LogUIAutoClick(const std::string& placement);
    void LogUIAutoRun(const std::string& placement);
    void LogUIButtonRoulette(const std::string& placement);
    void LogUIButtonShopSkins(const std::string& placement);
    void LogUIButtonShopGloves(const std::string& placement);
    void LogUIButtonShopTrail(const std::string& placement);
    void LogUIButtonShopPet(const std::string& placement);
    void LogUIButtonShopGift(const std::string& placement);
    void LogUIButtonSong(const std::string& placement);
    void LogGiftProgress(const std::string& giftName);
    void LogRouletteResult(const std::string& resultName);
    void LogShopTrail(const std::string& buyName);
    void LogShopSkins(const std::string& buyName);
    void LogShopGloves(const std::string& buyName);
    void LogOfferTrail(const std::string& result);
    void LogOfferGloves(const std::string& result);
    void LogOfferPet(const std::string& result);
    void LogOfferCup(const std::string& result);
    void LogShopPetUse(const std::string& useType);
    void LogButtonBoxing(const std::string& result);
    void LogButtonWall(const std::string& result);
    void LogVideoAdsStarted(const std::string& adType, const std::string& placement);
    void LogVideoAdsFinish(const std::string& adType, const std::string& placement, const std::string& result);

    // The sinks. Primary: the list unchanged, integers widened to 64 bits. Secondary: a dictionary
    // filled in list order, so a repeated name keeps its last value; integers stay 32-bit.
    void LogPrimaryEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters);
    void LogSecondaryEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters);
    // "Event_____" + name to the debug log when debugEvents is set; otherwise nothing.
    void Message(std::string_view name);

    // Process-wide services for every logger (not owned); nullptr puts the JSON-lines default back.
    // Same as AnalyticsServices::Install.
    static void SetServices(AnalyticsListService* list, AnalyticsDictionaryService* dictionary);

private:
    void Send(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters,
              std::string_view debugLine);
    void SendText(std::string_view eventName, std::string_view parameterName, const std::string& value);
};
