#include "menu/SkinCostumization.h"

#include "MenuSceneFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Find.h"
#include "platform/storage/Prefs.h"
#include "services/AdsManager.h"

namespace sv::test {
namespace {

class SkinCostumizationTest : public MenuSceneTest {
 protected:
  static SkinCostumization* Skin() { return FindObjectOfType<SkinCostumization>(); }
  // The material each colour slot of the astronaut wears, as a colour index (-1: another).
  static int Worn(const SkinCostumization& skin, int slot) {
    const auto& materials = skin.characterRenderer->sharedMaterials;
    for (size_t i = 0; i < skin.colorMaterials.size(); ++i)
      if (materials.at(slot) == skin.colorMaterials[i]) return static_cast<int>(i);
    return -1;
  }
  void WaitForRewardedAd() {
    for (int i = 0; i < 600 && !AdsManager::CanShowRewarded(); ++i) RunFrames(1);
    ASSERT_TRUE(AdsManager::CanShowRewarded());
  }
};

TEST_F(SkinCostumizationTest, ColoursAreKeptOnlyAfterARewardedAdWatchedToTheEnd) {
  LoadMenu();
  SkinCostumization* skin = Skin();
  ASSERT_NE(skin, nullptr);
  const auto slot0 = skin->characterRenderer->sharedMaterials.at(0);
  // Nothing stored: a white suit and an orange visor.
  EXPECT_EQ(Worn(*skin, 1), 0);
  EXPECT_EQ(Worn(*skin, 2), 2);

  // Previewing is free and leaves slot 0 alone.
  skin->EquipBodyColor(SkinCostumization::Color::red);
  skin->EquipMaskColor(6);
  EXPECT_EQ(Worn(*skin, 1), 1);
  EXPECT_EQ(Worn(*skin, 2), 6);
  EXPECT_EQ(skin->characterRenderer->sharedMaterials.at(0), slot0);

  // An ad closed before its end grants nothing.
  WaitForRewardedAd();
  skin->SaveSkin();
  EXPECT_TRUE(AdNetwork::Get().showing());
  RunSeconds(0.1f);
  AdNetwork::Get().Close();
  EXPECT_FALSE(Prefs::HasKey(SkinCostumization::kPrefsKey));
  EXPECT_EQ(skin->SkinData().bodyColor, 0);

  // Watched to the end: stored in member order, worn, and back to the main screen.
  MenuManager::Instance->OpenUnitWithoutAnimation(kSkinUnit);
  WaitForRewardedAd();
  skin->SaveSkin();
  RunSeconds(0.6f);
  ASSERT_TRUE(AdNetwork::Get().canClose());
  AdNetwork::Get().Close();
  EXPECT_EQ(Prefs::GetString(SkinCostumization::kPrefsKey), R"({"bodyColor":1,"maskColor":6})");
  RunSeconds(0.3f);
  EXPECT_EQ(MenuManager::Instance->currentUnit(), kMainUnit);

  // The next start wears them; a preview not kept is taken off again.
  LoadMenu();
  skin = Skin();
  EXPECT_EQ(Worn(*skin, 1), 1);
  EXPECT_EQ(Worn(*skin, 2), 6);
  skin->EquipBodyColor(4);
  skin->EquipSavedColors();
  EXPECT_EQ(Worn(*skin, 1), 1);
}

TEST_F(SkinCostumizationTest, AStoredColourOutsideTheListIsWornAsTheDefault) {
  Prefs::SetString(SkinCostumization::kPrefsKey, R"({"bodyColor":42,"maskColor":5})");
  LoadMenu();
  SkinCostumization* skin = Skin();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(Worn(*skin, 1), 0);
  EXPECT_EQ(Worn(*skin, 2), 5);
  EXPECT_EQ(skin->selectedBodyColor, 0);
  // An unknown colour asked for on the screen changes nothing either.
  skin->EquipBodyColor(-1);
  EXPECT_EQ(Worn(*skin, 1), 0);
}

}  // namespace
}  // namespace sv::test
