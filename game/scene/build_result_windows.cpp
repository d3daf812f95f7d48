/*
 * Fills the win and lose windows and builds the money counters. FillWinScreen and FillLoseScreen
 * take a screen component that already exists, build a card under its object and store the labels,
 * images, claim button and particle systems in the component's fields. Nothing is animated here:
 * parts that are to appear later start at zero scale, and texts hold starting values until the
 * component changes them. Both windows share the card, earnings row and claim button helpers, and
 * the sprites are created on first use and then reused.
 */
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "game/scene/result_windows.h"
#include "game/scene/ui_build.h"
#include "game/ui/canvas_particles.h"
#include "game/ui/lose_screen.h"
#include "game/ui/money_value.h"
#include "game/ui/result_sprites.h"
#include "game/ui/win_screen.h"

namespace Tolvik::Level {
namespace {

using namespace Palette;
using Tolvik::UI::CanvasParticles;
using Tolvik::UI::CanvasParticleSystem;

constexpr eng::Color kStarEmpty{0.05f, 0.06f, 0.10f, 0.55f};
constexpr eng::Color kFailRed{0.93f, 0.33f, 0.30f, 1.0f};

// Sprites drawn once per process; every window shares them.
const std::shared_ptr<eng::Sprite>& Star() {
  // A local static is initialised once, on the first call, and lives until the process ends, so
  // the returned reference stays valid. The same sprite serves the empty and the gold star; only
  // the image colour differs.
  static const auto sprite = Tolvik::UI::StarSprite();
  return sprite;
}
const std::shared_ptr<eng::Sprite>& Coin() {
  static const auto sprite = Tolvik::UI::CoinSprite();
  return sprite;
}
const std::shared_ptr<eng::Sprite>& Panel() {
  static const auto sprite = Tolvik::UI::RoundedPanelSprite();
  return sprite;
}

// For pictures that must keep their proportions, such as stars and coins. The rounded panel is
// assigned directly instead, so that it can fill rectangles of any shape.
eng::Image& SpriteImage(eng::GameObject& object, const std::shared_ptr<eng::Sprite>& sprite, eng::Color color) {
  eng::Image& image = UiImage(object, color);
  image.sprite = sprite;
  image.preserveAspect = true;
  return image;
}

// A burst of pieces in the canvas: never loops, plays only when asked.
CanvasParticleSystem& Burst(eng::GameObject& object, int count, eng::MinMax speed, eng::MinMax size, float lifetime) {
  auto& system = object.AddComponent<CanvasParticleSystem>();
  system.playOnAwake = false;
  system.looping = false;
  system.rateOverTime = 0.0f;
  // With a zero emission rate this one burst at time zero is the whole effect, so count is the
  // total number of pieces per play.
  system.bursts = {{0.0f, count}};
  // The duration equals the longest lifetime, so the system lasts as long as its last piece. A
  // lifetime of 2.6 gives pieces living from 1.82 to 2.6 seconds.
  system.duration = lifetime;
  system.startLifetime = {lifetime * 0.7f, lifetime};
  system.startSpeed = speed;
  system.startSize = size;
  system.shape = eng::ParticleShape::Sphere;
  system.shapeRadius = 4.0f;
  return system;
}

// The shade is created before the card so that the card is drawn over it. Callers place their
// parts from the card's centre: on the 960 high win card, y runs from -480 to 480.
eng::GameObject& Card(eng::Scene& scene, eng::GameObject& window, float height) {
  UiImage(UiStretched(scene, "Shade", window), kShade);
  eng::GameObject& card = UiElement(scene, "Card", window, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, height});
  UiImage(card, kPanel).sprite = Panel();
  return card;
}

// The button starts both unpressable and at zero scale. Showing it takes two separate steps,
// raising the scale and setting interactable; doing only the first gives a visible button that
// ignores presses.
eng::Button& ClaimButton(eng::Scene& scene, eng::GameObject& card, float y) {
  eng::GameObject& object = UiElement(scene, "Claim", card, {0.5f, 0.5f}, {0.0f, y}, {340.0f, 116.0f});
  eng::Image& face = UiImage(object, kAccent);
  face.sprite = Panel();
  auto& button = object.AddComponent<eng::Button>();
  button.targetGraphic = face;
  button.interactable = false;
  UiText(UiStretched(scene, "Label", object), "CLAIM", 50.0f, kInk);
  object.transform().SetLocalScale(eng::Vec3(0.0f));
  return button;
}

// Returns the number rather than the row, since that is what the screens update. The text is
// left-aligned, so a longer amount grows to the right and the coin stays put.
eng::Text& EarningsRow(eng::Scene& scene, eng::GameObject& card, float y) {
  eng::GameObject& row = UiElement(scene, "Earnings", card, {0.5f, 0.5f}, {0.0f, y}, {400.0f, 84.0f});
  SpriteImage(UiElement(scene, "Coin", row, {0.0f, 0.5f}, {20.0f, 0.0f}, {72.0f, 72.0f}), Coin(), kGold);
  eng::Text& count = UiText(UiElement(scene, "Count", row, {0.0f, 0.5f}, {104.0f, 0.0f}, {290.0f, 84.0f}), "0", 64.0f,
                            kGold, eng::TextAnchor::MiddleLeft);
  count.outlineWidth = 3.0f;
  count.outlineColor = kInk;
  return count;
}

// Each star is a dark slot with a gold copy stretched over it at zero scale, so the empty shape
// shows until the gold one is scaled up. Stars are appended to win.endGameStars, which makes the
// call order their index order.
void AddStar(eng::Scene& scene, eng::GameObject& row, Tolvik::UI::WinScreen& win, float x, float y, float size,
             float delay) {
  eng::GameObject& slot = UiElement(scene, "Star", row, {0.5f, 0.5f}, {x, y}, {size, size});
  SpriteImage(slot, Star(), kStarEmpty);
  eng::GameObject& filled = UiStretched(scene, "Filled", slot);
  eng::Image& image = SpriteImage(filled, Star(), kGold);
  filled.transform().SetLocalScale(eng::Vec3(0.0f));

  eng::GameObject& sparkObject = UiStretched(scene, "Sparks", slot);
  auto& sparks = Burst(sparkObject, 16, {180.0f, 360.0f}, {10.0f, 18.0f}, 0.55f);
  // Sparks shrink to nothing while their alpha also falls to zero, so they do not vanish abruptly
  // at the end of their life.
  sparks.sizeOverLifetimeEnd = 0.0f;
  sparks.colorOverLifetimeEnd = eng::Color(1.0f, 1.0f, 1.0f, 0.0f);
  auto& sparkView = sparkObject.AddComponent<CanvasParticles>();
  sparkView.palette = {kGold, kPaper, {1.0f, 0.93f, 0.6f, 1.0f}};

  Tolvik::UI::EndGameStars star;
  star.coloredStarImage = image;
  star.sparkParticle = sparks;
  star.showDelay = delay;
  star.showDuration = 0.5f;
  win.endGameStars.push_back(star);
}

}  // namespace

