// The building sites' part of the `gale sim` report: for an objective that is a building
// site, how many blocks it takes in all, how many it has been given and whether it is
// switched on (a completion effect may switch it on later). Called by
// GameReport for each objective it lists.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Component;
}

namespace app {

struct BlocksReport {
  // Adds "blocks": {"needed": n, "placed": n} and "active" when `objective` is a building
  // site. A site not switched on yet needs 0: it counts its slots when it is.
  static void AddTo(nlohmann::json& entry, const engine::Component& objective);
};

}  // namespace app
