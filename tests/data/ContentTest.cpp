/*
 * Checks the shipped content: the car catalogue, the campaign, the locale tables, the loader scene
 * and the sound template. The catalogue and the campaign are read twice, first as raw JSON to find
 * what a loader could pass over in silence, such as a misspelt key, and then through the game's
 * own classes to see that the result is whole. The allowed keys come from the record types
 * themselves. The locale tables become maps from id to text, which are compared with each other
 * and with the text keys the data uses.
 */
#include <map>
#include <regex>
#include <set>

#include "DataTestSupport.h"
#include "data/CarsBase.h"
#include "data/DataManager.h"
#include "data/RegisterDataComponents.h"
#include "data/SoundPlayer.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentError.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Json.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"

using namespace datatest;
using Json = nlohmann::ordered_json;

namespace {

class ContentTest : public DataTest {};

/// Keys a record writes, which are the keys it reads.
template <class T>
std::set<std::string> KeysOf() {
    std::set<std::string> keys;
    // Writing out a default record yields its key names, so no list has to be kept by hand. This
    // needs T to write its fields even when they hold default values.
    const Json written = Json::parse(engine::Json::ToJson(T{}));
    for (const auto& [k, v] : written.items()) keys.insert(k);
    return keys;
}

// Looks at one level of the object only, so nested records such as cups, tracks and spawns each
// need a call of their own with their own type.
template <class T>
void ExpectKnownKeys(const Json& object, const std::string& where) {
    // Each record type gets its own static set, worked out on the first call for that type.
    static const auto known = KeysOf<T>();
    for (const auto& [k, v] : object.items()) EXPECT_TRUE(known.count(k)) << where << ": unknown key '" << k << "'";
}

// A file that can't be read gives an empty map, because ReadFile then returns an empty text. If an
// id occurs twice, the later text replaces the earlier one.
std::map<std::string, std::string> LocaleIds(const std::string& file) {
    std::map<std::string, std::string> ids;
    const std::string xml = ReadFile(ContentRoot() + "/locale/" + file);
    // An entry counts only if it has exactly this form, with name as the sole attribute and no
    // markup inside the text. Anything else is passed over and would look like an absent id.
    static const std::regex entry("<string name=\"([^\"]+)\">([^<]*)</string>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), entry); it != std::sregex_iterator(); ++it)
        ids[(*it)[1]] = (*it)[2];
    return ids;
}

const char* const kLocaleFiles[] = {"description_fr-fr.xml", "description_de-de.xml", "description_ru-ru.xml",
                                    "description_uk.xml",    "description_zh-cn.xml", "descriptionja-jp.xml"};

}  // namespace

TEST_F(ContentTest, TheCatalogueHoldsEveryCarOnceWithSensibleLadders) {
    const Json doc = Json::parse(ReadFile(ContentRoot() + "/cars.json"));
    std::set<std::string> names;
    for (const auto& car : doc["carsSlots"]) {
        ExpectKnownKeys<CarSlot>(car, car.value("name", "?"));
        // These keys hold what the player has done with a car, so the catalogue must not set them,
        // even where the record type knows them.
        for (const char* state : {"bought", "curHandling", "curHandlingUpgardePoint", "isMaxHandling"})
            EXPECT_FALSE(car.contains(state)) << car["name"] << " authors the state key " << state;
        names.insert(car["name"].get<std::string>());
        EXPECT_EQ(car["prefabName"], car["name"]);
    }
    // Both counts are needed: 26 entries with one name used twice would still give 25 different
    // names.
    EXPECT_EQ(names.size(), 25u);
    EXPECT_EQ(doc["carsSlots"].size(), 25u);

    CarManager& m = CarManager::Instance();
    m.LoadCarsBase();
    ASSERT_EQ(m.allCarsSlots.size(), 25u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
    int visible = 0;
    for (const auto& slot : m.allCarsSlots) {
        ASSERT_TRUE(slot);
        visible += slot->hidden ? 0 : 1;
        for (CarUpgradeType t : {CarUpgradeType::Handling, CarUpgradeType::Acceleration, CarUpgradeType::Speed,
                                 CarUpgradeType::Robustness}) {
            // Sums the starting value and all the rungs, which is what a fully upgraded car
            // reaches. That may not pass 1, with a small margin for float rounding in the
            // additions.
            float total = slot->initial(t);
            for (const auto& rung : slot->upgrades(t)) {
                total += rung.points;
                EXPECT_NE(rung.price, 0) << slot->name;
            }
            EXPECT_LE(total, 1.0f + 1e-5f) << slot->name << " " << CarUpgradeTypeName(t);
            EXPECT_GE(slot->upgrades(t).size(), 3u) << slot->name;
        }
    }
    EXPECT_GT(visible, 0);
    // These cars must be both in the catalogue and visible. The null check comes first because the
    // next line follows the pointer.
    for (const char* starter : {"FormulaOne", "BugCar", "Handcart"}) {
        ASSERT_TRUE(m.FindCarSlotByCarName(starter)) << starter;
        EXPECT_FALSE(m.FindCarSlotByCarName(starter)->hidden) << starter;
    }
}

TEST_F(ContentTest, TheCampaignKeepsItsRules) {
    const Json doc = Json::parse(ReadFile(ContentRoot() + "/DB.json"));
    // The sets live outside the loops, so a name or scene key may not repeat anywhere in the
    // campaign, not just within one cup.
    std::set<std::string> seasonNames, trackNames, sceneKeys;
    for (const auto& compaing : doc["compaings"]) {
        ExpectKnownKeys<Compaing>(compaing, "campaign");
        for (const auto& cup : compaing["cups"]) {
            ExpectKnownKeys<Cup>(cup, cup["name"]);
            // The save keeps seasons and tracks by name, so two with the same name would share one
            // record. The second member of insert's result is false when the name was there
            // already.
            EXPECT_TRUE(seasonNames.insert(cup["name"]).second) << cup["name"];
            EXPECT_EQ(cup["tintColor"]["a"], 1) << cup["name"];
            for (const auto& track : cup["tracks"]) {
                ExpectKnownKeys<Track>(track, track["name"]);
                EXPECT_EQ(track["isLocked"], true) << track["name"];
                EXPECT_TRUE(trackNames.insert(track["name"]).second) << track["name"];
                EXPECT_TRUE(sceneKeys.insert(track["scene_name"]).second) << track["scene_name"];
                EXPECT_LE(track["spawns"].size(), 5u) << track["name"];
                for (const auto& spawn : track["spawns"]) {
                    ExpectKnownKeys<Spawn>(spawn, track["name"]);
                    EXPECT_GE(spawn["upgradeLvl"], 0);
                    EXPECT_LE(spawn["upgradeLvl"], 10);
                }
            }
        }
    }
    for (const auto& theme : doc["quikeRace"]) ExpectKnownKeys<QuikeRaceData>(theme, theme["Name"]);

    // From here on the same data comes through the game's loader, which must accept it without
    // logging an error.
    const auto compaings = DataManager::GetCompaings();
    ASSERT_EQ(compaings.size(), 1u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    const auto& cups = compaings[0]->cups;
    ASSERT_GE(cups.size(), 4u);
    // Using at() turns an empty first cup into a reported exception instead of a read past the
    // end.
    const auto& first = cups[0]->tracks.at(0);
    EXPECT_EQ(first->name, "01-tutorial");
    EXPECT_EQ(first->scene_name, "01-tutorial");
    for (const auto& cup : cups) {
        EXPECT_GE(cup->tracks.size(), 5u) << cup->name;
        // A prize is stored as an enum value, so it is turned into its name and looked up. A prize
        // car with no catalogue entry has no slot to give.
        for (EnumCar car : cup->carsPrize) EXPECT_TRUE(CarManager::Instance().FindCarSlotByCarName(std::string(EnumCarName(car))));
    }
    const auto themes = DataManager::GetQuikeRaceData();
    ASSERT_EQ(themes.size(), 5u);
    // Together with the count of five above, comparing sets rules out both a repeated and a wrong
    // name, but leaves the order of the themes open.
    std::set<std::string> themeNames;
    for (const auto& t : themes) themeNames.insert(t.Name);
    EXPECT_EQ(themeNames, (std::set<std::string>{"01-beginners", "02-derby", "03-twenty_century", "04-winter_olympics",
                                                 "05-paris_dakar"}));
}

TEST_F(ContentTest, EveryRaceSceneKeyResolvesOnceTheScenesAreAuthored) {
    // A scene file that doesn't exist yet makes the test skip and not fail. The list is collected
    // in full first, so that the skip message can give the number still to do.
    std::vector<std::string> missing;
    for (const auto& compaing : DataManager::GetCompaings())
        for (const auto& cup : compaing->cups)
            for (const auto& track : cup->tracks)
                if (!fs::exists(ContentRoot() + "/scenes/" + track->scene_name + ".json")) missing.push_back(track->scene_name);
    for (const auto& theme : DataManager::GetQuikeRaceData())
        if (!fs::exists(ContentRoot() + "/scenes/" + theme.Name + ".json")) missing.push_back(theme.Name);
    if (!missing.empty()) GTEST_SKIP() << missing.size() << " race scenes are not authored yet, first " << missing[0];
}

TEST_F(ContentTest, EveryLocaleFileHasTheEnglishIdsTranslated) {
    const auto english = LocaleIds("description_en-en.xml");
    ASSERT_FALSE(english.empty());
    for (const char* file : kLocaleFiles) {
        const auto ids = LocaleIds(file);
        std::vector<std::string> lacking, extra;
        for (const auto& [id, text] : english)
            if (!ids.count(id)) lacking.push_back(id);
        for (const auto& [id, text] : ids)
            if (!english.count(id)) extra.push_back(id);
        // The message is evaluated only when the check fails, so lacking[0] is not read from an
        // empty list. The same holds for extra[0] below.
        EXPECT_TRUE(lacking.empty()) << file << " lacks " << lacking.size() << " ids, first '" << lacking[0] << "'";
        EXPECT_TRUE(extra.empty()) << file << " has ids English lacks, first '" << extra[0] << "'";
        int copies = 0;
        // The count comes before at(), which would throw for an id the English table lacks.
        for (const auto& [id, text] : ids) copies += english.count(id) && english.at(id) == text ? 1 : 0;
        // Fewer than one text in ten may equal the English one: of 200 ids, 19 copies pass and 20
        // fail. Multiplying avoids the rounding of an integer division. An empty table fails too,
        // as 0 is not less than 0.
        EXPECT_LT(copies * 10, static_cast<int>(ids.size())) << file << ": " << copies << " texts are English copies";
    }
}

TEST_F(ContentTest, EveryTextKeyTheDataUsesIsInTheEnglishTable) {
    const auto english = LocaleIds("description_en-en.xml");
    // The keys made of a prefix and a number are spelt out here by hand, so a range that grows in
    // the game has to grow here as well.
    std::vector<std::string> keys = {"LockDescription"};
    for (int i = 1; i <= 8; ++i) keys.push_back("tip_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) {
        keys.push_back("reminder_free_gift_" + std::to_string(i));
        keys.push_back("reminder_return_" + std::to_string(i));
    }
    // Opponents are named "racer_" + a number from 1 to 24; the standings name the player by "label_player".
    for (int i = 1; i <= 24; ++i) keys.push_back("racer_" + std::to_string(i));
    keys.push_back("label_player");
    CarManager::Instance().LoadCarsBase();
    for (const auto& car : CarManager::Instance().allCarsSlots) {
        keys.push_back("vehicle_" + car->prefabName);
        // The descriptions are text keys and not texts. An empty one fails the check below,
        // because the pattern in LocaleIds requires an id of at least one character.
        keys.push_back(car->description);
        keys.push_back(car->lockDescription);
    }
    for (const auto& compaing : DataManager::GetCompaings()) {
        keys.push_back(compaing->description);
        for (const auto& cup : compaing->cups) {
            keys.push_back(cup->name);
            keys.push_back(cup->description);
            for (const auto& track : cup->tracks) {
                keys.push_back(track->name);
                keys.push_back(track->description);
            }
        }
    }
    // A theme's Name does double duty: it is the key of its scene file and also the id of its
    // text.
    for (const auto& theme : DataManager::GetQuikeRaceData()) keys.push_back(theme.Name);
    // Every key is tried, so one run names all the texts still to be written.
    for (const auto& key : keys) EXPECT_TRUE(english.count(key)) << "'" << key << "' has no text";
}

TEST_F(ContentTest, TheLoaderSceneBuildsWithItsReferencesSet) {
    engine::Engine engine;
    // The component types have to be registered before the build, since the scene file refers to
    // them by name.
    engine::UiContent::Register();
    velmora::FrameworkContent::Register();
    velmora::RegisterDataComponents();
    std::vector<engine::ContentError> errors;
    auto roots = engine::ObjectTreeBuilder(errors).BuildSceneFile("scenes/Loader.json");
    // An empty result need not come with an error entry, so the message checks the list before it
    // reads the first one.
    ASSERT_FALSE(roots.empty()) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ContentTest, TheSoundPlayerTemplateHoldsASourceForEverySoundTheGamePlays) {
    engine::Engine engine;
    engine::AudioContent::Register();
    velmora::RegisterDataComponents();
    std::vector<engine::ContentError> errors;
    auto root = engine::ObjectTreeBuilder(errors).BuildTemplateFile("sounds/SoundPlayer");
    ASSERT_TRUE(root) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_TRUE(root->GetComponent<velmora::SoundPlayer>());
    // Each id must be the name of a child of the template, because the sources are found by child
    // name. Renaming a child therefore silences its sound.
    for (const char* id : {"ButtonClick", "ButtonClickDisabled", "WrongWay", "CurrencyAdd", "VehicleBuy",
                           "VehicleUpgrade", "GiftOpen", "GiftCollect", "RaceFinish", "ItemShow", "CreatePreview",
                           "ConfettiLaunch", "BoosterSpin", "TrafficLight_1", "TrafficLight_2", "TrafficLight_3"}) {
        engine::Transform* child = root->transform()->Find(id);
        ASSERT_TRUE(child) << id;
        auto* source = child->gameObject()->GetComponent<engine::AudioSource>();
        ASSERT_TRUE(source) << id;
        EXPECT_TRUE(source->clip()) << id;
        // A source that plays on awake would sound as soon as the player object is created, before
        // anything asked for it.
        EXPECT_FALSE(source->playOnAwake()) << id;
    }
}
