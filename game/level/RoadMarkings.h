#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

// The painted lines of a level's roads, as two flat meshes (white edge lines, yellow centre
// dashes) over the asphalt pieces. Consecutive pieces of a road meet in mitred corners, and a line
// stops where it would run over another road or a parking bay, so no line crosses a carriageway.
class RoadMarkings {
 public:
  // A rectangle on the ground (x, z): centre, unit direction of its length, half length and
  // half width.
  struct Area {
    glm::vec2 centre{0.0f};
    glm::vec2 dir{0.0f, 1.0f};
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
    bool Contains(glm::vec2 p) const;
  };
  // One asphalt piece of a road: where its box lies.
  struct Piece {
    glm::vec2 from{0.0f}, to{0.0f};
    float width = 0.0f;
    float extendFrom = 0.0f;  // metres the box reaches before `from`
    float extendTo = 0.0f;  // and past `to`
    Area area() const;
  };

  // `roads`: polylines of road centres; `width`: the carriageway; `clear`: areas kept free of
  // lines (parking bays).
  RoadMarkings(const std::vector<std::vector<glm::vec2>>& roads, float width, const std::vector<Area>& clear = {});

  // The asphalt pieces, road by road, each reaching just far enough past its ends to fill the
  // corner with its neighbours (half a width at open ends and sharp turns).
  const std::vector<Piece>& pieces() const { return pieces_; }
  // The lines' meshes, in the level's frame, at `height` above the ground.
  engine::MeshData EdgeLines(float height) const;
  engine::MeshData CentreDashes(float height) const;

  // Turns sharper than this (degrees) get plain ends instead of a mitred corner.
  static constexpr float kMaxMitreTurn = 120.0f;

 private:
  struct Joint {
    bool mitred = false;
    float turn = 0.0f;  // radians between the two pieces' directions
  };
  struct Stretch {
    glm::vec2 from, to;
  };
  void AddRoad(const std::vector<glm::vec2>& line);
  // Parts of from→to outside every other road piece (not `piece` or its mitred neighbours) and
  // every clear area.
  std::vector<Stretch> Clip(glm::vec2 from, glm::vec2 to, size_t piece) const;
  // Where the line `offset` metres left of piece i's centre starts (or ends, `atEnd`).
  glm::vec2 EdgeEnd(size_t i, float offset, bool atEnd) const;
  static void AddStrip(engine::MeshData& mesh, glm::vec2 from, glm::vec2 to, float width, float height);

  float width_;
  std::vector<Area> clear_;
  std::vector<Piece> pieces_;
  std::vector<Joint> before_, after_;  // per piece: the joint at its start and at its end
};
