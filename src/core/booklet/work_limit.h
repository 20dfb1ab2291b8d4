#pragma once
// The total work of a booklet table, checked before any of it is done. A
// table is a number of heel steps (one floating position each): kn takes one
// per displacement and angle, the limiting KG one per displacement, angle of
// its sweep and KG tried. Each part may be within its own limit while their
// product runs for hours; the product is what a user waits for.
#include <cstddef>
#include <string>

#include "stability/heel.h"

namespace tavrels::booklet {

// The most heel steps one table may take, the same bound as the response
// grid's samples (seconds on a ship's hull, a few minutes on the largest
// files the import accepts).
inline constexpr std::size_t kMaxBookletHeelSteps = 250000;

// The sweeps the limiting KG expects per displacement: KG = 0, two around the
// predicted limit and the halvings down to the resolution. Only an estimate
// for the check: the search itself stops at its own cap.
inline constexpr std::size_t kExpectedKgTrials = 8;

inline constexpr const char* kMsgMuitosAngulosLista = "Ângulos demais: a tabela passaria de 100000 ângulos.";

// The refusal of a cross-curves table of `displacements` x `angles` heel
// steps (the angle list within kMaxSweepAngles too); empty when accepted.
std::string knWorkRefusal(std::size_t displacements, std::size_t angles);

// The refusal of a limiting-KG table over `displacements` with trial sweeps
// of `sweep` (the sweep's own check first: its angles, kMaxSweepAngles);
// empty when accepted.
std::string maxKgWorkRefusal(std::size_t displacements, const SweepRequest& sweep);

}  // namespace tavrels::booklet
