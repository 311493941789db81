// navbake SCENE.json OUT.navmesh [--assets DIR]
// Bakes the navigation mesh of a scene from its terrain and static boxes. The asset records
// the scene file's content hash, so the game refuses it once the scene has changed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/SceneGeometry.h"

namespace {

constexpr int kBadInput = 2;

int usage(const std::string& problem) {
    std::fprintf(stderr, "navbake: %s\nusage: navbake SCENE.json OUT.navmesh [--assets DIR]\n",
                 problem.c_str());
    return kBadInput;
}

int badInput(const std::string& message) {
    std::fprintf(stderr, "navbake: %s\n", message.c_str());
    return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    fs::path assets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets") {
            if (i + 1 >= argc)
                return usage("--assets needs a folder");
            assets = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return usage("unknown option " + arg);
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2)
        return usage("expected a scene file and an output file");
    const std::string scenePath = files[0], outPath = files[1];
    // A scene lives in <assets>/scenes/, so by default the data folder is two levels up.
    if (assets.empty())
        assets = fs::absolute(scenePath).parent_path().parent_path();

    std::ifstream in(scenePath, std::ios::binary);
    if (!in)
        return badInput(scenePath + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string sceneText = text.str();

    try {
        stripes::SceneGeometry scene(scenePath, assets);
        stripes::NavMesh mesh = stripes::NavMesh::bake(scene.read(sceneText));
        mesh.setScene(sceneText);
        mesh.save(outPath);
        std::fprintf(stderr, "I navbake: %s -> %s, %d polygons\n", scenePath.c_str(),
                     outPath.c_str(), mesh.polygonCount());
        return 0;
    } catch (const stripes::BakeInputError& e) {
        return badInput(e.what());
    } catch (const std::invalid_argument& e) {
        return badInput(scenePath + ": " + e.what());
    } catch (const std::runtime_error& e) {
        return badInput(e.what());
    }
}
