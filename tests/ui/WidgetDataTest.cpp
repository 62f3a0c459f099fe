// Templates with numbers that are no numbers (a text, an array, beyond a float): the object is
// built with the fresh values, never thrown on or converted out of range.
#include "tests/support/TestApp.h"

#include "ui/Widgets.h"

#include "engine/Json.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateData, ValuesThatAreNoFloatKeepTheFreshValue) {
  test::TestApp app(test::QuietOptions());
  const char* nodes[] = {
      R"({"name":"a","pos":["left",1],"scale":1e300,"rot":"up"})",
      R"({"name":"b","pos":[1e300,2,3],"scale":[1,[2]]})",
      R"({"name":"c","components":[{"type":"UIPanel","clip":[0,"a",1,1]},{"type":"UILabel","text":"x","color":"#zzzzzz"}]})",
      R"({"name":"d","components":[{"type":"UISprite","color":[1,"red",0]},{"type":"UIAnchor","offset":["x",1]}]})",
  };
  for (const char* text : nodes) {
    const auto j = eng::ParseJson(text);
    ASSERT_TRUE(j) << text;
    eng::GameObject* o = nullptr;
    ASSERT_NO_THROW(o = app.engine().resources().Build(*j, nullptr)) << text;
    ASSERT_NE(o, nullptr) << text;
    EXPECT_EQ(o->localPosition.x, 0.f) << text;
    EXPECT_EQ(o->localScale.x, 1.f) << text;
    EXPECT_EQ(o->localRotation, 0.f) << text;
    if (auto* w = o->GetComponent<ui::UIWidget>()) {
      EXPECT_EQ(w->color, eng::Color::White()) << text;
    }
    if (auto* p = o->GetComponent<ui::UIPanel>()) {
      EXPECT_FALSE(p->clipping) << text;
    }
    ASSERT_NO_THROW(app.Step(2)) << text;
  }
}

}  // namespace
