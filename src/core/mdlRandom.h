#pragma once
// One source of uniform numbers in [0, 1); tests script it.
#include <functional>

// Next number in [0, 1).
double Rnd();
// Reseeds the generator from the clock.
void Randomize();
// A whole number from 1 to n: int(n * r) + 1.
int RandomFrom1To(int n);
// Tests replace the source; an empty function restores the generator.
void SetRandomSourceForTests(std::function<double()> source);
