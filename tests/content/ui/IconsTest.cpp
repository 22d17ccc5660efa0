// The pictures of the choice rows, drawn from the records they show: no two moulds of the data look
// alike, and every taste carries a mark of its own beside its colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace df::test
