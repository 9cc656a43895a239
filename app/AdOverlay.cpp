/*
 * Draws the local ad network's ads on top of the game's frame and decides which presses belong to
 * them. Nothing about an ad is stored here: painting, hit testing and pressing each look the
 * network up again and read its current views and full-screen ad. The drawing and the hit tests
 * share one rectangle function and one set of constants, so a press is judged against what the
 * player sees. The code is built only when QUORRA_WINDOW is defined.
 */
#include "app/AdOverlay.h"

#ifdef QUORRA_WINDOW

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Painter.h"
#include "platform/render/Palette.h"
#include "services/local/LocalAdNetwork.h"
#include "services/local/LocalServices.h"

namespace {
namespace color = engine::color;
namespace pal = engine::palette;
using glm::vec2;
using glm::vec4;

// These corners serve both the drawing of the card and the click test in PointerDown. The texts
// and the badge inside the card have their own fixed coordinates and do not follow if the corners
// move.
constexpr vec2 kCardMin{60.0f, 170.0f};
constexpr vec2 kCardMax{1020.0f, 1770.0f};
// Used for drawing only: the click test takes in the whole card, so the button has no hit area of
// its own.
constexpr vec2 kPlayMin{240.0f, 1330.0f};
constexpr vec2 kPlayMax{840.0f, 1480.0f};

const vec4 kPond = color::Hex(0x4FA8D8);
const vec4 kStone = color::Hex(0x9A8F86);

void Label(engine::Painter& p, const std::string& text, vec2 min, vec2 size, float pixels,
           vec4 colour, bool bold = false, engine::TextAlign align = engine::TextAlign::Center) {
  engine::TextItem t;
  t.text = text;
  t.position = min;
  t.size = size;
  t.pixelSize = pixels;
  t.color = colour;
  t.bold = bold;
  t.align = align;
  t.fitMinSize = pixels * 0.6f;
  // The comparison is exact in all four components, so white with another alpha gets neither
  // effect. At 112 pixels the outline is 8.96 wide and the shadow drops 6.72; below about 19 and
  // 33 pixels the minimums of 1.5 and 2 take over.
  if (colour == pal::kWhite) {  // white letters get the game's ink outline and drop shadow
    t.outlineColor = pal::kInk;
    t.outlineWidth = std::max(1.5f, pixels * 0.08f);
    t.shadowColor = pal::kShadow;
    t.shadowOffset = {0.0f, std::max(2.0f, pixels * 0.06f)};
  }
  p.Text(std::move(t));
}

// The made-up game's mark: smooth stones stacked over a pond, `s` times the card's size.
void PebbleStack(engine::Painter& p, vec2 base, float s, bool pond) {
  // The pond goes down first so that the stones cover its middle. Offsets and sizes are multiplied
  // by `s`, which keeps the drawing's proportions around `base`.
  if (pond) {
    p.FillEllipse(base + vec2(0, 40) * s, vec2(380, 120) * s, 0.0f, kPond);
    p.FillEllipse(base + vec2(0, 30) * s, vec2(300, 80) * s, 0.0f, color::Lighter(kPond, 0.25f));
    p.FillEllipse(base + vec2(-230, 60) * s, vec2(80, 28) * s, 0.0f, color::Hex(0x5DBB63));
  }
  // Listed from the bottom stone up, because later ones are painted over earlier ones. Negative y
  // is upwards: with `s` at 0.5 the top stone's centre lies 131 above `base`.
  const struct {
    float y;
    vec2 r;
    float lighten;
  } stones[] = {{-10, {170, 70}, 0.0f},
                {-115, {130, 58}, 0.15f},
                {-200, {95, 45}, 0.3f},
                {-262, {60, 30}, 0.45f}};
  for (const auto& st : stones) {
    // A stone is three ellipses in paint order: a dark copy shifted down as its shaded edge, the
    // body, then a faint highlight towards the upper left.
    vec2 c = base + vec2(0, st.y) * s;
    p.FillEllipse(c + vec2(0, 8) * s, st.r * s, 0.0f, color::Darker(kStone, 0.3f));
    p.FillEllipse(c, st.r * s, 0.0f, color::Lighter(kStone, st.lighten));
    p.FillEllipse(c + vec2(-st.r.x * 0.35f, -st.r.y * 0.35f) * s, st.r * vec2(0.3f, 0.2f) * s,
                  -0.2f, color::WithAlpha(pal::kWhite, 0.45f));
  }
}

// The default takes in the remaining kinds, so a newly added kind reads "Interstitial" until it
// gets a case of its own.
const char* KindText(engine::AdKind kind) {
  switch (kind) {
    case engine::AdKind::Rewarded:
      return "Rewarded video";
    case engine::AdKind::RewardedInterstitial:
      return "Rewarded interstitial";
    case engine::AdKind::AppOpen:
      return "Welcome back";
    default:
      return "Interstitial";
  }
}

// Paints from back to front, so the order of the calls matters. Only the dimming layer follows
// `screen`; the card and its contents use fixed reference coordinates.
void PaintFullScreen(engine::Painter& p, vec2 screen, const FullScreenAd& ad) {
  p.FillRect({0, 0}, screen, color::WithAlpha(color::Darker(pal::kInk, 0.3f), 0.94f));
  p.FillRoundedRect(kCardMin + vec2(0, 14), kCardMax + vec2(0, 14), 60.0f,
                    color::WithAlpha(pal::kShadow, 0.5f), 18.0f);
  p.FillRoundedRectGradient(kCardMin, kCardMax, 60.0f, color::Hex(0x9BE3F5), color::Hex(0xE8F7D9));
  p.FillCircle({790, 470}, 90.0f, pal::kGold);
  PebbleStack(p, {540, 900}, 1.0f, true);

  // The badge that says what this is, and the kind of ad.
  p.FillRoundedRect({100, 215}, {220, 285}, 18.0f, pal::kGold);
  Label(p, "AD", {100, 215}, {120, 70}, 42, pal::kInk, true);
  Label(p, KindText(ad.kind), {240, 215}, {560, 70}, 40, pal::kInk, false, engine::TextAlign::Left);

  // Countdown, then the close button once the ad may be closed.
  if (ad.canClose) {
    p.FillCircle(AdOverlay::kCloseCenter, AdOverlay::kCloseRadius, pal::kWhite);
    p.StrokeCircle(AdOverlay::kCloseCenter, AdOverlay::kCloseRadius, 5.0f, pal::kInk);
    // The arms of the cross reach 22.4 from the centre in x and y, well inside the circle of
    // radius 56.
    const float d = AdOverlay::kCloseRadius * 0.4f;
    p.FillCapsule(AdOverlay::kCloseCenter + vec2(-d, -d), AdOverlay::kCloseCenter + vec2(d, d),
                  8.0f, pal::kInk);
    p.FillCapsule(AdOverlay::kCloseCenter + vec2(-d, d), AdOverlay::kCloseCenter + vec2(d, -d),
                  8.0f, pal::kInk);
  } else {
    p.FillCircle(AdOverlay::kCloseCenter, AdOverlay::kCloseRadius,
                 color::WithAlpha(pal::kInk, 0.75f));
    // The clamp keeps a negative countdown from being shown. The text box is the square around the
    // circle, 112 on a side, which centres the number on the button.
    Label(p, std::to_string(std::max(0, ad.Countdown())),
          AdOverlay::kCloseCenter - vec2(AdOverlay::kCloseRadius),
          vec2(2 * AdOverlay::kCloseRadius), 54, pal::kWhite, true);
  }

  Label(p, "PEBBLE POND", {60, 1060}, {960, 140}, 112, pal::kWhite, true);
  Label(p, "Stack the stones. Calm the water.", {60, 1195}, {960, 80}, 50, pal::kInk);
  p.FillRoundedRect(kPlayMin + vec2(0, 12), kPlayMax + vec2(0, 12), 50.0f,
                    color::Darker(pal::kButtonGreen, 0.35f));
  p.FillRoundedRect(kPlayMin, kPlayMax, 50.0f, pal::kButtonGreen);
  Label(p, "PLAY FREE", kPlayMin, kPlayMax - kPlayMin, 72, pal::kWhite, true);

  // Stays empty for an ad without a reward, and then no label is drawn.
  std::string note;
  if (ad.Rewards())
    note = ad.rewardGranted ? "Reward earned! Close the ad to collect it."
                            : "Watch to the end for your reward";
  if (!note.empty()) Label(p, note, {60, 1510}, {960, 70}, 42, pal::kInk, true);
  Label(p, "A pretend ad from quorra's own test network.", {60, 1600}, {960, 56}, 36,
        pal::kInkSoft);
  Label(p, "No such game, nothing to install.", {60, 1650}, {960, 56}, 36, pal::kInkSoft);

  // How far the ad has played.
  const float t =
      ad.length > 0 ? std::clamp(static_cast<float>(ad.elapsed / ad.length), 0.f, 1.f) : 1.0f;
  // `t` is the played share, held between 0 and 1; a length of zero or less counts as fully played
  // and avoids the division. The track is 840 wide, so 7.5 of 30 seconds gives 0.25 and a bar
  // ending at x 330.
  p.FillRoundedRect({120, 1716}, {960, 1738}, 8.0f, color::WithAlpha(pal::kInk, 0.25f));
  if (t > 0) p.FillRoundedRect({120, 1716}, {120 + 840 * t, 1738}, 8.0f, pal::kGold);
}

void PaintView(engine::Painter& p, const AdViewState& view) {
  vec2 mn, mx;
  AdOverlay::ViewRect(view, mn, mx);
  // The colour is packed with red in the top byte and alpha in the lowest: 0xFF8000FF becomes 1,
  // 0.502, 0, 1. Zero stands for "not set" and gives white, so fully transparent black cannot be
  // asked for.
  vec4 back = view.background == 0 ? pal::kWhite
                                   : vec4(((view.background >> 24) & 0xFF) / 255.0f,
                                          ((view.background >> 16) & 0xFF) / 255.0f,
                                          ((view.background >> 8) & 0xFF) / 255.0f,
                                          (view.background & 0xFF) / 255.0f);
  p.FillRect(mn, mx, back);
  // The inset leaves a 12-wide border in which the background colour stays visible.
  const vec2 inset(12.0f);
  p.FillRoundedRectGradient(mn + inset, mx - inset, 24.0f, color::Hex(0xC9F0FA),
                            color::Hex(0xEFF9E6));
  const float h = mx.y - mn.y;
  p.FillRoundedRect(mn + vec2(28, 24), mn + vec2(100, 64), 10.0f, pal::kGold);
  Label(p, "AD", mn + vec2(28, 24), {72, 40}, 28, pal::kInk, true);
  if (view.kind == engine::AdKind::MRec) {
    // The medium rectangle stacks its parts vertically as shares of its height, so a view 550 high
    // draws the stones at half size.
    PebbleStack(p, {(mn.x + mx.x) * 0.5f, mn.y + h * 0.55f}, h / 1100.0f, true);
    Label(p, "PEBBLE POND", {mn.x, mn.y + h * 0.66f}, {mx.x - mn.x, h * 0.14f}, h * 0.1f,
          pal::kWhite, true);
    Label(p, "Stack the stones. Calm the water.", {mn.x, mn.y + h * 0.8f}, {mx.x - mn.x, h * 0.1f},
          h * 0.055f, pal::kInk);
    return;
  }
  // The remaining kinds get a row: stones on the left, texts beside them, button on the right. The
  // horizontal offsets are fixed while the vertical ones follow the height.
  PebbleStack(p, {mn.x + 190, mn.y + h * 0.78f}, h / 420.0f, false);
  Label(p, "Pebble Pond", {mn.x + 280, mn.y + 18}, {520, h * 0.5f}, h * 0.3f, pal::kInk, true,
        engine::TextAlign::Left);
  Label(p, "Stack the stones!", {mn.x + 280, mn.y + h * 0.5f}, {520, h * 0.35f}, h * 0.2f,
        pal::kInkSoft, false, engine::TextAlign::Left);
  // The button hangs on the right edge, 210 wide, and fills the middle half of the height. A view
  // 160 high gives a button 80 high with a corner radius of 40, so its ends are round.
  const vec2 b0(mx.x - 250, mn.y + h * 0.25f), b1(mx.x - 40, mx.y - h * 0.25f);
  p.FillRoundedRect(b0, b1, (b1.y - b0.y) * 0.5f, pal::kButtonGreen);
  Label(p, "PLAY", b0, b1 - b0, h * 0.26f, pal::kWhite, true);
}

}  // namespace

