// The list every system keeps of the components it serves: order, members
// joining and leaving during a walk, and members destroyed without leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentList.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Drives ComponentList directly with plain components, without any system in between. Tests add
// and remove members, often from inside ForEach, and compare the names visited with the order
// expected. Without a key function the order is that of joining; with ByRank it is by rank, and
// joiners are sorted in when the next walk starts. A member may also die while listed, and the
// list must then neither visit nor count it.
class Member : public Behaviour {
 public:
  // Read only through ByRank, so lists made without a key ignore it.
  int rank = 0;
};

class ComponentListTest : public ::testing::Test {
 protected:
  // Each member gets an object of its own, so destroying that object takes exactly one member
  // away.
  Member* Make(const std::string& name, int rank = 0) {
    Member* m = SceneObject::Create(name)->AddComponent<Member>();
    m->rank = rank;
    return m;
  }
  // Walking is not read-only for a keyed list, since it sorts waiting joiners in. Calling this can
  // therefore change what a later step of a test exercises.
  template <class List>
  static std::vector<std::string> Walk(List& list) {
    std::vector<std::string> names;
    list.ForEach([&](Member& m) { names.push_back(m.name()); });
    return names;
  }

  testing_support::TestWorld tw;
  using Names = std::vector<std::string>;
};

TEST_F(ComponentListTest, WalksMembersInJoinOrderAndIgnoresASecondJoin) {
  ComponentList<Member> list;
  Member *a = Make("A"), *b = Make("B"), *c = Make("C");
  EXPECT_TRUE(list.Add(b));
  EXPECT_TRUE(list.Add(a));
  // The refused join must also leave B in its place, as the walk below shows.
  EXPECT_FALSE(list.Add(b));
  EXPECT_TRUE(list.Add(c));
  EXPECT_EQ(Walk(list), (Names{"B", "A", "C"}));
  EXPECT_TRUE(list.Remove(b));
  EXPECT_FALSE(list.Remove(b));
  EXPECT_TRUE(list.Add(b));  // a member that comes back joins at the end
  EXPECT_EQ(Walk(list), (Names{"A", "C", "B"}));
  EXPECT_EQ(list.size(), 3u);
  EXPECT_TRUE(list.Contains(a));
}

TEST_F(ComponentListTest, AMemberThatLeavesDuringTheWalkIsNotVisited) {
  ComponentList<Member> list;
  Member *a = Make("A"), *b = Make("B"), *c = Make("C");
  for (Member* m : {a, b, c}) list.Add(m);
  Names seen;
  list.ForEach([&](Member& m) {
    seen.push_back(m.name());
    if (&m == a) {
      // Removing the member being visited must not make the walk skip B, which comes right after
      // it.
      list.Remove(a);  // the walker itself
      list.Remove(c);  // one still ahead
    }
  });
  EXPECT_EQ(seen, (Names{"A", "B"}));
  EXPECT_EQ(Walk(list), (Names{"B"}));
}

TEST_F(ComponentListTest, AMemberThatJoinsDuringTheWalkIsVisitedAtItsEnd) {
  ComponentList<Member> list;
  Member *a = Make("A"), *b = Make("B"), *late = Make("Late");
  list.Add(a);
  list.Add(b);
  Names seen;
  list.ForEach([&](Member& m) {
    seen.push_back(m.name());
    // Called on every visit, but only the first call joins. Were repeats accepted, the list would
    // grow with each visit and the walk would not end.
    list.Add(late);
  });
  EXPECT_EQ(seen, (Names{"A", "B", "Late"}));
  EXPECT_EQ(Walk(list), (Names{"A", "B", "Late"}));
}

TEST_F(ComponentListTest, AMemberDestroyedWithoutLeavingIsSkipped) {
  ComponentList<Member> list;
  Member *a = Make("A"), *b = Make("B");
  list.Add(a);
  list.Add(b);
  Names seen;
  list.ForEach([&](Member& m) {
    seen.push_back(m.name());
    // B dies while it is still ahead in the walk, and nobody calls Remove for it.
    if (&m == a) DestroyImmediate(&b->sceneObject());
  });
  EXPECT_EQ(seen, (Names{"A"}));
  EXPECT_FALSE(list.Contains(b));
  EXPECT_EQ(list.size(), 1u);
  Member* again = Make("Again");  // may take the freed address
  // Should the new member sit at B's old address, a list that compared bare pointers would take it
  // for B and refuse it.
  EXPECT_TRUE(list.Add(again));
  EXPECT_EQ(Walk(list), (Names{"A", "Again"}));
}

