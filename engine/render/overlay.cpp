/*
 * Keeps an overlay registered with the scene's RenderService while enabled; disabling copes with
 * the service not being found.
 */
#include "engine/render/overlay.h"

#include "engine/core/scene.h"
#include "engine/render/render_service.h"

namespace eng {

void Overlay::OnEnable() { scene().GetService<RenderService>().Register(*this); }

void Overlay::OnDisable() {
  if (RenderService* service = scene().FindService<RenderService>()) service->Unregister(*this);
}

}  // namespace eng
