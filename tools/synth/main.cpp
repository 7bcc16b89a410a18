// Renders the sound recipes into WAV files: `tessera_synth RECIPE_FOLDER OUT_FOLDER` writes
// OUT_FOLDER/<clip>.wav for every clip, and `--hashes` instead prints the SHA-256 of each
// rendered file, one "<hash>  <clip>.wav" line per clip in name order (the checked-in list).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/synth/recipe.h"
#include "tools/synth/sha256.h"

int main(int argc, char** argv) {
    bool hashes = argc == 3 && std::string(argv[1]) == "--hashes";
    if (argc != 3) {
        std::cerr << "usage: tessera_synth RECIPE_FOLDER OUT_FOLDER | --hashes RECIPE_FOLDER\n";
        return 2;
    }
    auto recipes = synth::LoadRecipeFolder(hashes ? argv[2] : argv[1]);
    if (!recipes) {
        std::cerr << "tessera_synth: " << recipes.error().message << "\n";
        return 2;
    }
    std::sort(recipes.value().begin(), recipes.value().end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    std::filesystem::path out = hashes ? "" : argv[2];
    if (!hashes) std::filesystem::create_directories(out);
    for (const synth::Recipe& recipe : recipes.value()) {
        std::vector<uint8_t> wav = synth::RenderWav(recipe);
        if (hashes) {
            std::cout << synth::Sha256Hex(wav) << "  " << recipe.name << ".wav\n";
            continue;
        }
        std::filesystem::path file = out / (recipe.name + ".wav");
        std::filesystem::path temp = file;
        temp += ".tmp";
        std::ofstream stream(temp, std::ios::binary);
        stream.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        stream.close();
        if (!stream) {
            std::cerr << "tessera_synth: cannot write '" << temp.string() << "'\n";
            return 1;
        }
        std::filesystem::rename(temp, file);
    }
    return 0;
}
