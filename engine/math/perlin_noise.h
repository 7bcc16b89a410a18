#pragma once

namespace engine {

// Smooth 2D gradient noise: Ken Perlin's improved noise (2002) with his reference
// permutation, taken on the z = 0 plane. The raw noise lies in about -1..1; it is mapped
// to (n + 1) / 2 and clamped, so the result is always in 0..1, reads 0.5 at every integer
// lattice point and repeats every 256 units on each axis. Deterministic: the same input
// gives the same value on every run and machine that uses IEEE floats.
float PerlinNoise(float x, float y);

}  // namespace engine