// Call once per screen: a second call would build another card and add three more entries to
// endGameStars.
void FillWinScreen(eng::Scene& scene, Tolvik::UI::WinScreen& win) {
  eng::GameObject& window = win.gameObject();
  eng::GameObject& card = Card(scene, window, 960.0f);

  eng::Text& title = UiText(UiElement(scene, "Completed", card, {0.5f, 0.5f}, {0.0f, 345.0f}, {600.0f, 150.0f}),
                            "LEVEL 1\n COMPLETED", 62.0f, kPaper);
  title.outlineWidth = 3.0f;
  title.outlineColor = kInk;
  win.completedLevelLabel = title;

  eng::GameObject& stars = UiElement(scene, "Stars", card, {0.5f, 0.5f}, {0.0f, 150.0f}, {600.0f, 220.0f});
  // The delays rise by 0.25 from left to right, which is less than the 0.5 each star takes to
  // show. The middle star is larger, 196 against 150, and sits 28 units higher.
  AddStar(scene, stars, win, -190.0f, -14.0f, 150.0f, 0.15f);
  AddStar(scene, stars, win, 0.0f, 14.0f, 196.0f, 0.4f);
  AddStar(scene, stars, win, 190.0f, -14.0f, 150.0f, 0.65f);

  // The next weapon's picture (set by the level loader) over its unlock bar.
  eng::GameObject& next = UiElement(scene, "ImageProgress", card, {0.5f, 0.5f}, {0.0f, -50.0f}, {300.0f, 150.0f});
  eng::Image& nextWeapon = UiImage(next, kPaper);
  nextWeapon.preserveAspect = true;
  win.ImageProgress = nextWeapon;
  eng::GameObject& bar = UiElement(scene, "Progress", card, {0.5f, 0.5f}, {0.0f, -162.0f}, {460.0f, 44.0f});
  UiImage(bar, kShade).sprite = Panel();
  eng::Image& fill = UiImage(UiStretched(scene, "Fill", bar, 6.0f), kAccent);
  // Starts empty to match the "0%" label. The label is created after the fill so that it is drawn
  // on top of it.
  fill.SetFillAmount(0.0f);
  win.SliderProgress = fill;
  eng::Text& percent = UiText(UiStretched(scene, "Percent", bar), "0%", 32.0f, kPaper);
  percent.outlineWidth = 2.0f;
  percent.outlineColor = kInk;
  win.ProgressPercent = percent;

  win.earningsMoneyCount = EarningsRow(scene, card, -252.0f);
  // Shares the earnings row's height on the card. Centred at 245 and 140 wide, it reaches from 175
  // to 315, just inside the card's half width of 320.
  eng::Text& reward = UiText(UiElement(scene, "Reward", card, {0.5f, 0.5f}, {245.0f, -252.0f}, {140.0f, 70.0f}), "+500",
                             44.0f, {0.55f, 0.92f, 0.45f, 1.0f});
  reward.outlineWidth = 3.0f;
  reward.outlineColor = kInk;
  reward.transform().SetLocalScale(eng::Vec3(0.0f));
  win.rewardLabel = reward;
  win.claimButton = ClaimButton(scene, card, -378.0f);

  // Confetti bursts from above the stars and rains down over the window.
  eng::GameObject& confettiObject = UiElement(scene, "Confetti", window, {0.5f, 0.5f}, {0.0f, 380.0f}, {10.0f, 10.0f});
  // The confetti belongs to the window, not the card, and is created after the card, so the pieces
  // fly over it and beyond its edges.
  auto& confetti = Burst(confettiObject, 110, {420.0f, 980.0f}, {16.0f, 26.0f}, 2.6f);
  // Speeds and sizes here are in canvas units, hundreds per second, so gravity needs a large
  // factor to pull the pieces back down within their 2.6 seconds.
  confetti.gravityModifier = 95.0f;
  confetti.colorOverLifetimeEnd = eng::Color(1.0f, 1.0f, 1.0f, 0.0f);
  auto& confettiView = confettiObject.AddComponent<CanvasParticles>();
  confettiView.palette = {kAccent, kGold, {0.35f, 0.75f, 0.95f, 1.0f}, {0.55f, 0.85f, 0.45f, 1.0f},
                          {0.95f, 0.45f, 0.65f, 1.0f}, kPaper};
  confettiView.aspect = 0.55f;
  confettiView.spinSpeed = 600.0f;
  win.confettiParticles = confetti;
}

