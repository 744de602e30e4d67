/*
 * Exercises the containers that hold triangles and the borders between them. A triangle set must
 * keep insertion order, since border lists, vertex lists and random picks follow from it and have
 * to be repeatable. From such a set come the borders to outside neighbours, whose inner vertices
 * can be swapped for clones and then asked for directions into the set. The tests use tiny
 * hand-made meshes, so the expected indices can be read off the triangles.
 */
#include "planet/TriangleHashSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "planet/BoarderHashSet.h"
#include "platform/random/Random.h"

namespace sv {
namespace {

// Reads through the iterators, so that iteration is checked separately from the Members list.
std::vector<MeshTriangle*> InOrder(const TriangleHashSet& set) {
  return {set.begin(), set.end()};
}

TEST(TriangleHashSet, KeepsInsertionOrderThroughAddsRemovalsAndCopies) {
  // A model list beside the set over thousands of random operations: order, membership and
  // count must agree at every step, also across compactions and table growth.
  std::deque<MeshTriangle> pool(3000);
  // The pool never changes size, so the pointers stay valid. With 20000 steps over 3000 triangles,
  // one comes up about seven times, which also covers adding members again and removing absent
  // ones.
  TriangleHashSet set;
  std::vector<MeshTriangle*> model;
  RandomGenerator r(7);
  for (int step = 0; step < 20000; ++step) {
    MeshTriangle* t = &pool[r.Range(0, static_cast<int>(pool.size()))];
    const bool member = std::find(model.begin(), model.end(), t) != model.end();
    // Two steps in three add and one removes, so the set grows while gaps keep appearing in its
    // order.
    if (r.Range(0, 3) != 0) {
      ASSERT_EQ(set.Add(t), !member);
      if (!member) model.push_back(t);
    } else {
      ASSERT_EQ(set.Remove(t), member);
      if (member) model.erase(std::find(model.begin(), model.end(), t));
    }
    ASSERT_EQ(set.Count(), model.size());
    // The full comparison is slow, so it runs at step 0 and then every 997 steps, 21 times in all.
    if (step % 997 == 0) {
      ASSERT_EQ(InOrder(set), model);
      ASSERT_EQ(set.Members(), model);
      TriangleHashSet copy(set);
      ASSERT_EQ(InOrder(copy), model);
      for (MeshTriangle& p : pool) ASSERT_EQ(copy.Contains(&p), set.Contains(&p));
    }
  }
  EXPECT_EQ(InOrder(set), model);
  TriangleHashSet moved(std::move(set));
  EXPECT_EQ(InOrder(moved), model);
  EXPECT_EQ(set.Count(), 0u);  // NOLINT(bugprone-use-after-move): moved-from sets are empty
  // A moved-from set must not only be empty but also usable again, with no trace of its old
  // members.
  EXPECT_FALSE(set.Contains(model.front()));
  EXPECT_TRUE(set.Add(model.front()));
}

TEST(TriangleHashSet, RemoveDublicatesListsIndicesByFirstUse) {
  MeshTriangle a(4, 1, 7), b(7, 1, 2), c(9, 4, 2);
  TriangleHashSet set;
  set.Add(&b);
  set.Add(&a);
  set.Add(&c);
  // The second triangle was added first and gives 7, 1, 2; then (4, 1, 7) adds only 4, and (9, 4,
  // 2) only 9.
  EXPECT_EQ(set.RemoveDublicates(), (std::vector<int>{7, 1, 2, 4, 9}));
  EXPECT_TRUE(TriangleHashSet().RemoveDublicates().empty());
}

TEST(TriangleHashSet, RandomPointDrawsThreeTimesOrNotAtAll) {
  const std::vector<Vector3> verts = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  MeshTriangle t(0, 1, 2);
  TriangleHashSet set;
  set.Add(&t);
  const std::vector<Vector3> none;

  Random::InitState(11);
  const auto before = Random::Shared().GetState();
  // An empty set, a null list and an empty vertex list each give the zero vector before anything
  // is drawn, so the shared state must stay as it was.
  EXPECT_EQ(TriangleHashSet().GetRandomPoint(&verts), Vec3::zero());
  EXPECT_EQ(set.GetRandomPoint(nullptr), Vec3::zero());
  EXPECT_EQ(set.GetRandomPoint(&none), Vec3::zero());
  EXPECT_EQ(Random::Shared().GetState().s[0], before.s[0]);

  RandomGenerator replay(11);
  for (int i = 0; i < 200; ++i) {
    const Vector3 p = set.GetRandomPoint(&verts);
    // Picking among one triangle can only give 0 but still uses a draw; two floats then place the
    // point.
    replay.Range(0, 1);
    replay.Range(0.0f, 1.0f);
    replay.Range(0.0f, 1.0f);
    ASSERT_GE(p.x, -1e-6f);
    ASSERT_GE(p.y, -1e-6f);
    // The corners are the origin and the unit points on x and y, so a point is inside when neither
    // coordinate is negative and their sum is at most 1.
    ASSERT_LE(p.x + p.y, 1.0f + 1e-6f);
    ASSERT_EQ(p.z, 0.0f);
  }
  EXPECT_EQ(Random::Shared().NextUInt(), replay.NextUInt());
}

TEST(TriangleBoarder, EdgeRunsAlongTheInnerWinding) {
  struct Case {
    std::array<int, 3> inner;
    std::vector<int> edge;
    int inward;
  };
  // The outer triangle holds 10 and 20; the inner one has them at different corners.
  MeshTriangle outer(20, 10, 99);
  for (const Case& c : {Case{{5, 10, 20}, {10, 20}, 5},     // corners 1 and 2
                        Case{{10, 20, 5}, {10, 20}, 5},     // corners 0 and 1
                        Case{{10, 5, 20}, {20, 10}, 5}}) {  // corners 0 and 2, turned round
    MeshTriangle inner(c.inner[0], c.inner[1], c.inner[2]);
    TriangleBoarder b(&inner, &outer);
    EXPECT_EQ(b.InnerVertices, c.edge);
    EXPECT_EQ(b.OuterVertices, c.edge);
    EXPECT_EQ(b.InwardDirectionVertex, c.inward);
    EXPECT_EQ(b.InnerTriangle, &inner);
    EXPECT_EQ(b.OuterTriangle, &outer);
  }
}

TEST(BoarderHashSet, FindsBordersSeparatesAndPointsInward) {
  // Two triangles of a strip inside, their outside neighbours around them:
  //   2---3
  //   | \ |     inside: A (0, 1, 2), B (1, 3, 2); outside: C (0, 4, 1), D (3, 5, 2)
  //   0---1
  const std::vector<Vector3> verts = {{0, 0, 0}, {1, 0, 0},     {0, 1, 0},
                                      {1, 1, 0}, {0.5f, -1, 0}, {0.5f, 2, 0}};
  MeshTriangle A(0, 1, 2), B(1, 3, 2), C(0, 4, 1), D(3, 5, 2);
  A.Neighbours = {&C, &B};
  B.Neighbours = {&A, &D};
  C.Neighbours = {&A};
  D.Neighbours = {&B};
  TriangleHashSet set;
  set.Add(&A);
  set.Add(&B);
  BoarderHashSet borders = set.CreateBoarderHashSet();
  // The edge between the two members is no border, and the open sides 0-2 and 1-3 have no
  // neighbour to border on.
  ASSERT_EQ(borders.Count(), 2u);
  EXPECT_EQ(borders[0].OuterTriangle, &C);
  EXPECT_EQ(borders[0].InnerVertices, (std::vector<int>{0, 1}));
  EXPECT_EQ(borders[1].InnerVertices, (std::vector<int>{3, 2}));

  const std::vector<int> former = borders.RemoveDublicates();
  EXPECT_EQ(former, (std::vector<int>{0, 1, 3, 2}));
  // The lists match by position: 0 becomes 10, 1 becomes 11, 3 becomes 13 and 2 becomes 12. Only
  // the inner side changes, so the outer triangles keep the old rim.
  borders.Seperate(former, {10, 11, 13, 12});
  EXPECT_EQ(borders[0].InnerVertices, (std::vector<int>{10, 11}));
  EXPECT_EQ(borders[0].OuterVertices, (std::vector<int>{0, 1}));
  EXPECT_EQ(borders[1].InnerVertices, (std::vector<int>{13, 12}));

  std::vector<Vector3> cloned = verts;
  cloned.resize(14);
  // Clones sit where their originals are, so the directions can be worked out by hand from the
  // drawing.
  for (int i = 0; i < 4; ++i) cloned[10 + i] = verts[i];
  const auto inward = borders.GetInwardDirections(cloned);
  ASSERT_EQ(inward.size(), 4u);
  EXPECT_EQ(inward[0].first, 10);
  // Vertex 10 sees only the bottom edge, whose inward corner is 2: from (0.5, 0) toward (0, 1).
  EXPECT_TRUE(Vec3::Approximately(inward[0].second, Vec3::Normalize({-0.5f, 1, 0})));
  EXPECT_EQ(inward[2].first, 13);
  // Vertex 13 belongs to the top edge, with its middle at (0.5, 1); the inward corner is 1 at (1,
  // 0), which gives (0.5, -1).
  EXPECT_TRUE(Vec3::Approximately(inward[2].second, Vec3::Normalize({0.5f, -1, 0})));
}

TEST(NeighbourList, GrowsPastThreeAndSurvivesCopiesAndMoves) {
  std::deque<MeshTriangle> pool(6);
  NeighbourList list;
  for (auto& t : pool) list.push_back(&t);
  ASSERT_EQ(list.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(list[i], &pool[i]);
  NeighbourList copy = list;
  NeighbourList moved = std::move(list);
  EXPECT_EQ(copy, moved);
  EXPECT_TRUE(list.empty());
  NeighbourList small = {&pool[0], &pool[1]};
  NeighbourList movedSmall = std::move(small);
  EXPECT_EQ(movedSmall, (NeighbourList{&pool[0], &pool[1]}));
  // Assigning six entries over two checks that an existing short list can take a longer one.
  movedSmall = copy;
  EXPECT_EQ(movedSmall.size(), 6u);
}

}  // namespace
}  // namespace sv
