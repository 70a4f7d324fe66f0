/*
 * Tells whether a trigger report means entering or leaving.
 */
#pragma once
enum class TriggerEventType : int { Enter = 0, Exit = 1 };
