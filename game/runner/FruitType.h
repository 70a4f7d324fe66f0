#pragma once
// The kinds of fruit a finale may stand on the road; a label for designers.
enum class FruitType { None = 0, Strawberry = 1, Orange = 2, Lemon = 3, Apple = 4, Avocado = 5, Coconut = 6,
                       Pineapple = 7, Watermelon = 8 };
