#pragma once

#include "api/painter.h"
#include "base/scope_guards.h"

/// Makes a target's record the painter's environment in effect, and puts the previous one back.
class [[nodiscard]] EnvironmentScope : ScopeGuard {
 public:
  EnvironmentScope(PainterService& painter, IUB_Environment& environment)
      : painter_(painter), previous_(painter.state().environment) {
    painter_.state().environment = &environment;
  }
  ~EnvironmentScope() { painter_.state().environment = previous_; }

 private:
  PainterService& painter_;
  IUB_Environment* previous_;
};
