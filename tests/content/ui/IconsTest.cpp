// The pictures of the choice rows, the shop and the unlock card, drawn from the records they show: no
// two moulds of the data look alike, every taste carries a mark of its own beside its colour, a
// mould's name says the shape its picture shows, and a pot's picture has its set's colour.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "content/look/PotLooks.h"
#include "content/meshes/PopsicleOutline.h"
#include "content/ui/PanelSprites.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataCenter.h"
#include "game/ui/ChoiceRows.h"
#include "game/ui/TasteRow.h"

namespace df::test {
namespace {

class Icons : public testing::Test {
  protected:
    void SetUp() override {
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(dc.Load());
        PanelSprites::RegisterForData(*dc.gd, false);
    }
    void TearDown() override { Resources::Clear(); }

    static std::vector<Color32> Pixels(const std::string& path) {
        const SpritePtr sprite = Resources::Load<Sprite>(path);
        EXPECT_TRUE(sprite && sprite->texture) << "no picture at " << path;
        return sprite && sprite->texture ? sprite->texture->GetPixels32() : std::vector<Color32>{};
    }

    DataCenter dc;
};

bool Differ(const Color32& a, const Color32& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) > 60;
}

TEST_F(Icons, NoTwoMouldsOfTheDataLookAlike) {
    struct Mould {
        std::string name;
        std::vector<Color32> pixels;
    };
    std::vector<Mould> moulds;
    for (const auto& [key, model] : dc.gd->foodModelsDict)
        moulds.push_back({model->modelName, Pixels(ChoiceRows::ModelFolder(key.first) + model->modelName)});
    ASSERT_GE(moulds.size(), 10u);
    for (std::size_t i = 0; i < moulds.size(); ++i)
        for (std::size_t j = i + 1; j < moulds.size(); ++j) {
            const auto& a = moulds[i].pixels;
            const auto& b = moulds[j].pixels;
            ASSERT_EQ(a.size(), b.size());
            std::size_t apart = 0;
            for (std::size_t k = 0; k < a.size(); ++k) apart += Differ(a[k], b[k]) ? 1 : 0;
            // Three in a hundred pixels of a 96 x 96 picture: a shape of its own, not a shade.
            EXPECT_GT(apart * 100, a.size() * 3) << moulds[i].name << " and " << moulds[j].name << " look alike";
        }
}

// The mark, seen without colour: the dark ink in the badge at the picture's top right.
std::vector<bool> Mark(const std::vector<Color32>& pixels) {
    std::vector<bool> ink;
    const int size = 96;
    for (int y = 63; y < 90; ++y)
        for (int x = 61; x < 88; ++x) {
            const Color32& p = pixels[static_cast<std::size_t>(y * size + x)];
            ink.push_back(p.a > 200 && p.r < 140 && p.g < 110 && p.b < 110);
        }
    return ink;
}

TEST_F(Icons, EveryTasteCarriesAMarkOfItsOwnBesideItsColour) {
    for (WaterType family : {WaterType::PopsicleWater, WaterType::SnapperTasteOut, WaterType::SnapperTasteIn}) {
        struct Taste {
            std::string name;
            std::vector<bool> mark;
        };
        std::vector<Taste> tastes;
        for (const auto& [key, taste] : dc.gd->tastesDict) {
            if (key.first != family) continue;
            const auto pixels = Pixels(TasteRow::Folder(family) + taste->tasteName);
            ASSERT_EQ(pixels.size(), 96u * 96u);
            tastes.push_back({taste->tasteName, Mark(pixels)});
        }
        ASSERT_GE(tastes.size(), 6u);
        for (std::size_t i = 0; i < tastes.size(); ++i) {
            int inked = 0;
            for (bool b : tastes[i].mark) inked += b ? 1 : 0;
            EXPECT_GT(inked, 15) << tastes[i].name << " has no mark";
            for (std::size_t j = i + 1; j < tastes.size(); ++j) {
                int apart = 0;
                for (std::size_t k = 0; k < tastes[i].mark.size(); ++k)
                    apart += tastes[i].mark[k] != tastes[j].mark[k] ? 1 : 0;
                EXPECT_GT(apart, 20) << tastes[i].name << " and " << tastes[j].name << " carry the same mark";
            }
        }
    }
}

// The unlock card shows the record's name over the mould's picture, which is the shape the mould
// really makes: the name must name that shape.
TEST_F(Icons, EachMouldsNameSaysTheShapeItsPictureShows) {
    const std::map<std::string, std::string> popsicleWord = {
        {"classic bar", "CLASSIC"}, {"heart", "HEART"},     {"round top", "ROUND"},
        {"rocket", "ROCKET"},       {"twin bump", "TWIN"},  {"drop", "DROP"},
        {"star tip", "STAR"},       {"waisted", "HOURGLASS"}, {"flower tip", "FLOWER"},
        {"scoop on cone", "CONE"}};
    // The fish by their model number modulo 4, as the taiyaki's cakes are shaped.
    const char* const fishWord[] = {"CARP", "CLASSIC", "CHUBBY", "GOLD"};
    int checked = 0;
    for (const UnlockGoods& goods : dc.gd->unlockGoods) {
        std::string word;
        if (goods.type == "PopsicleModel") word = popsicleWord.at(popsicle::ShapeName(goods.typeId));
        else if (goods.type == "TaiyakiModel") word = fishWord[goods.typeId % 4];
        else continue;
        ++checked;
        EXPECT_NE(goods.name.find(word), std::string::npos)
            << goods.type << " " << goods.typeId << " is called \"" << goods.name << "\" but its picture is a "
            << word << " shape";
    }
    EXPECT_GE(checked, 14);
}

TEST_F(Icons, EachPotsPictureHasTheColourItsSetGivesIt) {
    auto near = [](const Color32& a, const Color& c) {
        const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return std::abs(a.r - channel(c.r)) + std::abs(a.g - channel(c.g)) + std::abs(a.b - channel(c.b)) < 12;
    };
    int checked = 0;
    for (const auto& [key, pot] : dc.gd->potDic) {
        SCOPED_TRACE(pot->iconName);
        const SpritePtr sprite = Resources::Load<Sprite>("UnlockPrefab/Pot/" + pot->iconName);
        ASSERT_TRUE(sprite && sprite->texture);
        // A point of the body clear of lips, pits, stripes and shine.
        switch (key.first) {
            case PotType::Popsicle:
                EXPECT_TRUE(near(sprite->texture->GetPixel32(48, 30), look::PotLook(look::kTrayColours, pot->id)));
                break;
            case PotType::Taiyaki:
                EXPECT_TRUE(near(sprite->texture->GetPixel32(42, 46), look::PotLook(look::kGrillMetals, pot->id)));
                break;
            case PotType::CyclonePot:
                EXPECT_TRUE(near(sprite->texture->GetPixel32(52, 50), look::PotLook(look::kMixerBodies, pot->id)));
                break;
        }
        ++checked;
    }
    EXPECT_GE(checked, 11);
}

}  // namespace
}  // namespace df::test
