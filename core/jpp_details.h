#pragma once
// The privacy policy's text in a scrolling view: opening asks the publisher layer for the text
// ("-1" keeps what is shown), then shows the view scrolled to its top.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Button;
class ScrollView;
class Text;
} // namespace engine

class JPPDetails : public engine::Component {
public:
    engine::Ref<engine::Text> contetText;       // shows the policy
    engine::Ref<engine::SceneObject> View;      // the view opened and closed
    engine::Ref<engine::ScrollView> scrollView; // the text's scrolling container
    engine::Ref<engine::Button> showButton;     // show
    engine::Ref<engine::Button> hideButton;     // hide

    void show();
    void hide();

protected:
    void onStart() override;

private:
    std::vector<engine::Subscription> clicks_;
};
