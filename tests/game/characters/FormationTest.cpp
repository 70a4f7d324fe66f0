// Column layouts, when a formation lays out, members walking to their places
// on the navigation mesh, and the follower's smoothing and waiting.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "game/characters/AICharacterMotor.h"
#include "game/characters/CharacterFollowerController.h"
#include "game/characters/ColumnFormationController.h"
#include "game/characters/FormationCharacterController.h"
#include "game/characters/FormationCharacterFormationState.h"
#include "game/characters/FormationMemberController.h"
#include "tests/game/characters/MotorFixture.h"

using namespace engine;

namespace {

// Counts its layouts.
class CountedFormation : public ColumnFormationController {
 public:
  int layouts = 0;

 protected:
  // The base class still does the real layout after the count goes up, so a test can check the
  // places and the number of layouts on the same object.
  void UpdateFormation(bool instant) override {
    ++layouts;
    ColumnFormationController::UpdateFormation(instant);
  }
};

class Formation : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  CountedFormation* formation = nullptr;
  SceneObject* content = nullptr;

  // The object is inactive while its fields are filled in, so the component first becomes active
  // with its content and column limit already set. With the default limit of -1 the column count
  // follows the member count: the cases below expect 2 columns for 4 members and 3 for 5.
  void MakeFormation(int maxColumns = -1) {
    SceneObject* f = SceneObject::Create("Formation");
    content = SceneObject::Create("Members");
    content->transform().SetParent(&f->transform(), false);
    f->SetActive(false);
    formation = f->AddComponent<CountedFormation>();
    formation->content = &content->transform();
    formation->maxColumns = maxColumns;
    f->SetActive(true);
  }
  // Position and rotation both point at the member's own object, so an instant layout moves and
  // turns that object directly. A member with a separate model would point the rotation at the
  // model, as the walking test further down does.
  FormationCharacterController* Member() {
    SceneObject* m = SceneObject::Create("Member");
    auto* c = m->AddComponent<FormationCharacterController>();
    c->positionTransform = &m->transform();
    c->rotationTransform = &m->transform();
    return c;
  }
  // Members come back in creation order. Tests add them in that order too, so an index here is
  // also the index in the formation until a member leaves.
  std::vector<FormationCharacterController*> Members(int n) {
    std::vector<FormationCharacterController*> out;
    for (int i = 0; i < n; ++i) out.push_back(Member());
    return out;
  }
};

struct ColumnCase {
  std::string name;
  int members;
  int maxColumns;
  // The second component holds z, not height. The places leave out the formation's own offset,
  // which the test adds when it compares.
  std::vector<Vector2> places;  // (x, z) of each member in list order
  friend void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }
};

class ColumnLayout : public Formation, public ::testing::WithParamInterface<ColumnCase> {};

// Nothing sets an anchor or moves the formation, so the places are counted from the origin. With
// the offset of -2, member 3 of "FiveShortLastRow" is expected at x = -0.5 and z = -1 - 2 = -3.
TEST_P(ColumnLayout, MembersGetTheirPlacesInRowsBehindTheAnchor) {
  const ColumnCase& c = GetParam();
  MakeFormation(c.maxColumns);
  formation->offset = {0, 0, -2};
  for (auto* m : Members(c.members)) formation->AddCharacter(m);
  // Adding members only asks for a layout; the target positions are filled in during the next
  // frame.
  tw.Step();
  // This must be fatal, because the loop below indexes both lists up to the expected member count
  // and would run past the end of a shorter one.
  ASSERT_EQ(formation->numCharacters(), c.members);
  for (int i = 0; i < c.members; ++i) {
    Vector3 p = formation->Characters()[i]->targetPosition();
    EXPECT_NEAR(p.x, c.places[i].x, 1e-5) << "member " << i;
    EXPECT_NEAR(p.z, c.places[i].y - 2, 1e-5) << "member " << i;
  }
}

