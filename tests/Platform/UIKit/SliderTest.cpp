/*
 * Drives a slider and a switch with simulated touches and checks the values they reach and the
 * events they send. The fixture's target appends the slider's value on a value-changed event, so a
 * test can compare the whole sequence. Changes made by code must leave that record alone.
 */
#include "ControlsTestSupport.h"
#include "Platform/UIKit/Slider.h"
#include "Platform/UIKit/Switch.h"

namespace kes {
namespace {

class SliderTest : public testing::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    slider = std::make_shared<Slider>(Rect(100, 100, 223, 23));   // a thumb of 23: 200 points of travel
    slider->setMaximumValue(100);
    slider->addTarget(ControlEventValueChanged, [this](Control& c) { values.push_back(static_cast<Slider&>(c).value()); });
    screen().addSubview(slider);
  }
  std::shared_ptr<Slider> slider;
  std::vector<double> values;
};

TEST_F(SliderTest, DraggingTheThumbChangesTheValueAsItGoes) {
  const int id = window->touchDown({111, 111});   // on the thumb at value 0
  window->touchMove(id, {161, 111});
  window->touchMove(id, {211, 111});
  window->touchMove(id, {500, 111});   // beyond the end
  window->touchUp(id, {500, 111});
  // 50 of the 200 points of travel add 25; the move to 500 is held at the maximum, and lifting
  // there adds no fourth entry.
  EXPECT_EQ(values, (std::vector<double>{25, 50, 100}));
  EXPECT_EQ(slider->value(), 100);
}

TEST_F(SliderTest, ATouchOffTheThumbMovesNothingAndCodeSendsNothing) {
  const int id = window->touchDown({250, 111});
  window->touchMove(id, {260, 111});
  window->touchUp(id, {260, 111});
  EXPECT_EQ(slider->value(), 0);
  slider->setValue(150);
  EXPECT_EQ(slider->value(), 100);
  EXPECT_TRUE(values.empty());
}

TEST_F(SliderTest, ASwitchFlipsOnATap) {
  auto sw = std::make_shared<Switch>(Rect(500, 500, 10, 10));
  int changes = 0;
  sw->addTarget(ControlEventValueChanged, [&](Control&) { ++changes; });
  screen().addSubview(sw);
  EXPECT_EQ(sw->frame().size, Size(79, 27));
  // 540 is outside the 10 points asked for, but inside the switch's own width, 500 to 579.
  tap({540, 510});
  EXPECT_TRUE(sw->isOn());
  sw->setOn(false);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace kes
