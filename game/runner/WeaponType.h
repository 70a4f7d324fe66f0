#pragma once
// The weapon kinds the runner can hold. The gaps in the numbering are kept:
// content files may name the kinds by value.
enum class WeaponType { None = 0, Pistol = 4, MachineGun = 9, Slingshot = 10 };
