/*
 * Open makes the WebGL context, takes the first canvas size and registers the event callbacks; Run
 * then stores the engine and gives Frame to the browser, so Open has to succeed first. Input
 * events go through translator_ into the engine's Input between frames, and the next Step runs
 * after them. The callbacks and the loop hold a raw `this`, so the object must stay alive at the
 * same address while they can still fire.
 */
#include "engine/platform/web/WebApplication.h"

#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"

namespace engine {
namespace {

EM_JS(void, GaleLoopFailed, (const char* why), {
  var text = UTF8ToString(why);
  console.error('gale: ' + text);
  if (Module.galeFailed) Module.galeFailed(text);
});

// Null until Run has set engine_: the callbacks are hooked in Open, so events can arrive before
// there is an engine to take them.
Input* FeedInput(Engine* engine) { return engine != nullptr ? &engine->Service<Input>() : nullptr; }

}  // namespace

bool WebApplication::Open(const std::string& canvas, std::string* error) {
  canvas_ = canvas;
  EmscriptenWebGLContextAttributes attributes;
  // Fills in the defaults first; the assignments below override only what matters here, so they
  // must come after it.
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The world and the UI draw into the offscreen target, which has its own depth and
  // samples; the canvas only takes the finished copy.
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
  // Valid handles are positive; zero or a negative result code is a refusal, and the number goes
  // into the message.
  if (context <= 0) {
    if (error != nullptr) *error = "the browser gives no WebGL2 context on " + canvas_ + " (" + std::to_string(context) + ")";
    return false;
  }
  context_ = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);
  // Sizes come before the hooks, so the translator already knows the canvas scale when the first
  // event arrives.
  SyncSize();
  Hook();
  return true;
}

// Runs in Open and again at the start of every frame, so a rotated phone or a changed zoom is
// picked up without a resize event. A 360x780 CSS canvas at ratio 3 gives a 1080x2340 drawing
// buffer.
void WebApplication::SyncSize() {
  double cssW = 0.0;
  double cssH = 0.0;
  emscripten_get_element_css_size(canvas_.c_str(), &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  // At least one pixel per axis: a canvas that is not laid out yet measures 0, and a zero height
  // would break the aspect ratio.
  const glm::ivec2 drawable{std::max(1, static_cast<int>(std::lround(cssW * ratio))),
                            std::max(1, static_cast<int>(std::lround(cssH * ratio)))};
  css_ = {static_cast<float>(cssW), static_cast<float>(cssH)};
  // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so it is
  // done only on a real change.
  if (drawable != drawable_) {
    emscripten_set_canvas_element_size(canvas_.c_str(), drawable.x, drawable.y);
    drawable_ = drawable;
  }
  Screen::SetSizeForPlatform(drawable_);
  translator_.SetSizes(css_, drawable_);
}

void WebApplication::Hook() {
  const char* target = canvas_.c_str();
  auto touch = [](int type, const EmscriptenTouchEvent* event, void* self) -> EM_BOOL {
    auto* app = static_cast<WebApplication*>(self);
    Input* input = FeedInput(app->engine_);
    if (input == nullptr) return EM_TRUE;
    // A cancelled touch falls through to Up like an ended one, so a finger the system takes away
    // does not stay pressed.
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerPhase::Down
                               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move
                                                                    : PointerPhase::Up;
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& t = event->touches[i];
      // The list also holds fingers that are down but had no part in this event; passing them on
      // would repeat a phase for them, such as a second Down when another finger lands.
      if (!t.isChanged) continue;
      app->translator_.Touch(static_cast<long>(t.identifier), phase,
                             {static_cast<float>(t.targetX), static_cast<float>(t.targetY)}, *input);
    }
    // Handled: no scrolling, no zooming and no synthetic mouse events after the touch.
    return EM_TRUE;
  };
  emscripten_set_touchstart_callback(target, this, EM_TRUE, touch);
  emscripten_set_touchmove_callback(target, this, EM_TRUE, touch);
  emscripten_set_touchend_callback(target, this, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(target, this, EM_TRUE, touch);

  auto mouse = [](int type, const EmscriptenMouseEvent* event, void* self) -> EM_BOOL {
    auto* app = static_cast<WebApplication*>(self);
    Input* input = FeedInput(app->engine_);
    // Presses and releases count for the primary button (0) only, while moves pass whatever the
    // button field says. EM_FALSE leaves the rest to the browser.
    if (input == nullptr || (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0)) return EM_FALSE;
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::Down
                               : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::Up
                                                                  : PointerPhase::Move;
    app->translator_.Mouse(phase, {static_cast<float>(event->targetX), static_cast<float>(event->targetY)}, *input);
    return EM_TRUE;
  };
  emscripten_set_mousedown_callback(target, this, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(target, this, EM_TRUE, mouse);
  // A release outside the canvas still ends the press.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);

  auto key = [](int type, const EmscriptenKeyboardEvent* event, void* self) -> EM_BOOL {
    auto* app = static_cast<WebApplication*>(self);
    Input* input = FeedInput(app->engine_);
    if (input == nullptr) return EM_FALSE;
    // The translator's answer decides whether the browser's own action for the key is suppressed,
    // so keys it declines keep working in the page.
    return app->translator_.KeyEvent(event->code, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0, *input)
               ? EM_TRUE
               : EM_FALSE;
  };
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);

  // Whatever was held when the page lost the player is let go, as on the desktop.
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                               [](int, const EmscriptenFocusEvent*, void* self) -> EM_BOOL {
                                 Log::Info("Page lost focus: pointers and keys released");
                                 auto* app = static_cast<WebApplication*>(self);
                                 if (Input* input = FeedInput(app->engine_)) input->QueueReleaseAll();
                                 app->translator_.Forget();
                                 return EM_FALSE;
                               });
  emscripten_set_visibilitychange_callback(this, EM_TRUE,
                                           [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
                                             auto* app = static_cast<WebApplication*>(self);
                                             // This event fires both on hiding and on showing.
                                             // Held input is released only on hiding, but the
                                             // clock restarts both times: after a minute away the
                                             // next delta counts from the return, not from the
                                             // last frame.
                                             if (event->hidden) {
                                               if (Input* input = FeedInput(app->engine_)) input->QueueReleaseAll();
                                               app->translator_.Forget();
                                             }
                                             // The time away is no frame.
                                             app->last_ = emscripten_get_now() / 1000.0;
                                             return EM_FALSE;
                                           });
}