void AdOverlay::ViewRect(const AdViewState& view, vec2& mn, vec2& mx) {
  LocalAdNetwork::ViewRect(view, mn, mx);
}

// Gives null when the local services are absent or not installed, so callers must test the result
// before using it.
LocalAdNetwork* AdOverlay::Network() const {
  LocalServices* local = engine_.FindSystem<LocalServices>();
  return local && local->installed() ? local->adNetwork() : nullptr;
}

void AdOverlay::Paint(engine::Painter& p, vec2 screen) {
  LocalAdNetwork* network = Network();
  if (!network) return;
  // Covers applies the same two conditions, so a view that is not drawn does not catch presses.
  // Views are painted before the full-screen ad, which therefore lies on top.
  for (const AdViewState& view : network->views())
    if (view.shown && view.loaded) PaintView(p, view);
  if (const FullScreenAd* ad = network->showing()) PaintFullScreen(p, screen, *ad);
}

bool AdOverlay::Covers(vec2 position) const {
  LocalAdNetwork* network = Network();
  if (!network) return false;
  // A full-screen ad claims the entire screen, including the dimmed area outside its card.
  if (network->showing()) return true;
  for (const AdViewState& view : network->views()) {
    if (!view.shown || !view.loaded) continue;
    vec2 mn, mx;
    ViewRect(view, mn, mx);
    if (position.x >= mn.x && position.x <= mx.x && position.y >= mn.y && position.y <= mx.y)
      return true;
  }
  return false;
}

void AdOverlay::PointerDown(vec2 position) {
  LocalAdNetwork* network = Network();
  const FullScreenAd* ad = network ? network->showing() : nullptr;
  if (!ad) return;  // a banner: the press only stays off the game
  // Comparing squared distances saves a square root. The 24 of slack widens the target from 56 to
  // 80, so a press 70 from the centre still counts. This test comes before the card's because the
  // button lies on the card; the return keeps a refused close from becoming a click.
  const vec2 d = position - kCloseCenter;
  if (glm::dot(d, d) <= (kCloseRadius + 24.0f) * (kCloseRadius + 24.0f)) {
    network->Close();  // refused while the countdown runs; the press is still the ad's
    return;
  }
  // A press beside the card does nothing here, though Covers has already kept it from the game.
  if (position.x >= kCardMin.x && position.x <= kCardMax.x && position.y >= kCardMin.y &&
      position.y <= kCardMax.y)
    network->Click();
}

// The overlay list shares ownership of the overlay, which itself holds only a reference to the
// engine; the engine must outlive it.
void InstallAdOverlay(engine::Engine& engine) {
  engine.System<engine::FrameOverlays>().Add(std::make_shared<AdOverlay>(engine));
}

#endif  // QUORRA_WINDOW
