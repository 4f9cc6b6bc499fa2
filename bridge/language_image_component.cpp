/*
 * Points an image at one of two pictures, falling back to the object's own image; with no image at
 * all, nothing happens.
 */
#include "bridge/language_image_component.h"

#include "engine/core/component_type.h"
#include "engine/widgets/image.h"

void LanguageImageComponent::ChangLanguage(Language language) {
    if (!mImage) mImage = getComponent<engine::Image>();
    if (!mImage) return;
    mImage->picture = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}

REGISTER_COMPONENT(LanguageImageComponent, FIELD(mImage), FIELD(ChineseSprite), FIELD(EnglishSprite));
