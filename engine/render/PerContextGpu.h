// A renderer's GL state for the context current now. RenderService and ui::UiRenderer each
// keep one: made by `State::Create(std::string* error)` when a frame is first drawn in a
// context, made again in a new context (the old one's objects went with it, see GlName).
// A set-up that fails is logged once, naming what cannot be drawn, and not tried again.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/GlName.h"

namespace engine {

template <class State>
class PerContextGpu {
 public:
  // `failure` opens the error line, e.g. "The UI cannot be drawn".
  explicit PerContextGpu(std::string failure) : failure_(std::move(failure)) {}

  // The state for the current context; nullptr without a context or when its set-up failed.
  State* Get() {
    const GlContextHandle now = CurrentGlContext();
    if (now == nullptr) return nullptr;
    if (state_ != nullptr && context_ == now) return state_.get();
    if (failed_) return nullptr;
    state_.reset();
    std::string error;
    state_ = State::Create(&error);
    if (state_ == nullptr) {
      Log::Error("{}: {}", failure_, error);
      failed_ = true;
      return nullptr;
    }
    context_ = now;
    return state_.get();
  }
  // The state already made for the current context, without making one.
  State* Current() const { return state_ != nullptr && context_ == CurrentGlContext() ? state_.get() : nullptr; }
  bool Failed() const { return failed_; }

 private:
  std::string failure_;
  std::unique_ptr<State> state_;
  GlContextHandle context_ = nullptr;
  bool failed_ = false;
};

}  // namespace engine
