// Node templates: any template text that reads is copied into the scene
// and stepped for a few frames without harm, and the template of a copy is
// a fixed point (copying it again gives the same template).
#include "engine/core/Engine.h"
#include "engine/scene/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::LogCapture quiet;  // unknown scripts and bad fields are logged
    static const bool linked = (eng::LinkEngineComponents(), true);
    (void)linked;
    quiet.Clear();
    eng::Template tmpl = eng::Template::Parse(fuzz::Text(data, size));
    if (!tmpl) return 0;
    eng::Node* copy = eng::Instantiate(tmpl);
    FUZZ_CHECK(copy != nullptr);
    FUZZ_CHECK(copy->Name() == tmpl.Name() + "(Clone)");
    // Copies are named "(Clone)" after their template; compare them by the
    // same name.
    copy->SetName("copy");
    eng::Template once = eng::Template::FromNode(copy);
    eng::Node* again = eng::Instantiate(once);
    FUZZ_CHECK(again != nullptr);
    again->SetName("copy");
    FUZZ_CHECK(eng::Template::FromNode(again).Dump() == once.Dump());
    for (int frame = 0; frame < 3; ++frame) eng::Engine::Tick(1.0f / 60.0f);
    eng::Engine::Reset();
    return 0;
}
