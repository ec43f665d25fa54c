#pragma once
// The in-game file browser of the file picker: while FilePicker::IsOpen() it lists the
// request's files (icon and name per row, in a scrolling list), with the folder shown under
// the title. Tapping a row selects it; Open answers FilePicker::Choose with the selected
// file, Cancel answers FilePicker::Cancel. Built from the "UI/FilePicker" template like the ad
// overlay, on CanvasPopupGeneral or a canvas of its own.
#include <string>
#include "engine/core/GameObject.h"

namespace engine {

class FilePickerScreen {
public:
    static constexpr const char* kTemplate = "UI/FilePicker";
    static constexpr int kOwnCanvasOrder = 4900;

    // Shows, refreshes or removes the screen to match the picker (once a frame).
    static void Sync();
    static GameObject* root();
    // The listed file names, in order, and the selected one ("" when none).
    static std::vector<std::string> ListedFiles();
    static std::string Selected();
    // What the rows and the buttons do.
    static void Select(const std::string& fileName);
    static void Open();
    static void CancelRequest();
    static void Reset();
};

}  // namespace engine
