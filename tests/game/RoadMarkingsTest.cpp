#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/level/LevelBuilder.h"
#include "game/level/LevelFile.h"
#include "game/level/RoadMarkings.h"

namespace {

const std::filesystem::path kContent = HAULER_SOURCE_DIR "/content";
constexpr float kHeight = 0.06f;

using Area = RoadMarkings::Area;

std::vector<Area> Surfaces(const RoadMarkings& m) {
  std::vector<Area> out;
  for (const auto& p : m.pieces()) out.push_back(p.area());
  return out;
}

bool OnRoad(const std::vector<Area>& road, glm::vec2 p) {
  for (const Area& a : road)
    if (a.Contains(p)) return true;
  return false;
}

glm::vec2 Ground(const engine::MeshData::Vertex& v) { return {v.position.x, v.position.z}; }

// A point of paint with road all round it at `radius` lies on a carriageway, not along its edge.
bool AmidRoad(const std::vector<Area>& road, glm::vec2 p, float radius) {
  for (int k = 0; k < 16; ++k) {
    float a = float(k) * 6.2831853f / 16.0f;
    if (!OnRoad(road, p + radius * glm::vec2(std::cos(a), std::sin(a)))) return false;
  }
  return true;
}

// How far inside an area a point lies (negative outside).
float Depth(const Area& a, glm::vec2 p) {
  glm::vec2 d = p - a.centre;
  return std::min(a.halfLength - std::fabs(glm::dot(d, a.dir)), a.halfWidth - std::fabs(glm::dot(d, glm::vec2(-a.dir.y, a.dir.x))));
}

// Samples along every strip of a mesh (two triangles per strip, four vertices each).
std::vector<glm::vec2> Samples(const engine::MeshData& mesh) {
  std::vector<glm::vec2> out;
  for (size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) {
    glm::vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = Ground(mesh.vertices[q + i]);
    // Inside the quad, a little off its sides, whichever way round its corners go.
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 10; ++j) {
        float s = 0.05f + 0.09f * i, t = 0.05f + 0.09f * j;
        out.push_back(glm::mix(glm::mix(c[0], c[1], s), glm::mix(c[3], c[2], s), t));
      }
  }
  return out;
}

// What every level's road must show: edge lines only along the outline of the asphalt, dashes on
// one carriageway at a time and never in a bay, paint and asphalt level and facing up.
void ExpectSoundPaint(const RoadMarkings& m, float width, const std::vector<Area>& bays, const std::string& what) {
  std::vector<Area> road = Surfaces(m);
  engine::MeshData edges = m.EdgeLines(kHeight), dashes = m.CentreDashes(kHeight);
  ASSERT_FALSE(edges.vertices.empty()) << what;
  ASSERT_FALSE(dashes.vertices.empty()) << what;
  for (const auto* mesh : {&edges, &dashes})
    for (const auto& v : mesh->vertices) {
      EXPECT_FLOAT_EQ(v.position.y, kHeight) << what;
      EXPECT_GT(v.normal.y, 0.99f) << what << ": paint faces up";
    }
  int amid = 0;
  for (glm::vec2 p : Samples(edges)) {
    EXPECT_TRUE(OnRoad(road, p)) << what << ": edge line off the asphalt at " << p.x << "," << p.y;
    if (AmidRoad(road, p, width * 0.1f)) ++amid;
  }
  EXPECT_EQ(amid, 0) << what << ": edge line points across a carriageway";
  int crossing = 0, inBay = 0;
  for (glm::vec2 p : Samples(dashes)) {
    int deepIn = 0;
    for (const Area& a : road) deepIn += Depth(a, p) > 0.2f;
    crossing += deepIn > 1;
    for (const Area& b : bays) inBay += b.Contains(p);
  }
  EXPECT_EQ(crossing, 0) << what << ": centre dashes where two carriageways meet";
  EXPECT_EQ(inBay, 0) << what << ": centre dashes in a bay";
}

struct Layout {
  const char* name;
  std::vector<std::vector<glm::vec2>> roads;
  std::vector<Area> bays;
};

