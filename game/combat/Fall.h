#pragma once
// How a dead fighter falls: the "Dead" animation, then its model goes limp
// as a ragdoll when it has one; a model without ragdoll bodies tips over.
class AICharacterController;

class Fall {
 public:
  static void Down(AICharacterController& character);
};
