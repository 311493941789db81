#pragma once
// Registers the non-player characters, AnimalAIUpdated and HumanAI, with their scene fields
// and the operations reached by name.
namespace stripes {

void registerNpcTypes();

}  // namespace stripes
