/*
 * Lists the screen components in a single function, one ENG_LINK_COMPONENT line to a class; MyText
 * and SpriteList, for instance, have the matching ENG_REGISTER_COMPONENT line in their own source
 * files.
 */
#include "screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"

void LinkScreenComponents() {
    ENG_LINK_COMPONENT(MyText);
    ENG_LINK_COMPONENT(MyImage);
    ENG_LINK_COMPONENT(MyButton);
    ENG_LINK_COMPONENT(AdaptionBG);
    ENG_LINK_COMPONENT(AdaptionHeight);
    ENG_LINK_COMPONENT(AdaptionCamera);
    ENG_LINK_COMPONENT(AdaptionGUI);
    ENG_LINK_COMPONENT(FontList);
    ENG_LINK_COMPONENT(SpriteList);
    ENG_LINK_COMPONENT(AtlasComponent);
    ENG_LINK_COMPONENT(LoadingGUI);
    ENG_LINK_COMPONENT(VandrelStartGUI);
    ENG_LINK_COMPONENT(VandrelGameGUI);
    ENG_LINK_COMPONENT(VandrelGameOverGUI);
    ENG_LINK_COMPONENT(VandrelGameSettingGUI);
    ENG_LINK_COMPONENT(VandrelGuideGUI);
}