// Uses the same helpers as the win screen on a shorter card, 680 high, so the y offsets are closer
// to the centre. It has no stars, unlock bar, reward or confetti to set.
void FillLoseScreen(eng::Scene& scene, Tolvik::UI::LoseScreen& lose) {
  eng::GameObject& card = Card(scene, lose.gameObject(), 680.0f);
  eng::Text& title = UiText(UiElement(scene, "Failed", card, {0.5f, 0.5f}, {0.0f, 210.0f}, {600.0f, 160.0f}),
                            "LEVEL 1\n FAILED", 66.0f, kFailRed);
  title.outlineWidth = 3.0f;
  title.outlineColor = kInk;
  lose.failedLevelLabel = title;
  UiText(UiElement(scene, "Hint", card, {0.5f, 0.5f}, {0.0f, 70.0f}, {560.0f, 60.0f}), "THE TITANS BROKE THROUGH",
         30.0f, kPaper);
  lose.earningsMoneyCount = EarningsRow(scene, card, -32.0f);
  lose.claimButton = ClaimButton(scene, card, -188.0f);
}

// The flag picks both the object's name and which amount MoneyValue is told to show. The anchor
// comes from the caller, so the same pill can be put at any edge or corner of a window.
void AddMoneyCounter(eng::Scene& scene, eng::GameObject& window, bool collectedOnLevel, eng::Vec2 anchor,
                     eng::Vec2 position) {
  eng::GameObject& pill =
      UiElement(scene, collectedOnLevel ? "LevelMoney" : "Balance", window, anchor, position, {220.0f, 64.0f});
  UiImage(pill, kShade).sprite = Panel();
  SpriteImage(UiElement(scene, "Coin", pill, {0.0f, 0.5f}, {12.0f, 0.0f}, {48.0f, 48.0f}), Coin(), kGold);
  eng::Text& label = UiText(UiElement(scene, "Count", pill, {0.0f, 0.5f}, {70.0f, 0.0f}, {140.0f, 60.0f}), "0", 38.0f,
                            kPaper, eng::TextAnchor::MiddleLeft);
  auto& counter = pill.AddComponent<Tolvik::UI::MoneyValue>();
  counter.collectedOnLevel = collectedOnLevel;
  // The counter gets the label itself; the "0" above is only its starting text.
  counter.MoneyText = label;
}

}  // namespace Tolvik::Level
