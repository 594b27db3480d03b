// A tiny stand-in objective for the victory tests: completes when the test says so.
#pragma once

#include "engine/core/Component.h"
#include "game/objectives/ICompletable.h"

namespace objectives_test {

class FakeCompletable : public engine::Component, public ICompletable {
 public:
  Callback OnComplete() const override { return callback; }
  void SetOnComplete(const Callback& c) override { callback = c; }
  void ForceComplete() override { callback(); }
  void Finish() { callback(); }

  Callback callback;
};

}  // namespace objectives_test