void WebApplication::Run(Engine& engine, std::function<void(long long frame)> beforeFrame) {
  engine_ = &engine;
  engine.Service<RenderPipeline>().SetScenePixelCap(kScenePixelCap);
  beforeFrame_ = std::move(beforeFrame);
  // Starts the clock here so that the first delta leaves out the time spent loading before Run.
  last_ = emscripten_get_now() / 1000.0;
  // A rate of 0 means the browser's animation frames set the pace; EM_FALSE makes the call return
  // to the caller instead of unwinding its stack.
  emscripten_set_main_loop_arg(&WebApplication::Frame, this, 0, EM_FALSE);
}

void WebApplication::Frame(void* self) {
  auto* app = static_cast<WebApplication*>(self);
  Engine& engine = *app->engine_;
  const double frameStart = emscripten_get_now() / 1000.0;
  const auto realDelta = static_cast<float>(frameStart - app->last_);
  app->last_ = frameStart;
  // played_ still excludes this frame's delta here. With deltas of 0.25 s, the first four frames
  // see 0 to 0.75 and are left out; the fifth sees 1.0 and is recorded.
  if (app->played_ >= kSettleSeconds) app->settledFrameInterval_.Add(static_cast<double>(realDelta) * 1000.0);
  // Must precede the step, so that the simulation, the cameras and the final copy all use one size
  // within the frame.
  app->SyncSize();
  try {
    if (app->beforeFrame_) app->beforeFrame_(app->steps_);
    engine.Step(realDelta);
  } catch (const std::exception& e) {
    // As the desktop's executable ends on an unsound scene: the loop stops and says why.
    Log::Error("The game stopped: {}", e.what());
    // The failed frame is neither counted in steps_ nor copied to the canvas, and with the loop
    // cancelled no later frame touches the engine.
    emscripten_cancel_main_loop();
    GaleLoopFailed(e.what());
    return;
  }
  ++app->steps_;
  engine.Service<RenderPipeline>().PresentToWindowFramebuffer(app->drawable_);
  // frameStart is in seconds and emscripten_get_now in milliseconds, hence the factor of 1000.
  const double workMs = emscripten_get_now() - frameStart * 1000.0;
  app->frameWork_.Add(workMs);
  if (app->played_ >= kSettleSeconds) app->settledFrameWork_.Add(workMs);
  app->played_ += static_cast<double>(realDelta);
}

}  // namespace engine