// Rows are centred on the anchor by the members they really hold. Five members fill a row at x =
// -1, 0, 1, and the two left over stand at -0.5 and 0.5 instead of under the first two columns. A
// limit above the member count leaves no empty columns: two members with a limit of 4 still stand
// at -0.5 and 0.5.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnLayout,
    ::testing::Values(ColumnCase{"One", 1, -1, {{0, 0}}},
                      ColumnCase{"FourSquare", 4, -1, {{-0.5f, 0}, {0.5f, 0}, {-0.5f, -1}, {0.5f, -1}}},
                      ColumnCase{"FiveShortLastRow", 5, -1, {{-1, 0}, {0, 0}, {1, 0}, {-0.5f, -1}, {0.5f, -1}}},
                      ColumnCase{"ThreeInTwoColumns", 3, 2, {{-0.5f, 0}, {0.5f, 0}, {0, -1}}},
                      ColumnCase{"EightInTwoColumns",
                                 8,
                                 2,
                                 {{-0.5f, 0}, {0.5f, 0}, {-0.5f, -1}, {0.5f, -1}, {-0.5f, -2}, {0.5f, -2}, {-0.5f, -3},
                                  {0.5f, -3}}},
                      ColumnCase{"TwoWithMoreColumnsThanMembers", 2, 4, {{-0.5f, 0}, {0.5f, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Formation, ManyChangesInOneFrameGiveOneLayoutInTheNext) {
  MakeFormation();
  // This frame uses up any layout that creating the formation asked for, so the count taken next
  // is a steady baseline.
  tw.Step();
  int before = formation->layouts;
  auto members = Members(3);
  for (auto* m : members) formation->AddCharacter(m);
  formation->AddCharacter(members[0]);  // already a member: nothing
  EXPECT_EQ(formation->layouts, before);
  tw.Step();
  EXPECT_EQ(formation->layouts, before + 1);
  // Frames without a change must not lay out again.
  tw.Step(3);
  EXPECT_EQ(formation->layouts, before + 1);
  EXPECT_EQ(members[0]->transform().parent(), &content->transform());
  EXPECT_EQ(members[0]->formation(), formation);
  // Removal takes effect at once for the member, which loses its parent and its formation before
  // any frame passes. Only the new layout of the others waits for the next frame.
  formation->RemoveCharacter(members[1]);
  EXPECT_EQ(members[1]->transform().parent(), nullptr);
  EXPECT_EQ(members[1]->formation(), nullptr);
  tw.Step();
  EXPECT_EQ(formation->layouts, before + 2);
}

TEST_F(Formation, DestroyedMembersAreDroppedBeforeTheLayout) {
  MakeFormation();
  auto members = Members(5);
  for (auto* m : members) formation->AddCharacter(m);
  tw.Step();
  // The object is gone as soon as this returns, while the formation has not yet been told. The
  // direct layout call below has to drop the dead entry itself, with no frame in between.
  DestroyImmediate(&members[2]->sceneObject());
  formation->UpdateFormationEditor();
  EXPECT_EQ(formation->numCharacters(), 4);
  // Four left make a 2 × 2 block: the fourth member is in the second row's right place.
  EXPECT_NEAR(members[4]->targetPosition().x, 0.5f, 1e-5);
  EXPECT_NEAR(members[4]->targetPosition().z, -1, 1e-5);
}

// A lone member's place is the anchor itself, so it must land at x = 10. The anchor's yaw of 90
// degrees turns forward from +z to +x, which both the target direction and the object's own
// forward must show. The member is added before the anchor is set, so the instant layout includes
// it, and no frame is needed before the checks.
TEST_F(Formation, InstantLayoutPlacesAndTurnsMembersAlongTheAnchor) {
  MakeFormation();
  SceneObject* anchor = SceneObject::Create("Anchor");
  anchor->transform().SetPosition({10, 0, 0});
  anchor->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  auto* m = Member();
  formation->AddCharacter(m);
  formation->SetTargetTransform(&anchor->transform(), true);
  EXPECT_NEAR(m->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(m->targetDirection().x, 1, 1e-5);
  EXPECT_NEAR(m->transform().forward().x, 1, 1e-5);
}

// A motor that writes down every request in order.
class RecordingMotor : public CharacterMotor {
 public:
  // The two lists run in parallel: entry i of the arguments belongs to call i. Stop has no
  // argument and stores zero to keep them in step.
  std::vector<std::string> calls;
  std::vector<Vector3> arguments;
  bool SetDestination(const Vector3& p) override { return Note("SetDestination", p); }
  bool Stop() override { return Note("Stop", Vector3::zero()); }
  bool LookAt(const Vector3& d) override { return Note("LookAt", d); }

 private:
  // Answering true tells the caller that the request was accepted, so its logic runs as with a
  // willing motor although nothing moves.
  bool Note(const char* call, const Vector3& a) {
    calls.push_back(call);
    arguments.push_back(a);
    return true;
  }
};

struct MemberCase {
  std::string name;
  float distance;  // from its place
  std::vector<std::string> calls;
  friend void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }
};

class MemberState : public ::testing::TestWithParam<MemberCase>, public CharacterFixture {};

// The recording motor never moves the root, so the distance to the place stays the same in every
// frame. Three frames let the state settle, the notes are cleared, and exactly one frame is then
// compared, including the order of its calls.
TEST_P(MemberState, NearItsPlaceItStopsAndFacesTheFormationElseItWalks) {
  Build();
  auto* motor = root->AddComponent<RecordingMotor>();
  auto* place = root->AddComponent<FormationCharacterController>();
  AddController<FormationMemberController>({motor});
  Activate();
  place->SetTargetPosition({GetParam().distance, 0, 0});
  place->SetTargetDirection({0, 0, -1});
  tw.Step(3);
  motor->calls.clear();
  motor->arguments.clear();
  tw.Step();
  EXPECT_EQ(motor->calls, GetParam().calls);
  // The comparison above does not end the test, so this guard keeps a frame with fewer calls from
  // reading a second argument that is not there.
  if (motor->calls.size() == 2) {
    Vector3 look = motor->arguments[1];
    // At its place the member looks the way the formation faces. On the walk it passes a zero
    // direction, which leaves the heading to the motor.
    Vector3 want = GetParam().calls[0] == "Stop" ? Vector3(0, 0, -1) : Vector3::zero();
    EXPECT_EQ(look, want);
  }
}

// The limit is inclusive: exactly 1 unit away counts as arrived, 1.01 does not.
INSTANTIATE_TEST_SUITE_P(Members, MemberState,
                         ::testing::Values(MemberCase{"AtOneUnit", 1, {"Stop", "LookAt"}},
                                           MemberCase{"Farther", 1.01f, {"SetDestination", "LookAt"}}),
                         [](const auto& info) { return info.param.name; });

class FormationOnMesh : public ::testing::Test, public MotorFixture {};

// Members start around z = -6 and the leader stands at z = 6, so each has roughly 12 units to
// walk. At 4 units a second that takes a little over 3 of the 8 seconds, leaving time to stop and
// turn.
TEST_F(FormationOnMesh, MembersWalkToTheirPlacesAndFaceTheFormationsWay) {
  MotorFixture::Floor();
  SceneObject* f = SceneObject::Create("Formation");
  SceneObject* anchor = SceneObject::Create("Leader");
  anchor->transform().SetPosition({0, 0, 6});
  anchor->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
  f->SetActive(false);
  auto* formation = f->AddComponent<ColumnFormationController>();
  formation->targetTransform = &anchor->transform();
  formation->offset = {0, 0, -2};
  f->SetActive(true);
  std::vector<SceneObject*> models;
  for (int i = 0; i < 4; ++i) {
    Build();
    root->transform().SetPosition({-6.0f + i * 2, 0, -6});
    root->AddComponent<NavMeshAgent>();
    auto* motor = root->AddComponent<AICharacterMotor>();
    auto* place = root->AddComponent<FormationCharacterController>();
    // The root carries the position and the model the heading, because the navigation motor turns
    // only the model.
    place->positionTransform = &root->transform();
    place->rotationTransform = &model->transform();
    auto* c = AddController<FormationMemberController>({motor});
    c->moveSpeed = 4;
    Activate();
    formation->AddCharacter(place);
    models.push_back(model);
  }
  tw.StepSeconds(8);
  for (auto& m : formation->Characters()) {
    Vector3 at = m->transform().position(), want = m->targetPosition();
    // One unit is the distance at which a member stops walking, so it need not stand exactly on
    // its place. Height is left out of the comparison.
    EXPECT_LE(Vector3(at.x - want.x, 0, at.z - want.z).magnitude(), 1.0f);
  }
  for (SceneObject* m : models) EXPECT_GT(m->transform().forward().x, 0.95f);
}

class Follower : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  SceneObject* leader = nullptr;
  CharacterFollowerController* follower = nullptr;
  void Make() {
    leader = SceneObject::Create("Leader");
    SceneObject* f = SceneObject::Create("Follower");
    f->SetActive(false);
    follower = f->AddComponent<CharacterFollowerController>();
    follower->positionTransform = &leader->transform();
    follower->rotationTransform = &leader->transform();
    f->SetActive(true);
    tw.Step();
  }
  Vector3 At() const { return follower->transform().position(); }
};

struct RetargetCase {
  std::string name;
  float leaderMove;
  bool retargets;
  friend void PrintTo(const RetargetCase& c, std::ostream* os) { *os << c.name; }
};

class FollowerRetarget : public Follower, public ::testing::WithParamInterface<RetargetCase> {};

// Only x changes and the leader keeps its heading, so a new target has exactly the leader's x. The
// test reads the target and not the follower's position, which would still be on its way after one
// frame.
TEST_P(FollowerRetarget, TakesANewTargetOnlyAfterTheLeaderMovedMinMove) {
  Make();
  EXPECT_NEAR(At().z, -1, 1e-5);  // one unit behind, at once
  leader->transform().SetPosition({GetParam().leaderMove, 0, 0});
  tw.Step();
  EXPECT_NEAR(follower->targetPosition.x, GetParam().retargets ? GetParam().leaderMove : 0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Retargets, FollowerRetarget,
                         ::testing::Values(RetargetCase{"NineTenths", 0.9f, false}, RetargetCase{"OneUnit", 1, true}),
                         [](const auto& info) { return info.param.name; });

// The follower starts at (0, 0, -1). With the leader at x = 4 facing +x, one unit behind is x = 4
// - 1 = 3 and z = 0. The early check rules out a jump, the late one a follower that never arrives.
TEST_F(Follower, TrailsSmoothlyAndTurnsWithTheLeader) {
  Make();
  leader->transform().SetPosition({4, 0, 0});
  leader->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  tw.StepSeconds(0.1f);
  EXPECT_GT(At().x, 0.1f);
  EXPECT_LT(At().x, 2.0f);  // on its way, not there
  tw.StepSeconds(4);
  EXPECT_NEAR(At().x, 3, 0.02f);  // one unit behind a leader facing +x
  EXPECT_NEAR(At().z, 0, 0.02f);
  EXPECT_NEAR(follower->transform().rotation().eulerAngles().y, 90, 0.5f);
}

// The spot faces -z, so one unit behind it is +z, and 5 + 1 = 6. The instant update applies this
// without waiting for the smoothing.
TEST_F(Follower, WaitingGoesToTheWaitPlaceWithItsHeading) {
  Make();
  SceneObject* spot = SceneObject::Create("Spot");
  spot->transform().SetPosition({-5, 0, 5});
  spot->transform().SetRotation(Quaternion::Euler(0, 180, 0));
  follower->waitPosition = &spot->transform();
  follower->SetWait(true);
  follower->UpdatePositionAndRotation(true);
  EXPECT_NEAR(At().x, -5, 1e-4);
  EXPECT_NEAR(At().z, 6, 1e-4);  // the offset is behind the spot's heading
  EXPECT_NEAR(follower->transform().rotation().eulerAngles().y, 180, 0.01f);
}

}  // namespace
