/*
 * Registers a text name for each FruitType value with the reflection system; a new kind of fruit
 * needs an entry here as well.
 */
#include "game/runner/FruitType.h"

#include "engine/data/Reflect.h"

static engine::EnumRegistration<FruitType> registration(
    "FruitType", {{"None", FruitType::None}, {"Strawberry", FruitType::Strawberry}, {"Orange", FruitType::Orange},
                  {"Lemon", FruitType::Lemon}, {"Apple", FruitType::Apple}, {"Avocado", FruitType::Avocado},
                  {"Coconut", FruitType::Coconut}, {"Pineapple", FruitType::Pineapple},
                  {"Watermelon", FruitType::Watermelon}});
