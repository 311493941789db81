#pragma once
// What a test in the browser needs to know to play by touch like a player who can see the
// screen: where a button or the joystick is, and which way the prey lies. The page calls
// these by name (Module.ccall); each answers with a line of JSON, positions in canvas pixels
// from the top left, or "null" when there is nothing to show.
namespace stripes {

class Runtime;

// The run the probes look at; null before it starts.
void setProbedRuntime(Runtime* runtime);

}  // namespace stripes
