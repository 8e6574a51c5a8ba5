#pragma once
// The tags the project uses: only the engine's built-in ones. No game logic tests a tag; templates
// carry them for the engine (the main camera is found by "MainCamera").
#include <array>
#include <string_view>

class Tags {
public:
    static constexpr std::string_view Untagged = "Untagged";
    static constexpr std::string_view Respawn = "Respawn";
    static constexpr std::string_view Finish = "Finish";
    static constexpr std::string_view EditorOnly = "EditorOnly";
    static constexpr std::string_view MainCamera = "MainCamera";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view GameController = "GameController";

    static constexpr std::array<std::string_view, 7> All{Untagged, Respawn,  Finish,        EditorOnly,
                                                         MainCamera, Player, GameController};
};
