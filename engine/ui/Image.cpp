/*
 * Paints an image in one of three ways: a fan of triangles for a partial radial fill, a textured
 * quad when the sprite has a texture, or a filled outline otherwise. Horizontal and vertical fills
 * only shrink the rectangle first, so the later steps treat them like a whole image. Points are
 * worked out in the rectangle's local space and converted to screen space before they reach the
 * painter.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace engine {

namespace {

// The outline of a shape inside a local rectangle, counter-clockwise from the
// bottom-left.
std::vector<Vector2> Outline(const Rect& r, SpriteShape shape, float radius) {
  std::vector<Vector2> pts;
  if (shape == SpriteShape::Circle) {
    // Each axis uses its own half-extent, so a rectangle that is not square gives an ellipse.
    const int n = 40;
    Vector2 c = r.center();
    for (int i = 0; i < n; ++i) {
      float a = static_cast<float>(i) / n * 2 * Mathf::PI;
      pts.emplace_back(c.x + std::cos(a) * r.width * 0.5f, c.y + std::sin(a) * r.height * 0.5f);
    }
    return pts;
  }
  // Capped at half the shorter side so that opposite corners cannot overlap: a 100 by 20 rectangle
  // with radius 30 gets 10.
  float rad = shape == SpriteShape::RoundedRectangle ? std::min(radius, std::min(r.width, r.height) * 0.5f) : 0;
  if (rad <= 0) return {r.min(), Vector2(r.xMax(), r.yMin()), r.max(), Vector2(r.xMin(), r.yMax())};
  const int steps = 6;
  Vector2 centres[4] = {Vector2(r.xMin() + rad, r.yMin() + rad), Vector2(r.xMax() - rad, r.yMin() + rad),
                        Vector2(r.xMax() - rad, r.yMax() - rad), Vector2(r.xMin() + rad, r.yMax() - rad)};
  for (int k = 0; k < 4; ++k) {
    // Each corner is a quarter turn, beginning at 180 degrees for the bottom-left and 90 degrees
    // further for each next one. The straight sides come from joining one arc's end to the next
    // one's start.
    float start = Mathf::PI + k * Mathf::PI * 0.5f;
    for (int i = 0; i <= steps; ++i) {
      float a = start + static_cast<float>(i) / steps * Mathf::PI * 0.5f;
      pts.emplace_back(centres[k].x + std::cos(a) * rad, centres[k].y + std::sin(a) * rad);
    }
  }
  return pts;
}

// A point on the rectangle's edge in the direction `angle` (radians, 0 = right) from its centre.
Vector2 EdgePoint(const Rect& r, float angle) {
  Vector2 c = r.center();
  float dx = std::cos(angle), dy = std::sin(angle);
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // tx and ty are the distances along the ray to a vertical and a horizontal side; the nearer one
  // lies on the edge. A component near zero gets a huge distance instead of a division by zero.
  // For a 100 by 40 rectangle at angle 0, tx is 50 and wins.
  float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return Vector2(c.x + dx * t, c.y + dy * t);
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::Paint(UIPainter& painter, const UIPaintContext& ctx) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect full = rt->rect();
  Rect r = full;
  Color c = PaintColor(ctx.alpha);
  if (c.a <= 0) return;
  bool filled = type == ImageType::Filled;
  if (filled && fillAmount_ <= 0) return;

  // A complete dial skips this branch and is drawn as a whole image below.
  if (filled && fillMethod == FillMethod::Radial360 && fillAmount_ < 1) {
    const float origins[4] = {-Mathf::PI * 0.5f, 0, Mathf::PI * 0.5f, Mathf::PI};
    // The double modulo keeps negative origins in range, since % keeps the sign in C++: -1 becomes
    // 3, the left side.
    float start = origins[((fillOrigin % 4) + 4) % 4];
    // Angles grow counter-clockwise, so a clockwise fill sweeps negatively: a quarter from the
    // bottom runs from -90 to -180 degrees, ending at the left.
    float sweep = fillAmount_ * 2 * Mathf::PI * (fillClockwise ? -1.0f : 1.0f);
    // About 7.5 degrees a step, and at least two steps: a quarter fill takes 12.
    const int n = std::max(2, static_cast<int>(std::ceil(fillAmount_ * 48)));
    Vector2 centre = ctx.ToScreen(Vector3(full.center().x, full.center().y, 0));
    Vector2 prev = EdgePoint(full, start);
    for (int i = 1; i <= n; ++i) {
      Vector2 next = EdgePoint(full, start + sweep * static_cast<float>(i) / n);
      Vector2 tri[3] = {centre, ctx.ToScreen(Vector3(prev.x, prev.y, 0)), ctx.ToScreen(Vector3(next.x, next.y, 0))};
      painter.FillPolygon(tri, 3, c);
      prev = next;
    }
    return;
  }
  if (filled && fillMethod == FillMethod::Horizontal) {
    float w = full.width * fillAmount_;
    // Origin 1 keeps the right edge fixed: a width of 200 from x 0, filled to 0.25, leaves x 150
    // and width 50. Other values fill from the left.
    r = fillOrigin == 1 ? Rect(full.xMax() - w, full.y, w, full.height) : Rect(full.x, full.y, w, full.height);
  } else if (filled && fillMethod == FillMethod::Vertical) {
    float h = full.height * fillAmount_;
    r = fillOrigin == 1 ? Rect(full.x, full.yMax() - h, full.width, h) : Rect(full.x, full.y, full.width, h);
  }

  const Sprite* s = sprite.get();
  if (s && !s->texture.empty()) {
    // Measured against the full rectangle, so a partial bar reveals part of the picture rather
    // than squeezing all of it in. That same bar spans u from 0.75 to 1.
    auto uvOf = [&](float x, float y) {
      return Vector2(full.width != 0 ? (x - full.x) / full.width : 0, full.height != 0 ? (y - full.y) / full.height : 0);
    };
    Vector2 corners[4] = {ctx.ToScreen(Vector3(r.xMin(), r.yMin(), 0)), ctx.ToScreen(Vector3(r.xMin(), r.yMax(), 0)),
                          ctx.ToScreen(Vector3(r.xMax(), r.yMax(), 0)), ctx.ToScreen(Vector3(r.xMax(), r.yMin(), 0))};
    Vector2 uv[4] = {uvOf(r.xMin(), r.yMin()), uvOf(r.xMin(), r.yMax()), uvOf(r.xMax(), r.yMax()),
                     uvOf(r.xMax(), r.yMin())};
    painter.ImageQuad(corners, *s, uv, c);
    return;
  }
  std::vector<Vector2> pts = Outline(r, s ? s->shape : SpriteShape::Rectangle, s ? s->cornerRadius : 0);
  for (auto& p : pts) p = ctx.ToScreen(Vector3(p.x, p.y, 0));
  painter.FillPolygon(pts.data(), static_cast<int>(pts.size()), c);
}

static EnumRegistration<ImageType> typeEnum("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
static EnumRegistration<FillMethod> fillEnum("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                            {"Vertical", FillMethod::Vertical},
                                                            {"Radial360", FillMethod::Radial360}});

// Image names this struct as a friend, which lets the registration reach the private fillAmount_.
struct ImageFields {
  static void Fill(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillAmount", &Image::fillAmount_);
    t.Method("SetFillAmount", &Image::SetFillAmount);
  }
};

static TypeRegistration<Image> registration("Image", ImageFields::Fill);

}  // namespace engine
