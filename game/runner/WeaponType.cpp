/*
 * Ties each weapon kind to the name content uses for it; a kind added to the enum needs an entry
 * here to be found by name.
 */
#include "game/runner/WeaponType.h"

#include "engine/data/Reflect.h"

static engine::EnumRegistration<WeaponType> weaponTypeNames("WeaponType", {{"None", WeaponType::None},
                                                                          {"Pistol", WeaponType::Pistol},
                                                                          {"MachineGun", WeaponType::MachineGun},
                                                                          {"Slingshot", WeaponType::Slingshot}});
