/*
 * Checks that the listed parts take their width from the tornado's catch radius and get a height
 * of 1. The calibrator is built over the fixture's stats and upgrade system; a first step applies
 * the starting width, and later purchases reach it through onStatsChanged. The width is the catch
 * radius times _sizeModBase, so radii of 2, 3 and 4 with 0.5 give 1, 1.5 and 2.
 */
#include "game/tornado/TornadoVisualCalibrator.h"

#include "tests/game/tornado/TornadoFixture.h"

namespace {

using tornado_test::TornadoTest;
using tornado_test::UpgradeKeys;

class TornadoVisualCalibratorTest : public TornadoTest {
 protected:
  // Builds everything on the first call and returns the same calibrator afterwards; funnel and
  // marker are null until then.
  TornadoVisualCalibrator& Calibrator() {
    if (calibrator_ != nullptr) return *calibrator_;
    funnel = &engine::GameObject::Create("Funnel").GetTransform();
    marker = &engine::GameObject::Create("Marker").GetTransform();
    funnel->SetParent(&Tornado().GetTransform());
    marker->SetParent(&Tornado().GetTransform());
    funnel->SetLocalScale({7.0f, 3.0f, 7.0f});
    calibrator_ = &Tornado().AddComponent<TornadoVisualCalibrator>();
    calibrator_->_upgradeSystem = &System();
    calibrator_->_hurricaneStats = &Stats();
    calibrator_->_sizeModBase = 0.5f;
    // The empty slot in the middle has to be skipped, because the marker after it is still
    // expected to be sized.
    calibrator_->_scaledThings = {funnel, nullptr, marker};
    Tornado().SetActive(true);
    return *calibrator_;
  }

  engine::Transform* funnel = nullptr;
  engine::Transform* marker = nullptr;

 private:
  TornadoVisualCalibrator* calibrator_ = nullptr;
};

TEST_F(TornadoVisualCalibratorTest, BeforeTheFirstFrameThePartsTakeTheCatchRadiusWithHeightOne) {
  Calibrator();
  Step();
  EXPECT_EQ(funnel->LocalScale(), glm::vec3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(marker->LocalScale(), glm::vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(TornadoVisualCalibratorTest, OnlyACapacityPurchaseWidensTheParts) {
  Calibrator();
  Step();
  const struct {
    UpgradeKeys bought;
    float width;
  } steps[] = {{UpgradeKeys::Force, 1.0f}, {UpgradeKeys::Capacity, 1.5f}, {UpgradeKeys::Income, 1.5f},
               {UpgradeKeys::Capacity, 2.0f}};
  // No frame is stepped between purchase and check, so the new width must be in place when
  // TryUpgrade returns.
  for (const auto& s : steps) {
    ASSERT_TRUE(System().TryUpgrade(s.bought));
    EXPECT_EQ(funnel->LocalScale(), glm::vec3(s.width, 1.0f, s.width)) << Tarvell::Upgrade::UpgradeKeyName(s.bought);
  }
}

TEST_F(TornadoVisualCalibratorTest, AGoneCalibratorNoLongerListens) {
  TornadoVisualCalibrator& c = Calibrator();
  Step();
  engine::DestroyImmediate(c);
  EXPECT_EQ(System().onStatsChanged.ListenerCount(), 0u);
  EXPECT_TRUE(System().TryUpgrade(UpgradeKeys::Capacity));
  EXPECT_EQ(funnel->LocalScale(), glm::vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(TornadoVisualCalibratorTest, WithoutItsServicesItSaysWhatToInstall) {
  // Cleared after activation but before the first step. The funnel keeping its 7, 3, 7 shows that
  // nothing was sized.
  Calibrator()._hurricaneStats = nullptr;
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "add both to the scene's installer"));
  EXPECT_EQ(funnel->LocalScale(), glm::vec3(7.0f, 3.0f, 7.0f));
}

}  // namespace
