#pragma once
// The game's models by family, each family in its own file. Every adder puts its models into
// the library under the names the scenes use.
namespace stripes {
class ModelLibrary;
}

namespace stripes::art {

void addFelineModels(ModelLibrary& library);      // "tiger", "tigress"
void addWildAnimalModels(ModelLibrary& library);  // "deer", "boar", "buffalo"
void addHumanModels(ModelLibrary& library);       // "hunter", "villager"
void addPlantModels(ModelLibrary& library);  // "tree_pine", "tree_broadleaf", "tree_palm", "grass"
void addRockModels(ModelLibrary& library);   // "rock", "boulder"
void addHomeModels(ModelLibrary& library);   // "home_den", "home_hut", "home_lodge"
void addItemModels(ModelLibrary& library);   // "bone", "meat"

}  // namespace stripes::art
