// Preferred sizes of texts from the font's metrics, and the layout pass that
// reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_test::RT;

namespace {

// Checks text measurement, layout priority, deferred rebuilds and outline painting. MakeText
// supplies a text on the fixture's canvas; sizes are read from it directly, while rebuild tests
// mark a rectangle and let tw.Step() run the layout pass. CountingSizer and LinePainter stand in
// at the two ends, counting layout calls and recording painted lines.
class TextLayout : public ui_test::UIFixture {
 protected:
  // MakeImage does the placement, then its Image is swapped for a Text. The default width of 2000
  // leaves room for the short strings to stay on one line.
  Text* MakeText(const std::string& s, int size, float width = 2000) {
    SceneObject* o = MakeImage("Text", canvas, {540, 960}, {width, 400});
    DestroyImmediate(o->GetComponent<Image>());
    Text* t = o->AddComponent<Text>();
    t->fontSize = size;
    t->SetText(s);
    return t;
  }
};

TEST_F(TextLayout, PreferredWidthGrowsWithTheTextAndTheFontSize) {
  Text* t = MakeText("Coins", 40);
  float five = t->preferredWidth();
  EXPECT_GT(five, 40);
  t->SetText("Coins and gems");
  EXPECT_GT(t->preferredWidth(), five * 2);
  t->fontSize = 80;
  // The font size is assigned straight to the field, so the width must be worked out from the
  // current value: size 80 gives twice the width at 40.
  EXPECT_NEAR(t->preferredWidth(), 2 * FontLibrary::Measure("Coins and gems", 40, false).x, 0.5f);
  t->fontStyle = FontStyle::Bold;
  EXPECT_GT(t->preferredWidth(), FontLibrary::Measure("Coins and gems", 80, false).x);
}

TEST_F(TextLayout, PreferredHeightCountsLinesIncludingWrappedOnes) {
  Text* t = MakeText("one", 40);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 40);
  t->SetText("one\ntwo");
  EXPECT_FLOAT_EQ(t->preferredHeight(), 80);
  // Narrower than the text: the words wrap onto their own lines.
  RT(&t->sceneObject()).SetSizeDelta(Vector2(FontLibrary::Measure("alpha", 40, false).x + 2, 400));
  // The rectangle is two units wider than one word, too narrow for two, so three words make three
  // lines of 40, 120 in all.
  t->SetText("alpha alpha alpha");
  EXPECT_EQ(t->Lines().size(), 3u);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 120);
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(t->Lines().size(), 1u);
}

TEST_F(TextLayout, TheHighestPriorityLayoutElementDecides) {
  Text* t = MakeText("Wide enough text", 40);
  RectTransform& rt = RT(&t->sceneObject());
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), t->preferredWidth());
  LayoutElement* le = t->sceneObject().AddComponent<LayoutElement>();
  le->m_PreferredWidth = 77;
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 77);
  le->m_PreferredWidth = -1;  // no opinion: the text's value stands
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), t->preferredWidth());
  le->SetEnabled(false);
  // Set to 77 again after switching off, so that falling back to the text can come only from the
  // disabled state and not from the -1.
  le->m_PreferredWidth = 77;
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), t->preferredWidth());
}

// Counts the layout calls it gets, to see what a rebuild visits.
class CountingSizer : public UIBehaviour, public ILayoutElement, public ILayoutSelfController {
 public:
  int inputs = 0, sets = 0;
  void CalculateLayoutInputHorizontal() override { ++inputs; }
  void SetLayoutHorizontal() override { ++sets; }
  // Left uncounted, as one axis is enough to show how often a rebuild runs.
  void SetLayoutVertical() override {}
};

TEST_F(TextLayout, AMarkedLayoutIsRebuiltOnceAtTheNextPass) {
  SceneObject* o = MakeImage("Sized", canvas, {100, 100}, {10, 10});
  CountingSizer* s = o->AddComponent<CountingSizer>();
  // Works off the layout marks left by creating the object, so that the counts start from zero
  // with nothing pending.
  tw.Step();
  s->inputs = s->sets = 0;
  LayoutRebuilder::MarkLayoutForRebuild(RT(o));
  LayoutRebuilder::MarkLayoutForRebuild(RT(o));
  EXPECT_TRUE(UISystem::Get().IsMarked(RT(o)));
  // Marking merely queues the rectangle; the calls come in the next frame, once for both marks.
  EXPECT_EQ(s->inputs, 0);
  tw.Step();
  EXPECT_EQ(s->inputs, 1);
  EXPECT_EQ(s->sets, 1);
  tw.Step();
  // The pass cleared the mark, so a further frame leaves the count at 1.
  EXPECT_EQ(s->inputs, 1);
}

TEST_F(TextLayout, ChangingTheTextMarksItsLayout) {
  Text* t = MakeText("a", 40);
  // Clears the mark from creation; otherwise the check after setting the same text would see that
  // one.
  tw.Step();
  t->SetText("a");
  EXPECT_FALSE(UISystem::Get().IsMarked(RT(&t->sceneObject())));
  t->SetText("b");
  EXPECT_TRUE(UISystem::Get().IsMarked(RT(&t->sceneObject())));
}

// Records the lines a text paints.
class LinePainter : public UIPainter {
 public:
  struct Line {
    Vector2 at;
    Color color;
  };
  std::vector<Line> lines;
  void FillPolygon(const Vector2*, int, const Color&) override {}
  void ImageQuad(const Vector2[4], const Sprite&, const Vector2[4], const Color&) override {}
  // Keeps position and colour in call order, which is also the stacking order: later lines cover
  // earlier ones.
  void TextLine(const Vector2& topLeft, float, bool, std::string_view, const Color& color) override {
    lines.push_back({topLeft, color});
  }
};

TEST_F(TextLayout, AnOutlineDrawsTheTextInItsColourAroundTheTextUnderneath) {
  Text* t = MakeText("42", 40);
  t->color = Color::white();
  tw.Step();
  LinePainter plain;
  t->Paint(plain, UIPaintContext{});
  ASSERT_EQ(plain.lines.size(), 1u);

  auto* outline = t->sceneObject().AddComponent<Outline>();
  outline->effectColor = Color::black();
  outline->effectDistance = Vector2(3, -3);
  // A fresh painter for each paint, since lines accumulate in it.
  LinePainter edged;
  t->Paint(edged, UIPaintContext{});
  // Eight outline copies plus the text itself.
  ASSERT_EQ(edged.lines.size(), 9u);
  const Vector2 centre = plain.lines[0].at;
  EXPECT_EQ(edged.lines.back().at, centre);
  EXPECT_EQ(edged.lines.back().color, Color::white()) << "the text itself comes last, on top";
  float widest = 0;
  // Stops before the last entry, which is the text and not a copy.
  for (std::size_t i = 0; i + 1 < edged.lines.size(); ++i) {
    EXPECT_EQ(edged.lines[i].color, Color::black());
    widest = std::max(widest, std::fabs(edged.lines[i].at.x - centre.x));
    EXPECT_NE(edged.lines[i].at, centre);
  }
  // The copies reach sideways exactly as far as effectDistance.x.
  EXPECT_FLOAT_EQ(widest, 3);

  outline->SetEnabled(false);
  LinePainter off;
  t->Paint(off, UIPaintContext{});
  EXPECT_EQ(off.lines.size(), 1u);
}

}  // namespace
