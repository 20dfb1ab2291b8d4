#pragma once
// Every tolerance of the program in one place, shared by code and tests.

namespace tavrels::tol {

// Relative error (percent) at which the equilibrium solvers stop.
inline constexpr double kSolverPercent = 1e-4;
// Two consecutive offsets closer than this in X, Y and Z form a near-duplicate run.
inline constexpr double kNearDuplicate = 0.0001;
// The largest volume is taken this far below the deck height.
inline constexpr double kBelowDeck = 0.0001;
// Finite-difference steps of Newton's method: sinkage (length) and trim (degrees).
inline constexpr double kNewtonSinkageStep = 0.001;
inline constexpr double kNewtonTrimStep = 1e-6;
// The deck guard puts the waterline this far below the deck height.
inline constexpr double kDeckGuard = 0.001;
// A trim outside +-kTrimLimit degrees is a failure everywhere.
inline constexpr double kTrimLimit = 75.0;
// Trim element that signals a failed solve.
inline constexpr double kSolverFailure = 90.0;
// Iteration limits of the solvers.
inline constexpr int kNewtonMaxIterations = 100;
inline constexpr int kBisectionMaxRounds = 100;
inline constexpr int kBisectionMaxSteps = 50;
// An upright righting arm (TCG - TCB) within this share of the breadth is no
// list: the rounding of a symmetric hull's TCB, not a centre of gravity off
// the centreline.
inline constexpr double kListArm = 1e-9;
// The equilibrium heel of a listed condition is found to this (degrees).
inline constexpr double kListAngle = 1e-5;

}  // namespace tavrels::tol
