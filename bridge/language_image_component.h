#pragma once
// An image that shows its Chinese or its English picture by the run's language, switched by the
// language manager after every scene load.

#include "bridge/language_manager.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

namespace engine {
class Image;
}

class LanguageImageComponent : public engine::Component {
public:
    engine::Ref<engine::Image> mImage; // the element; the own object's when unset
    engine::PictureRef ChineseSprite;
    engine::PictureRef EnglishSprite;

    // Shows the picture of that language; an unset one clears the image.
    void ChangLanguage(Language language);
};
