// Conversions between the 3D world and its ground plane (x–z) and small component-wise
// vector helpers. Called by movement, zones, cameras and layout code.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct ExtensionVector {
  // Ground plane
  static glm::vec3 XZ(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
  static glm::vec3 ToV3XZ(const glm::vec2& v) { return {v.x, 0.0f, v.y}; }
  static glm::vec2 ToV2XZ(const glm::vec3& v) { return {v.x, v.z}; }

  // Component-wise; Inverse does not guard against zero components.
  static glm::vec3 Inverse(const glm::vec3& v) { return {1.0f / v.x, 1.0f / v.y, 1.0f / v.z}; }
  static glm::vec3 Abs(const glm::vec3& v);
  static glm::vec3 MultiCoords(const glm::vec3& a, const glm::vec3& b) { return a * b; }

  // Uniform in [min(v.x, v.y), max(v.x, v.y)], both ends included; the global random source.
  static float RandomBetween(const glm::vec2& v);
};
