#pragma once
// Which effect an animation asks for.
struct PlayFxEventArgs {
  int index = 0;
};
