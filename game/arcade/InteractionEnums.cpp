// Member names of the interaction enumerations, so content files and the
// settings' name tables can use them.
#include "engine/reflect/EnumInfo.h"
#include "game/arcade/InteractionActorType.h"
#include "game/arcade/InteractionState.h"
#include "game/arcade/InteractionType.h"

// The pairs are written out by hand, so a state added to the enum stays unknown by name until it
// gets a line here. The text on the left is what content refers to; renaming it breaks content
// that uses the old name.
static engine::EnumRegistration<InteractionState> stateEnum(
    "InteractionState", {{"None", InteractionState::None},
                         {"Begin", InteractionState::Begin},
                         {"TransitionIn", InteractionState::TransitionIn},
                         {"Interacting", InteractionState::Interacting},
                         {"TransitionOut", InteractionState::TransitionOut},
                         {"End", InteractionState::End}});

// The list is built once, by a lambda run during static initialization. Its values run from 0 to
// 31 without a gap, so after InteractionManagerUtility sorts them a member's position equals its
// value.
static engine::EnumRegistration<InteractionType> typeEnum("InteractionType", [] {
  std::vector<std::pair<const char*, InteractionType>> m = {{"None", InteractionType::None},
                                                            {"Default", InteractionType::Default}};
  // Order matters: the entry at position i is paired with value i + 2, because None and Default
  // already hold 0 and 1.
  static const char* names[] = {"InteractionType2",  "InteractionType3",  "InteractionType4",  "InteractionType5",
                                "InteractionType6",  "InteractionType7",  "InteractionType8",  "InteractionType9",
                                "InteractionType10", "InteractionType11", "InteractionType12", "InteractionType13",
                                "InteractionType14", "InteractionType15", "InteractionType16", "InteractionType17",
                                "InteractionType18", "InteractionType19", "InteractionType20", "InteractionType21",
                                "InteractionType22", "InteractionType23", "InteractionType24", "InteractionType25",
                                "InteractionType26", "InteractionType27", "InteractionType28", "InteractionType29",
                                "InteractionType30", "InteractionType31"};
  // For i = 0 this adds InteractionType2 with value 2, for i = 29 InteractionType31 with value 31.
  // The bound must equal the number of entries in the array above.
  for (int i = 0; i < 30; ++i) m.emplace_back(names[i], static_cast<InteractionType>(i + 2));
  return m;
}());

// Unlike interaction types, generated actor types are single bits, so several can be combined in
// the mask that InteractionTrigger tests.
static engine::EnumRegistration<InteractionActorType> actorEnum("InteractionActorType", [] {
  std::vector<std::pair<const char*, InteractionActorType>> m = {{"None", InteractionActorType::None},
                                                                 {"Player", InteractionActorType::Player},
                                                                 {"Enemy", InteractionActorType::Enemy},
                                                                 {"Bullet", InteractionActorType::Bullet},
                                                                 {"Soldier", InteractionActorType::Soldier}};
  // The number in each name is its bit number, not its value: InteractionActorType4 is bit 4,
  // value 16.
  static const char* names[] = {
      "InteractionActorType4",  "InteractionActorType5",  "InteractionActorType6",  "InteractionActorType7",
      "InteractionActorType8",  "InteractionActorType9",  "InteractionActorType10", "InteractionActorType11",
      "InteractionActorType12", "InteractionActorType13", "InteractionActorType14", "InteractionActorType15",
      "InteractionActorType16", "InteractionActorType17", "InteractionActorType18", "InteractionActorType19",
      "InteractionActorType20", "InteractionActorType21", "InteractionActorType22", "InteractionActorType23",
      "InteractionActorType24", "InteractionActorType25", "InteractionActorType26", "InteractionActorType27",
      "InteractionActorType28", "InteractionActorType29", "InteractionActorType30", "InteractionActorType31"};
  // The shift is done on an unsigned one because the last step, i = 27, reaches bit 31. Cast to a
  // signed 32-bit integer that value is -2147483648, which is why the utility sorts by the
  // unsigned reading.
  for (int i = 0; i < 28; ++i)
    m.emplace_back(names[i], static_cast<InteractionActorType>(static_cast<std::int32_t>(1u << (i + 4))));
  return m;
}(), true);
