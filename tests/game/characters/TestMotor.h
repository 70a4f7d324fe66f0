#pragma once
// A motor for tests: reports a velocity set by the test, takes every
// request (placing the object for MovePosition) and remembers the last one.
#include <string>

#include "engine/scene/Transform.h"
#include "game/characters/CharacterMotor.h"

template <int N>
class TestMotorOf : public CharacterMotor {
 public:
  engine::Vector3 reported;
  std::string lastCall;
  engine::Vector3 lastArgument;

  engine::Vector3 velocity() const override { return reported; }
  bool MovePosition(const engine::Vector3& p) override {
    Note("MovePosition", p);
    transform().SetPosition(p);
    return true;
  }
  bool SetDestination(const engine::Vector3& p) override { return Note("SetDestination", p); }
  bool Stop() override { return Note("Stop", engine::Vector3::zero()); }
  bool LookAt(const engine::Vector3& d) override { return Note("LookAt", d); }

 private:
  bool Note(const char* call, const engine::Vector3& argument) {
    lastCall = call;
    lastArgument = argument;
    return true;
  }
};
using TestMotor = TestMotorOf<0>;
using OtherTestMotor = TestMotorOf<1>;
