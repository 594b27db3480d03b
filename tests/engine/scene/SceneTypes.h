// Small registered types that the scene tests load from JSON.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace scenetest {

// A plain struct with no base, held by value in Limited and Probe and described through its own
// Describe.
struct Stats {
  float mass = 1.0f;
  int capacity = 1;
  static void Describe(engine::TypeInfo<Stats>& t) {
    t.Field("mass", &Stats::mass);
    t.Field("capacity", &Stats::capacity);
  }
};

// An asset that can refer to another Settings and to a game object. Because next has the class's
// own type, assets can form a chain.
class Settings : public engine::Asset {
 public:
  std::string key;
  engine::Ref<Settings> next;
  engine::Ref<engine::GameObject> prefab;
  static void Describe(engine::TypeInfo<Settings>& t) {
    t.Field("key", &Settings::key);
    t.Field("next", &Settings::next);
    t.Field("prefab", &Settings::prefab);
  }
};

// Plain values authored in place and held through their base.
class Shape {
 public:
  // Virtual because shapes are held through Shape; deleting a Circle or Square through a plain
  // Shape pointer would otherwise be undefined.
  virtual ~Shape() = default;
  virtual float Area() const = 0;
  std::string label;
  static void Describe(engine::TypeInfo<Shape>& t) { t.Field("label", &Shape::label); }
};

// Circle refers to Probe and Probe holds shapes, so one of them has to be declared before it is
// defined.
class Probe;

// Numbers held to limits: a count that allocates, and sizes that cannot be negative.
class Limited : public engine::Component {
 public:
  int count = 1;
  float radius = 1.0f;
  glm::vec3 size{1.0f};
  std::vector<int> prices;
  Stats stats;  // no limits of its own
  static void Describe(engine::TypeInfo<Limited>& t) {
    t.Base<engine::Component>();
    t.Field("count", &Limited::count, engine::CountUpTo(100));
    t.Field("radius", &Limited::radius, engine::NotNegative());
    t.Field("size", &Limited::size, engine::NotNegative());
    t.Field("prices", &Limited::prices, engine::NotNegative());
    // The limits sit on the fields above, one by one. Neither this line nor Stats::Describe adds
    // one for mass or capacity.
    t.Field("stats", &Limited::stats);
  }
};

class Circle : public Shape {
 public:
  float radius = 1.0f;
  engine::Ref<Probe> owner;
  float Area() const override { return 3.14159f * radius * radius; }
  static void Describe(engine::TypeInfo<Circle>& t) {
    // The label is described by Shape, so the base is named here and only Circle's own fields
    // follow.
    t.Base<Shape>();
    t.Field("radius", &Circle::radius);
    t.Field("owner", &Circle::owner);
  }
};

class Square : public Shape {
 public:
  int side = 1;
  // Multiplies as int and converts afterwards, so a side of 3 gives 9.
  float Area() const override { return static_cast<float>(side * side); }
  static void Describe(engine::TypeInfo<Square>& t) {
    t.Base<Shape>();
    t.Field("side", &Square::side);
  }
};

// Gathers the kinds of field a scene can hold: plain values, a nested struct, lists, and
// references to an object, a component and an asset.
class Probe : public engine::Component {
 public:
  int count = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  engine::Color tint;
  std::vector<int> list;
  Stats stats;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> other;
  engine::Ref<Settings> settings;
  std::vector<engine::Ref<Probe>> friends;
  // Shape is abstract, so the list holds pointers; one list can mix Circle and Square.
  std::vector<std::shared_ptr<Shape>> shapes;

  static void Describe(engine::TypeInfo<Probe>& t) {
    t.Base<engine::Component>();
    t.Field("count", &Probe::count);
    t.Field("speed", &Probe::speed);
    t.Field("label", &Probe::label);
    t.Field("offset", &Probe::offset);
    t.Field("tint", &Probe::tint);
    t.Field("list", &Probe::list);
    t.Field("stats", &Probe::stats);
    t.Field("target", &Probe::target);
    t.Field("other", &Probe::other);
    t.Field("settings", &Probe::settings);
    t.Field("friends", &Probe::friends);
    t.Field("shapes", &Probe::shapes);
  }
};

// Two types with one bare class name: a scene must name them in full.
class Twin : public engine::Component {};
namespace other {
class Twin : public engine::Component {};
}  // namespace other

}  // namespace scenetest