TEST_F(ComponentListTest, NestedWalksSeeTheSameMembers) {
  ComponentList<Member> list;
  Member *a = Make("A"), *b = Make("B");
  list.Add(a);
  list.Add(b);
  Names seen;
  list.ForEach([&](Member& outer) {
    list.ForEach([&](Member& inner) { seen.push_back(outer.name() + inner.name()); });
    // Runs after the inner walk for A has seen both members, so "AB" is noted but the outer walk
    // no longer reaches B.
    if (&outer == a) list.Remove(b);
  });
  EXPECT_EQ(seen, (Names{"AA", "AB"}));
}

// Lower ranks come first. The second part is the same for all members, so equal ranks are left in
// join order.
ListKey ByRank(const Member& m) { return {m.rank, 0}; }

TEST_F(ComponentListTest, AKeyedListSortsJoinersInAtTheNextWalk) {
  ComponentList<Member> list(&ByRank);
  Member *r3 = Make("R3", 3), *r1 = Make("R1", 1), *r2 = Make("R2", 2), *r1b = Make("R1b", 1);
  list.Add(r3);
  list.Add(r1);
  EXPECT_EQ(Walk(list), (Names{"R1", "R3"}));
  Member* first = Make("First", -1);
  list.Add(first);
  list.Add(r2);
  list.Add(r1b);  // ties keep their join order
  // Leaving from the sorted part while others wait to be sorted in.
  list.Remove(r3);
  // r2 has joined since the last walk and is not sorted in yet, but it must count as a member
  // already.
  EXPECT_TRUE(list.Contains(r2));
  EXPECT_EQ(Walk(list), (Names{"First", "R1", "R1b", "R2"}));
  Names seen;
  Member* r0 = Make("R0", 0);
  list.ForEach([&](Member& m) {
    seen.push_back(m.name());
    // Rank 0 belongs between First and R1. The running walk leaves R0 out, and the next one finds
    // it in its sorted place; a list without a key would visit it at the end of the same walk.
    list.Add(r0);
  });
  EXPECT_EQ(seen, (Names{"First", "R1", "R1b", "R2"}));
  EXPECT_EQ(Walk(list), (Names{"First", "R0", "R1", "R1b", "R2"}));
  EXPECT_TRUE(list.Remove(r1b));
  // The search goes in rank order: First (-1) and R0 (0) fail the test, so R1 is the first match.
  EXPECT_EQ(list.FindFirst([](Member& m) { return m.rank > 0; }), r1);
}

TEST_F(ComponentListTest, ManyJoinersLeavingBeforeAWalkLeaveTheRestInOrder) {
  ComponentList<Member> list(&ByRank);
  std::vector<Member*> members;
  // 37 and 100 share no factor, so the ranks are 0 to 99 once each in scrambled order: 0, 37, 74,
  // 11 and so on.
  for (int i = 0; i < 100; ++i) members.push_back(Make("M" + std::to_string(i), (i * 37) % 100));
  for (Member* m : members) list.Add(m);
  // No walk has run yet, so all 34 removals hit members still waiting to be sorted in.
  for (std::size_t i = 0; i < members.size(); i += 3) EXPECT_TRUE(list.Remove(members[i]));
  for (std::size_t i = 0; i < members.size(); ++i) EXPECT_EQ(list.Contains(members[i]), i % 3 != 0) << i;
  Names expected;
  // Works out the order the slow way, rank by rank, without relying on the list's own sorting.
  for (int rank = 0; rank < 100; ++rank)
    for (std::size_t i = 0; i < members.size(); ++i)
      if (i % 3 != 0 && members[i]->rank == rank) expected.push_back(members[i]->name());
  EXPECT_EQ(Walk(list), expected);
}

TEST_F(ComponentListTest, ManyMembersLeaveInAnyOrder) {
  ComponentList<Member> list(&ByRank);
  std::vector<Member*> members;
  // Ranks repeat every ten members, so each of the ten ranks is held by four of them.
  for (int i = 0; i < 40; ++i) members.push_back(Make("M" + std::to_string(i), (i * 7) % 10));
  for (Member* m : members) list.Add(m);
  // Sorts everyone in first, so that the removals below work on the sorted part, at places
  // scattered by rank.
  Walk(list);
  for (std::size_t i = 0; i < members.size(); i += 2) EXPECT_TRUE(list.Remove(members[i]));
  for (std::size_t i = 0; i < members.size(); ++i) EXPECT_EQ(list.Contains(members[i]), i % 2 == 1) << i;
  int last = -1;
  list.ForEach([&](Member& m) {
    // Equal ranks follow each other, so the check allows ties.
    EXPECT_LE(last, m.rank);
    last = m.rank;
  });
  EXPECT_EQ(list.size(), 20u);
}

}  // namespace
