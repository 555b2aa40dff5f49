#pragma once

#include "api/painter.h"
#include "base/scope_guards.h"

/// Makes a target's record the painter's environment in effect, and puts the previous one back.
class [[nodiscard]] EnvironmentScope : ScopeGuard {
 public:
  EnvironmentScope(PainterService& painter, IUB_Environment& environment)
      : EnvironmentScope(painter.state(), environment) {}
  /// For a dialog that knows the painter only by its block.
  EnvironmentScope(PainterStateBlock& state, IUB_Environment& environment)
      : state_(state), previous_(state.environment) {
    state_.environment = &environment;
  }
  ~EnvironmentScope() { state_.environment = previous_; }

 private:
  PainterStateBlock& state_;
  IUB_Environment* previous_;
};
