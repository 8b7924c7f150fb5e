/*
 * Turns a call for a named event into one parameter list and one debug line, then passes both
 * through Send, which feeds the two services and the debug log. Events with a single text go
 * through SendText first. The services are looked up in AnalyticsServices for each event, so the
 * only state of the logger's own used here is debugEvents.
 */
#include "analytics/AnalyticsEventLogger.h"

#include "analytics/AnalyticsServices.h"
#include "engine/platform/Log.h"

// Nothing is stored here and ownership does not move, so an installed service has to stay alive
// for as long as events can still reach it.
void AnalyticsEventLogger::SetServices(AnalyticsListService* list, AnalyticsDictionaryService* dictionary) {
    AnalyticsServices::Install(list, dictionary);
}

void AnalyticsEventLogger::LogPrimaryEvent(std::string_view eventName,
                                           const std::vector<AnalyticsParameter>& parameters) {
    std::vector<AnalyticsListParameter> list;
    list.reserve(parameters.size());
    for (const AnalyticsParameter& p : parameters) {
        // get_if gives null for a text. The variant has just two alternatives, so the else branch
        // can take the string directly; a third type would need its own branch here.
        if (const int32_t* number = std::get_if<int32_t>(&p.value)) {
            list.push_back({p.name, static_cast<int64_t>(*number)});
        } else {
            list.push_back({p.name, std::get<std::string>(p.value)});
        }
    }
    AnalyticsServices::List().LogEvent(eventName, list);
}

void AnalyticsEventLogger::LogSecondaryEvent(std::string_view eventName,
                                             const std::vector<AnalyticsParameter>& parameters) {
    AnalyticsDictionary dictionary;
    // The variant has the same alternatives as AnalyticsDictionaryValue, so values go in
    // unconverted. The map sorts by name, so the list order is lost: step_number, step_name
    // arrives as step_name, step_number.
    for (const AnalyticsParameter& p : parameters) dictionary.insert_or_assign(p.name, p.value);
    AnalyticsServices::Dictionary().ReportEvent(eventName, dictionary);
}

void AnalyticsEventLogger::Message(std::string_view name) {
    if (debugEvents) engine::Log::Info("Event_____" + std::string(name));
}

// No exception is caught here: if the first service throws, the second gets no event and no debug
// line is written. The debug line is a view of the caller's temporary string, valid only until
// this call returns.
void AnalyticsEventLogger::Send(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters,
                                std::string_view debugLine) {
    LogPrimaryEvent(eventName, parameters);
    LogSecondaryEvent(eventName, parameters);
    Message(debugLine);
}

// The common shape: one text parameter, debug line "<event>_<value>".
void AnalyticsEventLogger::SendText(std::string_view eventName, std::string_view parameterName,
                                    const std::string& value) {
    // For "roulette", "result_name" and "skin" the parameter is result_name = skin and the debug
    // line is roulette_skin. An empty value is still sent, and the line then ends in the
    // underscore.
    Send(eventName, {{std::string(parameterName), value}}, std::string(eventName) + "_" + value);
}

void AnalyticsEventLogger::LogLevelStart(int levelNumber) {
    Send("level_start", {{"level_number", levelNumber}}, "level_start_" + std::to_string(levelNumber));
}

void AnalyticsEventLogger::LogLevelFinish(int levelNumber) {
    Send("level_finish", {{"level_number", levelNumber}}, "level_finish_" + std::to_string(levelNumber));
}

// Step 4 named "Jump" gives the debug line "tutorial_step_4 Jump".
void AnalyticsEventLogger::LogTutorialStep(int stepNumber, const std::string& stepName) {
    // The debug line joins number and name with a space, not an underscore.
    Send("tutorial_step", {{"step_number", stepNumber}, {"step_name", stepName}},
         "tutorial_step_" + std::to_string(stepNumber) + " " + stepName);
}

// From here to LogButtonWall each method only fixes the event name and the parameter name. Both
// strings reach the services exactly as spelled here, so editing one changes what is reported.
void AnalyticsEventLogger::LogUIAutoClick(const std::string& placement) { SendText("UI_auto_click", "placement", placement); }
void AnalyticsEventLogger::LogUIAutoRun(const std::string& placement) { SendText("UI_auto_run", "placement", placement); }
void AnalyticsEventLogger::LogUIButtonRoulette(const std::string& placement) {
    SendText("UI_use_button_roulette", "placement", placement);
}
void AnalyticsEventLogger::LogUIButtonShopSkins(const std::string& placement) {
    SendText("UI_use_button_shop_skins", "placement", placement);
}
void AnalyticsEventLogger::LogUIButtonShopGloves(const std::string& placement) {
    SendText("UI_use_button_shop_gloves", "placement", placement);
}
void AnalyticsEventLogger::LogUIButtonShopTrail(const std::string& placement) {
    SendText("UI_use_button_shop_trail", "placement", placement);
}
void AnalyticsEventLogger::LogUIButtonShopPet(const std::string& placement) {
    SendText("UI_use_button_shop_pet", "placement", placement);
}
void AnalyticsEventLogger::LogUIButtonShopGift(const std::string& placement) {
    SendText("UI_use_button_shop_gift", "placement", placement);
}
void AnalyticsEventLogger::LogUIButtonSong(const std::string& placement) {
    SendText("UI_use_button_song", "placement", placement);
}
void AnalyticsEventLogger::LogGiftProgress(const std::string& giftName) { SendText("gift_progress", "gift_name", giftName); }
void AnalyticsEventLogger::LogRouletteResult(const std::string& resultName) {
    SendText("roulette", "result_name", resultName);
}
void AnalyticsEventLogger::LogShopTrail(const std::string& buyName) { SendText("shop_trail", "buy_name", buyName); }
void AnalyticsEventLogger::LogShopSkins(const std::string& buyName) { SendText("shop_skins", "buy_name", buyName); }
void AnalyticsEventLogger::LogShopGloves(const std::string& buyName) { SendText("shop_gloves", "buy_name", buyName); }
void AnalyticsEventLogger::LogOfferTrail(const std::string& result) { SendText("offer_trail", "result", result); }
void AnalyticsEventLogger::LogOfferGloves(const std::string& result) { SendText("offer_gloves", "result", result); }
void AnalyticsEventLogger::LogOfferPet(const std::string& result) { SendText("offer_pet", "result", result); }
void AnalyticsEventLogger::LogOfferCup(const std::string& result) { SendText("offer_cup", "result", result); }
// The parameter name is plain "use", unlike the argument's name.
void AnalyticsEventLogger::LogShopPetUse(const std::string& useType) { SendText("shop_pet_use", "use", useType); }
void AnalyticsEventLogger::LogButtonBoxing(const std::string& result) { SendText("button_boxing", "result", result); }
void AnalyticsEventLogger::LogButtonWall(const std::string& result) { SendText("button_wall", "result", result); }

void AnalyticsEventLogger::LogVideoAdsStarted(const std::string& adType, const std::string& placement) {
    Send("video_ads_started", {{"ad_type", adType}, {"placement", placement}},
         "video_ads_started_" + adType + "_" + placement);
}

// The debug line joins the values without escaping: "video", "shop_top" and "ok" give
// video_ads_finish_video_shop_top_ok, where the borders between values are no longer visible. The
// parameters keep them apart.
void AnalyticsEventLogger::LogVideoAdsFinish(const std::string& adType, const std::string& placement,
                                             const std::string& result) {
    Send("video_ads_finish", {{"ad_type", adType}, {"placement", placement}, {"result", result}},
         "video_ads_finish_" + adType + "_" + placement + "_" + result);
}
