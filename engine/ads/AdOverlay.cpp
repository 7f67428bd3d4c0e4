/*
 * Builds the ad overlay from a JSON template, fills in its texts and removes it again. The node
 * reference in root_ is the only state: Open sets it, SetMessage finds its text through it, and
 * Close destroys the node and empties it. A click on the close button only runs the callback given
 * to Open; the overlay stays until its owner calls Close.
 */
#include "engine/ads/AdOverlay.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng::ads {

namespace {

// The node names here are the paths that Open and SetMessage search for, so renaming one means
// changing both places. The texts do not take touches, so the "Close" label leaves the press to
// the button behind it.
constexpr const char* kOverlay = R"({
  "name": "AdOverlay",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "sortingOrder": 32000},
    {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0}
  ],
  "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [0.08, 0.06, 0.14, 0.94], "raycastTarget": true}
    ]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [640, 120],
       "anchoredPosition": [0, 160]},
      {"type": "Text", "fontSize": 44, "alignment": "MiddleCenter", "color": [1, 1, 1, 1], "raycastTarget": false}
    ]},
    {"name": "Message", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [640, 120],
       "anchoredPosition": [0, 0]},
      {"type": "Text", "fontSize": 34, "alignment": "MiddleCenter", "color": [0.85, 0.85, 0.95, 1],
       "raycastTarget": false}
    ]},
    {"name": "CloseButton", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [200, 90],
       "anchoredPosition": [-24, -24]},
      {"type": "Image", "color": [1, 1, 1, 0.9], "raycastTarget": true},
      {"type": "Button"}
    ], "children": [
      {"name": "Text", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
         "anchoredPosition": [0, 0]},
        {"type": "Text", "text": "Close", "fontSize": 34, "alignment": "MiddleCenter", "color": [0.1, 0.1, 0.1, 1],
         "raycastTarget": false}
      ]}
    ]}
  ]
})";

// Null when the root, the child or its Text is absent; this is what makes SetMessage do nothing
// while no overlay is open.
Text* TextAt(Node* root, const char* path) {
    Node* node = root ? root->Find(path) : nullptr;
    return node ? node->GetComponent<Text>() : nullptr;
}

}  // namespace

void AdOverlay::Open(const std::string& title, std::function<void()> onClose) {
    // Removes an earlier overlay first, so one object never holds two. It also leaves root_ empty
    // if the instantiation below fails, and IsOpen then reports false.
    Close();
    // Parsed once, at the first Open, and reused for each later one.
    static const Template overlay = Template::Parse(kOverlay);
    Node* root = Instantiate(overlay);
    if (!root) return;
    root->SetName("AdOverlay");
    root_ = NodeRef(root);
    if (Text* text = TextAt(root, "Title")) text->text = title;
    if (Node* close = root->Find("CloseButton"))
        if (auto* button = close->GetComponent<Button>())
            button->onClick.AddListener(std::function<void()>(std::move(onClose)));
}

void AdOverlay::SetMessage(const std::string& text) {
    if (Text* message = TextAt(root_.Get(), "Message")) message->text = text;
}

void AdOverlay::Close() {
    if (Node* root = root_.Get()) Scene::Destroy(root);
    root_ = NodeRef();
}

}  // namespace eng::ads