TEST(RoadMarkings, LinesFollowTheOutlineAtCornersCrossingsAndBays) {
  const float w = 10.0f;
  const Layout cases[] = {
      {"right angle", {{{0, 0}, {0, 100}, {100, 100}}}, {}},
      {"45 degrees", {{{0, 0}, {0, 100}, {-70, 170}}}, {}},
      {"straight on", {{{0, 0}, {0, 50}, {0, 52.5f}, {0, 120}}}, {}},
      {"hairpin", {{{0, 0}, {0, 100}, {30, 0}}}, {}},
      {"crossing roads", {{{0, -60}, {0, 60}}, {{-60, 0}, {60, 0}}}, {}},
      {"bay on the road", {{{0, 0}, {0, 100}}}, {{{0, 60}, {0, 1}, 11.3f, 3.55f}}},
  };
  for (const Layout& c : cases) ExpectSoundPaint(RoadMarkings(c.roads, w, c.bays), w, c.bays, c.name);
}

TEST(RoadMarkings, MitredCornersLeaveNoGapInTheAsphalt) {
  const float w = 10.0f;
  for (float turn : {30.0f, 45.0f, 90.0f, 110.0f}) {
    float h = glm::radians(turn);
    glm::vec2 joint{0, 100}, out{std::sin(h), std::cos(h)};
    RoadMarkings m({{{0, 0}, joint, joint + out * 80.0f}}, w);
    std::vector<Area> road = Surfaces(m);
    // The outer corner: where the two outer edges meet, just inside.
    glm::vec2 n1{-1, 0}, n2{-out.y, out.x};
    glm::vec2 mitre = glm::normalize(n1 + n2);
    glm::vec2 corner = joint + mitre * (w * 0.5f / glm::dot(mitre, n1));
    EXPECT_TRUE(OnRoad(road, glm::mix(joint, corner, 0.98f))) << turn;
    // And the boxes do not reach past it by more than the seam overlap.
    EXPECT_FALSE(OnRoad(road, joint + (corner - joint) * 1.05f + mitre * 0.2f)) << turn;
  }
}

TEST(RoadMarkings, EveryShippedLevel) {
  for (int n = 1; n <= 15; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%02d.json", n);
    LevelSpec s = LevelFile::Read(kContent / name);
    std::vector<Area> bays;
    for (const auto& e : s.endPoints) {
      float h = glm::radians(e.pose.heading);
      glm::vec2 f{std::sin(h), std::cos(h)};
      bays.push_back({e.pose.position - f * 3.0f, f, 11.0f, 3.25f});
    }
    ExpectSoundPaint(LevelBuilder::Markings(s), s.roadWidth, bays, name);
  }
}

// The asphalt the level is built with lies under the whole road, from behind the start point
// (where the truck waits) to the last bay: every metre of every road line is on one of the
// built "Road" boxes.
TEST(RoadMarkings, TheBuiltAsphaltCoversEveryRoadOfEveryShippedLevel) {
  for (int n = 1; n <= 15; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%02d.json", n);
    LevelSpec s = LevelFile::Read(kContent / name);
    std::vector<Area> asphalt;
    for (const nlohmann::json& group : LevelBuilder::Children(s)) {
      if (group.value("name", "") != "Roads") continue;
      for (const nlohmann::json& r : group["children"]) {
        if (r["name"] != "Road") continue;
        float h = glm::radians(r["rotation"][1].get<float>());
        asphalt.push_back({{r["position"][0].get<float>(), r["position"][2].get<float>()}, {std::sin(h), std::cos(h)},
                           r["scale"][2].get<float>() * 0.5f, r["scale"][0].get<float>() * 0.5f});
      }
    }
    ASSERT_FALSE(asphalt.empty()) << name;
    const RoadMarkings lines = LevelBuilder::Markings(s);
    for (const auto& p : lines.pieces()) {
      int steps = std::max(1, static_cast<int>(glm::distance(p.from, p.to)));
      for (int k = 0; k <= steps; ++k) {
        glm::vec2 at = glm::mix(p.from, p.to, float(k) / float(steps));
        ASSERT_TRUE(OnRoad(asphalt, at)) << name << ": no asphalt at (" << at.x << ", " << at.y << ")";
      }
    }
  }
}

}  // namespace
