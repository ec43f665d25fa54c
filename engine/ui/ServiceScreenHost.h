#pragma once
// Where the service screens (ad overlay, file picker) go: the game's CanvasPopupGeneral when
// it exists and is on, else a canvas of their own at a given order, made on demand.
#include <memory>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ServiceScreenHost {
public:
    ServiceScreenHost(std::string ownCanvasName, int ownCanvasOrder)
        : name_(std::move(ownCanvasName)), order_(ownCanvasOrder) {}
    // The parent for the screen.
    GameObject* Parent();
    // Builds the screen from a template under Parent(); null (logged once) when the template
    // does not load.
    GameObject* Build(const char* templatePath);
    // Removes the screen and the own canvas.
    void Close(Ref<GameObject>& screen);
    // Keeps the screen above its siblings.
    static void KeepOnTop(GameObject* screen);
    // The T on the screen's descendant called name; null when either is missing.
    template <typename T>
    static T* Find(GameObject* screen, const char* name) {
        GameObject* g = screen ? screen->FindDescendant(name) : nullptr;
        return g ? g->GetComponent<T>() : nullptr;
    }

private:
    std::string name_;
    int order_;
    Ref<GameObject> ownCanvas_;
    bool reported_ = false;
};

}  // namespace engine
