/*
 * Defines the model's shared state, zeroed until filled, in mode 1.
 */
#include "modelstate.h"

TSampleImage SourceImage{};
TProjectionTable Projections{};
TSampleImage RecImage{};
std::uint8_t ProjectionMode = 1;
