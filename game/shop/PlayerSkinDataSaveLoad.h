#pragma once
#include <string>
#include <vector>

namespace game {

class PlayerBehaviour;
class SkinChangerController;

// The skins' save adapter: the owned skins and the one worn to and from the skins file. Nothing saved is
// dropped: an owned skin beyond today's catalogue or without a pad stays owned, and a saved name that no
// skin of this build answers to is written back as it was read.
class PlayerSkinDataSaveLoad {
public:
    PlayerSkinDataSaveLoad(PlayerBehaviour& playerBehaviour, SkinChangerController& skinChangerController);

    // The owned skins from entry 0, the names kept after them, nulls up to the catalogue's length.
    void SavePlayerSkin();
    void LoadPlayerSkins();
    // Nothing in the game calls it.
    void DeleteSaves();

    // Saved names without a skin asset, each once, in the order read.
    const std::vector<std::string>& KeptNames() const { return _keptNames; }

private:
    PlayerBehaviour* _playerBehaviour;
    SkinChangerController* _skinChangerController;
    std::vector<std::string> _keptNames;
};

} // namespace game
