// CreateGunScreen: the draw-the-weapon window. Prepares the drawing phase of a level, follows the
// ink with its gauge and buttons, wipes the drawing on clear, and hands the strokes to the battle
// on confirm.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class LineCreator;

class CreateGunScreen : public eng::Behaviour {
 public:
  // The scene's references, set once when the window is built.
  struct Parts {
    eng::Button* createGunButton = nullptr;
    eng::Button* clearPictureButton = nullptr;
    eng::Text* textNameGunDraw = nullptr;
    eng::GameObject* patternWeapon = nullptr;
    eng::SpriteMask* spriteMaskPatternWeapon = nullptr;
    eng::SpriteRenderer* patternPicture = nullptr;
    eng::GameObject* BackGround = nullptr;
    eng::Slider* sliderInk = nullptr;
    eng::GameObject* handClick = nullptr;
    eng::Text* textLevel = nullptr;  // "LEVEL n" of the level being drawn for; optional
    eng::Text* textInkToGo = nullptr;  // by the confirm button while it sleeps: how much more to draw; optional
  };
  void Configure(const Parts& parts);

  // The drawing component, found when the window is created; the level loader sets its ink.
  eng::Ref<LineCreator> lineCreator;
  // The current level's pattern picture, set by the level loader.
  std::shared_ptr<eng::Sprite> PatternImgWeapon;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void Show();
  void ClearPicture();
  void Waste(LineCreator& lineCreator);
  void CreateGun();

 private:
  // Tells, while the confirm button sleeps, how much of the budget is still to be drawn before it
  // wakes; hidden once it has.
  void ShowInkToGo();

  eng::Ref<eng::Button> createGunButton;
  eng::Ref<eng::Button> clearPictureButton;
  eng::Ref<eng::Text> textNameGunDraw;
  eng::Ref<eng::Text> textLevel;
  eng::Ref<eng::Text> textInkToGo;
  eng::Ref<eng::GameObject> patternWeapon;
  eng::Ref<eng::SpriteMask> spriteMaskPatternWeapon;
  eng::Ref<eng::SpriteRenderer> patternPicture;  // draws the pattern inside the mask
  eng::Ref<eng::GameObject> BackGround;
  eng::Ref<eng::Slider> sliderInk;
  eng::Ref<eng::GameObject> handClick;
};
