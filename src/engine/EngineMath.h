#pragma once

// Parameter curves shared by the dispatch and the engine's setters.

// Signed power map: a power curve through (srcMin, dstMin) and (srcMax, dstMax) that keeps
// the sign of the normalised position, so bipolar ranges stay bipolar. x is not clamped.
double mapWithSkew(double x, double srcMin, double srcMax, double dstMin, double dstMax, double exponent);

// LFO rate law: 0.1 * 550^x Hz (0.1 Hz at 0, 55 Hz at 1).
float mapNormalisedToLog_0p1_55(float x);
