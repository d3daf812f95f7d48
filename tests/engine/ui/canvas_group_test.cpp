// Canvas groups: alphas multiply down the tree into what is drawn; flags combine.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace eng {

namespace {

using CanvasGroups = UiFixture;

// Both tests build a small tree under the fixture's canvas, put a CanvasGroup on a parent and on a
// descendant, and read what CanvasGroup::For resolves for an object inside. The first test also
// draws, to follow the resolved alpha into the vertices. Setters act on the groups directly, so
// the checks need no frame in between.
TEST_F(CanvasGroups, NestedAlphasMultiplyIntoDrawnColours) {
  RectTransform& window = Element(root(), {}, {400, 400});
  CanvasGroup& outer = window.gameObject().AddComponent<CanvasGroup>();
  RectTransform& panel = Element(window.transform(), {}, {200, 200});
  CanvasGroup& inner = panel.gameObject().AddComponent<CanvasGroup>();
  Image& icon = Element(panel.transform(), {}, {50, 50}).gameObject().AddComponent<Image>();
  icon.color = Color(1, 0, 0, 0.5f);
  outer.SetAlpha(0.5f);
  inner.SetAlpha(0.4f);

  // The groups alone give 0.5 * 0.4 = 0.2. The icon's own 0.5 joins when it is drawn, giving 0.1,
  // and red stays 1 because colours are not premultiplied.
  EXPECT_FLOAT_EQ(CanvasGroup::For(icon.gameObject()).alpha, 0.2f);
  const DrawList2D& l = Draw();
  ASSERT_EQ(l.vertices().size(), 4u);
  EXPECT_FLOAT_EQ(l.vertices()[0].color.a, 0.1f);
  EXPECT_FLOAT_EQ(l.vertices()[0].color.r, 1.0f);

  outer.SetAlpha(0.0f);  // a hidden window draws nothing
  EXPECT_EQ(Draw().vertices().size(), 0u);
}

TEST_F(CanvasGroups, AlphaIsClampedAndFlagsNeedEveryGroup) {
  RectTransform& window = Element(root(), {}, {400, 400});
  CanvasGroup& outer = window.gameObject().AddComponent<CanvasGroup>();
  GameObject& leaf = Element(window.transform(), {}, {50, 50}).gameObject();
  CanvasGroup& inner = leaf.AddComponent<CanvasGroup>();
  outer.SetAlpha(1.7f);
  EXPECT_EQ(outer.alpha(), 1.0f);
  outer.SetAlpha(-0.2f);
  EXPECT_EQ(outer.alpha(), 0.0f);
  // NaN compares false with both bounds, so a clamp has to treat it explicitly.
  outer.SetAlpha(std::nanf(""));
  EXPECT_EQ(outer.alpha(), 0.0f);

  outer.interactable = false;
  EXPECT_FALSE(CanvasGroup::For(leaf).interactable);
  EXPECT_TRUE(CanvasGroup::For(leaf).blocksRaycasts);
  outer.interactable = true;
  inner.blocksRaycasts = false;
  EXPECT_TRUE(CanvasGroup::For(leaf).interactable);
  EXPECT_FALSE(CanvasGroup::For(leaf).blocksRaycasts);
  // A group acts downwards: the leaf's flag leaves its parent's result alone.
  EXPECT_TRUE(CanvasGroup::For(window.gameObject()).blocksRaycasts);
}

// What a button asks every frame: the groups found once follow the object's own moves between
// windows, and a window carried into another, while moves elsewhere change nothing.
TEST_F(CanvasGroups, ChainFollowsMovesOfTheObjectAndOfItsAncestors) {
  RectTransform& a = Element(root(), {}, {400, 400});
  a.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  RectTransform& b = Element(root(), {}, {400, 400});
  b.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.25f);
  RectTransform& elsewhere = Element(root(), {}, {10, 10});
  GameObject& leaf = Element(a.transform(), {}, {50, 50}).gameObject();
  CanvasGroup::Chain chain;
  EXPECT_FLOAT_EQ(chain.For(leaf).alpha, 0.5f);
  elsewhere.transform().SetParent(&b.transform());
  EXPECT_FLOAT_EQ(chain.For(leaf).alpha, 0.5f);
  leaf.transform().SetParent(&b.transform());
  EXPECT_FLOAT_EQ(chain.For(leaf).alpha, 0.25f);
  a.transform().SetParent(&elsewhere.transform());  // not above the leaf: nothing changes
  EXPECT_FLOAT_EQ(chain.For(leaf).alpha, 0.25f);
  leaf.transform().SetParent(&a.transform());  // a now hangs under b, through elsewhere
  EXPECT_FLOAT_EQ(chain.For(leaf).alpha, 0.125f);
  a.transform().SetParent(&root());
  EXPECT_FLOAT_EQ(chain.For(leaf).alpha, 0.5f);
}

}  // namespace
}  // namespace eng
