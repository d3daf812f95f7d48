// LineCreator: the finger's ink. Starts a stroke under the gun mount when the pointer goes down,
// feeds it the pointer's world position while held, and pays WasteInk for every second of drawing
// (per frame by the frame's time). A press claimed by the UI never starts a stroke, and nothing is
// drawn while the pause, the menu or a result window covers the paper.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

class Line;
class LineCreator;

using WasteEvent = eng::Event<void(LineCreator&)>;

class LineCreator : public eng::Behaviour {
 public:
  eng::Template linePrefab;
  float CointInk = 0.0f;  // ink left; not clamped, the last paid frame can take it below zero
  float WasteInk = 0.0f;  // ink per second of drawing

  // Game-wide switch: drawing is allowed. Set when a creator is made and when a level starts,
  // cleared when the weapon is confirmed.
  static bool IsDraw() { return isDraw_; }
  static void SetIsDraw(bool value) { isDraw_ = value; }
  // Back to the values of a fresh start of the application.
  static void ResetStatics() { isDraw_ = false; }

  template <class T>
  void AddOnWasteEvent(T& obj, void (T::*method)(LineCreator&)) {
    OnWasteEvent.Add(obj, method);
  }
  template <class T>
  void RemoveOnWasteEvent(T& obj, void (T::*method)(LineCreator&)) {
    OnWasteEvent.Remove(obj, method);
  }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void StopScratch();  // the ink scratch loop, while a stroke is drawn

  WasteEvent OnWasteEvent;
  eng::Ref<Line> activeLine;
  int scratch_ = 0;

  static inline bool isDraw_ = false;
};
