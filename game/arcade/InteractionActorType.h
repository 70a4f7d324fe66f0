/*
 * Defines actor kinds as single bits of a 32-bit integer, so that one mask can hold several of
 * them. Player and Bullet together are 1 | 4 = 5, which shares a bit with Bullet but none with
 * Enemy (2). The enum is scoped, so combining values needs casts or operators of its own.
 */
#pragma once
// One bit per kind of actor. A trigger's filter is a mask of these; the
// all-bits value -1 accepts every actor.
#include <cstdint>

enum class InteractionActorType : std::int32_t {
  None = 0,
  Player = 1,
  Enemy = 2,
  Bullet = 4,
  Soldier = 8,
  InteractionActorType4 = 1 << 4, InteractionActorType5 = 1 << 5, InteractionActorType6 = 1 << 6,
  InteractionActorType7 = 1 << 7, InteractionActorType8 = 1 << 8, InteractionActorType9 = 1 << 9,
  InteractionActorType10 = 1 << 10, InteractionActorType11 = 1 << 11, InteractionActorType12 = 1 << 12,
  InteractionActorType13 = 1 << 13, InteractionActorType14 = 1 << 14, InteractionActorType15 = 1 << 15,
  InteractionActorType16 = 1 << 16, InteractionActorType17 = 1 << 17, InteractionActorType18 = 1 << 18,
  InteractionActorType19 = 1 << 19, InteractionActorType20 = 1 << 20, InteractionActorType21 = 1 << 21,
  InteractionActorType22 = 1 << 22, InteractionActorType23 = 1 << 23, InteractionActorType24 = 1 << 24,
  InteractionActorType25 = 1 << 25, InteractionActorType26 = 1 << 26, InteractionActorType27 = 1 << 27,
  InteractionActorType28 = 1 << 28, InteractionActorType29 = 1 << 29, InteractionActorType30 = 1 << 30,
  // This is the sign bit of the underlying type, so the constant is written unsigned and cast,
  // giving a negative value.
  InteractionActorType31 = static_cast<std::int32_t>(0x80000000u),
};
