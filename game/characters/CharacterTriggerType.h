#pragma once
// The kind of a character sensor: a body others sense, a detection sensor
// (large) and a range sensor (attack reach).
enum class CharacterTriggerType : int { Body = 100, Detect = 200, Range = 300 };
