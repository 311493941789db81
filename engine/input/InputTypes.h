#pragma once
// The input module's entry in the type table. Input has no scene components of its own (the
// on-screen joystick is a UI widget and registers with the UI types); the app calls this with
// the other modules' registrations all the same.
namespace stripes {

void registerInputTypes();

}  // namespace stripes
